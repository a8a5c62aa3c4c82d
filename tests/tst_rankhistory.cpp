/*
 * Tests BuildRankHistory, which fills a league × club × matchday-slot table of ranks from season
 * data. It is checked on empty seasons, against a reference table computation for each matchday,
 * on the repeated slots after a league's last matchday, and through its per-club callback. Further
 * tests check the session's season and history, and StandingsOfKind. A season and a history shared
 * by the tests are cleared in init, so each test starts from empty data.
 */
#include "core/RankHistory.h"
#include "core/Session.h"
#include "data/SeasonParser.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/ReferenceStandings.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/TestEnvironment.h"

#include <QTest>
#include <memory>
#include <random>

using namespace fux;
using namespace fux::test;

class RankHistoryTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyLeagues_data();
    void emptyLeagues();
    void agreesWithTables_data();
    void agreesWithTables();
    void unusedMatchdaysRepeatTheLastTable();
    void yieldsAfterEveryClubOfEveryTable();
    void sessionHistoryFromSessionSeason();
    void standingsAfter();

private:
    // Kept across tests and cleared in init rather than rebuilt.
    std::unique_ptr<SeasonData> m_season = std::make_unique<SeasonData>();
    std::unique_ptr<RankHistoryTable> m_history = std::make_unique<RankHistoryTable>();
};

void RankHistoryTest::init()
{
    m_season->clear();
    m_history->clear();
}

void RankHistoryTest::emptyLeagues_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<QList<int>>("ranks");

    // RanksWithoutMatches gives the expected per-club ranks of a league whose season holds no
    // matches.
    QTest::newRow("1. Bundesliga") << 0 << RanksWithoutMatches(0);
    QTest::newRow("2. Bundesliga, Koblenz last") << 1 << RanksWithoutMatches(1);
    QTest::newRow("3. Bundesliga") << 2 << RanksWithoutMatches(2);
    QTest::newRow("Regionalliga Süd") << 5 << RanksWithoutMatches(5);
}

// With no season data every club keeps its list position on every matchday, Koblenz excepted.
void RankHistoryTest::emptyLeagues()
{
    QFETCH(int, league);
    QFETCH(QList<int>, ranks);

    BuildRankHistory(*m_season, *m_history);
    for (int day = 0; day < MatchdaySlots; ++day) {
        QList<int> got;
        for (int club = 0; club < ClubSlots; ++club)
            got << (*m_history)(league, club, day);
        QCOMPARE(got, ranks);
        // Slot 20 lies past the 20 club slots compared above and must stay 0.
        QCOMPARE((*m_history)(league, 20, day), 0);
    }
}

void RankHistoryTest::agreesWithTables_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("real seasons") << "real";
    QTest::newRow("full generated seasons") << "full";
    QTest::newRow("tie-rich seasons") << "ties";
}

// Every rank of the history equals the rank of the literal table computation for that matchday.
void RankHistoryTest::agreesWithTables()
{
    QFETCH(QString, kind);
    SilentStatusProgress status;
    Standings names;
    // A fixed seed keeps the tie-rich seasons the same on every run.
    std::mt19937 random(42);
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        // Parsed real data exists only for leagues 0 and 1; the other leagues get full generated
        // seasons with seed 100 + league.
        if (kind == QLatin1String("real") && league < 2) {
            const QString text = realSeasonText(league);
            QVERIFY(!text.isEmpty());
            ParseSeason(*m_season, names, text, status, league);
        } else if (kind == QLatin1String("ties")) {
            GenerateTieRichSeason(*m_season, league, random);
        } else {
            GenerateFullSeason(*m_season, league, unsigned(100 + league));
        }
    }
    BuildRankHistory(*m_season, *m_history);

    Standings reference;
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        for (int16_t matchday = 1; matchday <= MatchdaySlots; ++matchday) {
            ReferenceCalcTable(*m_season, reference, league, matchday);
            for (int club = 0; club < ClubSlots; ++club) {
                // History index matchday - 1 holds the ranks after that matchday, e.g. index 0 for
                // matchday 1.
                if ((*m_history)(league, club, matchday - 1) != reference(league, club).Rank)
                    QFAIL(qPrintable(QStringLiteral("league %1, matchday %2, club %3: %4 instead of %5")
                                         .arg(league).arg(matchday).arg(club)
                                         .arg((*m_history)(league, club, matchday - 1))
                                         .arg(reference(league, club).Rank)));
            }
        }
    }
    // Guards against a history that merely repeats list order: by index 10 (matchday 11), clubs 0
    // and 1 must not be exactly 1 and 2. Tie-rich seasons are exempt.
    if (kind == QLatin1String("real") || kind == QLatin1String("full"))
        QVERIFY((*m_history)(0, 0, 10) != 1 || (*m_history)(0, 1, 10) != 2);
}

// Matchday indices 34..37 of an 18-club league repeat the ranks after matchday 34.
void RankHistoryTest::unusedMatchdaysRepeatTheLastTable()
{
    GenerateFullSeason(*m_season, 4, 9);
    BuildRankHistory(*m_season, *m_history);
    Standings table;
    int16_t matchday = 34;
    // CalcTable takes the matchday as a non-const int16_t, so a variable is passed.
    CalcTable(*m_season, table, 4, matchday, QDate(2009, 1, 1));
    for (int club = 0; club < ClubSlots; ++club) {
        // Index 33 holds matchday 34, the last one of this league, and indices 34..37 must copy
        // it.
        QCOMPARE((*m_history)(4, club, 33), table(4, club).Rank);
        for (int day = 34; day < MatchdaySlots; ++day)
            QCOMPARE((*m_history)(4, club, day), (*m_history)(4, club, 33));
    }
}

// The callback runs after every club of every table, 4560 times, each after the club before is written.
void RankHistoryTest::yieldsAfterEveryClubOfEveryTable()
{
    // Fills slot 20 with 7 to show later that building the history never touches it.
    for (LeagueId league = 0; league < LeagueCount; ++league)
        for (int day = 0; day < MatchdaySlots; ++day)
            (*m_history)(league, 20, day) = 7;
    int calls = 0;
    int written = 0;
    // Callback number k checks entry k - 1 in league, matchday, club order. For example, k = 761
    // checks entry 760: league 760 / 760 = 1, matchday 760 / 20 % 38 = 0, club 760 % 20 = 0.
    BuildRankHistory(*m_season, *m_history, [&] {
        // The club before this call is already written.
        if (calls > 0) {
            const int previous = calls - 1;
            const int league = previous / (MatchdaySlots * ClubSlots);
            const int day = previous / ClubSlots % MatchdaySlots;
            const int club = previous % ClubSlots;
            if ((*m_history)(league, club, day) != 0)
                ++written;
        }
        ++calls;
    });
    // 4560 = 6 leagues × 38 matchday slots × 20 club slots; the first call has no earlier entry to
    // check, which leaves 4559.
    QCOMPARE(calls, 4560);
    QCOMPARE(written, 4559);
    for (LeagueId league = 0; league < LeagueCount; ++league)
        for (int day = 0; day < MatchdaySlots; ++day)
            QCOMPARE((*m_history)(league, 20, day), 7);
}

// The session's rank history is built from the session's season data.
void RankHistoryTest::sessionHistoryFromSessionSeason()
{
    Session session;
    // League 2, matchday index 4, slot 0: club 19 beats club 0 2:0.
    PutMatch(session.season(), 2, 4, 0, 19, 0, 2, 0); // Stuttgarter Kickers 2:0 Offenbach on matchday 5
    BuildRankHistory(session.season(), session.rankHistory());
    // Before matchday 5 club 19 ranks 20th. Its win then puts it first and the loser, club 0,
    // last, while untouched league 0 keeps club 0 first.
    QCOMPARE(session.rankHistory()(2, 19, 3), 20);
    QCOMPARE(session.rankHistory()(2, 19, 4), 1);
    QCOMPARE(session.rankHistory()(2, 0, 4), 20);
    QCOMPARE(session.rankHistory()(0, 0, 4), 1);
}

// StandingsOfKind computes one league into a fresh table and leaves the others zero.
void RankHistoryTest::standingsAfter()
{
    SeasonData season;
    PutMatch(season, 1, 0, 0, 9, 0, 3, 0); // Koblenz 3:0 Nürnberg
    const int16_t matchday = 1;
    // Won 1 with 0 points: the win's three points only offset this club's starting deduction.
    const Standings table = StandingsOfKind(season, matchday, 1, TableKind::Overall);
    // The matchday goes in by value here and stays 1.
    QCOMPARE(matchday, 1);
    QCOMPARE(table(1, 9).Points, 0);
    QCOMPARE(table(1, 9).Won, 1);
    // The beaten club ranks 18th, last of this 18-club league.
    QCOMPARE(table(1, 0).Rank, 18);
    QCOMPARE(table(1, 0).Name, QStringLiteral("1. FC Nürnberg"));
    for (LeagueId league : {0, 2, 3, 4, 5}) {
        for (int club = 0; club < ClubSlots; ++club) {
            QCOMPARE(table(league, club).Name, QString());
            QCOMPARE(table(league, club).Rank, 0);
        }
    }
}

// No application object is needed, since nothing here uses an event loop.
QTEST_APPLESS_MAIN(RankHistoryTest)
#include "tst_rankhistory.moc"
