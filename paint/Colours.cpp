/*
 * Unpacks a 0xBBGGRR colour number into a QColor, one byte per channel.
 */
#include "paint/Colours.h"

namespace fux {

QColor ColourFromNumber(int64_t number)
{
    if (number < 0)
        return {};
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

} // namespace fux
