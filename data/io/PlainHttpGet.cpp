/*
 * Sends one HTTP/1.1 GET over a plain TCP socket and reads the reply by hand. RunPlainHttpGet
 * connects to the server, or to an HTTP proxy that gets the whole address, and writes the head
 * from PlainHttpGetHead once connected. It then feeds each piece read from the socket into a
 * ReplyReader, which moves from the head to the body and ends in Done or Failed. Either of those
 * states ends the event loop, as do the two timers, a socket error and the disconnect. A reply
 * comes back only when the reader reached Done and no timer or error marked the exchange as
 * failed.
 */
#include "data/io/PlainHttpGet.h"

#include "data/Windows1252.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

namespace fux {

namespace {

// A head longer than this is no reply of the data server.
constexpr qsizetype MaxHeadBytes = 64 * 1024;

// A non-negative decimal or hexadecimal number of at most max; nothing otherwise.
std::optional<qint64> parseSize(const QByteArray &text, int base, qint64 max)
{
    const QByteArray digits = text.trimmed();
    // Eighteen decimal digits always fit in a qint64, so this keeps decimal conversion in range;
    // longer texts are refused outright.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, base);
    // toLongLong accepts a leading sign, so "+5" would convert to 5; the explicit sign tests
    // refuse it, and "-0" as well.
    if (!ok || value < 0 || value > max || digits.startsWith('+') || digits.startsWith('-'))
        return std::nullopt;
    return value;
}

// Reads an HTTP/1.x reply as its bytes arrive: the status line and the head,
// then a body framed by its length, by chunks or by the end of the connection.
class ReplyReader
{
public:
    enum class State { Head, Body, Done, Failed };

    explicit ReplyReader(qint64 maxBody)
        : m_maxBody(maxBody)
    {
    }

    State state() const { return m_state; }
    int status() const { return m_status; }
    const QByteArray &body() const { return m_body; }

    // Each readHead or readBody step returns true only when it consumed a whole unit and another
    // may follow; false means it waits for more bytes, or that the state left Head and Body.
    void feed(const QByteArray &bytes)
    {
        if (m_state == State::Done || m_state == State::Failed)
            return;
        m_buffer += bytes;
        while (m_state == State::Head || m_state == State::Body) {
            const bool progressed = m_state == State::Head ? readHead() : readBody();
            if (!progressed)
                break;
        }
    }

    // The connection ended: a body that runs to the end is complete now, any
    // other reply is cut off.
    void finish()
    {
        if (m_state == State::Body && m_framing == Framing::UntilClose)
            m_state = State::Done;
        else if (m_state != State::Done)
            m_state = State::Failed;
    }

private:
    enum class Framing { Length, Chunked, UntilClose };
    enum class ChunkPart { Size, Data, DataEnd, Trailer };

    void fail() { m_state = State::Failed; }

    // Takes one line ending in LF (a CR before it dropped); false while none is complete.
    bool takeLine(QByteArray &line)
    {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0)
            return false;
        line = m_buffer.left(end);
        if (line.endsWith('\r'))
            line.chop(1);
        m_buffer.remove(0, end + 1);
        return true;
    }

    bool readHead()
    {
        // Both a CRLF CRLF and a bare LF LF end the head, and the earlier one wins: "HTTP/1.1 200
        // OK\n\nX" ends at 15, with 2 bytes of separator removed.
        qsizetype end = m_buffer.indexOf("\r\n\r\n");
        qsizetype length = 4;
        const qsizetype bare = m_buffer.indexOf("\n\n");
        if (bare >= 0 && (end < 0 || bare < end)) {
            end = bare;
            length = 2;
        }
        // With no blank line yet, a buffer past MaxHeadBytes fails; anything shorter waits for
        // more bytes.
        if (end < 0) {
            if (m_buffer.size() > MaxHeadBytes)
                fail();
            return false;
        }
        if (end > MaxHeadBytes) {
            fail();
            return false;
        }
        const QByteArray head = m_buffer.left(end);
        m_buffer.remove(0, end + length);
        QList<QByteArray> lines = head.split('\n');
        for (QByteArray &line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
        }
        // On a bad status line readStatusLine has already set Failed, which stops the loop in
        // feed.
        if (!readStatusLine(lines.first()))
            return false;
        // An interim reply (100 Continue) is followed by the real one.
        if (m_status < 200)
            return true;
        return readFields(lines.mid(1));
    }

    bool readStatusLine(const QByteArray &line)
    {
        // "HTTP/1.1 404 Not Found" splits into parts[1] == "404"; the code must be exactly three
        // digits, so "+20" fails the digit test even though toInt would accept it.
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 2 || !parts[0].startsWith("HTTP/1.") || parts[1].size() != 3) {
            fail();
            return false;
        }
        bool ok = false;
        m_status = parts[1].toInt(&ok);
        if (!ok || m_status < 100 || !std::all_of(parts[1].begin(), parts[1].end(), [](char c) {
                return c >= '0' && c <= '9';
            })) {
            fail();
            return false;
        }
        return true;
    }

    bool readFields(const QList<QByteArray> &fields)
    {
        std::optional<qint64> length;
        bool chunked = false;
        for (const QByteArray &field : fields) {
            const qsizetype colon = field.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = field.left(colon).trimmed().toLower();
            const QByteArray value = field.mid(colon + 1).trimmed();
            if (name == "transfer-encoding") {
                // Only the last coding in the list decides, so "gzip, chunked" counts as chunked.
                chunked = value.toLower().split(',').last().trimmed() == "chunked";
            } else if (name == "content-length") {
                const std::optional<qint64> declared = parseSize(value, 10, std::numeric_limits<qint64>::max() / 2);
                // Two lengths that differ leave the end of the body unknown.
                if (!declared || (length && *length != *declared)) {
                    fail();
                    return false;
                }
                length = declared;
            }
        }
        // Framing is chosen in this order: 204 and 304 have no body whatever the fields say, then
        // chunked wins over a length, then a length above maxBody fails before any body byte is
        // read, and with neither the body runs until the close.
        m_state = State::Body;
        if (m_status == 204 || m_status == 304) {
            m_state = State::Done;
        } else if (chunked) {
            m_framing = Framing::Chunked;
        } else if (length) {
            if (*length > m_maxBody) {
                fail();
                return false;
            }
            m_framing = Framing::Length;
            m_remaining = *length;
            if (m_remaining == 0)
                m_state = State::Done;
        } else {
            m_framing = Framing::UntilClose;
        }
        return true;
    }

    bool append(const QByteArray &bytes)
    {
        // The body can never grow beyond m_maxBody; with a maxBody of 0 only an empty body passes.
        if (m_body.size() + bytes.size() > m_maxBody) {
            fail();
            return false;
        }
        m_body += bytes;
        return true;
    }

    bool readBody()
    {
        switch (m_framing) {
        case Framing::UntilClose: {
            // All buffered bytes belong to the body; false is returned because only finish can
            // complete this framing.
            const QByteArray bytes = std::exchange(m_buffer, {});
            append(bytes);
            return false;
        }
        case Framing::Length: {
            // Takes no more than the bytes still due: with 10 remaining and 25 buffered, 10 are
            // taken and 15 stay in the buffer unread.
            const QByteArray bytes = m_buffer.left(qsizetype(std::min<qint64>(m_remaining, m_buffer.size())));
            m_buffer.remove(0, bytes.size());
            m_remaining -= bytes.size();
            if (append(bytes) && m_remaining == 0)
                m_state = State::Done;
            return false;
        }
        case Framing::Chunked:
            return readChunk();
        }
        return false;
    }

    bool readChunk()
    {
        QByteArray line;
        // A chunk goes Size, then Data, then DataEnd, then back to Size; a size of 0 leads to
        // Trailer, whose lines are skipped up to an empty one.
        switch (m_chunkPart) {
        case ChunkPart::Size: {
            if (!takeLine(line)) {
                if (m_buffer.size() > MaxHeadBytes)
                    fail();
                return false;
            }
            // Extensions after ';' are dropped and the size is read as hexadecimal, capped at
            // m_maxBody: "1a;x=y" gives 26.
            const std::optional<qint64> size = parseSize(line.split(';').first(), 16, m_maxBody);
            if (!size) {
                fail();
                return false;
            }
            m_remaining = *size;
            m_chunkPart = m_remaining == 0 ? ChunkPart::Trailer : ChunkPart::Data;
            return true;
        }
        case ChunkPart::Data: {
            const QByteArray bytes = m_buffer.left(qsizetype(std::min<qint64>(m_remaining, m_buffer.size())));
            m_buffer.remove(0, bytes.size());
            m_remaining -= bytes.size();
            if (!append(bytes))
                return false;
            // Part of the chunk is still missing, so the step waits for more bytes and the part
            // stays Data.
            if (m_remaining > 0)
                return false;
            m_chunkPart = ChunkPart::DataEnd;
            return true;
        }
        case ChunkPart::DataEnd:
            if (!takeLine(line))
                return false;
            // The CRLF after the chunk data must be an empty line; any bytes there mean the sizes
            // were wrong.
            if (!line.isEmpty()) {
                fail();
                return false;
            }
            m_chunkPart = ChunkPart::Size;
            return true;
        case ChunkPart::Trailer:
            if (!takeLine(line)) {
                if (m_buffer.size() > MaxHeadBytes)
                    fail();
                return false;
            }
            if (line.isEmpty())
                m_state = State::Done;
            return true;
        }
        return false;
    }

    qint64 m_maxBody;
    State m_state = State::Head;
    int m_status = 0;
    Framing m_framing = Framing::UntilClose;
    ChunkPart m_chunkPart = ChunkPart::Size;
    // Bytes still due, either in a body of declared length or in the current chunk.
    qint64 m_remaining = 0;
    // Received bytes not yet consumed by the head or body steps.
    QByteArray m_buffer;
    QByteArray m_body;
};

QByteArray hostField(const QUrl &url)
{
    const QString host = url.host(QUrl::FullyEncoded);
    // An IPv6 literal is put in brackets, and any other host is ACE-encoded; the port is added
    // only when it is not 80, so host h with port 8080 gives "h:8080".
    QByteArray field = QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol ? '[' + host.toLatin1() + ']'
                                                                                      : QUrl::toAce(host);
    if (url.port() != -1 && url.port() != 80)
        field += ':' + QByteArray::number(url.port());
    return field;
}

QByteArray requestTarget(const PlainHttpGet &request)
{
    // A proxy is given the whole address, the server itself the path and query.
    if (IsHttpProxy(request.proxy))
        return request.url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    QByteArray target = request.url.path(QUrl::FullyEncoded).toLatin1();
    // An empty path becomes "/", so a path "" with the query "a=1" gives "/?a=1".
    if (target.isEmpty())
        target = "/";
    if (request.url.hasQuery())
        target += '?' + request.url.query(QUrl::FullyEncoded).toLatin1();
    return target;
}

} // namespace

bool IsHttpProxy(const QNetworkProxy &proxy)
{
    return proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
}

QByteArray PlainHttpGetHead(const PlainHttpGet &request)
{
    QByteArray head = "GET " + requestTarget(request) + " HTTP/1.1\r\n";
    head += "Host: " + hostField(request.url) + "\r\n";
    head += "User-Agent: " + request.agent + "\r\n";
    head += "Connection: Keep-Alive\r\n";
    // No cache on the way may answer in the server's place.
    head += "Cache-Control: no-cache\r\n";
    head += "Pragma: no-cache\r\n";
    // Basic credentials, user:password in Windows-1252 and then Base64, go only to an HTTP proxy
    // that has a user set.
    if (IsHttpProxy(request.proxy) && !request.proxy.user().isEmpty()) {
        const QByteArray credentials = toWindows1252(request.proxy.user() + QLatin1Char(':') + request.proxy.password());
        head += "Proxy-Authorization: Basic " + credentials.toBase64() + "\r\n";
    }
    head += "\r\n";
    return head;
}

std::optional<PlainHttpReply> RunPlainHttpGet(const PlainHttpGet &request)
{
    // Only the http scheme with a host is handled; any other address gets nothing without a
    // connection attempt.
    if (request.url.scheme() != QLatin1String("http") || request.url.host().isEmpty())
        return std::nullopt;
    const bool viaHttpProxy = IsHttpProxy(request.proxy);
    const QString host = viaHttpProxy ? request.proxy.hostName() : request.url.host();
    const quint16 port = viaHttpProxy ? request.proxy.port() : quint16(request.url.port(80));

    QTcpSocket socket;
    // A SOCKS5 proxy is set on the socket itself; in every other case NoProxy keeps the socket off
    // any application-wide proxy, since an HTTP proxy is already the host being connected to.
    socket.setProxy(request.proxy.type() == QNetworkProxy::Socks5Proxy ? request.proxy
                                                                        : QNetworkProxy(QNetworkProxy::NoProxy));
    ReplyReader reader(request.maxBodyBytes);
    bool failed = false;
    qint64 readSoFar = 0;

    QEventLoop loop;
    const qint64 limit = std::max<qint64>(1, request.limitMs);
    // The limit is at least 1 ms and the timeout is clamped into 1..limit: timeoutMs 30000 with
    // limitMs 10000 gives a timeout of 10000 and a deadline of min(30000, 10000) = 10000.
    const int timeout = int(std::clamp<qint64>(request.timeoutMs, 1, limit));
    // Every wait for the server is one time-out; the whole exchange three,
    // so a server that trickles its reply cannot hold the program for ever.
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(timeout);
    QTimer deadline;
    deadline.setSingleShot(true);
    // Once failed is set it wins over the reader's state in the final check, even when the reader
    // reached Done.
    const auto giveUp = [&] {
        failed = true;
        loop.quit();
    };
    QObject::connect(&idle, &QTimer::timeout, &loop, giveUp);
    QObject::connect(&deadline, &QTimer::timeout, &loop, giveUp);

    const auto readAvailable = [&] {
        while (socket.bytesAvailable() > 0 && reader.state() != ReplyReader::State::Failed
               && reader.state() != ReplyReader::State::Done) {
            // The first read takes at most firstChunkBytes and every later read chunkBytes; once
            // the reader has ended, any bytes left on the socket stay unread.
            const QByteArray piece = socket.read(readSoFar == 0 ? request.firstChunkBytes : request.chunkBytes);
            if (piece.isEmpty())
                break;
            readSoFar += piece.size();
            reader.feed(piece);
        }
        if (reader.state() == ReplyReader::State::Failed || reader.state() == ReplyReader::State::Done)
            loop.quit();
    };
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] {
        socket.write(PlainHttpGetHead(request));
        // The idle timer already runs from before the connect, so it covers connecting; it
        // restarts after the head is written and again on each readyRead, so it measures one wait
        // rather than the whole exchange.
        idle.start();
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        idle.start();
        readAvailable();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, [&] {
        // Bytes still buffered are read before finish decides whether a body that runs until the
        // close is complete.
        readAvailable();
        reader.finish();
        loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        // The server closing its end is how a body without length ends.
        if (error == QAbstractSocket::RemoteHostClosedError)
            return;
        giveUp();
    });

    idle.start();
    // The deadline is three time-outs, but never more than limitMs or what an int interval can
    // hold.
    deadline.start(int(std::min<qint64>({3 * qint64(timeout), limit, std::numeric_limits<int>::max()})));
    socket.connectToHost(host, port);
    // The loop is skipped when the exchange has already ended during connectToHost.
    if (reader.state() == ReplyReader::State::Head && !failed)
        loop.exec();
    // A connection found closed after the loop ends is treated as the disconnect handler would
    // treat it, so a body that runs until the close still counts as complete.
    if (socket.state() == QAbstractSocket::UnconnectedState && reader.state() == ReplyReader::State::Body)
        reader.finish();
    // Closes at once without waiting, despite the Keep-Alive header.
    socket.abort();

    if (failed || reader.state() != ReplyReader::State::Done)
        return std::nullopt;
    return PlainHttpReply{reader.status(), reader.body()};
}

} // namespace fux
