// fuxctl own: the league's own results (typed over the data) from the shell.
#include "core/League.h"
#include "core/OwnResults.h"
#include "core/Season.h"
#include "data/CacheText.h"
#include "data/Coding.h"
#include "data/io/OwnResultsStore.h"
#include "data/io/SeasonCache.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "tools/Command.h"
#include "tools/CommandInput.h"

namespace fuxctl {

namespace {

using namespace fux;

// Every malformed form of own prints this same usage line.
const QString Usage = QStringLiteral(
    "Aufruf: fuxctl own --league L [--reset [--matchday N] | --set N HEIM GAST G:G]");

// The slot of the club name in the league's list; -1 when it is none of them.
int clubIndex(LeagueId league, const QString &name)
{
    // An empty name never matches, so an empty home or away name gives -1.
    for (int club = 0; club < TeamCount(league); ++club) {
        if (!name.isEmpty() && ClubName(league, club) == name)
            return club;
    }
    return -1;
}

// A listed club appears as its index when its name is in the league's list, and otherwise as the
// stored name itself.
QString clubText(LeagueId league, const QString &name)
{
    const int club = clubIndex(league, name);
    return club < 0 ? name : QString::number(club);
}

// Returns nullopt when the league has no cached text. Otherwise the unscrambled cache text is
// parsed for this league.
std::optional<SeasonData> cachedSeason(const SettingsStore &store, LeagueId league)
{
    const QString value = store.ReadSetting(SettingsSection::Data, seasonCacheKey(league));
    if (value.isEmpty())
        return std::nullopt;
    return ParseCacheText(ScrambleText(value), league);
}

// One tab-separated line per own result: matchday counted from 1, home, away, then the own score
// and the score before.
int list(const SettingsStore &store, LeagueId league)
{
    QString text;
    for (const OwnResult &r : LoadOwnResults(store, league)) {
        text += QStringList{QString::number(r.Day + 1), clubText(league, r.Home), clubText(league, r.Away),
                            ScoreText(r.Own), ScoreText(r.Before)}
                    .join(QLatin1Char('\t'))
              + QLatin1Char('\n');
    }
    printOut(text);
    return 0;
}

int set(SettingsStore &store, LeagueId league, const QStringList &words)
{
    // words are N HOME AWAY SCORE, and runOwn has already checked there are exactly four. The
    // matchday is 1-based and the clubs are indexes.
    const auto day = numberIn(words.at(0), 1, MatchdayCount(league));
    const auto home = numberIn(words.at(1), 0, TeamCount(league) - 1);
    const auto away = numberIn(words.at(2), 0, TeamCount(league) - 1);
    const QString &score = words.at(3);
    const auto typed = ScoreFromText(score);
    // An empty score is allowed, and it leaves that match's two boxes empty. Any other text that
    // ScoreFromText rejects is a usage error.
    if (!day || !home || !away || (!score.isEmpty() && !typed))
        return usageError(Usage);
    std::optional<SeasonData> season = cachedSeason(store, league);
    if (!season) {
        printErr(QStringLiteral("fuxctl: keine lesbaren gespeicherten Daten für %1").arg(LeagueName(league, true)));
        return 1;
    }
    // The matchday's boxes as the matchday view would hand them over: every
    // other match as shown, this one as typed.
    QStringList boxes;
    // Each slot adds two boxes, home then away, so boxes ends with two entries per match in slot
    // order; a typed 3:1 adds "3" and "1".
    int found = -1;
    for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
        const Match &match = (*season)(slot, league, *day - 1);
        const std::optional<Score> shown = MatchScore(match);
        // The season stores club names while the command takes indexes, so each match's names are
        // mapped to indexes before comparing.
        if (clubIndex(league, match.Home) == *home && clubIndex(league, match.Away) == *away) {
            found = slot;
            boxes << (typed ? QString::number(typed->Home) : QString())
                  << (typed ? QString::number(typed->Away) : QString());
        } else {
            boxes << (shown ? QString::number(shown->Home) : QString())
                  << (shown ? QString::number(shown->Away) : QString());
        }
    }
    // Nothing is written when the pairing is not played on that matchday.
    if (found < 0) {
        printErr(QStringLiteral("fuxctl: kein Spiel %1 gegen %2 am %3. Spieltag").arg(*home).arg(*away).arg(*day));
        return 1;
    }
    // ApplyOwnResultBoxes gets the 0-based matchday. The season it was handed is then written back
    // with SaveCache.
    ApplyOwnResultBoxes(store, *season, league, *day - 1, boxes);
    SaveCache(store, *season, league);
    return 0;
}

// With --set one result is changed. With --reset all own results, or one matchday's, are cleared.
// With neither, the stored own results are listed.
int runOwn(const QStringList &arguments)
{
    QStringList args = arguments;
    QString leagueText;
    if (!takeOption(args, QStringLiteral("--league"), leagueText))
        return usageError(Usage);
    const auto league = numberIn(leagueText, 0, LeagueCount - 1);
    if (!league)
        return usageError(QStringLiteral("own braucht --league 0..5"));
    const bool reset = takeFlag(args, QStringLiteral("--reset"));
    QString dayText;
    const bool oneDay = takeOption(args, QStringLiteral("--matchday"), dayText);
    // --set is looked up by hand because four values follow it. It must be the first word left and
    // be followed by exactly four words.
    const int setAt = int(args.indexOf(QStringLiteral("--set")));

    SettingsStore store;
    if (setAt >= 0) {
        args.removeAt(setAt);
        // --set cannot be combined with --reset or --matchday.
        if (reset || oneDay || args.size() != 4 || setAt != 0)
            return usageError(Usage);
        return storeOutcome(store, set(store, *league, args));
    }
    if (!args.isEmpty())
        return usageError(QStringLiteral("unbekanntes Argument \"%1\"").arg(args.first()));
    // --matchday without --reset is a usage error.
    if (oneDay && !reset)
        return usageError(Usage);
    if (!reset)
        return list(store, *league);

    // day stays -1 when no --matchday is given; otherwise it is the 0-based matchday, so
    // --matchday 3 gives 2.
    int day = -1;
    if (oneDay) {
        const auto number = numberIn(dayText, 1, MatchdayCount(*league));
        if (!number)
            return usageError(QStringLiteral("--matchday braucht 1..%1").arg(MatchdayCount(*league)));
        day = *number - 1;
    }
    // With no own results stored there is nothing to reset, and this succeeds even when no cache
    // exists.
    if (LoadOwnResults(store, *league).isEmpty())
        return 0;
    std::optional<SeasonData> season = cachedSeason(store, *league);
    if (!season) {
        printErr(QStringLiteral("fuxctl: keine lesbaren gespeicherten Daten für %1").arg(LeagueName(*league, true)));
        return 1;
    }
    ResetOwnResults(store, *season, *league, day);
    return storeOutcome(store, 0);
}

} // namespace

FUXCTL_COMMAND(own, "own --league L [--reset [--matchday N] | --set N HEIM GAST G:G]", runOwn);

} // namespace fuxctl
