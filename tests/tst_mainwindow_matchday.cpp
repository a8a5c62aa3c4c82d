/*
 * Tests the matchday panel of the main window end to end. It covers typing and applying results,
 * the key filter of the result boxes, the layout of the match lines beside their box pairs, the
 * matchday lists of a shortened season, and the colours that show focus and pending changes. Most
 * tests start a MainWindowRig on the bundled data server, show a matchday and open the panel
 * before touching the boxes. season()(slot, league, day index) reads the session's matches with a
 * 0-based day index, while ShowMatchday and the lists use 1-based matchdays. Results go in as key
 * clicks or setText, and the checks then read the session, the own-results store and the widgets.
 */
#include "core/Season.h"
#include "paint/Colours.h"
#include "testsupport/MainWindowRig.h"
#include "testsupport/Screenshot.h"
#include "testsupport/WindowChecks.h"
#include "core/MainWindowRules.h"
#include "core/MatchdayText.h"
#include "core/OwnResults.h"
#include "data/io/DataServerClient.h"
#include "data/io/OwnResultsStore.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QtMath>
#include <QTextLayout>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextEdit>

using namespace fux;
using fux::test::MainWindowRig;
using Cell = fux::ui::MainTableView::Cell;

namespace {

// Result box numbering: 2·m is the home box of match slot m, 2·m+1 its away box.
QLineEdit *box(MainWindowRig &rig, int index)
{
    return rig.control<QLineEdit>(QStringLiteral("txtResults_%1").arg(index));
}

// What the apply button's face shows on screen.
QColor buttonColour(MainWindowRig &rig)
{
    return fux::test::shownFaceColour(rig.control<QPushButton>(QStringLiteral("cmdUpdateTable")));
}

// The first matchday of the 1. Bundesliga whose first match has no result yet.
int firstOpenMatchday(MainWindowRig &rig)
{
    // Looks only at the first match of each matchday. Returns the 1-based matchday, or 0 when all
    // 34 first matches are played.
    for (int day = 1; day <= 34; ++day) {
        if (!rig.session().season()(0, 0, day - 1).Played)
            return day;
    }
    return 0;
}

// Writes the real 1. Bundesliga season cut after matchday lastDay into dir as league0.txt.
bool writeSeasonUpTo(const QString &dir, int lastDay)
{
    // Entries are split at ';'. The text before an entry's first '|' is a matchday number; an
    // entry with that field empty belongs to the matchday last named.
    const QStringList entries = fux::test::realSeasonText(0).split(QLatin1Char(';'));
    QStringList kept;
    int day = 1;
    for (const QString &entry : entries) {
        const QString field = entry.section(QLatin1Char('|'), 0, 0);
        // With lastDay 19, an entry starting "20|" sets day to 20, so it and the unnumbered
        // entries after it are dropped.
        if (!field.isEmpty())
            day = field.toInt();
        if (day <= lastDay)
            kept.append(entry);
    }
    QFile file(QDir(dir).filePath(QStringLiteral("league0.txt")));
    // Fails when the file cannot be opened or when no byte is written, so an empty cut also
    // returns false.
    return file.open(QIODevice::WriteOnly) && file.write(kept.join(QLatin1Char(';')).toLatin1()) > 0;
}

} // namespace

// Starts the window on the bundled server with the matchday panel open on
// the first matchday that has an open match; that matchday, 0 when it failed.
int openOnFirstOpenMatchday(MainWindowRig &rig)
{
    // Every failure returns 0; under this class's failOnWarning the qWarning also fails the
    // running test.
    if (!rig.startServer()) {
        qWarning("fux-dataserver did not start: %s", qPrintable(rig.serverError));
        return 0;
    }
    ui::frmMain &window = rig.start();
    const int day = firstOpenMatchday(rig);
    // Matchday 1 is refused as well as 0, so every caller gets a matchday after the first.
    if (day <= 1)
        return 0;
    window.ShowMatchday(0, int16_t(day));
    window.ToggleDayMenu();
    // qWaitFor runs the event loop until the slide ends or its default timeout passes.
    if (!QTest::qWaitFor([&] { return window.isDayMenuOpen(); }))
        return 0;
    return day;
}

class MainWindowMatchdayTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void resultEntrySurvivesRestart();
    void appliedResultsAreOwnResults();
    void keyFilter_data();
    void keyFilter();
    void clearingOneBoxOfAPlayedMatch();
    void pasteOfOtherTextCountsAsEmpty();
    void matchLinesAndBoxes_data();
    void matchLinesAndBoxes();
    void listsEndAtTheFirstUndatedMatchday();
    void boxColoursAndPendingChanges();
    void longNamesReadInFull_data();
    void longNamesReadInFull();
};

void MainWindowMatchdayTest::init()
{
    // A warning of any text fails the test, including the one openOnFirstOpenMatchday logs when
    // the server does not start.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void MainWindowMatchdayTest::resultEntrySurvivesRestart()
{
    // Typing 3 and 1 into match 0 and pressing Enter plays it 3:1, recomputes the table, and survives a restart.
    MainWindowRig rig;
    const int day = openOnFirstOpenMatchday(rig);
    QVERIFY(day > 1);
    // Copied before typing so the home club can be compared after the result is applied.
    const Match before = rig.session().season()(0, 0, day - 1);
    const QColor normal = buttonColour(rig);
    QVERIFY(normal != ColourFromNumber(0xC0E0FF));

    // keyClick sends to the given box directly, so no focus change is needed between the two
    // digits.
    QTest::keyClick(box(rig, 0), Qt::Key_3);
    QTest::keyClick(box(rig, 1), Qt::Key_1);
    // Typing alone marks the apply button with the pending colour 0xC0E0FF; nothing is applied
    // yet.
    QCOMPARE(buttonColour(rig), ColourFromNumber(0xC0E0FF));
    // Return in a box presses the panel's default button, which applies the result and clears the
    // mark.
    QTest::keyClick(box(rig, 1), Qt::Key_Return);

    const Match &after = rig.session().season()(0, 0, day - 1);
    QVERIFY(after.Played);
    QCOMPARE(after.HomeGoals, int16_t(3));
    QCOMPARE(after.AwayGoals, int16_t(1));
    QCOMPARE(after.Home, before.Home);
    QCOMPARE(buttonColour(rig), normal);
    Standings expected;
    int16_t shownDay = int16_t(day);
    // The expected table comes from CalcTable on the same season up to the shown matchday. Its
    // leader must head the table view with the same number of games played.
    CalcTable(rig.session().season(), expected, 0, shownDay, rig.session().today());
    QCOMPARE(rig.cellText(0, Cell::lblTeam), expected(0, expected.clubAtRank(0, 1)).Name);
    QCOMPARE(rig.cellText(0, Cell::lblTDays),
             QString::number(expected(0, expected.clubAtRank(0, 1)).Played));

    // Restarts with the server stopped and automatic download and update off, so the result can
    // only come from what was saved locally.
    rig.server.stop();
    rig.useDeadServer();
    rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("0"));
    ui::frmMain &again = rig.restart();
    // No prompt may appear during the offline restart; if one does, their joined texts are
    // printed.
    QVERIFY2(rig.prompts.shown.isEmpty(), qPrintable(rig.prompts.texts().join(QLatin1Char('|'))));
    QVERIFY(rig.session().season()(0, 0, day - 1).Played);
    QCOMPARE(rig.session().season()(0, 0, day - 1).HomeGoals, int16_t(3));
    // The panel starts closed after a restart, so it is shown and opened again before the boxes
    // are read.
    again.ShowMatchday(0, int16_t(day));
    again.ToggleDayMenu();
    QTRY_VERIFY(again.isDayMenuOpen());
    QCOMPARE(box(rig, 0)->text(), QStringLiteral("3"));
    QCOMPARE(box(rig, 1)->text(), QStringLiteral("1"));
}

void MainWindowMatchdayTest::appliedResultsAreOwnResults()
{
    // A result applied in the matchday view is an own result; clearing its boxes brings back the match as it was.
    MainWindowRig rig;
    const int day = openOnFirstOpenMatchday(rig);
    QVERIFY(day > 1);
    const Match before = rig.session().season()(0, 0, day - 1);
    const QColor normal = buttonColour(rig);
    QVERIFY(normal != ColourFromNumber(0xC0E0FF));

    QTest::keyClick(box(rig, 0), Qt::Key_3);
    QTest::keyClick(box(rig, 1), Qt::Key_1);
    QTest::keyClick(box(rig, 1), Qt::Key_Return);

    // Reads league 0's own results back from the store the client uses.
    const OwnResults layer = LoadOwnResults(rig.client().store(), 0);
    QCOMPARE(layer.size(), 1);
    // Day is stored 0-based and Slot is the match's place within the matchday. Before keeps the
    // score the match had, empty when unplayed.
    QCOMPARE(layer.first().Day, day - 1);
    QCOMPARE(layer.first().Slot, 0);
    QCOMPARE(layer.first().Home, before.Home);
    QCOMPARE(layer.first().Own, (Score{3, 1}));
    QVERIFY(layer.first().Before == MatchScore(before));

    // Emptying both boxes and applying removes the own result and puts the recorded Before score
    // back.
    box(rig, 0)->clear();
    box(rig, 1)->clear();
    rig.control<QPushButton>(QStringLiteral("cmdUpdateTable"))->click();
    QVERIFY(MatchScore(rig.session().season()(0, 0, day - 1)) == MatchScore(before));
    QCOMPARE(OwnResultCount(rig.client().store(), 0), 0);
}

void MainWindowMatchdayTest::keyFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Each row types a string into a result box and names the text the box must then show.
    QTest::newRow("a letter") << QStringLiteral("a") << QString();
    QTest::newRow("a minus sign") << QStringLiteral("-") << QString();
    QTest::newRow("a blank") << QStringLiteral(" ") << QString();
    QTest::newRow("a plus sign") << QStringLiteral("+") << QString();
    QTest::newRow("digits") << QStringLiteral("12") << QStringLiteral("12");
    // A box takes at most two characters, so the third digit is dropped.
    QTest::newRow("at most two characters") << QStringLiteral("123") << QStringLiteral("12");
    QTest::newRow("digits around a letter") << QStringLiteral("4x2") << QStringLiteral("42");
}

void MainWindowMatchdayTest::keyFilter()
{
    // Only the digits and the backspace key reach a result box.
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ShowMatchday(0, int16_t(firstOpenMatchday(rig)));
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());

    // Box 2 is the home box of the second match.
    QTest::keyClicks(box(rig, 2), typed);
    QCOMPARE(box(rig, 2)->text(), shown);
    if (!shown.isEmpty()) {
        // Backspace must get through and removes the last character; for example, "42" becomes
        // "4".
        QTest::keyClick(box(rig, 2), Qt::Key_Backspace);
        QCOMPARE(box(rig, 2)->text(), shown.left(shown.size() - 1));
    }
}

void MainWindowMatchdayTest::clearingOneBoxOfAPlayedMatch()
{
    // Clearing one box of a played match and applying leaves it unplayed with both boxes empty.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // Matchday 3 is already played in the bundled season; slot 4 on it is confirmed played before
    // the change.
    window.ShowMatchday(0, 3);
    QVERIFY(rig.session().season()(4, 0, 2).Played);
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());

    // Box 8 is the home box of slot 4; selectAll followed by Backspace empties it.
    box(rig, 8)->setFocus();
    box(rig, 8)->selectAll();
    QTest::keyClick(box(rig, 8), Qt::Key_Backspace);
    QVERIFY(box(rig, 8)->text().isEmpty());
    rig.control<QPushButton>(QStringLiteral("cmdUpdateTable"))->click();

    const Match &match = rig.session().season()(4, 0, 2);
    QVERIFY(!match.Played);
    // -1 goals on both sides mark an unplayed match, and the untouched away box is cleared too.
    QCOMPARE(match.HomeGoals, int16_t(-1));
    QCOMPARE(match.AwayGoals, int16_t(-1));
    QVERIFY(box(rig, 8)->text().isEmpty());
    QVERIFY(box(rig, 9)->text().isEmpty());
    // Slot 3 of the same matchday stays played.
    QVERIFY(rig.session().season()(3, 0, 2).Played);
}

void MainWindowMatchdayTest::pasteOfOtherTextCountsAsEmpty()
{
    // A box that holds anything but digits when the results are applied counts as empty.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ShowMatchday(0, 3);
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());

    // setText skips the key filter, so the boxes can hold text that typing could not produce.
    box(rig, 0)->setText(QStringLiteral("x1"));
    box(rig, 2)->setText(QStringLiteral("-1"));
    box(rig, 4)->setText(QStringLiteral("07"));
    rig.control<QPushButton>(QStringLiteral("cmdUpdateTable"))->click();

    // One box that counts as empty leaves its match unplayed: "x1" in slot 0 and "-1" in slot 1.
    QVERIFY(!rig.session().season()(0, 0, 2).Played);
    QVERIFY(!rig.session().season()(1, 0, 2).Played);
    QVERIFY(rig.session().season()(2, 0, 2).Played);
    // "07" is read as 7, and the box shows "7" after applying.
    QCOMPARE(rig.session().season()(2, 0, 2).HomeGoals, int16_t(7));
    QCOMPARE(box(rig, 4)->text(), QStringLiteral("7"));
}

void MainWindowMatchdayTest::matchLinesAndBoxes_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("matches");
    // Each row gives a league index and its number of matches per matchday.
    QTest::newRow("1. Bundesliga: 9 matches") << 0 << 9;
    QTest::newRow("3. Bundesliga: 10 matches") << 2 << 10;
    QTest::newRow("Regionalliga Nord: 9 matches") << 3 << 9;
}

void MainWindowMatchdayTest::matchLinesAndBoxes()
{
    // One line per match with its weekday, kick-off and clubs, and a box pair per line; the tenth pair only for 10 matches.
    QFETCH(int, league);
    QFETCH(int, matches);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // Selects the league in the column list before showing the matchday.
    rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(league);
    window.ShowMatchday(league, 5);
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());

    // One plain-text line per match, separated by newlines.
    const QStringList lines = rig.control<QTextEdit>(QStringLiteral("txtDays"))->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), matches);
    static const QStringList weekdays = {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
                                         QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa"),
                                         QStringLiteral("So")};
    for (int m = 0; m < matches; ++m) {
        const Match &match = rig.session().season()(m, league, 4);
        // KickOff begins with a dd.MM.yy date. Qt reads a two-digit year as 19xx, so 100 years are
        // added.
        const QDate date = QDate::fromString(match.KickOff.left(8), QStringLiteral("dd.MM.yy")).addYears(100);
        // Expected line: the weekday abbreviation (dayOfWeek 1 is Monday) and two blanks, the
        // kick-off text, a tab and two blanks, then home and away joined by "  -  ".
        QCOMPARE(lines[m], weekdays[date.dayOfWeek() - 1] + QStringLiteral("  ") + match.KickOff
                               + QStringLiteral("\t  ") + match.Home + QStringLiteral("  -  ") + match.Away);
        // Played matches show their goals; open matches leave both boxes empty.
        QCOMPARE(box(rig, 2 * m)->text(), match.Played ? QString::number(match.HomeGoals) : QString());
        QCOMPARE(box(rig, 2 * m + 1)->text(), match.Played ? QString::number(match.AwayGoals) : QString());
        QVERIFY(box(rig, 2 * m)->isVisibleTo(&window));
        QVERIFY(rig.control<QLabel>(QStringLiteral("Label4_%1").arg(m))->isVisibleTo(&window));
        // Box pairs sit 14 pixels apart, so match m lies m·14 pixels below the first.
        QCOMPARE(box(rig, 2 * m)->y(), box(rig, 0)->y() + m * 14);
    }
    // Boxes 18 and 19 and the colon Label4_9 belong to a tenth match and stay hidden for 9-match
    // leagues.
    QCOMPARE(box(rig, 18)->isVisibleTo(&window), matches == 10);
    QCOMPARE(box(rig, 19)->isVisibleTo(&window), matches == 10);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("Label4_9"))->isVisibleTo(&window), matches == 10);
}

void MainWindowMatchdayTest::listsEndAtTheFirstUndatedMatchday()
{
    // A season whose matchdays 20 and later carry no kick-off yet lists matchdays 1 to 19 only.
    QTemporaryDir seasons;
    // Writes a season holding matchdays 1 to 19 only into a temporary folder, which the server
    // reads through --season-dir.
    QVERIFY(writeSeasonUpTo(seasons.path(), 19));
    MainWindowRig rig(QDate(2009, 1, 20));
    QVERIFY2(rig.startServer({QStringLiteral("--season-dir"), seasons.path()}), qPrintable(rig.serverError));
    rig.start();

    auto *panelList = rig.control<QComboBox>(QStringLiteral("cmbDays_0"));
    auto *columnList = rig.control<QComboBox>(QStringLiteral("cmbDays_1"));
    // Both lists end at matchday 19. The panel list names each matchday with its date span, the
    // column list only with its number.
    QCOMPARE(panelList->count(), 19);
    QCOMPARE(columnList->count(), 19);
    QCOMPARE(columnList->itemText(18), QStringLiteral("19. Spieltag"));
    QCOMPARE(panelList->itemText(0), QStringLiteral("1. Spieltag (15.08.08 bis 17.08.08)"));
}

void MainWindowMatchdayTest::boxColoursAndPendingChanges()
{
    // A box is white while it has the focus and light grey otherwise; typing marks the apply button until the matchday is shown again.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    // Opening the panel focuses the first box, which alone is white; the others use the unfocused
    // colour 0xC8D0D4.
    QCOMPARE(window.focusWidget(), box(rig, 0));
    QCOMPARE(box(rig, 0)->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(box(rig, 1)->palette().color(QPalette::Base), ColourFromNumber(0xC8D0D4));

    box(rig, 1)->setFocus();
    const QColor normal = buttonColour(rig);
    QVERIFY(normal != ColourFromNumber(0xC0E0FF));
    QCOMPARE(box(rig, 0)->palette().color(QPalette::Base), ColourFromNumber(0xC8D0D4));
    QCOMPARE(box(rig, 1)->palette().color(QPalette::Base), QColor(Qt::white));
    // Focusing a box selects its whole text, so a typed digit replaces it.
    QCOMPARE(box(rig, 1)->selectedText(), box(rig, 1)->text());

    QTest::keyClick(box(rig, 1), Qt::Key_7);
    test::saveScreenshot(&window, QStringLiteral("matchday-pending-changes"));
    QCOMPARE(buttonColour(rig), ColourFromNumber(0xC0E0FF));
    // Showing matchday 2 through the panel list clears the pending mark.
    rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->setCurrentIndex(1);
    QCOMPARE(buttonColour(rig), normal);
}

void MainWindowMatchdayTest::longNamesReadInFull_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("day");
    // Each row gives a league index and a 1-based matchday with long club names.
    QTest::newRow("Regionalliga Süd, matchday 24") << 5 << 24;
    QTest::newRow("3. Bundesliga, matchday 28") << 2 << 28;
}

void MainWindowMatchdayTest::longNamesReadInFull()
{
    // In the open panel every match line of the matchday ends left of its result boxes, long club names included.
    QFETCH(int, league);
    QFETCH(int, day);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    // The liga setting makes the window start on the tested league.
    rig.setSetting(SettingsSection::Start, QStringLiteral("liga"), QString::number(league));
    ui::frmMain &window = rig.start();
    window.ShowMatchday(LeagueId(league), int16_t(day));
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    test::saveScreenshot(&window, QStringLiteral("matchday-%1-%2").arg(league).arg(day));

    auto *text = rig.control<QTextEdit>(QStringLiteral("txtDays"));
    QTextBlock block = text->document()->begin();
    // Steps through the document's blocks in step with the matches; each block is one match line.
    for (int m = 0; m < MatchesPerMatchday(LeagueId(league)); ++m, block = block.next()) {
        const Match &match = rig.session().season()(m, LeagueId(league), day - 1);
        QVERIFY(block.text().endsWith(match.Home + QStringLiteral("  -  ") + match.Away));
        const QTextLine line = block.layout()->lineAt(0);
        // The line's right edge in window pixels: the viewport's origin in the window, plus the
        // block's x and the natural width of its first line, rounded up.
        const int right = text->viewport()->mapTo(&window, QPoint(0, 0)).x()
                          + qCeil(block.layout()->position().x() + line.naturalTextWidth());
        const int boxLeft = test::positionInWindow(box(rig, 2 * m)).x();
        // The edge must lie strictly left of the home box; the message names the line and both
        // positions.
        QVERIFY2(right < boxLeft, qPrintable(QStringLiteral("%1 ends at %2, its box starts at %3").arg(block.text()).arg(right).arg(boxLeft)));
    }
}

QTEST_MAIN(MainWindowMatchdayTest)
#include "tst_mainwindow_matchday.moc"
