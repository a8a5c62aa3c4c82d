/*
 * Checks that the report printer turns season data into fixed-width text lines, each with a font
 * size and a bold flag. Separate tests cover the title block, one matchday's match lines, the
 * table with its zone separators, and the footer, and compare columns against hand-laid examples.
 * BuildReport is then checked to join these sections in order according to two flags. PrintReport
 * is checked against scripted dialogs, a recording printer and recorded prompts. Most tests build
 * a fresh SeasonData from test-support generators; tests that change the default locale depend on
 * cleanup to restore it.
 */
#include "core/Prompts.h"
#include "core/Standings.h"
#include "data/SeasonParser.h"
#include "core/Weekdays.h"
#include "reports/PrintReport.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/PrintChecks.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ReportSeasons.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace fux;

namespace {
// The layout examples write a space as "·".
QString dotted(const char *text)
{
    // Turns each middle dot back into a real space, so an example with runs of spaces can be
    // counted column by column in the source.
    return QString::fromUtf8(text).replace(QChar(u'·'), QLatin1Char(' '));
}

// Two leading spaces plus 68 dashes, 70 characters in all, one more than the 69-character header
// and table rows.
const QString SeparatorLine = QStringLiteral("  ") + QString(68, QLatin1Char('-'));
// The header shared by the table tests; several loops skip it to find club rows, which have the
// same length.
const QString HeaderLine = dotted("···········MANNSCHAFT··············SP····S··U··N···TORE····DIFF···PKT");

// Linear scan for an exact text match; returns the first index at or after from, or -1 if no line
// matches.
int lineIndex(const ReportLines &lines, const QString &text, int from = 0)
{
    for (int i = from; i < lines.size(); ++i)
        if (lines.at(i).text == text)
            return i;
    return -1;
}
} // namespace

// The time every report of these tests is dated.
const QDateTime ReportTime(QDate(2008, 12, 7), QTime(10, 15, 0));

// Qt Test runs each private slot as one test, and runs init before and cleanup after every one of
// them.
class PrintReportTest final : public QObject
{
    Q_OBJECT

    std::unique_ptr<SeasonData> m_season;

private slots:
    void init();
    void cleanup();
    void title_data();
    void title();
    void matchLines_data();
    void matchLines();
    void weekdayIgnoresSystemLanguage_data();
    void weekdayIgnoresSystemLanguage();
    void tableRowOfTheExample();
    void tableRowsAndSeparators_data();
    void tableRowsAndSeparators();
    void firstMatchdayHasNoPreviousRank();
    void negativeGoalDifference();
    void realSeasonFinalTable();
    void sectionsByFlags_data();
    void sectionsByFlags();
    void footer_data();
    void footer();
    void printReportAsksForPrinter();
    void printReportCancelled();
    void printReportFailureShown();
};

void PrintReportTest::init()
{
    // Every Qt warning fails the test function that prints it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Each test gets a new, empty season, so data generated by one printing test never reaches
    // another.
    m_season = std::make_unique<SeasonData>();
}

void PrintReportTest::cleanup()
{
    // QLocale::setDefault is process-wide, so the English default set by the weekday and footer
    // tests would otherwise carry into later tests.
    QLocale::setDefault(QLocale::c());
}

void PrintReportTest::title_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<QString>("titleLine");
    QTest::addColumn<int>("lastSlot");

    // The league index is passed as a plain int; lastSlot is 8 for the 18-club leagues and 9 for
    // league 2, which needs a tenth match slot for 20 clubs.
    QTest::newRow("1. Bundesliga") << 0 << dotted("··Tabelle·der·1.·Fußball·Bundesliga·08/09") << 8;
    QTest::newRow("3. Bundesliga") << 2 << QStringLiteral("  Tabelle der 3. Fußball Bundesliga 08/09") << 9;
    QTest::newRow("Regionalliga Süd") << 5 << QStringLiteral("  Tabelle der Fußball Regionalliga Süd 08/09") << 8;
}

void PrintReportTest::title()
{
    // The title names the league, then matchday md with the first and last kick-off in stored order.
    QFETCH(int, league);
    QFETCH(int, lastSlot);
    SeasonData season;
    test::PutMatch(season, league, 4, 0, 1, 2, -1, -1, QStringLiteral("19.09.08 20:30"));
    test::PutMatch(season, league, 4, 1, 3, 4, -1, -1, QStringLiteral("22.09.08 20:30"));
    // The last slot kicks off one day before slot 1. The expected range still ends on that last
    // slot's date, so the range is taken from stored order, not from the latest date.
    test::PutMatch(season, league, 4, lastSlot, 5, 6, -1, -1, QStringLiteral("21.09.08 17:30"));
    ReportLines lines;
    // Matchday 5 is passed here while the matches were stored at 4, so the printer is called with
    // a one-based matchday.
    PrintTitle(lines, season, 5, league);

    // Eight lines: empty size-13 spacers around a size-16 title at index 2 and a bold matchday
    // heading at index 5.
    QCOMPARE(lines.size(), 8);
    for (const int empty : {0, 1, 3, 4, 6, 7}) {
        QVERIFY(lines.at(empty).text.isEmpty());
        QCOMPARE(lines.at(empty).size, 13);
        QVERIFY(!lines.at(empty).bold);
    }
    QTEST(lines.at(2).text, "titleLine");
    QCOMPARE(lines.at(2).size, 16);
    QVERIFY(!lines.at(2).bold);
    QCOMPARE(lines.at(5), (ReportLine{dotted("··5.·Spieltag·(19.09.08·bis·21.09.08)"), 13, true}));
}

void PrintReportTest::matchLines_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("away");
    QTest::addColumn<int>("homeGoals");
    QTest::addColumn<int>("awayGoals");
    QTest::addColumn<QString>("kickOff");
    QTest::addColumn<QString>("expected");

    // Columns: two spaces, two-letter weekday, space, eight-character date, two spaces, then the
    // home name padded to 24, which puts " - " at column 39.
    QTest::newRow("played") << "Hertha BSC" << "Bayern München" << 2 << 1 << "20.09.08 15:30"
                            << dotted("··Sa·20.09.08··Hertha·BSC···············-·Bayern·München··········2:1··");
    // An unplayed match, with goals -1 and Played false, prints only the colon where the score
    // would be.
    QTest::newRow("not played") << "VfL Bochum" << "Hamburger SV" << -1 << -1 << "21.09.08 17:30"
                                << dotted("··So·21.09.08··VfL·Bochum···············-·Hamburger·SV·············:···");
    QTest::newRow("two-digit goals") << "Bayern München" << "Energie Cottbus" << 10 << 0 << "19.09.08 20:30"
                                     << dotted("··Fr·19.09.08··Bayern·München···········-·Energie·Cottbus········10:0··");
    // The expected text keeps the whole away name, so that row is wider than the others.
    QTest::newRow("away name longer than its field")
        << "Kickers Offenbach" << "Eintracht Braunschweig II" << 1 << 1 << "14.09.08 14:00"
        << dotted("··So·14.09.08··Kickers·Offenbach········-·Eintracht·Braunschweig·II··1:1··");
}

void PrintReportTest::matchLines()
{
    // Every match is one line: weekday, date, home padded to 24, away padded to 22, score.
    QFETCH(QString, home);
    QFETCH(QString, away);
    QFETCH(int, homeGoals);
    QFETCH(int, awayGoals);
    QFETCH(QString, kickOff);
    SeasonData season;
    Match &match = season(0, 0, 4);
    match.Home = home;
    match.Away = away;
    match.HomeGoals = int16_t(homeGoals);
    match.AwayGoals = int16_t(awayGoals);
    // Played is derived from the goals, so only the "not played" row, with -1 goals, stores an
    // unplayed match.
    match.Played = homeGoals >= 0;
    match.KickOff = kickOff;
    ReportLines lines;
    PrintMatchday(lines, season, 5, 0);

    // League 0 has nine match slots, so nine match lines come first and four empty size-13 lines
    // follow.
    QCOMPARE(lines.size(), 9 + 4);
    QTEST(lines.at(0).text, "expected");
    QCOMPARE(lines.at(0).size, 13);
    QVERIFY(!lines.at(0).bold);
    for (int i = 9; i < 13; ++i)
        QCOMPARE(lines.at(i), (ReportLine{QString(), 13, false}));
}

void PrintReportTest::weekdayIgnoresSystemLanguage_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("fullName");

    // The rows start from a Sunday and advance one day at a time, so names[i] lines up with each
    // date's weekday; the short form is the name's first two letters.
    const char *names[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    for (int i = 0; i < 7; ++i)
        QTest::newRow(names[i]) << QDate(2008, 9, 14).addDays(i) << QString::fromLatin1(names[i]).left(2)
                                << QString::fromLatin1(names[i]);
}

void PrintReportTest::weekdayIgnoresSystemLanguage()
{
    // With an English default language the report still reads So, Mo, ... and the full German names.
    QFETCH(QDate, date);
    QFETCH(QString, shortName);
    // English is the default locale only for this test; the comparisons below show the weekday
    // names do not come from it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SeasonData season;
    test::PutMatch(season, 0, 0, 0, 0, 1, 1, 0, date.toString(QStringLiteral("dd.MM.yy")) + " 15:30");
    ReportLines lines;
    PrintMatchday(lines, season, 1, 0);
    // The weekday sits at columns 2 and 3 of the match line, after the two leading spaces.
    QCOMPARE(lines.at(0).text.mid(2, 2), shortName);
    QTEST(GermanWeekdayName(date), "fullName");
}

void PrintReportTest::tableRowOfTheExample()
{
    // Header and row of the layout example: rank 1 after rank 3, 34 20 8 6 71:30 41 68.
    const SeasonData season = test::HerthaSeason();
    ReportLines lines;
    PrintTable(lines, season, 34, 0);
    QCOMPARE(lines.at(0), (ReportLine{HeaderLine, 13, true}));
    QCOMPARE(HeaderLine.size(), 69);
    // Row layout traced: "%5d.(%2d) " gives 11 characters, the name padded to 24 ends at column
    // 35, and the numeric block adds 34, 69 in all.
    QCOMPARE(lines.at(1), (ReportLine{dotted("····1.(·3)·Hertha·BSC··············34···20··8··6···71:30·····41····68"), 13, false}));
    QCOMPARE(lines.at(2).text, SeparatorLine);
    QCOMPARE(SeparatorLine.size(), 70);
}

void PrintReportTest::tableRowsAndSeparators_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("separatorsAfter");

    QTest::newRow("1. Bundesliga") << 0 << 18 << QList<int>{1, 2, 3, 5, 15, 16};
    QTest::newRow("2. Bundesliga") << 1 << 18 << QList<int>{2, 3, 15, 16};
    QTest::newRow("3. Bundesliga") << 2 << 20 << QList<int>{2, 3, 17};
    QTest::newRow("Regionalliga Nord") << 3 << 18 << QList<int>{1, 15};
    QTest::newRow("Regionalliga West") << 4 << 18 << QList<int>{1, 16};
    QTest::newRow("Regionalliga Süd") << 5 << 18 << QList<int>{1, 16};
}

void PrintReportTest::tableRowsAndSeparators()
{
    // One row per club in rank order, a separator line before each new zone, four empty lines after.
    QFETCH(int, league);
    QFETCH(int, rows);
    QFETCH(QList<int>, separatorsAfter);
    SeasonData season;
    // A whole generated season for the league, where 7 is passed to the generator and not read by
    // the test.
    test::GenerateFullSeason(season, league, 7);
    ReportLines lines;
    PrintTable(lines, season, 20, league);

    // One header, one line per club, one per separator, then four empty lines; league 0 gives 1 +
    // 18 + 6 + 4 = 29.
    QCOMPARE(lines.size(), 1 + rows + separatorsAfter.size() + 4);
    Standings expected;
    int16_t matchday = 20;
    // CalcTable takes the matchday by reference, hence the separate int16_t variable, and gives
    // the ranking the printed rows must match.
    CalcTable(season, expected, league, matchday, ReportTime.date());
    int rank = 0;
    QList<int> seenSeparators;
    for (int i = 1; i < lines.size() - 4; ++i) {
        const ReportLine &line = lines.at(i);
        QCOMPARE(line.size, 13);
        QVERIFY(!line.bold);
        if (line.text == SeparatorLine) {
            // Recording the number of club rows already seen gives the rank each separator
            // follows, for example {1, 2, 3, 5, 15, 16} for league 0.
            seenSeparators << rank;
            continue;
        }
        ++rank;
        // The rank is right-aligned in five columns and followed by ".(", seven characters, for
        // example "    1.(".
        QCOMPARE(line.text.left(7), QStringLiteral("%1.(").arg(rank, 5));
        const StandingRow &row = expected(league, expected.clubAtRank(league, rank));
        QCOMPARE(line.text.mid(11, 24).trimmed(), row.Name);
        // Points occupy the last four columns, 65 to 68.
        QCOMPARE(line.text.mid(65).toInt(), int(row.Points));
        QCOMPARE(line.text.size(), 69);
    }
    QCOMPARE(rank, rows);
    QCOMPARE(seenSeparators, separatorsAfter);
    for (int i = lines.size() - 4; i < lines.size(); ++i)
        QVERIFY(lines.at(i).text.isEmpty());
}

void PrintReportTest::firstMatchdayHasNoPreviousRank()
{
    // After matchday 1 every row shows "--" for the previous rank; after matchday 2 a number.
    SeasonData season;
    test::GenerateFullSeason(season, 0, 3);
    ReportLines first;
    PrintTable(first, season, 1, 0);
    ReportLines second;
    PrintTable(second, season, 2, 0);
    int rows = 0;
    for (const ReportLine &line : first) {
        // Club rows are found by their 69-character length; the header has the same length, so it
        // is excluded by text.
        if (line.text.size() == 69 && line.text != HeaderLine) {
            // Columns 5 to 10 hold the dot, the bracketed previous rank and a space; after
            // matchday 1 it reads "--".
            QCOMPARE(line.text.mid(5, 6), QStringLiteral(".(--) "));
            ++rows;
        }
    }
    QCOMPARE(rows, 18);
    // Three spaces, a two-column rank, then a two-column previous rank in brackets; each digit
    // pair allows 1 to 19 only, and 18 clubs fit.
    static const QRegularExpression numbered(QStringLiteral("^ {3}[ 1][0-9]\\.\\([ 1][0-9]\\) "));
    for (const ReportLine &line : second)
        if (line.text.size() == 69 && line.text != HeaderLine)
            QVERIFY2(numbered.match(line.text).hasMatch(), qPrintable(line.text));
}

void PrintReportTest::negativeGoalDifference()
{
    // A goal difference of -7 prints as two spaces, minus and digit in its 4-column field.
    SeasonData season;
    // The only match of matchday 1 is a 0:7 home defeat for club 10, so its row has 0 goals for, 7
    // against, difference -7 and 0 points.
    test::PutMatch(season, 0, 0, 0, 10, 11, 0, 7, QStringLiteral("16.08.08 15:30")); // Karlsruhe - Bochum
    ReportLines lines;
    PrintTable(lines, season, 1, 0);
    int found = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).text.mid(11, 24).trimmed() == QStringLiteral("Karlsruher SC"))
            found = i;
    QVERIFY(found > 0);
    const QString row = lines.at(found).text;
    // Goals for fill columns 49 to 52, so 0 prints as three spaces and a digit.
    QCOMPARE(row.mid(49, 4), QStringLiteral("   0"));
    // Goals against are left-aligned after the colon: ":7" and then three spaces of padding.
    QCOMPARE(row.mid(53, 5), QStringLiteral(":7   "));
    // The difference is right-aligned in columns 59 to 62, so the minus sign takes one of the
    // field's columns: "  -7".
    QCOMPARE(row.mid(59, 4), QStringLiteral("  -7"));
    QCOMPARE(row.mid(63), QStringLiteral("     0"));
}

void PrintReportTest::realSeasonFinalTable()
{
    // The real 2008/09 Bundesliga after matchday 34 prints the published final table.
    const QString text = test::realSeasonText(0);
    QVERIFY(!text.isEmpty());
    QFile published(test::finalTablePath(0));
    QVERIFY(published.open(QIODevice::ReadOnly));
    SeasonData season;
    Standings parsed;
    SilentStatusProgress status;
    ParseSeason(season, parsed, text, status, 0);
    Standings before;
    // The previous-rank column for matchday 34 is checked against the ranks after matchday 33,
    // calculated here separately.
    int16_t matchday = 33;
    CalcTable(season, before, 0, matchday, ReportTime.date());

    ReportLines lines;
    PrintTable(lines, season, 34, 0);
    QStringList rows;
    for (const ReportLine &line : lines)
        if (line.text != HeaderLine && line.text != SeparatorLine && !line.text.isEmpty())
            rows << line.text;
    // Each line of the published file is tab-separated: rank, club index, name, then eight numbers
    // for games, wins, draws, losses, goals for, goals against, difference and points.
    const QStringList table = QString::fromUtf8(published.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), table.size());
    for (int i = 0; i < table.size(); ++i) {
        const QStringList f = table.at(i).split(QLatin1Char('\t'));
        const int club = f[1].toInt();
        // Builds each expected row with the same field widths as the printer, so any column or
        // padding difference fails the comparison.
        const QString expected =
            QString::asprintf("%5d.(%2d) ", f[0].toInt(), int(before(0, club).Rank)) + f[2].leftJustified(24)
            + QString::asprintf("%2d   %2d %2d %2d %4d:%-4d %4d  %4d", f[3].toInt(), f[4].toInt(), f[5].toInt(),
                                f[6].toInt(), f[7].toInt(), f[8].toInt(), f[9].toInt(), f[10].toInt());
        QCOMPARE(rows.at(i), expected);
    }
}

void PrintReportTest::sectionsByFlags_data()
{
    QTest::addColumn<bool>("printTable");
    QTest::addColumn<bool>("printDay");
    QTest::addColumn<int>("matchLines");
    QTest::addColumn<bool>("hasTable");

    // matchLines is 9 when the matchday section is printed, one per match slot of league 0.
    QTest::newRow("cmdPrintTable") << true << false << 0 << true;
    QTest::newRow("cmdPrintDay") << false << true << 9 << false;
    QTest::newRow("cmdPrintTableDay") << true << true << 9 << true;
}

void PrintReportTest::sectionsByFlags()
{
    // The flags choose the sections; title first, matchday before table, footer last.
    QFETCH(bool, printTable);
    QFETCH(bool, printDay);
    QFETCH(int, matchLines);
    QFETCH(bool, hasTable);
    SeasonData season;
    test::GenerateFullSeason(season, 0, 11);
    const ReportLines lines = BuildReport(season, 3, 0, printTable, printDay, ReportTime);

    // The title block is printed for every flag combination, including its matchday heading at
    // index 5.
    QCOMPARE(lines.at(2).text, QStringLiteral("  Tabelle der 1. Fußball Bundesliga 08/09"));
    QVERIFY(lines.at(5).text.startsWith(QStringLiteral("  3. Spieltag (")));
    int matches = 0;
    int lastMatch = -1;
    for (int i = 0; i < lines.size(); ++i) {
        // Match lines are recognised by " - " at column 39, right after the 24-column home name.
        if (lines.at(i).text.mid(39, 3) == QStringLiteral(" - ")) {
            ++matches;
            lastMatch = i;
        }
    }
    QCOMPARE(matches, matchLines);
    const int header = lineIndex(lines, HeaderLine);
    QCOMPARE(header >= 0, hasTable);
    if (matches && hasTable)
        QVERIFY(lastMatch < header);
    // Title 8, matchday 9 + 4, table 1 + 18 + 6 + 4, footer 1; with both flags set that is 51
    // lines.
    const int expectedSize = 8 + (printDay ? 9 + 4 : 0) + (printTable ? 1 + 18 + 6 + 4 : 0) + 1;
    QCOMPARE(lines.size(), expectedSize);
    QCOMPARE(lines.constLast().size, 10);
    QVERIFY(lines.constLast().text.endsWith(QStringLiteral("FUX v2.0.0")));
}

void PrintReportTest::footer_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");

    QTest::newRow("example") << QDateTime(QDate(2008, 12, 7), QTime(10, 15, 0))
                             << dotted("··Sonntag,·07.12.2008··10:15:00···················FUX·v2.0.0");
    // Ten letters, the longest weekday name, so the padding shrinks by three against the example
    // while the version text keeps its column.
    QTest::newRow("longest weekday") << QDateTime(QDate(2009, 5, 21), QTime(9, 5, 7))
                                     << dotted("··Donnerstag,·21.05.2009··09:05:07················FUX·v2.0.0");
}

void PrintReportTest::footer()
{
    // The footer: full German weekday, date, time, padded so that "FUX v2.0.0" starts in column 51.
    QFETCH(QDateTime, now);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ReportLines lines;
    PrintFooter(lines, now);
    QCOMPARE(lines.size(), 1);
    QTEST(lines.at(0).text, "expected");
    QCOMPARE(lines.at(0).size, 10);
    QVERIFY(!lines.at(0).bold);
    // Index 50 is column 51 counted from one, whatever the weekday's length.
    QCOMPARE(lines.at(0).text.indexOf(QStringLiteral("FUX v")), 50);
}

void PrintReportTest::printReportAsksForPrinter()
{
    // The print command asks for a printer, makes it the program's printer and prints the report of the season data.
    test::GenerateFullSeason(*m_season, 1, 5);
    test::ScriptedFileDialogs dialogs;
    dialogs.confirmPrinter(QStringLiteral("Laser"));
    test::RecordingReportPrinter printer;
    test::RecordingPrompts prompts;
    // The first argument after ReportTime is the matchday and the next is the league, then the
    // table and matchday flags, matching BuildReport's order.
    PrintReport(*m_season, ReportTime, 4, 1, true, true, dialogs, printer, prompts);

    QCOMPARE(dialogs.printerRequests.size(), 1);
    QCOMPARE(dialogs.madeCurrent, QStringList{QStringLiteral("Laser")});
    QCOMPARE(printer.printed.size(), 1);
    // What reaches the printer must equal a report built directly with the same arguments.
    QCOMPARE(printer.printed.constFirst(), BuildReport(*m_season, 4, 1, true, true, ReportTime));
    QVERIFY(prompts.shown.isEmpty());
    }

void PrintReportTest::printReportCancelled()
{
    // A cancelled printer dialog prints nothing and shows nothing.
    test::ScriptedFileDialogs dialogs;
    test::RecordingReportPrinter printer;
    test::RecordingPrompts prompts;
    // The dialogs get no confirmed printer in this test, so the request counts as cancelled.
    PrintReport(*m_season, ReportTime, 1, 0, true, false, dialogs, printer, prompts);
    QVERIFY(printer.printed.isEmpty());
    QVERIFY(prompts.shown.isEmpty());
    QVERIFY(dialogs.madeCurrent.isEmpty());
}

void PrintReportTest::printReportFailureShown()
{
    // A failure of the printing system is shown as a German message with the exclamation icon.
    test::ScriptedFileDialogs dialogs;
    dialogs.confirmPrinter(QStringLiteral("Laser"));
    test::RecordingReportPrinter printer;
    // A non-empty failWith makes the recording printer fail with that text instead of recording a
    // report.
    printer.failWith = QStringLiteral("Der Drucker konnte nicht geöffnet werden.");
    test::RecordingPrompts prompts;
    PrintReport(*m_season, ReportTime, 1, 0, false, true, dialogs, printer, prompts);
    QCOMPARE(prompts.shown.size(), 1);
    // The message starts with a fixed German sentence and must also contain the printer's own
    // error text.
    QVERIFY(prompts.shown.constFirst().text.startsWith(QStringLiteral("Der Bericht konnte nicht gedruckt werden.")));
    QVERIFY(prompts.shown.constFirst().text.contains(printer.failWith));
    QCOMPARE(prompts.shown.constFirst().icon, MessageIcon::Exclamation);
}

QTEST_MAIN(PrintReportTest)
#include "tst_printreport.moc"
