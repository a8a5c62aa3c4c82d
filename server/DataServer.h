#pragma once

#include "server/ServerReplies.h"

#include <QAbstractHttpServer>

namespace fux {

// Carries requests from Qt's HTTP server to ServerReplies and the replies back.
class DataServer final : public QAbstractHttpServer
{
    Q_OBJECT

public:
    explicit DataServer(const ServerReplies &replies, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    const ServerReplies &m_replies;
};

} // namespace fux
