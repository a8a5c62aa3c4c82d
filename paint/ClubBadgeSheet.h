#pragma once

#include "core/League.h"

#include <QByteArray>
#include <QImage>

namespace fux {

// Every club's badge at one size in one block of pixels, so that a window can
// take its badges ready-made instead of painting each at start. The build
// paints the sheets for the table's badge size on standard and double-density
// screens and keeps them as resources (":/clubbadges/SIZE.argb").
//
// Layout: the badges of all leagues in catalogue order (league 0 clubs 0..19,
// league 1 ...), each sizePx rows of sizePx premultiplied ARGB32 pixels.
class ClubBadgeSheet
{
public:
    ClubBadgeSheet() = default;

    // The sheet the build painted for sizePx; a null sheet where there is none.
    static ClubBadgeSheet Load(int sizePx);

    bool isNull() const { return m_size == 0; }
    int size() const { return m_size; }

    // Equal to ClubBadge(league, club, size()); a null image from a null
    // sheet or for a slot outside the catalogue.
    QImage badge(LeagueId league, int club) const;

private:
    QByteArray m_pixels;
    int m_size = 0;
};

// The pixels of a whole sheet, painted with ClubBadge; empty for a size
// outside 1..MaxPictureSize.
QByteArray PaintClubBadgeSheet(int sizePx);

} // namespace fux
