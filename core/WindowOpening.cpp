/*
 * Builds the German failure message and runs a window-opening callback, showing that message
 * through Prompts on false or any exception.
 */
#include "core/WindowOpening.h"

#include "core/Prompts.h"

namespace fux {

QString WindowFailedMessage(const QString &caption)
{
    return QStringLiteral("Das Fenster \"") + caption
           + QStringLiteral("\" konnte nicht geöffnet werden.\r\n\r\nBitte starten Sie das Programm neu und "
                            "versuchen Sie es noch einmal.");
}

bool OpenWindowGuarded(Prompts &prompts, const QString &caption, const std::function<bool()> &open)
{
    bool opened = false;
    try {
        // An empty function counts as a failure without being called.
        opened = open && open();
    } catch (...) {
        opened = false;
    }
    if (!opened)
        prompts.message(WindowFailedMessage(caption), MessageIcon::Exclamation);
    return opened;
}

} // namespace fux
