/*
 * Builds an iCalendar file of a league's fixtures, or of one club's fixtures only, as UTF-8 lines
 * ending in CRLF. FixturesCalendar first collects the header, the Europe/Berlin time zone and one
 * event per match as QStrings, escaping free text with EscapeCalendarText. It folds each line with
 * FoldCalendarLine only at the end, so folding measures the escaped text. A UID from FixtureUid
 * depends only on league, matchday and the two slots, so a fixture keeps its UID from one export
 * to the next, while DTSTAMP changes.
 */
#include "reports/FixturesCalendar.h"

#include "core/ClubNameIndex.h"

#include <QFileInfo>
#include <QStringList>
#include <QTime>

namespace fux {

namespace {

// At most 75 octets per physical line, not counting the CRLF.
constexpr int FoldOctets = 75;

// Central European time with the summer time rules in force since 1996.
const char *const BerlinTimeZone[] = {
    "BEGIN:VTIMEZONE",
    "TZID:Europe/Berlin",
    "BEGIN:DAYLIGHT",
    "TZOFFSETFROM:+0100",
    "TZOFFSETTO:+0200",
    "TZNAME:CEST",
    "DTSTART:19700329T020000",
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU",
    "END:DAYLIGHT",
    "BEGIN:STANDARD",
    "TZOFFSETFROM:+0200",
    "TZOFFSETTO:+0100",
    "TZNAME:CET",
    "DTSTART:19701025T030000",
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
    "END:STANDARD",
    "END:VTIMEZONE",
};

// The kick-off time of "dd.mm.yy hh:mm"; invalid when there is none.
QTime kickOffTime(const QString &kickOff)
{
    // Characters 9 to 13 hold hh:mm. A shorter text, or one that does not parse, gives an invalid
    // time.
    return kickOff.size() >= 14 ? QTime::fromString(kickOff.mid(9, 5), QStringLiteral("hh:mm")) : QTime();
}

} // namespace

QString FixtureUid(LeagueId league, int day, int home, int away)
{
    // day counts from 0, and the UID uses day + 1, the matchday number that is shown.
    return QStringLiteral("fux0809-l%1-t%2-h%3-a%4@fux0809").arg(league).arg(day + 1).arg(home).arg(away);
}

QByteArray FoldCalendarLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    qsizetype start = 0;
    int room = FoldOctets;
    // 160 ASCII bytes become lines of 75, 74 and 11 bytes.
    while (bytes.size() - start > room) {
        qsizetype end = start + room;
        // Back to the first byte of a UTF-8 sequence.
        while (end > start && (uchar(bytes[end]) & 0xC0) == 0x80)
            --end;
        out += bytes.mid(start, end - start) + "\r\n ";
        start = end;
        room = FoldOctets - 1; // the leading space counts
    }
    out += bytes.mid(start) + "\r\n";
    return out;
}

QString EscapeCalendarText(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        // Backslash, semicolon and comma get a backslash, a line feed becomes the two characters
        // \n, and CR is dropped, so CRLF in the input yields a single \n.
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(','))
            escaped += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c != QLatin1Char('\r'))
            escaped += c;
    }
    return escaped;
}

QByteArray FixturesCalendar(const SeasonData &season, LeagueId league, int club, const QDateTime &stamp)
{
    QStringList lines{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("VERSION:2.0"),
                      QStringLiteral("PRODID:-//FUX 08/09//Spielplan//DE"), QStringLiteral("CALSCALE:GREGORIAN"),
                      QStringLiteral("METHOD:PUBLISH")};
    // A negative club means the whole league.
    const QString calendarName = LeagueName(league, false) + QStringLiteral(" 2008/2009")
                                 + (club >= 0 ? QStringLiteral(" - ") + ClubName(league, club) : QString());
    lines << QStringLiteral("X-WR-CALNAME:") + EscapeCalendarText(calendarName);
    lines << QStringLiteral("X-WR-TIMEZONE:Europe/Berlin");
    for (const char *line : BerlinTimeZone)
        lines << QString::fromLatin1(line);

    // One UTC stamp, marked with Z, is shared by every event of the export.
    const QString dtstamp = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const ClubNameIndex *names = ClubNameIndex::of(league);
    // A league without a name index gives a calendar with no events.
    for (int day = 0; names && day < MatchdayCount(league); ++day) {
        for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
            const Match &match = season(slot, league, day);
            const int home = names->onlySlotNamed(match.Home);
            const int away = names->onlySlotNamed(match.Away);
            const QDate date = KickOffDate(match.KickOff);
            // Matches whose names give no slot, or whose kick-off has no valid date, are left out.
            if (home < 0 || away < 0 || !date.isValid())
                continue;
            // Only matches in which the chosen club plays at home or away are kept.
            if (club >= 0 && home != club && away != club)
                continue;
            lines << QStringLiteral("BEGIN:VEVENT");
            lines << QStringLiteral("UID:") + FixtureUid(league, day, home, away);
            lines << QStringLiteral("DTSTAMP:") + dtstamp;
            const QTime time = kickOffTime(match.KickOff);
            if (time.isValid()) {
                // Local time tied by TZID to the VTIMEZONE above, not converted to UTC.
                lines << QStringLiteral("DTSTART;TZID=Europe/Berlin:")
                             + QDateTime(date, time).toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
                // A MatchMinutes of 105, for example, gives PT1H45M.
                lines << QStringLiteral("DURATION:PT%1H%2M").arg(MatchMinutes / 60).arg(MatchMinutes % 60);
            } else {
                // A day without a kick-off time is an all-day event.
                lines << QStringLiteral("DTSTART;VALUE=DATE:") + date.toString(QStringLiteral("yyyyMMdd"));
            }
            lines << QStringLiteral("SUMMARY:") + EscapeCalendarText(match.Home + QStringLiteral(" - ") + match.Away);
            QString description = QStringLiteral("%1. Spieltag, %2").arg(day + 1).arg(LeagueName(league, false));
            // The result is added only for played matches; its line feed is escaped to \n below.
            if (match.Played)
                description += QStringLiteral("\nErgebnis: %1:%2").arg(match.HomeGoals).arg(match.AwayGoals);
            lines << QStringLiteral("DESCRIPTION:") + EscapeCalendarText(description);
            lines << QStringLiteral("END:VEVENT");
        }
    }
    lines << QStringLiteral("END:VCALENDAR");

    QByteArray out;
    // Each logical line is folded on its own, so each one ends with CRLF.
    for (const QString &line : lines)
        out += FoldCalendarLine(line);
    return out;
}

QString CalendarFileName(const QString &typed)
{
    // .ics is added only when the name has no suffix at all: "plan" becomes "plan.ics", while
    // "plan.txt" stays as it is.
    return QFileInfo(typed).suffix().isEmpty() ? typed + QStringLiteral(".ics") : typed;
}

} // namespace fux
