#pragma once

#include "core/League.h"
#include "core/OwnResults.h"
#include "core/ReachableRanks.h"
#include "core/Season.h"

#include <QDate>
#include <QList>

namespace fux {

// The goals one open match of a scenario gets.
struct ScenarioScore
{
    int Day = 0;  // matchday index 0..37
    int Slot = 0; // 0..9
    Score Goals;
    bool operator==(const ScenarioScore &) const = default;
};
using ScenarioScores = QList<ScenarioScore>;

// Goals for the open matches of one end of a scenario (best or worst) so that
// the table after matchday column + 1 puts club on the end's rank: the
// witness only fixes who wins, and where clubs end level on points the goals
// decide. The smallest margins that get there win; when no margin does,
// every win is 1:0 or 0:1 and every draw 0:0. Matches without both names are
// left out.
ScenarioScores ScenarioGoals(const SeasonData &season, LeagueId league, int club, int column, const ReachEnd &end,
                             bool best, const QDate &today);

} // namespace fux
