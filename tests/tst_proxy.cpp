/*
 * Tests that the data-server client sends its requests through an HTTP proxy on loopback that
 * demands basic-auth credentials. The proxy runs once per test run, started by startProxy from a
 * generated config. A ScriptedHttpServer acts as the origin and records what reaches it. Before
 * each test, init builds a fresh settings store whose server host points at the origin, and fresh
 * runtime settings with the proxy switched on. Each test then builds a DataServerClient and checks
 * three things: the returned text or result, how many requests reached the origin, and which
 * prompts were shown.
 */
#include "core/AppInfo.h"
#include "core/StatusProgress.h"
#include "data/io/DataServerClient.h"
#include "settings/RuntimeSettings.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace fux;

namespace {

const QString ProxyUser = QStringLiteral("fux");
const QString ProxyPassword = QStringLiteral("Geheim08");

// Listening on port 0 lets the system pick an unused port, which is read back before the probe
// closes. Returns 0 when listening fails.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

// Runs the requests through a real tinyproxy on loopback that wants a user and password.
class ProxyTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void throughProxy_data();
    void throughProxy();
    void proxyNotRunning();
    void leagueDownloadThroughProxy();

private:
    bool startProxy();

    QTemporaryDir m_dir;
    QProcess m_proxy;
    // Stays 0 until startProxy picks a port, and init copies it into the proxy settings of every
    // test.
    quint16 m_proxyPort = 0;
    // Recreated for every test in init and released in cleanup.
    std::unique_ptr<fux::test::TemporaryConfigHome> m_home;
    std::unique_ptr<SettingsStore> m_store;
    RuntimeSettingsData m_settings;
    fux::test::RecordingPrompts m_prompts;
    // Listens once for the whole run; its recorded requests and body are reset in init.
    fux::test::ScriptedHttpServer m_origin;
};

// Writes the proxy config into the temporary dir, starts the binary and polls its port until it
// accepts a connection. Each of the 100 tries waits up to 200 ms for the connection and then 50
// ms, so the wait is at most about 25 s. It fails early if the process stops running.
bool ProxyTest::startProxy()
{
    m_proxyPort = freePort();
    const QString config = m_dir.filePath(QStringLiteral("tinyproxy.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 30\nMaxClients 20\nAllow 127.0.0.1\n"
                              "BasicAuth %2 %3\nLogFile \"%4\"\nLogLevel Info\n")
                   .arg(m_proxyPort)
                   .arg(ProxyUser, ProxyPassword, m_dir.filePath(QStringLiteral("tinyproxy.log")))
                   .toUtf8());
    file.close();

    m_proxy.setProgram(QStringLiteral("/usr/bin/tinyproxy"));
    m_proxy.setArguments({QStringLiteral("-d"), QStringLiteral("-c"), config});
    m_proxy.start();
    if (!m_proxy.waitForStarted(5000))
        return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_proxyPort);
        if (probe.waitForConnected(200))
            return true;
        if (m_proxy.state() != QProcess::Running)
            return false;
        QTest::qWait(50);
    }
    return false;
}

// A missing binary skips the whole test case. If start-up fails, the proxy's stderr becomes the
// failure message.
void ProxyTest::initTestCase()
{
    if (!QFile::exists(QStringLiteral("/usr/bin/tinyproxy")))
        QSKIP("tinyproxy is not installed");
    QVERIFY(m_dir.isValid());
    QVERIFY2(startProxy(), qPrintable(QString::fromUtf8(m_proxy.readAllStandardError())));
    QVERIFY(m_origin.listen());
}

// Asks the proxy to stop, and kills it if it has not exited within 5 s.
void ProxyTest::cleanupTestCase()
{
    if (m_proxy.state() != QProcess::NotRunning) {
        m_proxy.terminate();
        if (!m_proxy.waitForFinished(5000)) {
            m_proxy.kill();
            m_proxy.waitForFinished(5000);
        }
    }
}

void ProxyTest::init()
{
    // Matching every message makes any Qt warning during the test a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_home = std::make_unique<fux::test::TemporaryConfigHome>();
    m_store = std::make_unique<SettingsStore>(m_home->path() + QStringLiteral("/settings.sqlite"));
    // Points the client's server host at the local origin, so whatever gets through arrives there.
    m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Host"), m_origin.hostAndPort());
    m_prompts.shown.clear();
    m_origin.requests.clear();
    m_origin.setBody("Neuigkeiten vom Server");
    m_settings = RuntimeSettingsData{};
    m_settings.ServerTimeoutMs = 10000;
    m_settings.Id = QStringLiteral("00-00-00-00-00-00");
    m_settings.Id1 = 18;
    m_settings.ProxyEnabled = true;
    m_settings.ProxyAddress = QStringLiteral("127.0.0.1");
    // Every test starts with the proxy enabled at the running proxy's port; each test changes only
    // what it needs.
    m_settings.ProxyPort = m_proxyPort;
}

void ProxyTest::cleanup()
{
    // The store's database file lies under the home path, so the store is released first.
    m_store.reset();
    m_home.reset();
}

void ProxyTest::throughProxy_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<bool>("viaProxy");

    QTest::newRow("right user and password") << true << ProxyUser << ProxyPassword << true << true;
    QTest::newRow("wrong password") << true << ProxyUser << QStringLiteral("falsch") << false << false;
    QTest::newRow("unknown user") << true << QStringLiteral("fremd") << ProxyPassword << false << false;
    QTest::newRow("no credentials") << true << QString() << QString() << false << false;
    // With the proxy off, even a wrong password reaches the origin, and the missing proxy Via
    // header gives viaProxy false.
    QTest::newRow("proxy off goes direct") << false << ProxyUser << QStringLiteral("falsch") << true << false;
}

void ProxyTest::throughProxy()
{
    // With the proxy on, the request passes only with the right user and password; off, it goes direct.
    QFETCH(bool, enabled);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, reached);
    QFETCH(bool, viaProxy);
    m_settings.ProxyEnabled = enabled;
    m_settings.ProxyUser = user;
    m_settings.ProxyPassword = password;

    DataServerClient client(*m_store, m_prompts, m_settings);
    // On failure HttpGet returns the given fallback, which is why the comparison below expects
    // Tagline when the origin is not reached.
    const QString result = client.HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, Tagline);
    QCOMPARE(result, reached ? QStringLiteral("Neuigkeiten vom Server") : Tagline);
    // A rejected login stops the request at the proxy, so the origin records nothing.
    QCOMPARE(m_origin.requests.size(), reached ? 1 : 0);
    if (reached) {
        QCOMPARE(m_origin.requests.first().header("Via").contains("tinyproxy"), viaProxy);
        // The origin sees the request as the program sent it, agent included.
        QVERIFY(!m_origin.requests.first().header("User-Agent").isEmpty());
    }
    // Neither success nor failure of this call shows a prompt.
    QVERIFY(m_prompts.shown.isEmpty());
}

// freePort returns a port that nobody listens on once the probe has closed.
void ProxyTest::proxyNotRunning()
{
    // A proxy address where nobody listens gives the fallback, not a direct request.
    m_settings.ProxyPort = freePort();
    m_settings.ProxyUser = ProxyUser;
    m_settings.ProxyPassword = ProxyPassword;
    DataServerClient client(*m_store, m_prompts, m_settings);
    QCOMPARE(client.HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, Tagline), Tagline);
    QVERIFY(m_origin.requests.isEmpty());
}

void ProxyTest::leagueDownloadThroughProxy()
{
    // A rejected proxy password ends the league download with message A; the right one brings the data.
    m_origin.setBody(UnchangedMarker.toLatin1() + "\r\n");
    SilentStatusProgress status;
    m_settings.ProxyUser = ProxyUser;
    m_settings.ProxyPassword = QStringLiteral("falsch");
    DataServerClient client(*m_store, m_prompts, m_settings);
    SeasonData season;
    Standings table;
    QCOMPARE(client.DownloadLeague(season, table, status, 0, 3), LeagueDownloadResult::Failed);
    // The rejected attempt shows exactly one prompt, the no-connection message.
    QCOMPARE(m_prompts.texts(), QStringList{NoConnectionMessage});

    m_prompts.shown.clear();
    // The same client is reused; the test relies on it seeing this change to m_settings made after
    // construction.
    m_settings.ProxyPassword = ProxyPassword;
    QCOMPARE(client.DownloadLeague(season, table, status, 0, 3), LeagueDownloadResult::Unchanged);
    QVERIFY(m_prompts.shown.isEmpty());
    // One request in total: the first, rejected attempt never reached the origin.
    QCOMPARE(m_origin.requests.size(), 1);
}

QTEST_GUILESS_MAIN(ProxyTest)
#include "tst_proxy.moc"
