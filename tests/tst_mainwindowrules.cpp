/*
 * Tests the main window's pure rules without any widget: German weekday abbreviations, match and
 * matchday list texts, reading score boxes, the stored league, rank-change arrows, the day-menu
 * animation step and colour numbers. Each test is data-driven: its _data slot lists the cases, and
 * the test slot compares one function result per row. QTEST_APPLESS_MAIN runs them without a
 * QApplication.
 */
#include "core/Season.h"
#include "paint/Colours.h"
#include "core/MainWindowRules.h"
#include "core/MatchdayText.h"

#include <QColor>
#include <QLocale>
#include <QTest>
#include <cmath>
#include <numbers>

using namespace fux;

class MainWindowRulesTest final : public QObject
{
    Q_OBJECT

private slots:
    void weekdayIsGermanWhateverTheLocale_data();
    void weekdayIsGermanWhateverTheLocale();
    void matchdayLine_data();
    void matchdayLine();
    void matchdayLists();
    void goalsFromBox_data();
    void goalsFromBox();
    void applyResultBoxes_data();
    void applyResultBoxes();
    void leagueFromSetting_data();
    void leagueFromSetting();
    void rankChange_data();
    void rankChange();
    void dayMenuStep_data();
    void dayMenuStep();
    void colourFromNumber_data();
    void colourFromNumber();
};

void MainWindowRulesTest::weekdayIsGermanWhateverTheLocale_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("weekday");
    QTest::newRow("Monday") << QDate(2008, 8, 18) << QStringLiteral("Mo");
    QTest::newRow("Tuesday") << QDate(2008, 8, 19) << QStringLiteral("Di");
    QTest::newRow("Wednesday") << QDate(2008, 8, 20) << QStringLiteral("Mi");
    QTest::newRow("Thursday") << QDate(2008, 8, 21) << QStringLiteral("Do");
    QTest::newRow("Friday") << QDate(2008, 8, 15) << QStringLiteral("Fr");
    QTest::newRow("Saturday") << QDate(2008, 8, 16) << QStringLiteral("Sa");
    QTest::newRow("Sunday") << QDate(2008, 8, 17) << QStringLiteral("So");
    // An invalid date gives an empty abbreviation.
    QTest::newRow("no date") << QDate() << QString();
}

void MainWindowRulesTest::weekdayIsGermanWhateverTheLocale()
{
    // The weekday abbreviation is German under an English default locale too.
    QFETCH(QDate, date);
    QFETCH(QString, weekday);
    // A default-constructed QLocale captures the current default so it can be restored. If the
    // comparison fails, QCOMPARE returns first and the English default stays set.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(GermanWeekdayShort(date), weekday);
    QLocale::setDefault(previous);
}

void MainWindowRulesTest::matchdayLine_data()
{
    QTest::addColumn<QString>("kickOff");
    QTest::addColumn<QString>("line");
    QTest::newRow("Friday evening") << QStringLiteral("15.08.08 20:30")
                                    << QStringLiteral("Fr  15.08.08 20:30\t  Bayern München  -  Hamburger SV");
    // A kick-off without a date has no weekday, so the line begins with the two blanks.
    QTest::newRow("kick-off without date") << QStringLiteral("..  :")
                                           << QStringLiteral("  ..  :\t  Bayern München  -  Hamburger SV");
}

void MainWindowRulesTest::matchdayLine()
{
    // A match line: weekday, two blanks, kick-off, tab, two blanks, home "  -  " away.
    QFETCH(QString, kickOff);
    QFETCH(QString, line);
    Match match;
    match.Home = QStringLiteral("Bayern München");
    match.Away = QStringLiteral("Hamburger SV");
    match.KickOff = kickOff;
    QCOMPARE(MatchdayLine(match), line);
}

void MainWindowRulesTest::matchdayLists()
{
    // The lists run to the first matchday without kick-off and take the dates of its first and last match in list order.
    SeasonData season;
    // League 2 has ten slots per matchday, and slot s on day d kicks off on the 10 + 7d + s mod 3
    // of August. Matchday 1 thus runs from slot 0 on the 10th to slot 9, also on the 10th, and
    // matchday 3 runs from the 24th to the 24th.
    for (int day = 0; day < 3; ++day) {
        for (int slot = 0; slot < 10; ++slot)
            season(slot, 2, day).KickOff = QStringLiteral("%1.08.08 15:30").arg(10 + day * 7 + slot % 3);
    }
    // Matchday 5 has a kick-off, but matchday 4 has none, so the lists stop after matchday 3.
    season(0, 2, 4).KickOff = QStringLiteral("01.09.08 15:30");
    const MatchdayListTexts lists = MatchdayLists(season, 2);
    QCOMPARE(lists.plain, (QStringList{QStringLiteral("1. Spieltag"), QStringLiteral("2. Spieltag"),
                                       QStringLiteral("3. Spieltag")}));
    QCOMPARE(lists.withDates.first(), QStringLiteral("1. Spieltag (10.08.08 bis 10.08.08)"));
    QCOMPARE(lists.withDates.last(), QStringLiteral("3. Spieltag (24.08.08 bis 24.08.08)"));
    // An 18-club league takes its last date from slot 8.
    SeasonData small;
    small(0, 0, 0).KickOff = QStringLiteral("15.08.08 20:30");
    small(8, 0, 0).KickOff = QStringLiteral("17.08.08 17:30");
    // Slot 9 lies beyond the nine matches of an 18-club league, so its date is ignored.
    small(9, 0, 0).KickOff = QStringLiteral("31.12.08 17:30");
    QCOMPARE(MatchdayLists(small, 0).withDates, QStringList{QStringLiteral("1. Spieltag (15.08.08 bis 17.08.08)")});
    // An empty season gives no entries, and so does league 9 of a season with data only in league
    // 0.
    QVERIFY(MatchdayLists(SeasonData(), 0).plain.isEmpty());
    QVERIFY(MatchdayLists(small, 9).plain.isEmpty());
}

void MainWindowRulesTest::goalsFromBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("goals");
    QTest::newRow("one digit") << QStringLiteral("3") << 3;
    QTest::newRow("two digits") << QStringLiteral("99") << 99;
    QTest::newRow("leading zero") << QStringLiteral("07") << 7;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("letter") << QStringLiteral("x") << -1;
    QTest::newRow("minus") << QStringLiteral("-1") << -1;
    QTest::newRow("blank") << QStringLiteral(" 1") << -1;
    // A digit from outside 0-9 is rejected just like a letter.
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << -1;
}

void MainWindowRulesTest::goalsFromBox()
{
    // Only digits 0-9 give goals; anything else counts as an empty box.
    QFETCH(QString, text);
    QFETCH(int, goals);
    const auto result = GoalsFromBox(text);
    QCOMPARE(result.has_value(), goals >= 0);
    if (result)
        QCOMPARE(int(*result), goals);
}

void MainWindowRulesTest::applyResultBoxes_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("away");
    QTest::addColumn<bool>("played");
    QTest::addColumn<int>("homeGoals");
    QTest::addColumn<int>("awayGoals");
    QTest::newRow("both filled") << QStringLiteral("3") << QStringLiteral("1") << true << 3 << 1;
    QTest::newRow("home empty") << QString() << QStringLiteral("1") << false << -1 << -1;
    QTest::newRow("away empty") << QStringLiteral("2") << QString() << false << -1 << -1;
    QTest::newRow("both empty") << QString() << QString() << false << -1 << -1;
    QTest::newRow("pasted text") << QStringLiteral("a") << QStringLiteral("1") << false << -1 << -1;
}

void MainWindowRulesTest::applyResultBoxes()
{
    // A match is played only when both boxes hold a number; otherwise it loses its result.
    QFETCH(QString, home);
    QFETCH(QString, away);
    QFETCH(bool, played);
    QFETCH(int, homeGoals);
    QFETCH(int, awayGoals);
    // The match starts as played at 5:5, so the test can see the result being cleared; the
    // kick-off must survive unchanged.
    Match match{QStringLiteral("A"), QStringLiteral("B"), 5, 5, true, QStringLiteral("15.08.08 20:30")};
    ApplyResultBoxes(match, home, away);
    QCOMPARE(match.Played, played);
    QCOMPARE(int(match.HomeGoals), homeGoals);
    QCOMPARE(int(match.AwayGoals), awayGoals);
    QCOMPARE(match.KickOff, QStringLiteral("15.08.08 20:30"));
}

void MainWindowRulesTest::leagueFromSetting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("league");
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("5") << QStringLiteral("5") << 5;
    // 6 lies outside 0..5, and "99999999999" does not fit an int, so both fall back to 0.
    QTest::newRow("6") << QStringLiteral("6") << 0;
    QTest::newRow("-1") << QStringLiteral("-1") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("word") << QStringLiteral("drei") << 0;
    QTest::newRow("huge") << QStringLiteral("99999999999") << 0;
}

void MainWindowRulesTest::leagueFromSetting()
{
    // A stored league outside 0..5 or not a number falls back to league 0.
    QFETCH(QString, text);
    QFETCH(int, league);
    QCOMPARE(LeagueFromSetting(text), league);
}

void MainWindowRulesTest::rankChange_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("now");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("change");
    // On matchday 1 the dot shows even when the rank moved from 9 to 1.
    QTest::newRow("matchday 1 always the dot") << 1 << 1 << 9 << int(RankChange::Same);
    QTest::newRow("5th to 3rd: up") << 12 << 3 << 5 << int(RankChange::Up);
    QTest::newRow("3rd to 4th: down") << 12 << 4 << 3 << int(RankChange::Down);
    QTest::newRow("kept") << 12 << 7 << 7 << int(RankChange::Same);
}

void MainWindowRulesTest::rankChange()
{
    // The arrow compares the rank after the matchday with the rank after the one before.
    QFETCH(int, day);
    QFETCH(int, now);
    QFETCH(int, before);
    QFETCH(int, change);
    QCOMPARE(int(RankChangeOf(int16_t(day), int16_t(now), int16_t(before))), change);
}

void MainWindowRulesTest::dayMenuStep_data()
{
    QTest::addColumn<bool>("opening");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("counter");
    QTest::addColumn<double>("next");
    // Opening moves the top up by 137 twips (8150 to 8013), closing moves it down (5065 to 5202),
    // and 6451 is still one above the opening easing point. At 6450 and tick 14 the step is 137 -
    // 195 × sin 14° ≈ 137 - 47.2 = 89.8.
    QTest::newRow("opening, full step") << true << 8150.0 << 1 << 8013.0;
    QTest::newRow("opening, just above easing") << true << 6451.0 << 13 << 6314.0;
    QTest::newRow("opening, at easing, tick 14") << true << 6450.0 << 14 << 6450.0 - (137.0 - 195.0 * std::sin(14.0 * std::numbers::pi / 180.0));
    QTest::newRow("closing, full step") << false << 5065.0 << 1 << 5202.0;
    // Closing eases from 6850 down: at tick 20 the step is 137 - 195 × sin 20° ≈ 137 - 66.7 =
    // 70.3.
    QTest::newRow("closing, at easing, tick 20") << false << 6850.0 << 20 << 6850.0 + (137.0 - 195.0 * std::sin(20.0 * std::numbers::pi / 180.0));
}

void MainWindowRulesTest::dayMenuStep()
{
    // 137 twips per tick until the easing point, then 137 - 195 x sin(counter degrees).
    QFETCH(bool, opening);
    QFETCH(double, top);
    QFETCH(int, counter);
    QFETCH(double, next);
    QVERIFY(qAbs(DayMenuNextTop(opening, top, counter) - next) < 1e-9);
    // Arrival does not depend on the data row: opening ends at 5065 and closing at 8150, and half
    // a twip short does not count as arrived.
    QVERIFY(DayMenuArrived(true, 5065.0));
    QVERIFY(!DayMenuArrived(true, 5065.5));
    QVERIFY(DayMenuArrived(false, 8150.0));
    QVERIFY(!DayMenuArrived(false, 8149.5));
}

void MainWindowRulesTest::colourFromNumber_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QColor>("colour");
    // For the number 0xAFEFFF, FF is red, EF green and AF blue.
    QTest::newRow("&HAFEFFF") << qint64(0xAFEFFF) << QColor(0xFF, 0xEF, 0xAF);
    QTest::newRow("&HC0E0FF light orange") << qint64(0xC0E0FF) << QColor(0xFF, 0xE0, 0xC0);
    // Bits above the lowest 24 are ignored, so 0x3AFEFFF gives the same colour.
    QTest::newRow("bits above the blue byte") << qint64(0x3AFEFFF) << QColor(0xFF, 0xEF, 0xAF);
    // -1 gives an invalid QColor.
    QTest::newRow("none") << qint64(-1) << QColor();
}

void MainWindowRulesTest::colourFromNumber()
{
    // A &HBBGGRR colour number gives red from its lowest byte and blue from its highest.
    QFETCH(qint64, number);
    QFETCH(QColor, colour);
    QCOMPARE(ColourFromNumber(number), colour);
}

QTEST_APPLESS_MAIN(MainWindowRulesTest)
#include "tst_mainwindowrules.moc"
