#pragma once

#include <QString>

class QWidget;

namespace fux::test {

// Saves a picture of window as NAME.png into $FUX_SCREENSHOT_DIR, so a person
// can look at what a test showed (for example under Xvfb with -platform xcb).
// Does nothing when the variable is not set.
void saveScreenshot(QWidget *window, const QString &name);

} // namespace fux::test
