/*
 * Paints a check box in two passes: first the style's indicator with an empty caption, then the
 * caption word-wrapped across the rest of the widget's full height. Any click inside the widget,
 * on a wrapped line too, toggles it.
 */
#include "ui/components/WidgetWrapCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace fux::ui {

WidgetWrapCheckBox::WidgetWrapCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
}

void WidgetWrapCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With the text cleared, the style draws only the indicator; the caption is kept aside for the
    // wrapped pass.
    option.text.clear();
    // The indicator alone, then the caption word-wrapped beside it.
    painter.drawControl(QStyle::CE_CheckBox, option);
    QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    // Stretched to the widget's right edge and full height, so several wrapped lines fit and are
    // centred vertically.
    textRect.setRight(rect().right());
    textRect.setTop(rect().top());
    textRect.setBottom(rect().bottom());
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
                         isEnabled(), caption, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame hugs the wrapped text, one pixel wider on each side.
        focus.rect = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption)
                         .adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WidgetWrapCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace fux::ui
