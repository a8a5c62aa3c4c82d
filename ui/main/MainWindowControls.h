#pragma once

#include <QString>

class QColor;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace fux::ui {

// How the main window's parts make their controls: every control gets its
// object name and its place in twips on parent.
QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                 int height);
// A button whose caption wraps onto a second line when it is too long. Enter
// presses it only where the window makes it the default button.
QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, const QString &toolTip,
                       int left, int top, int width, int height);

// "name_index": the object name of one control of a control array.
QString indexedName(const char *name, int index);

void setBackground(QWidget *widget, const QColor &colour);

// Lets filter see the pointer moving over widget without a button pressed.
void trackMouse(QWidget *widget, QObject *filter);

} // namespace fux::ui
