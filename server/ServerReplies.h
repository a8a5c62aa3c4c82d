#pragma once

#include "core/AppInfo.h"
#include "server/ServerSeasons.h"

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

namespace fux {

enum class ServiceMode
{
    Normal,
    Unavailable, // league requests answer the status word "1"
    Overloaded,  // league requests answer the status word "2"
};

struct ServerOptions
{
    ServiceMode mode = ServiceMode::Normal;
    QString news;
    QString latestVersion = ProgramVersion;
};

struct ServerRequest
{
    bool isGet = true;
    QString path;
    QUrlQuery query;
    QByteArray userAgent;
    QString host; // "host:port" the client addressed, for addresses in replies
};

struct ServerReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

// Everything the data server answers, without any networking, so that the
// whole exchange can be reasoned about and tested in one place.
class ServerReplies final
{
public:
    ServerReplies(const SeasonSource &seasons, ServerOptions options);

    ServerReply reply(const ServerRequest &request) const;

private:
    ServerReply leagueData(const ServerRequest &request) const;
    ServerReply download(const ServerRequest &request) const;
    ServerReply sitePage(const ServerRequest &request) const;
    ServerReply clubBadge(const QString &path) const;

    const SeasonSource &m_seasons;
    ServerOptions m_options;
};

// True when the User-Agent toggles back to an agent text of the program.
bool IsProgramAgent(const QByteArray &userAgent);

} // namespace fux
