#pragma once

#include "core/MainWindowRules.h"

#include <QList>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

namespace fux::ui {

// The right-hand column of the window: the program's commands, the league and
// matchday lists, the shown matchday and the season. It reports the clicks;
// the window runs the commands.
class CommandColumn final : public QWidget
{
    Q_OBJECT

public:
    // Where the column sits in the window, in twips: from the first button down
    // to the season's bottom, level with the last table row.
    static constexpr int Left = ColumnLeft;
    static constexpr int Top = 480;
    static constexpr int Width = ColumnWidth;
    static constexpr int Height = 7485;

    explicit CommandColumn(QWidget *parent = nullptr);

    QComboBox *leagueList() const { return m_cmbLiga; }
    QComboBox *matchdayList() const { return m_cmbDays; }
    // The column's controls in the order Tab visits them.
    QList<QWidget *> tabOrder() const;

    // While the matchday menu is open the column's lists and table commands
    // rest; on closing the column takes the keyboard back.
    void setDayMenuOpen(bool open);
    // While season data loads, every command that reads or loads it rests:
    // the lists, the table, download, print, statistics, HTML export and the
    // data file. Info, bug report, options and update stay.
    void setDataReady(bool ready);
    // Clicks "Aktuelle Tabelle" when it is the window's default button and enabled.
    bool clickDefaultButton();

    // "<-  day. Spieltag", nothing for day 0.
    void showMatchdayNumber(int16_t day);
    // The note that the shown table rests on own results; empty without them.
    void showOwnResultsNote(const QString &note);
    void setSeasonText(const QString &text);

signals:
    void infoClicked();
    void reportBugClicked();
    void preferencesClicked();
    void exportClicked();
    void updateProgramClicked();
    void htmlExportClicked();
    void currentTableClicked();
    void downloadClicked();
    void printTableClicked();
    void statisticsClicked();

private:
    void applyStates();

    bool m_dayMenuOpen = false;
    bool m_dataReady = true;
    QPushButton *m_cmdInfo = nullptr;
    QPushButton *m_cmdReportBug = nullptr;
    QPushButton *m_cmdPreferences = nullptr;
    QPushButton *m_cmdExport = nullptr;
    QPushButton *m_cmdUpdateProgram = nullptr;
    QPushButton *m_cmdHTMLExport = nullptr;
    QComboBox *m_cmbLiga = nullptr;
    QComboBox *m_cmbDays = nullptr;
    QPushButton *m_cmdShowCurTable = nullptr;
    QPushButton *m_cmdDownloadDays = nullptr;
    QPushButton *m_cmdPrintTable = nullptr;
    QPushButton *m_cmdStatistics = nullptr;
    QLabel *m_lblCurDay = nullptr;
    QLabel *m_lblOwnResults = nullptr;
    QLabel *m_lblSaison = nullptr;
};

} // namespace fux::ui
