#pragma once

#include "core/League.h"
#include "core/ReachableRanks.h"

#include <QString>

namespace fux {

// "Hertha BSC - Bayern München  1": one open match of a scenario with its Toto sign.
QString ScenarioMatchLine(LeagueId league, const OpenMatchOutcome &match);

// The scenario window's text for one column of a club: the best and the worst
// rank (1-based) with the ending of every open match that reaches it, grouped
// by matchday.
QString ScenarioText(LeagueId league, const ExactReachableColumn &column);

// "Hertha BSC am Ende des 30. Spieltags"
QString ScenarioTitle(LeagueId league, int club, int column);

} // namespace fux
