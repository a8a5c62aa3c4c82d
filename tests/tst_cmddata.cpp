/*
 * Runs the fuxctl command-line tool as a child process against a scripted local HTTP server and a
 * temporary configuration home. init writes the server's host and port into the settings, so
 * download requests go to the scripted server, which records them in requests; cleanup removes the
 * server and then the home. Tests check exit codes (0 on success, 1 on a failed download or
 * missing cache, 2 on bad usage), the stdout and stderr text, the request targets and headers, and
 * what a download wrote into the settings store. When FUXCTL_PATH is not defined, initTestCase
 * skips the whole case.
 */
#include "core/League.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/Windows1252.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TestEnvironment.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace fux;

namespace {

struct RunResult
{
    // Stays -1 when the process does not start, runs past the deadline or does not exit normally.
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// fuxctl download and fuxctl cache as separate processes on a private store.
class CmdDataTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloadAndCache();
    void downloadFailure_data();
    void downloadFailure();
    void badUsage_data();
    void badUsage();
    void noCache();

private:
    // Runs fuxctl while the test's event loop keeps serving the scripted server.
    RunResult run(const QStringList &args);
    QString setting(SettingsSection section, const QString &key)
    {
        // "none" is what ReadSetting gives for an absent key, so a test can tell a missing setting
        // from an empty one.
        return SettingsStore(SettingsStore::defaultPath()).ReadSetting(section, key, QStringLiteral("none"));
    }

    // Held by pointer so init and cleanup can create a fresh home and server for each test
    // function.
    std::unique_ptr<fux::test::TemporaryConfigHome> m_home;
    std::unique_ptr<fux::test::ScriptedHttpServer> m_server;
};

void CmdDataTest::initTestCase()
{
#ifndef FUXCTL_PATH
    QSKIP("fuxctl is not built");
#endif
}

void CmdDataTest::init()
{
    // Any warning during a test function fails it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_home = std::make_unique<fux::test::TemporaryConfigHome>();
    m_server = std::make_unique<fux::test::ScriptedHttpServer>();
    QVERIFY(m_server->listen());
    SettingsStore store(SettingsStore::defaultPath());
    // From here on, fuxctl's downloads go to the scripted server.
    store.WriteSetting(SettingsSection::Server, QStringLiteral("Host"), m_server->hostAndPort());
}

void CmdDataTest::cleanup()
{
    // The server goes first, in reverse order of creation.
    m_server.reset();
    m_home.reset();
}

RunResult CmdDataTest::run(const QStringList &args)
{
    RunResult result;
#ifdef FUXCTL_PATH
    QProcess process;
    process.start(QStringLiteral(FUXCTL_PATH), args);
    // A process that does not start within 10 seconds leaves exitCode at -1.
    if (!process.waitForStarted(10000))
        return result;
    const QDeadlineTimer deadline(30000);
    // Polls with qWait instead of a blocking wait, so the event loop keeps running and the
    // in-process server can answer fuxctl's requests.
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    // A process still running after 30 seconds is killed, and the result stays at -1.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    // A crash counts as -1 whatever exitCode reports.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
#else
    Q_UNUSED(args);
#endif
    return result;
}

void CmdDataTest::downloadAndCache()
{
    // A download stores data, stamp and cache; cache prints the cache text; the next download sends the stamp.
    const QString season = QStringLiteral("1|1508082030|0|3|2|1;1|1508082030|5|6||");
    // The body is the season text followed by "<>321", passed through FlipHighBits and
    // Windows-1252 encoding; the 321 reappears below as the stored stamp.
    m_server->setBody(toWindows1252(FlipHighBits(season + QStringLiteral("<>321"))));

    RunResult result = run({QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("1")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    QCOMPARE(m_server->requests.size(), 1);
    // League 1 on the command line is sent as l=2, and ui=0 because no stamp is stored yet.
    QCOMPARE(m_server->requests.at(0).target, QByteArray("/fux/ud/gd0809.php?l=2&ui=0"));
    QVERIFY(FlipHighBits(m_server->requests.at(0).header("User-Agent")).startsWith("FUX0809-"));
    // Key "08u1" holds league 1's stamp and "081" its cache.
    QCOMPARE(setting(SettingsSection::Data, QStringLiteral("08u1")), QStringLiteral("321"));
    const QString cacheText = ScrambleText(setting(SettingsSection::Data, QStringLiteral("081")));
    // The cache is compared after ScrambleText, and its first entry names clubs 3 and 0 of league
    // 1.
    QVERIFY(cacheText.startsWith(QStringLiteral("Wahr;15.08.08 20:30;1;2;%1;%2|").arg(ClubName(1, 3), ClubName(1, 0))));

    result = run({QStringLiteral("cache"), QStringLiteral("--league"), QStringLiteral("1")});
    QCOMPARE(result.exitCode, 0);
    // cache prints the cache text with one trailing newline.
    QCOMPARE(result.out, cacheText + QLatin1Char('\n'));

    // A body holding only the unchanged marker must still let the download exit with 0.
    m_server->setBody(UnchangedMarker.toLatin1() + "\r\n");
    result = run({QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("1")});
    QCOMPARE(result.exitCode, 0);
    result = run({QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("1"), QStringLiteral("--stamp"),
                  QStringLiteral("55")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(m_server->requests.size(), 3);
    // The stored stamp 321 is sent as ui, and --stamp 55 takes its place in the next request.
    QCOMPARE(m_server->requests.at(1).target, QByteArray("/fux/ud/gd0809.php?l=2&ui=321"));
    QCOMPARE(m_server->requests.at(2).target, QByteArray("/fux/ud/gd0809.php?l=2&ui=55"));
}

void CmdDataTest::downloadFailure_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("overloaded") << QByteArray("2\r\n") << QStringLiteral("Konnte keine Verbindung zum Server herstellen.");
    QTest::newRow("unavailable") << QByteArray("1\r\n") << QStringLiteral("Die Seite ist zur Zeit nicht erreichbar.");
    QTest::newRow("refused") << RefusedMarker.toLatin1() << QStringLiteral("Sie benutzen eine Software");
}

void CmdDataTest::downloadFailure()
{
    // A failed download exits with 1 and prints the program's message on stderr.
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    m_server->setBody(body);
    const RunResult result = run({QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("0")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // Stderr holds exactly one line.
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
    // A failed download stores no cache for league 0.
    QCOMPARE(setting(SettingsSection::Data, QStringLiteral("080")), QStringLiteral("none"));
}

void CmdDataTest::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("download without league") << QStringList{QStringLiteral("download")};
    QTest::newRow("league 6") << QStringList{QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("6")};
    QTest::newRow("league word") << QStringList{QStringLiteral("cache"), QStringLiteral("--league"), QStringLiteral("eins")};
    QTest::newRow("stamp word") << QStringList{QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("0"),
                                               QStringLiteral("--stamp"), QStringLiteral("neu")};
    QTest::newRow("stray argument") << QStringList{QStringLiteral("cache"), QStringLiteral("--league"), QStringLiteral("0"),
                                                   QStringLiteral("mehr")};
}

void CmdDataTest::badUsage()
{
    // Bad arguments exit with 2 and a message, and send no request.
    QFETCH(QStringList, args);
    const RunResult result = run(args);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.startsWith(QStringLiteral("fuxctl: ")));
    // Bad arguments send no request to the server.
    QVERIFY(m_server->requests.isEmpty());
}

void CmdDataTest::noCache()
{
    // Without a cache of the league, cache exits with 1 and prints nothing on stdout.
    const RunResult result = run({QStringLiteral("cache"), QStringLiteral("--league"), QStringLiteral("5")});
    // League 5 was never downloaded in this fresh home.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QVERIFY(!result.err.isEmpty());
}

QTEST_GUILESS_MAIN(CmdDataTest)
#include "tst_cmddata.moc"
