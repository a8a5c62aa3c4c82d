/*
 * Decides every reply of the data server from a plain request. GET requests are routed by exact
 * path to league data, the news line, the download script, the web site pages or the pictures.
 * Everything else gets the 404 page. League data is guarded first by the query numbers, then the
 * service mode, then the User-Agent check. It carries a stamp, so a client that already holds the
 * current text gets only a short marker. Texts are encoded in Windows-1252, and the league text
 * and the news line also pass through FlipHighBits.
 */
#include "server/ServerReplies.h"

#include "data/Coding.h"
#include "data/ServerProtocol.h"
#include "data/Windows1252.h"
#include "server/ServerPages.h"
#include "server/ServerPictures.h"

#include <algorithm>
#include <optional>

namespace fux {

namespace {

const QByteArray PlainText = QByteArrayLiteral("text/plain; charset=windows-1252");
const QByteArray Html = QByteArrayLiteral("text/html; charset=windows-1252");

ServerReply notFound()
{
    return {404, Html, NotFoundPage()};
}

ServerReply plain(const QByteArray &body)
{
    return {200, PlainText, body};
}

// A status word is a line of its own, ended by CR LF.
QByteArray statusLine(const QString &word)
{
    return word.toLatin1() + "\r\n";
}

// A decimal number as the program writes it: digits, a leading minus at most.
std::optional<qint64> decimal(const QString &text)
{
    // Accepts an optional leading minus and then 1 to 18 digits, so toLongLong cannot overflow.
    // Inputs such as "+5", " 5", "-" and an empty value are rejected.
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    if (digits.isEmpty() || digits.size() > 18
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return text.toLongLong();
}

std::optional<qint64> queryNumber(const QUrlQuery &query, const QString &key)
{
    if (!query.hasQueryItem(key))
        return std::nullopt;
    return decimal(query.queryItemValue(key, QUrl::FullyDecoded));
}

} // namespace

bool IsProgramAgent(const QByteArray &userAgent)
{
    return FlipHighBits(userAgent).startsWith(AgentPrefix.toLatin1());
}

ServerReplies::ServerReplies(const SeasonSource &seasons, ServerOptions options)
    : m_seasons(seasons)
    , m_options(std::move(options))
{
}

ServerReply ServerReplies::reply(const ServerRequest &request) const
{
    // Only GET is answered; any other method gets the same 404 page as an unknown path.
    if (!request.isGet)
        return notFound();
    const QString &path = request.path;
    if (path == LeagueDataPath)
        return leagueData(request);
    if (path == NewsPath)
        return plain(FlipHighBits(toWindows1252(m_options.news)));
    if (path == DownloadScriptPath)
        return download(request);
    if (path == WebSitePath)
        return sitePage(request);
    // Every path under the picture folder is tried, and a name that PictureAt does not know
    // becomes a 404.
    if (path.startsWith(PicturesPath) || path == LogoPath) {
        QByteArray picture = PictureAt(path);
        if (picture.isEmpty())
            return notFound();
        return {200, QByteArrayLiteral("image/png"), std::move(picture)};
    }
    return notFound();
}

ServerReply ServerReplies::leagueData(const ServerRequest &request) const
{
    const std::optional<qint64> leagueNumber = queryNumber(request.query, LeagueQueryItem);
    const std::optional<qint64> stamp = queryNumber(request.query, StampQueryItem);
    // Both items must be plain decimals. The league number is one-based, so 1 maps to LeagueId 0
    // below, while 0 and LeagueCount plus one are refused.
    if (!leagueNumber || !stamp || *leagueNumber < 1 || *leagueNumber > LeagueCount)
        return notFound();

    // The service mode is checked before the User-Agent, so any client learns that the server is
    // unavailable or busy.
    switch (m_options.mode) {
    case ServiceMode::Unavailable:
        return plain(statusLine(UnavailableStatusWord));
    case ServiceMode::Overloaded:
        return plain(statusLine(BusyStatusWord));
    case ServiceMode::Normal:
        break;
    }
    if (!IsProgramAgent(request.userAgent))
        return plain(RefusedMarker.toLatin1());

    const LeagueSeason season = m_seasons.season(LeagueId(*leagueNumber - 1));
    // Stamps are positive, so a client without data (stamp 0) always gets it.
    if (*stamp == season.stamp)
        return plain(UnchangedMarker.toLatin1());
    return plain(FlipHighBits(
        toWindows1252(season.text + StampSeparator + QString::number(season.stamp))));
}

ServerReply ServerReplies::download(const ServerRequest &request) const
{
    const QString which = request.query.queryItemValue(PageQueryItem, QUrl::FullyDecoded);
    if (which == DownloadAddressPage)
        return plain(toWindows1252(ServerAddress(request.host, PageRequest(WebSitePath, DownloadSitePage))));
    if (which == VersionHistoryPage)
        return plain(VersionHistoryText(m_options.latestVersion));
    if (which == LatestVersionPage)
        return plain(toWindows1252(m_options.latestVersion + QLatin1Char('\n')));
    return notFound();
}

ServerReply ServerReplies::sitePage(const ServerRequest &request) const
{
    // The bare site address with no query at all is the home page; a query without a known page
    // item is a 404.
    if (request.query.isEmpty())
        return {200, Html, HomePage(m_options.latestVersion)};
    const QString which = request.query.queryItemValue(PageQueryItem, QUrl::FullyDecoded);
    if (which == ReportSitePage)
        return {200, Html, ReportPage()};
    if (which == DownloadSitePage)
        return {200, Html, DownloadPage(m_options.latestVersion)};
    return notFound();
}

} // namespace fux
