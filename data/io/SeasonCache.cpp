/*
 * Keeps each league's season data in the settings store as scrambled cache text, and decides
 * between the cache and a download when a league is loaded. LoadCache parses into a copy, puts the
 * league into the session, recomputes the table and notifies. LoadSeasonKeepingOwn tries the
 * download or the cache first, depending on downloadFirst, and falls back to the other. Only new
 * downloaded data goes through ReapplyOwnResults and a fresh SaveCache. LoadSeason passes on just
 * the Loaded flag.
 */
#include "data/io/SeasonCache.h"

#include "core/Session.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/io/OwnResultsStore.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"

#include <QStringList>

namespace fux {

namespace {

bool isLeague(LeagueId league)
{
    // A league outside 0..LeagueCount-1 makes SaveCache do nothing and both loads report nothing
    // loaded.
    return league >= 0 && league < LeagueCount;
}

} // namespace

void SaveCache(SettingsStore &store, const SeasonData &season, LeagueId league)
{
    if (!isLeague(league))
        return;
    // LoadCache applies the same ScrambleText to the stored value before parsing it.
    store.WriteSetting(SettingsSection::Data, seasonCacheKey(league), ScrambleText(BuildCacheText(season, league)));
}

bool LoadCache(SettingsStore &store, Prompts &prompts, StatusProgress &status, Session &session, LeagueId league)
{
    status.setText(QStringLiteral("Daten laden..."));
    if (!isLeague(league))
        return false;
    const QString value = store.ReadSetting(SettingsSection::Data, seasonCacheKey(league));
    if (value.isEmpty())
        return false;

    // Read into a copy first: a broken cache must not leave half a league
    // behind that the next save would write back.
    std::optional<LeagueMatches> cached = ParseLeagueCacheText(ScrambleText(value));
    if (!cached) {
        prompts.message(QStringLiteral("Gespeicherte Daten sind fehlerhaft. Daten werden erneut aus dem Internet geladen."),
                        MessageIcon::Information, MessageButtons::Ok, QStringLiteral("Fehlerhafte Daten"));
        status.letEventsThrough();
        return false;
    }
    PutLeague(session.season(), league, std::move(*cached));
    // Passed by reference to CalcTable; its value afterwards is not used here.
    int16_t matchday = -1;
    CalcTable(session.season(), session.table(), league, matchday, session.today());
    session.notifySeasonChanged(league);
    return true;
}

SeasonLoad LoadSeasonKeepingOwn(DataServerClient &client, Session &session, StatusProgress &status, LeagueId league,
                                bool downloadFirst, int32_t stamp)
{
    if (!isLeague(league))
        return {};
    SettingsStore &store = client.store();
    Prompts &prompts = client.prompts();

    const auto takeNewData = [&] {
        // Own results are put back on top before the save, so the cache holds the results as
        // applied, and observers are told last.
        const int replaced = ReapplyOwnResults(store, session.season(), league);
        SaveCache(store, session.season(), league);
        session.notifySeasonChanged(league);
        return SeasonLoad{true, replaced};
    };

    if (downloadFirst) {
        const LeagueDownloadResult result =
            client.DownloadLeague(session.season(), session.table(), status, league, stamp);
        if (result == LeagueDownloadResult::NewData)
            return takeNewData();
        // The cache is read only when the download brought nothing new. Loaded is true only when
        // the server reported Unchanged: a Failed download leaves Loaded false even if the cache
        // loaded.
        LoadCache(store, prompts, status, session, league);
        return {result == LeagueDownloadResult::Unchanged, 0};
    }

    if (LoadCache(store, prompts, status, session, league))
        return {true, 0};
    // The cache is empty, broken or not for a valid league, so the download decides; Unchanged
    // counts as loaded even though nothing was read.
    const LeagueDownloadResult result = client.DownloadLeague(session.season(), session.table(), status, league, stamp);
    if (result == LeagueDownloadResult::NewData)
        return takeNewData();
    return {result != LeagueDownloadResult::Failed, 0};
}

bool LoadSeason(DataServerClient &client, Session &session, StatusProgress &status, LeagueId league,
                bool downloadFirst, int32_t stamp)
{
    return LoadSeasonKeepingOwn(client, session, status, league, downloadFirst, stamp).Loaded;
}

} // namespace fux
