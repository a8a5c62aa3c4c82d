#include "core/Session.h"
#include "data/io/DataServerClient.h"
#include "settings/io/SettingsStore.h"
#include "ui/components/ProgramIcon.h"
#include "ui/components/WidgetPrompts.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// For start-up measurements: quits as soon as the watched window has painted.
class PaintProbe final : public QObject
{
public:
    explicit PaintProbe(QWidget *window)
    {
        window->installEventFilter(this);
        window->update();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

// Everything the program keeps is in the settings store by the time the event
// loop ends: each write is durable when it returns. What is left is memory and
// window-system resources, which the system takes back at once, far faster
// than tearing down the window tree and Qt piece by piece. Only a clipboard or
// selection the program still holds needs Qt's own teardown, which hands it on
// to the desktop's clipboard keeper.
[[nodiscard]] int endProcess(fux::SettingsStore &store, int exitCode)
{
    // Closed as usual: the write-ahead log is merged back and removed, and the
    // database file stands on its own.
    store.close();
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard() || clipboard->ownsSelection())
        return exitCode;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fux0809"));
    // Ties the windows to the installed desktop entry; its icon is the logo,
    // which is drawn when no icon theme holds it (a run from the build tree).
    // Message boxes and file dialogs show it as well.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.fux_rasenschau.fux0809"));
    QIcon icon = QIcon::fromTheme(QStringLiteral("example.fux_rasenschau.fux0809"));
    if (icon.isNull())
        icon = fux::ui::ProgramIcon();
    QApplication::setWindowIcon(icon);
    // Qt's own file and print dialogs speak the program's language.
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);

    // FUX_EXIT_AFTER_PAINT=main or =bare (an empty window of the same size)
    // lets the start-up benchmark time the whole process.
    const QByteArray probe = qgetenv("FUX_EXIT_AFTER_PAINT");
    if (probe == "bare") {
        QWidget bare;
        bare.resize(582, 579);
        bare.show();
        PaintProbe watch(&bare);
        return app.exec();
    }

    fux::Session session;
    // FUX_TODAY=YYYY-MM-DD opens the season as on that day.
    session.setFixedToday(fux::TodayFromEnvironment());
    fux::SettingsStore store;
    fux::ui::WidgetPrompts prompts;
    fux::ui::WidgetDesktop desktop;
    fux::DataServerClient client(store, prompts, session.settings());

    fux::ui::MainWindowServices services{session, store, prompts, desktop, client, {}, {}, {}, {}, {}};
    fux::ui::UseStandardWindows(services);
    fux::ui::frmMain window(services);
    window.Form_Load();
    std::unique_ptr<PaintProbe> watch;
    if (probe == "main")
        watch = std::make_unique<PaintProbe>(&window);
    return endProcess(store, app.exec());
}
