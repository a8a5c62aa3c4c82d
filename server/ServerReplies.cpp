#include "server/ServerReplies.h"

#include "data/Coding.h"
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

// A decimal number as the program writes it: digits, a leading minus at most.
std::optional<qint64> decimal(const QString &text)
{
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
    return FlipHighBits(userAgent).startsWith("FUX0809-");
}

ServerReplies::ServerReplies(const SeasonSource &seasons, ServerOptions options)
    : m_seasons(seasons)
    , m_options(std::move(options))
{
}

ServerReply ServerReplies::reply(const ServerRequest &request) const
{
    if (!request.isGet)
        return notFound();
    const QString &path = request.path;
    if (path == QLatin1String("/fux/ud/gd0809.php"))
        return leagueData(request);
    if (path == QLatin1String("/fux/ud/news0809.php"))
        return plain(FlipHighBits(toWindows1252(m_options.news)));
    if (path == QLatin1String("/fux/dl/de0809.php"))
        return download(request);
    if (path == QLatin1String("/fux/"))
        return sitePage(request);
    if (path.startsWith(QLatin1String("/fux/i/")) || path == QLatin1String("/fux/img/fux_logo.png")) {
        QByteArray picture = PictureAt(path);
        if (picture.isEmpty())
            return notFound();
        return {200, QByteArrayLiteral("image/png"), std::move(picture)};
    }
    return notFound();
}

ServerReply ServerReplies::leagueData(const ServerRequest &request) const
{
    const std::optional<qint64> leagueNumber = queryNumber(request.query, QStringLiteral("l"));
    const std::optional<qint64> stamp = queryNumber(request.query, QStringLiteral("ui"));
    if (!leagueNumber || !stamp || *leagueNumber < 1 || *leagueNumber > LeagueCount)
        return notFound();

    switch (m_options.mode) {
    case ServiceMode::Unavailable:
        return plain(QByteArrayLiteral("1\r\n"));
    case ServiceMode::Overloaded:
        return plain(QByteArrayLiteral("2\r\n"));
    case ServiceMode::Normal:
        break;
    }
    if (!IsProgramAgent(request.userAgent))
        return plain(RefusedMarker);

    const LeagueSeason season = m_seasons.season(LeagueId(*leagueNumber - 1));
    // Stamps are positive, so a client without data (stamp 0) always gets it.
    if (*stamp == season.stamp)
        return plain(UnchangedMarker);
    return plain(FlipHighBits(
        toWindows1252(season.text + QStringLiteral("<>") + QString::number(season.stamp))));
}

ServerReply ServerReplies::download(const ServerRequest &request) const
{
    const QString which = request.query.queryItemValue(QStringLiteral("s"), QUrl::FullyDecoded);
    if (which == QLatin1String("0"))
        return plain(toWindows1252(QStringLiteral("http://%1/fux/?s=download").arg(request.host)));
    if (which == QLatin1String("1"))
        return plain(VersionHistoryText(m_options.latestVersion));
    if (which == QLatin1String("2"))
        return plain(toWindows1252(m_options.latestVersion + QLatin1Char('\n')));
    return notFound();
}

ServerReply ServerReplies::sitePage(const ServerRequest &request) const
{
    if (request.query.isEmpty())
        return {200, Html, HomePage(m_options.latestVersion)};
    const QString which = request.query.queryItemValue(QStringLiteral("s"), QUrl::FullyDecoded);
    if (which == QLatin1String("report"))
        return {200, Html, ReportPage()};
    if (which == QLatin1String("download"))
        return {200, Html, DownloadPage(m_options.latestVersion)};
    return notFound();
}

} // namespace fux
