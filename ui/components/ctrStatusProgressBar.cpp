/*
 * Draws a status line and a progress bar side by side, laid out in twips and converted at 15 twips
 * per pixel. The control keeps StatusWidth, MaxProgress and CurProgress. layoutParts turns these
 * and the widget size into the two panels' edge lines, the label width and the picture's place,
 * and it runs again on each resize or width change. The bar lives in a ProgressPicture image that
 * only setCurProgress paints, so a later resize keeps the old fill and shows background in any new
 * area. The settings round-trip through a QVariantMap that leaves default values out.
 */
#include "ui/components/ctrStatusProgressBar.h"

#include "ui/components/WidgetGeometry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace fux::ui {

namespace {
const QColor ControlBackground(212, 208, 200);
const QColor ShadowEdge(128, 128, 128);
const QColor LightEdge(255, 255, 255);
const QColor BarColour(0, 64, 128);

constexpr int TwipsPerPixel = 15;

// Defaults of a value missing from the saved settings.
constexpr double SavedWidthDefault = 1;
constexpr double SavedHeightDefault = 1;
constexpr double SavedStatusWidthDefault = 1800;
constexpr int SavedCurProgressDefault = 0;
constexpr int SavedMaxProgressDefault = 100;

QLine pixelLine(const QLine &twipsLine)
{
    // Integer division truncates: an edge at 1785 twips and one at 1799 twips both land on pixel
    // 119.
    return QLine(twipsLine.x1() / TwipsPerPixel, twipsLine.y1() / TwipsPerPixel,
                 twipsLine.x2() / TwipsPerPixel, twipsLine.y2() / TwipsPerPixel);
}
} // namespace

ProgressPicture::ProgressPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picProgress"));
    // paintEvent covers every pixel with the size-matched image, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressPicture::clear()
{
    syncImage();
    m_image.fill(ControlBackground);
    update();
}

void ProgressPicture::fillFromLeft(int widthPixels)
{
    syncImage();
    // A zero or negative width draws nothing, but the image is still matched to the widget size
    // first.
    if (widthPixels <= 0)
        return;
    QPainter painter(&m_image);
    painter.fillRect(QRect(0, 0, widthPixels, m_image.height()), BarColour);
    update();
}

const QImage &ProgressPicture::image()
{
    syncImage();
    return m_image;
}

void ProgressPicture::paintEvent(QPaintEvent *)
{
    syncImage();
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void ProgressPicture::resizeEvent(QResizeEvent *)
{
    syncImage();
}

// A hidden widget gets its resize events late, so the image follows the size
// whenever it is used. What was drawn stays; new area shows the background.
void ProgressPicture::syncImage()
{
    // At least 1x1, so the image is never null; a 0x0 widget keeps a 1x1 image.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_image.size() == wanted)
        return;
    QImage grown(wanted, QImage::Format_RGB32);
    grown.fill(ControlBackground);
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = grown;
}

ctrStatusProgressBar::ctrStatusProgressBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ctrStatusProgressBar"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ControlBackground);
    setPalette(colours);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAutoFillBackground(false);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(false);
    // layoutParts at the end of the constructor places the label again, from the same StatusWidth.
    placeTwips(m_status, 60, 30, qRound(m_statusWidth), 255);
    m_labelWidthTwips = qRound(m_statusWidth);

    m_picture = new ProgressPicture(this);
    layoutParts();
}

void ctrStatusProgressBar::setText(const QString &text)
{
    // The same text again needs no painting (each league load says "Daten laden...").
    if (text == m_status->text())
        return;
    m_status->setText(text);
    // repaint paints at once rather than queuing an update, so the text appears even while the
    // caller keeps the event loop busy.
    m_status->repaint();
}

QString ctrStatusProgressBar::text() const
{
    return m_status->text();
}

void ctrStatusProgressBar::setStatusWidth(float twipsValue)
{
    m_statusWidth = twipsValue;
    layoutParts();
}

void ctrStatusProgressBar::setCurProgress(int16_t value)
{
    // The fill only ever grows, so a smaller value clears the picture first; an equal or larger
    // value paints over the old fill.
    if (value < m_curProgress) {
        m_picture->clear();
        m_barPixels = 0;
    }
    m_curProgress = value;
    // A bar needs a positive value and a positive full value.
    if (m_curProgress < 1 || m_maxProgress < 1)
        return;
    // Example: with a 200-pixel picture, MaxProgress 100 and CurProgress 37, 3000 twips / 100 * 37
    // = 1110 twips, which is 74 pixels. A value above MaxProgress is capped at the picture width.
    const double widthTwips = double(m_picture->width()) * TwipsPerPixel;
    const double reachTwips = widthTwips / double(m_maxProgress) * double(m_curProgress);
    const int reach = std::min(m_picture->width(), int(std::lround(reachTwips / TwipsPerPixel)));
    m_picture->fillFromLeft(reach);
    // m_barPixels is the widest fill since the last clear.
    m_barPixels = std::max(m_barPixels, reach);
}

void ctrStatusProgressBar::letEventsThrough()
{
    // Lets pending paint and input events run between the steps of a long task.
    QCoreApplication::processEvents();
}

void ctrStatusProgressBar::resizeTwips(int width, int height)
{
    resize(twips(width), twips(height));
    // A hidden control gets its resize event only when shown.
    layoutParts();
}

QVariantMap ctrStatusProgressBar::writeProperties() const
{
    QVariantMap saved;
    // A value equal to its default is not stored. Width and Height are compared as floats,
    // CurProgress and MaxProgress as int16_t.
    const auto keep = [&saved](const char *name, const QVariant &value, const QVariant &fallback) {
        if (value != fallback)
            saved.insert(QString::fromLatin1(name), value);
    };
    keep("Width", float(widthTwips()), float(SavedWidthDefault));
    keep("Height", float(heightTwips()), float(SavedHeightDefault));
    keep("StatusWidth", m_statusWidth, float(SavedStatusWidthDefault));
    keep("CurProgress", m_curProgress, int16_t(SavedCurProgressDefault));
    keep("MaxProgress", m_maxProgress, int16_t(SavedMaxProgressDefault));
    return saved;
}

void ctrStatusProgressBar::readProperties(const QVariantMap &properties)
{
    const auto read = [&properties](const char *name, double fallback) {
        // A missing key reads as its default; a stored value that does not convert to double reads
        // as 0.
        return properties.value(QString::fromLatin1(name), fallback).toDouble();
    };
    const int width = int(std::lround(read("Width", SavedWidthDefault)));
    const int height = int(std::lround(read("Height", SavedHeightDefault)));
    m_statusWidth = float(read("StatusWidth", SavedStatusWidthDefault));
    // Only stored here: the bar is not drawn, because only setCurProgress paints it.
    m_curProgress = int16_t(read("CurProgress", SavedCurProgressDefault));
    m_maxProgress = int16_t(read("MaxProgress", SavedMaxProgressDefault));
    resizeTwips(width, height);
    layoutParts();
}

void ctrStatusProgressBar::layoutParts()
{
    // Example: StatusWidth 1800 on a 9000 by 360 twips control. The status panel spans 0 to 1785
    // and the progress panel starts at 1830. The picture goes to 1845,15 with a size of 7140 by
    // 330.
    const int s = int(std::lround(m_statusWidth));
    const int w = widthTwips();
    const int h = heightTwips();

    auto &status = m_edges[StatusPanel];
    // The right and bottom edges sit 15 twips, one pixel, inside the panel's extent.
    status[Top] = QLine(0, 0, s - 15, 0);
    status[Left] = QLine(0, 0, 0, h);
    status[Right] = QLine(s - 15, 0, s - 15, h);
    status[Bottom] = QLine(0, h - 15, s - 15, h - 15);

    auto &progress = m_edges[ProgressPanel];
    progress[Top] = QLine(s + 30, 0, w, 0);
    progress[Left] = QLine(s + 30, 0, s + 30, h);
    progress[Right] = QLine(w - 15, 0, w - 15, h);
    progress[Bottom] = QLine(s + 30, h - 15, w, h - 15);

    // A negative size is refused: the part keeps its previous place and size.
    const QRect area(s + 45, 15, w - s - 60, h - 30);
    if (area.width() >= 0 && area.height() >= 0) {
        m_pictureTwips = area;
        placeTwips(m_picture, area.left(), area.top(), area.width(), area.height());
    }
    if (s >= 0) {
        m_labelWidthTwips = s;
        placeTwips(m_status, 60, 30, s, 255);
    }
    update();
}

void ctrStatusProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Top and left in the shadow colour, bottom and right in white: this order gives the sunken
    // look.
    for (const auto &panel : m_edges) {
        painter.setPen(QPen(ShadowEdge, 1));
        painter.drawLine(pixelLine(panel[Top]));
        painter.drawLine(pixelLine(panel[Left]));
        painter.setPen(QPen(LightEdge, 1));
        painter.drawLine(pixelLine(panel[Bottom]));
        painter.drawLine(pixelLine(panel[Right]));
    }
}

void ctrStatusProgressBar::resizeEvent(QResizeEvent *)
{
    // Keeps the twips layout in step with the widget's new pixel size.
    layoutParts();
}

} // namespace fux::ui
