#pragma once

#include "core/League.h"
#include "core/Season.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace fux {

inline constexpr int MatchMinutes = 105; // 90 minutes, half time and some

// The fixtures of a league, or of one club (club >= 0; -1 for all), as an
// iCalendar file (RFC 5545): one event per match with a kick-off date, in
// Berlin time, UTF-8 with CR LF line ends and lines folded at 75 octets. A
// match's UID stays the same whatever its result; stamp is DTSTAMP.
QByteArray FixturesCalendar(const SeasonData &season, LeagueId league, int club, const QDateTime &stamp);

// The UID of a match: league, matchday, home and away slot.
QString FixtureUid(LeagueId league, int day, int home, int away);

// A content line folded after every 75 octets, never inside a UTF-8 sequence;
// CR LF after each piece.
QByteArray FoldCalendarLine(const QString &line);

// A TEXT value with "\\", ";", "," and line breaks escaped.
QString EscapeCalendarText(const QString &text);

// The file name a calendar gets: the typed one with ".ics" when it has no extension.
QString CalendarFileName(const QString &typed);

} // namespace fux
