/*
 * Grabs the window's pixels into NAME.png, creating the directory from FUX_SCREENSHOT_DIR first.
 */
#include "testsupport/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace fux::test {

void saveScreenshot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("FUX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace fux::test
