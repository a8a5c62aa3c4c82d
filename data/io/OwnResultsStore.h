#pragma once

#include "core/League.h"
#include "core/OwnResults.h"
#include "core/ScenarioGoals.h"
#include "core/Season.h"

#include <QStringList>

namespace fux {

class SettingsStore;

// The what-if layer of a league in the settings store: one value per league
// under "Own", so every change is written whole or not at all. The season
// data and the cache hold the results as applied; the layer remembers which
// of them are the user's and what the matches held before.
QString ownResultsKey(LeagueId league);
OwnResults LoadOwnResults(const SettingsStore &store, LeagueId league);
bool SaveOwnResults(SettingsStore &store, LeagueId league, const OwnResults &results);

// Applies the typed boxes of one matchday (home, away, home, away, ...) to the
// season as the matchday view does and records them: a changed result becomes
// an own result, cleared boxes of an own result bring back what the match held
// before. Writes the layer; the caller saves the cache.
void ApplyOwnResultBoxes(SettingsStore &store, SeasonData &season, LeagueId league, int day,
                         const QStringList &boxes);

// Enters the goals of a scenario as own results, as if typed into the boxes
// of their matchdays; the layer is written once. The caller saves the cache.
void ApplyOwnScores(SettingsStore &store, SeasonData &season, LeagueId league, const ScenarioScores &scores);

// Puts back what the own results of day (every day with day < 0) replaced and
// drops them from the layer; the cache is written. Returns how many were reset.
int ResetOwnResults(SettingsStore &store, SeasonData &season, LeagueId league, int day = -1);

// After new data replaced the league: own results whose match still has no
// result are applied again, those whose match now has one (or whose fixture
// changed) are dropped. Writes the layer; the caller saves the cache. Returns
// how many gave way to a real result.
int ReapplyOwnResults(SettingsStore &store, SeasonData &season, LeagueId league);

// Own results of the league on matchdays 0..lastDay (all with lastDay < 0).
int OwnResultCount(const SettingsStore &store, LeagueId league, int lastDay = -1);

} // namespace fux
