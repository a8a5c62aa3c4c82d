// The season text of the data server: the parser places only matches of the
// league's clubs, and says beforehand whether it places any.
#include "FuzzInput.h"
#include "ParseWorkspace.h"

#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"

#include <memory>

using namespace fux;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Reused across inputs; only this input's league is read below, and ParseSeason has just
    // written it.
    static fuzz::ParseWorkspace work;
    const auto [league, text] = fuzz::leagueAndText(data, size);
    ParseSeason(*work.season, work.table, text, work.status, league);

    bool placed = false;
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &m = (*work.season)(slot, league, day);
            // A slot with neither club is empty and must hold no result: not played, with both
            // goals at -1.
            if (m.Home.isEmpty() && m.Away.isEmpty()) {
                fuzz::require(!m.Played && m.HomeGoals == -1 && m.AwayGoals == -1, "an empty slot holds a result");
                continue;
            }
            placed = true;
            // A filled slot names both clubs; -1 means no goals entered, and a played match needs
            // both goals at zero or above.
            fuzz::require(!m.Home.isEmpty() && !m.Away.isEmpty(), "a match with one nameless club");
            fuzz::require(m.HomeGoals >= -1 && m.AwayGoals >= -1, "goals below -1");
            fuzz::require(!m.Played || (m.HomeGoals >= 0 && m.AwayGoals >= 0), "played without goals");
        }
    }
    // PlacesAnyMatch must predict from the text alone whether the parser filled any slot.
    fuzz::require(placed == PlacesAnyMatch(text, league), "PlacesAnyMatch disagrees with the parser");
    return 0;
}
