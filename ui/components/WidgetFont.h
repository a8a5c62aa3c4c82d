#pragma once

class QFont;
class QWidget;

namespace fux::ui {

// The windows are laid out in twips for an 8-point sans-serif font; larger
// desktop fonts would not fit the fixed control sizes. Liberation Sans has
// Arial's metrics and ships with the program's packages.
QFont windowFont();

// Gives window and every control in it the window font.
void useWindowFont(QWidget *window);

} // namespace fux::ui
