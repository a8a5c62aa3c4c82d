#pragma once

#include "core/Prompts.h"

class QWidget;

namespace fux::ui {

// Real message boxes, owned by the active window.
class WidgetPrompts final : public Prompts
{
public:
    MessageResult message(const QString &text, MessageIcon icon, MessageButtons buttons,
                          const QString &title) override;
};

// The desktop's default handler for an address (the web browser).
class WidgetDesktop final : public Desktop
{
public:
    bool openUrl(const QString &address) override;
};

} // namespace fux::ui
