/*
 * Tests DataServerClient and its helpers against local scripted HTTP servers and, where it is
 * built, against a bundled data server process. Before each test, init creates a fresh temporary
 * settings store, session and client. The test then points the client at a server by writing the
 * "Server"/"Host" setting through useHost. It checks the requests the server recorded, the
 * returned text, the prompts captured by RecordingPrompts, and the stamps and matches written back
 * to the store and the session. Plain GETs go through HttpGet, which returns the caller's fallback
 * for any unusable reply; league downloads go through DownloadLeague, whose first reply line is
 * sorted the way ClassifyLeagueReply sorts it.
 */
#include "core/AppInfo.h"
#include "core/Session.h"
#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/LeagueReply.h"
#include "data/io/PlainHttpGet.h"
#include "data/io/SeasonCache.h"
#include "data/Windows1252.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/DataServerProcess.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TestEnvironment.h"
#include "update/Version.h"

#include <QElapsedTimer>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QRegularExpression>
#include <QTest>
#include <memory>

// Registers the enum with Qt's meta-type system so it can serve as a QTest data column in
// downloadLeague_data and redirectsNotFollowed_data.
Q_DECLARE_METATYPE(fux::LeagueDownloadResult)

using namespace fux;
using fux::test::RecordingPrompts;
using fux::test::ScriptedHttpServer;
using fux::test::ScriptedReply;

namespace {

// Passed as the caller's fallback text. The "fallback" row of classifyReply_data shows that
// ClassifyLeagueReply reads this exact text as NoConnection, so a failed request ends up in the
// no-connection case.
const QString Fallback = ConnectionFailedText;
// Two matches of matchday 1 in the server form.
const QString SmallSeason = QStringLiteral("1|1508082030|0|3|2|1;|1608081530|14|1|0|");

// Builds the bytes a server sends for text: each character's top bit is flipped, then the result
// is encoded as Windows-1252. HttpGet only decodes these bytes and leaves the toggling in place,
// so tests compare its result with FlipHighBits of the plain text.
QByteArray toggled(const QString &text)
{
    return toWindows1252(FlipHighBits(text));
}

// Reads the stamp the client stored for the league under the Data section. The default "none" lets
// a test tell an absent entry from any written number.
QString stampSetting(SettingsStore &store, LeagueId league)
{
    return store.ReadSetting(SettingsSection::Data, QStringLiteral("08u%1").arg(league), QStringLiteral("none"));
}

} // namespace

// Each private slot is one test. Qt Test runs init before and cleanup after every slot, and a slot
// with a _data companion runs once per row.
class DataServerClientTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unixTime_data();
    void unixTime();
    void requestForm();
    void requestHeadThroughProxy();
    void replyForms_data();
    void replyForms();
    void failedConnections_data();
    void failedConnections();
    void timeOut();
    void sharedTimeout_data();
    void sharedTimeout();
    void eventsPassDuringRead();
    void hostSetting_data();
    void hostSetting();
    void serverAddresses_data();
    void serverAddresses();
    void loopbackIsOnline_data();
    void loopbackIsOnline();
    void remoteHostFollowsPlatform();
    void classifyReply_data();
    void classifyReply();
    void downloadLeague_data();
    void downloadLeague();
    void brokenTransfers_data();
    void brokenTransfers();
    void redirectsNotFollowed_data();
    void redirectsNotFollowed();
    void downloadRequest();
    void bundledServerExchange();
    void bundledServerModes_data();
    void bundledServerModes();

private:
    // Every test points the client here. hostSetting shows that the client reads the setting when
    // asked, so writing it after the client exists is enough.
    void useHost(const QString &hostAndPort)
    {
        m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Host"), hostAndPort);
    }

    // Temporary configuration home. The settings database file lives inside it, so it must outlive
    // m_store.
    std::unique_ptr<fux::test::TemporaryConfigHome> m_home;
    // Store from which the client reads the host and into which it writes league data and stamps.
    std::unique_ptr<SettingsStore> m_store;
    // Captures each message the client shows instead of displaying it; texts() lists them for
    // failure output.
    RecordingPrompts m_prompts;
    // Status sink passed to DownloadLeague; downloadLeague reads its text back.
    SilentStatusProgress m_status;
    // Session whose settings the client holds and whose season and table DownloadLeague fills.
    std::unique_ptr<Session> m_session;
    // Created last and reset first, since it refers to m_store and to the session's settings.
    std::unique_ptr<DataServerClient> m_client;
};

void DataServerClientTest::init()
{
    // Any warning, whatever its text, fails the running test, so a stray qWarning from the client
    // or from Qt's network code counts as a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_home = std::make_unique<fux::test::TemporaryConfigHome>();
    m_store = std::make_unique<SettingsStore>(m_home->path() + QStringLiteral("/settings.sqlite"));
    m_prompts.shown.clear();
    m_session = std::make_unique<Session>();
    // The settings below change after the client is built. The tests rely on the client reading
    // them when a request runs, as timeOut does by lowering ServerTimeoutMs just before its
    // request.
    m_client = std::make_unique<DataServerClient>(*m_store, m_prompts, m_session->settings());
    // Default time-out of 5 s. The upper bound of 5000 ms in timeOut checks that its own smaller
    // value, not this one, was used.
    m_session->settings().ServerTimeoutMs = 5000;
    // These identifying values turn up in the user agent that requestForm checks.
    m_session->settings().Id = QStringLiteral("00-1A-2B-3C-4D-5E");
    m_session->settings().Id0 = QStringLiteral("rasenrechner");
    m_session->settings().Id1 = 18;
}

void DataServerClientTest::cleanup()
{
    // Resets in reverse order of dependency: the client refers to the store, and the store's file
    // lies in the temporary home. The session is not reset here because init replaces it.
    m_client.reset();
    m_store.reset();
    m_home.reset();
}

void DataServerClientTest::unixTime_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<int>("expected");
    // Worked example: 02:00 on 1 January 1970, read as UTC, is 7200 s, and minus the two hours
    // gives 0. 23:00 the day before is -3600 - 7200 = -10800.
    QTest::newRow("two hours after the epoch") << QDateTime(QDate(1970, 1, 1), QTime(2, 0)) << 0;
    QTest::newRow("before the epoch") << QDateTime(QDate(1969, 12, 31), QTime(23, 0)) << -10800;
    // 15 July 2008 12:00 read as UTC is 1216123200, and minus 7200 gives 1216116000.
    QTest::newRow("release day noon") << QDateTime(QDate(2008, 7, 15), QTime(12, 0)) << 1216116000;
    // Lands exactly on the largest 32-bit signed value, so the int result must still hold it.
    QTest::newRow("last second of 32 bits") << QDateTime(QDate(2038, 1, 19), QTime(5, 14, 7)) << 2147483647;
}

void DataServerClientTest::unixTime()
{
    // The local wall-clock time counts as seconds since 1970 minus two hours, whatever the zone.
    QFETCH(QDateTime, when);
    QFETCH(int, expected);
    QCOMPARE(UnixTime(when), expected);
    // The same date and time in a zone nine hours ahead of UTC must give the same number, so only
    // the wall-clock fields count.
    QCOMPARE(UnixTime(QDateTime(when.date(), when.time(), QTimeZone(3600 * 9))), expected);
}

void DataServerClientTest::requestForm()
{
    // One GET carries the path, the toggled agent text, Keep-Alive and no cache use.
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setBody("Neuigkeiten");
    useHost(server.hostAndPort());
    // Fixed clock so the time part of the user agent is predictable.
    m_client->setClock([] { return QDateTime(QDate(2008, 8, 15), QTime(20, 30)); });

    QCOMPARE(m_client->HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, Fallback), QStringLiteral("Neuigkeiten"));
    QCOMPARE(server.requests.size(), 1);
    const fux::test::ScriptedRequest &request = server.requests.first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, QByteArray("/fux/ud/news0809.php"));
    QCOMPARE(request.header("Connection").toLower(), QByteArray("keep-alive"));
    QCOMPARE(request.header("Cache-Control"), QByteArray("no-cache"));
    // Nothing beyond the request line's own headers: no Accept headers of a general HTTP library.
    QStringList names;
    // The names are sorted before comparing, so only the set of headers matters, not their order.
    for (const QByteArray &name : request.headers.keys())
        names.append(QString::fromLatin1(name));
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("cache-control"), QStringLiteral("connection"), QStringLiteral("host"),
                                 QStringLiteral("pragma"), QStringLiteral("user-agent")}));
    QCOMPARE(request.header("Host"), server.hostAndPort().toLatin1());
    const QByteArray agent = request.header("User-Agent");
    // The digits after "FUX0809-" are 1218825000, which is UnixTime of the fixed clock (15 August
    // 2008 20:30 read as UTC is 1218832200, minus 7200). They are followed by Id1's 18, then the
    // Id, a degree sign and Id0.
    QCOMPARE(fromWindows1252(FlipHighBits(agent)),
             QStringLiteral("FUX0809-121882500018") + QStringLiteral("00-1A-2B-3C-4D-5E°rasenrechner"));
    // Every character travels with its top bit toggled; the degree sign becomes "0".
    QCOMPARE(quint8(agent.at(0)), quint8('F' + 128));
    // The degree sign is 0xB0 in Windows-1252. Toggling its top bit gives 0x30, the digit 0, which
    // sits directly before the toggled Id0.
    QVERIFY(agent.contains("0" + toggled(QStringLiteral("rasenrechner"))));
}

void DataServerClientTest::requestHeadThroughProxy()
{
    // Through a proxy the request names the whole address and carries the proxy's user and password, nothing more.
    PlainHttpGet request;
    request.url = QUrl(QStringLiteral("http://daten.example.org/fux/ud/gd0809.php?l=1&ui=0"));
    request.agent = "agent";
    request.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example.org"), 8080,
                                  QStringLiteral("fan"), QStringLiteral("geheim"));
    // Through a proxy, the request line carries the absolute URL, and Host has no port because the
    // URL has none. Proxy-Authorization is Basic with the base64 of "user:password".
    QCOMPARE(PlainHttpGetHead(request),
             QByteArray("GET http://daten.example.org/fux/ud/gd0809.php?l=1&ui=0 HTTP/1.1\r\n"
                        "Host: daten.example.org\r\n"
                        "User-Agent: agent\r\n"
                        "Connection: Keep-Alive\r\n"
                        "Cache-Control: no-cache\r\n"
                        "Pragma: no-cache\r\n"
                        "Proxy-Authorization: Basic ") + QByteArray("fan:geheim").toBase64() + "\r\n\r\n");
    // Without a proxy, the request line carries only path and query, the non-default port 8809 is
    // appended to Host, and no Proxy-Authorization line appears.
    request.proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    request.url.setPort(8809);
    QCOMPARE(PlainHttpGetHead(request),
             QByteArray("GET /fux/ud/gd0809.php?l=1&ui=0 HTTP/1.1\r\n"
                        "Host: daten.example.org:8809\r\n"
                        "User-Agent: agent\r\n"
                        "Connection: Keep-Alive\r\n"
                        "Cache-Control: no-cache\r\n"
                        "Pragma: no-cache\r\n\r\n"));
}

void DataServerClientTest::replyForms_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("firstLineOnly");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain text") << 200 << QByteArray("Hallo Welt") << false << QStringLiteral("Hallo Welt");
    QTest::newRow("several lines, whole") << 200 << QByteArray("eins\r\nzwei\nsechs") << false
                                          << QStringLiteral("eins\r\nzwei\nsechs");
    QTest::newRow("several lines, first keeps its CR") << 200 << QByteArray("eins\r\nzwei\nsechs") << true
                                                       << QStringLiteral("eins\r");
    QTest::newRow("first line without CR") << 200 << QByteArray("eins\nzwei") << true << QStringLiteral("eins");
    // Bodies shorter than two characters are unusable: "x" and an empty body both give the
    // fallback.
    QTest::newRow("one character") << 200 << QByteArray("x") << false << Fallback;
    QTest::newRow("empty body") << 200 << QByteArray() << false << Fallback;
    // The length rule applies after cutting: "1" as a first line fails, while "1\r" in the next
    // row has two characters and passes.
    QTest::newRow("first line of one character") << 200 << QByteArray("1\nmehr") << true << Fallback;
    QTest::newRow("status word with CR LF") << 200 << QByteArray("1\r\n") << true << QStringLiteral("1\r");
    QTest::newRow("not-found page") << 404 << QByteArray("<html><h1>Seite nicht gefunden</h1></html>") << false
                                    << Fallback;
    // Not-found text fails a body even with status 200. The match is case-sensitive, as a later
    // row shows, and with firstLineOnly only the first line is searched.
    QTest::newRow("not-found text with status 200") << 200 << QByteArray("Seite nicht gefunden") << false << Fallback;
    QTest::newRow("not-found text beyond the first line") << 200 << QByteArray("Zeile\nSeite nicht gefunden") << true
                                                          << QStringLiteral("Zeile");
    QTest::newRow("wrong case is no not-found page") << 200 << QByteArray("seite nicht gefunden") << false
                                                     << QStringLiteral("seite nicht gefunden");
    // Status 500 with a plain body still returns the body.
    QTest::newRow("status code not examined") << 500 << QByteArray("Wartungsarbeiten") << false
                                              << QStringLiteral("Wartungsarbeiten");
    // Whatever the status, the body alone decides.
    for (const int status : {400, 401, 403, 404, 407, 410, 418, 501, 503, 599})
        QTest::addRow("status %d with data", status) << status << toggled(SmallSeason) << true
                                                     << FlipHighBits(SmallSeason);
    // 0xE4, 0x80, 0x9F and 0xB0 map to ä, €, Ÿ and °. 0x81, which has no Windows-1252 character,
    // maps to U+0081.
    QTest::newRow("Windows-1252 bytes") << 200 << QByteArray("\xe4\x80\x9f\xb0\x81") << false
                                        << QStringLiteral("ä€Ÿ°\u0081");
    // MaxReplyBytes is an inclusive limit: exactly that many bytes are returned, and one more
    // gives the fallback.
    QTest::newRow("exactly 4 MiB") << 200 << QByteArray(int(MaxReplyBytes), 'a') << false
                                   << QString(int(MaxReplyBytes), QLatin1Char('a'));
    QTest::newRow("one byte over 4 MiB") << 200 << QByteArray(int(MaxReplyBytes) + 1, 'a') << false << Fallback;
}

void DataServerClientTest::replyForms()
{
    // The body becomes the result, cut to its first line where asked; unusable bodies give the fallback.
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, firstLineOnly);
    QFETCH(QString, expected);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setBody(body, status);
    useHost(server.hostAndPort());
    const QString result = m_client->HttpGet(QStringLiteral("/fux/dl/de0809.php?s=1"), firstLineOnly, Fallback);
    // Comparing sizes first makes a wrong length on the 4 MiB rows fail with two numbers.
    QCOMPARE(result.size(), expected.size());
    QCOMPARE(result, expected);
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().target, QByteArray("/fux/dl/de0809.php?s=1"));
}

void DataServerClientTest::failedConnections_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("nobody listening") << QStringLiteral("dead");
}

void DataServerClientTest::failedConnections()
{
    // Requests that reach no server give the caller's fallback and show nothing.
    QFETCH(QString, host);
    // The closed server is destroyed at the end of this block, so its port has no listener and
    // connecting to it fails.
    if (host == QLatin1String("dead")) {
        ScriptedHttpServer closed;
        QVERIFY(closed.listen());
        host = closed.hostAndPort();
    }
    m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Host"), host);
    // Tagline replaces Fallback here to show that whatever fallback the caller passes comes back
    // as it is.
    QCOMPARE(m_client->HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, Tagline), Tagline);
    QVERIFY(m_prompts.shown.isEmpty());
}

void DataServerClientTest::timeOut()
{
    // A server that never answers gives the fallback after the configured time-out.
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // Status 200, no body, and the third field set as in sharedTimeout's hanging case, so the
    // server never answers; no delay and no raw reply.
    server.setReply({200, {}, true, 0, {}});
    useHost(server.hostAndPort());
    // With 500 ms, the bounds below allow 100 ms of early timer slack and stay under the init
    // default of 5000 ms.
    m_session->settings().ServerTimeoutMs = 500;

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(m_client->HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, Fallback), Fallback);
    QVERIFY2(timer.elapsed() >= 400, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(server.requests.size(), 1);
}

void DataServerClientTest::sharedTimeout_data()
{
    QTest::addColumn<bool>("hangs");        // else: answers after 0.6 time-outs
    QTest::addColumn<int>("answered");      // requests that got their reply
    QTest::addColumn<int>("reached");       // requests the server saw
    // Hanging server: the first request uses the whole second and fails, and the client gives up,
    // so requests two and three never connect.
    QTest::newRow("hanging: the first waits, the rest are skipped") << true << 0 << 1;
    // Slow server: the first reply comes after 600 ms, leaving 400 ms of the shared second. The
    // second request would need 600 ms, so it is cut, and the third is skipped.
    QTest::newRow("slow: the second gets what is left and is cut") << false << 1 << 2;
}

void DataServerClientTest::sharedTimeout()
{
    // Requests in a shared run wait one time-out together; after the first that fails the rest give the fallback at once, and a failed league download says nothing.
    QFETCH(bool, hangs);
    QFETCH(int, answered);
    QFETCH(int, reached);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The slow form answers "Neuigkeiten" after a 600 ms delay.
    server.setReply(hangs ? fux::test::ScriptedReply{200, {}, true, 0, {}}
                          : fux::test::ScriptedReply{200, "Neuigkeiten", false, 600, {}});
    useHost(server.hostAndPort());
    m_session->settings().ServerTimeoutMs = 1000;

    // From here, all requests share one ServerTimeoutMs budget until endSharedTimeout.
    m_client->beginSharedTimeout();
    int got = 0;
    for (int i = 0; i < 3; ++i)
        got += m_client->HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, Fallback) != Fallback ? 1 : 0;
    QVERIFY(m_client->hasGivenUp());
    SilentStatusProgress status;
    // League 0 with stamp 0. After the client has given up, the download fails, and m_prompts is
    // checked as empty below.
    QCOMPARE(m_client->DownloadLeague(m_session->season(), m_session->table(), status, 0, 0),
             LeagueDownloadResult::Failed);
    // Returns true here, after a run in which the client gave up.
    QVERIFY(m_client->endSharedTimeout());

    QCOMPARE(got, answered);
    QCOMPARE(server.requests.size(), reached);
    QVERIFY2(m_prompts.shown.isEmpty(), qPrintable(m_prompts.texts().join(QLatin1Char('|'))));
    // Outside the run every request is tried again and a failed download tells the user.
    QVERIFY(!m_client->hasGivenUp());
    // Replaces the hanging or slow reply with "1", a one-character body that HttpGet rejects, so
    // the download fails as a lost connection.
    server.setBody("1");
    QCOMPARE(m_client->DownloadLeague(m_session->season(), m_session->table(), status, 0, 0),
             LeagueDownloadResult::Failed);
    // Outside the run, the same kind of failure reaches the user as exactly one prompt.
    QCOMPARE(m_prompts.shown.size(), 1);
}

void DataServerClientTest::eventsPassDuringRead()
{
    // While a slow body arrives, pending events of the program are handled.
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The body arrives 400 ms late, well after the 50 ms timer below. Because it is plain
    // Windows-1252 and not toggled, it comes back as readable text.
    server.setReply({200, toWindows1252(QStringLiteral("spät, aber vollständig")), false, 400, {}});
    useHost(server.hostAndPort());
    bool timerRan = false;
    // The timer can only fire if HttpGet runs the event loop while waiting, since the test itself
    // never returns to it.
    QTimer::singleShot(50, this, [&timerRan] { timerRan = true; });
    QCOMPARE(m_client->HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, Fallback),
             QStringLiteral("spät, aber vollständig"));
    QVERIFY(timerRan);
}

void DataServerClientTest::hostSetting_data()
{
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("host");
    QTest::newRow("not set") << false << QString() << DefaultServerHost;
    QTest::newRow("empty") << true << QString() << DefaultServerHost;
    QTest::newRow("blanks") << true << QStringLiteral("  ") << DefaultServerHost;
    QTest::newRow("name and port") << true << QStringLiteral("daten.example:8080") << QStringLiteral("daten.example:8080");
    // A blank inside the host, or a port above 65535, makes the whole value unusable, and the
    // default is used instead of part of it.
    QTest::newRow("host with a blank") << true << QStringLiteral("127.0.0 .1:8809") << DefaultServerHost;
    QTest::newRow("port out of range") << true << QStringLiteral("daten.example:99999") << DefaultServerHost;
    // Blanks around the value are trimmed before it is checked.
    QTest::newRow("surrounding blanks") << true << QStringLiteral(" 127.0.0.1:9 ") << QStringLiteral("127.0.0.1:9");
}

void DataServerClientTest::hostSetting()
{
    // The server host comes from "Server"/"Host"; nothing usable there means the bundled server.
    QFETCH(bool, written);
    QFETCH(QString, stored);
    QFETCH(QString, host);
    if (written)
        useHost(stored);
    QCOMPARE(m_client->host(), host);
    // baseAddress must agree with ServerAddress of whichever host was picked.
    QCOMPARE(m_client->baseAddress(), ServerAddress(host));
}

void DataServerClientTest::serverAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    const QString host = QStringLiteral("daten.example:8080");
    QTest::newRow("base address") << ServerAddress(host) << QStringLiteral("http://daten.example:8080");
    QTest::newRow("bundled server") << ServerAddress(DefaultServerHost) << QStringLiteral("http://127.0.0.1:8809");
    // Without a port none is added, and the path follows the host directly.
    QTest::newRow("host without port") << ServerAddress(QStringLiteral("daten.example"), NewsPath)
                                       << QStringLiteral("http://daten.example/fux/ud/news0809.php");
    // The web site address ends in "/fux/" with its trailing slash.
    QTest::newRow("web site") << webSiteAddress(host) << QStringLiteral("http://daten.example:8080/fux/");
    // PageRequest appends "?s=" and the page name to the site path.
    QTest::newRow("error report page") << ServerAddress(host, PageRequest(WebSitePath, ReportSitePage))
                                       << QStringLiteral("http://daten.example:8080/fux/?s=report");
    QTest::newRow("download page") << ServerAddress(host, PageRequest(WebSitePath, DownloadSitePage))
                                   << QStringLiteral("http://daten.example:8080/fux/?s=download");
    QTest::newRow("download address") << ServerAddress(host, DownloadAddressPath)
                                      << QStringLiteral("http://daten.example:8080/fux/dl/de0809.php?s=0");
    QTest::newRow("version history") << ServerAddress(host, VersionHistoryPath)
                                     << QStringLiteral("http://daten.example:8080/fux/dl/de0809.php?s=1");
    QTest::newRow("newest version") << ServerAddress(host, LatestVersionPath)
                                    << QStringLiteral("http://daten.example:8080/fux/dl/de0809.php?s=2");
    QTest::newRow("logo") << ServerAddress(host, LogoPath)
                          << QStringLiteral("http://daten.example:8080/fux/img/fux_logo.png");
}

void DataServerClientTest::serverAddresses()
{
    // Every address of the data server is "http://", the host and the path of the request.
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(address, expected);
}

void DataServerClientTest::loopbackIsOnline_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("IPv4 with port") << QStringLiteral("127.0.0.1:8809");
    QTest::newRow("IPv4 without port") << QStringLiteral("127.0.0.1");
    // Any 127.x.y.z address counts, not only 127.0.0.1.
    QTest::newRow("other loopback address") << QStringLiteral("127.1.2.3:80");
    // Host name matching ignores case, so "LocalHost" counts.
    QTest::newRow("localhost") << QStringLiteral("LocalHost:8809");
    // The IPv6 loopback is written in brackets, followed by the port.
    QTest::newRow("IPv6") << QStringLiteral("[::1]:8809");
}

void DataServerClientTest::loopbackIsOnline()
{
    // A data server on the user's own machine is always reachable.
    QFETCH(QString, host);
    useHost(host);
    QVERIFY(m_client->IsOnline());
}

void DataServerClientTest::remoteHostFollowsPlatform()
{
    // Any other host is reachable unless the platform reports the machine disconnected; no report means online.
    useHost(QStringLiteral("daten.example:8809"));
    const bool online = m_client->IsOnline();
    // instance() is null when no network-information backend is loaded, and the client must then
    // report online.
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information)
        QVERIFY(online);
    else
        QCOMPARE(online, information->reachability() != QNetworkInformation::Reachability::Disconnected);
}

void DataServerClientTest::classifyReply_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<qint64>("stamp"); // -1: none

    const int data = int(LeagueReplyKind::Data);
    QTest::newRow("fallback") << Fallback << int(LeagueReplyKind::NoConnection) << QString() << qint64(-1);
    // Markers must match as a whole. One trailing CR, left when a CR LF reply is cut to its first
    // line, is dropped.
    QTest::newRow("refused") << RefusedMarker << int(LeagueReplyKind::Refused) << QString() << qint64(-1);
    QTest::newRow("refused with CR") << RefusedMarker + QLatin1Char('\r') << int(LeagueReplyKind::Refused) << QString()
                                     << qint64(-1);
    QTest::newRow("unchanged") << UnchangedMarker << int(LeagueReplyKind::Unchanged) << QString() << qint64(-1);
    QTest::newRow("unchanged with CR") << UnchangedMarker + QLatin1Char('\r') << int(LeagueReplyKind::Unchanged)
                                       << QString() << qint64(-1);
    // The status words "1" and "2" with their CR map to Unavailable and Busy.
    QTest::newRow("status 1") << QStringLiteral("1\r") << int(LeagueReplyKind::Unavailable) << QString() << qint64(-1);
    QTest::newRow("status 2") << QStringLiteral("2\r") << int(LeagueReplyKind::Busy) << QString() << qint64(-1);
    // With two CRs the text is no longer the marker: one CR is stripped and the rest is un-toggled
    // as data, hence FlipHighBits of the marker plus one CR.
    QTest::newRow("marker with two CRs is data") << RefusedMarker + QStringLiteral("\r\r") << data
                                                 << FlipHighBits(RefusedMarker + QLatin1Char('\r')) << qint64(-1);
    // Data and stamp are joined by "<>" before toggling. The whole line is un-toggled, then split
    // at the separator.
    const QString flipped = FlipHighBits(SmallSeason + QStringLiteral("<>4711"));
    QTest::newRow("data and stamp") << flipped << data << SmallSeason << qint64(4711);
    QTest::newRow("data and stamp, CR") << flipped + QLatin1Char('\r') << data << SmallSeason << qint64(4711);
    QTest::newRow("data without stamp") << FlipHighBits(SmallSeason) << data << SmallSeason << qint64(-1);
    // A stamp alone still classifies as Data with empty data; the "separator and stamp, no data"
    // row of downloadLeague shows that the download then fails.
    QTest::newRow("stamp only") << FlipHighBits(QStringLiteral("<>4711")) << data << QString() << qint64(4711);
    // The stamp parses as a signed 32-bit decimal, so -5 is accepted.
    QTest::newRow("negative stamp") << FlipHighBits(SmallSeason + QStringLiteral("<>-5")) << data << SmallSeason
                                    << qint64(-5);
    // Letters, a leading blank or an empty text after the separator keep the data but drop the
    // stamp.
    QTest::newRow("stamp with letters") << FlipHighBits(SmallSeason + QStringLiteral("<>12ab")) << data << SmallSeason
                                        << qint64(-1);
    // 2147483648 is one above the largest 32-bit value, so it is dropped.
    QTest::newRow("stamp beyond 32 bits") << FlipHighBits(SmallSeason + QStringLiteral("<>2147483648")) << data
                                          << SmallSeason << qint64(-1);
    QTest::newRow("stamp with blank") << FlipHighBits(SmallSeason + QStringLiteral("<> 12")) << data << SmallSeason
                                      << qint64(-1);
    QTest::newRow("empty stamp") << FlipHighBits(SmallSeason + QStringLiteral("<>")) << data << SmallSeason
                                 << qint64(-1);
    // Data ends at the first separator. The remainder "1<>2" is not a valid number, so there is no
    // stamp.
    QTest::newRow("two separators") << FlipHighBits(SmallSeason + QStringLiteral("<>1<>2")) << data << SmallSeason
                                    << qint64(-1);
}

void DataServerClientTest::classifyReply()
{
    // The first line of a league reply sorts into markers, status words or toggled data with its stamp.
    QFETCH(QString, raw);
    QFETCH(int, kind);
    QFETCH(QString, data);
    QFETCH(qint64, stamp);
    const LeagueReply reply = ClassifyLeagueReply(raw);
    QCOMPARE(int(reply.kind), kind);
    QCOMPARE(reply.data, data);
    // Rows use -1 for "no stamp", which is why the negative-stamp row uses -5 instead.
    QCOMPARE(reply.stamp.has_value(), stamp != -1);
    if (reply.stamp)
        QCOMPARE(qint64(*reply.stamp), stamp);
}

void DataServerClientTest::downloadLeague_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<LeagueDownloadResult>("result");
    QTest::addColumn<QString>("message"); // empty: none
    QTest::addColumn<QString>("stamp");   // the stored stamp afterwards; "none" when not written
    QTest::addColumn<bool>("replaced");   // the league holds the reply's matches

    const QString none = QStringLiteral("none");
    const auto newData = LeagueDownloadResult::NewData;
    const auto unchanged = LeagueDownloadResult::Unchanged;
    const auto failed = LeagueDownloadResult::Failed;
    // An empty body makes HttpGet return the fallback, which is read as no connection.
    QTest::newRow("no connection") << QByteArray() << failed << NoConnectionMessage << none << false;
    QTest::newRow("refused marker") << RefusedMarker.toLatin1() << failed << BlockedRequestMessage << none << false;
    QTest::newRow("refused marker, CR LF") << (RefusedMarker.toLatin1() + "\r\n") << failed << BlockedRequestMessage
                                           << none << false;
    QTest::newRow("unchanged marker") << (UnchangedMarker.toLatin1() + "\r\n") << unchanged << QString() << none
                                      << false;
    QTest::newRow("status 1") << QByteArray("1\r\n") << failed << UnavailableMessage << none << false;
    // Busy (status 2) is shown with the same message as a lost connection; only Unavailable
    // (status 1) gets its own message.
    QTest::newRow("status 2") << QByteArray("2\r\n") << failed << NoConnectionMessage << none << false;
    // Without its CR the status word is one character long, so HttpGet already returns the
    // fallback.
    QTest::newRow("bare one-character body") << QByteArray("1") << failed << NoConnectionMessage << none << false;
    QTest::newRow("not-found page") << QByteArray("<p>Seite nicht gefunden</p>") << failed << NoConnectionMessage
                                    << none << false;
    QTest::newRow("data with stamp") << toggled(SmallSeason + QStringLiteral("<>4711")) << newData << QString()
                                     << QStringLiteral("4711") << true;
    // Only the first line counts; the lines after it are ignored.
    QTest::newRow("data, further lines ignored") << (toggled(SmallSeason + QStringLiteral("<>4711")) + "\r\nzwei\n")
                                                 << newData << QString() << QStringLiteral("4711") << true;
    QTest::newRow("data without separator") << toggled(SmallSeason) << newData << QString() << none << true;
    // A broken stamp keeps the data but stores no stamp, so the setting stays "none" and
    // UpdateStamp stays 17.
    QTest::newRow("data with a broken stamp") << toggled(SmallSeason + QStringLiteral("<>47x1")) << newData << QString()
                                              << none << true;
    QTest::newRow("separator and stamp, no data") << toggled(QStringLiteral("<>4711")) << failed << NoConnectionMessage
                                                  << none << false;
    QTest::newRow("garbage page") << QByteArray("<html><body>Proxy Error: 502 Bad Gateway</body></html>") << failed
                                  << NoConnectionMessage << none << false;
    QTest::newRow("toggled garbage with stamp") << toggled(QStringLiteral("Fehler;Fehler<>99")) << failed
                                                << NoConnectionMessage << none << false;
    // Neither entry is placed, so the reply fails even though its shape is complete.
    QTest::newRow("six fields, none placeable") << toggled(QStringLiteral("x|y|1|2|a|b;0|1508082030|1|2|1|1<>99"))
                                                << failed << NoConnectionMessage << none << false;
    // The 2. Bundesliga has 18 clubs: slots 18 and 19 hold no club.
    QTest::newRow("empty club slots of an 18-club league") << toggled(QStringLiteral("1|1508082030|18|19|2|2<>999"))
                                                           << failed << NoConnectionMessage << none << false;
    // A lone entry naming an empty slot places nothing and fails. The next row shows the same kind
    // of entry is only skipped when other entries place.
    QTest::newRow("one empty club slot") << toggled(QStringLiteral("1|1508082030|0|18|2|2<>999")) << failed
                                         << NoConnectionMessage << none << false;
    QTest::newRow("empty slot beside good entries") << toggled(SmallSeason + QStringLiteral(";1|1608081530|19|2|1|1<>5"))
                                                    << newData << QString() << QStringLiteral("5") << true;
    // An entry cut short, or a trailing ';' with no entry after it, fails the whole reply, so no
    // partial league is applied.
    QTest::newRow("cut inside an entry") << toggled(SmallSeason + QStringLiteral(";2|2208082030|7|1"))
                                         << failed << NoConnectionMessage << none << false;
    QTest::newRow("cut after an entry's separator") << toggled(SmallSeason + QStringLiteral(";")) << failed
                                                    << NoConnectionMessage << none << false;
    QTest::newRow("cut inside the first entry") << toggled(QStringLiteral("1|1508082030|0|3|2")) << failed
                                                << NoConnectionMessage << none << false;
}

void DataServerClientTest::downloadLeague()
{
    // Each reply form of the league request gives its code and message; only accepted data moves data and stamp.
    QFETCH(QByteArray, body);
    QFETCH(LeagueDownloadResult, result);
    QFETCH(QString, message);
    QFETCH(QString, stamp);
    QFETCH(bool, replaced);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setBody(body);
    useHost(server.hostAndPort());
    // 17 is both the stamp sent and the one held in memory; rows without a new stamp expect it
    // unchanged.
    m_session->settings().UpdateStamp[1] = 17;
    Match before;
    before.Home = QStringLiteral("vorher");
    before.HomeGoals = 7;
    // A marker match in slot 0, league 1, matchday 0. It must survive every rejected reply and be
    // overwritten by accepted data.
    m_session->season()(0, 1, 0) = before;

    QCOMPARE(m_client->DownloadLeague(m_session->season(), m_session->table(), m_status, 1, 17), result);
    // The status text reads the same on every row, failures included.
    QCOMPARE(m_status.text(), QStringLiteral("Download..."));
    if (message.isEmpty()) {
        QVERIFY(m_prompts.shown.isEmpty());
    } else {
        QCOMPARE(m_prompts.shown.size(), 1);
        QCOMPARE(m_prompts.shown.first().text, message);
        QCOMPARE(m_prompts.shown.first().icon, MessageIcon::Exclamation);
        QCOMPARE(m_prompts.shown.first().title, MessageTitle);
    }
    QCOMPARE(stampSetting(*m_store, 1), stamp);
    // The in-memory stamp follows the stored one: 17 when nothing was written, otherwise the
    // written number.
    QCOMPARE(m_session->settings().UpdateStamp[1], stamp == QLatin1String("none") ? 17 : stamp.toInt());
    if (replaced) {
        // From SmallSeason: slot 0 holds clubs 0 and 3 of league 1 with 2 home goals. Slot 1 has
        // club 14 at home with kick-off "1608081530", shown as "16.08.08 15:30" and not yet
        // played.
        QCOMPARE(m_session->season()(0, 1, 0).Home, ClubName(1, 0));
        QCOMPARE(m_session->season()(0, 1, 0).Away, ClubName(1, 3));
        QCOMPARE(m_session->season()(0, 1, 0).HomeGoals, int16_t(2));
        QCOMPARE(m_session->season()(1, 1, 0).Home, ClubName(1, 14));
        QCOMPARE(m_session->season()(1, 1, 0).KickOff, QStringLiteral("16.08.08 15:30"));
        QVERIFY(!m_session->season()(1, 1, 0).Played);
    } else {
        QCOMPARE(m_session->season()(0, 1, 0), before);
    }
}

void DataServerClientTest::brokenTransfers_data()
{
    QTest::addColumn<QByteArray>("raw");

    // Four entries and stamp 4711; each row below breaks the transfer of this body in a different
    // way.
    const QByteArray body = toggled(SmallSeason + QStringLiteral(";2|2208082030|7|13|0|0<>4711"));
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
    // Declares 50 bytes more than are sent, after which the server closes.
    QTest::newRow("body shorter than its length") << (head + "Content-Length: " + QByteArray::number(body.size() + 50)
                                                      + "\r\nConnection: close\r\n\r\n" + body);
    // Declares 30 bytes, so the client stops inside the first entry.
    QTest::newRow("length shorter than the body") << (head + "Content-Length: 30\r\nConnection: close\r\n\r\n" + body);
    // The one chunk is complete, but the terminating zero-length chunk never arrives.
    QTest::newRow("chunked transfer cut off")
        << (head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
            + QByteArray::number(body.size() - 10, 16) + "\r\n" + body.left(body.size() - 10) + "\r\n");
    // Declares the whole body as one chunk but sends only its first 33 bytes.
    QTest::newRow("chunk cut in the middle")
        << (head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + QByteArray::number(body.size(), 16)
            + "\r\n" + body.left(33));
    // Whole entries, and a reply may lack its stamp: only the chunk's own
    // length tells that the rest never came.
    QTest::newRow("chunk cut at an entry's end, before its stamp")
        << (head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + QByteArray::number(body.size(), 16)
            + "\r\n" + body.left(body.indexOf(toggled(QStringLiteral("<>")))));
    // There is no length and the connection closes, so only the entry cut three bytes before the
    // separator shows that the reply is incomplete.
    QTest::newRow("body cut before its stamp, no length")
        << (head + "Connection: close\r\n\r\n" + body.left(body.indexOf(toggled(QStringLiteral("<>"))) - 3));
}

void DataServerClientTest::brokenTransfers()
{
    // A reply that ends before its declared end, or inside an entry, fails with message A and replaces nothing.
    QFETCH(QByteArray, raw);
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The raw field is sent byte for byte in place of a built response.
    server.setReply(ScriptedReply{200, {}, false, 0, raw});
    useHost(server.hostAndPort());
    Match before;
    before.Home = QStringLiteral("vorher");
    m_session->season()(0, 1, 0) = before;

    QCOMPARE(m_client->DownloadLeague(m_session->season(), m_session->table(), m_status, 1, 17),
             LeagueDownloadResult::Failed);
    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.first().text, NoConnectionMessage);
    QCOMPARE(stampSetting(*m_store, 1), QStringLiteral("none"));
    // The marker match must be untouched.
    QCOMPARE(m_session->season()(0, 1, 0), before);
}

void DataServerClientTest::redirectsNotFollowed_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<LeagueDownloadResult>("result");
    QTest::newRow("moved, with a page") << 301 << QStringLiteral("<html>Moved</html>") << LeagueDownloadResult::Failed;
    QTest::newRow("found, no body") << 302 << QString() << LeagueDownloadResult::Failed;
    // A 307 whose own body is valid data is accepted on that body alone.
    QTest::newRow("temporary, carrying data") << 307 << QString::fromLatin1(toggled(SmallSeason + QStringLiteral("<>8")))
                                              << LeagueDownloadResult::NewData;
}

void DataServerClientTest::redirectsNotFollowed()
{
    // A redirect to another host is not followed: the other host hears nothing, the reply's own body decides.
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(LeagueDownloadResult, result);
    ScriptedHttpServer elsewhere;
    QVERIFY(elsewhere.listen());
    // The stored stamp can read 9999 only if this server is reached.
    elsewhere.setBody(toggled(SmallSeason + QStringLiteral("<>9999")));
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    const QByteArray bytes = body.toLatin1();
    // Built by hand so that Location points at the other server and Content-Length matches the
    // body exactly.
    const QByteArray raw = "HTTP/1.1 " + QByteArray::number(status) + " Redirect\r\nLocation: http://localhost:"
                           + QByteArray::number(elsewhere.port()) + "/fux/ud/gd0809.php?l=2&ui=0\r\n"
                           + "Content-Length: " + QByteArray::number(bytes.size()) + "\r\nConnection: close\r\n\r\n"
                           + bytes;
    server.setReply(ScriptedReply{status, {}, false, 0, raw});
    useHost(server.hostAndPort());

    QCOMPARE(m_client->DownloadLeague(m_session->season(), m_session->table(), m_status, 1, 17), result);
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(elsewhere.requests.isEmpty());
    QVERIFY(stampSetting(*m_store, 1) != QStringLiteral("9999"));
}

void DataServerClientTest::downloadRequest()
{
    // The league request names league + 1 and the stamp sent.
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setBody(UnchangedMarker.toLatin1());
    useHost(server.hostAndPort());
    // League 5 with stamp 123456 goes out as l=6&ui=123456.
    QCOMPARE(m_client->DownloadLeague(m_session->season(), m_session->table(), m_status, 5, 123456), LeagueDownloadResult::Unchanged);
    // League 0 with stamp -3 goes out as l=1&ui=-3; the negative stamp is sent as it is.
    QCOMPARE(m_client->DownloadLeague(m_session->season(), m_session->table(), m_status, 0, -3), LeagueDownloadResult::Unchanged);
    QCOMPARE(server.requests.size(), 2);
    QCOMPARE(server.requests.at(0).target, QByteArray("/fux/ud/gd0809.php?l=6&ui=123456"));
    QCOMPARE(server.requests.at(1).target, QByteArray("/fux/ud/gd0809.php?l=1&ui=-3"));
}

void DataServerClientTest::bundledServerExchange()
{
    // Against fux-dataserver: download, unchanged on the same stamp, cache and stamp kept, cache after it stopped.
#ifndef FUX_DATASERVER_PATH
    QSKIP("fux-dataserver is not built");
#else
    fux::test::DataServerProcess server;
    QVERIFY2(server.start(QStringLiteral(FUX_DATASERVER_PATH)), qPrintable(server.errorText()));
    useHost(server.hostAndPort());

    // For each league, LoadSeason with true downloads it. The stamp must be positive and stored,
    // the league data setting must be non-empty, and the first and last matchdays must be filled.
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        QVERIFY(LoadSeason(*m_client, *m_session, m_status, league, true, 0));
        const int32_t stamp = m_session->settings().UpdateStamp[size_t(league)];
        QVERIFY(stamp > 0);
        QCOMPARE(stampSetting(*m_store, league), QString::number(stamp));
        QVERIFY(!m_store->ReadSetting(SettingsSection::Data, QStringLiteral("08%1").arg(league)).isEmpty());
        for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
            QVERIFY(!m_session->season()(slot, league, 0).Home.isEmpty());
            QVERIFY(!m_session->season()(slot, league, MatchdayCount(league) - 1).Away.isEmpty());
        }
        // Sending back the stamp just received must give Unchanged.
        QCOMPARE(m_client->DownloadLeague(m_session->season(), m_session->table(), m_status, league, stamp), LeagueDownloadResult::Unchanged);
    }
    QVERIFY(m_prompts.shown.isEmpty());

    // Copy of the downloaded season to compare the cached loads against.
    const SeasonData downloaded = m_session->season();
    server.stop();
    // Cleared so that anything found afterwards can only come from the store.
    m_session->season().clear();
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QVERIFY(LoadSeason(*m_client, *m_session, m_status, league, false, m_session->settings().UpdateStamp[size_t(league)]));
    QVERIFY(m_prompts.shown.isEmpty());
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        for (int day = 0; day < MatchdaySlots; ++day) {
            for (int slot = 0; slot < MatchSlots; ++slot)
                QCOMPARE(m_session->season()(slot, league, day), downloaded(slot, league, day));
        }
    }

    // Download first without a server: message A, the cache fills the league, the load counts as failed.
    m_session->season().clear();
    QVERIFY(!LoadSeason(*m_client, *m_session, m_status, 2, true, m_session->settings().UpdateStamp[2]));
    QCOMPARE(m_prompts.texts(), QStringList{NoConnectionMessage});
    QCOMPARE(m_session->season()(3, 2, 20), downloaded(3, 2, 20));
#endif
}

void DataServerClientTest::bundledServerModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("message");
    QTest::newRow("unavailable") << QStringLiteral("unavailable") << UnavailableMessage;
    // Overloaded maps to the same message as no connection, as status 2 does in
    // downloadLeague_data.
    QTest::newRow("overloaded") << QStringLiteral("overloaded") << NoConnectionMessage;
}

void DataServerClientTest::bundledServerModes()
{
    // fux-dataserver's status words reach the user as messages C and A and leave the stamp alone.
#ifndef FUX_DATASERVER_PATH
    QSKIP("fux-dataserver is not built");
#else
    QFETCH(QString, mode);
    QFETCH(QString, message);
    fux::test::DataServerProcess server;
    QVERIFY2(server.start(QStringLiteral(FUX_DATASERVER_PATH), {QStringLiteral("--mode"), mode}),
             qPrintable(server.errorText()));
    useHost(server.hostAndPort());
    QCOMPARE(m_client->DownloadLeague(m_session->season(), m_session->table(), m_status, 0, 0), LeagueDownloadResult::Failed);
    QCOMPARE(m_prompts.texts(), QStringList{message});
    // No stamp is written for league 0 on either status word.
    QCOMPARE(stampSetting(*m_store, 0), QStringLiteral("none"));
#endif
}

// Runs the tests without a GUI application object; the moc include supplies the meta-object code
// for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(DataServerClientTest)
#include "tst_dataserverclient.moc"
