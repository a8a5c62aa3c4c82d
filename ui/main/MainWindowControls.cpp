#include "ui/main/MainWindowControls.h"

#include "ui/components/WidgetGeometry.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace fux::ui {

namespace {

// Letters closer than this by a tighter setting would touch.
constexpr qreal MaxCaptionSqueeze = 0.5;

} // namespace

void WrappingButton::setFaceColour(const QColor &colour)
{
    m_faceColour = colour;
    update();
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    if (m_faceColour.isValid()) {
        // Inside the style's border, which still shows focus and default state.
        painter.fillRect(rect().adjusted(2, 2, -2, -2), isDown() ? m_faceColour.darker(110) : m_faceColour);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QRect area = rect().adjusted(CaptionMargin, 1, -CaptionMargin, -1);
    const QFontMetrics metrics(font());
    // A caption that fits needs no line breaking, which is the costly part of its layout.
    int flags = Qt::AlignCenter;
    const int overflow = metrics.horizontalAdvance(text()) - area.width();
    if (overflow > 0) {
        if (area.height() < 2 * metrics.lineSpacing()) {
            // A one-line button whose caption is a little too wide sets it a
            // little tighter; one far too wide takes the narrow cut of the font.
            const qreal squeeze = qreal(overflow) / std::max<qsizetype>(1, text().size() - 1);
            QFont tight = font();
            if (squeeze <= MaxCaptionSqueeze)
                tight.setLetterSpacing(QFont::AbsoluteSpacing, -squeeze);
            else
                tight.setFamily(QStringLiteral("Liberation Sans Narrow"));
            painter.setFont(tight);
        } else {
            flags |= Qt::TextWordWrap;
        }
    }
    painter.drawText(area, flags, text());
}

EnlargedLabel::EnlargedLabel(qreal factor, QWidget *parent)
    : QLabel(parent)
    , m_factor(factor)
{
    setTextFormat(Qt::PlainText);
}

void EnlargedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRectF area = contentsRect();
    painter.translate(area.topLeft());
    painter.scale(m_factor, m_factor);
    painter.drawText(QRectF(QPointF(0, 0), area.size() / m_factor), int(alignment()), text());
}

QLabel *addLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width,
                 int height)
{
    // No caption of the window is rich text: plain text spares the check for tags.
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(name);
    placeTwips(label, left, top, width, height);
    return label;
}

WrappingButton *addButton(QWidget *parent, const QString &name, const QString &caption, const QString &toolTip,
                          int left, int top, int width, int height)
{
    auto *button = new WrappingButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    placeTwips(button, left, top, width, height);
    return button;
}

QString indexedName(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void trackMouse(QWidget *widget, QObject *filter)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(filter);
}

} // namespace fux::ui
