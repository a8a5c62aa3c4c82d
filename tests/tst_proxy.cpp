#include "core/AppInfo.h"
#include "core/StatusProgress.h"
#include "data/DataServerClient.h"
#include "settings/RuntimeSettings.h"
#include "settings/SettingsStore.h"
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

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

// Runs the requests through a real tinyproxy on loopback that wants a user and password.
class TestProxy final : public QObject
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
    quint16 m_proxyPort = 0;
    std::unique_ptr<fux::test::TemporaryConfigHome> m_home;
    std::unique_ptr<SettingsStore> m_store;
    fux::test::RecordingPrompts m_prompts;
    fux::test::ScriptedHttpServer m_origin;
};

bool TestProxy::startProxy()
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

void TestProxy::initTestCase()
{
    if (!QFile::exists(QStringLiteral("/usr/bin/tinyproxy")))
        QSKIP("tinyproxy is not installed");
    QVERIFY(m_dir.isValid());
    QVERIFY2(startProxy(), qPrintable(QString::fromUtf8(m_proxy.readAllStandardError())));
    QVERIFY(m_origin.listen());
}

void TestProxy::cleanupTestCase()
{
    if (m_proxy.state() != QProcess::NotRunning) {
        m_proxy.terminate();
        if (!m_proxy.waitForFinished(5000)) {
            m_proxy.kill();
            m_proxy.waitForFinished(5000);
        }
    }
}

void TestProxy::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_home = std::make_unique<fux::test::TemporaryConfigHome>();
    m_store = std::make_unique<SettingsStore>(m_home->path() + QStringLiteral("/settings.sqlite"));
    m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Host"), m_origin.hostAndPort());
    m_prompts.shown.clear();
    m_origin.requests.clear();
    m_origin.setBody("Neuigkeiten vom Server");
    RuntimeSettings = RuntimeSettingsData{};
    RuntimeSettings.ServerTimeoutMs = 10000;
    RuntimeSettings.Id = QStringLiteral("00-00-00-00-00-00");
    RuntimeSettings.Id1 = 18;
    RuntimeSettings.ProxyEnabled = true;
    RuntimeSettings.ProxyAddress = QStringLiteral("127.0.0.1");
    RuntimeSettings.ProxyPort = m_proxyPort;
}

void TestProxy::cleanup()
{
    m_store.reset();
    m_home.reset();
}

void TestProxy::throughProxy_data()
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
    QTest::newRow("proxy off goes direct") << false << ProxyUser << QStringLiteral("falsch") << true << false;
}

void TestProxy::throughProxy()
{
    // With the proxy on, the request passes only with the right user and password; off, it goes direct.
    QFETCH(bool, enabled);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, reached);
    QFETCH(bool, viaProxy);
    RuntimeSettings.ProxyEnabled = enabled;
    RuntimeSettings.ProxyUser = user;
    RuntimeSettings.ProxyPassword = password;

    DataServerClient client(*m_store, m_prompts);
    const QString result = client.HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, Tagline);
    QCOMPARE(result, reached ? QStringLiteral("Neuigkeiten vom Server") : Tagline);
    QCOMPARE(m_origin.requests.size(), reached ? 1 : 0);
    if (reached) {
        QCOMPARE(m_origin.requests.first().header("Via").contains("tinyproxy"), viaProxy);
        // The origin sees the request as the program sent it, agent included.
        QVERIFY(!m_origin.requests.first().header("User-Agent").isEmpty());
    }
    QVERIFY(m_prompts.shown.isEmpty());
}

void TestProxy::proxyNotRunning()
{
    // A proxy address where nobody listens gives the fallback, not a direct request.
    RuntimeSettings.ProxyPort = freePort();
    RuntimeSettings.ProxyUser = ProxyUser;
    RuntimeSettings.ProxyPassword = ProxyPassword;
    DataServerClient client(*m_store, m_prompts);
    QCOMPARE(client.HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, Tagline), Tagline);
    QVERIFY(m_origin.requests.isEmpty());
}

void TestProxy::leagueDownloadThroughProxy()
{
    // A rejected proxy password ends the league download with message A; the right one brings the data.
    m_origin.setBody(UnchangedMarker.toLatin1() + "\r\n");
    SilentStatusProgress status;
    RuntimeSettings.ProxyUser = ProxyUser;
    RuntimeSettings.ProxyPassword = QStringLiteral("falsch");
    DataServerClient client(*m_store, m_prompts);
    QCOMPARE(client.DownloadLeague(TeamTable, status, 0, 3), LeagueDownloadResult::Failed);
    QCOMPARE(m_prompts.texts(), QStringList{NoConnectionMessage});

    m_prompts.shown.clear();
    RuntimeSettings.ProxyPassword = ProxyPassword;
    QCOMPARE(client.DownloadLeague(TeamTable, status, 0, 3), LeagueDownloadResult::Unchanged);
    QVERIFY(m_prompts.shown.isEmpty());
    QCOMPARE(m_origin.requests.size(), 1);
}

QTEST_GUILESS_MAIN(TestProxy)
#include "tst_proxy.moc"
