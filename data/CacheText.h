#pragma once

#include "core/League.h"
#include "core/Season.h"

#include <QString>
#include <optional>

namespace fux {

// The cache form of one league: 380 records "played;kick-off;away goals;home
// goals;away;home" joined by "|", unscrambled.
QString BuildCacheText(const SeasonData &season, LeagueId league);
// Reads a whole cache text; nothing when it is not well-formed.
std::optional<SeasonData> ParseCacheText(const QString &text, LeagueId league);

} // namespace fux
