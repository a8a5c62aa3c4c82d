#pragma once

#include <QImage>

namespace fux {

// The program's emblem: a striped pitch with its centre circle, "FUX" and
// the season across it. size is the edge length in pixels.
QImage DrawFuxEmblem(int size, qreal devicePixelRatio = 1.0);

} // namespace fux
