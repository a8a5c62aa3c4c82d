#include "data/io/DataServerClient.h"

#include "core/AppInfo.h"
#include "data/Coding.h"
#include "data/Windows1252.h"
#include "data/io/PlainHttpGet.h"
#include "settings/RuntimeSettings.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QTimeZone>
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

// The body of one GET, whatever the reply's status: the body alone decides
// what the reply means. Nothing when no whole reply came back, and nothing
// when a proxy between program and server refused the user: its log-in page
// is no reply of the data server, which asks for no log-in.
std::optional<QByteArray> fetchBody(const QUrl &url, const QNetworkProxy &proxy, const QByteArray &agent,
                                    int timeoutMs)
{
    PlainHttpGet request;
    request.url = url;
    request.proxy = proxy;
    request.agent = agent;
    request.timeoutMs = timeoutMs > 0 ? timeoutMs : DefaultTimeoutMs;
    request.maxBodyBytes = MaxReplyBytes;
    request.firstChunkBytes = FirstChunkBytes;
    request.chunkBytes = ChunkBytes;
    const std::optional<PlainHttpReply> reply = RunPlainHttpGet(request);
    if (!reply)
        return std::nullopt;
    const bool viaProxy = proxy.type() == QNetworkProxy::HttpProxy || proxy.type() == QNetworkProxy::HttpCachingProxy;
    if (viaProxy && (reply->status == 401 || reply->status == 407))
        return std::nullopt;
    return reply->body;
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
