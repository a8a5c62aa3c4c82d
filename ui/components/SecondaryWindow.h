#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QKeyEvent;
class QShowEvent;

namespace fux::ui {

// Every window besides the main window: captioned "NAME  -  FUX 08/09 v2.0.0",
// of fixed size in the window font, placed in the middle of the window that
// opened it each time it is shown, and closed by Escape. Escape is QDialog's
// own: it rejects the dialog, which ends a modal run and hides a modeless one.
class SecondaryWindow : public QDialog
{
    Q_OBJECT

public:
    // ownName: the window's part of the caption; sizeInTwips: its fixed inner
    // size. opener becomes the parent, so the window goes with it.
    SecondaryWindow(const QString &ownName, const QSize &sizeInTwips, QWidget *opener);

protected:
    void showEvent(QShowEvent *event) override;
    // Enter presses the focused button also where the button is no default
    // button of the window; elsewhere it goes to the default button.
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace fux::ui
