#pragma once

#include <QRect>

namespace fux {

// Window geometry and chart coordinates are laid out in twips: 15 twips per
// (logical) pixel at 96 dpi. Qt scales logical pixels with the screen's device
// pixel ratio.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace fux
