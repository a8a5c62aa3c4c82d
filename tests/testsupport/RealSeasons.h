#pragma once

#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"
#include "testsupport/TestEnvironment.h"

#include <memory>

namespace fux::test {

// The shipped real 2008/09 season of league 0 or 1, parsed as a download
// would; nothing when its file cannot be read.
inline std::unique_ptr<SeasonData> ParsedRealSeason(LeagueId league)
{
    const QString text = realSeasonText(league);
    if (text.isEmpty())
        return nullptr;
    auto season = std::make_unique<SeasonData>();
    Standings names;
    SilentStatusProgress status;
    ParseSeason(*season, names, text, status, league);
    return season;
}

} // namespace fux::test
