/*
 * Keeps one league's matches in the settings store as a scrambled text and restores them from it.
 * BuildCacheText and ParseCacheText convert between the season grid and the cache text. SaveCache
 * scrambles that text and writes it, and LoadCache unscrambles, parses and copies it into
 * SeasonMatches before recomputing TeamTable. LoadSeason decides whether the cache or a server
 * download comes first and uses the other as a fallback.
 */
#include "data/SeasonCache.h"

#include "data/Coding.h"
#include "data/DataServerClient.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsValues.h"

#include <QStringList>

namespace fux {

namespace {

// One record for each match slot of every matchday, written matchday by matchday.
constexpr int CacheRecords = MatchdaySlots * MatchSlots;

bool isLeague(LeagueId league)
{
    return league >= 0 && league < LeagueCount;
}

} // namespace

// A played match with 2 home and 1 away goals becomes "Wahr;kick-off;1;2;away;home", with away
// goals before home goals.
QString BuildCacheText(const SeasonData &season, LeagueId league)
{
    QStringList records;
    records.reserve(CacheRecords);
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &match = season(slot, league, day);
            records.append(QStringList{match.Played ? QStringLiteral("Wahr") : QStringLiteral("Falsch"),
                                       match.KickOff, QString::number(match.AwayGoals),
                                       QString::number(match.HomeGoals), match.Away, match.Home}
                               .join(QLatin1Char(';')));
        }
    }
    return records.join(QLatin1Char('|'));
}

std::optional<SeasonData> ParseCacheText(const QString &text, LeagueId league)
{
    if (!isLeague(league))
        return std::nullopt;
    const QStringList records = text.split(QLatin1Char('|'));
    // Surplus records after the last slot are ignored; too few rejects the whole text.
    if (records.size() < CacheRecords)
        return std::nullopt;

    std::optional<SeasonData> season(std::in_place);
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const QStringList fields = records.at(day * MatchSlots + slot).split(QLatin1Char(';'));
            // Fields after the sixth are ignored.
            if (fields.size() < 6)
                return std::nullopt;
            bool awayOk = false;
            bool homeOk = false;
            Match &match = (*season)(slot, league, day);
            // Any first field other than "Wahr" reads as not played.
            match.Played = fields.at(0) == QLatin1String("Wahr");
            match.KickOff = fields.at(1);
            // toShort fails on an empty or non-numeric field, so one bad goal count rejects the
            // whole cache.
            match.AwayGoals = fields.at(2).toShort(&awayOk);
            match.HomeGoals = fields.at(3).toShort(&homeOk);
            match.Away = fields.at(4);
            match.Home = fields.at(5);
            if (!awayOk || !homeOk)
                return std::nullopt;
        }
    }
    return season;
}

void SaveCache(SettingsStore &store, const SeasonData &season, LeagueId league)
{
    if (!isLeague(league))
        return;
    // ScrambleText is self-inverse, so LoadCache reads the value back with the same call.
    store.WriteSetting(SettingsSection::Data, seasonCacheKey(league), ScrambleText(BuildCacheText(season, league)));
}

void SaveCache(SettingsStore &store, LeagueId league)
{
    SaveCache(store, SeasonMatches, league);
}

// The status text is set even for an invalid league. False for an invalid league, a missing or
// empty value, or a broken cache; only a broken cache raises a message.
bool LoadCache(SettingsStore &store, Prompts &prompts, StatusProgress &status, LeagueId league)
{
    status.setText(QStringLiteral("Daten laden..."));
    if (!isLeague(league))
        return false;
    const QString value = store.ReadSetting(SettingsSection::Data, seasonCacheKey(league));
    if (value.isEmpty())
        return false;

    // Read into a copy first: a broken cache must not leave half a league
    // behind that the next save would write back.
    const std::optional<SeasonData> cached = ParseCacheText(ScrambleText(value), league);
    if (!cached) {
        prompts.message(QStringLiteral("Gespeicherte Daten sind fehlerhaft. Daten werden erneut aus dem Internet geladen."),
                        MessageIcon::Information, MessageButtons::Ok, QStringLiteral("Fehlerhafte Daten"));
        status.letEventsThrough();
        return false;
    }
    // Only this league's slots are overwritten; other leagues in SeasonMatches stay as they were.
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot)
            SeasonMatches(slot, league, day) = (*cached)(slot, league, day);
    }
    int16_t matchday = -1;
    CalcTable(TeamTable, league, matchday);
    return true;
}

bool LoadSeason(DataServerClient &client, Standings &table, StatusProgress &status, LeagueId league,
                bool downloadFirst, int32_t stamp)
{
    if (!isLeague(league))
        return false;
    SettingsStore &store = client.store();
    Prompts &prompts = client.prompts();

    // The cache is still loaded after a failed download, but the result is true only for
    // Unchanged. A failure reports false even when the cache filled the league.
    if (downloadFirst) {
        const LeagueDownloadResult result = client.DownloadLeague(table, status, league, stamp);
        if (result == LeagueDownloadResult::NewData) {
            SaveCache(store, league);
            return true;
        }
        LoadCache(store, prompts, status, league);
        return result == LeagueDownloadResult::Unchanged;
    }

    // The download runs only when the cache cannot be used; Unchanged counts as success here.
    if (LoadCache(store, prompts, status, league))
        return true;
    const LeagueDownloadResult result = client.DownloadLeague(table, status, league, stamp);
    if (result == LeagueDownloadResult::NewData)
        SaveCache(store, league);
    return result != LeagueDownloadResult::Failed;
}

} // namespace fux
