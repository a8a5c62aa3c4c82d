#pragma once

#include <QByteArray>
#include <QString>

namespace fux {

// Pixel sizes of the pictures the server hands out.
inline constexpr int RankArrowSizePx = 10;
inline constexpr int ServedBadgeSizePx = 20;
inline constexpr int ServedLogoWidthPx = 88;
inline constexpr int ServedLogoHeightPx = 31;

// The PNG bytes of the picture at a request path: "/fux/i/n.gif", "p.gif",
// "m.gif" (rank-change arrows), "/fux/i/t/a/NNN.gif" (the badge of the club
// with logo number NNN) and "/fux/img/fux_logo.png". Empty when no picture
// lives at the path. The names keep their ".gif" for the addresses the
// program writes; the bytes are PNG.
QByteArray PictureAt(const QString &path);

} // namespace fux
