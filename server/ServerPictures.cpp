/*
 * Renders the pictures the data server hands out as PNG bytes. Rank-change arrows and the program
 * logo sit at fixed names, while club badges are found by logo number through a path pattern.
 * Nothing is cached, so each request paints its picture anew.
 */
#include "server/ServerPictures.h"

#include "paint/ClubBadge.h"
#include "core/League.h"
#include "data/ServerProtocol.h"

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
    // Logo numbers of zero or below match no club. Otherwise the first club in league and slot
    // order that has this number and a non-empty name wins.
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
    if (path == PicturesPath + RankUpPicture)
        return pngBytes(RankChangeArrow(1, RankArrowSizePx));
    if (path == PicturesPath + RankKeptPicture)
        return pngBytes(RankChangeArrow(0, RankArrowSizePx));
    if (path == PicturesPath + RankDownPicture)
        return pngBytes(RankChangeArrow(-1, RankArrowSizePx));
    if (path == LogoPath)
        return pngBytes(FuxLogo(ServedLogoWidthPx, ServedLogoHeightPx));

    static const QRegularExpression badgePath(QLatin1Char('^')
                                              + QRegularExpression::escape(PicturesPath + BadgePicturesFolder)
                                              + QStringLiteral("([0-9]{1,5})")
                                              + QRegularExpression::escape(PictureSuffix) + QLatin1Char('$'));
    const QRegularExpressionMatch match = badgePath.match(path);
    if (!match.hasMatch())
        return {};
    // toInt drops leading zeros, so the names 00042 and 42 give the same badge. A number that
    // matches no club yields an empty reply, which the caller turns into a 404.
    const QImage badge = badgeOfLogoNumber(match.captured(1).toInt());
    return badge.isNull() ? QByteArray() : pngBytes(badge);
}

} // namespace fux
