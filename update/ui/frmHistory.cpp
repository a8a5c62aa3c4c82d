/*
 * Shows the version history in a read-only text field. LoadWindow picks the source on each call:
 * the built-in change log when offline, or the server's log when the request succeeds. When the
 * request fails, it uses the built-in log and also shows a no-connection message. showModal loads
 * the text and then runs the dialog.
 */
#include "update/ui/frmHistory.h"

#include "core/AppInfo.h"
#include "core/Prompts.h"
#include "data/io/DataServerClient.h"
#include "ui/components/WidgetGeometry.h"
#include "update/Version.h"

#include <QPlainTextEdit>

namespace fux {

frmHistory::frmHistory(DataServerClient &client, Prompts &prompts, QWidget *opener, std::function<bool()> isOnline)
    : SecondaryWindow(QStringLiteral("Historie"), QSize(5415, 4140), opener)
    , m_client(client)
    , m_prompts(prompts)
    , m_isOnline(std::move(isOnline))
    , m_text1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("frmHistory"));
    m_text1->setObjectName(QStringLiteral("Text1"));
    ui::placeTwips(m_text1, 0, 0, 5415, 4140);
    m_text1->setReadOnly(true);
    m_text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void frmHistory::LoadWindow()
{
    bool failed = false;
    const bool online = m_isOnline ? m_isOnline() : m_client.IsOnline();
    if (!online) {
        m_text = BuiltInChangeLog();
    } else {
        const QString answer = m_client.HttpGet(VersionHistoryPath, false, ConnectionFailedText);
        if (answer == ConnectionFailedText) {
            m_text = BuiltInChangeLog();
            failed = true;
        } else if (answer.size() >= 3) {
            m_text = LineFeedsToCrLf(answer);
        } else {
            m_text.clear();
        }
    }
    // The text field shows CR LF as one line break.
    QString shown = m_text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text1->setPlainText(shown);
    // The message comes after the text is set, so the field already holds the built-in log when
    // the prompt appears; offline use shows no message.
    if (failed)
        m_prompts.message(NoConnectionMessage, MessageIcon::Exclamation);
}

void frmHistory::showModal()
{
    LoadWindow();
    exec();
}

} // namespace fux
