/*
 * Holds the state of one run, signals a league change only when the league really changes, and
 * lets the clock be pinned by date or by full date and time.
 */
#include "core/Session.h"

#include <QByteArray>

namespace fux {

Session::Session(QObject *parent)
    : QObject(parent)
{
}

void Session::setCurrentLeague(LeagueId league)
{
    // Setting the shown league again emits nothing, so listeners do not redraw for no change.
    if (league == m_currentLeague)
        return;
    m_currentLeague = league;
    emit leagueChanged(league);
}

TableKind Session::tableKind(LeagueId league) const
{
    // An out-of-range league reads as the overall table and is never stored.
    return league >= 0 && league < LeagueCount ? m_tableKinds[league] : TableKind::Overall;
}

void Session::setTableKind(LeagueId league, TableKind kind)
{
    if (league >= 0 && league < LeagueCount)
        m_tableKinds[league] = kind;
}

QDateTime Session::now() const
{
    // A fixed date and time wins over a fixed date; a fixed date alone keeps the real time of day.
    if (m_fixedNow)
        return *m_fixedNow;
    const QDateTime real = QDateTime::currentDateTime();
    if (m_fixedToday)
        return QDateTime(*m_fixedToday, real.time());
    return real;
}

QDate Session::today() const
{
    return now().date();
}

void Session::setFixedToday(const std::optional<QDate> &date)
{
    m_fixedToday = date;
}

void Session::setFixedNow(const std::optional<QDateTime> &now)
{
    m_fixedNow = now;
}

std::optional<QDate> TodayFromEnvironment()
{
    const QByteArray text = qgetenv("FUX_TODAY");
    if (text.isEmpty())
        return std::nullopt;
    // The date must be ISO, as in 2024-03-07; an unset, empty or unparsable variable yields
    // nothing.
    const QDate date = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace fux
