#pragma once

#include "ui/components/SecondaryWindow.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace fux {
class FileDialogBackend;
class Prompts;
class Session;
class SettingsStore;
} // namespace fux

namespace fux::ui {

// The HTML export window: league, matchday, favourite and the blocks to
// export, then a file name; writes the export in Windows-1252. Opened with
// the session's league and the matchday index the main window shows.
class frmHTML final : public SecondaryWindow
{
    Q_OBJECT

public:
    frmHTML(const Session &session, SettingsStore &store, Prompts &prompts, FileDialogBackend &dialogs,
            const QString &serverHost, int shownMatchdayIndex, QWidget *owner = nullptr);

private:
    void cmbLiga_Click(int league);
    void fillMatchdays(int league);
    void updateGenerate();
    void cmdGenerate_Click();
    void cmdCalendar_Click();

    const Session &m_session;
    SettingsStore &m_store;
    Prompts &m_prompts;
    FileDialogBackend &m_dialogs;
    QString m_serverHost;

    QComboBox *m_cmbLiga = nullptr;
    QComboBox *m_cmbDay = nullptr;
    QCheckBox *m_chkExportTable = nullptr;
    QCheckBox *m_chkExportDay = nullptr;
    QComboBox *m_cmbTeams = nullptr;
    QPushButton *m_cmdGenerate = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdCalendar = nullptr;
};

} // namespace fux::ui
