#pragma once

#include "core/Twips.h"

#include <QPoint>
#include <QRect>

class QWidget;

namespace fux::ui {

using fux::twips;
using fux::twipsRect;

// Places widget at twips position and size.
void placeTwips(QWidget *widget, int left, int top, int width, int height);

// Centres window over owner: left = owner left + (owner width - own width) / 2,
// top likewise, then moved as little as needed to lie inside the available
// area of the owner's screen. Without owner the window stays where it is.
void centreOver(QWidget *window, const QWidget *owner);

// Where frame's top left corner goes so that frame lies inside area, moved as
// little as possible; a frame larger than area keeps area's left or top edge.
QPoint keptInside(const QRect &frame, const QRect &area);

} // namespace fux::ui
