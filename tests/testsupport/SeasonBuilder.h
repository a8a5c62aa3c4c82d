#pragma once

#include "core/League.h"
#include "core/Season.h"

#include <QList>
#include <QString>

namespace fux::test {

// Puts one fixture into season by club indices of the league's list; goals of
// -1 leave the match without a result.
inline void PutMatch(SeasonData &season, LeagueId league, int day, int slot, int home, int away,
                     int homeGoals, int awayGoals, const QString &kickOff = QString())
{
    Match &match = season(slot, league, day);
    match.Home = ClubName(league, home);
    match.Away = ClubName(league, away);
    match.HomeGoals = int16_t(homeGoals);
    match.AwayGoals = int16_t(awayGoals);
    match.Played = homeGoals >= 0 && awayGoals >= 0;
    match.KickOff = kickOff;
}

// Takes back the results of every matchday after lastPlayed (1-based), as if
// they were still to come.
inline void UnplayAfter(SeasonData &season, LeagueId league, int lastPlayed)
{
    for (int day = lastPlayed; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, league, day);
            match.Played = false;
            match.HomeGoals = match.AwayGoals = -1;
        }
    }
}

// The ranks of a league's 20 rows in club-list order.
template<typename Table>
QList<int> RanksOf(const Table &table, LeagueId league)
{
    QList<int> ranks;
    for (int club = 0; club < ClubSlots; ++club)
        ranks << table(league, club).Rank;
    return ranks;
}

// The ranks of a league before any match counts: club-list order, empty slots
// last, except TuS Koblenz (2. Bundesliga, index 9) whose 3-point deduction
// puts it 18th, so clubs 10..17 move up one.
inline QList<int> RanksWithoutMatches(LeagueId league)
{
    if (league == 1)
        return {1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20};
    QList<int> ranks;
    for (int rank = 1; rank <= ClubSlots; ++rank)
        ranks << rank;
    return ranks;
}

} // namespace fux::test
