#include "ui/components/SecondaryWindow.h"

#include "core/AppInfo.h"
#include "ui/components/ProgramIcon.h"
#include "ui/components/WidgetFont.h"
#include "ui/components/WidgetGeometry.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

namespace fux::ui {

SecondaryWindow::SecondaryWindow(const QString &ownName, const QSize &sizeInTwips, QWidget *opener)
    : QDialog(opener)
{
    setWindowTitle(fux::windowTitle(ownName));
    setWindowIcon(ProgramIcon());
    // Set before the window makes its controls: one that turns its font bold
    // starts from the window font.
    useWindowFont(this);
    setFixedSize(twips(sizeInTwips.width()), twips(sizeInTwips.height()));
}

void SecondaryWindow::showEvent(QShowEvent *event)
{
    // QDialog places the window by its own rule first; ours wins.
    QDialog::showEvent(event);
    // A spontaneous show is the window coming back from the task bar: it stays
    // where the user left it.
    if (!event->spontaneous())
        centreOver(this, parentWidget());
}

void SecondaryWindow::keyPressEvent(QKeyEvent *event)
{
    // A button that is not the window's default lets Enter pass to the window.
    auto *button = qobject_cast<QPushButton *>(focusWidget());
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && button && button->isEnabled()
        && button->isVisible()) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace fux::ui
