#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace fux {

enum class LeagueReplyKind {
    NoConnection, // the fallback: the request failed
    Refused,      // RefusedMarker
    Unchanged,    // UnchangedMarker
    Unavailable,  // status word "1"
    Busy,         // status word "2", treated like a failed request
    Data,
};

struct LeagueReply
{
    LeagueReplyKind kind = LeagueReplyKind::NoConnection;
    QString data;                 // server form, toggled back
    std::optional<int32_t> stamp; // only when the reply carries a decimal 32-bit stamp
};

// Sorts the first line of a league data reply as received.
LeagueReply ClassifyLeagueReply(const QString &raw);

// True when text holds at least one entry the season parser can place; an
// error page of a proxy or a cut-off reply holds none.
bool HoldsSeasonEntry(const QString &text);

} // namespace fux
