#pragma once

#include "core/Prompts.h"

namespace fuxctl {

// Messages of the library go to stderr, one line each; questions get their
// default answer (Yes / Ok).
class ConsolePrompts final : public fux::Prompts
{
public:
    fux::MessageResult message(const QString &text, fux::MessageIcon icon, fux::MessageButtons buttons,
                               const QString &title) override;
};

} // namespace fuxctl
