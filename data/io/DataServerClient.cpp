#include "data/io/DataServerClient.h"

#include "core/AppInfo.h"
#include "data/Coding.h"
#include "data/Windows1252.h"
#include "settings/RuntimeSettings.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>
#include <optional>

namespace fux {

namespace {

constexpr qint64 FirstChunkBytes = 1280;
constexpr qint64 ChunkBytes = 2048;
constexpr int DefaultTimeoutMs = 30000;

bool isLoopbackHost(const QString &hostAndPort)
{
    const QString name = QUrl(ServerAddress(hostAndPort)).host();
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(name);
    return !address.isNull() && address.isLoopback();
}

// The platform's connection state; a platform that cannot tell counts as online.
bool networkReportsOnline()
{
    if (!QCoreApplication::instance())
        return true;
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *information = loaded ? QNetworkInformation::instance() : nullptr;
    if (!information)
        return true;
    return information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

QNetworkProxy proxyFor(const RuntimeSettingsData &settings, const QUrl &url, const QString &hostAndPort)
{
    if (settings.ProxyEnabled) {
        return QNetworkProxy(QNetworkProxy::HttpProxy, settings.ProxyAddress,
                             quint16(qBound(0, settings.ProxyPort, 65535)), settings.ProxyUser,
                             settings.ProxyPassword);
    }
    // A server on the user's own machine is never behind the system's proxy.
    if (isLoopbackHost(hostAndPort))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QList<QNetworkProxy> system = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    return system.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : system.first();
}

QString agentText(const RuntimeSettingsData &settings, const QDateTime &now)
{
    return AgentPrefix + QString::number(UnixTime(now)) + QString::number(settings.Id1)
           + settings.Id + QChar(0xB0) + settings.Id0;
}

// A reply whose body came from the server (whatever its HTTP status) or
// from nowhere (connection, proxy or protocol failure). The data server asks
// for no log-in, so a log-in page is a proxy's that refused the user.
bool bodyIsServers(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError)
        return true;
    if (error == QNetworkReply::AuthenticationRequiredError)
        return false;
    if (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError)
        return true;
    return error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError;
}

// Qt ends a reply without error when the server closes the connection after
// sending fewer bytes than it declared; such a body is cut short. A
// compressed body is decoded by Qt and no longer has the declared length.
bool endsBeforeDeclaredLength(const QNetworkReply &reply, const QByteArray &body)
{
    const QVariant declared = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!declared.isValid() || !(encoding.isEmpty() || encoding == "identity"))
        return false;
    return body.size() < declared.toLongLong();
}

// One GET; the body bytes, or nothing on any failure.
std::optional<QByteArray> fetchBody(const QUrl &url, const QNetworkProxy &proxy, const QByteArray &agent,
                                    int timeoutMs)
{
    QNetworkAccessManager manager;
    manager.setProxy(proxy);

    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", agent);
    request.setRawHeader("Connection", "Keep-Alive");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Another host would get the machine identifier and have its reply cached:
    // a redirect is a reply like any other, judged by its body.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const int timeout = timeoutMs > 0 ? timeoutMs : DefaultTimeoutMs;
    request.setTransferTimeout(timeout);

    QNetworkReply *reply = manager.get(request);
    QByteArray body;
    bool tooLarge = false;
    const auto readChunks = [&] {
        while (!tooLarge && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(body.isEmpty() ? FirstChunkBytes : ChunkBytes);
            if (chunk.isEmpty())
                break;
            body += chunk;
            if (body.size() > MaxReplyBytes) {
                tooLarge = true;
                reply->abort();
            }
        }
    };
    // The transfer time-out restarts with every byte, so a server that
    // trickles its reply would hold the program for ever: connecting,
    // sending and receiving together get three time-outs at most.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(int(std::min<qint64>(3 * qint64(timeout), std::numeric_limits<int>::max())));

    // The local loop lets window events through between the chunks.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, readChunks);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    readChunks();

    const bool usable = !tooLarge && bodyIsServers(reply->error()) && !endsBeforeDeclaredLength(*reply, body);
    delete reply;
    if (!usable)
        return std::nullopt;
    return body;
}

} // namespace

int32_t UnixTime(const QDateTime &d)
{
    // The local wall-clock time read as if it were UTC, then a fixed two hours.
    const QDateTime asUtc(d.date(), d.time(), QTimeZone::utc());
    return int32_t(asUtc.toSecsSinceEpoch() - 7200);
}

DataServerClient::DataServerClient(SettingsStore &store, Prompts &prompts, RuntimeSettingsData &settings)
    : m_store(store)
    , m_prompts(prompts)
    , m_settings(settings)
    , m_clock(&QDateTime::currentDateTime)
{
}

QString DataServerClient::host() const
{
    return readServerHost(m_store);
}

QString DataServerClient::baseAddress() const
{
    return ServerAddress(host());
}

bool DataServerClient::IsOnline() const
{
    return isLoopbackHost(host()) || networkReportsOnline();
}

QString DataServerClient::HttpGet(const QString &path, bool firstLineOnly, const QString &fallback)
{
    if (!IsOnline())
        return fallback;

    const QString hostAndPort = host();
    const QUrl url(ServerAddress(hostAndPort, path), QUrl::StrictMode);
    QString result;
    if (url.isValid() && !url.host().isEmpty()) {
        const QByteArray agent = toWindows1252(FlipHighBits(agentText(m_settings, m_clock())));
        if (const auto body = fetchBody(url, proxyFor(m_settings, url, hostAndPort), agent,
                                        m_settings.ServerTimeoutMs)) {
            result = fromWindows1252(*body);
            if (firstLineOnly) {
                const qsizetype lineEnd = result.indexOf(QLatin1Char('\n'));
                if (lineEnd >= 0)
                    result.truncate(lineEnd);
            }
        }
    }
    if (result.size() < 2)
        result = fallback;
    if (result.contains(NotFoundText))
        result = fallback;
    return result;
}

} // namespace fux
