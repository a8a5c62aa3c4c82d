#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>

namespace fux::test {

// The control named name in window; stops the test run when there is none,
// since every later step would only crash on it.
template<typename T>
T *control(const QWidget &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Where window's frame belongs when it is centred over opener.
inline QPoint centredPosition(const QWidget &window, const QWidget &opener)
{
    const QRect outer = opener.frameGeometry();
    const QRect own = window.frameGeometry();
    return {outer.left() + (outer.width() - own.width()) / 2, outer.top() + (outer.height() - own.height()) / 2};
}

// The colour a button's face shows on screen, read at its left end beside the
// caption, as the user sees it after the style's shading.
inline QColor shownFaceColour(QWidget *button)
{
    const QImage image = button->grab().toImage();
    return image.pixelColor(int(3 * image.devicePixelRatio()), image.height() / 2);
}

// The smallest rectangle around the pixels of image that hold ink (isInk of
// a pixel's x and y), in image pixels; empty when none does.
template<typename IsInk>
QRect inkBounds(const QImage &image, IsInk isInk)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Empty when button's caption, as painted, keeps at least margin pixels to
// the button's left and right edge; otherwise what is wrong. The caption's
// ink is what differs from the same button painted without it.
inline QString captionMarginProblem(QAbstractButton *button, int margin = 4)
{
    const QString caption = button->text();
    const QImage with = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    button->setText(QString());
    const QImage without = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    button->setText(caption);
    const qreal ratio = with.devicePixelRatio();
    const QRect ink = inkBounds(with, [&](int x, int y) { return with.pixel(x, y) != without.pixel(x, y); });
    const QString name = button->objectName() + QStringLiteral(" \"") + caption + QStringLiteral("\"");
    if (ink.isEmpty())
        return name + QStringLiteral(": no caption drawn");
    const int leftGap = int(ink.left() / ratio);
    const int rightGap = int((with.width() - 1 - ink.right()) / ratio);
    if (leftGap < margin || rightGap < margin)
        return name + QStringLiteral(": %1 px left, %2 px right of the caption").arg(leftGap).arg(rightGap);
    return {};
}

} // namespace fux::test
