#pragma once

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>
#include <limits>
#include <optional>

namespace fux {

// One GET as the data server is asked: exactly the request line and the
// headers Host, User-Agent, Connection: Keep-Alive, Cache-Control and Pragma
// (no-cache), and Proxy-Authorization where a proxy user is given; none of
// the Accept headers a general HTTP library adds on its own.
struct PlainHttpGet
{
    QUrl url;                   // an http address
    QNetworkProxy proxy;        // NoProxy, an HTTP proxy or a SOCKS proxy
    QByteArray agent;           // the User-Agent value as sent
    int timeoutMs = 30000;      // for connecting, and for each wait for more of the reply
    qint64 limitMs = std::numeric_limits<int>::max(); // for the whole exchange
    qint64 maxBodyBytes = 0;    // a longer body is no reply of the data server
    // The reply is read in pieces, 1280 bytes first, then 2048 at most; the
    // wait for each lets window events through.
    qint64 firstChunkBytes = 1280;
    qint64 chunkBytes = 2048;
};

// What one exchange brought back.
struct PlainHttpReply
{
    int status = 0; // the HTTP status code
    QByteArray body;
};

// An HTTP proxy (plain or caching), which gets the whole address in the request line.
bool IsHttpProxy(const QNetworkProxy &proxy);

// Runs the GET. The reply whatever its status; nothing when no whole reply
// arrived: no connection, a time-out, a broken or cut-off reply, a body
// beyond maxBodyBytes. Redirects are not followed: their body is the reply.
// The whole exchange takes three time-outs at most, however slowly the
// server trickles its bytes, and never longer than limitMs.
std::optional<PlainHttpReply> RunPlainHttpGet(const PlainHttpGet &request);

// The request head RunPlainHttpGet sends for request.
QByteArray PlainHttpGetHead(const PlainHttpGet &request);

} // namespace fux
