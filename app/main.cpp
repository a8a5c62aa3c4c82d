#include "core/Session.h"
#include "data/io/DataServerClient.h"
#include "settings/io/SettingsStore.h"
#include "ui/components/ProgramIcon.h"
#include "ui/components/WidgetPrompts.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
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
    return app.exec();
}
