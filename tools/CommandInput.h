#pragma once

#include "core/League.h"
#include "core/Season.h"

#include <QString>
#include <optional>

namespace fuxctl {

// The whole number text stands for when it lies in low..high.
std::optional<int> numberIn(const QString &text, int low, int high);

// The season text of path ("-": stdin) parsed into league of season; false
// after the message when it cannot be read.
bool readSeasonFile(const QString &path, fux::LeagueId league, fux::SeasonData &season);

} // namespace fuxctl
