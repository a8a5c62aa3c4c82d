#pragma once

#include <QRect>

class QWidget;

namespace fux::ui {

// Window geometry is laid out in twips: 15 twips per (logical) pixel at 96 dpi.
// Qt scales logical pixels with the screen's device pixel ratio.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// Places widget at twips position and size.
void placeTwips(QWidget *widget, int left, int top, int width, int height);

// Centres window over owner: left = owner left + (owner width - own width) / 2,
// top likewise. Without owner the window stays where it is.
void centreOver(QWidget *window, const QWidget *owner);

} // namespace fux::ui
