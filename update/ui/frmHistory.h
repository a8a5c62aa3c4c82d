#pragma once

#include "ui/components/SecondaryWindow.h"

#include <functional>

class QPlainTextEdit;

namespace fux {

class DataServerClient;
class Prompts;

// The version history: the server's change log, or the built-in one when the
// computer is offline or the server cannot be reached.
class frmHistory final : public ui::SecondaryWindow
{
    Q_OBJECT

public:
    // isOnline: the connection test; the client's IsOnline when empty.
    frmHistory(DataServerClient &client, Prompts &prompts, QWidget *opener = nullptr,
               std::function<bool()> isOnline = {});

    // The text (at most one request).
    void LoadWindow();
    // Loads, then shows the window modally.
    void showModal();

    // The text as loaded, lines separated by CR LF.
    QString text() const { return m_text; }

private:
    DataServerClient &m_client;
    Prompts &m_prompts;
    std::function<bool()> m_isOnline;
    QPlainTextEdit *m_text1;
    QString m_text;
};

} // namespace fux
