#pragma once

#include "core/League.h"
#include "core/Prompts.h"
#include "core/MainWindowRules.h"
#include "core/TableKind.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;

namespace fux {
class DataServerClient;
class FileDialogBackend;
class Session;
class ReportPrinter;
class SettingsStore;
class frmExport;
class frmInfo;
class frmOptions;
}

namespace fux::ui {

class CommandColumn;
class DayMenuPanel;
class MainTableView;
class MatchdayView;
class WidgetElidedLabel;
class ctrStatusProgressBar;
class frmHTML;
class frmStats;

// What the main window works with. The two window hooks stand for the options
// window's load step and the update window; leaving one empty skips it.
struct MainWindowServices
{
    Session &session;
    SettingsStore &store;
    Prompts &prompts;
    Desktop &desktop;
    DataServerClient &client;
    // Fills the session's options the way the options window loads, without showing it.
    std::function<void(QWidget *owner)> loadOptions;
    // Opens the update window without making it modal.
    std::function<void(QWidget *owner)> showUpdateWindow;
    // The update command: the same update window, shown modally, or brought to
    // the front while the start-up left it open.
    std::function<void(QWidget *owner)> openUpdateWindow;
    // The open, save and printer dialogs, and the printer the print commands use.
    std::shared_ptr<FileDialogBackend> dialogs;
    std::shared_ptr<ReportPrinter> printer;
};

// The options and update windows behind the hooks, Qt's dialogs and printer.
void UseStandardWindows(MainWindowServices &services);

// The program's main window: table and matchday of the shown league side by
// side, the matchday menu panel and the commands. It places its parts, runs
// the program's operations on the session and keeps the parts in step.
// Geometry is in twips.
class frmMain final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int InnerWidth = MainWindowInnerWidth;
    static constexpr int InnerHeight = MainWindowInnerHeight;
    static constexpr int RowCount = 20;

    explicit frmMain(const MainWindowServices &services, QWidget *parent = nullptr);
    ~frmMain() override;

    // The start-up: options, identifier, news line, version check, downloads,
    // league lists and the first display. Shows the window.
    void Form_Load();

    // Recomputes and redraws everything for league eLiga.
    bool UpdateData(LeagueId eLiga);
    // Switches to league; false when it already is the shown league, or while
    // a league loads (the views stay with the league being loaded).
    bool ChangeLeague(LeagueId league);
    // Downloads league (download first), refreshing the views when refresh is
    // set; false when nothing could be loaded or a load is already running.
    bool LoadLeague(LeagueId league, bool refresh, int32_t stamp);

    // Table and matchday of league after day (1-based; -1 the current matchday).
    void ShowMatchday(LeagueId league, int16_t day);
    void FillMatchdayLists(LeagueId league);
    void MoveRowMarker(int row);

    void ToggleDayMenu();
    bool isDayMenuOpen() const;
    // The panel's top in twips, unrounded.
    double dayMenuTop() const;

    static int rowTopTwips(int row) { return TableRowTop(row); }

    bool isOffline() const { return m_offline; }
    bool isLoadRunning() const { return m_loadRunning; }
    // The start-up has loaded the leagues and no league loads: the commands
    // that read or load season data may run.
    bool isDataReady() const;
    ctrStatusProgressBar *statusBar() const { return m_ctrStatusProgress; }

signals:
    // After UpdateData and after every refill of table and matchday view.
    void dataUpdated(fux::LeagueId league);
    void matchdayShown(fux::LeagueId league, int16_t day);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Layout (frmMainLayout.cpp)
    void createHeader();
    void createParts();
    void createBottomStrip();
    void setTabOrderOfControls();
    void connectParts();
    void watchEscape(QWidget *root);

    // Start-up
    void completeMachineIdentifier();
    void showNewsLine();
    void checkForNewVersion();
    void downloadAllLeagues();
    void loadAllLeaguesAndFillLists();
    // The short names of the leagues without a single fixture.
    QStringList leaguesWithoutData() const;
    QString webSiteAddress() const;
    // "Fertig", or how many own results the shown table rests on.
    QString shownTableStatus() const;
    // Tells in the status bar how many own results downloads replaced since the last telling.
    void showReplacedOwnResults();

    // League switching and loading
    void cmbLiga_Click(int index);
    void cmdDownloadDays_Click(int index);
    void beginLoad();
    void endLoad();
    void applyCommandStates();

    // Table and matchday (frmMainMatchday.cpp)
    void fillTable(LeagueId league, int16_t day);
    // The table context menu's choice for the shown league, kept in the store.
    void chooseTableKind(TableKind kind);
    void cmdCrossTable_Click();
    // The views of a league without a single fixture.
    void showNoData(LeagueId league);
    void cmbDays_Click(int index);
    void cmdShowCurTable_Click();
    void cmdUpdateTable_Click(const QStringList &results);
    // Puts back what the own results of the shown matchday (of every matchday
    // with wholeLeague) replaced and shows the matchday again.
    void resetOwnResultsOfShownLeague(bool wholeLeague);
    // After a scenario of the statistics window became own results.
    void showScenarioMatchday(LeagueId league, int16_t day);
    void followDayMenu(bool open);

    // Commands (frmMainCommands.cpp)
    void printReport(bool printTable, bool printDay);
    void cmdHTMLExport_Click();
    void cmdExport_Click();
    void cmdStatistics_Click();
    void cmdPreferences_Click();
    void cmdUpdateProgram_Click();
    void cmdInfo_Click();
    void cmdReportBug_Click();
    void lblInfoURL_Click();

    Session &session() const { return m_services.session; }

    MainWindowServices m_services;
    bool m_offline = false;
    bool m_loadRunning = false;
    bool m_startupDone = false;
    int m_waitCursorDepth = 0;

    WidgetElidedLabel *m_lblNewsLine = nullptr;
    QLabel *m_lblInfoURL = nullptr;
    QLabel *m_lblWait = nullptr;
    // Own results that downloads replaced with real ones and the status bar has not told yet.
    int m_replacedOwnResults = 0;
    MainTableView *m_tableView = nullptr;
    CommandColumn *m_commands = nullptr;
    DayMenuPanel *m_dayMenu = nullptr;
    MatchdayView *m_matchdayView = nullptr;
    // The panel's list [0] and the column's [1], kept on the same entry.
    std::array<QComboBox *, 2> m_leagueLists{};
    std::array<QComboBox *, 2> m_matchdayLists{};
    QWidget *m_picHideDay = nullptr;
    ctrStatusProgressBar *m_ctrStatusProgress = nullptr;

    // One instance each, created on first use; children of the window.
    frmStats *m_frmStats = nullptr;
    frmOptions *m_frmOptions = nullptr;
    frmInfo *m_frmInfo = nullptr;
};

} // namespace fux::ui
