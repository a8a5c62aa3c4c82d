#include "data/io/DataServerClient.h"

#include "core/AppInfo.h"
#include "data/Coding.h"
#include "data/Windows1252.h"
#include "data/io/PlainHttpGet.h"
#include "settings/RuntimeSettings.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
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

// The time-out option in milliseconds, 30 s where none is set.
int serverTimeoutMs(const RuntimeSettingsData &settings)
{
    return settings.ServerTimeoutMs > 0 ? settings.ServerTimeoutMs : DefaultTimeoutMs;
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

// A server on the user's own machine is there whatever the network says.
bool isOnlineFor(const QString &hostAndPort)
{
    return isLoopbackHost(hostAndPort) || networkReportsOnline();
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

// What one GET came to: the body bytes when they are usable, and whether the
// server was reached at all (a refused connection, an unknown host, a time-out
// and a cut or oversized reply did not reach it).
struct Fetch
{
    std::optional<QByteArray> body;
    bool reached = false;
};

// The body of one GET, whatever the reply's status: the body alone decides
// what the reply means. No body when no whole reply came back, and none
// when a proxy between program and server refused the user: its log-in page
// is no reply of the data server, which asks for no log-in. timeoutMs bounds
// each wait, limitMs the whole exchange.
Fetch fetchBody(const QUrl &url, const QNetworkProxy &proxy, const QByteArray &agent, int timeoutMs, qint64 limitMs)
{
    PlainHttpGet request;
    request.url = url;
    request.proxy = proxy;
    request.agent = agent;
    request.timeoutMs = timeoutMs;
    request.limitMs = limitMs;
    request.maxBodyBytes = MaxReplyBytes;
    request.firstChunkBytes = FirstChunkBytes;
    request.chunkBytes = ChunkBytes;
    const std::optional<PlainHttpReply> reply = RunPlainHttpGet(request);
    if (!reply)
        return {std::nullopt, false};
    if (IsHttpProxy(proxy) && (reply->status == 401 || reply->status == 407))
        return {std::nullopt, true};
    return {reply->body, true};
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
    return isOnlineFor(host());
}

void DataServerClient::beginSharedTimeout()
{
    m_shared = QDeadlineTimer(serverTimeoutMs(m_settings));
    m_sharedGaveUp = false;
}

bool DataServerClient::endSharedTimeout()
{
    const bool gaveUp = m_shared && m_sharedGaveUp;
    m_shared.reset();
    m_sharedGaveUp = false;
    return gaveUp;
}

bool DataServerClient::hasGivenUp() const
{
    return m_shared && m_sharedGaveUp;
}

void DataServerClient::giveUpWhenShared()
{
    if (m_shared)
        m_sharedGaveUp = true;
}

QString DataServerClient::HttpGet(const QString &path, bool firstLineOnly, const QString &fallback)
{
    if (hasGivenUp())
        return fallback;
    // Read once: the store is asked for the host at every read.
    const QString hostAndPort = host();
    if (!isOnlineFor(hostAndPort)) {
        giveUpWhenShared();
        return fallback;
    }

    qint64 limitMs = std::numeric_limits<int>::max();
    if (m_shared) {
        limitMs = m_shared->remainingTime();
        if (limitMs <= 0) {
            giveUpWhenShared();
            return fallback;
        }
    }
    const int timeout = serverTimeoutMs(m_settings);

    const QUrl url(ServerAddress(hostAndPort, path), QUrl::StrictMode);
    QString result;
    if (url.isValid() && !url.host().isEmpty()) {
        const QByteArray agent = toWindows1252(FlipHighBits(agentText(m_settings, m_clock())));
        const Fetch fetch = fetchBody(url, proxyFor(m_settings, url, hostAndPort), agent, timeout, limitMs);
        if (!fetch.reached)
            giveUpWhenShared();
        if (const auto &body = fetch.body) {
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
