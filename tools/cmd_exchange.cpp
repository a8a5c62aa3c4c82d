// fuxctl export FILE / fuxctl import FILE: the import/export window's two commands.
#include "tools/Command.h"
#include "tools/ConsolePrompts.h"

#include "core/Session.h"
#include "data/io/DataServerClient.h"
#include "exchange/io/DataFile.h"
#include "settings/io/SettingsStore.h"

namespace {

// Takes exactly one word, the file path. The store's notices are printed after the export, whether
// it succeeded or not.
int runExport(const QStringList &args)
{
    if (args.size() != 1)
        return fuxctl::usageError(QStringLiteral("Aufruf: fuxctl export DATEI"));
    fux::SettingsStore store;
    fuxctl::ConsolePrompts prompts;
    const int code = fux::ExportDataFile(store, prompts, args.first()) ? 0 : 1;
    fuxctl::printStoreNotice(store);
    return code;
}

// Import builds a session and a data server client from that session's settings, because
// ImportDataFile receives both. Progress goes to a silent status object.
int runImport(const QStringList &args)
{
    if (args.size() != 1)
        return fuxctl::usageError(QStringLiteral("Aufruf: fuxctl import DATEI"));
    fux::SettingsStore store;
    fuxctl::ConsolePrompts prompts;
    const std::unique_ptr<fux::Session> session = fuxctl::newSession();
    fux::DataServerClient client(store, prompts, session->settings());
    fux::SilentStatusProgress status;
    const int code = fux::ImportDataFile(store, prompts, client, *session, status, args.first()) ? 0 : 1;
    // Notices are printed after the import, so whatever the store met during it is reported once.
    fuxctl::printStoreNotice(store);
    return code;
}

} // namespace

FUXCTL_COMMAND(export, "export DATEI", runExport);
FUXCTL_COMMAND(import, "import DATEI", runImport);
