#pragma once

#include <QDate>
#include <QString>

namespace fux {

// "Montag" .. "Sonntag" and "Mo" .. "So", whatever the system's language;
// empty for an invalid date.
QString GermanWeekdayName(const QDate &date);
QString GermanWeekdayShort(const QDate &date);

} // namespace fux
