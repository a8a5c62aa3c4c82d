#include "ui/main/frmMain.h"

#include "reports/ui/WidgetReportPrinter.h"
#include "core/Session.h"
#include "settings/ui/frmOptions.h"
#include "ui/components/WidgetFileDialogs.h"
#include "update/ui/frmUpdate.h"

#include <QPointer>
#include <memory>

namespace fux::ui {

void UseStandardWindows(MainWindowServices &services)
{
    SettingsStore &store = services.store;
    RuntimeSettingsData &settings = services.session.settings();
    services.loadOptions = [&store, &settings](QWidget *) { frmOptions::LoadRuntimeSettings(store, settings); };

    // One update window for the whole run, owned by the window that opened it;
    // the start-up check and the update command share it.
    auto window = std::make_shared<QPointer<frmUpdate>>();
    DataServerClient &client = services.client;
    Prompts &prompts = services.prompts;
    Desktop &desktop = services.desktop;
    auto updateWindow = [&client, &prompts, &desktop, window](QWidget *owner) -> frmUpdate & {
        if (!*window)
            *window = new frmUpdate(client, prompts, desktop, owner);
        return **window;
    };
    services.showUpdateWindow = [updateWindow](QWidget *owner) { updateWindow(owner).showModeless(); };
    services.openUpdateWindow = [updateWindow](QWidget *owner) { updateWindow(owner).showModal(); };

    auto dialogs = std::make_shared<WidgetFileDialogs>();
    services.dialogs = dialogs;
    // The printer prints on the dialogs' chosen printer, so it keeps them alive.
    services.printer = std::shared_ptr<ReportPrinter>(new WidgetReportPrinter(*dialogs),
                                                      [dialogs](ReportPrinter *printer) { delete printer; });
}

} // namespace fux::ui
