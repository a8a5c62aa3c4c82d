#include "ui/main/frmMain.h"

#include "settings/RuntimeSettings.h"
#include "settings/frmOptions.h"
#include "update/frmUpdate.h"

#include <QPointer>
#include <memory>

namespace fux::ui {

void UseStandardWindows(MainWindowServices &services)
{
    SettingsStore &store = services.store;
    services.loadOptions = [&store](QWidget *) { frmOptions::LoadRuntimeSettings(store, RuntimeSettings); };

    // One update window for the whole run, owned by the window that opened it.
    auto window = std::make_shared<QPointer<frmUpdate>>();
    DataServerClient &client = services.client;
    Prompts &prompts = services.prompts;
    Desktop &desktop = services.desktop;
    services.showUpdateWindow = [&client, &prompts, &desktop, window](QWidget *owner) {
        if (!*window)
            *window = new frmUpdate(client, prompts, desktop, owner);
        (*window)->showModeless();
    };
}

} // namespace fux::ui
