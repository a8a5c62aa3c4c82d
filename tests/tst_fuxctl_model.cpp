/*
 * Runs the fuxctl command-line program as a child process and checks its tab-separated output. The
 * output is compared against published final tables, against tables computed in-process from the
 * same season file, and against a small generated season. runFuxctl starts the binary with the
 * given arguments, writes optional text to stdin and controls FUX_TODAY, and returns the exit code
 * and both output streams. The tests cover the table and history subcommands, reading from stdin,
 * resolving matchday -1 to the current one, every table kind, and rejecting bad arguments with
 * status 2.
 */
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "core/TableKind.h"
#include "data/SeasonParser.h"
#include "testsupport/RealSeasons.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    // Stays -1 when the process could not start or did not exit normally, so such runs fail every
    // status check.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runFuxctl(const QStringList &args, const QByteArray &input = QByteArray(), const QByteArray &today = QByteArray())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Drops any inherited FUX_TODAY, so the caller's environment cannot shift the current
    // matchday; it is set only when today is given.
    environment.remove(QStringLiteral("FUX_TODAY"));
    if (!today.isEmpty())
        environment.insert(QStringLiteral("FUX_TODAY"), QString::fromLatin1(today));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FUXCTL_PATH), args);
    if (!process.waitForStarted())
        return {};
    // Input is always written and stdin is closed, even when the input is empty, so a program
    // reading stdin sees end of input instead of waiting.
    process.write(input);
    process.closeWriteChannel();
    // Waits up to 30 seconds; the streams are read whatever happened.
    process.waitForFinished(30000);
    Run run;
    // A crash maps to -1 instead of whatever exit code Qt reports for it.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Matchdays 1..3 of the 1. Bundesliga, a week apart, ending in a line end.
// Only the first match has a result: Bayern München 2:1 Werder Bremen. Every
// slot carries its kick-off, since the matchday search stops at a missing one.
const QByteArray ThreeMatchdays = [] {
    QByteArray text;
    // Each entry's text is written only into the first slot of its matchday; the other slots begin
    // with an empty field.
    const char *days[] = {"1|1508082030", "2|2208082030", "3|2908082030"};
    for (const char *day : days) {
        for (int slot = 0; slot < 9; ++slot) {
            // Slot n pairs clubs 2n and 2n+1, so clubs 0 to 17 play and 18 and 19 never do. The
            // very first slot reads 1|1508082030|0|1|2|1; and the next one ||2|3||;. Only while
            // text is still empty does a slot get the 2|1 score.
            text += QByteArray(slot == 0 ? day : "|") + '|' + QByteArray::number(2 * slot) + '|'
                    + QByteArray::number(2 * slot + 1) + (text.isEmpty() ? "|2|1" : "||") + ';';
        }
    }
    // Removes the separator after the last slot before appending CR LF.
    text.chop(1);
    return text + "\r\n";
}();

} // namespace

class FuxctlModelTest final : public QObject
{
    Q_OBJECT

private slots:
    void tableOfRealSeason_data();
    void tableOfRealSeason();
    void tableFromStandardInput_data();
    void tableFromStandardInput();
    void currentMatchday_data();
    void currentMatchday();
    void historyOfRealSeason();
    void tableOfEachKind_data();
    void tableOfEachKind();
    void badArguments_data();
    void badArguments();
};

void FuxctlModelTest::tableOfRealSeason_data()
{
    QTest::addColumn<int>("league");
    QTest::newRow("1. Bundesliga") << 0;
    QTest::newRow("2. Bundesliga") << 1;
}

// fuxctl table prints the real season's table after matchday 34 exactly as published, empty slots last.
void FuxctlModelTest::tableOfRealSeason()
{
    QFETCH(int, league);
    const QString dir = fux::test::realSeasonsDir();
    QFile published(fux::test::finalTablePath(league));
    QVERIFY(published.open(QIODevice::ReadOnly));

    const Run run = runFuxctl({QStringLiteral("table"), QStringLiteral("--league"), QString::number(league),
                               QStringLiteral("--matchday"), QStringLiteral("34"),
                               dir + QStringLiteral("/league%1.txt").arg(league)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // Header, the published rows, then clubs 18 and 19 at ranks 19 and 20 with no name, all counts
    // zero and a goal difference of -99.
    const QByteArray expected = "matchday\t34\n" + published.readAll().trimmed()
                                + "\n19\t18\t\t0\t0\t0\t0\t0\t0\t0\t-99\n20\t19\t\t0\t0\t0\t0\t0\t0\t0\t-99\n";
    QCOMPARE(run.out, expected);
}

void FuxctlModelTest::tableFromStandardInput_data()
{
    QTest::addColumn<QStringList>("fileArgs");
    QTest::newRow("no file") << QStringList();
    QTest::newRow("dash") << QStringList{QStringLiteral("-")};
}

// Without a file, or with "-", the season text comes from stdin; names leave as UTF-8.
void FuxctlModelTest::tableFromStandardInput()
{
    QFETCH(QStringList, fileArgs);
    const Run run = runFuxctl(QStringList{QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0"),
                                          QStringLiteral("--matchday"), QStringLiteral("1")}
                                  + fileArgs,
                              ThreeMatchdays);
    QCOMPARE(run.exitCode, 0);
    // Header, 20 rows and the empty piece after the final line end make 22 parts.
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.size(), 22);
    QCOMPARE(lines[0], QByteArray("matchday\t1"));
    // Club 0 won 2:1: one played, one won, difference 1, 3 points; the name leaves as UTF-8 bytes.
    QCOMPARE(lines[1], QByteArray("1\t0\tBayern M\xc3\xbcnchen\t1\t1\t0\t0\t2\t1\t1\t3"));
    // Club 1 lost 1:2, and its difference of -1 puts it at rank 18, below the sixteen clubs that
    // have not played.
    QCOMPARE(lines[18], QByteArray("18\t1\tWerder Bremen\t1\t0\t0\t1\t1\t2\t-1\t0"));
    QCOMPARE(lines[21], QByteArray());
}

void FuxctlModelTest::currentMatchday_data()
{
    QTest::addColumn<QStringList>("todayArgs");
    QTest::addColumn<QByteArray>("environmentToday");
    QTest::addColumn<QByteArray>("firstLine");

    // A today on a matchday's own day gives that matchday; one closer to the next matchday gives
    // the next.
    QTest::newRow("--today on matchday 2") << QStringList{QStringLiteral("--today"), QStringLiteral("2008-08-22")}
                                           << QByteArray() << QByteArray("matchday\t2");
    QTest::newRow("--today nearer matchday 3") << QStringList{QStringLiteral("--today"), QStringLiteral("2008-08-27")}
                                               << QByteArray() << QByteArray("matchday\t3");
    // Without --today, the value arrives through FUX_TODAY from runFuxctl's third argument.
    QTest::newRow("program clock") << QStringList() << QByteArray("2008-08-16") << QByteArray("matchday\t1");
    // --today wins over FUX_TODAY, and a day past the last matchday gives matchday 3, the last.
    QTest::newRow("--today wins over the clock") << QStringList{QStringLiteral("--today"), QStringLiteral("2009-05-01")}
                                                 << QByteArray("2008-08-16") << QByteArray("matchday\t3");
}

// Matchday -1 becomes the current matchday of the given or the program's today and is printed.
void FuxctlModelTest::currentMatchday()
{
    QFETCH(QStringList, todayArgs);
    QFETCH(QByteArray, environmentToday);
    QFETCH(QByteArray, firstLine);

    const Run run = runFuxctl(QStringList{QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0"),
                                          QStringLiteral("--matchday"), QStringLiteral("-1")}
                                  + todayArgs,
                              ThreeMatchdays, environmentToday);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.split('\n').value(0), firstLine);
}

// fuxctl history prints 20 clubs with 38 ranks; after matchday 34 they are the published ranks.
void FuxctlModelTest::historyOfRealSeason()
{
    const QString dir = fux::test::realSeasonsDir();
    QFile published(fux::test::finalTablePath(0));
    QVERIFY(published.open(QIODevice::ReadOnly));
    QMap<int, int> finalRank; // club -> rank
    for (const QByteArray &line : published.readAll().trimmed().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        // Published lines start with rank and then club; the map inverts them to club to rank.
        finalRank[f[1].toInt()] = f[0].toInt();
    }
    // Clubs 18 and 19 are expected at ranks 19 and 20, as in the table output.
    finalRank[18] = 19;
    finalRank[19] = 20;

    QFile season(dir + QStringLiteral("/league0.txt"));
    QVERIFY(season.open(QIODevice::ReadOnly));
    const Run run = runFuxctl({QStringLiteral("history"), QStringLiteral("--league"), QStringLiteral("0")},
                              season.readAll());
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 20);
    for (int club = 0; club < 20; ++club) {
        const QList<QByteArray> f = lines[club].split('\t');
        // Club number followed by one rank per matchday 1 to 38, hence 39 fields.
        QCOMPARE(f.size(), 39);
        QCOMPARE(f[0].toInt(), club);
        // From matchday 34 on, every rank must equal the final rank, including the trailing
        // matchdays.
        for (int matchday = 34; matchday <= 38; ++matchday)
            QCOMPARE(f[matchday].toInt(), finalRank.value(club));
    }
}

void FuxctlModelTest::tableOfEachKind_data()
{
    QTest::addColumn<fux::TableKind>("kind");
    // One row per table kind, named by its key.
    for (const fux::TableKind kind : fux::TableKinds())
        QTest::newRow(qPrintable(fux::TableKindKey(kind))) << kind;
}

// --kind prints the table of that kind, in the same columns as the overall table.
void FuxctlModelTest::tableOfEachKind()
{
    QFETCH(fux::TableKind, kind);
    const QString dir = fux::test::realSeasonsDir();
    const fux::LeagueId league = 1;
    const Run run = runFuxctl({QStringLiteral("table"), QStringLiteral("--league"), QString::number(league),
                               QStringLiteral("--matchday"), QStringLiteral("30"), QStringLiteral("--kind"),
                               fux::TableKindKey(kind), dir + QStringLiteral("/league1.txt")});
    QCOMPARE(run.exitCode, 0);

    const std::unique_ptr<fux::SeasonData> season = fux::test::ParsedRealSeason(league);
    QVERIFY(season);
    // The same table computed in-process, so the program must match StandingsOfKind row for row.
    const fux::Standings table = fux::StandingsOfKind(*season, 30, league, kind);
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.value(0), QByteArray("matchday\t30"));
    for (int rank = 1; rank <= fux::TeamCount(league); ++rank) {
        const int club = table.clubAtRank(league, rank);
        const fux::StandingRow &row = table(league, club);
        // Eleven columns: rank, club, name, played, won, drawn, lost, goals for, goals against,
        // difference, points.
        const QByteArray expected = QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t%10\t%11")
                                        .arg(rank).arg(club).arg(row.Name).arg(row.Played).arg(row.Won)
                                        .arg(row.Drawn).arg(row.Lost).arg(row.GoalsFor).arg(row.GoalsAgainst)
                                        .arg(row.GoalDiff).arg(row.Points)
                                        .toUtf8();
        QCOMPARE(lines.value(rank), expected);
    }
    // Home matches alone: 15 of 30 for every club.
    if (kind == fux::TableKind::Home)
        QVERIFY(lines.value(1).split('\t').value(3) == "15");
}

void FuxctlModelTest::badArguments_data()
{
    QTest::addColumn<QStringList>("args");

    // A path that cannot exist, for the unreadable-file rows.
    const QString missing = QStringLiteral("/nonexistent/league0.txt");
    QTest::newRow("table without league") << QStringList{"table", "--matchday", "3"};
    QTest::newRow("table league 6") << QStringList{"table", "--league", "6", "--matchday", "3"};
    QTest::newRow("table league word") << QStringList{"table", "--league", "eins", "--matchday", "3"};
    QTest::newRow("table without matchday") << QStringList{"table", "--league", "0"};
    // Matchdays 39 and -2 are refused, while -1 is accepted as the current matchday in
    // currentMatchday.
    QTest::newRow("table matchday 39") << QStringList{"table", "--league", "0", "--matchday", "39"};
    QTest::newRow("table matchday -2") << QStringList{"table", "--league", "0", "--matchday", "-2"};
    QTest::newRow("table matchday value missing") << QStringList{"table", "--league", "0", "--matchday"};
    // An impossible month and a day-first form are both refused; currentMatchday uses
    // year-month-day.
    QTest::newRow("table bad date") << QStringList{"table", "--league", "0", "--matchday", "3", "--today", "2009-13-01"};
    QTest::newRow("table german date") << QStringList{"table", "--league", "0", "--matchday", "3", "--today", "01.05.2009"};
    QTest::newRow("table unknown option") << QStringList{"table", "--league", "0", "--matchday", "3", "--ligue", "1"};
    QTest::newRow("table unknown kind") << QStringList{"table", "--league", "0", "--matchday", "3", "--kind", "heimat"};
    QTest::newRow("table kind missing") << QStringList{"table", "--league", "0", "--matchday", "3", "--kind"};
    QTest::newRow("table two files") << QStringList{"table", "--league", "0", "--matchday", "3", "a", "b"};
    QTest::newRow("table unreadable file") << QStringList{"table", "--league", "0", "--matchday", "3", missing};
    // A directory is refused like a missing file.
    QTest::newRow("table directory") << QStringList{"table", "--league", "0", "--matchday", "3", QDir::tempPath()};
    QTest::newRow("history without league") << QStringList{"history"};
    QTest::newRow("history league -1") << QStringList{"history", "--league", "-1"};
    QTest::newRow("history unreadable file") << QStringList{"history", "--league", "0", missing};
}

// Bad arguments or an unreadable file give one line on stderr, nothing on stdout and status 2.
void FuxctlModelTest::badArguments()
{
    QFETCH(QStringList, args);
    // Input is supplied on stdin, so rows without a file fail because of their arguments, not
    // because of empty input.
    const Run run = runFuxctl(args, ThreeMatchdays);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.startsWith("fuxctl: "));
    // Exactly one line end, so the message is a single line.
    QCOMPARE(run.err.count('\n'), 1);
}

// No widgets are needed, so a QCoreApplication suffices.
QTEST_GUILESS_MAIN(FuxctlModelTest)
#include "tst_fuxctl_model.moc"
