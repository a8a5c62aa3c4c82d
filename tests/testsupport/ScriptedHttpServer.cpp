/*
 * Accepts loopback connections and gathers each socket's bytes in m_pending until the blank line
 * that ends the request head. It then parses the method, target and headers, appends the request
 * to requests and asks the script for the reply. A reply is either nothing at all, raw bytes, or a
 * built HTTP/1.1 head with its body, which may follow after a delay. Every connection that gets an
 * answer is closed after it.
 */
#include "testsupport/ScriptedHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace fux::test {

ScriptedHttpServer::ScriptedHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::accept);
    // With this default, a new server answers 200 "OK" without any setup.
    setBody("OK");
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    m_server.close();
}

bool ScriptedHttpServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString ScriptedHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void ScriptedHttpServer::setReply(const ScriptedReply &reply)
{
    m_script = [reply](const ScriptedRequest &) { return reply; };
}

void ScriptedHttpServer::setBody(const QByteArray &body, int status)
{
    setReply(ScriptedReply{status, body, false, 0, {}});
}

void ScriptedHttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Parented to the server, sockets that are still open are destroyed with it.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Dropping the entry keeps no buffered bytes for a closed socket.
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void ScriptedHttpServer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    // The head may arrive over several readyRead calls; until the blank line is there, the bytes
    // just stay buffered.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;

    // Splitting at '\n' leaves a '\r' on each line: it is trimmed from the request line and
    // chopped from the header values.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    buffer.clear();
    ScriptedRequest request;
    // "GET /path HTTP/1.1" gives method GET and target /path; value() yields empty parts when the
    // line is short.
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0) {
            // Values are taken raw: the User-Agent carries bytes above 127.
            QByteArray value = lines.at(i).mid(colon + 1);
            if (value.endsWith('\r'))
                value.chop(1);
            if (value.startsWith(' '))
                value.remove(0, 1);
            // Names are lower-cased, and a repeated header replaces the earlier one.
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), value);
        }
    }
    requests.append(request);

    const ScriptedReply reply = m_script(request);
    // The request is still recorded, but the socket stays open with no answer.
    if (reply.silent)
        return;
    if (!reply.raw.isEmpty()) {
        socket->write(reply.raw);
        socket->disconnectFromHost();
        return;
    }
    // Only 200 and 404 get their proper reason phrase; any other status is sent with "Status".
    const QByteArray reason = reply.status == 200 ? "OK" : reply.status == 404 ? "Not Found" : "Status";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason + "\r\n";
    head += "Content-Type: text/html\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (reply.delayMs <= 0) {
        socket->write(head + reply.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    // The timer is bound to the socket, so it does not fire once the socket is gone.
    QTimer::singleShot(reply.delayMs, socket, [socket, body = reply.body] {
        socket->write(body);
        socket->disconnectFromHost();
    });
}

} // namespace fux::test
