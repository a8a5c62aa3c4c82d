// fuxctl download / cache: the league load and the season cache of the program.
#include "core/League.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/io/SeasonCache.h"
#include "settings/ProxyPort.h"
#include "core/Session.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "settings/TimeoutTable.h"
#include "tools/Command.h"
#include "tools/ConsolePrompts.h"

#include <cstdint>

namespace fuxctl {

namespace {

using namespace fux;

// Returns false when --league is missing, is not a number, or lies outside 0..LeagueCount-1.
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
// after its start-up.
void loadClientSettings(const SettingsStore &store, RuntimeSettingsData &settings)
{
    // Each league's update stamp is read from the data section, with default 0 and the full int32
    // range as its bounds.
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        settings.UpdateStamp[size_t(league)] =
            readIntSetting(store, SettingsSection::Data, updateStampKey(league), 0, INT32_MIN, INT32_MAX);
    }
    settings.ProxyEnabled = readFlagSetting(store, SettingsSection::Proxy, KeyProxyEnabled, false);
    settings.ProxyAddress = store.ReadSetting(SettingsSection::Proxy, KeyProxyAddress);
    // A port text that ParseProxyPort rejects becomes port 0.
    settings.ProxyPort = ParseProxyPort(store.ReadSetting(SettingsSection::Proxy, KeyProxyPort)).value_or(0);
    settings.ProxyUser = store.ReadSetting(SettingsSection::Proxy, KeyProxyUser);
    // The stored password and the three ids pass through ScrambleText before use, as the cached
    // season text does in runCache.
    settings.ProxyPassword = ScrambleText(store.ReadSetting(SettingsSection::Proxy, KeyProxyPassword));
    // The stored timeout is a position in the timeout table, bounded to 0..TimeoutEntryCount-1
    // with default DefaultTimeoutPosition. TimeoutMilliseconds maps that position to milliseconds.
    settings.ServerTimeoutMs = TimeoutMilliseconds(readIntSetting(store, SettingsSection::Server, KeyTimeout,
                                                                  DefaultTimeoutPosition, 0, TimeoutEntryCount - 1));
    settings.Id = ScrambleText(store.ReadSetting(SettingsSection::Start, KeyId));
    settings.Id0 = ScrambleText(store.ReadSetting(SettingsSection::Start, KeyId0));
    bool ok = false;
    // Id1 becomes -1 when the unscrambled text is not a 16-bit whole number.
    const int16_t code = ScrambleText(store.ReadSetting(SettingsSection::Start, KeyId1)).toShort(&ok);
    settings.Id1 = ok ? code : int16_t(-1);
}

// A fresh session is filled with the stored client settings, so the download uses the stored
// proxy, timeout and ids. It then loads the league with the stored update stamp, or with the one
// given by --stamp.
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
    const std::unique_ptr<Session> session = newSession();
    loadClientSettings(store, session->settings());
    // The stored stamp is read first, and --stamp replaces it only when given. A non-numeric
    // --stamp is still a usage error, even after the settings were loaded.
    int32_t stamp = session->settings().UpdateStamp[size_t(league)];
    if (stampGiven) {
        bool ok = false;
        stamp = stampText.toInt(&ok);
        if (!ok)
            return usageError(QStringLiteral("--stamp braucht eine ganze Zahl"));
    }

    ConsolePrompts prompts;
    SilentStatusProgress status;
    DataServerClient client(store, prompts, session->settings());
    // storeOutcome turns a successful load into 1 when the store refused a write during it.
    return storeOutcome(store, LoadSeason(client, *session, status, league, true, stamp) ? 0 : 1);
}

int runCache(const QStringList &arguments)
{
    QStringList args = arguments;
    LeagueId league = 0;
    if (!takeLeague(args, league))
        return usageError(QStringLiteral("cache braucht --league 0..5"));
    if (!args.isEmpty())
        return usageError(QStringLiteral("unbekanntes Argument \"%1\"").arg(args.first()));

    // A const store is enough because cache only reads. The value is printed unscrambled with a
    // line end added, since printOut adds none.
    const SettingsStore store;
    const QString value = store.ReadSetting(SettingsSection::Data, seasonCacheKey(league));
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
