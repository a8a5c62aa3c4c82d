#pragma once

#include <QString>

namespace fux {

// The server time-out choices of the options window. The store keeps the
// position, not the seconds.
constexpr int TimeoutEntryCount = 12;
constexpr int DefaultTimeoutPosition = 5; // "30 Sekunden"

// Position p waits (p + 1) * 5 seconds.
constexpr int TimeoutSeconds(int position)
{
    return (position + 1) * 5;
}

constexpr int TimeoutMilliseconds(int position)
{
    return TimeoutSeconds(position) * 1000;
}

// "5 Sekunden" ... "60 Sekunden"
QString TimeoutText(int position);

constexpr bool IsTimeoutPosition(int position)
{
    return position >= 0 && position < TimeoutEntryCount;
}

} // namespace fux
