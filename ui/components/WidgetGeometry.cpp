#include "ui/components/WidgetGeometry.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    QPoint place(outer.left() + (outer.width() - own.width()) / 2, outer.top() + (outer.height() - own.height()) / 2);
    // A window larger than its owner would reach past the screen where the
    // owner stands at an edge.
    if (const QScreen *screen = owner->screen())
        place = keptInside(QRect(place, own.size()), screen->availableGeometry());
    window->move(place);
}

QPoint keptInside(const QRect &frame, const QRect &area)
{
    // Left and top win when the frame is larger than the area: the caption stays reachable.
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {left, top};
}

} // namespace fux::ui
