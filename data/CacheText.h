#pragma once

#include "core/League.h"
#include "core/Season.h"

#include <QString>
#include <optional>
#include <vector>

namespace fux {

// The cache form of one league: 380 records "played;kick-off;away goals;home
// goals;away;home" joined by "|", unscrambled.
QString BuildCacheText(const SeasonData &season, LeagueId league);
// One league's matches in cache order, matchday by matchday.
using LeagueMatches = std::vector<Match>;

// Reads a whole cache text; nothing when it is not well-formed.
std::optional<SeasonData> ParseCacheText(const QString &text, LeagueId league);
// The same, holding only the league's own matches (a SeasonData holds all six).
std::optional<LeagueMatches> ParseLeagueCacheText(const QString &text);
// Moves the matches into the league's place in season.
void PutLeague(SeasonData &season, LeagueId league, LeagueMatches &&matches);

} // namespace fux
