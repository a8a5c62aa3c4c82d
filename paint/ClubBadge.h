#pragma once

#include "core/League.h"

#include <QImage>
#include <QString>

namespace fux {

// Pictures of our own making that the main window, the HTML export and the
// bundled data server share. Every function returns the same picture for the
// same arguments on every run (no random seeds, no system hash). Images are
// QImage::Format_ARGB32_Premultiplied with a transparent background.
//
// Text is drawn, so a QGuiApplication must exist (offscreen is enough).
// A size below 1 gives a null image; sizes above MaxPictureSize are clamped.

inline constexpr int MaxPictureSize = 1024;

// The badge of club slot 0..19 of a league, sizePx × sizePx: a shield or a
// round badge (chosen by the club) in two colours derived from the club's
// name, with its initials; reserve teams ("... II") carry a white band at the
// foot. An empty slot or a value outside the catalogue gives a plain grey
// shield without letters.
QImage ClubBadge(LeagueId league, int club, int sizePx);

// The same badge for a club name; ClubBadge(l, c, s) == ClubBadgeForName(ClubName(l, c), s).
QImage ClubBadgeForName(const QString &clubName, int sizePx);

// The up to three letters a badge shows: "Bayern München" -> "BM",
// "1. FC Köln" -> "FCK", "Hertha BSC" -> "HB". Empty for an empty name.
QString ClubInitials(const QString &clubName);

// The rank-change sign, sizePx × sizePx: direction > 0 a green arrow up
// (better rank), 0 a black dot (same rank), < 0 a red arrow down.
QImage RankChangeArrow(int direction, int sizePx);

// The program's logo: "FUX" and "08/09" on a green pitch, widthPx × heightPx.
QImage FuxLogo(int widthPx, int heightPx);

} // namespace fux
