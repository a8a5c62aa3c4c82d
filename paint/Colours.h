#pragma once

#include <QColor>
#include <cstdint>

namespace fux {

// The colour a colour number (0xBBGGRR, see ColourNumber) denotes: red from
// its lowest byte, blue from the third; bits above those are ignored. Invalid
// for a negative number.
QColor ColourFromNumber(int64_t number);

} // namespace fux
