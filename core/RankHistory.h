#pragma once

#include "core/Standings.h"

#include <array>
#include <cstdint>
#include <functional>

namespace fux {

// Rank of every club (0..20, 20 never written) of every league after every
// matchday index 0..37.
class RankHistoryTable
{
public:
    int16_t &operator()(LeagueId league, int club, int day) { return m_ranks[(league * 21 + club) * MatchdaySlots + day]; }
    int16_t operator()(LeagueId league, int club, int day) const { return m_ranks[(league * 21 + club) * MatchdaySlots + day]; }
    void clear() { m_ranks.fill(0); }

private:
    std::array<int16_t, LeagueCount * 21 * MatchdaySlots> m_ranks{};
};

// Recomputes history from season. letEventsThrough, when given, is called
// after every club of every table so a window stays responsive.
void BuildRankHistory(const SeasonData &season, RankHistoryTable &history,
                      const std::function<void()> &letEventsThrough = {});

} // namespace fux
