#pragma once

#include "core/StatsChart.h"

#include <QColor>
#include <QFont>

class QPaintDevice;

namespace fux {

// Executes a chart drawing on a paint device (an image or a widget), 15 twips
// to a logical pixel, and measures texts in the chart font for the computation.
class ChartPainter final : public ChartCanvas
{
public:
    explicit ChartPainter(QPaintDevice &device);

    // The system's window colour and window-text colour in the program.
    void setColours(const QColor &background, const QColor &foreground);

    double canvasWidth() const override;
    double canvasHeight() const override;
    double textWidth(const QString &text, int pointSize) const override;

    void execute(const ChartDrawing &drawing);

    // Arial bold; Liberation Sans has the same metrics where Arial is missing.
    QFont chartFont(int pointSize) const;
    static QColor colourOf(int64_t colourNumber);

private:
    QPaintDevice &m_device;
    QColor m_background = Qt::white;
    QColor m_foreground = Qt::black;
    int m_lineWidth = 1;
    int m_fontSize = 6;
    QPointF m_last;
};

} // namespace fux
