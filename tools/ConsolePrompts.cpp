/*
 * Each library message becomes one stderr line, "title: text", with line breaks and runs of spaces
 * collapsed. A Yes/No question is answered Yes and every other one Ok.
 */
#include "tools/ConsolePrompts.h"

#include "tools/Command.h"

namespace fuxctl {

fux::MessageResult ConsolePrompts::message(const QString &text, fux::MessageIcon, fux::MessageButtons buttons,
                                           const QString &title)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    printErr(title + QStringLiteral(": ") + line.simplified());
    return buttons == fux::MessageButtons::YesNo ? fux::MessageResult::Yes : fux::MessageResult::Ok;
}

} // namespace fuxctl
