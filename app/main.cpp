#include "data/DataServerClient.h"
#include "settings/SettingsStore.h"
#include "ui/components/WidgetPrompts.h"
#include "ui/main/frmMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fux0809"));

    fux::SettingsStore store;
    fux::ui::WidgetPrompts prompts;
    fux::ui::WidgetDesktop desktop;
    fux::DataServerClient client(store, prompts);

    fux::ui::MainWindowServices services{store, prompts, desktop, client, {}, {}};
    fux::ui::UseStandardWindows(services);
    fux::ui::frmMain window(services);
    window.Form_Load();
    return app.exec();
}
