/*
 * Drives the network client and the data server with input that breaks the rules of HTTP.
 * Client-side tests start a RawHttpServer on loopback that answers with scripted raw bytes, point
 * the client at it through the host setting, and require that HttpGet returns the fallback or what
 * the reply plainly held, within time limits and without any prompt. Server-side tests run only
 * when FUX_DATASERVER_PATH is defined. They open raw sockets to the data server process started
 * once in initTestCase and send mutated, oversized or unfinished requests; afterwards an ordinary
 * news request must still be answered. Each test function gets a fresh settings home, store and
 * client from init, torn down again in cleanup.
 */
#include "core/AppInfo.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/Windows1252.h"
#include "settings/RuntimeSettings.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "testsupport/DataServerProcess.h"
#include "testsupport/HostileInput.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/TestEnvironment.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace fux;
using fux::test::Mutator;
using fux::test::RoundBudget;

namespace {

// Text HttpGet hands back when no usable reply arrives; results are compared with it to tell
// failure from data.
const QString Fallback = ConnectionFailedText;

// User-Agent value put into every raw request, built from fixed literal pieces, encoded as
// Windows-1252 and passed through FlipHighBits, so every round sends the same agent bytes.
QByteArray programAgent()
{
    return FlipHighBits(toWindows1252(QStringLiteral("FUX0809-1229000000") + QStringLiteral("4711AB12CD") + QChar(0xB0)
                                      + QStringLiteral("99")));
}

// Builds a complete keep-alive GET request ending in the blank line, so the server can take it as
// a whole head; repeating the result gives pipelined requests.
QByteArray requestFor(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: " + programAgent()
           + "\r\nConnection: Keep-Alive\r\n\r\n";
}

// What a loopback server sends back to an HTTP request: pieces written one after the other, pauseMs apart.
struct RawReply
{
    // Written in order; with repeatLast the list is lengthened first, so {head, 1 MiB} with
    // repeatLast 4 sends the head and then five 1 MiB pieces.
    QList<QByteArray> pieces;
    // Delay between pieces; 0 or less writes every piece in one call chain before returning to the
    // event loop.
    int pauseMs = 0;
    bool keepOpen = false; // after the last piece; otherwise the connection is closed
    int repeatLast = 0;    // the last piece is sent this many more times (a body that trickles on)
};

// Answers every request with raw bytes, so that replies can break every rule of HTTP.
class RawHttpServer final : public QObject
{
public:
    // Each accepted socket is parented to this object, so it is deleted with the server, and each
    // of its readyRead signals goes to readFrom.
    explicit RawHttpServer(RawReply reply)
        : m_reply(std::move(reply))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every queued connection, since one newConnection signal may stand for
            // several.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            }
        });
    }
    // Port 0 lets the system choose a free port; hostAndPort reads the chosen one back.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    // Collects bytes per socket until the blank line that ends a request head, then answers; the
    // buffer is cleared so a later request on the same keep-alive connection gets a fresh reply.
    void readFrom(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        buffer.clear();
        // Example: pieces {head, "a"} with repeatLast 600 become 602 pieces, the "a" sent 601
        // times; the isEmpty guard keeps last() off an empty list.
        QList<QByteArray> pieces = m_reply.pieces;
        for (int i = 0; i < m_reply.repeatLast && !pieces.isEmpty(); ++i)
            pieces << m_reply.pieces.last();
        send(socket, pieces, 0);
    }
    // Writes piece next and then the rest; it stops once the socket is no longer connected, so
    // nothing more is written after the client has gone.
    void send(QTcpSocket *socket, const QList<QByteArray> &pieces, qsizetype next)
    {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (next >= pieces.size()) {
            if (!m_reply.keepOpen)
                socket->disconnectFromHost();
            return;
        }
        socket->write(pieces.at(next));
        // Without a pause the remaining pieces are written by direct recursion.
        if (m_reply.pauseMs <= 0) {
            send(socket, pieces, next + 1);
            return;
        }
        // The socket is the timer's context, so a pending piece is dropped if the socket is
        // destroyed first; pieces is captured by value because the list built in readFrom no
        // longer exists then.
        QTimer::singleShot(m_reply.pauseMs, socket, [this, socket, pieces, next] { send(socket, pieces, next + 1); });
    }

    QTcpServer m_server;
    RawReply m_reply;
    // Partial request heads per connection, keyed by socket.
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace

// Lets QTest data columns and QFETCH carry RawReply; the macro must stand outside any namespace,
// which is why the anonymous namespace is closed around it.
Q_DECLARE_METATYPE(RawReply)

namespace {

// Builds a 200 reply head; headers must be whole lines ending in CRLF, and the added CRLF ends the
// head, e.g. head("Content-Length: 5\r\n") ends in "Content-Length: 5\r\n\r\n".
QByteArray head(const QByteArray &headers)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + headers + "\r\n";
}

} // namespace

class HostileNetworkTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void brokenReplies_data();
    void brokenReplies();
    void randomReplies();
    void tricklingReplyEnds();

    void serverSurvivesMutatedRequests();
    void serverSurvivesHostileRequests_data();
    void serverSurvivesHostileRequests();
    void serverAnswersBesideIdleConnections();

private:
    QString getFrom(const QString &hostAndPort, bool firstLineOnly = false);
    bool serverStillAnswers();

    // Recreated for every test function: a temporary config directory, a settings store inside it
    // and a client built on both.
    std::unique_ptr<test::TemporaryConfigHome> m_home;
    std::unique_ptr<SettingsStore> m_store;
    test::RecordingPrompts m_prompts;
    RuntimeSettingsData m_settings;
    std::unique_ptr<DataServerClient> m_client;
    // The data server process, started once for the whole run.
    test::DataServerProcess m_server;
};

void HostileNetworkTest::initTestCase()
{
#ifdef FUX_DATASERVER_PATH
    // Only when the server binary path is compiled in; without it the server tests skip
    // themselves.
    QVERIFY2(m_server.start(QStringLiteral(FUX_DATASERVER_PATH)), qPrintable(m_server.errorText()));
#endif
}

void HostileNetworkTest::init()
{
    m_home = std::make_unique<test::TemporaryConfigHome>();
    m_store = std::make_unique<SettingsStore>(m_home->path() + QStringLiteral("/settings.sqlite"));
    m_settings = RuntimeSettingsData{};
    // Each request is bounded by a one-second time-out, far below the ten-second limit
    // brokenReplies checks.
    m_settings.ServerTimeoutMs = 1000;
    m_client = std::make_unique<DataServerClient>(*m_store, m_prompts, m_settings);
}

void HostileNetworkTest::cleanup()
{
    // Destroyed in reverse order of creation: the client before the store it was built on, the
    // store before the directory holding its file.
    m_client.reset();
    m_store.reset();
    m_home.reset();
}

// Points the client at hostAndPort by writing the host into the settings store, then fetches the
// news script; firstLineOnly is passed straight to HttpGet.
QString HostileNetworkTest::getFrom(const QString &hostAndPort, bool firstLineOnly)
{
    m_store->WriteSetting(SettingsSection::Server, KeyServerHost, hostAndPort);
    return m_client->HttpGet(QStringLiteral("/fux/ud/news0809.php"), firstLineOnly, Fallback);
}

bool HostileNetworkTest::serverStillAnswers()
{
    if (!m_server.isRunning())
        return false;
    // A real answer is any text other than the fallback with at least two characters.
    const QString news = getFrom(m_server.hostAndPort());
    return news != Fallback && news.size() >= 2;
}

void HostileNetworkTest::brokenReplies_data()
{
    QTest::addColumn<RawReply>("reply");
    QTest::addColumn<QString>("expected"); // empty: the fallback or the whole body, whichever the library makes of it

    const QByteArray body = "Hallo Welt";
    // Heads that never complete, or that lack a status line, must end in the fallback.
    QTest::newRow("no status line") << RawReply{{"Hallo Welt\r\n\r\nText"}} << Fallback;
    QTest::newRow("status line only") << RawReply{{"HTTP/1.1 200 OK\r\n"}} << Fallback;
    QTest::newRow("head cut off") << RawReply{{"HTTP/1.1 200 OK\r\nContent-Le"}} << Fallback;
    QTest::newRow("status word no number") << RawReply{{"HTTP/1.1 abc OK\r\nContent-Length: 10\r\n\r\n" + body}}
                                           << QString();
    QTest::newRow("length beyond the body, then closed")
        << RawReply{{head("Content-Length: 5000\r\n") + body}} << Fallback;
    QTest::newRow("length below the body") << RawReply{{head("Content-Length: 5\r\n") + body}} << QStringLiteral("Hallo");
    QTest::newRow("negative length") << RawReply{{head("Content-Length: -10\r\n") + body}} << QString();
    QTest::newRow("length beyond 64 bits")
        << RawReply{{head("Content-Length: 99999999999999999999999\r\n") + body}} << QString();
    QTest::newRow("two different lengths")
        << RawReply{{head("Content-Length: 5\r\nContent-Length: 10\r\n") + body}} << QString();
    QTest::newRow("chunk size not a number")
        << RawReply{{head("Transfer-Encoding: chunked\r\n") + "zz\r\nHallo\r\n0\r\n\r\n"}} << Fallback;
    QTest::newRow("chunk size beyond 64 bits")
        << RawReply{{head("Transfer-Encoding: chunked\r\n") + "ffffffffffffffffffff\r\nHallo\r\n0\r\n\r\n"}} << Fallback;
    QTest::newRow("chunked body cut off")
        << RawReply{{head("Transfer-Encoding: chunked\r\n") + "a\r\nHallo"}} << QString();
    QTest::newRow("header line of 1 MiB") << RawReply{{head("X-Fuell: " + QByteArray(1 << 20, 'x') + "\r\n") + body}}
                                          << QString();
    QTest::newRow("ten thousand headers")
        << RawReply{{head(QByteArray("X-A: b\r\n").repeated(10000)) + body}} << QString();
    // One 1 MiB piece plus four repeats makes 5 MiB of body; this row and the chunked one expect
    // the fallback rather than a cut text.
    QTest::newRow("5 MiB without length")
        << RawReply{{head(QByteArray()), QByteArray(1 << 20, 'a')}, 0, false, 4} << Fallback;
    QTest::newRow("5 MiB in chunks")
        << RawReply{{head("Transfer-Encoding: chunked\r\n"), "100000\r\n" + QByteArray(1 << 20, 'a') + "\r\n"}, 0, false, 4}
        << Fallback;
    // The length 20 is needed because the literal holds a NUL byte; without it the array would end
    // at that byte.
    QTest::newRow("NUL bytes in the head") << RawReply{{QByteArray("HTTP/1.1 200\0 OK\r\n\r\n", 20) + body}} << QString();
    QTest::newRow("redirect elsewhere is not followed")
        << RawReply{{"HTTP/1.1 302 Found\r\nLocation: http://192.0.2.1/fux/\r\nContent-Length: 10\r\n\r\n" + body}}
        << QStringLiteral("Hallo Welt");
    QTest::newRow("interim reply before the real one")
        << RawReply{{"HTTP/1.1 100 Continue\r\n\r\n" + head("Content-Length: 10\r\n") + body}} << QStringLiteral("Hallo Welt");
    // Four pieces 150 ms apart take about 450 ms, inside the one-second time-out, so the slow
    // reply must still arrive whole.
    QTest::newRow("slow head and body")
        << RawReply{{"HTTP/1.1 200 OK\r\n", "Content-Length: 10\r\n\r\n", "Hallo", " Welt"}, 150} << QStringLiteral("Hallo Welt");
}

void HostileNetworkTest::brokenReplies()
{
    // Replies that break the rules of HTTP give the fallback or what the reply plainly held, never a fault.
    QFETCH(RawReply, reply);
    QFETCH(QString, expected);
    // The server lives on this function's stack, so its port closes when the row ends.
    RawHttpServer server(reply);
    QVERIFY(server.listen());
    QElapsedTimer timer;
    timer.start();
    const QString result = getFrom(server.hostAndPort());
    // An empty expectation accepts the fallback or a prefix of at least two characters of "Hallo
    // Welt", the body every such row sends; a failure prints the result as hex so stray bytes
    // show.
    if (expected.isEmpty())
        QVERIFY2(result == Fallback || (result.size() >= 2 && QStringLiteral("Hallo Welt").startsWith(result)),
                 qPrintable(QString::fromLatin1(toWindows1252(result.left(80)).toHex(' '))));
    else
        QCOMPARE(result, expected);
    // No reply may hold the client for ten seconds, whatever it sends.
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    // No broken reply may raise a prompt.
    QVERIFY(m_prompts.shown.isEmpty());
}

void HostileNetworkTest::randomReplies()
{
    // Random bytes, alone or after a valid head, give a text of at most the reply limit and never a fault.
    RoundBudget rounds(40, 1500);
    // Each round seeds its Mutator with the round number, which the failure message names, so a
    // failing round can be replayed.
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        QByteArray bytes = random.randomBytes(3000);
        // Half the rounds put a head before the random bytes, its Content-Length set to their
        // size, and mutate that head around CRLF and colon.
        if (random.percent(50))
            bytes.prepend(random.mutate(head("Content-Length: " + QByteArray::number(bytes.size()) + "\r\n"),
                                        {QByteArrayLiteral("\r\n"), QByteArrayLiteral(":")}));
        RawHttpServer server(RawReply{{bytes}});
        QVERIFY(server.listen());
        // The first-line-only mode is drawn at random too, so both reading modes meet the same
        // kinds of bytes.
        const QString result = getFrom(server.hostAndPort(), random.percent(50));
        QVERIFY(result.size() >= 2);
        QVERIFY(result.size() <= MaxReplyBytes);
        // The result must be the fallback or a piece of the sent bytes read as Windows-1252, so
        // the client may cut the reply but never add to it.
        QVERIFY2(result == Fallback || fromWindows1252(bytes).contains(result),
                 qPrintable(QStringLiteral("round %1").arg(rounds.round())));
    }
}

void HostileNetworkTest::tricklingReplyEnds()
{
    // A body that trickles on byte by byte, never reaching its end, does not hold the program beyond the time-out.
    RawReply reply{{head("Content-Length: 100000\r\n"), "a"}, 100, true, 600};
    RawHttpServer server(reply);
    QVERIFY(server.listen());
    m_settings.ServerTimeoutMs = 500;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(getFrom(server.hostAndPort()), Fallback);
    // Trickling would go on for about a minute, yet the read must be over within four seconds.
    QVERIFY2(timer.elapsed() >= 1000 && timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
}

void HostileNetworkTest::serverSurvivesMutatedRequests()
{
    // Mutated requests to every script, all at once, never stop the data server or make it answer outside HTTP.
#ifndef FUX_DATASERVER_PATH
    QSKIP("fux-dataserver is not built");
#else
    // One valid request per server script; each round mutates one of them around the separators
    // below.
    const QList<QByteArray> valid{requestFor("/fux/ud/gd0809.php?l=1&ui=0"), requestFor("/fux/ud/news0809.php"),
                                  requestFor("/fux/dl/de0809.php?s=2"), requestFor("/fux/?s=report"),
                                  requestFor("/fux/i/t/a/222.gif")};
    const QList<QByteArray> separators{"\r\n", " ", "?", "&", "=", "/", ":"};
    // Sockets are kept until the end, so every request is open at the server at the same time.
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    RoundBudget rounds(150, 1000);
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        QByteArray request = random.mutate(valid.at(random.below(int(valid.size()))), separators);
        // One round in five sends 2000 random bytes instead.
        if (random.percent(20))
            request = random.randomBytes(2000);
        auto socket = std::make_unique<QTcpSocket>();
        // The port is the part of hostAndPort after the colon.
        socket->connectToHost(QHostAddress::LocalHost, quint16(m_server.hostAndPort().section(u':', 1).toUInt()));
        QVERIFY(socket->waitForConnected(5000));
        socket->write(request);
        sockets.push_back(std::move(socket));
    }
    // Gives the server half a second to answer or drop each connection before the answers are read
    // without waiting.
    QTest::qWait(500);
    for (const auto &socket : sockets) {
        const QByteArray answer = socket->readAll();
        // Silence is allowed; anything sent must begin with an HTTP/1.1 status line.
        QVERIFY2(answer.isEmpty() || answer.startsWith("HTTP/1.1 "), answer.left(80).constData());
        socket->abort();
    }
    // Finally an ordinary request must still get news, so the process must have survived every
    // request.
    QVERIFY(serverStillAnswers());
#endif
}

void HostileNetworkTest::serverSurvivesHostileRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    // Each row claims a body far larger than what is sent, or piles up headers, pipelined
    // requests, query pairs or high bytes.
    QTest::newRow("declared body of a terabyte")
        << QByteArray("POST /fux/ud/gd0809.php HTTP/1.1\r\nHost: x\r\nContent-Length: 1099511627776\r\n\r\nabc");
    QTest::newRow("chunk of 2^64 - 1 bytes")
        << QByteArray("POST /fux/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\nabc");
    QTest::newRow("negative length") << QByteArray("POST /fux/ HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\nabc");
    QTest::newRow("ten thousand headers")
        << QByteArray("GET /fux/ HTTP/1.1\r\n") + QByteArray("X-A: b\r\n").repeated(10000) + "\r\n";
    QTest::newRow("header of 1 MiB") << QByteArray("GET /fux/ HTTP/1.1\r\nX-A: ") + QByteArray(1 << 20, 'b') + "\r\n\r\n";
    QTest::newRow("a thousand pipelined requests") << requestFor("/fux/ud/news0809.php").repeated(1000);
    QTest::newRow("query of 100000 pairs")
        << requestFor("/fux/ud/gd0809.php?" + QByteArray("l=1&").repeated(100000) + "ui=0");
    QTest::newRow("agent of 1 MiB")
        << QByteArray("GET /fux/ud/gd0809.php?l=1&ui=0 HTTP/1.1\r\nUser-Agent: ") + QByteArray(1 << 20, '\xc6') + "\r\n\r\n";
}

void HostileNetworkTest::serverSurvivesHostileRequests()
{
    // Requests that claim huge bodies or carry huge heads leave the data server running and answering.
#ifndef FUX_DATASERVER_PATH
    QSKIP("fux-dataserver is not built");
#else
    QFETCH(QByteArray, request);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(m_server.hostAndPort().section(u':', 1).toUInt()));
    QVERIFY(socket.waitForConnected(5000));
    socket.write(request);
    socket.waitForBytesWritten(5000);
    // Waits at most 300 ms; no answer at all passes the check below.
    socket.waitForReadyRead(300);
    const QByteArray answer = socket.readAll();
    QVERIFY2(answer.isEmpty() || answer.startsWith("HTTP/1.1 "), answer.left(80).constData());
    socket.abort();
    QVERIFY(serverStillAnswers());
#endif
}

void HostileNetworkTest::serverAnswersBesideIdleConnections()
{
    // Connections that stay silent or stop half-way through a request do not keep others from being answered.
#ifndef FUX_DATASERVER_PATH
    QSKIP("fux-dataserver is not built");
#else
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // Even-numbered sockets only connect; odd ones send the first i % 40 bytes of a valid request,
    // e.g. 1 byte for i = 41 and 39 for i = 39, so none sends a complete head.
    for (int i = 0; i < 200; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, quint16(m_server.hostAndPort().section(u':', 1).toUInt()));
        QVERIFY(socket->waitForConnected(5000));
        if (i % 2)
            socket->write(requestFor("/fux/ud/news0809.php").left(i % 40));
        idle.push_back(std::move(socket));
    }
    QElapsedTimer timer;
    timer.start();
    // With all 200 connections still open, a new request must be answered within three seconds.
    QVERIFY(serverStillAnswers());
    QVERIFY2(timer.elapsed() < 3000, qPrintable(QString::number(timer.elapsed())));
#endif
}

QTEST_GUILESS_MAIN(HostileNetworkTest)
#include "tst_hostilenetwork.moc"
