#pragma once

#include "ui/components/SecondaryWindow.h"
#include "update/Version.h"

#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace fux {

class DataServerClient;
class Desktop;
class Prompts;
class frmHistory;

// Installed and newest version side by side, one sentence about which of the
// four situations holds, the download of a newer version and the history.
class frmUpdate final : public ui::SecondaryWindow
{
    Q_OBJECT

public:
    frmUpdate(DataServerClient &client, Prompts &prompts, Desktop &desktop, QWidget *opener = nullptr);
    ~frmUpdate() override;

    // The version request and the situation.
    void LoadWindow();
    // Start-up check: loads and shows the window without making it modal.
    void showModeless();
    // Update command: loads and shows the window modally; when the window is
    // still open from the start-up check, brings it to the front instead.
    void showModal();

    UpdateSituation situation() const { return m_situation; }

private:
    void cmdDownload_Click();
    void cmdShowHistory_Click();

    DataServerClient &m_client;
    Prompts &m_prompts;
    Desktop &m_desktop;
    UpdateSituation m_situation = UpdateSituation::Unreachable;

    std::array<QLabel *, 2> m_lblVersions{};
    std::array<QLabel *, 4> m_situationTexts{};
    QPushButton *m_cmdShowHistory = nullptr;
    QPushButton *m_cmdDownload = nullptr;
    QPushButton *m_cmdClose = nullptr;
    std::unique_ptr<frmHistory> m_history;
};

} // namespace fux
