#pragma once

#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"

namespace fux {

// Parses the server form ("day|ddmmyyhhmm|home|away|hg|ag;...") into league
// of season, resetting the league first; club names come from table after
// ResetTeams. Entries that cannot be placed are skipped but take their slot.
void ParseSeason(SeasonData &season, Standings &table, const QString &text, StatusProgress &status,
                 LeagueId league);

// True when ParseSeason would place at least one match of text.
bool PlacesAnyMatch(const QString &text);

} // namespace fux
