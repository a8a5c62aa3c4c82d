#pragma once

#include <QStringList>
#include <functional>
#include <memory>

namespace fux {
class Session;
class SettingsStore;
}

namespace fuxctl {

// One sub-command of fuxctl. args are the words after the command's name.
// Returns the exit status: 0 success, 1 the operation failed, 2 bad usage or
// an unreadable input (after a one-line message on stderr).
using CommandFunction = std::function<int(const QStringList &args)>;

struct CommandRegistration
{
    // paints: the command draws text into images, so it runs in a GUI
    // application on the offscreen platform.
    CommandRegistration(const char *name, const char *usage, CommandFunction function, bool paints = false);
};

// Registers a command at start-up: FUXCTL_COMMAND(table, "table --league L ...", runTable);
#define FUXCTL_COMMAND(name, usage, function) \
    static const ::fuxctl::CommandRegistration fuxctlCommand_##name(#name, usage, function)
#define FUXCTL_PAINTING_COMMAND(name, usage, function) \
    static const ::fuxctl::CommandRegistration fuxctlCommand_##name(#name, usage, function, true)

// Helpers shared by the commands.
int usageError(const QString &message);         // prints "fuxctl: message" to stderr, returns 2
void printOut(const QString &text);             // UTF-8 to stdout, no line end added
void printErr(const QString &text);             // UTF-8 to stderr, line end added
// The value of "--name VALUE" in args (removed from args), or fallback.
bool takeOption(QStringList &args, const QString &name, QString &value);
bool takeFlag(QStringList &args, const QString &name);
// Prints what the store has to tell (a damaged store kept aside, a store that
// cannot be read) to stderr, once.
void printStoreNotice(fux::SettingsStore &store);
// exitCode, or 1 with a message when a write of store was refused.
int storeOutcome(fux::SettingsStore &store, int exitCode);
// A fresh session for one command; FUX_TODAY fixes its today as in the program.
std::unique_ptr<fux::Session> newSession();

} // namespace fuxctl
