/*
 * Rebuilds one league's table from the season in two steps. ReferenceCalcTable totals each team's
 * results before the given matchday and then calls ReferenceRankTable, which orders the 20 rows by
 * repeated pairwise rank swaps. Both work in place on the Standings rows and expect 20 teams and
 * 10 matches per matchday.
 */
#pragma once

// The table computation written out step by step, exactly in the order the
// rules give it, with no shortcuts: the yardstick the product code must match.

#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"

#include <utility>

namespace fux::test {

// Ranks start as 1 to 20 in row order. Within each pair the keys are checked in this order, so the
// last key that differs decides the pair: if A has 40 points at rank 5 and B has 38 at rank 3, the
// Points check swaps them and A ends on rank 3.
inline void ReferenceRankTable(Standings &table, LeagueId league)
{
    for (int i = 0; i <= 19; ++i)
        table(league, i).Rank = int16_t(i + 1);
    for (int pass = 1; pass <= 20; ++pass) {
        for (int a = 0; a <= 19; ++a) {
            for (int b = 0; b <= 19; ++b) {
                if (b == a)
                    continue;
                StandingRow &A = table(league, a);
                StandingRow &B = table(league, b);
                for (int16_t StandingRow::*key :
                     {&StandingRow::Played, &StandingRow::GoalsFor, &StandingRow::GoalDiff, &StandingRow::Points}) {
                    // A swap happens when the larger value holds the larger (worse) rank number,
                    // or the smaller value holds the smaller one.
                    if ((A.*key > B.*key && A.Rank > B.Rank) || (A.*key < B.*key && A.Rank < B.Rank))
                        std::swap(A.Rank, B.Rank);
                }
            }
        }
    }
}

// matchday 0..38 (the current-matchday lookup is not part of the yardstick).
inline void ReferenceCalcTable(const SeasonData &season, Standings &table, LeagueId league, int16_t matchday)
{
    ResetTeams(table, league);
    for (int t = 0; t <= 19; ++t) {
        StandingRow &row = table(league, t);
        row.Won = row.Lost = row.Drawn = row.GoalDiff = row.GoalsFor = row.GoalsAgainst = 0;
        row.Points = row.Rank = row.Played = 0;
    }
    for (int t = 0; t <= 19; ++t) {
        StandingRow &row = table(league, t);
        // d stops below matchday, so matchday 0 counts nothing and matchday 34 counts days 0 to
        // 33.
        for (int d = 0; d <= matchday - 1; ++d) {
            for (int m = 0; m <= 9; ++m) {
                const Match &x = season(m, league, d);
                if (!x.Played)
                    continue;
                int16_t own;
                int16_t other;
                if (x.Home == row.Name) {
                    row.GoalsFor += x.HomeGoals;
                    row.GoalsAgainst += x.AwayGoals;
                    own = x.HomeGoals;
                    other = x.AwayGoals;
                } else if (x.Away == row.Name) {
                    row.GoalsFor += x.AwayGoals;
                    row.GoalsAgainst += x.HomeGoals;
                    own = x.AwayGoals;
                    other = x.HomeGoals;
                } else {
                    continue;
                }
                if (own > other) {
                    row.Won += 1;
                    row.Points += 3;
                } else if (own == other) {
                    row.Drawn += 1;
                    row.Points += 1;
                } else {
                    row.Lost += 1;
                }
                // A team plays at most once per matchday, so the search ends at its first match.
                break;
            }
        }
        // A row without a name gets -99 points, which puts it below every named team.
        if (row.Name.isEmpty())
            row.Points = -99;
        row.GoalDiff = int16_t(row.GoalsFor - row.GoalsAgainst);
        row.Played = int16_t(row.Won + row.Drawn + row.Lost);
    }
    // The three points come off after the totals and before ranking, so they affect row 9's rank.
    if (league == 1)
        table(1, 9).Points -= 3;
    ReferenceRankTable(table, league);
}

} // namespace fux::test
