#pragma once

#include "core/Twips.h"

#include <QRect>

class QWidget;

namespace fux::ui {

using fux::twips;
using fux::twipsRect;

// Places widget at twips position and size.
void placeTwips(QWidget *widget, int left, int top, int width, int height);

// Centres window over owner: left = owner left + (owner width - own width) / 2,
// top likewise. Without owner the window stays where it is.
void centreOver(QWidget *window, const QWidget *owner);

} // namespace fux::ui
