/*
 * Maps a QDate to its German weekday name through a fixed Monday-first table, and the short form
 * to its first two letters.
 */
#include "core/Weekdays.h"

#include <array>

namespace fux {

QString GermanWeekdayName(const QDate &date)
{
    static const std::array<QString, 7> names = {
        QStringLiteral("Montag"),  QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
        QStringLiteral("Freitag"), QStringLiteral("Samstag"),  QStringLiteral("Sonntag")};
    if (!date.isValid())
        return {};
    // dayOfWeek runs from 1 for Monday to 7.
    return names[size_t(date.dayOfWeek() - 1)];
}

QString GermanWeekdayShort(const QDate &date)
{
    return GermanWeekdayName(date).left(2);
}

} // namespace fux
