#pragma once

#include <QColor>
#include <cstdint>

namespace fux {

// The colour a colour number (0xBBGGRR, see ColourNumber) denotes: red from
// its lowest byte, blue from the third; bits above those are ignored. Invalid
// for a negative number.
QColor ColourFromNumber(int64_t number);

// Where an own result shows: a light yellow, and a strong one for the box
// being typed into (0xBBGGRR).
inline constexpr int64_t OwnResultColour = 0xC0F8FF;
inline constexpr int64_t OwnResultFocusedColour = 0x66E6FF;

} // namespace fux
