#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <QtGlobal>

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

} // namespace fux::test
