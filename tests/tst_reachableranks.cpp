#include "core/League.h"
#include "core/PointsRace.h"
#include "core/ReachableRanks.h"
#include "core/ScenarioGoals.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatsChart.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/RealSeasons.h"

#include <QSet>
#include <QTest>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using namespace fux;
using namespace fux::test;

namespace {

// Where a test season comes from.
enum SeasonKind {
    RealSeason,       // the real 2008/09 season of league 0 or 1
    LevelSeason,      // every match 1:1, all clubs level
    NarrowSeason,     // 0:0, 1:0, 0:1 and 1:1 alone
    DisorderlySeason, // GenerateTieRichSeason: unplayed matches, doubled clubs, unknown names
};

// The season of a kind, or nothing when the real season cannot be read.
std::unique_ptr<SeasonData> seasonOf(int kind, LeagueId league, unsigned seed)
{
    auto season = std::make_unique<SeasonData>();
    switch (kind) {
    case RealSeason:
        return ParsedRealSeason(league);
    case LevelSeason: GenerateLevelSeason(*season, league, seed); break;
    case NarrowSeason: GenerateNarrowSeason(*season, league, seed); break;
    default: {
        std::mt19937 random(seed);
        GenerateTieRichSeason(*season, league, random);
        break;
    }
    }
    return season;
}

// Takes back the results after matchday after, except the first kept slots of
// matchday after + 2, so that a horizon of two matchdays stays small.
void unplayAfter(SeasonData &season, LeagueId league, int after, int kept)
{
    std::vector<Match> keep;
    for (int slot = 0; slot < kept; ++slot)
        keep.push_back(season(slot, league, after + 1));
    UnplayAfter(season, league, after);
    for (int slot = 0; slot < kept; ++slot)
        season(slot, league, after + 1) = keep[size_t(slot)];
}

// The fewest clubs above and the most clubs level or above every club, over
// all 3^n endings of the open matches, counted from scratch.
struct Extremes
{
    std::vector<int> fewestAbove;
    std::vector<int> mostLevelOrAbove;
};

Extremes everyEnding(const PointsRace &race)
{
    const size_t n = race.open.size();
    Extremes result{std::vector<int>(race.clubs, ClubSlots), std::vector<int>(race.clubs, -1)};
    std::vector<int> outcome(n, 0); // 0 home win, 1 draw, 2 away win
    auto gains = [](int outcome) { return std::pair(outcome == 0 ? 3 : outcome == 1 ? 1 : 0, outcome == 2 ? 3 : outcome == 1 ? 1 : 0); };
    std::array<int, ClubSlots> points = race.points;
    auto add = [&](size_t m, int sign) {
        const RaceMatch &match = race.open[m];
        const auto [home, away] = gains(outcome[m]);
        if (match.home >= 0)
            points[match.home] += sign * home;
        if (match.away >= 0 && match.away != match.home)
            points[match.away] += sign * away;
    };
    for (size_t m = 0; m < n; ++m)
        add(m, 1);
    while (true) {
        for (int c = 0; c < race.clubs; ++c) {
            int above = 0;
            int level = 0;
            for (int j = 0; j < race.clubs; ++j) {
                above += j != c && points[j] > points[c] ? 1 : 0;
                level += j != c && points[j] >= points[c] ? 1 : 0;
            }
            result.fewestAbove[c] = std::min(result.fewestAbove[c], above);
            result.mostLevelOrAbove[c] = std::max(result.mostLevelOrAbove[c], level);
        }
        size_t m = 0;
        for (; m < n; ++m) {
            add(m, -1);
            outcome[m] = (outcome[m] + 1) % 3;
            add(m, 1);
            if (outcome[m] != 0)
                break;
        }
        if (m == n)
            return result;
    }
}

// Puts the witness's endings into season as 1:0, 0:0 and 0:1 and counts the
// other clubs with more points (best) or at least as many (worst) than club
// in the table after matchday; season is left as it was.
int replayedRank(SeasonData &season, LeagueId league, int club, int matchday, const ReachWitness &witness,
                 bool best)
{
    std::vector<Match> saved;
    for (const OpenMatchOutcome &entry : witness) {
        Match &match = season(entry.slot, league, entry.matchday - 1);
        saved.push_back(match);
        match.Played = true;
        match.HomeGoals = entry.outcome == '1' ? 1 : 0;
        match.AwayGoals = entry.outcome == '2' ? 1 : 0;
    }
    Standings table;
    int16_t day = int16_t(matchday);
    CalcTable(season, table, league, day, QDate());
    for (qsizetype i = 0; i < witness.size(); ++i)
        season(witness[i].slot, league, witness[i].matchday - 1) = saved[size_t(i)];
    const int own = table(league, club).Points;
    int count = 0;
    for (int j = 0; j < TeamCount(league); ++j) {
        const int points = table(league, j).Points;
        if (j != club && (best ? points > own : points >= own))
            ++count;
    }
    return count;
}

QSet<QString> clubNames(LeagueId league)
{
    QSet<QString> names;
    for (int club = 0; club < TeamCount(league); ++club)
        names.insert(ClubName(league, club));
    return names;
}

// The witness names every match of matchdays 1..matchday that is without a
// result and has a club of the league on one side, each once, with a Toto sign.
bool witnessCoversOpenMatches(const SeasonData &season, LeagueId league, int matchday, const ReachWitness &witness)
{
    const QSet<QString> names = clubNames(league);
    qsizetype at = 0;
    for (int day = 0; day < matchday; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &match = season(slot, league, day);
            if (match.Played || !(names.contains(match.Home) || names.contains(match.Away)))
                continue;
            if (at >= witness.size())
                return false;
            const OpenMatchOutcome &entry = witness[at++];
            if (entry.matchday != day + 1 || entry.slot != slot || !QByteArray("102").contains(entry.outcome))
                return false;
        }
    }
    return at == witness.size();
}

// Every column of the chart is proven and both witnesses give its ranks.
void checkChart(SeasonData &season, LeagueId league, int cur, int club)
{
    const QList<ExactReachableColumn> chart = ExactReachableChart(season, league, club, cur);
    QCOMPARE(chart.size(), MatchdayCount(league) - cur);
    for (const ExactReachableColumn &column : chart) {
        const int matchday = column.column + 1;
        QVERIFY2(column.proven(), qPrintable(QStringLiteral("club %1 column %2").arg(club).arg(column.column)));
        QVERIFY(column.best.rank <= column.worst.rank);
        QCOMPARE(column.best.witnessRank, column.best.rank);
        QCOMPARE(column.worst.witnessRank, column.worst.rank);
        QVERIFY(witnessCoversOpenMatches(season, league, matchday, column.best.witness));
        QCOMPARE(replayedRank(season, league, club, matchday, column.best.witness, true), column.best.rank);
        QCOMPARE(replayedRank(season, league, club, matchday, column.worst.witness, false), column.worst.rank);
    }
}

// Matchdays 1..4 of the 1. Bundesliga made up so that Bayern (0) lead with 10
// points and Bremen (1) and Schalke (2) follow with 8; on matchday 5 Bayern
// meet Hamburg (3) and the two chasers meet each other, still to be played.
std::unique_ptr<SeasonData> chasersMeetSeason()
{
    auto season = std::make_unique<SeasonData>();
    const LeagueId l = 0;
    PutMatch(*season, l, 0, 0, 0, 3, 1, 0);
    PutMatch(*season, l, 0, 1, 1, 4, 1, 0);
    PutMatch(*season, l, 0, 2, 2, 5, 1, 0);
    PutMatch(*season, l, 1, 0, 0, 4, 1, 0);
    PutMatch(*season, l, 1, 1, 1, 5, 1, 0);
    PutMatch(*season, l, 1, 2, 2, 3, 1, 0);
    PutMatch(*season, l, 2, 0, 0, 5, 1, 0);
    PutMatch(*season, l, 2, 1, 1, 3, 1, 1);
    PutMatch(*season, l, 2, 2, 2, 4, 1, 1);
    PutMatch(*season, l, 3, 0, 0, 6, 0, 0);
    PutMatch(*season, l, 3, 1, 1, 7, 1, 1);
    PutMatch(*season, l, 3, 2, 2, 8, 1, 1);
    PutMatch(*season, l, 4, 0, 0, 3, -1, -1);
    PutMatch(*season, l, 4, 1, 1, 2, -1, -1);
    return season;
}

// A whole 1. Bundesliga in which club 0 wins its first 19 matches and every
// other match ends level; the last 15 matchdays are still to come.
std::unique_ptr<SeasonData> runawayLeaderSeason()
{
    auto season = std::make_unique<SeasonData>();
    GenerateLevelSeason(*season, 0, 3);
    for (int day = 0; day < 19; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = (*season)(slot, 0, day);
            if (match.Home == ClubName(0, 0))
                match.AwayGoals = 0;
            else if (match.Away == ClubName(0, 0))
                match.HomeGoals = 0;
        }
    }
    UnplayAfter(*season, 0, 19);
    return season;
}

} // namespace

class ReachableRanksTest final : public QObject
{
    Q_OBJECT

private slots:
    void matchesEveryEnding_data();
    void matchesEveryEnding();
    void provenAndReplayedOnRealSeasons_data();
    void provenAndReplayedOnRealSeasons();
    void provenAndReplayedOnTieRichSeasons_data();
    void provenAndReplayedOnTieRichSeasons();
    void withinTheSimpleRule_data();
    void withinTheSimpleRule();
    void chasersWhoMeetCannotBothPass_data();
    void chasersWhoMeetCannotBothPass();
    void runawayLeaderStaysAhead();
    void pointDeductionCounts_data();
    void pointDeductionCounts();
    void unprovenColumnFallsBackToSimpleRule();
    void columnAndChartAgree();
    void outOfRangeGivesEmptyColumn_data();
    void outOfRangeGivesEmptyColumn();
    void scenarioGoalsReachTheShownRank_data();
    void scenarioGoalsReachTheShownRank();
    void scenarioGoalsDecideALevelRace();
};

void ReachableRanksTest::matchesEveryEnding_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("after"); // results after it taken back; -1 keeps them all
    QTest::addColumn<int>("kept");  // slots of matchday after + 2 that keep their result
    QTest::addColumn<int>("matchday");

    for (const LeagueId league : {0, 1}) {
        for (const int after : {1, 8, 17, 26, 33})
            QTest::addRow("real league %d after %d, one more", league, after)
                << int(RealSeason) << league << 0u << after << 0 << after + 1;
        for (const int after : {4, 20, 31})
            QTest::addRow("real league %d after %d, two more", league, after)
                << int(RealSeason) << league << 0u << after << 6 << after + 2;
    }
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        const int perDay = MatchesPerMatchday(league);
        QTest::addRow("level league %d after 10, one more", league)
            << int(LevelSeason) << league << 5u << 10 << 0 << 11;
        QTest::addRow("level league %d after 1, two more", league)
            << int(LevelSeason) << league << 6u << 1 << perDay - 2 << 3;
        QTest::addRow("narrow league %d after 15, one more", league)
            << int(NarrowSeason) << league << 7u << 15 << 0 << 16;
        QTest::addRow("narrow league %d after 28, two more", league)
            << int(NarrowSeason) << league << 8u << 28 << perDay - 2 << 30;
    }
    // Disorderly seasons keep all their results; about one match in seven is
    // open, so the horizon is the last matchday with at most 12 of them (0).
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QTest::addRow("disorderly league %d", league)
            << int(DisorderlySeason) << league << unsigned(40 + league) << -1 << 0 << 0;
}

void ReachableRanksTest::matchesEveryEnding()
{
    // For every club, the exact ranks are the fewest clubs above and the most level or above over every ending.
    QFETCH(int, kind);
    QFETCH(LeagueId, league);
    QFETCH(unsigned, seed);
    QFETCH(int, after);
    QFETCH(int, kept);
    QFETCH(int, matchday);
    const std::unique_ptr<SeasonData> season = seasonOf(kind, league, seed);
    QVERIFY(season);
    if (after >= 0)
        unplayAfter(*season, league, after, kept);
    if (matchday == 0) {
        const ExactReachableRanks whole(*season, league, 0);
        while (whole.raceAfter(matchday + 1).open.size() <= 12)
            ++matchday;
    }
    const int cur = after >= 0 ? after : matchday - 1;

    const ExactReachableRanks engine(*season, league, cur);
    const PointsRace race = engine.raceAfter(matchday);
    QVERIFY(!race.open.empty());
    QVERIFY2(race.open.size() <= 12, qPrintable(QString::number(race.open.size())));
    const Extremes expected = everyEnding(race);
    for (int club = 0; club < TeamCount(league); ++club) {
        const ExactReachableColumn column = engine.column(club, matchday - 1);
        QVERIFY(column.proven());
        QCOMPARE(column.best.rank, expected.fewestAbove[size_t(club)]);
        QCOMPARE(column.worst.rank, expected.mostLevelOrAbove[size_t(club)]);
        QCOMPARE(replayedRank(*season, league, club, matchday, column.best.witness, true), column.best.rank);
        QCOMPARE(replayedRank(*season, league, club, matchday, column.worst.witness, false), column.worst.rank);
    }
}

void ReachableRanksTest::provenAndReplayedOnRealSeasons_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("after");
    for (const LeagueId league : {0, 1})
        for (int after = 1; after <= 33; ++after)
            QTest::addRow("league %d after %d", league, after) << league << after;
}

void ReachableRanksTest::provenAndReplayedOnRealSeasons()
{
    // The real season as known after a matchday: every column of every club is proven, and its witnesses replay to its ranks.
    QFETCH(LeagueId, league);
    QFETCH(int, after);
    const std::unique_ptr<SeasonData> season = seasonOf(RealSeason, league, 0);
    QVERIFY(season);
    UnplayAfter(*season, league, after);
    for (int club = 0; club < TeamCount(league); ++club) {
        checkChart(*season, league, after, club);
        if (QTest::currentTestFailed())
            return;
    }
}

void ReachableRanksTest::provenAndReplayedOnTieRichSeasons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("after"); // -1 keeps every result

    for (LeagueId league = 0; league < LeagueCount; ++league) {
        const int last = MatchdayCount(league);
        for (const int after : {1, last / 4, last / 2, 3 * last / 4, last - 1}) {
            QTest::addRow("level league %d after %d", league, after) << int(LevelSeason) << league << 11u << after;
            QTest::addRow("narrow league %d after %d", league, after) << int(NarrowSeason) << league << 12u << after;
            QTest::addRow("disorderly league %d after %d", league, after)
                << int(DisorderlySeason) << league << unsigned(50 + league) << after;
        }
        QTest::addRow("disorderly league %d as it is", league)
            << int(DisorderlySeason) << league << unsigned(60 + league) << -1;
    }
}

void ReachableRanksTest::provenAndReplayedOnTieRichSeasons()
{
    // Seasons full of draws and level points: every column of every club is proven, and its witnesses replay to its ranks.
    QFETCH(int, kind);
    QFETCH(LeagueId, league);
    QFETCH(unsigned, seed);
    QFETCH(int, after);
    const std::unique_ptr<SeasonData> season = seasonOf(kind, league, seed);
    int cur = 1;
    if (after >= 0) {
        UnplayAfter(*season, league, after);
        cur = after;
    }
    for (int club = 0; club < TeamCount(league); ++club) {
        checkChart(*season, league, cur, club);
        if (QTest::currentTestFailed())
            return;
    }
}

void ReachableRanksTest::withinTheSimpleRule_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("after");
    for (const LeagueId league : {0, 1})
        for (const int after : {2, 10, 19, 27, 30})
            QTest::addRow("league %d after %d", league, after) << league << after;
}

void ReachableRanksTest::withinTheSimpleRule()
{
    // Where every open match comes after the current matchday, the exact range lies within the simple rule's, and somewhere it is narrower.
    QFETCH(LeagueId, league);
    QFETCH(int, after);
    const std::unique_ptr<SeasonData> season = seasonOf(RealSeason, league, 0);
    QVERIFY(season);
    UnplayAfter(*season, league, after);
    Standings table;
    int16_t day = int16_t(after);
    CalcTable(*season, table, league, day, QDate());
    const ExactReachableRanks engine(*season, league, after);
    int narrower = 0;
    for (int club = 0; club < TeamCount(league); ++club) {
        for (const ExactReachableColumn &column : engine.chart(club)) {
            const ReachableRanks simple = ReachableRanksAt(table, league, club, after, column.column);
            QVERIFY(column.best.rank >= simple.best);
            QVERIFY(column.worst.rank <= simple.worst);
            narrower += column.ranks() != simple ? 1 : 0;
        }
    }
    QVERIFY(narrower > 0);
}

void ReachableRanksTest::chasersWhoMeetCannotBothPass_data()
{
    QTest::addColumn<int>("club");
    QTest::addColumn<int>("best");
    QTest::addColumn<int>("worst");
    QTest::addColumn<int>("simpleWorst");
    // Bayern lose to Hamburg and stay on 10: only the winner of Bremen against
    // Schalke passes them, a draw leaves both on 9.
    QTest::newRow("leader") << 0 << 0 << 1 << 2;
    // Bremen win: 11 points, and Bayern, even winning, are the only club above.
    QTest::newRow("chaser") << 1 << 0 << 2 << 2;
    // Hamburg beat Bayern and stay behind the three on 4 points; losing, they
    // stay on 1, level with four clubs and ahead of the nine without a match.
    QTest::newRow("club meeting the leader") << 3 << 3 << 7 << 17;
}

void ReachableRanksTest::chasersWhoMeetCannotBothPass()
{
    // Two chasers three points behind meet each other on the last open matchday: they cannot both pass the leader.
    QFETCH(int, club);
    QFETCH(int, best);
    QFETCH(int, worst);
    QFETCH(int, simpleWorst);
    const std::unique_ptr<SeasonData> season = chasersMeetSeason();
    const ExactReachableColumn column = ExactReachableRanksAt(*season, 0, club, 4, 4);
    QVERIFY(column.proven());
    QCOMPARE(column.best.rank, best);
    QCOMPARE(column.worst.rank, worst);
    Standings table;
    int16_t day = 4;
    CalcTable(*season, table, 0, day, QDate());
    QCOMPARE(ReachableRanksAt(table, 0, club, 4, 4).worst, simpleWorst);
    QCOMPARE(column.worst.witness.size(), 2);
    QCOMPARE(replayedRank(*season, 0, club, 5, column.worst.witness, false), worst);
}

void ReachableRanksTest::runawayLeaderStaysAhead()
{
    // A leader 39 points clear with 15 matchdays left: the simple rule lets every club catch up, the exact worst rank is far better and proven.
    const std::unique_ptr<SeasonData> season = runawayLeaderSeason();
    Standings table;
    int16_t day = 19;
    CalcTable(*season, table, 0, day, QDate());
    QCOMPARE(table(0, 0).Points, 57);
    const ExactReachableRanks engine(*season, 0, 19);
    const ExactReachableColumn last = engine.column(0, 33);
    QVERIFY(last.proven());
    QCOMPARE(last.best.rank, 0);
    QCOMPARE(ReachableRanksAt(table, 0, 0, 19, 33).worst, 17);
    QVERIFY(last.worst.rank > 0);
    QVERIFY(last.worst.rank < 17);
    QCOMPARE(replayedRank(*season, 0, 0, 34, last.worst.witness, false), last.worst.rank);
    // With three matchdays left nobody can close 39 points.
    const ExactReachableColumn early = engine.column(0, 21);
    QVERIFY(early.proven());
    QCOMPARE(early.worst.rank, 0);
}

void ReachableRanksTest::pointDeductionCounts_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("club");
    QTest::addColumn<int>("best");
    QTest::addColumn<int>("worst");
    // TuS Koblenz start on -3: a first win only brings them to 0, level with
    // the 8 losers and behind the 8 winners of the other matches.
    QTest::newRow("TuS Koblenz") << LeagueId(1) << 9 << 8 << 17;
    // Without a deduction a win leaves nobody above.
    QTest::newRow("Hertha BSC") << LeagueId(0) << 9 << 0 << 17;
}

void ReachableRanksTest::pointDeductionCounts()
{
    // Before the first matchday a deducted club cannot reach the top on matchday 1, whatever the simple rule says.
    QFETCH(LeagueId, league);
    QFETCH(int, club);
    QFETCH(int, best);
    QFETCH(int, worst);
    SeasonData season;
    GenerateFullSeason(season, league, 9);
    UnplayAfter(season, league, 0);
    const ExactReachableColumn column = ExactReachableRanksAt(season, league, club, 0, 0);
    QVERIFY(column.proven());
    QCOMPARE(column.best.rank, best);
    QCOMPARE(column.worst.rank, worst);
    Standings table;
    int16_t day = 0;
    CalcTable(season, table, league, day, QDate());
    QCOMPARE(ReachableRanksAt(table, league, club, 0, 0).best, 0);
    QCOMPARE(replayedRank(season, league, club, 1, column.best.witness, true), best);
}

void ReachableRanksTest::unprovenColumnFallsBackToSimpleRule()
{
    // Without any budget the chasers' column is not proven: it shows the simple rule's ranks, flagged, and its witness says what it reaches.
    const std::unique_ptr<SeasonData> season = chasersMeetSeason();
    const ExactReachableRanks engine(*season, 0, 4, 0);
    const ExactReachableColumn column = engine.column(0, 4);
    QVERIFY(!column.worst.proven);
    QVERIFY(!column.proven());
    Standings table;
    int16_t day = 4;
    CalcTable(*season, table, 0, day, QDate());
    QCOMPARE(column.worst.rank, ReachableRanksAt(table, 0, 0, 4, 4).worst);
    QCOMPARE(replayedRank(*season, 0, 0, 5, column.worst.witness, false), column.worst.witnessRank);
    QVERIFY(column.worst.witnessRank <= column.worst.rank);
}

void ReachableRanksTest::columnAndChartAgree()
{
    // One column on demand equals the same column of the whole chart, columns from the current matchday on.
    const std::unique_ptr<SeasonData> season = seasonOf(NarrowSeason, 3, 31);
    UnplayAfter(*season, 3, 12);
    const QList<ExactReachableColumn> chart = ExactReachableChart(*season, 3, 5, 12);
    QCOMPARE(chart.size(), 22);
    for (qsizetype i = 0; i < chart.size(); ++i) {
        QCOMPARE(chart[i].column, 12 + int(i));
        const ExactReachableColumn single = ExactReachableRanksAt(*season, 3, 5, 12, chart[i].column);
        QCOMPARE(single.ranks(), chart[i].ranks());
        QCOMPARE(single.best.witness, chart[i].best.witness);
        QCOMPARE(single.worst.witness, chart[i].worst.witness);
    }
}

void ReachableRanksTest::outOfRangeGivesEmptyColumn_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("club");
    QTest::addColumn<int>("column");
    QTest::newRow("league 6") << LeagueId(6) << 0 << 5;
    QTest::newRow("club 18 of an 18-club league") << LeagueId(0) << 18 << 5;
    QTest::newRow("club -1") << LeagueId(2) << -1 << 5;
    QTest::newRow("column 38") << LeagueId(2) << 3 << 38;
}

void ReachableRanksTest::outOfRangeGivesEmptyColumn()
{
    // Clubs, leagues and columns outside the season give an empty, unproven column instead of reading past the data.
    QFETCH(LeagueId, league);
    QFETCH(int, club);
    QFETCH(int, column);
    SeasonData season;
    GenerateFullSeason(season, 2, 1);
    const ExactReachableColumn result = ExactReachableRanksAt(season, league, club, 1, column);
    QCOMPARE(result.column, column);
    QVERIFY(!result.proven());
    QVERIFY(result.best.witness.isEmpty());
    QVERIFY(result.worst.witness.isEmpty());
}

QTEST_APPLESS_MAIN(ReachableRanksTest)
void ReachableRanksTest::scenarioGoalsReachTheShownRank_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("after");
    for (const LeagueId league : {0, 1})
        for (const int after : {5, 17, 26, 31})
            QTest::addRow("league %d after %d", league, after) << league << after;
}

void ReachableRanksTest::scenarioGoalsReachTheShownRank()
{
    // Entered as results, the goals of either end of every column put the
    // club on the rank that end shows, with the full ranking sequence.
    QFETCH(LeagueId, league);
    QFETCH(int, after);
    const std::unique_ptr<SeasonData> season = seasonOf(RealSeason, league, 0);
    QVERIFY2(season, "the shipped real seasons cannot be read");
    UnplayAfter(*season, league, after);
    const QDate today(2008, 8, 1);
    const ExactReachableRanks exact(*season, league, after);
    for (int club = 0; club < TeamCount(league); ++club) {
        for (int column = after; column < MatchdayCount(league); column += 3) {
            const ExactReachableColumn reach = exact.column(club, column);
            for (const bool best : {true, false}) {
                const ReachEnd &end = best ? reach.best : reach.worst;
                const ScenarioScores scores = ScenarioGoals(*season, league, club, column, end, best, today);
                QCOMPARE(scores.size(), end.witness.size());
                SeasonData played = *season;
                for (const ScenarioScore &score : scores) {
                    Match &match = played(score.Slot, league, score.Day);
                    QVERIFY(!match.Played);
                    SetMatchScore(match, score.Goals);
                }
                Standings table;
                int16_t day = int16_t(column + 1);
                CalcTable(played, table, league, day, today);
                QVERIFY2(table(league, club).Rank - 1 == end.witnessRank,
                         qPrintable(QStringLiteral("club %1 column %2 %3: rank %4, shown %5")
                                        .arg(club)
                                        .arg(column)
                                        .arg(best ? "best" : "worst")
                                        .arg(table(league, club).Rank)
                                        .arg(end.witnessRank + 1)));
            }
        }
    }
}

void ReachableRanksTest::scenarioGoalsDecideALevelRace()
{
    // Every match 1:1, all clubs level: only goals part the clubs, so the
    // plain 1:0 would leave the club in the pack; the goals must carry it to
    // the top and to the bottom.
    const std::unique_ptr<SeasonData> season = seasonOf(LevelSeason, 0, 7);
    UnplayAfter(*season, 0, 30);
    const QDate today(2008, 8, 1);
    const ExactReachableRanks exact(*season, 0, 30);
    const int club = 4;
    const ExactReachableColumn reach = exact.column(club, 30);
    QCOMPARE(reach.best.witnessRank, 0);
    QCOMPARE(reach.worst.witnessRank, TeamCount(0) - 1);
    for (const bool best : {true, false}) {
        const ReachEnd &end = best ? reach.best : reach.worst;
        const ScenarioScores scores = ScenarioGoals(*season, 0, club, 30, end, best, today);
        QCOMPARE(scores.size(), MatchesPerMatchday(0));
        SeasonData played = *season;
        bool bigMargin = false;
        for (const ScenarioScore &score : scores) {
            SetMatchScore(played(score.Slot, 0, score.Day), score.Goals);
            bigMargin = bigMargin || std::abs(score.Goals.Home - score.Goals.Away) > 1;
        }
        QVERIFY(bigMargin);
        Standings table;
        int16_t day = 31;
        CalcTable(played, table, 0, day, today);
        QCOMPARE(table(0, club).Rank - 1, end.witnessRank);
    }
}

#include "tst_reachableranks.moc"
