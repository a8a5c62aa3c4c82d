#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace fux::test {

struct ScriptedRequest
{
    QByteArray method;
    QByteArray target; // as sent: a path, or an absolute address through a proxy
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct ScriptedReply
{
    int status = 200;
    QByteArray body;
    bool silent = false; // read the request, never answer
    int delayMs = 0;     // the body follows the head after this pause
    QByteArray raw;      // when set, sent as it is in place of head and body (a broken or odd reply)
};

// A small HTTP/1.1 server on 127.0.0.1 that answers every request from a
// script and records what it received. Runs on the test's own event loop.
class ScriptedHttpServer final : public QObject
{
public:
    using Script = std::function<ScriptedReply(const ScriptedRequest &)>;

    ScriptedHttpServer();
    ~ScriptedHttpServer() override;

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QString hostAndPort() const; // "127.0.0.1:PORT"

    void setScript(Script script) { m_script = std::move(script); }
    // The same reply for every request.
    void setReply(const ScriptedReply &reply);
    void setBody(const QByteArray &body, int status = 200);

    QList<ScriptedRequest> requests;

private:
    void accept();
    void readFrom(QTcpSocket *socket);

    QTcpServer m_server;
    Script m_script;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

} // namespace fux::test
