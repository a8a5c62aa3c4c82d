// The cache text: whatever reads as a cache is written back into a text that
// reads as the same season.
#include "FuzzInput.h"

#include "core/Season.h"
#include "data/CacheText.h"

#include <optional>

using namespace fux;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [league, text] = fuzz::leagueAndText(data, size);
    const std::optional<SeasonData> season = ParseCacheText(text, league);
    if (!season)
        return 0;
    const QString written = BuildCacheText(*season, league);
    const std::optional<SeasonData> again = ParseCacheText(written, league);
    fuzz::require(again.has_value(), "a written cache does not read");
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot)
            fuzz::require((*again)(slot, league, day) == (*season)(slot, league, day), "cache round trip changed a match");
    }
    return 0;
}
