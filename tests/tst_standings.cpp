/*
 * Tests the league-table code: CalcTable fills one league's rows of a Standings from a SeasonData
 * up to a matchday, RankTable orders those rows, clubAtRank looks a club up by rank, and
 * CurrentMatchday, LastBegunMatchday and KickOffDate derive matchdays from kick-off texts. Each
 * test starts from an emptied season, fills it with PutMatch, the generators or direct writes,
 * then checks counts and ranks against fixed numbers, a published table file or
 * ReferenceCalcTable. CalcTable takes the matchday by reference and writes back the one it used,
 * so every call needs its own int16_t variable. Several tests repeat a check through a Session
 * with a fixed today to show it gives the same answer.
 */
#include "core/Session.h"
#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "data/SeasonParser.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/ReferenceStandings.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <memory>
#include <random>
#include <type_traits>

using namespace fux;
using namespace fux::test;

// Data-driven QTest slots come in pairs: the _data slot declares columns and rows, and the slot of
// the same name fetches them with QFETCH.
class StandingsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void realSeasonMatchesPublishedTable_data();
    void realSeasonMatchesPublishedTable();
    void matchdayZero_data();
    void matchdayZero();
    void keyOrder_data();
    void keyOrder();
    void fullTieMovedByThirdClub();
    void firstPlayedSlotOfTheDayCounts_data();
    void firstPlayedSlotOfTheDayCounts();
    void unknownNameCountsForNobody();
    void emptyNamesCountForEmptySlots();
    void sameTableTwice();
    void otherLeaguesUntouched();
    void sixteenBitFields();
    void outOfRangeArgumentsStayInside();
    void currentMatchday_data();
    void currentMatchday();
    void calcTableReportsCurrentMatchday_data();
    void calcTableReportsCurrentMatchday();
    void lastBegunMatchday_data();
    void lastBegunMatchday();
    void matchesReferenceOnGeneratedSeasons();
    void clubAtRank();
    void kickOffDate_data();
    void kickOffDate();

private:
    // One season object shared by every test function; it is never recreated, only cleared in
    // init.
    std::unique_ptr<SeasonData> m_season = std::make_unique<SeasonData>();
};

void StandingsTest::init()
{
    // QTest calls init before each test function and before each data row, so no match written by
    // an earlier row is left in the season.
    m_season->clear();
}

void StandingsTest::realSeasonMatchesPublishedTable_data()
{
    // League index; only leagues 0 and 1 have a published final table file.
    QTest::addColumn<int>("league");
    QTest::newRow("1. Bundesliga") << 0;
    QTest::newRow("2. Bundesliga") << 1;
}

// The real 2008/09 season after matchday 34 equals the published final table line for line.
void StandingsTest::realSeasonMatchesPublishedTable()
{
    QFETCH(int, league);
    const QString text = realSeasonText(league);
    QVERIFY(!text.isEmpty());
    QFile published(finalTablePath(league));
    QVERIFY(published.open(QIODevice::ReadOnly));

    Standings table;
    SilentStatusProgress status;
    // ParseSeason fills both the season and the table's names for the given league.
    ParseSeason(*m_season, table, text, status, league);
    int16_t matchday = 34;
    CalcTable(*m_season, table, league, matchday, QDate(2009, 6, 1));
    // A requested matchday inside the season comes back unchanged.
    QCOMPARE(matchday, 34);

    int lines = 0;
    // Each non-empty line holds 11 tab-separated fields: rank, club index, name, played, won,
    // drawn, lost, goals for, goals against, goal difference and points.
    for (const QByteArray &line : published.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = QString::fromUtf8(line).split(QLatin1Char('\t'));
        QCOMPARE(f.size(), 11);
        const int club = table.clubAtRank(league, f[0].toInt());
        QCOMPARE(club, f[1].toInt());
        const StandingRow &row = table(league, club);
        QCOMPARE(row.Name, f[2]);
        QCOMPARE(row.Played, f[3].toInt());
        QCOMPARE(row.Won, f[4].toInt());
        QCOMPARE(row.Drawn, f[5].toInt());
        QCOMPARE(row.Lost, f[6].toInt());
        QCOMPARE(row.GoalsFor, f[7].toInt());
        QCOMPARE(row.GoalsAgainst, f[8].toInt());
        QCOMPARE(row.GoalDiff, f[9].toInt());
        QCOMPARE(row.Points, f[10].toInt());
        ++lines;
    }
    // Only 18 clubs are listed, so the spare slots 18 and 19 must rank 19 and 20 in list order and
    // carry the -99 points of an empty slot.
    QCOMPARE(lines, 18);
    QCOMPARE(table.clubAtRank(league, 19), 18);
    QCOMPARE(table.clubAtRank(league, 20), 19);
    QCOMPARE(table(league, 18).Points, -99);
}

void StandingsTest::matchdayZero_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<QList<int>>("ranks");

    // RanksWithoutMatches gives, per club index, the rank expected when nobody has played.
    QTest::newRow("1. Bundesliga") << 0 << RanksWithoutMatches(0);
    QTest::newRow("2. Bundesliga, Koblenz -3") << 1 << RanksWithoutMatches(1);
    QTest::newRow("3. Bundesliga") << 2 << RanksWithoutMatches(2);
    QTest::newRow("Regionalliga Nord") << 3 << RanksWithoutMatches(3);
    QTest::newRow("Regionalliga West") << 4 << RanksWithoutMatches(4);
    QTest::newRow("Regionalliga Süd") << 5 << RanksWithoutMatches(5);
}

// Before the first matchday every count is 0 and the ranks follow the club list, empty slots last.
void StandingsTest::matchdayZero()
{
    QFETCH(int, league);
    QFETCH(QList<int>, ranks);

    GenerateFullSeason(*m_season, league, 7);
    Standings table;
    int16_t matchday = 0;
    CalcTable(*m_season, table, league, matchday, QDate(2009, 1, 1));

    QCOMPARE(matchday, 0);
    QCOMPARE(RanksOf(table, league), ranks);
    for (int club = 0; club < ClubSlots; ++club) {
        const StandingRow &row = table(league, club);
        QCOMPARE(row.Played, 0);
        QCOMPARE(row.GoalsFor, 0);
        // Empty slots hold -99 points; club 9 of league 1 starts with -3, every other club with 0.
        const int points = row.Name.isEmpty() ? -99 : (league == 1 && club == 9 ? -3 : 0);
        QCOMPARE(row.Points, points);
    }
}

void StandingsTest::keyOrder_data()
{
    // Each list holds one club's keys in the order the test writes them: points, goal difference,
    // goals for, played.
    QTest::addColumn<QList<int>>("first");  // club 0: points, goal difference, goals for, played
    QTest::addColumn<QList<int>>("second"); // club 1
    QTest::addColumn<int>("rankOfFirst");

    QTest::newRow("points beat goal difference") << QList<int>{10, -5, 3, 9} << QList<int>{9, 20, 30, 9} << 1;
    QTest::newRow("more points lower in list") << QList<int>{9, 20, 30, 9} << QList<int>{10, -5, 3, 9} << 2;
    QTest::newRow("goal difference beats goals") << QList<int>{10, 2, 5, 9} << QList<int>{10, 1, 30, 9} << 1;
    QTest::newRow("negative goal differences") << QList<int>{10, -7, 5, 9} << QList<int>{10, -3, 5, 9} << 2;
    QTest::newRow("goals for beat played") << QList<int>{10, 2, 6, 2} << QList<int>{10, 2, 5, 9} << 1;
    // Played is the last key and the larger count wins: 8 against 9 puts the first club second.
    QTest::newRow("more matches played ranks higher") << QList<int>{10, 2, 5, 8} << QList<int>{10, 2, 5, 9} << 2;
    // Negative points rank below zero: -3 against 0 makes the first club second.
    QTest::newRow("negative points") << QList<int>{-3, 0, 0, 0} << QList<int>{0, 0, 0, 0} << 2;
    // When all four keys are equal, club 0 stays ahead of club 1.
    QTest::newRow("full tie keeps list order") << QList<int>{10, 2, 5, 9} << QList<int>{10, 2, 5, 9} << 1;
}

// RankTable orders by points, then goal difference, then goals scored, then matches played.
void StandingsTest::keyOrder()
{
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    QFETCH(int, rankOfFirst);

    Standings table;
    // Every slot starts at -50 points, below any key used in the rows, so slots 2 to 19 always
    // rank after the two clubs under test.
    for (int club = 0; club < ClubSlots; ++club)
        table(4, club).Points = -50;
    for (int club = 0; club < 2; ++club) {
        const QList<int> &keys = club == 0 ? first : second;
        StandingRow &row = table(4, club);
        row.Points = int16_t(keys[0]);
        row.GoalDiff = int16_t(keys[1]);
        row.GoalsFor = int16_t(keys[2]);
        row.Played = int16_t(keys[3]);
    }
    RankTable(table, 4);

    QCOMPARE(table(4, 0).Rank, rankOfFirst);
    // The second club takes whichever of ranks 1 and 2 the first did not: 3 - 1 = 2 or 3 - 2 = 1.
    QCOMPARE(table(4, 1).Rank, 3 - rankOfFirst);
    // Slot 2 is the first of the equal -50 clubs, so in list order it ranks 3rd.
    QCOMPARE(table(4, 2).Rank, 3);
}

// Clubs level in every key do not keep list order when a third club's exchanges pass them.
void StandingsTest::fullTieMovedByThirdClub()
{
    PutMatch(*m_season, 0, 0, 0, 5, 6, 1, 0); // VfB Stuttgart 1:0 Bayer Leverkusen
    Standings table;
    int16_t matchday = 1;
    CalcTable(*m_season, table, 0, matchday, QDate(2009, 1, 1));

    // Stuttgart first; Bayern, level with clubs 1..4 and 7..17, falls behind 1..4.
    const QList<int> expected{6, 2, 3, 4, 5, 1, 18, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20};
    // RanksOf lists the rank of each club index: club 5 wins and is 1st, club 6 loses 0:1 and is
    // 18th, club 0 ends 6th instead of 1st.
    QCOMPARE(RanksOf(table, 0), expected);
}

void StandingsTest::firstPlayedSlotOfTheDayCounts_data()
{
    QTest::addColumn<bool>("firstPlayed");
    QTest::addColumn<int>("goalsFor");
    QTest::addColumn<int>("won");
    QTest::addColumn<int>("lost");

    QTest::newRow("first slot played counts alone") << true << 1 << 1 << 0;
    QTest::newRow("unplayed first slot is passed over") << false << 0 << 0 << 1;
}

// A club in two slots of one matchday counts only the first played one.
void StandingsTest::firstPlayedSlotOfTheDayCounts()
{
    QFETCH(bool, firstPlayed);
    QFETCH(int, goalsFor);
    QFETCH(int, won);
    QFETCH(int, lost);

    // The first slot puts club 0 at home to club 1, either played 1:0 or unplayed with -1 goals;
    // the second slot has club 0 lose 0:3 away to club 2.
    PutMatch(*m_season, 0, 0, 1, 0, 1, firstPlayed ? 1 : -1, firstPlayed ? 0 : -1); // Bayern - Bremen
    PutMatch(*m_season, 0, 0, 4, 2, 0, 3, 0);                                      // Schalke 3:0 Bayern
    Standings table;
    int16_t matchday = 1;
    CalcTable(*m_season, table, 0, matchday, QDate(2009, 1, 1));

    // Played: club 0 keeps the 1:0 win (1 goal, won 1, lost 0). Unplayed: the 0:3 defeat counts
    // instead (0 goals, won 0, lost 1).
    QCOMPARE(table(0, 0).GoalsFor, goalsFor);
    QCOMPARE(table(0, 0).Won, won);
    QCOMPARE(table(0, 0).Lost, lost);
    // Either way club 0 has exactly one match, never two for the same matchday.
    QCOMPARE(table(0, 0).Played, 1);
    QCOMPARE(table(0, 2).Won, 1);
    QCOMPARE(table(0, 2).GoalsFor, 3);
}

// A played match with a home name not in the list counts for the away club only.
void StandingsTest::unknownNameCountsForNobody()
{
    // The match is written directly so that the home name differs from every listed club name.
    Match &match = (*m_season)(0, 0, 0);
    match.Home = QStringLiteral("Bayern Munchen");
    match.Away = QStringLiteral("Werder Bremen");
    match.HomeGoals = 0;
    match.AwayGoals = 2;
    match.Played = true;
    Standings table;
    int16_t matchday = 1;
    CalcTable(*m_season, table, 0, matchday, QDate(2009, 1, 1));

    QCOMPARE(table(0, 1).Won, 1);
    QCOMPARE(table(0, 1).GoalsFor, 2);
    QCOMPARE(table(0, 1).Points, 3);
    int played = 0;
    for (int club = 0; club < ClubSlots; ++club)
        played += table(0, club).Played;
    // Only the away club gets a played match; the unmatched home name adds nothing to any row.
    QCOMPARE(played, 1);
    QCOMPARE(table.clubAtRank(0, 1), 1);
}

// A played match between empty names counts for both empty slots, which keep -99 points.
void StandingsTest::emptyNamesCountForEmptySlots()
{
    // In league 3, slots 18 and 19 have empty names, and the match between them is 2:1.
    PutMatch(*m_season, 3, 0, 9, 18, 19, 2, 1);
    Standings table;
    int16_t matchday = 1;
    CalcTable(*m_season, table, 3, matchday, QDate(2009, 1, 1));

    for (int club : {18, 19}) {
        // Both empty slots match the empty home name, so each gets the home side's 2:1 win: won 1,
        // 2 goals for, difference +1.
        QCOMPARE(table(3, club).Won, 1);
        QCOMPARE(table(3, club).GoalsFor, 2);
        QCOMPARE(table(3, club).GoalDiff, 1);
        QCOMPARE(table(3, club).Points, -99);
    }
    // Their points stay -99 despite the win, so they rank last, in list order.
    QCOMPARE(table(3, 18).Rank, 19);
    QCOMPARE(table(3, 19).Rank, 20);
}

// Computing the same table twice into one Standings gives the same counts.
void StandingsTest::sameTableTwice()
{
    GenerateFullSeason(*m_season, 2, 11);
    Standings table;
    int16_t matchday = 20;
    CalcTable(*m_season, table, 2, matchday, QDate(2009, 1, 1));
    // A copy is taken before the second computation, so a repeat that adds counts on top of the
    // old ones would differ from it.
    const Standings first = table;
    CalcTable(*m_season, table, 2, matchday, QDate(2009, 1, 1));
    for (int club = 0; club < ClubSlots; ++club) {
        QCOMPARE(table(2, club).Played, first(2, club).Played);
        QCOMPARE(table(2, club).Points, first(2, club).Points);
        QCOMPARE(table(2, club).GoalsFor, first(2, club).GoalsFor);
        QCOMPARE(table(2, club).Rank, first(2, club).Rank);
    }
    // After 20 matchdays of a generated full season, club 0 has played 20 matches.
    QCOMPARE(table(2, 0).Played, 20);
}

// One computation fills its league's 20 rows and leaves every other league as it was.
void StandingsTest::otherLeaguesUntouched()
{
    GenerateFullSeason(*m_season, 5, 3);
    Standings table;
    // A marker of 77 goals in every row of every league shows any row the computation writes.
    for (int league = 0; league < LeagueCount; ++league)
        for (int club = 0; club < ClubSlots; ++club)
            table(league, club).GoalsFor = 77;
    int16_t matchday = 34;
    CalcTable(*m_season, table, 5, matchday, QDate(2009, 1, 1));

    // Leagues 0 to 4 must still hold the marker and an empty name after league 5 is computed.
    for (int league = 0; league < 5; ++league) {
        for (int club = 0; club < ClubSlots; ++club) {
            QCOMPARE(table(league, club).GoalsFor, 77);
            QCOMPARE(table(league, club).Name, QString());
        }
    }
    // Matchday 34 gives league 5's club 0 all 34 matches.
    QCOMPARE(table(5, 0).Played, 34);
}

// Counts, goals, points and ranks are 16-bit; huge goal tallies wrap like the reference does.
void StandingsTest::sixteenBitFields()
{
    static_assert(std::is_same_v<decltype(StandingRow::Points), int16_t>);
    static_assert(std::is_same_v<decltype(StandingRow::GoalsFor), int16_t>);
    static_assert(std::is_same_v<decltype(StandingRow::Rank), int16_t>);
    static_assert(std::is_same_v<decltype(StandingRow::LogoNumber), int16_t>);
    static_assert(std::is_same_v<decltype(Match::HomeGoals), int16_t>);

    // Club 0 wins 30000:0 and then 30000:1, so its goals for add up to 60000.
    PutMatch(*m_season, 0, 0, 0, 0, 1, 30000, 0);
    PutMatch(*m_season, 0, 1, 0, 0, 2, 30000, 1);
    Standings table;
    Standings reference;
    int16_t matchday = 2;
    CalcTable(*m_season, table, 0, matchday, QDate(2009, 1, 1));
    ReferenceCalcTable(*m_season, reference, 0, 2);

    // 60000 does not fit in int16_t and wraps to 60000 - 65536 = -5536; the product and the
    // reference must wrap the same way.
    QCOMPARE(table(0, 0).GoalsFor, int16_t(60000));
    QCOMPARE(table(0, 0).GoalsFor, reference(0, 0).GoalsFor);
    QCOMPARE(table(0, 0).GoalDiff, reference(0, 0).GoalDiff);
    QCOMPARE(RanksOf(table, 0), RanksOf(reference, 0));
}

// A league or matchday no caller may pass neither crashes nor touches anything outside.
void StandingsTest::outOfRangeArgumentsStayInside()
{
    GenerateFullSeason(*m_season, 2, 5);
    Standings table;
    int16_t matchday = 3;
    // Leagues 7 and -1 are out of range; the check below shows league 0's row was not written.
    CalcTable(*m_season, table, 7, matchday, QDate(2009, 1, 1));
    CalcTable(*m_season, table, -1, matchday, QDate(2009, 1, 1));
    QCOMPARE(table(0, 0).Name, QString());
    // League 6 is also out of range for RankTable.
    RankTable(table, 6);

    matchday = 120;
    // A matchday beyond the season is limited to its end: league 2's club 0 has played 38 matches.
    CalcTable(*m_season, table, 2, matchday, QDate(2009, 1, 1));
    QCOMPARE(table(2, 0).Played, 38);
    matchday = -5;
    // A negative matchday that is not -1 counts no match at all.
    CalcTable(*m_season, table, 2, matchday, QDate(2009, 1, 1));
    QCOMPARE(table(2, 0).Played, 0);
    // League 9 holds no data: the current matchday falls back to 1 and the last begun one to 0.
    QCOMPARE(CurrentMatchday(*m_season, 9, false, QDate(2009, 1, 1)), 1);
    QCOMPARE(LastBegunMatchday(*m_season, 9, QDate(2009, 1, 1)), 0);
}

namespace {
// Kick-offs of league 3: matchday d (index) on 2.9.08 + 7d, slot 0 a day
// earlier than the other slots; matchdays 30.. have no kick-off text, and
// with emptyFirstKickOff neither has slot 0 of matchday 1.
void FillDatedSeason(SeasonData &season, bool emptyFirstKickOff)
{
    for (int day = 0; day < 30; ++day) {
        for (int slot = 0; slot < 9; ++slot) {
            // Matchday index d has its main slots 7*d days after the first one; slot 0 kicks off
            // the day before.
            const QDate date = QDate(2008, 9, 2).addDays(7 * day + (slot == 0 ? -1 : 0));
            Match &match = season(slot, 3, day);
            // Written as "dd.MM.yy 19:00", the form KickOffDate reads.
            match.KickOff = date.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" 19:00");
            // The first 10 matchdays are played 1:1; the others are unplayed and carry -1 goals.
            match.Played = day < 10;
            match.HomeGoals = match.AwayGoals = match.Played ? 1 : -1;
        }
    }
    if (emptyFirstKickOff)
        season(0, 3, 0).KickOff.clear();
}

// A session holding season on the fixed day today, as the program runs with FUX_TODAY.
std::unique_ptr<Session> sessionOn(const SeasonData &season, const QDate &today)
{
    // The session gets its own copy of the season and a fixed today, so its answers can be
    // compared with the direct calls.
    auto session = std::make_unique<Session>();
    session->season() = season;
    session->setFixedToday(today);
    return session;
}
} // namespace

void StandingsTest::currentMatchday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("preferPlayed");
    QTest::addColumn<bool>("emptyFirstKickOff");
    QTest::addColumn<int>("expected");

    // Days below are counted from the main slots of matchday 1 (day 0). Before the season the
    // answer is matchday 1.
    QTest::newRow("long before the season") << QDate(2008, 1, 1) << false << false << 1;
    // Day 14 is the main day of index 2, so matchday 3.
    QTest::newRow("on the day of matchday 3") << QDate(2008, 9, 16) << false << false << 3;
    // Day 20 is slot 0 of index 3, so matchday 4, though its main slots start only the next day.
    QTest::newRow("slot 0 of matchday 4 a day early") << QDate(2008, 9, 22) << false << false << 4;
    // Day 26 is 5 days after index 3's main slots and 1 day before index 4's slot 0, so matchday
    // 5.
    QTest::newRow("between matchdays, nearer the 5th") << QDate(2008, 9, 28) << false << false << 5;
    // Day 24 is 3 days from day 21 and 3 days from day 27; the tie goes to the earlier matchday,
    // 4.
    QTest::newRow("equal distance takes the earlier") << QDate(2008, 9, 26) << false << false << 4;
    QTest::newRow("after the last dated matchday") << QDate(2010, 1, 1) << false << false << 30;
    QTest::newRow("preferPlayed, today far ahead") << QDate(2010, 1, 1) << true << false << 30;
    // With preferPlayed and today before the season, the answer is 10, the last played matchday.
    QTest::newRow("preferPlayed, before the season") << QDate(2008, 1, 1) << true << false << 10;
    // With matchday 1's slot 0 kick-off empty, the search stops at once and gives 1 although today
    // is matchday 3's day.
    QTest::newRow("empty first kick-off") << QDate(2008, 9, 16) << false << true << 1;
}

// The current matchday is the nearest dated one; the search stops at an unreadable kick-off.
void StandingsTest::currentMatchday()
{
    QFETCH(QDate, today);
    QFETCH(bool, preferPlayed);
    QFETCH(bool, emptyFirstKickOff);
    QFETCH(int, expected);

    FillDatedSeason(*m_season, emptyFirstKickOff);
    QCOMPARE(CurrentMatchday(*m_season, 3, preferPlayed, today), expected);

    const auto session = sessionOn(*m_season, today);
    QCOMPARE(CurrentMatchday(session->season(), 3, preferPlayed, session->today()), expected);
}

void StandingsTest::calcTableReportsCurrentMatchday_data()
{
    QTest::addColumn<bool>("emptyFirstKickOff");
    QTest::addColumn<int>("expected");

    // Day 21 is the main day of index 3, so a matchday of -1 comes back as 4.
    QTest::newRow("dated season") << false << 4;
    QTest::newRow("first kick-off empty") << true << 1;
}

// CalcTable with -1 uses the current matchday and hands it back.
void StandingsTest::calcTableReportsCurrentMatchday()
{
    QFETCH(bool, emptyFirstKickOff);
    QFETCH(int, expected);

    FillDatedSeason(*m_season, emptyFirstKickOff);
    Standings table;
    int16_t matchday = -1;
    CalcTable(*m_season, table, 3, matchday, QDate(2008, 9, 23));
    QCOMPARE(matchday, expected);

    const auto session = sessionOn(*m_season, QDate(2008, 9, 23));
    matchday = -1;
    // The session's own table is used as the target, showing that the session's season, table and
    // date work together.
    CalcTable(session->season(), session->table(), 3, matchday, session->today());
    QCOMPARE(matchday, expected);
}

void StandingsTest::lastBegunMatchday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("emptyFirstKickOff");
    QTest::addColumn<int>("expected");

    // Days counted as above; a matchday counts as begun once one of its kick-offs lies at least a
    // day before today.
    QTest::newRow("before the season") << QDate(2008, 8, 1) << false << 0;
    // Day -1 is slot 0's own kick-off day, not a day after it, so nothing has begun.
    QTest::newRow("day of slot 0 of matchday 1") << QDate(2008, 9, 1) << false << 0;
    QTest::newRow("a day after slot 0") << QDate(2008, 9, 2) << false << 1;
    // Index 2's slot 0 kicked off on day 13, a day before, so matchday 3 has begun.
    QTest::newRow("day of matchday 3's main slots") << QDate(2008, 9, 16) << false << 3;
    QTest::newRow("after every dated matchday") << QDate(2010, 1, 1) << false << 30;
    // With the first kick-off unreadable, the result is 0 even long after the season.
    QTest::newRow("empty first kick-off") << QDate(2010, 1, 1) << true << 0;
}

// The last begun matchday is the last one with a kick-off at least a day before today.
void StandingsTest::lastBegunMatchday()
{
    QFETCH(QDate, today);
    QFETCH(bool, emptyFirstKickOff);
    QFETCH(int, expected);

    FillDatedSeason(*m_season, emptyFirstKickOff);
    QCOMPARE(LastBegunMatchday(*m_season, 3, today), expected);

    const auto session = sessionOn(*m_season, today);
    QCOMPARE(LastBegunMatchday(session->season(), 3, session->today()), expected);
}

// Thousands of tie-rich, faulty seasons give the product and the literal reference the same tables.
void StandingsTest::matchesReferenceOnGeneratedSeasons()
{
    // The fixed seed makes every run generate the same seasons, so a failure can be repeated.
    std::mt19937 random(20082009);
    // Both ends are included, so matchday 0 and MatchdaySlots itself are drawn too.
    std::uniform_int_distribution<int> matchdayOf(0, MatchdaySlots);
    // Both tables are reused across all rounds, so a row left over from an earlier season would
    // show as a difference.
    Standings product;
    Standings reference;
    for (int round = 0; round < 500; ++round) {
        for (LeagueId league = 0; league < LeagueCount; ++league) {
            GenerateTieRichSeason(*m_season, league, random);
            // wanted is kept apart because CalcTable may rewrite matchday, while the reference
            // gets the drawn value.
            const int16_t wanted = int16_t(matchdayOf(random));
            int16_t matchday = wanted;
            CalcTable(*m_season, product, league, matchday, QDate(2009, 1, 1));
            ReferenceCalcTable(*m_season, reference, league, wanted);
            for (int club = 0; club < ClubSlots; ++club) {
                const StandingRow &p = product(league, club);
                const StandingRow &r = reference(league, club);
                const bool same = p.Name == r.Name && p.LogoNumber == r.LogoNumber && p.Won == r.Won
                                  && p.Lost == r.Lost && p.Drawn == r.Drawn && p.GoalDiff == r.GoalDiff
                                  && p.GoalsFor == r.GoalsFor && p.GoalsAgainst == r.GoalsAgainst
                                  && p.Points == r.Points && p.Rank == r.Rank && p.Played == r.Played;
                // The message names round, league, matchday and club so the failing case can be
                // rebuilt from the seed.
                if (!same)
                    QFAIL(qPrintable(QStringLiteral("round %1, league %2, matchday %3, club %4: rank %5 vs %6")
                                         .arg(round).arg(league).arg(wanted).arg(club).arg(p.Rank).arg(r.Rank)));
            }
        }
    }
}

// clubAtRank finds the club of a rank and -1 for a rank nobody holds.
void StandingsTest::clubAtRank()
{
    // Club 5 beats club 6 1:0 on matchday 1 of league 0.
    PutMatch(*m_season, 0, 0, 0, 5, 6, 1, 0);
    Standings table;
    int16_t matchday = 1;
    CalcTable(*m_season, table, 0, matchday, QDate(2009, 1, 1));
    QCOMPARE(table.clubAtRank(0, 1), 5);
    // Club 6 ranks 18th, behind the 17 clubs that have not played.
    QCOMPARE(table.clubAtRank(0, 18), 6);
    // Ranks 21 and above and league 6 belong to nobody, so the lookup gives -1.
    QCOMPARE(table.clubAtRank(0, 21), -1);
    QCOMPARE(table.clubAtRank(6, 1), -1);
}

void StandingsTest::kickOffDate_data()
{
    QTest::addColumn<QString>("kickOff");
    QTest::addColumn<QDate>("date");

    // Rows below show that the time may be missing or unreadable, while the date needs two-digit
    // fields, dots and a real calendar day.
    QTest::newRow("full kick-off") << "15.08.08 20:30" << QDate(2008, 8, 15);
    QTest::newRow("date alone") << "23.05.09" << QDate(2009, 5, 23);
    QTest::newRow("unknown time") << "01.02.09 :" << QDate(2009, 2, 1);
    QTest::newRow("separators only") << ".. :" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("no such day") << "30.02.09 15:30" << QDate();
    QTest::newRow("one-digit day") << "1.08.08 15:30" << QDate();
    QTest::newRow("other separators") << "15-08-08 15:30" << QDate();
    QTest::newRow("letter in the year") << "15.08.0x 15:30" << QDate();
}

// A kick-off text is read as dd.mm.yy in the years 20yy; anything else is no date.
void StandingsTest::kickOffDate()
{
    QFETCH(QString, kickOff);
    QFETCH(QDate, date);

    QCOMPARE(KickOffDate(kickOff), date);
}

// QTEST_APPLESS_MAIN creates no application object; none of these tests needs one.
QTEST_APPLESS_MAIN(StandingsTest)
#include "tst_standings.moc"
