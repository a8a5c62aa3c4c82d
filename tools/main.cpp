// fuxctl: the headless tool over the program's library, for scripted use.
#include "tools/Command.h"

#include "core/AppInfo.h"
#include "settings/io/SettingsStore.h"

#include "core/Session.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <memory>

namespace fuxctl {

namespace {
// One registered command: its usage line, its handler, and whether it needs a GUI application for
// painting.
struct CommandEntry
{
    QString usage;
    CommandFunction function;
    bool paints = false;
};

// A function-local static, so registrations made by other files' static initialisers find the map
// built, whatever order those initialisers run in.
std::map<QString, CommandEntry> &commands()
{
    static std::map<QString, CommandEntry> registry;
    return registry;
}

// The command overview: on stdout when asked for with --help, else on stderr.
void printUsage(std::FILE *stream)
{
    QString text = QStringLiteral("Aufruf: fuxctl BEFEHL [OPTIONEN]\n");
    // std::map iterates in name order, so the overview lists commands alphabetically.
    for (const auto &[name, entry] : commands())
        text += QStringLiteral("  fuxctl ") + entry.usage + QLatin1Char('\n');
    text += QStringLiteral("  fuxctl --help | --version\n");
    std::fputs(text.toUtf8().constData(), stream);
}
} // namespace

// Registering a name twice keeps the later entry.
CommandRegistration::CommandRegistration(const char *name, const char *usage, CommandFunction function,
                                         bool paints)
{
    commands()[QString::fromUtf8(name)] = {QString::fromUtf8(usage), std::move(function), paints};
}

// Returns 2 so callers can write return usageError(...) to exit with the usage code.
int usageError(const QString &message)
{
    printErr(QStringLiteral("fuxctl: ") + message);
    return 2;
}

// Unlike printErr, adds no newline.
void printOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void printErr(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

void printStoreNotice(fux::SettingsStore &store)
{
    const QString notice = store.takeNotice();
    if (!notice.isEmpty())
        printErr(QStringLiteral("fuxctl: ") + notice);
}

// Turns a successful exit into 1 when the store refused a write; nonzero codes pass through
// unchanged.
int storeOutcome(fux::SettingsStore &store, int exitCode)
{
    printStoreNotice(store);
    if (exitCode == 0 && store.refusedAnyWrite()) {
        printErr(QStringLiteral("fuxctl: Einstellung konnte nicht gespeichert werden (%1)").arg(store.path()));
        return 1;
    }
    return exitCode;
}

// Takes the first occurrence of name and the value after it, removing both. When name is absent or
// is the last argument, it returns false; a trailing name stays in args and is then reported as
// unknown by the caller's leftover check.
bool takeOption(QStringList &args, const QString &name, QString &value)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return false;
    value = args.at(at + 1);
    args.remove(at, 2);
    return true;
}

bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

// Each command gets a fresh session whose day is fixed from the environment.
std::unique_ptr<fux::Session> newSession()
{
    auto session = std::make_unique<fux::Session>();
    session->setFixedToday(fux::TodayFromEnvironment());
    return session;
}

} // namespace fuxctl

int main(int argc, char *argv[])
{
    // Text in images needs the font database of a GUI application; fuxctl
    // never shows a window, so it runs on the offscreen platform.
    const auto named = argc > 1 ? fuxctl::commands().find(QString::fromLocal8Bit(argv[1]))
                                : fuxctl::commands().end();
    std::unique_ptr<QCoreApplication> app;
    if (named != fuxctl::commands().end() && named->second.paints) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Drops the program name; the first remaining argument is the command.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        fuxctl::printUsage(stderr);
        return 2;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        fuxctl::printUsage(stdout);
        return 0;
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        fuxctl::printOut(QStringLiteral("fuxctl %1\n").arg(fux::ProgramVersion));
        return 0;
    }
    const auto found = fuxctl::commands().find(name);
    if (found == fuxctl::commands().end()) {
        fuxctl::printErr(QStringLiteral("fuxctl: unbekannter Befehl \"%1\"").arg(name));
        fuxctl::printUsage(stderr);
        return 2;
    }
    // The handler's return value is the process exit code.
    return found->second.function(args);
}
