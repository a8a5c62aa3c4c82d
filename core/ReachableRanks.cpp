/*
 * Turns a league's season into a points race for each matchday and asks the race search for the
 * best and worst final place a club can still reach. The constructor gathers the fixtures once, in
 * matchday and then slot order. raceAfter and witness both walk that list up to a matchday, so the
 * n-th open match of a race and the n-th outcome of an extreme name the same fixture. When a
 * search runs out of budget before it is proven, the rank falls back to the simple reachable ranks
 * taken from the standings.
 */
#include "core/ReachableRanks.h"

#include "core/ClubNameIndex.h"

#include <QDate>
#include <algorithm>
#include <bit>

namespace fux {

namespace {
bool validLeague(LeagueId league)
{
    return league >= 0 && league < LeagueCount;
}

// Picks the lowest-numbered club among the taken slots that lie in clubs, or -1 when none do. For
// example, taken 0b0110 with clubs 0b1111 gives club 1.
int8_t clubIn(uint32_t taken, uint32_t clubs)
{
    const uint32_t mine = taken & clubs;
    return mine ? int8_t(std::countr_zero(mine)) : int8_t(-1);
}

// Points from one side's view: 2:1 gives 3, 1:1 gives 1 and 0:2 gives 0.
int8_t pointsFor(int16_t own, int16_t other)
{
    return own > other ? 3 : own == other ? 1 : 0;
}
} // namespace

ExactReachableRanks::ExactReachableRanks(const SeasonData &season, LeagueId league, int cur, int64_t budget)
    : m_league(league)
    , m_cur(cur)
    , m_budget(budget)
    , m_clubs(TeamCount(league))
{
    const ClubNameIndex *names = ClubNameIndex::of(league);
    if (!validLeague(league) || !names)
        return;
    // Bit mask of the league's clubs; 18 clubs give bits 0..17.
    const uint32_t clubs = (1u << m_clubs) - 1;
    for (int day = 0; day < MatchdaySlots; ++day) {
        uint32_t counted = 0;
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &match = season(slot, league, day);
            const uint32_t homeSlots = names->slotsNamed(match.Home);
            const uint32_t awaySlots = names->slotsNamed(match.Away);
            // An unplayed match counts once it has a result, so it takes its
            // clubs for the matchday as a played one does.
            if (!match.Played && !((homeSlots | awaySlots) & clubs))
                continue;
            // Slots already counted earlier on this matchday are masked off, so a club earns
            // points from at most one match per matchday. A later match's side then maps to no
            // club unless its name fits another slot.
            const uint32_t home = homeSlots & ~counted;
            counted |= home;
            const uint32_t away = awaySlots & ~counted;
            counted |= away;
            Fixture fixture;
            fixture.day = int16_t(day);
            fixture.slot = int8_t(slot);
            fixture.home = clubIn(home, clubs);
            fixture.away = clubIn(away, clubs);
            fixture.open = !match.Played;
            if (match.Played) {
                fixture.homePoints = pointsFor(match.HomeGoals, match.AwayGoals);
                fixture.awayPoints = pointsFor(match.AwayGoals, match.HomeGoals);
            }
            m_fixtures.push_back(fixture);
        }
    }
    // The standings behind the simple ranks are taken at cur, clamped into 0..MatchdaySlots.
    int16_t matchday = int16_t(std::clamp(cur, 0, int(MatchdaySlots)));
    CalcTable(season, m_standings, league, matchday, QDate());
}

PointsRace ExactReachableRanks::raceAfter(int matchday) const
{
    PointsRace race;
    if (!validLeague(m_league))
        return race;
    race.clubs = m_clubs;
    // A deduction starts the club below zero before any match adds points.
    for (int club = 0; club < m_clubs; ++club)
        race.points[club] = -PointDeduction(m_league, club);
    for (const Fixture &fixture : m_fixtures) {
        // Fixtures are stored in day order, so the first one at or past matchday ends the walk.
        if (fixture.day >= matchday)
            break;
        if (fixture.open) {
            race.open.push_back({fixture.home, fixture.away});
            continue;
        }
        if (fixture.home >= 0)
            race.points[fixture.home] += fixture.homePoints;
        if (fixture.away >= 0)
            race.points[fixture.away] += fixture.awayPoints;
    }
    return race;
}

ReachWitness ExactReachableRanks::witness(int matchday, const std::vector<MatchOutcome> &outcomes) const
{
    ReachWitness result;
    size_t next = 0;
    for (const Fixture &fixture : m_fixtures) {
        if (fixture.day >= matchday)
            break;
        if (!fixture.open)
            continue;
        // An outcome list shorter than the open matches is padded with draws.
        const MatchOutcome outcome = next < outcomes.size() ? outcomes[next] : MatchOutcome::Draw;
        ++next;
        // Days are held 0-based and shown 1-based.
        result.append({int16_t(fixture.day + 1), fixture.slot, fixture.home, fixture.away, TotoSign(outcome)});
    }
    return result;
}

ReachEnd ExactReachableRanks::end(const RaceExtreme &extreme, int simpleRank, int matchday) const
{
    ReachEnd result;
    result.proven = extreme.proven();
    result.witnessRank = extreme.count;
    // The witness always shows the outcome found, but its count replaces the simple rank only once
    // it is proven.
    result.rank = result.proven ? extreme.count : simpleRank;
    result.witness = witness(matchday, extreme.outcomes);
    return result;
}

ExactReachableColumn ExactReachableRanks::column(int club, int column) const
{
    ExactReachableColumn result;
    result.column = column;
    if (!validLeague(m_league) || club < 0 || club >= m_clubs || column < 0 || column >= MatchdaySlots)
        return result;
    // Column n is the table after matchday n+1, so fixtures of day indices 0..n are included.
    const int matchday = column + 1;
    const PointsRace race = raceAfter(matchday);
    const ReachableRanks simple = ReachableRanksAt(m_standings, m_league, club, m_cur, column);
    result.best = end(FewestAbove(race, club, m_budget), simple.best, matchday);
    result.worst = end(MostLevelOrAbove(race, club, m_budget), simple.worst, matchday);
    return result;
}

QList<ExactReachableColumn> ExactReachableRanks::chart(int club) const
{
    QList<ExactReachableColumn> columns;
    // Columns run from the current matchday to the league's last; a negative cur starts at 0.
    for (int m = std::max(m_cur, 0); m < MatchdayCount(m_league); ++m)
        columns.append(column(club, m));
    return columns;
}

ExactReachableColumn ExactReachableRanksAt(const SeasonData &season, LeagueId league, int club, int cur, int column)
{
    // Each call rebuilds the fixture list and the standings.
    return ExactReachableRanks(season, league, cur).column(club, column);
}

QList<ExactReachableColumn> ExactReachableChart(const SeasonData &season, LeagueId league, int club, int cur)
{
    return ExactReachableRanks(season, league, cur).chart(club);
}

} // namespace fux
