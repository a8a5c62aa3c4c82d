#pragma once

#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"

#include <memory>

namespace fux::fuzz {

// What the season parser writes into, made once per run: a season and a
// table are large, and each input resets the league it parses.
struct ParseWorkspace
{
    std::unique_ptr<SeasonData> season = std::make_unique<SeasonData>();
    Standings table;
    SilentStatusProgress status;
};

} // namespace fux::fuzz
