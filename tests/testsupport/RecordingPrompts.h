#pragma once

#include "core/Prompts.h"

#include <QList>
#include <QStringList>

namespace fux::test {

// Records every message instead of showing it; questions get the answer
// queued in answers (Yes/Ok when none is queued).
class RecordingPrompts final : public Prompts
{
public:
    struct Shown
    {
        QString text;
        MessageIcon icon;
        MessageButtons buttons;
        QString title;
    };

    MessageResult message(const QString &text, MessageIcon icon, MessageButtons buttons,
                          const QString &title) override
    {
        shown.append({text, icon, buttons, title});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == MessageButtons::YesNo ? MessageResult::Yes : MessageResult::Ok;
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Shown &s : shown)
            result.append(s.text);
        return result;
    }

    QList<Shown> shown;
    QList<MessageResult> answers;
};

// Records the addresses handed to the desktop; answer says whether a browser opened.
class RecordingDesktop final : public Desktop
{
public:
    bool openUrl(const QString &address) override
    {
        opened.append(address);
        return answer;
    }
    QStringList opened;
    bool answer = true;
};

} // namespace fux::test
