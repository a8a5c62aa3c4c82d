#pragma once

#include "core/Prompts.h"
#include "tools/Command.h"

namespace fuxctl {

// Messages of the library go to stderr; questions are answered with Yes/OK.
class ToolPrompts final : public fux::Prompts
{
public:
    fux::MessageResult message(const QString &text, fux::MessageIcon, fux::MessageButtons buttons,
                               const QString &) override
    {
        QString oneLine = text;
        oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        printErr(oneLine);
        return buttons == fux::MessageButtons::YesNo ? fux::MessageResult::Yes : fux::MessageResult::Ok;
    }
};

} // namespace fuxctl
