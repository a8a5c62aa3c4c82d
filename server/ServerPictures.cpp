#include "server/ServerPictures.h"

#include "core/ClubBadge.h"
#include "core/League.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

namespace fux {

namespace {

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage badgeOfLogoNumber(int logoNumber)
{
    if (logoNumber <= 0)
        return {};
    for (LeagueId league = 0; league < LeagueCount; ++league)
        for (int club = 0; club < ClubSlots; ++club)
            if (ClubLogoNumber(league, club) == logoNumber && !ClubName(league, club).isEmpty())
                return ClubBadge(league, club, ServedBadgeSizePx);
    return {};
}

} // namespace

QByteArray PictureAt(const QString &path)
{
    if (path == QLatin1String("/fux/i/p.gif"))
        return pngBytes(RankChangeArrow(1, RankArrowSizePx));
    if (path == QLatin1String("/fux/i/n.gif"))
        return pngBytes(RankChangeArrow(0, RankArrowSizePx));
    if (path == QLatin1String("/fux/i/m.gif"))
        return pngBytes(RankChangeArrow(-1, RankArrowSizePx));
    if (path == QLatin1String("/fux/img/fux_logo.png"))
        return pngBytes(FuxLogo(ServedLogoWidthPx, ServedLogoHeightPx));

    static const QRegularExpression badgePath(QStringLiteral("^/fux/i/t/a/([0-9]{1,5})\\.gif$"));
    const QRegularExpressionMatch match = badgePath.match(path);
    if (!match.hasMatch())
        return {};
    const QImage badge = badgeOfLogoNumber(match.captured(1).toInt());
    return badge.isNull() ? QByteArray() : pngBytes(badge);
}

} // namespace fux
