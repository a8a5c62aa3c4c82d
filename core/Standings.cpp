/*
 * Table lookups, the ranking step and the search for the current and last begun matchdays.
 * CalcTable hands the overall kind to CalcTableOfKind, and RankTable turns each row's counts into
 * Rank fields. Both matchday searches walk fixtures in matchday, then slot, order and stop at the
 * first match without a readable kick-off date.
 */
#include "core/Standings.h"

#include "core/TableCounts.h"
#include "core/TableKind.h"

#include <algorithm>
#include <cstdlib>

namespace fux {


namespace {
bool isLeague(LeagueId league)
{
    return league >= 0 && league < LeagueCount;
}
} // namespace

int Standings::clubAtRank(LeagueId league, int rank) const
{
    if (!isLeague(league))
        return -1;
    // This is a linear scan in club order, so the lowest club index holding that Rank is returned.
    for (int club = 0; club < ClubSlots; ++club)
        if ((*this)(league, club).Rank == rank)
            return club;
    return -1;
}

void CalcTable(const SeasonData &season, Standings &table, LeagueId league, int16_t &matchday,
               const QDate &today)
{
    CalcTableOfKind(season, table, league, matchday, today, TableKind::Overall);
}

void RankTable(Standings &table, LeagueId league)
{
    if (!isLeague(league))
        return;
    // Each row's points, goal difference, goals for and matches played go into one key, and
    // RankByKeys derives every Rank from these keys.
    TableCounts::RankKeys keys;
    for (int club = 0; club < ClubSlots; ++club) {
        const StandingRow &row = table(league, club);
        keys[club] = RankKey(row.Points, row.GoalDiff, row.GoalsFor, row.Played);
    }
    std::array<int16_t, ClubSlots> ranks;
    RankByKeys(keys, ranks);
    for (int club = 0; club < ClubSlots; ++club)
        table(league, club).Rank = ranks[club];
}

int16_t CurrentMatchday(const SeasonData &season, LeagueId league, bool preferPlayed, const QDate &today)
{
    // Starting at 1 makes a league whose first match has no date report matchday 1.
    int16_t result = 1;
    qint64 best = 0;
    bool found = false;
    for (int day = 0; day <= LastMatchdayIndex(league); ++day) {
        for (int slot = 0; slot <= LastMatchIndex(league); ++slot) {
            const Match &match = season(slot, league, day);
            const QDate date = KickOffDate(match.KickOff);
            // The first undated match ends the search, so later matchdays are never considered.
            if (!date.isValid())
                return result;
            const qint64 distance = std::abs(date.daysTo(today));
            // With preferPlayed, any played match takes over however far away it is. Otherwise
            // only a strictly closer date takes over, so equal distances keep the earlier
            // matchday.
            if ((match.Played && preferPlayed) || distance < best || !found) {
                best = distance;
                result = int16_t(day + 1);
                found = true;
                // A match on today itself cannot be beaten, so its matchday is returned at once.
                if (distance == 0)
                    return result;
            }
        }
    }
    return result;
}

int16_t LastBegunMatchday(const SeasonData &season, LeagueId league, const QDate &today)
{
    // The result stays 0 when no match has begun.
    int16_t result = 0;
    for (int day = 0; day <= LastMatchdayIndex(league); ++day) {
        for (int slot = 0; slot <= LastMatchIndex(league); ++slot) {
            const QDate date = KickOffDate(season(slot, league, day).KickOff);
            if (!date.isValid())
                return result;
            // The date must be strictly before today, so a match kicking off today does not count
            // as begun.
            if (date < today)
                result = int16_t(day + 1);
        }
    }
    return result;
}

} // namespace fux
