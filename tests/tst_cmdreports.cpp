/*
 * Runs the built fuxctl tool as a child process and checks its report, html and ical subcommands
 * against the in-process builders (BuildReport, HtmlExportText with HtmlExportFileBytes,
 * FixturesCalendar) fed the same season. Before each test function, init creates a fresh temporary
 * config home, caches one generated season for leagues 0 and 2 through
 * SettingsStore::defaultPath(), and stores the server host. cleanup drops that home again.
 * runFuxctl gathers the exit code, the raw stdout bytes and the stderr text, and the tests expect
 * 0 for success, 1 for missing data or an unwritable file, and 2 for bad usage. Without
 * FUXCTL_PATH every test function is skipped.
 */
#include "core/Session.h"
#include "data/io/SeasonCache.h"
#include "reports/FixturesCalendar.h"
#include "reports/HtmlExport.h"
#include "reports/PrintReport.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/ReportSeasons.h"
#include "testsupport/TestEnvironment.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace fux;

namespace {
// exitCode stays at -2 when the tool was not built or did not finish in time, and a crash yields
// -1. Neither can be confused with the tool's own codes 0, 1 and 2.
struct RunResult
{
    int exitCode = -2;
    QByteArray out;
    QString err;
};

// Waits up to 60 s for the tool. On a timeout it kills the process, allows 5 s for it to end and
// returns the untouched result with exit code -2. Stdout is kept as bytes because the html output
// is compared byte for byte, while stderr is decoded as UTF-8.
RunResult runFuxctl(const QStringList &args)
{
    RunResult result;
#ifdef FUXCTL_PATH
    QProcess process;
    process.start(QStringLiteral(FUXCTL_PATH), args);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    // exitCode() only means something after a normal exit, so a crash is mapped to -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = QString::fromUtf8(process.readAllStandardError());
#else
    // initTestCase skips before any test reaches this branch, so its -2 result is never checked.
    Q_UNUSED(args);
#endif
    return result;
}

// Stored as the server host in init and passed to HtmlExportText as the expected host. htmlBytes
// also looks for it inside a link.
const QString Host = QStringLiteral("127.0.0.1:9911");
} // namespace

class CmdReportsTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reportLines_data();
    void reportLines();
    void htmlBytes_data();
    void htmlBytes();
    void htmlToFile();
    void calendarToFile();
    void noCachedData_data();
    void noCachedData();
    void badUsage_data();
    void badUsage();

private:
    // Replaced in every init and reset in cleanup, so each test function works on its own settings
    // and cache.
    std::unique_ptr<test::TemporaryConfigHome> m_home;
    // The same data that init caches, so the expected output is rebuilt from exactly what the tool
    // reads.
    SeasonData m_season;
};

void CmdReportsTest::initTestCase()
{
#ifndef FUXCTL_PATH
    QSKIP("fuxctl is not built");
#endif
}

void CmdReportsTest::init()
{
    // Every Qt warning fails the test function that prints it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // The home is created before the store below opens SettingsStore::defaultPath().
    m_home = std::make_unique<test::TemporaryConfigHome>();
    m_season = test::HerthaSeason();
    test::GenerateFullSeason(m_season, 2, 31);
    SettingsStore store(SettingsStore::defaultPath());
    // Only leagues 0 and 2 are cached. League 4 stays empty and serves the "keine gespeicherten
    // Daten" cases.
    SaveCache(store, m_season, 0);
    SaveCache(store, m_season, 2);
    store.WriteSetting(SettingsSection::Server, KeyServerHost, Host);
}

void CmdReportsTest::cleanup()
{
    m_home.reset();
}

void CmdReportsTest::reportLines_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("matchday");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("printTable");
    QTest::addColumn<bool>("printDay");

    // badUsage rejects matchday 35 for league 0, so 34 is its last matchday; the rows cover first,
    // middle and last matchdays.
    QTest::newRow("table") << 0 << 34 << QStringList{"--table"} << true << false;
    QTest::newRow("matchday part") << 2 << 7 << QStringList{"--matchday-part"} << false << true;
    QTest::newRow("both named") << 2 << 38 << QStringList{"--table", "--matchday-part"} << true << true;
    // Naming neither part prints both, the same as naming both flags.
    QTest::newRow("none named: whole report") << 0 << 1 << QStringList() << true << true;
}

void CmdReportsTest::reportLines()
{
    // fuxctl report prints the report's lines from the cache, one per line; the footer carries the time of the run.
    QFETCH(int, league);
    QFETCH(int, matchday);
    QFETCH(QStringList, flags);
    QFETCH(bool, printTable);
    QFETCH(bool, printDay);
    const RunResult run = runFuxctl(QStringList{"report", "--league", QString::number(league), "--matchday",
                                                QString::number(matchday)} + flags);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QStringList printed = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    // The output ends in a newline, so the split leaves one empty element at the end. Removing it
    // makes the line counts comparable.
    QCOMPARE(printed.takeLast(), QString());
    // BuildReport takes the matchday as given on the command line, whereas HtmlExportText below
    // gets it minus one. The time passed here is the test's own, so the footer can differ and is
    // checked separately.
    const ReportLines expected = BuildReport(m_season, matchday, league, printTable, printDay, QDateTime::currentDateTime());
    QCOMPARE(printed.size(), expected.size());
    // Stops before the last line, which is the footer.
    for (int i = 0; i + 1 < expected.size(); ++i)
        QCOMPARE(printed.at(i), expected.at(i).text);
    // Two spaces, a capitalised weekday, a dd.mm.yyyy date, two spaces, hh:mm:ss, one or more
    // padding spaces and then the version.
    static const QRegularExpression footer(
        QStringLiteral("^  [A-Z][a-z]+, \\d\\d\\.\\d\\d\\.\\d{4}  \\d\\d:\\d\\d:\\d\\d +FUX v2\\.0\\.0$"));
    QVERIFY2(footer.match(printed.constLast()).hasMatch(), qPrintable(printed.constLast()));
    // The padding varies with the weekday's length so that the version always starts at column 50.
    QCOMPARE(printed.constLast().indexOf(QStringLiteral("FUX v")), 50);
}

void CmdReportsTest::htmlBytes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("fav");
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("matchday");

    QTest::newRow("favourite given") << QStringList{"--fav", "9"} << 9 << true << true;
    QTest::newRow("no favourite") << QStringList{"--fav", "-1"} << -1 << true << true;
    // No --fav option, so the favourite remembered in the settings (4, written in htmlBytes) is
    // expected.
    QTest::newRow("remembered favourite") << QStringList() << 4 << true << true;
    // --no-table leaves only the matchday block, and favourite 0 is accepted.
    QTest::newRow("matchday block only") << QStringList{"--no-table", "--fav", "0"} << 0 << false << true;
    QTest::newRow("table block only") << QStringList{"--no-matchday", "--fav", "9"} << 9 << true << false;
}

void CmdReportsTest::htmlBytes()
{
    // fuxctl html writes the export window's bytes to stdout: Windows-1252, final CR LF, the configured host.
    QFETCH(QStringList, options);
    QFETCH(int, fav);
    QFETCH(bool, table);
    QFETCH(bool, matchday);
    // Rewritten before each row, so only the row without --fav picks up 4 and the other rows show
    // that --fav overrides it.
    SettingsStore(SettingsStore::defaultPath()).WriteSetting(SettingsSection::HTML, favouriteKey(0), QStringLiteral("4"));
    const RunResult run = runFuxctl(QStringList{"html", "--league", "0", "--matchday", "34"} + options);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    // --matchday 34 corresponds to 33 here, as HtmlExportText counts matchdays from zero.
    // Comparing the whole byte array also covers the encoding and line ends.
    QCOMPARE(run.out, HtmlExportFileBytes(HtmlExportText(m_season, 0, 33, fav, table, matchday, Host)));
    QVERIFY(run.out.contains("http://127.0.0.1:9911/fux/i/"));
    QVERIFY(run.out.endsWith("\r\n"));
}

void CmdReportsTest::htmlToFile()
{
    // With -o the same bytes land in the file; an unwritable file fails with the German message.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liga3.html"));
    RunResult run = runFuxctl({"html", "--league", "2", "--matchday", "12", "--fav", "19", "-o", path});
    QCOMPARE(run.exitCode, 0);
    // With -o nothing goes to stdout.
    QVERIFY(run.out.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), HtmlExportFileBytes(HtmlExportText(m_season, 2, 11, 19, true, true, Host)));

    // No --fav here; only the failure matters, with exit code 1 and not 2.
    run = runFuxctl({"html", "--league", "2", "--matchday", "12", "-o", "/nonexistent-fux-dir/x.html"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("konnte nicht geschrieben werden")), qPrintable(run.err));
}

void CmdReportsTest::calendarToFile()
{
    // fuxctl ical writes the cached league's fixtures (of one club with --club); DTSTAMP is the time of the run.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liga3.ics"));
    RunResult run = runFuxctl({"ical", "--league", "2", "--club", "5", path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Removes DTSTAMP lines because they carry each run's own time. The split is on '\n' only, so
    // carriage returns stay on the lines and are compared too.
    const auto withoutStamps = [](const QByteArray &calendar) {
        QByteArrayList kept;
        for (const QByteArray &line : calendar.split('\n'))
            if (!line.startsWith("DTSTAMP:"))
                kept << line;
        return kept.join('\n');
    };
    const QByteArray written = file.readAll();
    QCOMPARE(withoutStamps(written), withoutStamps(FixturesCalendar(m_season, 2, 5, QDateTime::currentDateTime())));
    // One event per fixture of club 5 in league 2.
    QCOMPARE(written.count("BEGIN:VEVENT"), 38);

    run = runFuxctl({"ical", "--league", "2", "/nonexistent-fux-dir/x.ics"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("konnte nicht geschrieben werden")), qPrintable(run.err));
    // League 4 has no cache, so the file is not written and the exit code is 1.
    run = runFuxctl({"ical", "--league", "4", path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("keine gespeicherten Daten")), qPrintable(run.err));
}

void CmdReportsTest::noCachedData_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("report") << "report";
    QTest::newRow("html") << "html";
}

void CmdReportsTest::noCachedData()
{
    // A league without cached data exits with 1 and says so.
    QFETCH(QString, command);
    // Both commands must fail the same way, with exit code 1 and nothing on stdout.
    const RunResult run = runFuxctl({command, "--league", "4", "--matchday", "3"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(QStringLiteral("keine gespeicherten Daten")), qPrintable(run.err));
}

void CmdReportsTest::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no league") << QStringList{"report", "--matchday", "3"};
    // League 6 is past the accepted leagues; 0, 2 and 4 pass the argument check elsewhere in this
    // file.
    QTest::newRow("league out of range") << QStringList{"report", "--league", "6", "--matchday", "3"};
    QTest::newRow("matchday beyond the season") << QStringList{"html", "--league", "0", "--matchday", "35"};
    QTest::newRow("matchday zero") << QStringList{"report", "--league", "2", "--matchday", "0"};
    // 18 is rejected for league 0, while favourites 9, 0 and -1 pass in htmlBytes.
    QTest::newRow("favourite out of range") << QStringList{"html", "--league", "0", "--matchday", "3", "--fav", "18"};
    QTest::newRow("nothing to export") << QStringList{"html", "--league", "0", "--matchday", "3", "--no-table",
                                                      "--no-matchday"};
    QTest::newRow("unknown option") << QStringList{"report", "--league", "0", "--matchday", "3", "--colour"};
    QTest::newRow("ical without file") << QStringList{"ical", "--league", "0"};
    QTest::newRow("ical club out of range") << QStringList{"ical", "--league", "0", "--club", "18", "x.ics"};
    QTest::newRow("ical without league") << QStringList{"ical", "x.ics"};
    QTest::newRow("ical two files") << QStringList{"ical", "--league", "0", "a.ics", "b.ics"};
}

void CmdReportsTest::badUsage()
{
    // Bad arguments exit with 2 and a message, printing nothing.
    QFETCH(QStringList, args);
    const RunResult run = runFuxctl(args);
    // Usage errors use 2, apart from the data and file errors that use 1.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.startsWith(QStringLiteral("fuxctl: ")));
}

QTEST_MAIN(CmdReportsTest)
#include "tst_cmdreports.moc"
