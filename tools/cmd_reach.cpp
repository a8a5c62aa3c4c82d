// fuxctl reach: the ranks a club can still reach, exactly or by the simple rule,
// and the endings of the open matches that reach them.
#include "tools/Command.h"
#include "tools/CommandInput.h"
#include "tools/ConsolePrompts.h"

#include "core/League.h"
#include "core/ReachableRanks.h"
#include "core/Season.h"
#include "core/Session.h"
#include "core/Standings.h"
#include "core/StatsChart.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"
#include "data/Windows1252.h"
#include "data/io/SeasonCache.h"
#include "settings/io/SettingsStore.h"

#include <QFile>
#include <memory>
#include <optional>

namespace fuxctl {

namespace {
using namespace fux;


// A club by its index in the league's list or by its exact name.
std::optional<int> clubOf(LeagueId league, const QString &text)
{
    // Same rule as the chart command's lookup: numeric text is only an index, and a miss gives
    // nullopt instead of -1.
    bool ok = false;
    const int index = text.toInt(&ok);
    if (ok)
        return index >= 0 && index < TeamCount(league) ? std::optional<int>(index) : std::nullopt;
    for (int club = 0; club < TeamCount(league); ++club) {
        if (ClubName(league, club) == text)
            return club;
    }
    return std::nullopt;
}


// The results of every matchday after the given one taken back.
void forgetAfter(SeasonData &season, LeagueId league, int matchday)
{
    // matchday counts the days kept, so it is also the 0-based index of the first day cleared.
    // --after 10 clears indexes 10 onward, that is matchday 11 and later, across every match slot.
    for (int day = matchday; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, league, day);
            match.Played = false;
            match.HomeGoals = match.AwayGoals = -1;
        }
    }
}

// Builds one output line: club, matchday, best rank and worst rank counted from 1, then a tab and
// "?" when not proven. A best of 0 and worst of 3 print as 1 and 4.
QString rankLine(int club, int matchday, const ReachableRanks &ranks, bool proven)
{
    return QStringLiteral("%1\t%2\t%3\t%4%5\n")
        .arg(club)
        .arg(matchday)
        .arg(ranks.best + 1)
        .arg(ranks.worst + 1)
        .arg(proven ? QString() : QStringLiteral("\t?"));
}

// matchday is 1-based as typed, and best picks the best end of the column rather than the worst.
struct WitnessRequest
{
    int club = 0;
    int matchday = 0;
    bool best = true;
};

// Reports the rank range of every club, or of one club, for each matchday still to play. It uses
// the exact engine, or the simple rule with --naive. With --witness it prints instead the
// open-match outcomes behind one end of one column. The season comes from the cache, or from a
// file, and --after can take back later results.
int runReach(const QStringList &arguments)
{
    QStringList args = arguments;
    QString leagueText;
    if (!takeOption(args, QStringLiteral("--league"), leagueText))
        return usageError(QStringLiteral("reach braucht --league 0..5"));
    const auto league = numberIn(leagueText, 0, LeagueCount - 1);
    if (!league)
        return usageError(QStringLiteral("ungültige Liga \"%1\" (0 bis 5)").arg(leagueText));
    const int lastMatchday = MatchdayCount(*league);

    QString afterText;
    std::optional<int> after;
    // --after M keeps matchdays 1..M and counts from there; 0 takes back every result.
    if (takeOption(args, QStringLiteral("--after"), afterText)) {
        after = numberIn(afterText, 0, lastMatchday);
        if (!after)
            return usageError(QStringLiteral("ungültiger Spieltag \"%1\" (0 bis %2)").arg(afterText).arg(lastMatchday));
    }
    QString clubText;
    std::optional<int> onlyClub;
    if (takeOption(args, QStringLiteral("--club"), clubText)) {
        onlyClub = clubOf(*league, clubText);
        if (!onlyClub)
            return usageError(
                QStringLiteral("unbekannte Mannschaft \"%1\" in %2").arg(clubText, LeagueName(*league, false)));
    }
    const bool naive = takeFlag(args, QStringLiteral("--naive"));

    std::optional<WitnessRequest> witness;
    // --witness is found by hand because three values follow it. witnessAt + 3 must be a valid
    // index, so all three words must be present.
    const qsizetype witnessAt = args.indexOf(QStringLiteral("--witness"));
    if (witnessAt >= 0) {
        if (witnessAt + 3 >= args.size())
            return usageError(QStringLiteral("--witness braucht MANNSCHAFT SPIELTAG best|worst"));
        const QString witnessClub = args.at(witnessAt + 1);
        const QString witnessDay = args.at(witnessAt + 2);
        const QString end = args.at(witnessAt + 3);
        // The four words are removed before the leftover check below, so a value starting with '-'
        // is not taken for an option.
        args.remove(witnessAt, 4);
        const auto club = clubOf(*league, witnessClub);
        if (!club)
            return usageError(
                QStringLiteral("unbekannte Mannschaft \"%1\" in %2").arg(witnessClub, LeagueName(*league, false)));
        const auto matchday = numberIn(witnessDay, 1, lastMatchday);
        if (!matchday)
            return usageError(QStringLiteral("ungültiger Spieltag \"%1\" (1 bis %2)").arg(witnessDay).arg(lastMatchday));
        if (end != QLatin1String("best") && end != QLatin1String("worst"))
            return usageError(QStringLiteral("--witness erwartet best oder worst, nicht \"%1\"").arg(end));
        if (naive || onlyClub)
            return usageError(QStringLiteral("--witness geht nicht mit --naive oder --club"));
        witness = WitnessRequest{*club, *matchday, end == QLatin1String("best")};
    }
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-"))
            return usageError(QStringLiteral("unbekannte Option \"%1\"").arg(arg));
    }
    if (args.size() > 1)
        return usageError(QStringLiteral("nur eine Datei erlaubt"));

    // With no file word, the league's cached season is loaded into the session. A file word, or
    // "-" for stdin, is parsed into the session's season instead.
    const std::unique_ptr<Session> session = newSession();
    if (args.isEmpty()) {
        SettingsStore store;
        ConsolePrompts prompts;
        SilentStatusProgress status;
        if (!LoadCache(store, prompts, status, *session, *league)) {
            printErr(QStringLiteral("fuxctl: keine gespeicherten Daten für %1").arg(LeagueName(*league, false)));
            return 1;
        }
    } else if (!readSeasonFile(args.first(), *league, session->season())) {
        // readSeasonFile has already printed its message, so only the status is returned here.
        return 2;
    }
    SeasonData &season = session->season();
    int cur;
    // cur is the matchday counted from, taken from --after or from CurrentMatchday at the
    // session's today.
    if (after) {
        forgetAfter(season, *league, *after);
        cur = *after;
    } else {
        cur = CurrentMatchday(season, *league, true, session->today());
    }
    // The witness matchday must be later than cur; with cur 20, the earliest allowed is 21.
    if (witness && witness->matchday <= cur)
        return usageError(QStringLiteral("Spieltag %1 liegt nicht nach dem Spieltag %2").arg(witness->matchday).arg(cur));

    // The exact engine is built once for the season as of cur and answers every column asked for
    // below.
    const ExactReachableRanks engine(season, *league, cur);
    if (witness) {
        // column takes a 0-based matchday, hence witness->matchday - 1.
        const ExactReachableColumn column = engine.column(witness->club, witness->matchday - 1);
        const ReachEnd &end = witness->best ? column.best : column.worst;
        QString out;
        // One line per witness entry: matchday, home, away and its outcome character. Then comes a
        // rank line, 1-based, with "?" when not proven.
        for (const OpenMatchOutcome &entry : end.witness)
            out += QStringLiteral("%1\t%2\t%3\t%4\n").arg(entry.matchday).arg(entry.home).arg(entry.away).arg(QChar::fromLatin1(entry.outcome));
        out += QStringLiteral("rank\t%1%2\n").arg(end.witnessRank + 1).arg(end.proven ? QString() : QStringLiteral("\t?"));
        printOut(out);
        return 0;
    }

    Standings table;
    int16_t matchday = int16_t(cur);
    // The table at cur is used only by the naive rule below.
    CalcTable(season, table, *league, matchday, session->today());
    QString out;
    for (int club = 0; club < TeamCount(*league); ++club) {
        if (onlyClub && club != *onlyClub)
            continue;
        // m is the 0-based index and lines show m + 1. With cur 30 in a 34-matchday league, the
        // lines are for matchdays 31 to 34.
        for (int m = cur; m < lastMatchday; ++m) {
            if (naive) {
                // Results of the simple rule are always printed as proven, without "?".
                out += rankLine(club, m + 1, ReachableRanksAt(table, *league, club, cur, m), true);
            } else {
                const ExactReachableColumn column = engine.column(club, m);
                out += rankLine(club, m + 1, column.ranks(), column.proven());
            }
        }
    }
    printOut(out);
    return 0;
}
} // namespace

FUXCTL_COMMAND(reach,
               "reach --league L [--after M] [--club C] [--naive] [DATEI]\n"
               "  fuxctl reach --league L --after M --witness C K best|worst [DATEI]",
               runReach);

} // namespace fuxctl
