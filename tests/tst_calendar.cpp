/*
 * Tests the iCalendar export of fixtures: line folding, text escaping and whole calendars made by
 * FixturesCalendar. For the whole-season checks, the calendar is written to a temporary directory.
 * An external Python script using the icalendar package then reads it, and its tab-separated lines
 * are compared one by one with the parsed real season, in matchday-then-slot order. Other checks
 * look at the raw bytes for CRLF line ends, stable UIDs and the DTSTAMP taken from the stamp
 * argument. The tests that use readWithIcalendar need /usr/bin/python3 with that package; if it
 * cannot run, the event list comes back empty and the count comparison fails.
 */
#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"
#include "reports/FixturesCalendar.h"
#include "testsupport/RealSeasons.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace fux;
using namespace fux::test;

namespace {

// Reads a calendar with Debian's python3-icalendar and prints one line per
// event: UID, start in UTC, duration in minutes, summary, description.
const char *const CalendarReader = R"(
import sys
from datetime import timezone
import icalendar
with open(sys.argv[1], 'rb') as f:
    calendar = icalendar.Calendar.from_ical(f.read())
for event in calendar.walk('VEVENT'):
    start = event.decoded('DTSTART').astimezone(timezone.utc)
    minutes = int(event.decoded('DURATION').total_seconds() // 60)
    description = str(event.get('DESCRIPTION')).replace('\n', '|')
    sys.stdout.buffer.write(('\t'.join([str(event.get('UID')), start.strftime('%Y-%m-%dT%H:%MZ'), str(minutes),
                                        str(event.get('SUMMARY')), description]) + '\n').encode('utf-8'))
)";

// The events as the independent reader sees them; empty and a failure when it cannot read the file.
QStringList readWithIcalendar(const QByteArray &calendar)
{
    // QTemporaryDir deletes the directory and both files on return, which comes only after the
    // process has finished, because the function waits for it.
    QTemporaryDir dir;
    const QString icsPath = dir.filePath(QStringLiteral("spielplan.ics"));
    const QString scriptPath = dir.filePath(QStringLiteral("read.py"));
    QFile ics(icsPath);
    QFile script(scriptPath);
    // A short write of the calendar counts as a failure; the empty result then makes the caller's
    // event count comparison fail instead of passing quietly.
    if (!ics.open(QIODevice::WriteOnly) || ics.write(calendar) != calendar.size() || !script.open(QIODevice::WriteOnly)
        || script.write(CalendarReader) < 0) {
        return {};
    }
    // Closing flushes both files, so Python reads their complete contents.
    ics.close();
    script.close();
    QProcess python;
    // The script path comes first and the calendar path second, so the calendar is sys.argv[1] in
    // the script.
    python.start(QStringLiteral("/usr/bin/python3"), {scriptPath, icsPath});
    // Waits up to 60 seconds; a timeout or a nonzero exit prints Python's stderr as a warning, so
    // an import error for icalendar shows in the test log.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    // SkipEmptyParts drops the empty piece after the final newline, so the list size equals the
    // number of events.
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class CalendarTest final : public QObject
{
    Q_OBJECT

private slots:
    void folding_data();
    void folding();
    void escaping();
    void readByAnIndependentParser_data();
    void readByAnIndependentParser();
    void uidStaysWhenTheResultArrives();
    void oneClubsFixtures();
};

void CalendarTest::folding_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("short") << QStringLiteral("SUMMARY:Hamburger SV - Werder Bremen");
    // The 75 and 76 rows probe the limit: 75 octets must stay on one line, 76 must fold.
    QTest::newRow("exactly 75 octets") << QString(75, QLatin1Char('x'));
    QTest::newRow("76 octets") << QString(76, QLatin1Char('x'));
    QTest::newRow("long ASCII") << QStringLiteral("DESCRIPTION:") + QString(300, QLatin1Char('a'));
    // 8 + 66 = 74 ASCII octets come before the umlauts, so the first two-octet ö would straddle
    // the 75-octet limit and the fold must come before it.
    QTest::newRow("umlauts across the fold") << QStringLiteral("SUMMARY:") + QString(66, QLatin1Char('a'))
                                                     + QStringLiteral("ööööööööö Mönchengladbach Fürth Düsseldorf");
    QTest::newRow("only two-octet letters") << QString(120, QChar(0x00FC));
    // U+20AC takes three octets in UTF-8, so 80 of them give 240 octets, and every fold must fall
    // between whole characters.
    QTest::newRow("three-octet signs") << QString(80, QChar(0x20AC));
}

void CalendarTest::folding()
{
    // Every folded piece has at most 75 octets, starts a UTF-8 sequence, and unfolding gives the line back.
    QFETCH(QString, line);
    const QByteArray folded = FoldCalendarLine(line);
    QVERIFY(folded.endsWith("\r\n"));
    // Drops the final CRLF and splits at LF; every piece but the last must then end in CR, since a
    // fold is CRLF followed by a space.
    const QList<QByteArray> pieces = folded.left(folded.size() - 2).split('\n');
    QByteArray unfolded;
    for (int i = 0; i < pieces.size(); ++i) {
        QByteArray piece = pieces[i];
        if (i + 1 < pieces.size()) {
            QVERIFY(piece.endsWith('\r'));
            piece.chop(1);
        }
        // The limit counts the leading space of a continuation piece, because the size is checked
        // before that space is removed.
        QVERIFY2(piece.size() <= 75, piece.constData());
        if (i > 0) {
            QVERIFY(piece.startsWith(' '));
            piece.remove(0, 1);
            // A byte of the form 10xxxxxx continues a UTF-8 sequence; the first byte after the
            // space must not be one, so no character is split across pieces.
            QVERIFY((uchar(piece.at(0)) & 0xC0) != 0x80);
        }
        unfolded += piece;
    }
    QCOMPARE(QString::fromUtf8(unfolded), line);
    // Folding happens exactly when the UTF-8 length exceeds 75: "exactly 75 octets" stays one
    // piece, "76 octets" becomes two.
    QCOMPARE(pieces.size() > 1, line.toUtf8().size() > 75);
}

void CalendarTest::escaping()
{
    // Comma, semicolon and backslash each gain a leading backslash, and a newline becomes the two
    // characters backslash and n.
    QCOMPARE(EscapeCalendarText(QStringLiteral("a,b;c\\d\ne")), QStringLiteral("a\\,b\\;c\\\\d\\ne"));
}

void CalendarTest::readByAnIndependentParser_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::newRow("1. Bundesliga") << LeagueId(0);
    QTest::newRow("2. Bundesliga") << LeagueId(1);
}

void CalendarTest::readByAnIndependentParser()
{
    // python3-icalendar reads every match, at its kick-off in UTC (Berlin
    // time, summer and winter), 105 minutes long, with its result when played.
    QFETCH(LeagueId, league);
    const std::unique_ptr<SeasonData> season = ParsedRealSeason(league);
    QVERIFY2(season, "the shipped real seasons cannot be read");
    const QDateTime stamp(QDate(2009, 6, 1), QTime(12, 0), Qt::UTC);
    // Club index -1 asks for the whole league; oneClubsFixtures passes a club index instead.
    const QByteArray calendar = FixturesCalendar(*season, league, -1, stamp);
    // No empty lines and no bare LF: every LF must be preceded by CR.
    QVERIFY(!calendar.contains("\r\n\r\n"));
    QVERIFY(calendar.count("\r\n") == calendar.count('\n'));
    const QStringList events = readWithIcalendar(calendar);
    // One event per match, e.g. 34 matchdays times 9 matches gives 306 for either Bundesliga.
    QCOMPARE(events.size(), MatchdayCount(league) * MatchesPerMatchday(league));

    const QTimeZone berlin("Europe/Berlin");
    QVERIFY(berlin.isValid());
    QSet<QString> uids;
    bool summer = false, winter = false;
    int index = 0;
    for (int day = 0; day < MatchdayCount(league); ++day) {
        for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
            const Match &match = (*season)(slot, league, day);
            // Relies on the reader listing events in the order the generator wrote them, matchday
            // by matchday and slot by slot.
            const QStringList fields = events[index++].split(QLatin1Char('\t'));
            QCOMPARE(fields.size(), 5);
            uids.insert(fields[0]);
            // KickOff holds the time as hh:mm at characters 9 to 13; placing it in Europe/Berlin
            // lets Qt pick the summer or winter offset for that date.
            const QDateTime local(KickOffDate(match.KickOff),
                                  QTime::fromString(match.KickOff.mid(9, 5), QStringLiteral("hh:mm")), berlin);
            QCOMPARE(fields[1], local.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm'Z'")));
            // 7200 seconds is summer time and 3600 is winter time; the season must contain both,
            // so the conversion is tested on both sides of the change.
            summer = summer || local.offsetFromUtc() == 7200;
            winter = winter || local.offsetFromUtc() == 3600;
            QCOMPARE(fields[2], QStringLiteral("105"));
            QCOMPARE(fields[3], match.Home + QStringLiteral(" - ") + match.Away);
            QVERIFY(fields[4].startsWith(QStringLiteral("%1. Spieltag, ").arg(day + 1)));
            // The result suffix appears exactly when the match is played; the script replaced
            // newlines in the description with "|".
            QCOMPARE(fields[4].endsWith(QStringLiteral("|Ergebnis: %1:%2").arg(match.HomeGoals).arg(match.AwayGoals)),
                     match.Played);
        }
    }
    QVERIFY(summer && winter);
    // Equal sizes mean no two events share a UID.
    QCOMPARE(uids.size(), events.size());
    // Around the change of 26 October 2008: 15:30 is 13:30 UTC before it and 14:30 UTC after it.
    if (league == 0) {
        // The raw file carries local time with a TZID, so the UTC values checked next come from
        // the reader applying the zone rules.
        QVERIFY(calendar.contains("DTSTART;TZID=Europe/Berlin:20081025T153000"));
        QVERIFY(events.filter(QStringLiteral("\t2008-10-25T13:30Z\t")).size() > 0);
        QVERIFY(calendar.contains("DTSTART;TZID=Europe/Berlin:20081101T153000"));
        QVERIFY(events.filter(QStringLiteral("\t2008-11-01T14:30Z\t")).size() > 0);
    }
}

void CalendarTest::uidStaysWhenTheResultArrives()
{
    const std::unique_ptr<SeasonData> season = ParsedRealSeason(0);
    QVERIFY2(season, "the shipped real seasons cannot be read");
    // Both calendars use the same stamp, so only the result can make them differ.
    const QDateTime stamp(QDate(2008, 9, 1), QTime(8, 0), Qt::UTC);
    // The copy is edited, so the original season stays played for the second calendar.
    SeasonData before = *season;
    Match &match = before(3, 0, 10);
    // Marking the match unplayed removes the result from its description.
    match.Played = false;
    const QByteArray open = FixturesCalendar(before, 0, -1, stamp);
    const QByteArray played = FixturesCalendar(*season, 0, -1, stamp);
    const auto uidsOf = [](const QByteArray &calendar) {
        QByteArrayList uids;
        for (const QByteArray &line : calendar.split('\n'))
            if (line.startsWith("UID:"))
                uids << line;
        return uids;
    };
    // The UIDs are identical and in the same order, so a calendar client updates the event instead
    // of adding a second one.
    QCOMPARE(uidsOf(open), uidsOf(played));
    // The bodies still differ, which shows the result change was written.
    QVERIFY(open != played);
    // DTSTAMP is the stamp in UTC basic format: 2008-09-01 08:00 becomes 20080901T080000Z.
    QVERIFY(played.contains("DTSTAMP:20080901T080000Z\r\n"));
}

void CalendarTest::oneClubsFixtures()
{
    // One club's calendar holds its 34 matches, home and away.
    const std::unique_ptr<SeasonData> season = ParsedRealSeason(0);
    QVERIFY2(season, "the shipped real seasons cannot be read");
    const QByteArray calendar = FixturesCalendar(*season, 0, 4, QDateTime(QDate(2009, 1, 1), QTime(0, 0), Qt::UTC));
    const QStringList events = readWithIcalendar(calendar);
    // 34 = 17 home plus 17 away matches against the other clubs of an 18-club league.
    QCOMPARE(events.size(), 34);
    for (const QString &event : events)
        QVERIFY(event.split(QLatin1Char('\t')).value(3).contains(ClubName(0, 4)));
    // The calendar name joins the short league name, the season and the club name, ending in CRLF.
    QVERIFY(calendar.contains((QStringLiteral("X-WR-CALNAME:") + LeagueName(0, false) + QStringLiteral(" 2008/2009 - ")
                               + ClubName(0, 4) + QStringLiteral("\r\n")).toUtf8()));
}

QTEST_GUILESS_MAIN(CalendarTest)
#include "tst_calendar.moc"
