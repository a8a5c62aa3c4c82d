#pragma once

#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"

namespace fux {

// Parses the server form ("day|ddmmyyhhmm|home|away|hg|ag;...") into league
// of season, resetting the league first; club names come from table after
// ResetTeams. Entries that cannot be placed (among them those naming a club
// slot the league leaves empty) are skipped but take their slot.
void ParseSeason(SeasonData &season, Standings &table, const QString &text, StatusProgress &status,
                 LeagueId league);

// True when ParseSeason would place at least one match of text into league.
bool PlacesAnyMatch(const QString &text, LeagueId league);

} // namespace fux
