/*
 * Maps the program's icon and button choices onto a Qt message box and gives its Cancel, Yes and
 * No buttons German captions. It then runs the box modally over the active window and maps the
 * pressed button back. A second class hands an address to the desktop's URL handler.
 */
#include "ui/components/WidgetPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace fux::ui {

namespace {
// An icon value outside the four cases gets no icon.
QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Any other value falls back to a lone OK button.
QMessageBox::StandardButtons boxButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}
} // namespace

MessageResult WidgetPrompts::message(const QString &text, MessageIcon icon, MessageButtons buttons,
                                     const QString &title)
{
    // The platform message boxes turn CR LF into one line break; Qt shows "\r" as is.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(boxIcon(icon), title, shown, boxButtons(buttons), QApplication::activeWindow());
    // Ok keeps Qt's own caption. box.button returns null for a button the chosen set lacks, and
    // the loop skips it.
    const std::pair<QMessageBox::StandardButton, QString> germanTexts[] = {
        {QMessageBox::Cancel, QStringLiteral("Abbrechen")},
        {QMessageBox::Yes, QStringLiteral("Ja")},
        {QMessageBox::No, QStringLiteral("Nein")},
    };
    for (const auto &[button, caption] : germanTexts) {
        if (QAbstractButton *shownButton = box.button(button))
            shownButton->setText(caption);
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return MessageResult::Cancel;
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    // Any result not listed, Ok included, reports Ok.
    default: return MessageResult::Ok;
    }
}

bool WidgetDesktop::openUrl(const QString &address)
{
    // False when the desktop could not open the address.
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace fux::ui
