#include "ui/components/WidgetGeometry.h"

#include <QWidget>

namespace fux::ui {

void placeTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

void centreOver(QWidget *window, const QWidget *owner)
{
    if (!owner)
        return;
    const QRect outer = owner->frameGeometry();
    const QRect own = window->frameGeometry();
    window->move(outer.left() + (outer.width() - own.width()) / 2,
                 outer.top() + (outer.height() - own.height()) / 2);
}

} // namespace fux::ui
