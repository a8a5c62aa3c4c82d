#pragma once

#include "core/League.h"
#include "core/Prompts.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/CacheText.h"

#include <QString>
#include <optional>

namespace fux {

class DataServerClient;
class SettingsStore;
class Session;

void SaveCache(SettingsStore &store, const SeasonData &season, LeagueId league);

// True when the league was read from the cache into the session's season
// data (its table recomputed); shows the "Fehlerhafte Daten" message on a
// broken cache.
bool LoadCache(SettingsStore &store, Prompts &prompts, StatusProgress &status, Session &session, LeagueId league);

struct SeasonLoad
{
    bool Loaded = false;
    int ReplacedOwnResults = 0; // own results that gave way to real ones in new data
};

// Chooses between download and cache; see the league load rules. New data
// gets the league's own results applied again on top.
SeasonLoad LoadSeasonKeepingOwn(DataServerClient &client, Session &session, StatusProgress &status, LeagueId league,
                                bool downloadFirst, int32_t stamp);
bool LoadSeason(DataServerClient &client, Session &session, StatusProgress &status, LeagueId league,
                bool downloadFirst, int32_t stamp);

} // namespace fux
