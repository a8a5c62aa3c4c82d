#pragma once

#include "core/Prompts.h"
#include "settings/RuntimeSettings.h"
#include "ui/components/SecondaryWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fux {

class SettingsStore;
struct StoredOptions;

namespace ui {
class WidgetSelectingLineEdit;
}

// The options window: proxy, start-up behaviour and server time-out. Its load
// step doubles as the program's settings loader (LoadRuntimeSettings).
class frmOptions final : public ui::SecondaryWindow
{
    Q_OBJECT

public:
    frmOptions(SettingsStore &store, RuntimeSettingsData &settings, QWidget *opener = nullptr);

    // Fills the window and settings from the store, then saves once so that
    // the store holds every option (a first start writes the defaults).
    void SettingsLoad();
    // Store and settings from the window; false when the store refused the
    // options (the settings still hold them for this run).
    bool SettingsSave();
    // Where OK reports a refused save; without prompts it goes unreported.
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }

    // The preferences command: load, then show modally. OK saves.
    int showModal();

    // Start-up: what the load step does to store and settings, without a window.
    static void LoadRuntimeSettings(SettingsStore &store, RuntimeSettingsData &settings);

    static const QColor &disabledFieldColour();

private:
    void buildControls();
    StoredOptions shownOptions() const;
    void applyProxyRule();
    void acceptAndSave();

    SettingsStore &m_store;
    RuntimeSettingsData &m_settings;
    Prompts *m_prompts = nullptr;

    QGroupBox *m_startFrame = nullptr;
    QCheckBox *m_chkAutoDownload = nullptr;
    QCheckBox *m_chkAutoUpdate = nullptr;
    QGroupBox *m_serverFrame = nullptr;
    QComboBox *m_cmbServerTimeout = nullptr;
    QGroupBox *m_proxyFrame = nullptr;
    QCheckBox *m_chkUsingProxy = nullptr;
    ui::WidgetSelectingLineEdit *m_txtProxyServer = nullptr;
    ui::WidgetSelectingLineEdit *m_txtProxyPort = nullptr;
    ui::WidgetSelectingLineEdit *m_txtProxyUser = nullptr;
    ui::WidgetSelectingLineEdit *m_txtProxyPassword = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace fux
