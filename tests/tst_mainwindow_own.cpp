/*
 * Checks own results, the scores the user enters over the downloaded season, as the main window
 * shows and keeps them. It covers the colours and tool tips of their boxes and match lines, and
 * the status bar and side note that count those up to the shown matchday. It also covers the
 * context-menu resets, how a download replaces own results with real ones, and how a statistics
 * scenario is taken over as own results. Tests enter scores through applyFirstMatch, then read the
 * OwnResults store, the season cache in the settings store and the widgets. Restarts check that
 * own results and the cache persist.
 */
#include "core/OwnResults.h"
#include "core/Season.h"
#include "data/io/DataServerClient.h"
#include "data/io/OwnResultsStore.h"
#include "data/io/SeasonCache.h"
#include "paint/Colours.h"
#include "testsupport/MainWindowRig.h"
#include "testsupport/Screenshot.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QToolTip>
#include <QHelpEvent>
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "ui/main/MatchdayView.h"
#include "ui/stats/frmScenario.h"
#include "ui/stats/frmStats.h"
#include "core/Standings.h"
#include "core/Twips.h"
#include <QRadioButton>
#include <QTimer>
#include "ui/components/ctrStatusProgressBar.h"
#include <QPushButton>
#include <QLabel>
#include <QTest>

using namespace fux;
using fux::test::MainWindowRig;

namespace {

// Same box numbering as in the panel: 2·m home, 2·m+1 away.
QLineEdit *box(MainWindowRig &rig, int index)
{
    return rig.control<QLineEdit>(QStringLiteral("txtResults_%1").arg(index));
}

// Base is the palette role that fills a line edit's text area, where the focus and own-result
// colours show.
QColor boxColour(MainWindowRig &rig, int index)
{
    return box(rig, index)->palette().color(QPalette::Base);
}

// The first matchday of the 1. Bundesliga whose first match has no result yet.
int firstOpenMatchday(MainWindowRig &rig)
{
    for (int day = 1; day <= 34; ++day) {
        if (!rig.session().season()(0, 0, day - 1).Played)
            return day;
    }
    return 0;
}

// Types home:away into the boxes of the first match of the shown matchday and applies them.
void applyFirstMatch(MainWindowRig &rig, Qt::Key home, Qt::Key away)
{
    // Each box is focused and fully selected first, so the key replaces any result the match
    // already shows.
    box(rig, 0)->setFocus();
    box(rig, 0)->selectAll();
    QTest::keyClick(box(rig, 0), home);
    box(rig, 1)->setFocus();
    box(rig, 1)->selectAll();
    QTest::keyClick(box(rig, 1), away);
    // Return applies through the panel's default button.
    QTest::keyClick(box(rig, 1), Qt::Key_Return);
}

QString cacheText(MainWindowRig &rig)
{
    // League 0's season cache as text from the Data section, compared before and after changes.
    return rig.client().store().ReadSetting(SettingsSection::Data, seasonCacheKey(0));
}

ui::MatchdayView *matchdayView(ui::frmMain &window)
{
    // The first MatchdayView below the window; its contextMenuActions are the two reset entries.
    return window.findChild<ui::MatchdayView *>();
}

// The visible popup menu, if any.
QMenu *shownMenu()
{
    // A popup menu is its own top-level widget, so the visible one is searched for among all
    // top-level widgets.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

} // namespace

class MainWindowOwnTest final : public QObject
{
    Q_OBJECT

private slots:
    void typedResultIsMarked_data();
    void typedResultIsMarked();
    void matchLineToolTip();
    void statusTellsTheTableRestsOnOwnResults();
    void menuResetsOwnResults_data();
    void menuResetsOwnResults();
    void menuEntriesNeedOwnResults();
    void menuOpensOnTextAndBoxes_data();
    void menuOpensOnTextAndBoxes();
    void downloadTellsOfReplacedOwnResults_data();
    void downloadTellsOfReplacedOwnResults();
    void scenarioBecomesOwnResults_data();
    void scenarioBecomesOwnResults();
};

void MainWindowOwnTest::typedResultIsMarked_data()
{
    QTest::addColumn<bool>("played");
    // Whether the first match of the shown matchday already has a real result.
    QTest::newRow("open match") << false;
    QTest::newRow("played match") << true;
}

void MainWindowOwnTest::typedResultIsMarked()
{
    // A typed result colours both boxes of its match yellow and says in a tool tip what the match really holds.
    QFETCH(bool, played);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // A played first match is taken from matchday 1, an open one from the first open matchday,
    // which must come after matchday 1.
    const int open = firstOpenMatchday(rig);
    QVERIFY(open > 1);
    const int day = played ? 1 : open;
    window.ShowMatchday(0, int16_t(day));
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    const Match before = rig.session().season()(0, 0, day - 1);
    QCOMPARE(before.Played, played);
    QVERIFY(box(rig, 0)->toolTip().isEmpty());
    QCOMPARE(boxColour(rig, 2), ColourFromNumber(0xC8D0D4));

    // 9:8 is a result no match of the season holds.
    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);
    // Applying a score that differs from the season's makes one own result, whether or not the
    // match was played.
    QCOMPARE(OwnResultCount(rig.client().store(), 0), 1);

    // The tool tip names the real score of a played match, or says that the match is not played
    // yet.
    const QString tip = played ? QStringLiteral("Eigenes Ergebnis (echtes Ergebnis: %1:%2)")
                                     .arg(before.HomeGoals)
                                     .arg(before.AwayGoals)
                               : QStringLiteral("Eigenes Ergebnis (noch nicht gespielt)");
    QCOMPARE(box(rig, 0)->toolTip(), tip);
    QCOMPARE(box(rig, 1)->toolTip(), tip);
    QVERIFY(box(rig, 2)->toolTip().isEmpty());
    // The focus stays in the away box after Return.
    QCOMPARE(window.focusWidget(), box(rig, 1));
    // Own-result boxes use 0xC0F8FF without focus and 0x66E6FF with it, while ordinary boxes keep
    // 0xC8D0D4 and white.
    QCOMPARE(boxColour(rig, 0), ColourFromNumber(0xC0F8FF));
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0x66E6FF));
    QCOMPARE(boxColour(rig, 2), ColourFromNumber(0xC8D0D4));
    box(rig, 2)->setFocus();
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0xC0F8FF));
    QCOMPARE(boxColour(rig, 2), QColor(Qt::white));
    box(rig, 0)->setFocus();
    QCOMPARE(boxColour(rig, 0), ColourFromNumber(0x66E6FF));
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));
    // The note stands in full beside the table as well, where it is not cut.
    auto *note = rig.control<QLabel>(QStringLiteral("lblOwnResults"));
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));
    // The word-wrapped text must fit inside the label's height.
    QVERIFY(note->fontMetrics().boundingRect(note->rect(), Qt::TextWordWrap, note->text()).height() <= note->height());
    if (played)
        test::saveScreenshot(&window, QStringLiteral("frmMain-own-result"));

    // Another matchday has no marked match; coming back marks it again.
    window.ShowMatchday(0, int16_t(day + 1));
    QVERIFY(box(rig, 0)->toolTip().isEmpty());
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0xC8D0D4));
    window.ShowMatchday(0, int16_t(day));
    QCOMPARE(box(rig, 1)->toolTip(), tip);
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0xC0F8FF));

    // Clearing the boxes brings back the match and drops the marking.
    box(rig, 0)->clear();
    box(rig, 1)->clear();
    rig.control<QPushButton>(QStringLiteral("cmdUpdateTable"))->click();
    // Applying the emptied boxes removes the own result together with its marking.
    QCOMPARE(OwnResultCount(rig.client().store(), 0), 0);
    QVERIFY(box(rig, 0)->toolTip().isEmpty());
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0xC8D0D4));
}

void MainWindowOwnTest::matchLineToolTip()
{
    // Hovering the line of a match with an own result shows the same tool tip as its boxes; other lines show none.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ShowMatchday(0, 1);
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    const Match before = rig.session().season()(0, 0, 0);
    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);

    QWidget *lines = rig.control<QTextEdit>(QStringLiteral("txtDays"))->viewport();
    // The vertical distance between box pairs is taken as the height of one match line.
    const int pitch = box(rig, 2)->y() - box(rig, 0)->y();
    QVERIFY(pitch > 0);
    // pitch/2 is the middle of the first line; pitch + pitch/2 is the middle of the second.
    const QPoint first(20, pitch / 2);
    // A ToolTip help event is sent straight to the viewport instead of waiting for the pointer to
    // rest.
    QHelpEvent onFirst(QEvent::ToolTip, first, lines->mapToGlobal(first));
    QApplication::sendEvent(lines, &onFirst);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Eigenes Ergebnis (echtes Ergebnis: %1:%2)")
                                   .arg(before.HomeGoals)
                                   .arg(before.AwayGoals));

    const QPoint second(20, pitch + pitch / 2);
    QHelpEvent onSecond(QEvent::ToolTip, second, lines->mapToGlobal(second));
    QApplication::sendEvent(lines, &onSecond);
    // The second match has no own result, so the tip must disappear.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void MainWindowOwnTest::statusTellsTheTableRestsOnOwnResults()
{
    // The status bar counts the own results of the shown matchday and those before it; without any it says "Fertig".
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // With no own results at start, the status bar reads Fertig.
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Fertig"));
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());

    // Puts an own result on matchday 4.
    window.ShowMatchday(0, 4);
    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));
    // Matchday 2 comes before 4, so nothing is counted and the side note is empty.
    window.ShowMatchday(0, 2);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Fertig"));
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblOwnResults"))->text(), QString());
    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));

    // With own results on 2 and 4, matchday 3 counts only the one on 2, matchday 5 counts both and
    // matchday 1 counts none.
    window.ShowMatchday(0, 3);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));
    window.ShowMatchday(0, 5);
    // From two on, the plural text is used.
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 2 eigenen Ergebnissen"));
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblOwnResults"))->text(), QStringLiteral("Tabelle mit 2 eigenen Ergebnissen"));
    window.ShowMatchday(0, 1);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Fertig"));
    window.ShowMatchday(0, 4);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 2 eigenen Ergebnissen"));
}

void MainWindowOwnTest::menuResetsOwnResults_data()
{
    QTest::addColumn<bool>("wholeLeague");
    QTest::newRow("this matchday") << false;
    QTest::newRow("whole league") << true;
}

void MainWindowOwnTest::menuResetsOwnResults()
{
    // The menu entries put back what the own results of the shown matchday, or of the whole league, replaced, in the window and the cache.
    QFETCH(bool, wholeLeague);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    // Matchdays 2 and 4 (day indexes 1 and 3) as they were before any own result.
    const Match before2 = rig.session().season()(0, 0, 1);
    const Match before4 = rig.session().season()(0, 0, 3);
    // The untouched cache text, expected back after a league-wide reset.
    const QString original = cacheText(rig);
    QVERIFY(!original.isEmpty());

    window.ShowMatchday(0, 2);
    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);
    // The cache text changes with each applied own result.
    const QString withMatchday2 = cacheText(rig);
    QVERIFY(withMatchday2 != original);
    window.ShowMatchday(0, 4);
    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);
    QVERIFY(cacheText(rig) != withMatchday2);
    QCOMPARE(OwnResultCount(rig.client().store(), 0), 2);
    // Matchday 4 stays shown, so the per-matchday entry acts on it.
    QCOMPARE(box(rig, 0)->text(), QStringLiteral("9"));

    const QList<QAction *> actions = matchdayView(window)->contextMenuActions();
    // Entry 0 resets the shown matchday, entry 1 the whole league.
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("Eigene Ergebnisse dieses Spieltags zurücksetzen"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Alle eigenen Ergebnisse dieser Liga zurücksetzen"));
    QVERIFY(actions[0]->isEnabled());
    QVERIFY(actions[1]->isEnabled());
    actions[wholeLeague ? 1 : 0]->trigger();

    // Either entry restores matchday 4 together with its box colour and tool tip.
    QVERIFY(MatchScore(rig.session().season()(0, 0, 3)) == MatchScore(before4));
    QCOMPARE(box(rig, 0)->text(), before4.Played ? QString::number(before4.HomeGoals) : QString());
    QVERIFY(box(rig, 0)->toolTip().isEmpty());
    QCOMPARE(boxColour(rig, 0), ColourFromNumber(0xC8D0D4));
    // With no own result left on the shown matchday, its entry is disabled. The league entry stays
    // on only while matchday 2's result remains.
    QVERIFY(!actions[0]->isEnabled());
    QCOMPARE(actions[1]->isEnabled(), !wholeLeague);
    QCOMPARE(OwnResultCount(rig.client().store(), 0), wholeLeague ? 0 : 1);
    QCOMPARE(MatchScore(rig.session().season()(0, 0, 1)) == MatchScore(before2), wholeLeague);
    // The cache returns exactly to its text before the reset own results were applied.
    QCOMPARE(cacheText(rig), wholeLeague ? original : withMatchday2);
    QCOMPARE(window.statusBar()->text(),
             wholeLeague ? QStringLiteral("Fertig") : QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));
}

void MainWindowOwnTest::menuEntriesNeedOwnResults()
{
    // Without own results both entries are disabled; one on another matchday enables only the league's.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    const QList<QAction *> actions = matchdayView(window)->contextMenuActions();
    QCOMPARE(actions.size(), 2);
    // Matchday 3 has no own results, so both entries are disabled.
    window.ShowMatchday(0, 3);
    QVERIFY(!actions[0]->isEnabled());
    QVERIFY(!actions[1]->isEnabled());

    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);
    QVERIFY(actions[0]->isEnabled());
    QVERIFY(actions[1]->isEnabled());
    // Matchday 5 has none, but the league still holds the one on matchday 3.
    window.ShowMatchday(0, 5);
    QVERIFY(!actions[0]->isEnabled());
    QVERIFY(actions[1]->isEnabled());
}

void MainWindowOwnTest::menuOpensOnTextAndBoxes_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("match text") << QStringLiteral("txtDays");
    QTest::newRow("result box") << QStringLiteral("txtResults_3");
    // Label4_1 is the colon between the boxes of the second match.
    QTest::newRow("colon") << QStringLiteral("Label4_1");
}

void MainWindowOwnTest::menuOpensOnTextAndBoxes()
{
    // A right click on the match text, a result box or between the boxes opens a menu with both reset entries.
    QFETCH(QString, target);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    QWidget *widget = rig.control<QWidget>(target);
    // A QTextEdit takes mouse events on its viewport, so the event goes there.
    if (auto *text = qobject_cast<QTextEdit *>(widget))
        widget = text->viewport();
    const QPoint pos(4, 4);
    // Sends a mouse-reason context-menu event at (4, 4), as a right click would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);

    QTRY_VERIFY(shownMenu() != nullptr);
    QMenu *menu = shownMenu();
    const QList<QAction *> entries = menu->actions();
    for (QAction *action : matchdayView(window)->contextMenuActions())
        QVERIFY(entries.contains(action));
    // Closed so no popup stays open after the test.
    menu->close();
}

void MainWindowOwnTest::downloadTellsOfReplacedOwnResults_data()
{
    QTest::addColumn<bool>("resultArrives");
    QTest::addColumn<bool>("atStartup");
    // Each row says whether the server now has a result for the match, and whether the download
    // runs at startup or from the button.
    QTest::newRow("real result arrives") << true << false;
    QTest::newRow("match still open") << false << false;
    QTest::newRow("real result arrives at startup") << true << true;
}

void MainWindowOwnTest::downloadTellsOfReplacedOwnResults()
{
    // A download that brings the real result of a match with an own result says so in the status bar.
    QFETCH(bool, resultArrives);
    QFETCH(bool, atStartup);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain *window = &rig.start();
    const int open = firstOpenMatchday(rig);
    QVERIFY(open > 1);
    // An own result typed while the match was still open; the server has a result for matchday 1 by now.
    const int day = resultArrives ? 1 : open;
    Match &match = rig.session().season()(0, 0, day - 1);
    // real is empty for the open match and holds the score for matchday 1's played match.
    const std::optional<Score> real = MatchScore(match);
    QCOMPARE(real.has_value(), resultArrives);
    // Stores the own result with no Before score, then puts 9:8 into the session and the cache so
    // all three agree.
    QVERIFY(SaveOwnResults(rig.client().store(), 0,
                           {OwnResult{day - 1, 0, match.Home, match.Away, Score{9, 8}, std::nullopt}}));
    SetMatchScore(match, Score{9, 8});
    SaveCache(rig.client().store(), rig.session().season(), 0);

    if (atStartup) {
        // The automatic download at startup brings the new data.
        rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("1"));
        // Without a stamp the server sends the whole season, not "unchanged".
        rig.setSetting(SettingsSection::Data, updateStampKey(0), QStringLiteral("0"));
        // window is reassigned because restart returns the new main window.
        window = &rig.restart();
    } else {
        // Otherwise the panel's download button fetches the data now.
        rig.control<QPushButton>(QStringLiteral("cmdDownloadDays_0"))->click();
    }

    // A real result drops the own result and restores the server's score; an open match keeps 9:8.
    QCOMPARE(OwnResultCount(rig.client().store(), 0), resultArrives ? 0 : 1);
    QCOMPARE(MatchScore(rig.session().season()(0, 0, day - 1)),
             resultArrives ? real : std::optional<Score>(Score{9, 8}));
    const int shown = rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->currentIndex() + 1;
    QString expected = QStringLiteral("Fertig");
    // Expected status: the replacement message when a real result came. Otherwise it is the
    // own-result count if the shown matchday is at or after the open one, since only matchdays up
    // to the shown one count; else Fertig.
    if (resultArrives)
        expected = QStringLiteral("1 eigenes Ergebnis durch ein echtes Ergebnis ersetzt");
    else if (shown >= open)
        expected = QStringLiteral("Tabelle mit 1 eigenen Ergebnis");
    QCOMPARE(window->statusBar()->text(), expected);
    QVERIFY(rig.prompts.shown.isEmpty());
}

// Creates the application and runs the test slots; the definitions below are declared in the
// class, so their place after the macro does not matter.
QTEST_MAIN(MainWindowOwnTest)
void MainWindowOwnTest::scenarioBecomesOwnResults_data()
{
    QTest::addColumn<bool>("best");
    // LeagueId is a column type, so QTest needs it known to Qt's meta-type system.
    QTest::addColumn<LeagueId>("shownLeague");
    QTest::newRow("best") << true << LeagueId(0);
    QTest::newRow("worst") << false << LeagueId(0);
    // The last row starts on league 2, so taking the scenario over must switch the window to
    // league 0.
    QTest::newRow("best, other league shown") << true << LeagueId(2);
}

void MainWindowOwnTest::scenarioBecomesOwnResults()
{
    // Taking a scenario over enters its open matches as own results, puts the
    // club on the scenario's rank after that matchday and shows the matchday
    // in the main window, with the league switched when another was shown.
    QFETCH(bool, best);
    QFETCH(LeagueId, shownLeague);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    const int club = 5;
    // Club 5 becomes league 0's favourite, which the statistics dialog must preselect in its team
    // list.
    rig.client().store().WriteSetting(SettingsSection::HTML, favouriteKey(0), QString::number(club));
    rig.client().store().WriteSetting(SettingsSection::Start, KeyLeague, QString::number(shownLeague));
    ui::frmMain &window = rig.start();
    QCOMPARE(rig.session().currentLeague(), shownLeague);

    const int column = 20; // the end of matchday 21
    // Filled inside the dialog callback with the exact reach at column 20.
    std::optional<ExactReachableColumn> reach;
    // Clicking cmdStatistics opens frmStats modally and blocks in its event loop. This zero-delay
    // timer runs inside that loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, &window, [&] {
        auto *stats = qobject_cast<ui::frmStats *>(QApplication::activeModalWidget());
        QVERIFY(stats);
        // QVERIFY and QTRY_VERIFY inside a lambda only leave the lambda; the QVERIFY(reach) after
        // the click catches a callback that stopped early.
        QTRY_VERIFY(stats->isLoaded());
        stats->findChild<QComboBox *>(QStringLiteral("cmbLiga"))->setCurrentIndex(0);
        QCOMPARE(stats->findChild<QComboBox *>(QStringLiteral("cmbTeam"))->currentIndex(), club);
        reach = stats->exactColumn(column);
        QVERIFY(reach);
        // A second zero-delay timer, parented to the dialog, runs inside the scenario window's
        // modal loop, which showScenarioAt opens.
        QTimer::singleShot(0, stats, [&] {
            auto *scenario = qobject_cast<ui::frmScenario *>(QApplication::activeModalWidget());
            QVERIFY(scenario);
            scenario->findChild<QRadioButton *>(best ? QStringLiteral("optBest") : QStringLiteral("optWorst"))->click();
            test::saveScreenshot(scenario, QStringLiteral("frmScenario-apply"));
            auto *apply = scenario->findChild<QPushButton *>(QStringLiteral("cmdApply"));
            QVERIFY(apply->isEnabled());
            QCOMPARE(apply->text(), QStringLiteral("Als eigene Ergebnisse übernehmen"));
            apply->click();
        });
        // The x position is 345 + column × 248 + 100 twips; for column 20 that is 5405 twips.
        stats->showScenarioAt(twips(345 + column * 248 + 100));
    });
    rig.control<QPushButton>(QStringLiteral("cmdStatistics"))->click();
    QVERIFY(reach);
    // Applying closed both dialogs, so no modal widget remains.
    QVERIFY(!QApplication::activeModalWidget());

    const ReachEnd &end = best ? reach->best : reach->worst;
    QVERIFY(!end.witness.isEmpty());
    // League 0 is shown afterwards, even when league 2 was, with the panel list on matchday 21.
    QCOMPARE(rig.session().currentLeague(), LeagueId(0));
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->currentIndex(), column);
    const OwnResults own = LoadOwnResults(rig.client().store(), 0);
    // There is one own result for each open match of the scenario's witness.
    QCOMPARE(own.size(), end.witness.size());
    for (const OpenMatchOutcome &match : end.witness) {
        const Match &played = rig.session().season()(match.slot, 0, match.matchday - 1);
        QVERIFY(played.Played);
        // Outcome signs: '1' for a home win, '2' for an away win, '0' for a draw, compared with
        // each match's applied score.
        const char sign = played.HomeGoals > played.AwayGoals ? '1' : played.HomeGoals < played.AwayGoals ? '2' : '0';
        QCOMPARE(sign, match.outcome);
    }
    Standings table;
    int16_t day = int16_t(column + 1);
    CalcTable(rig.session().season(), table, 0, day, rig.today);
    // Rank is 1-based while witnessRank is 0-based; the table up to matchday 21 must place the
    // club where the scenario said.
    QCOMPARE(table(0, club).Rank - 1, end.witnessRank);
    // The status text is built by OwnResultsTableText from CountOwnResults up to column 20.
    QCOMPARE(window.statusBar()->text(), OwnResultsTableText(CountOwnResults(own, column)));
    // The cache holds what the main window shows, so a restart keeps it.
    ui::frmMain &again = rig.restart();
    again.ShowMatchday(0, int16_t(column + 1));
    // After the restart the store still holds the same own results.
    QCOMPARE(LoadOwnResults(rig.client().store(), 0), own);
    test::saveScreenshot(&again, QStringLiteral("frmMain-scenario-own"));
}

#include "tst_mainwindow_own.moc"
