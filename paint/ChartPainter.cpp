/*
 * Turns a chart drawing, a list of primitives in twips, into pixels on a paint device, and reports
 * the device's size and text widths back in twips so the chart can be laid out in the same units
 * it is drawn in. execute walks the primitives in order. The line width, font size and last end
 * point are members, so they carry over from one execute call to the next: a LineFromLast at the
 * start of a later drawing continues from where the previous one stopped unless a Clear comes
 * first. The colours from setColours are read by Clear and Text, so they apply to every later
 * execute.
 */
#include "paint/ChartPainter.h"
#include "paint/Colours.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace fux {

namespace {
// A point at (1500, 300) twips lands at (100, 20) pixels.
constexpr double TwipsPerPixel = 15.0;

QPointF toPixels(QPointF twips)
{
    return twips / TwipsPerPixel;
}
} // namespace

ChartPainter::ChartPainter(QPaintDevice &device)
    : m_device(device)
{
}

void ChartPainter::setColours(const QColor &background, const QColor &foreground)
{
    m_background = background;
    m_foreground = foreground;
}

double ChartPainter::canvasWidth() const
{
    // A device 640 pixels wide reports 9600 twips.
    return m_device.width() * TwipsPerPixel;
}

double ChartPainter::canvasHeight() const
{
    return m_device.height() * TwipsPerPixel;
}

double ChartPainter::textWidth(const QString &text, int pointSize) const
{
    // Measured with the device's own metrics and then converted, so a text 40 pixels wide reports
    // 600 twips, the unit canvasWidth uses.
    return QFontMetricsF(chartFont(pointSize), &m_device).horizontalAdvance(text) * TwipsPerPixel;
}

QFont ChartPainter::chartFont(int pointSize) const
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setBold(true);
    // Points at 96 dpi whatever the device reports, so that image and window agree.
    const int dpi = m_device.logicalDpiY() > 0 ? m_device.logicalDpiY() : 96;
    // At a logical dpi of 120, 6 pt becomes 4.8 pt, which gives the same 8 pixels that 6 pt gives
    // at 96 dpi.
    font.setPointSizeF(pointSize * 96.0 / dpi);
    return font;
}

// For example, -1 masks to 0xFFFFFF and so gives white.
QColor ChartPainter::colourOf(int64_t colourNumber)
{
    // Only the low 24 bits count, so that every primitive gets a valid colour.
    return ColourFromNumber(colourNumber & 0xFFFFFF);
}

void ChartPainter::execute(const ChartDrawing &drawing)
{
    QPainter painter(&m_device);
    // A device that cannot be painted on leaves both the device and the member state untouched.
    if (!painter.isActive())
        return;
    // Without antialiasing, one-pixel chart lines stay on whole pixels without blended edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(chartFont(m_fontSize));
    // The lambda reads m_lineWidth when it is called, so a LineWidth primitive affects every later
    // line.
    const auto pen = [this](int64_t colour) {
        return QPen(colourOf(colour), m_lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    };
    const auto drawLine = [&](QPointF from, QPointF to, int64_t colour) {
        painter.setPen(pen(colour));
        // A segment of zero length is drawn as a single point with the current pen.
        if (from == to)
            painter.drawPoint(toPixels(from));
        else
            painter.drawLine(toPixels(from), toPixels(to));
        // The end point is kept even for a point, so that a following LineFromLast starts there.
        m_last = to;
    };

    for (const ChartPrimitive &p : drawing) {
        switch (p.kind) {
        case ChartPrimitive::Kind::Clear:
            painter.fillRect(QRect(0, 0, m_device.width(), m_device.height()), m_background);
            // After a Clear, a LineFromLast starts from the origin.
            m_last = {};
            break;
        case ChartPrimitive::Kind::LineWidth:
            m_lineWidth = p.value;
            break;
        case ChartPrimitive::Kind::FontSize:
            m_fontSize = p.value;
            // The font is set at once, so every later Text primitive uses the new size.
            painter.setFont(chartFont(m_fontSize));
            break;
        case ChartPrimitive::Kind::Line:
            drawLine(p.from, p.to, p.colour);
            break;
        case ChartPrimitive::Kind::LineFromLast:
            drawLine(m_last, p.to, p.colour);
            break;
        case ChartPrimitive::Kind::FilledRect:
            painter.setPen(pen(p.colour));
            painter.setBrush(colourOf(p.colour));
            // normalized() lets from and to be any two opposite corners.
            painter.drawRect(QRectF(toPixels(p.from), toPixels(p.to)).normalized());
            // The brush is reset so that a later OutlineRect, which sets no brush, is not filled.
            painter.setBrush(Qt::NoBrush);
            m_last = p.to;
            break;
        case ChartPrimitive::Kind::OutlineRect:
            // Outline rectangles always use a one-pixel pen, whatever m_lineWidth is.
            painter.setPen(QPen(colourOf(p.colour), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.drawRect(QRectF(toPixels(p.from), toPixels(p.to)).normalized());
            m_last = p.to;
            break;
        case ChartPrimitive::Kind::Text:
            painter.setPen(m_foreground);
            // The box starts at the point and is as large as the device, and TextDontClip lets the
            // text run past it. Text does not move m_last.
            painter.drawText(QRectF(toPixels(p.from), QSizeF(m_device.width(), m_device.height())),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, p.text);
            break;
        }
    }
}

} // namespace fux
