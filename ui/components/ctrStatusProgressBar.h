#pragma once

#include "core/StatusProgress.h"

#include <QImage>
#include <QLine>
#include <QRect>
#include <QVariantMap>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;

namespace fux::ui {

// The drawing area of the bar. What is drawn stays until it is cleared; a
// resize keeps it (the bar is drawn only when CurProgress is written).
class ProgressPicture final : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressPicture(QWidget *parent);

    void clear();
    void fillFromLeft(int widthPixels);
    const QImage &image();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void syncImage();

    QImage m_image;
};

// Status text on the left and a progress bar on the right, each in a sunken
// panel. Geometry is kept in twips (15 per pixel).
class ctrStatusProgressBar final : public QWidget, public StatusProgress
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(float StatusWidth READ statusWidth WRITE setStatusWidth)
    Q_PROPERTY(qint16 MaxProgress READ maxProgress WRITE setMaxProgress)
    Q_PROPERTY(qint16 CurProgress READ curProgress WRITE setCurProgress)

public:
    enum Panel { StatusPanel = 0, ProgressPanel = 1 };
    enum Edge { Top, Left, Bottom, Right };

    explicit ctrStatusProgressBar(QWidget *parent = nullptr);

    void setText(const QString &text) override;
    QString text() const override;
    void setMaxProgress(int16_t value) override { m_maxProgress = value; }
    void setCurProgress(int16_t value) override;
    void letEventsThrough() override;

    int16_t maxProgress() const { return m_maxProgress; }
    int16_t curProgress() const { return m_curProgress; }
    float statusWidth() const { return m_statusWidth; }
    void setStatusWidth(float twipsValue);

    // The control's size in twips; the widget gets the pixel size.
    void resizeTwips(int width, int height);

    // Saved settings under "Width", "Height", "StatusWidth", "CurProgress",
    // "MaxProgress"; values equal to their default are left out.
    QVariantMap writeProperties() const;
    void readProperties(const QVariantMap &properties);

    // Layout results in twips, for the window's drawing and for checks.
    QLine edgeLine(Panel panel, Edge edge) const { return m_edges[panel][edge]; }
    QRect pictureTwips() const { return m_pictureTwips; }
    int statusLabelWidthTwips() const { return m_labelWidthTwips; }
    // Width in pixels the bar currently reaches.
    int barWidthPixels() const { return m_barPixels; }
    ProgressPicture *picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();
    int widthTwips() const { return width() * 15; }
    int heightTwips() const { return height() * 15; }

    QLabel *m_status = nullptr;
    ProgressPicture *m_picture = nullptr;
    float m_statusWidth = 1455.0f;
    int16_t m_maxProgress = 100;
    int16_t m_curProgress = 0;
    int m_barPixels = 0;
    std::array<std::array<QLine, 4>, 2> m_edges{};
    QRect m_pictureTwips;
    int m_labelWidthTwips = 0;
};

} // namespace fux::ui
