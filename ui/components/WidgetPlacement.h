#pragma once

#include "ui/components/WidgetGeometry.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <utility>

namespace fux::ui {

// Creates a control in parent, named for the tests to find, at a place given
// in twips (left, top, width, height). args go to the control's constructor
// before the parent, e.g. addControl<QLabel>(frame, "Label1_0", {480, 960, 855, 255}, "Adresse:").
template<typename Control, typename... Args>
Control *addControl(QWidget *parent, const QString &name, const QRect &twipsPlace, Args &&...args)
{
    auto *control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    placeTwips(control, twipsPlace.x(), twipsPlace.y(), twipsPlace.width(), twipsPlace.height());
    return control;
}

} // namespace fux::ui
