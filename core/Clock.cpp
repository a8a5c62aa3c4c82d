/*
 * Supplies the program's current time from three sources in order: a value fixed with setFixedNow,
 * then the date in FUX_TODAY joined with the real time of day, then the system clock.
 * clearFixedNow drops the fixed value, and today takes its date from now.
 */
#include "core/Clock.h"

#include <QByteArray>
#include <optional>

namespace fux::Clock {

namespace {
std::optional<QDateTime> &fixedNow()
{
    static std::optional<QDateTime> value;
    return value;
}

// The variable is read and parsed only on the first call, so later changes to it go unseen. Empty
// or non-ISO text gives no date, and now falls back to the system clock.
std::optional<QDate> todayFromEnvironment()
{
    static const std::optional<QDate> value = []() -> std::optional<QDate> {
        const QByteArray text = qgetenv("FUX_TODAY");
        if (text.isEmpty())
            return std::nullopt;
        const QDate date = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        return date;
    }();
    return value;
}
} // namespace

QDateTime now()
{
    if (fixedNow())
        return *fixedNow();
    if (const auto date = todayFromEnvironment())
        return QDateTime(*date, QTime::currentTime());
    return QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setFixedNow(const QDateTime &value)
{
    fixedNow() = value;
}

void clearFixedNow()
{
    fixedNow().reset();
}

} // namespace fux::Clock
