#pragma once

#include "core/League.h"
#include "core/Season.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace fux {

// One club's line of a table.
struct StandingRow
{
    QString Name;
    int16_t LogoNumber = 0;
    int16_t Won = 0;
    int16_t Lost = 0;
    int16_t Drawn = 0;
    int16_t GoalDiff = 0;
    int16_t GoalsFor = 0;
    int16_t GoalsAgainst = 0;
    int16_t Points = 0; // -99 marks an empty slot
    int16_t Rank = 0;
    int16_t Played = 0;
};

// 6 x 20 rows indexed (league, club index). The rows stay in club-list order;
// the table's order is carried by the Rank field alone.
class Standings
{
public:
    StandingRow &operator()(LeagueId league, int club) { return m_rows[league * ClubSlots + club]; }
    const StandingRow &operator()(LeagueId league, int club) const { return m_rows[league * ClubSlots + club]; }

    // Club index whose Rank is rank in league, -1 when none.
    int clubAtRank(LeagueId league, int rank) const;

private:
    std::array<StandingRow, LeagueCount * ClubSlots> m_rows{};
};

// Table of league after matchday (0..38) from season. -1 stands for the current
// matchday (CurrentMatchday(league, false)); matchday receives the one used.
void CalcTable(const SeasonData &season, Standings &table, LeagueId league, int16_t &matchday,
               const QDate &today);

// The ranking step: Rank 1..20 for the league's 20 rows from their counts.
void RankTable(Standings &table, LeagueId league);

int16_t CurrentMatchday(const SeasonData &season, LeagueId league, bool preferPlayed, const QDate &today);

int16_t LastBegunMatchday(const SeasonData &season, LeagueId league, const QDate &today);

} // namespace fux
