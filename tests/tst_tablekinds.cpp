#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "core/TableKind.h"
#include "data/SeasonParser.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/RealSeasons.h"

#include <QTest>
#include <memory>
#include <tuple>

using namespace fux;
using namespace fux::test;

namespace {

// The counts a table adds up; points without the deduction.
struct Counts
{
    int played = 0, won = 0, drawn = 0, lost = 0, goalsFor = 0, goalsAgainst = 0, points = 0;
    bool operator==(const Counts &) const = default;
};

Counts countsOf(const StandingRow &row, LeagueId league, int club, TableKind kind)
{
    const int deduction = kind == TableKind::Overall ? PointDeduction(league, club) : 0;
    return {row.Played, row.Won, row.Drawn, row.Lost, row.GoalsFor, row.GoalsAgainst, row.Points + deduction};
}

Counts operator+(const Counts &a, const Counts &b)
{
    return {a.played + b.played,     a.won + b.won,           a.drawn + b.drawn, a.lost + b.lost,
            a.goalsFor + b.goalsFor, a.goalsAgainst + b.goalsAgainst, a.points + b.points};
}

char *toString(const Counts &c)
{
    return qstrdup(qPrintable(QStringLiteral("%1 %2-%3-%4 %5:%6 %7P")
                                  .arg(c.played).arg(c.won).arg(c.drawn).arg(c.lost)
                                  .arg(c.goalsFor).arg(c.goalsAgainst).arg(c.points)));
}

// Two kinds that split the overall table's matches add up to it, club by club.
void checkSplit(const SeasonData &season, LeagueId league, int matchday, TableKind first, TableKind second)
{
    const Standings whole = StandingsOfKind(season, int16_t(matchday), league, TableKind::Overall);
    const Standings a = StandingsOfKind(season, int16_t(matchday), league, first);
    const Standings b = StandingsOfKind(season, int16_t(matchday), league, second);
    for (int club = 0; club < TeamCount(league); ++club) {
        const Counts sum = countsOf(a(league, club), league, club, first) + countsOf(b(league, club), league, club, second);
        const Counts expected = countsOf(whole(league, club), league, club, TableKind::Overall);
        QVERIFY2(sum == expected, qPrintable(QStringLiteral("matchday %1 club %2: %3 + %4 = %5, overall %6")
                                                 .arg(matchday).arg(club)
                                                 .arg(TableKindKey(first), TableKindKey(second))
                                                 .arg(QString::fromLatin1(QScopedArrayPointer<char>(toString(sum)).data()))
                                                 .arg(QString::fromLatin1(QScopedArrayPointer<char>(toString(expected)).data()))));
    }
}

// The rank order of a table follows points, goal difference, goals: a club
// never stands above one with a better key.
void checkOrder(const Standings &table, LeagueId league)
{
    for (int rank = 1; rank < TeamCount(league); ++rank) {
        const StandingRow &upper = table(league, table.clubAtRank(league, rank));
        const StandingRow &lower = table(league, table.clubAtRank(league, rank + 1));
        QVERIFY(std::tie(upper.Points, upper.GoalDiff, upper.GoalsFor)
                >= std::tie(lower.Points, lower.GoalDiff, lower.GoalsFor));
    }
}

} // namespace

class TableKindsTest final : public QObject
{
    Q_OBJECT

private slots:
    void homeAndAwayMakeTheOverallTable_data();
    void homeAndAwayMakeTheOverallTable();
    void halvesMakeTheSeason_data();
    void halvesMakeTheSeason();
    void overallIsTheTable();
    void formCountsTheLastFiveMatches();
    void tiesFollowTheSameSequence_data();
    void tiesFollowTheSameSequence();
    void keysAndNames_data();
    void keysAndNames();
};

void TableKindsTest::homeAndAwayMakeTheOverallTable_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::newRow("1. Bundesliga") << LeagueId(0);
    QTest::newRow("2. Bundesliga") << LeagueId(1);
}

void TableKindsTest::homeAndAwayMakeTheOverallTable()
{
    QFETCH(LeagueId, league);
    const std::unique_ptr<SeasonData> season = ParsedRealSeason(league);
    QVERIFY2(season, "the shipped real seasons cannot be read");
    for (int matchday = 0; matchday <= MatchdayCount(league); ++matchday) {
        checkSplit(*season, league, matchday, TableKind::Home, TableKind::Away);
        if (QTest::currentTestFailed())
            return;
    }
}

void TableKindsTest::halvesMakeTheSeason_data()
{
    homeAndAwayMakeTheOverallTable_data();
}

void TableKindsTest::halvesMakeTheSeason()
{
    QFETCH(LeagueId, league);
    const std::unique_ptr<SeasonData> season = ParsedRealSeason(league);
    QVERIFY2(season, "the shipped real seasons cannot be read");
    checkSplit(*season, league, MatchdayCount(league), TableKind::FirstHalf, TableKind::SecondHalf);
    // Before the second half begins, the first half is the whole table and the second is empty.
    const int half = MatchdayCount(league) / 2;
    checkSplit(*season, league, half, TableKind::FirstHalf, TableKind::SecondHalf);
    const Standings second = StandingsOfKind(*season, int16_t(half), league, TableKind::SecondHalf);
    for (int club = 0; club < TeamCount(league); ++club)
        QCOMPARE(second(league, club).Played, 0);
}

void TableKindsTest::overallIsTheTable()
{
    // The overall kind is the table itself, deduction included.
    const std::unique_ptr<SeasonData> season = ParsedRealSeason(1);
    QVERIFY2(season, "the shipped real seasons cannot be read");
    for (const int matchday : {1, 17, 34}) {
        Standings plain;
        int16_t day = int16_t(matchday);
        CalcTable(*season, plain, 1, day, QDate());
        const Standings overall = StandingsOfKind(*season, int16_t(matchday), 1, TableKind::Overall);
        for (int club = 0; club < ClubSlots; ++club) {
            QCOMPARE(overall(1, club).Points, plain(1, club).Points);
            QCOMPARE(overall(1, club).Rank, plain(1, club).Rank);
        }
    }
    const Standings home = StandingsOfKind(*season, 34, 1, TableKind::Home);
    const Standings away = StandingsOfKind(*season, 34, 1, TableKind::Away);
    const Standings overall = StandingsOfKind(*season, 34, 1, TableKind::Overall);
    QCOMPARE(home(1, DeductionClub).Points + away(1, DeductionClub).Points - DeductionPoints,
             overall(1, DeductionClub).Points);
}

void TableKindsTest::formCountsTheLastFiveMatches()
{
    // Club 0 plays on matchdays 1-7 (not on 4): W W L D W D L. After
    // matchday 7 its last five are matchdays 2, 3, 5, 6, 7: W L W D L, that is
    // 7 points, goals 2+0+3+1+0 : 0+1+1+1+2. After matchday 4, only matchdays
    // 1-3 count: W W L.
    SeasonData season;
    const LeagueId l = 0;
    PutMatch(season, l, 0, 0, 0, 1, 1, 0);
    PutMatch(season, l, 1, 0, 2, 0, 0, 2);
    PutMatch(season, l, 2, 0, 0, 3, 0, 1);
    PutMatch(season, l, 3, 0, 4, 5, 2, 2); // club 0 rests
    PutMatch(season, l, 4, 0, 6, 0, 1, 3);
    PutMatch(season, l, 5, 0, 0, 7, 1, 1);
    PutMatch(season, l, 6, 0, 8, 0, 2, 0);
    PutMatch(season, l, 6, 1, 0, 9, 5, 0); // a second match of club 0 on one day does not count
    PutMatch(season, l, 7, 0, 0, 10, -1, -1); // still to come

    const Standings after7 = StandingsOfKind(season, 7, l, TableKind::Form);
    QCOMPARE(after7(l, 0).Played, 5);
    QCOMPARE(after7(l, 0).Won, 2);
    QCOMPARE(after7(l, 0).Drawn, 1);
    QCOMPARE(after7(l, 0).Lost, 2);
    QCOMPARE(after7(l, 0).GoalsFor, 6);
    QCOMPARE(after7(l, 0).GoalsAgainst, 5);
    QCOMPARE(after7(l, 0).Points, 7);
    QCOMPARE(after7(l, 1).Played, 1); // its only match, on matchday 1, is among its last five

    const Standings after8 = StandingsOfKind(season, 8, l, TableKind::Form);
    QCOMPARE(after8(l, 0).Played, 5); // the open match changes nothing

    const Standings after4 = StandingsOfKind(season, 4, l, TableKind::Form);
    QCOMPARE(after4(l, 0).Played, 3);
    QCOMPARE(after4(l, 0).Points, 6);
    QCOMPARE(after4(l, 4).Played, 1);
}

void TableKindsTest::tiesFollowTheSameSequence_data()
{
    QTest::addColumn<TableKind>("kind");
    for (const TableKind kind : TableKinds())
        QTest::newRow(qPrintable(TableKindKey(kind))) << kind;
}

void TableKindsTest::tiesFollowTheSameSequence()
{
    // Clubs level on points are parted by goal difference, then goals; clubs
    // level in every key stand side by side.
    QFETCH(TableKind, kind);
    SeasonData season;
    const LeagueId l = 0;
    // Matchdays 1 (first half, club 0 and 2 at home) and 18 (second half, same fixtures).
    for (const int day : {0, 17}) {
        PutMatch(season, l, day, 0, 0, 1, 2, 0); // 0 beats 1 by two
        PutMatch(season, l, day, 1, 2, 3, 3, 2); // 2 beats 3 by one
        PutMatch(season, l, day, 2, 4, 5, 1, 0); // 4 beats 5 by one, fewer goals than 2
        PutMatch(season, l, day, 3, 6, 7, 1, 0); // 6 equal to 4 in every key
    }
    const int matchday = kind == TableKind::FirstHalf ? 1 : 18;
    const Standings table = StandingsOfKind(season, int16_t(matchday), l, kind);
    checkOrder(table, l);
    if (kind == TableKind::Away) {
        // Away only the losers played: 3 (lost by one, two goals) before 5
        // and 7 (lost by one, no goal), 1 last; the clubs without an away match above them.
        QCOMPARE(table(l, 3).Rank, TeamCount(l) - 3);
        QCOMPARE(std::min(table(l, 5).Rank, table(l, 7).Rank), TeamCount(l) - 2);
        QCOMPARE(std::max(table(l, 5).Rank, table(l, 7).Rank), TeamCount(l) - 1);
        QCOMPARE(table(l, 1).Rank, TeamCount(l));
        return;
    }
    QCOMPARE(table(l, 0).Rank, 1);
    QCOMPARE(table(l, 2).Rank, 2);
    QCOMPARE(std::min(table(l, 4).Rank, table(l, 6).Rank), 3);
    QCOMPARE(std::max(table(l, 4).Rank, table(l, 6).Rank), 4);
}

void TableKindsTest::keysAndNames_data()
{
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("gesamt") << TableKind::Overall << "gesamt" << "Gesamt" << "Tabelle";
    QTest::newRow("heim") << TableKind::Home << "heim" << "Heim" << "Heimtabelle";
    QTest::newRow("auswaerts") << TableKind::Away << "auswaerts" << "Auswärts" << "Auswärtstabelle";
    QTest::newRow("hinrunde") << TableKind::FirstHalf << "hinrunde" << "Hinrunde" << "Hinrundentabelle";
    QTest::newRow("rueckrunde") << TableKind::SecondHalf << "rueckrunde" << "Rückrunde" << "Rückrundentabelle";
    QTest::newRow("form") << TableKind::Form << "form" << "Form" << "Formtabelle";
}

void TableKindsTest::keysAndNames()
{
    QFETCH(TableKind, kind);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QCOMPARE(TableKindKey(kind), key);
    QCOMPARE(TableKindFromKey(key), std::optional<TableKind>(kind));
    QCOMPARE(TableKindName(kind), name);
    QCOMPARE(TableKindTitle(kind), title);
    QCOMPARE(TableKindDescription(kind).contains(QStringLiteral("Punktabz")), true);
    QVERIFY(!TableKindFromKey(key.toUpper()));
}

QTEST_GUILESS_MAIN(TableKindsTest)
#include "tst_tablekinds.moc"
