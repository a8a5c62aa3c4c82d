#pragma once

#include "core/AppInfo.h"

#include <QString>

namespace fux {

enum class MessageIcon { Information, Exclamation, Question, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageResult { Ok, Cancel, Yes, No };

// The message box seam. The program shows real message boxes; tests record
// what would have been shown and answer questions themselves.
class Prompts
{
public:
    virtual ~Prompts() = default;
    virtual MessageResult message(const QString &text, MessageIcon icon,
                                  MessageButtons buttons = MessageButtons::Ok,
                                  const QString &title = MessageTitle) = 0;
};

// The desktop's "open" action for web addresses and documents.
class Desktop
{
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QString &address) = 0;
};

} // namespace fux
