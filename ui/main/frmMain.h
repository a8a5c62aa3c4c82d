#pragma once

#include "core/League.h"
#include "core/Prompts.h"
#include "core/MainWindowRules.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;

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
// side, the matchday menu panel and the commands. Geometry is in twips.
class frmMain final : public QWidget
{
    Q_OBJECT

public:
    // The window's inner size: 8850 x 9250 twips less the frame (4 pixels at the
    // sides and bottom, a 30-pixel caption).
    static constexpr int InnerWidth = 8730;
    static constexpr int InnerHeight = 8680;
    static constexpr int RowCount = 20;

    explicit frmMain(const MainWindowServices &services, QWidget *parent = nullptr);
    ~frmMain() override;

    // The start-up: options, identifier, news line, version check, downloads,
    // league lists and the first display. Shows the window.
    void Form_Load();

    // Recomputes and redraws everything for league eLiga.
    bool UpdateData(LeagueId eLiga);
    // Switches to league; false when it already is the shown league.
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

    static int rowTopTwips(int row) { return 840 + 360 * row; }

    bool isOffline() const { return m_offline; }
    bool isLoadRunning() const { return m_loadRunning; }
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
    struct TableRow
    {
        QLabel *lineBack = nullptr;
        QLabel *rank = nullptr;
        QLabel *team = nullptr;
        QLabel *days = nullptr;
        QLabel *won = nullptr;
        QLabel *draw = nullptr;
        QLabel *lost = nullptr;
        QLabel *goalPlus = nullptr;
        QLabel *colon = nullptr;
        QLabel *goalMinus = nullptr;
        QLabel *goalDiff = nullptr;
        QLabel *points = nullptr;
        QLabel *diff = nullptr;

        // The row's controls that move the hover marker: all but the ":".
        std::array<QLabel *, 12> hoverControls() const
        {
            return {lineBack, rank, team, days, won, draw, lost, goalPlus, goalMinus, goalDiff, points, diff};
        }
    };

    // Layout
    void createHeader();
    void createTable();
    void createCommandColumn();
    void createDayMenu();
    void createBottomStrip();
    void setTabOrderOfControls();
    QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top,
                     int width, int height);
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption,
                           const QString &toolTip, int left, int top, int width, int height);
    void trackMouse(QWidget *widget);

    // Start-up
    void completeMachineIdentifier();
    void showNewsLine();
    void checkForNewVersion();
    void downloadAllLeagues();
    void loadAllLeaguesAndFillLists();
    QString webSiteAddress() const;

    // League switching and loading
    void cmbLiga_Click(int index);
    void cmdDownloadDays_Click(int index);
    void beginLoad();
    void endLoad();
    void applyDownloadButtonStates();

    // Table
    void fillTable(LeagueId league, int16_t day);
    void showTeamLogo(LeagueId league, int club, int row);
    void ensureLogoPicture(int image);
    void paintRankChangePictures();
    void cmdShowCurTable_Click();
    int rowOfControl(QObject *watched) const;

    // Matchday view and results entry
    void fillMatchdayView(LeagueId league, int16_t day);
    void cmbDays_Click(int index);
    void txtResults_Change(int index);
    void txtResults_GotFocus(int index);
    void txtResults_LostFocus(int index);
    bool txtResults_KeyPress(int index, QKeyEvent *event);
    void cmdUpdateTable_Click();
    void setUpdateButtonPending(bool pending);

    // Commands of the right-hand column (frmMainCommands.cpp)
    void connectCommands();
    void printReport(bool printTable, bool printDay);
    void cmdHTMLExport_Click();
    void cmdExport_Click();
    void cmdStatistics_Click();
    void cmdPreferences_Click();
    void cmdUpdateProgram_Click();
    void cmdInfo_Click();
    void cmdReportBug_Click();
    void lblInfoURL_Click();

    // Matchday menu panel
    void tmrOpenDay_Timer();
    void completeOpening();
    void completeClosing();
    void setDayMenuTop(double twipsTop);
    void setDefaultButton(QPushButton *button);
    void setInTabOrder(QWidget *widget, bool inOrder);
    void paintDayMenuLabel(bool highlighted);

    Session &session() const { return m_services.session; }

    MainWindowServices m_services;
    bool m_offline = false;
    bool m_loadRunning = false;
    int m_waitCursorDepth = 0;
    int16_t m_dayMenuCounter = 0;
    double m_dayMenuTop = DayMenuClosedTop;
    bool m_downloadWanted[2] = {true, false};
    QPushButton *m_defaultButton = nullptr;

    QLabel *m_lblNewsLine = nullptr;
    QLabel *m_lblInfoURL = nullptr;
    QLabel *m_lblSaison = nullptr;
    QLabel *m_lblCurDay = nullptr;
    QLabel *m_lblMinusPoints = nullptr;
    QLabel *m_lblWait = nullptr;
    QFrame *m_Shape1 = nullptr;
    std::array<QLabel *, 9> m_Label6{};
    std::array<TableRow, RowCount> m_rows{};
    std::array<QLabel *, LeagueCount * ClubSlots> m_imgTeam{};
    std::array<bool, LeagueCount * ClubSlots> m_logoPainted{};
    std::array<QLabel *, 3> m_Image4{};

    QPushButton *m_cmdInfo = nullptr;
    QPushButton *m_cmdReportBug = nullptr;
    QPushButton *m_cmdPreferences = nullptr;
    QPushButton *m_cmdExport = nullptr;
    QPushButton *m_cmdUpdateProgram = nullptr;
    QPushButton *m_cmdHTMLExport = nullptr;
    std::array<QComboBox *, 2> m_cmbLiga{};
    std::array<QComboBox *, 2> m_cmbDays{};
    QPushButton *m_cmdShowCurTable = nullptr;
    std::array<QPushButton *, 2> m_cmdDownloadDays{};
    QPushButton *m_cmdPrintTable = nullptr;
    QPushButton *m_cmdStatistics = nullptr;

    QWidget *m_picDays = nullptr;
    QFrame *m_fraDays = nullptr;
    QTextEdit *m_txtDays = nullptr;
    std::array<QLineEdit *, 20> m_txtResults{};
    std::array<QLabel *, 10> m_Label4{};
    QPushButton *m_cmdUpdateTable = nullptr;
    QPushButton *m_cmdPrintDay = nullptr;
    QPushButton *m_cmdPrintTableDay = nullptr;
    std::array<QLabel *, 2> m_imgOpenDay{};
    QLabel *m_lblDayMenu = nullptr;
    QLabel *m_Label20 = nullptr;
    QWidget *m_picHideDay = nullptr;
    ctrStatusProgressBar *m_ctrStatusProgress = nullptr;
    QTimer *m_tmrOpenDay = nullptr;

    // One instance each, created on first use; children of the window.
    frmStats *m_frmStats = nullptr;
    frmOptions *m_frmOptions = nullptr;
    frmInfo *m_frmInfo = nullptr;
};

} // namespace fux::ui
