/*
 * Keeps the user's own results, scores typed over a league's matches, in the Own section of the
 * settings store, one encoded list per league. Each change loads the list, applies it to the
 * season in memory, and saves the list back. Every entry remembers the score its match held
 * before, so a reset can restore it. Entries are found by day and slot and checked with
 * OwnResultFits before use, so an entry whose match no longer fits is dropped rather than applied.
 */
#include "data/io/OwnResultsStore.h"

#include "core/MatchdayText.h"
#include "data/io/SeasonCache.h"
#include "settings/io/SettingsStore.h"

#include <QMap>
#include <algorithm>

namespace fux {

namespace {

bool isLeague(LeagueId league)
{
    return league >= 0 && league < LeagueCount;
}

} // namespace

QString ownResultsKey(LeagueId league)
{
    // Uses the zero-based LeagueId, so league 0 is stored under "League0".
    return QStringLiteral("League%1").arg(league);
}

OwnResults LoadOwnResults(const SettingsStore &store, LeagueId league)
{
    if (!isLeague(league))
        return {};
    return DecodeOwnResults(store.ReadSetting(SettingsSection::Own, ownResultsKey(league)), league);
}

bool SaveOwnResults(SettingsStore &store, LeagueId league, const OwnResults &results)
{
    if (!isLeague(league))
        return false;
    return store.WriteSetting(SettingsSection::Own, ownResultsKey(league), EncodeOwnResults(results));
}

namespace {

// The boxes of one matchday (home, away, ...) applied to the season and the
// layer in memory.
void applyBoxes(OwnResults &results, SeasonData &season, LeagueId league, int day, const QStringList &boxes)
{
    for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
        Match &match = season(slot, league, day);
        // Copied whole, so a box left as shown restores the match exactly, not just its score.
        const Match original = match;
        const std::optional<Score> before = MatchScore(match);
        ApplyResultBoxes(match, boxes.value(2 * slot), boxes.value(2 * slot + 1));
        const std::optional<Score> typed = MatchScore(match);
        const auto entry = std::find_if(results.begin(), results.end(),
                                        [&](const OwnResult &r) { return r.Day == day && r.Slot == slot; });
        // An entry that no longer fits its match is dropped, and the match keeps what the boxes
        // set.
        if (entry != results.end() && !OwnResultFits(*entry, match)) {
            results.erase(entry);
            continue;
        }
        if (entry != results.end()) {
            // Typing back what the match held before is no what-if any more.
            if (typed && typed != entry->Before) {
                entry->Own = *typed;
            } else {
                SetMatchScore(match, entry->Before);
                results.erase(entry);
            }
            continue;
        }
        // A box left as shown is no own result, and the match stays exactly as
        // it was, so that a reset gives back the very same data.
        if (typed == before) {
            match = original;
            continue;
        }
        // A new entry needs a score and both club names; its Before is empty when the match had no
        // score.
        if (typed && !match.Home.isEmpty() && !match.Away.isEmpty())
            results.append(OwnResult{day, slot, match.Home, match.Away, *typed, before});
    }
}

// The boxes of a matchday as the matchday view shows them.
QStringList shownBoxes(const SeasonData &season, LeagueId league, int day)
{
    QStringList boxes;
    for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
        const ResultBoxTexts texts = ResultBoxesOf(season(slot, league, day));
        boxes << texts.home << texts.away;
    }
    return boxes;
}

} // namespace

void ApplyOwnResultBoxes(SettingsStore &store, SeasonData &season, LeagueId league, int day,
                         const QStringList &boxes)
{
    if (!isLeague(league) || day < 0 || day >= MatchdayCount(league))
        return;
    OwnResults results = LoadOwnResults(store, league);
    applyBoxes(results, season, league, day, boxes);
    SaveOwnResults(store, league, results);
}

void ApplyOwnScores(SettingsStore &store, SeasonData &season, LeagueId league, const ScenarioScores &scores)
{
    if (!isLeague(league) || scores.isEmpty())
        return;
    OwnResults results = LoadOwnResults(store, league);
    QMap<int, QStringList> days;
    for (const ScenarioScore &score : scores) {
        if (score.Day < 0 || score.Day >= MatchdayCount(league) || score.Slot < 0
            || score.Slot >= MatchesPerMatchday(league))
            continue;
        auto day = days.find(score.Day);
        if (day == days.end())
            day = days.insert(score.Day, shownBoxes(season, league, score.Day));
        (*day)[2 * score.Slot] = QString::number(score.Goals.Home);
        (*day)[2 * score.Slot + 1] = QString::number(score.Goals.Away);
    }
    // Each day is applied once, in day order, after all its scores are collected.
    for (auto day = days.cbegin(); day != days.cend(); ++day)
        applyBoxes(results, season, league, day.key(), day.value());
    SaveOwnResults(store, league, results);
}

int ResetOwnResults(SettingsStore &store, SeasonData &season, LeagueId league, int day)
{
    if (!isLeague(league))
        return 0;
    OwnResults results = LoadOwnResults(store, league);
    OwnResults kept;
    int reset = 0;
    for (const OwnResult &r : results) {
        // A negative day resets every day; otherwise entries of other days are kept untouched.
        if (day >= 0 && r.Day != day) {
            kept.append(r);
            continue;
        }
        Match &match = season(r.Slot, league, r.Day);
        // An entry that no longer fits is neither restored nor kept, so it disappears from the
        // list.
        if (OwnResultFits(r, match)) {
            SetMatchScore(match, r.Before);
            ++reset;
        }
    }
    // The cache is saved only when a match changed, and the list only when entries were removed.
    if (reset > 0)
        SaveCache(store, season, league);
    if (kept.size() != results.size())
        SaveOwnResults(store, league, kept);
    return reset;
}

int ReapplyOwnResults(SettingsStore &store, SeasonData &season, LeagueId league)
{
    if (!isLeague(league))
        return 0;
    const OwnResults results = LoadOwnResults(store, league);
    if (results.isEmpty())
        return 0;
    OwnResults kept;
    int replaced = 0;
    for (OwnResult r : results) {
        Match &match = season(r.Slot, league, r.Day);
        if (!OwnResultFits(r, match))
            continue;
        // The match now has a score of its own, so the entry is dropped and counted as replaced.
        if (MatchScore(match)) {
            ++replaced;
            continue;
        }
        // The match had no score, so a later reset leaves it without one.
        r.Before = std::nullopt;
        SetMatchScore(match, r.Own);
        kept.append(r);
    }
    // Saved even when nothing changed, which also removes entries that no longer fit.
    SaveOwnResults(store, league, kept);
    return replaced;
}

int OwnResultCount(const SettingsStore &store, LeagueId league, int lastDay)
{
    return CountOwnResults(LoadOwnResults(store, league), lastDay);
}

} // namespace fux
