// fuxctl download / cache: the league load and the season cache of the program.
#include "core/League.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/Coding.h"
#include "data/DataServerClient.h"
#include "data/MachineId.h"
#include "data/SeasonCache.h"
#include "settings/ProxyPort.h"
#include "settings/RuntimeSettings.h"
#include "settings/SettingsStore.h"
#include "settings/TimeoutTable.h"
#include "tools/Command.h"
#include "tools/ConsolePrompts.h"

namespace fuxctl {

namespace {

using namespace fux;

bool takeLeague(QStringList &args, LeagueId &league)
{
    QString text;
    if (!takeOption(args, QStringLiteral("--league"), text))
        return false;
    bool ok = false;
    league = text.toInt(&ok);
    return ok && league >= 0 && league < LeagueCount;
}

// The options the data server client works with, as the program holds them
// after its start-up; identifier parts that were never stored are worked out.
void loadClientSettings(const SettingsStore &store)
{
    RuntimeSettingsData &settings = RuntimeSettings;
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        bool ok = false;
        const int stamp = store.ReadSetting(SettingsSection::Data, QStringLiteral("08u%1").arg(league), QStringLiteral("0"))
                              .toInt(&ok);
        settings.UpdateStamp[size_t(league)] = ok ? stamp : 0;
    }
    settings.ProxyEnabled = store.ReadSetting(SettingsSection::Proxy, QStringLiteral("en"), QStringLiteral("0"))
                            == QLatin1String("1");
    settings.ProxyAddress = store.ReadSetting(SettingsSection::Proxy, QStringLiteral("Address"));
    settings.ProxyPort = ParseProxyPort(store.ReadSetting(SettingsSection::Proxy, QStringLiteral("Port"))).value_or(0);
    settings.ProxyUser = store.ReadSetting(SettingsSection::Proxy, QStringLiteral("User"));
    settings.ProxyPassword = ScrambleText(store.ReadSetting(SettingsSection::Proxy, QStringLiteral("Pass")));
    bool ok = false;
    const int position = store.ReadSetting(SettingsSection::Server, QStringLiteral("Timeout"), QStringLiteral("5"))
                             .toInt(&ok);
    settings.ServerTimeoutMs = TimeoutMilliseconds(ok && IsTimeoutPosition(position) ? position : DefaultTimeoutPosition);

    settings.Id = ScrambleText(store.ReadSetting(SettingsSection::Start, QStringLiteral("id")));
    if (settings.Id.isEmpty())
        settings.Id = GetAdapterAddress();
    settings.Id0 = ScrambleText(store.ReadSetting(SettingsSection::Start, QStringLiteral("id0")));
    if (settings.Id0.isEmpty())
        settings.Id0 = GetComputerNameText();
    const int16_t code = ScrambleText(store.ReadSetting(SettingsSection::Start, QStringLiteral("id1"))).toShort(&ok);
    settings.Id1 = ok ? code : GetOsCode();
}

int runDownload(const QStringList &arguments)
{
    QStringList args = arguments;
    LeagueId league = 0;
    if (!takeLeague(args, league))
        return usageError(QStringLiteral("download braucht --league 0..5"));
    QString stampText;
    const bool stampGiven = takeOption(args, QStringLiteral("--stamp"), stampText);
    if (!args.isEmpty())
        return usageError(QStringLiteral("unbekanntes Argument \"%1\"").arg(args.first()));

    SettingsStore store;
    loadClientSettings(store);
    int32_t stamp = RuntimeSettings.UpdateStamp[size_t(league)];
    if (stampGiven) {
        bool ok = false;
        stamp = stampText.toInt(&ok);
        if (!ok)
            return usageError(QStringLiteral("--stamp braucht eine ganze Zahl"));
    }

    ConsolePrompts prompts;
    SilentStatusProgress status;
    DataServerClient client(store, prompts);
    return LoadSeason(client, TeamTable, status, league, true, stamp) ? 0 : 1;
}

int runCache(const QStringList &arguments)
{
    QStringList args = arguments;
    LeagueId league = 0;
    if (!takeLeague(args, league))
        return usageError(QStringLiteral("cache braucht --league 0..5"));
    if (!args.isEmpty())
        return usageError(QStringLiteral("unbekanntes Argument \"%1\"").arg(args.first()));

    const SettingsStore store;
    const QString value = store.ReadSetting(SettingsSection::Data, QStringLiteral("08%1").arg(league));
    if (value.isEmpty()) {
        printErr(QStringLiteral("fuxctl: keine gespeicherten Daten für %1").arg(LeagueName(league, true)));
        return 1;
    }
    printOut(ScrambleText(value) + QLatin1Char('\n'));
    return 0;
}

} // namespace

FUXCTL_COMMAND(download, "download --league L [--stamp S]", runDownload);
FUXCTL_COMMAND(cache, "cache --league L", runCache);

} // namespace fuxctl
