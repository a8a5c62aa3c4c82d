/*
 * Keeps every catalogue badge at one size as a flat run of premultiplied ARGB32 rows:
 * PaintClubBadgeSheet writes it at build time, and ClubBadgeSheet::Load and badge read it back.
 * Both sides compute the same offsets from badgeBytes and the slot's league-major index, so a
 * badge is found by arithmetic alone. Load accepts only a resource of exactly the expected size
 * and otherwise gives a null sheet.
 */
#include "paint/ClubBadgeSheet.h"

#include "paint/ClubBadge.h"

#include <QResource>

#include <cstring>

namespace fux {

namespace {

constexpr int BadgeCount = LeagueCount * ClubSlots;

bool isPictureSize(int sizePx)
{
    return sizePx >= 1 && sizePx <= MaxPictureSize;
}

qsizetype badgeBytes(int sizePx)
{
    // Four bytes per pixel, computed in qsizetype: 32 px gives 4096 bytes.
    return qsizetype(sizePx) * sizePx * 4;
}

} // namespace

QByteArray PaintClubBadgeSheet(int sizePx)
{
    if (!isPictureSize(sizePx))
        return {};
    QByteArray pixels;
    // The whole sheet is reserved once, so appending never reallocates.
    pixels.reserve(badgeBytes(sizePx) * BadgeCount);
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        for (int club = 0; club < ClubSlots; ++club) {
            const QImage badge = ClubBadge(league, club, sizePx);
            for (int y = 0; y < sizePx; ++y)
                pixels.append(reinterpret_cast<const char *>(badge.constScanLine(y)), sizePx * 4);
        }
    }
    return pixels;
}

ClubBadgeSheet ClubBadgeSheet::Load(int sizePx)
{
    ClubBadgeSheet sheet;
    if (!isPictureSize(sizePx))
        return sheet;
    const QResource resource(QStringLiteral(":/clubbadges/%1.argb").arg(sizePx));
    if (!resource.isValid())
        return sheet;
    // Kept uncompressed, a sheet is read in place: only the pages of the
    // badges shown are ever touched.
    QByteArray pixels = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
        : resource.uncompressedData();
    // A sheet of another layout is no sheet: the badges are painted instead.
    if (pixels.size() != badgeBytes(sizePx) * BadgeCount)
        return sheet;
    sheet.m_pixels = std::move(pixels);
    sheet.m_size = sizePx;
    return sheet;
}

QImage ClubBadgeSheet::badge(LeagueId league, int club) const
{
    if (isNull() || league < 0 || league >= LeagueCount || club < 0 || club >= ClubSlots)
        return {};
    QImage image(m_size, m_size, QImage::Format_ARGB32_Premultiplied);
    // The offset is one badge's byte size times league·ClubSlots + club, the same order in which
    // PaintClubBadgeSheet appends.
    const char *source = m_pixels.constData() + badgeBytes(m_size) * (league * ClubSlots + club);
    for (int y = 0; y < m_size; ++y, source += m_size * 4)
        std::memcpy(image.scanLine(y), source, size_t(m_size) * 4);
    return image;
}

} // namespace fux
