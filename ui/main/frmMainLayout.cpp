/*
 * Builds the main window's child widgets at twips positions and wires their signals to the
 * window's handlers. createHeader and createParts make the news line, info link, table view,
 * command column, wait label and day panel. createParts also pairs the lists: index 0 comes from
 * the day panel, index 1 from the command column, and connectParts passes that index to the
 * handlers. createBottomStrip adds the strip with the status bar, forwarding mouse tracking to the
 * window. connectParts and setTabOrderOfControls use the parts createParts makes, so they must run
 * after it.
 */
#include "ui/main/frmMain.h"

#include "core/AppInfo.h"
#include "ui/components/WidgetElidedLabel.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/WidgetLinkLabel.h"
#include "ui/components/ctrStatusProgressBar.h"
#include "ui/main/CommandColumn.h"
#include "ui/main/DayMenuPanel.h"
#include "ui/main/MainTableView.h"
#include "ui/main/MainWindowControls.h"
#include "ui/main/MatchdayView.h"

#include <QComboBox>
#include <QLabel>

namespace fux::ui {

namespace {
// Position and height of the bottom strip, in the same twips that placeTwips takes.
constexpr int HideStripTop = 8400;
constexpr int HideStripHeight = 600;
} // namespace

void frmMain::createHeader()
{
    m_lblNewsLine = new WidgetElidedLabel(this);
    m_lblNewsLine->setObjectName(QStringLiteral("lblNewsLine"));
    // The arguments after the widget are left, top, width and height in twips.
    placeTwips(m_lblNewsLine, TableLeft, 120, 5400, 255);
    QFont bold = m_lblNewsLine->font();
    bold.setBold(true);
    m_lblNewsLine->setFont(bold);
    m_lblNewsLine->setFullText(Tagline);

    auto *link = new WidgetLinkLabel(this);
    link->setObjectName(QStringLiteral("lblInfoURL"));
    link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A click runs the window's lblInfoURL_Click.
    link->setOnClick([this] { lblInfoURL_Click(); });
    placeTwips(link, 5640, 120, 3015, 255);
    m_lblInfoURL = link;
}

void frmMain::createParts()
{
    m_tableView = new MainTableView(this);
    placeTwips(m_tableView, MainTableView::Left, MainTableView::Top, MainTableView::Width, MainTableView::Height);
    m_commands = new CommandColumn(this);
    placeTwips(m_commands, CommandColumn::Left, CommandColumn::Top, CommandColumn::Width, CommandColumn::Height);

    // Over the table while a league loads.
    QFont bold = font();
    bold.setBold(true);
    // Built hidden and centred over the table area as a pale yellow box with bold text.
    m_lblWait = addLabel(this, QStringLiteral("lblWait"), QString(), 1560, 3480, 3720, 735);
    m_lblWait->setAlignment(Qt::AlignCenter);
    m_lblWait->setFrameShape(QFrame::Box);
    m_lblWait->setFont(bold);
    setBackground(m_lblWait, QColor(255, 255, 225));
    m_lblWait->hide();

    m_dayMenu = new DayMenuPanel(this);
    // The panel starts at its closed position and spans the inner width.
    placeTwips(m_dayMenu, 0, DayMenuClosedTop, InnerWidth, DayMenuPanel::Height);
    m_matchdayView = m_dayMenu->matchdayView();

    // Index 0 is the day panel's list and index 1 the command column's; the handlers receive this
    // index to know which list changed.
    m_leagueLists = {m_dayMenu->leagueList(), m_commands->leagueList()};
    m_matchdayLists = {m_dayMenu->matchdayList(), m_commands->matchdayList()};
}

void frmMain::createBottomStrip()
{
    m_picHideDay = new QWidget(this);
    m_picHideDay->setObjectName(QStringLiteral("picHideDay"));
    placeTwips(m_picHideDay, 0, HideStripTop, InnerWidth, HideStripHeight);
    // Filled with the window's background colour.
    setBackground(m_picHideDay, palette().color(QPalette::Window));
    trackMouse(m_picHideDay, this);

    m_ctrStatusProgress = new ctrStatusProgressBar(m_picHideDay);
    m_ctrStatusProgress->setObjectName(QStringLiteral("ctrStatusProgress"));
    m_ctrStatusProgress->move(0, twips(15));
    m_ctrStatusProgress->setStatusWidth(1800);
    m_ctrStatusProgress->resizeTwips(InnerWidth, 255);
    // The bar lies over the strip, its text and picture over the bar: moves
    // over any of them are moves over the strip.
    trackMouse(m_ctrStatusProgress, this);
    // findChildren searches recursively, so parts nested inside the bar's own children are tracked
    // as well.
    for (QWidget *part : m_ctrStatusProgress->findChildren<QWidget *>())
        trackMouse(part, this);
}

void frmMain::setTabOrderOfControls()
{
    // The command column's widgets come first, then the day panel's; each neighbouring pair is
    // linked, so Tab walks the joined list in that order. A list of zero or one widget links
    // nothing.
    const QList<QWidget *> order = m_commands->tabOrder() + m_dayMenu->tabOrder();
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmMain::connectParts()
{
    for (int i = 0; i < 2; ++i) {
        connect(m_leagueLists[i], &QComboBox::currentIndexChanged, this, [this, i](int position) {
            // currentIndexChanged also reports -1 when a list is cleared or loses its selection;
            // those are skipped, so the handlers run only for a real choice.
            if (position >= 0)
                cmbLiga_Click(i);
        });
        connect(m_matchdayLists[i], &QComboBox::currentIndexChanged, this, [this, i](int position) {
            if (position >= 0)
                cmbDays_Click(i);
        });
    }
    // The download handler gets 0 for the command column and 1 for the day panel.
    connect(m_commands, &CommandColumn::downloadClicked, this, [this] { cmdDownloadDays_Click(0); });
    connect(m_dayMenu, &DayMenuPanel::downloadClicked, this, [this] { cmdDownloadDays_Click(1); });
    connect(m_commands, &CommandColumn::currentTableClicked, this, &frmMain::cmdShowCurTable_Click);
    connect(m_tableView, &MainTableView::tableKindChosen, this, &frmMain::chooseTableKind);
    connect(m_tableView, &MainTableView::crossTableRequested, this, &frmMain::cmdCrossTable_Click);
    connect(m_matchdayView, &MatchdayView::resultsEntered, this, &frmMain::cmdUpdateTable_Click);
    // The reset handler gets false for the shown matchday only and true for the whole league.
    connect(m_matchdayView, &MatchdayView::resetMatchdayOwnResultsRequested, this,
            [this] { resetOwnResultsOfShownLeague(false); });
    connect(m_matchdayView, &MatchdayView::resetLeagueOwnResultsRequested, this,
            [this] { resetOwnResultsOfShownLeague(true); });
    connect(m_dayMenu, &DayMenuPanel::toggled, this, &frmMain::followDayMenu);

    // The first flag asks for the table and the second for the matchday: the table button prints
    // (true, false), the day button (false, true), the combined button (true, true).
    connect(m_commands, &CommandColumn::printTableClicked, this, [this] { printReport(true, false); });
    connect(m_dayMenu, &DayMenuPanel::printDayClicked, this, [this] { printReport(false, true); });
    connect(m_dayMenu, &DayMenuPanel::printTableDayClicked, this, [this] { printReport(true, true); });
    connect(m_commands, &CommandColumn::htmlExportClicked, this, &frmMain::cmdHTMLExport_Click);
    connect(m_commands, &CommandColumn::exportClicked, this, &frmMain::cmdExport_Click);
    connect(m_commands, &CommandColumn::statisticsClicked, this, &frmMain::cmdStatistics_Click);
    connect(m_commands, &CommandColumn::preferencesClicked, this, &frmMain::cmdPreferences_Click);
    connect(m_commands, &CommandColumn::updateProgramClicked, this, &frmMain::cmdUpdateProgram_Click);
    connect(m_commands, &CommandColumn::infoClicked, this, &frmMain::cmdInfo_Click);
    connect(m_commands, &CommandColumn::reportBugClicked, this, &frmMain::cmdReportBug_Click);
}

} // namespace fux::ui
