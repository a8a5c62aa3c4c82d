/*
 * Adapts Qt's HTTP server to ServerReplies. Each request is copied into a plain ServerRequest
 * holding the method, the decoded path, the query, the User-Agent and the addressed host. That
 * request goes to the reply builder, and the reply's status, content type and body are written
 * back. An exception from any of these steps becomes a 500 reply, so a failing request still gets
 * an answer and does not stop the server.
 */
#include "server/DataServer.h"

#include "server/ServerPages.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRegularExpression>
#include <QTcpSocket>

namespace fux {

namespace {

// Returns the value of the first header whose name matches case-insensitively, or an empty array
// when the request has no such header.
QByteArray headerValue(const QHttpServerRequest &request, const QByteArray &name)
{
    const auto headers = request.headers();
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

// The address the client used, for addresses the replies contain; a Host
// header that is no plain host name falls back to the socket's own address.
QString addressedHost(const QHttpServerRequest &request, const QTcpSocket &socket)
{
    // Allows letters, digits, dots and hyphens with an optional numeric port. A bracketed address
    // such as [::1]:8080, or an empty Host, fails the pattern and takes the fallback.
    static const QRegularExpression plainHost(QStringLiteral("^[A-Za-z0-9.\\-]{1,253}(:[0-9]{1,5})?$"));
    const QString host = QString::fromLatin1(headerValue(request, QByteArrayLiteral("Host")));
    if (plainHost.match(host).hasMatch())
        return host;
    return QStringLiteral("127.0.0.1:%1").arg(socket.localPort());
}

} // namespace

DataServer::DataServer(const ServerReplies &replies, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_replies(replies)
{
}

bool DataServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    ServerReply reply;
    try {
        ServerRequest incoming;
        incoming.isGet = request.method() == QHttpServerRequest::Method::Get;
        incoming.path = request.url().path(QUrl::FullyDecoded);
        incoming.query = request.query();
        incoming.userAgent = headerValue(request, QByteArrayLiteral("User-Agent"));
        incoming.host = addressedHost(request, *socket);
        reply = m_replies.reply(incoming);
    } catch (...) {
        // Whatever went wrong, the client gets an answer and the server keeps running.
        reply = {500, QByteArrayLiteral("text/plain; charset=windows-1252"), QByteArrayLiteral("Serverfehler")};
    }
    makeResponder(request, socket)
        .write(reply.body, reply.contentType, QHttpServerResponder::StatusCode(reply.status));
    // Returning true marks every request as handled, including the 404 replies that ServerReplies
    // builds.
    return true;
}

void DataServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket)
        .write(NotFoundPage(), QByteArrayLiteral("text/html; charset=windows-1252"),
               QHttpServerResponder::StatusCode::NotFound);
}

} // namespace fux
