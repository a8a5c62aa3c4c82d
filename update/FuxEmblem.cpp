/*
 * Paints the emblem into a transparent premultiplied ARGB image sized in device pixels, then draws
 * in logical units through the image's device pixel ratio. The green stripes and pitch lines are
 * clipped to a rounded square. The title and season text are drawn unclipped over them, and a
 * white border is stroked last so that it covers the stripe edges.
 */
#include "update/FuxEmblem.h"

#include "core/AppInfo.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace fux {

QImage DrawFuxEmblem(int size, qreal devicePixelRatio)
{
    // qMax keeps the image at least one pixel wide, even for size 0 or a tiny ratio; size 64 at
    // ratio 2 gives 128 pixels per edge.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(1, 1, size - 2, size - 2);
    const qreal radius = size / 8.0;

    QPainterPath outline;
    outline.addRoundedRect(area, radius, radius);
    painter.setClipPath(outline);
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        // Each stripe is one pixel wider than its share, so rounding between fractional stripe
        // edges leaves no transparent seams.
        const QRectF stripe(area.left() + area.width() * i / stripes, area.top(), area.width() / stripes + 1,
                            area.height());
        painter.fillRect(stripe, i % 2 ? QColor(46, 139, 58) : QColor(34, 118, 46));
    }

    const QPen line(QColor(255, 255, 255, 200), qMax(1.0, size / 48.0));
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
    painter.drawEllipse(area.center(), size / 5.0, size / 5.0);
    painter.setClipping(false);

    QFont title(QStringLiteral("Liberation Sans"));
    title.setBold(true);
    title.setPixelSize(qMax(6, size * 3 / 10));
    painter.setFont(title);
    painter.setPen(QColor(255, 214, 0));
    painter.drawText(QRectF(area.left(), area.top() + size * 0.18, area.width(), size * 0.4), Qt::AlignCenter,
                     QStringLiteral("FUX"));

    QFont season(title);
    season.setPixelSize(qMax(5, size / 7));
    painter.setFont(season);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(area.left(), area.top() + size * 0.58, area.width(), size * 0.25), Qt::AlignCenter,
                     SeasonShort);

    painter.setPen(QPen(QColor(255, 255, 255), qMax(1.0, size / 32.0)));
    painter.drawRoundedRect(area, radius, radius);
    return image;
}

} // namespace fux
