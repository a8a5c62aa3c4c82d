/*
 * Tests the main window's table kinds: choosing a kind from the table's context menu, keeping it
 * per league across a restart, printing a report of that kind, and the cross-table dialog. Each
 * test builds a MainWindowRig, starts its server and window, then drives the window through
 * chooseFromTableMenu, which sends a context-menu event to the table view and triggers a named
 * action on whichever popup is visible. Expected figures come from StandingsOfKind on the rig's
 * season, so the window is checked against the core computation rather than fixed numbers. The
 * cross-table test queues a zero-delay timer before opening the dialog, so its checks run while
 * the dialog is the active modal widget.
 */
#include "core/OwnResults.h"
#include "core/Standings.h"
#include "core/TableKind.h"
#include "data/io/DataServerClient.h"
#include "data/io/OwnResultsStore.h"
#include "paint/Colours.h"
#include "reports/PrintReport.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "testsupport/MainWindowRig.h"
#include "testsupport/Screenshot.h"
#include "ui/main/MainTableView.h"
#include "ui/main/frmCrossTable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace fux;
using fux::test::MainWindowRig;
using Cell = fux::ui::MainTableView::Cell;

namespace {

// The visible popup menu, if any.
QMenu *shownMenu()
{
    // A popup QMenu is its own top-level window, so it is found among the top-level widgets; the
    // first visible one wins, and nullptr means no menu is open.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// Opens the table's context menu over the first row's club name and picks the entry named text.
void chooseFromTableMenu(MainWindowRig &rig, const QString &text)
{
    ui::MainTableView &view = rig.tableView();
    // View coordinates, 5 pixels inside the top-left corner of row 0's club-name cell, so the
    // event lands inside that cell.
    const QPoint overClub = ui::MainTableView::cellRect(0, Cell::lblTeam).topLeft() + QPoint(5, 5);
    // The event carries the local point and its global equivalent. The test needs the menu to be
    // visible once sendEvent returns, so the view must show it without blocking.
    QContextMenuEvent event(QContextMenuEvent::Mouse, overClub, view.mapToGlobal(overClub));
    QApplication::sendEvent(&view, &event);
    QMenu *menu = shownMenu();
    // In a helper, QVERIFY only returns from the helper; the calling test carries on unless it
    // checks for the recorded failure.
    QVERIFY(menu);
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            // The action is triggered directly, and the menu is closed afterwards so a later
            // shownMenu call does not find it still open.
            action->trigger();
            menu->close();
            return;
        }
    }
    // Reached only when no action's text matches exactly; for example, a renamed kind lands here.
    QFAIL(qPrintable(QStringLiteral("no menu entry \"%1\"").arg(text)));
}

} // namespace

class MainWindowTableKindsTest final : public QObject
{
    Q_OBJECT

private slots:
    void menuChoosesTheKind_data();
    void menuChoosesTheKind();
    void kindIsRememberedPerLeague();
    void printedTableIsOfTheShownKind();
    void crossTableShowsEveryPairing();
    void crossTableOfTwentyClubsFitsTheScreen();
};

void MainWindowTableKindsTest::menuChoosesTheKind_data()
{
    // TableKind is the column type, so it must be known to Qt's meta-type system. There is one
    // data row per kind from TableKinds(), named by its settings key.
    QTest::addColumn<TableKind>("kind");
    for (const TableKind kind : TableKinds())
        QTest::newRow(qPrintable(TableKindKey(kind))) << kind;
}

void MainWindowTableKindsTest::menuChoosesTheKind()
{
    // The menu's kind fills the rows with that kind's figures and names it in the header line.
    QFETCH(TableKind, kind);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // League 1 is chosen in the right-hand list before matchday 20 of that league is shown, so the
    // menu acts on league 1's table.
    rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(1);
    window.ShowMatchday(1, 20);
    chooseFromTableMenu(rig, TableKindName(kind));

    // The kind's standings for the same matchday and league; row r of the view must hold the club
    // ranked r + 1.
    const Standings table = StandingsOfKind(rig.session().season(), 20, 1, kind);
    for (int row = 0; row < TeamCount(1); ++row) {
        const StandingRow &entry = table(1, table.clubAtRank(1, row + 1));
        QCOMPARE(rig.cellText(row, Cell::lblTeam), entry.Name);
        QCOMPARE(rig.cellText(row, Cell::lblTDays), QString::number(entry.Played));
        QCOMPARE(rig.cellText(row, Cell::lblTPoints), QString::number(entry.Points));
    }
    QLabel *label = rig.control<QLabel>(QStringLiteral("lblTableKind"));
    // The overall kind hides the header label, and every other kind shows its title.
    QCOMPARE(label->isVisible(), kind != TableKind::Overall);
    if (kind != TableKind::Overall)
        QCOMPARE(label->text(), TableKindTitle(kind));
    // The deduction mark goes with the overall table.
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblMinusPoints"))->isVisible(), kind == TableKind::Overall);
    // The choice is stored at once in the Start section under the league's key, as the same text
    // that names the data rows.
    QCOMPARE(rig.client().store().ReadSetting(SettingsSection::Start, tableKindKey(1)), TableKindKey(kind));
    if (kind == TableKind::Home)
        test::saveScreenshot(&window, QStringLiteral("frmMain-home-table"));
}

void MainWindowTableKindsTest::kindIsRememberedPerLeague()
{
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.start();
    // The rig starts on league 0, so Form is stored for league 0 alone.
    chooseFromTableMenu(rig, QStringLiteral("Form"));
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblTableKind"))->text(), QStringLiteral("Formtabelle"));

    // Another league keeps its own kind.
    rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(2);
    // League 2 has never had a kind chosen, so it stays overall and the label hides.
    QVERIFY(!rig.control<QLabel>(QStringLiteral("lblTableKind"))->isVisible());
    rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(0);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblTableKind"))->text(), QStringLiteral("Formtabelle"));

    // And a restart brings it back.
    rig.restart();
    QCOMPARE(rig.session().tableKind(0), TableKind::Form);
    QCOMPARE(rig.session().tableKind(2), TableKind::Overall);
    QVERIFY(rig.control<QLabel>(QStringLiteral("lblTableKind"))->isVisible());
}

void MainWindowTableKindsTest::printedTableIsOfTheShownKind()
{
    // The report's title names the kind and its rows are that kind's table.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.start();
    // With no kind passed, the report has the plain title; line index 2 holds it, and value()
    // gives an empty line instead of crashing if the report is shorter.
    const ReportLines overall = BuildReport(rig.session().season(), 12, 0, true, false, rig.session().now());
    QCOMPARE(overall.value(2).text, QStringLiteral("  Tabelle der ") + LeagueName(0, true) + QStringLiteral(" 08/09"));
    const ReportLines away =
        BuildReport(rig.session().season(), 12, 0, true, false, rig.session().now(), TableKind::Away);
    QCOMPARE(away.value(2).text, QStringLiteral("  Auswärtstabelle der ") + LeagueName(0, true) + QStringLiteral(" 08/09"));
    const Standings table = StandingsOfKind(rig.session().season(), 12, 0, TableKind::Away);
    const QString leader = table(0, table.clubAtRank(0, 1)).Name;
    // The column header line is found by its "MANNSCHAFT" text; the line after it must name the
    // club ranked first in the away table.
    const auto header = std::find_if(away.begin(), away.end(), [](const ReportLine &l) { return l.text.contains(QStringLiteral("MANNSCHAFT")); });
    QVERIFY(header != away.end());
    QVERIFY((header + 1)->text.contains(leader));
    // A matchday alone keeps the plain title.
    const ReportLines day = BuildReport(rig.session().season(), 12, 0, false, true, rig.session().now(), TableKind::Away);
    QCOMPARE(day.value(2).text, overall.value(2).text);
}

void MainWindowTableKindsTest::crossTableShowsEveryPairing()
{
    // Rows and columns in table order; a played cell shows the result, an own
    // result is marked, an open one the date; a double click shows its matchday.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ShowMatchday(0, 30);
    // Index 29 is matchday 30, the one shown.
    const int ownDay = 29; // 0-based, still open on the rig's today
    const Match open = rig.session().season()(0, 0, ownDay);
    QVERIFY(!open.Played);
    // Two box texts per match; only the first pair is filled, so slot 0 gets a 4:4 own result and
    // every other box stays empty.
    QStringList boxes(2 * MatchesPerMatchday(0));
    boxes[0] = QStringLiteral("4");
    boxes[1] = QStringLiteral("4");
    ApplyOwnResultBoxes(rig.client().store(), rig.session().season(), 0, ownDay, boxes);
    // Matchday 30 is shown again after the own result is stored.
    window.ShowMatchday(0, 30);

    int checked = 0;
    // The callback is queued before the menu opens the cross table. It runs while the dialog is
    // the active modal widget, and its QVERIFY and QCOMPARE calls only return from the lambda.
    QTimer::singleShot(0, &window, [&] {
        auto *cross = qobject_cast<ui::frmCrossTable *>(QApplication::activeModalWidget());
        QVERIFY(cross);
        auto *grid = cross->findChild<QTableWidget *>(QStringLiteral("grdCross"));
        QCOMPARE(grid->rowCount(), TeamCount(0));
        QCOMPARE(grid->columnCount(), TeamCount(0));
        const Standings table = StandingsOfKind(rig.session().season(), 30, 0, TableKind::Overall);
        // order maps rank to club index, so order.indexOf(club) is that club's row and column in
        // the grid.
        QList<int> order;
        for (int rank = 1; rank <= TeamCount(0); ++rank)
            order << table.clubAtRank(0, rank);
        for (int day = 0; day < MatchdayCount(0); ++day) {
            for (int slot = 0; slot < MatchesPerMatchday(0); ++slot) {
                const Match &match = rig.session().season()(slot, 0, day);
                // Clubs are matched by name; a name with no match leaves -1, indexOf(-1) is -1,
                // and grid->item then returns nullptr, which fails the QVERIFY.
                int home = -1, away = -1;
                for (int club = 0; club < TeamCount(0); ++club) {
                    home = ClubName(0, club) == match.Home ? club : home;
                    away = ClubName(0, club) == match.Away ? club : away;
                }
                QTableWidgetItem *item = grid->item(int(order.indexOf(home)), int(order.indexOf(away)));
                QVERIFY(item);
                // A played match shows "home:away", such as "2:1"; an open one shows the first six
                // characters of its kick-off, so "15.08.08 20:30" gives "15.08.".
                const QString expected = match.Played ? QStringLiteral("%1:%2").arg(match.HomeGoals).arg(match.AwayGoals)
                                                      : match.KickOff.left(6);
                QCOMPARE(item->text(), expected);
                // Only slot 0 of ownDay carries the own-result colour.
                const bool own = day == ownDay && slot == 0;
                QCOMPARE(item->background().color() == ColourFromNumber(OwnResultColour), own);
                ++checked;
            }
        }
        QCOMPARE(grid->horizontalHeaderItem(0)->toolTip(), ClubName(0, order[0]));
        // All columns plus the row header fit inside the grid's width, and all rows plus the
        // column header fit its height, so nothing scrolls.
        QVERIFY(grid->horizontalHeader()->length() + grid->verticalHeader()->width() <= grid->width());
        QVERIFY(grid->verticalHeader()->length() + grid->horizontalHeader()->height() <= grid->height());
        test::saveScreenshot(cross, QStringLiteral("frmCrossTable"));
        // The first row's cell of a match on matchday 3.
        for (int column = 0; column < grid->columnCount(); ++column) {
            // Searches row 0, the leader's row, for a matchday 3 pairing; the double click is
            // emitted directly, and after it the dialog must be closed and the panel list must
            // show index 2, matchday 3.
            if (grid->item(0, column)->toolTip().endsWith(QStringLiteral(", 3. Spieltag"))) {
                emit grid->cellDoubleClicked(0, column);
                return;
            }
        }
        QFAIL("no match of the first club on matchday 3");
    });
    chooseFromTableMenu(rig, QStringLiteral("Kreuztabelle..."));
    // checked reaches the full count only if the callback visited every pairing without failing
    // early.
    QCOMPARE(checked, MatchdayCount(0) * MatchesPerMatchday(0));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->currentIndex(), 2);
}

void MainWindowTableKindsTest::crossTableOfTwentyClubsFitsTheScreen()
{
    // Twenty clubs with their full names fit a 1024 x 768 screen without scrolling.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.start();
    // League 2 is the twenty-club league, as the next check confirms.
    const LeagueId league = 2;
    QCOMPARE(TeamCount(league), 20);
    const Standings order = StandingsOfKind(rig.session().season(), 10, league, TableKind::Overall);
    // The cross table is built for matchday 10's overall order with no own results.
    ui::frmCrossTable window(league, BuildCrossTable(rig.session().season(), league, order, {}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(window.frameGeometry().width() <= 1024, qPrintable(QString::number(window.frameGeometry().width())));
    QVERIFY(window.frameGeometry().height() <= 740);
    auto *grid = window.findChild<QTableWidget *>(QStringLiteral("grdCross"));
    QCOMPARE(grid->columnCount(), 20);
    // The cell of rank 20 against rank 20 must lie wholly inside the viewport.
    const QRect lastCell = grid->visualRect(grid->model()->index(19, 19));
    QVERIFY(grid->viewport()->rect().contains(lastCell));
    for (int row = 0; row < 20; ++row) {
        const QString name = grid->verticalHeaderItem(row)->text();
        // Every full club name plus a 20-pixel margin must fit the width of the row header.
        QVERIFY(grid->fontMetrics().horizontalAdvance(name) + 20 <= grid->verticalHeader()->width());
    }
    test::saveScreenshot(&window, QStringLiteral("frmCrossTable-20"));
}

QTEST_MAIN(MainWindowTableKindsTest)
#include "tst_mainwindow_tablekinds.moc"
