#pragma once

#include "core/League.h"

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
    // The text stops inside an entry with no "<>" after it: the connection
    // broke off, since the server always ends with a whole entry.
    bool cutShort = false;
};

// Sorts the first line of a league data reply as received.
LeagueReply ClassifyLeagueReply(const QString &raw);

// True when text holds at least one entry the season parser can place into
// league; an error page of a proxy holds none.
bool HoldsSeasonEntry(const QString &text, LeagueId league);

// A data reply that may replace the league: whole, with a placeable entry.
bool IsUsableLeagueData(const LeagueReply &reply, LeagueId league);

} // namespace fux
