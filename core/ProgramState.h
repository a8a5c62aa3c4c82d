#pragma once

#include "core/League.h"

namespace fux {

// The league the main window shows; every other window works on it.
inline LeagueId CurrentLeague = 0;

} // namespace fux
