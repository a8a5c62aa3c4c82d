#pragma once

#include "core/Prompts.h"
#include "core/StatusProgress.h"
#include "ui/components/SecondaryWindow.h"

#include <array>
#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fux {

class DataServerClient;
class FileDialogBackend;
class Session;
class SettingsStore;

// The window in which the user names a data file to write (upper half) or
// to read (lower half). Index 1 of the arrays is the export half, 0 the import.
class frmExport final : public ui::SecondaryWindow
{
    Q_OBJECT

public:
    struct Collaborators
    {
        SettingsStore &store;
        Prompts &prompts;
        FileDialogBackend &dialogs;
        DataServerClient &client;
        Session &session;
        StatusProgress &status;
        std::function<void()> updateData; // the main window's refresh after an import
    };

    frmExport(Collaborators collaborators, QWidget *owner);

    // The start directory of the browse dialogs: the program's own directory.
    static QString programDirectory();

private:
    void cmdBrowseForFile_Click(int index);
    void txtFile_Change(int index);
    void cmdExportFile_Click();
    void cmdImportFile_Click();

    Collaborators m_with;
    std::array<QLineEdit *, 2> m_txtFile{};
    std::array<QPushButton *, 2> m_cmdBrowseForFile{};
    QPushButton *m_cmdExportFile = nullptr;
    QPushButton *m_cmdImportFile = nullptr;
    QLabel *m_lblFileExists = nullptr;
    QPushButton *m_cmdClose = nullptr;
};

} // namespace fux
