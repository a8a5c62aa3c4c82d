#include "core/RankHistory.h"

#include "core/TableCounts.h"

#include <algorithm>

namespace fux {

// The table after matchday m is the one after m - 1 plus matchday m, so each
// league's counts grow one matchday at a time; the ranking runs again only
// when the counts changed, since it depends on them alone.
void BuildRankHistory(const SeasonData &season, RankHistoryTable &history,
                      const std::function<void()> &letEventsThrough)
{
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        TableCounts counts(league);
        TableCounts::RankKeys rankedKeys{};
        std::array<int16_t, ClubSlots> ranks{};
        bool ranked = false;
        for (int matchday = 1; matchday <= MatchdaySlots; ++matchday) {
            counts.addMatchday(season, matchday - 1);
            const TableCounts::RankKeys keys = counts.rankKeys();
            if (!ranked || keys != rankedKeys) {
                RankByKeys(keys, ranks);
                rankedKeys = keys;
                ranked = true;
            }
            for (int club = 0; club < ClubSlots; ++club) {
                if (letEventsThrough)
                    letEventsThrough();
                history(league, club, matchday - 1) = ranks[club];
            }
        }
    }
}

} // namespace fux
