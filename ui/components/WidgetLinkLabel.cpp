/*
 * Builds a plain-text label drawn underlined in pure blue with a hand cursor, and runs its stored
 * callback on a left-button release.
 */
#include "ui/components/WidgetLinkLabel.h"

#include <QMouseEvent>

namespace fux::ui {

WidgetLinkLabel::WidgetLinkLabel(QWidget *parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(blue);
}

void WidgetLinkLabel::setOnClick(std::function<void()> onClick)
{
    m_onClick = std::move(onClick);
}

void WidgetLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the label's rect, after the press was dragged off, runs nothing; neither
    // does one with no callback set.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
        m_onClick();
    QLabel::mouseReleaseEvent(event);
}

} // namespace fux::ui
