// fuxctl ical: the fixtures of a cached league, or of one club, as an iCalendar file.
#include "tools/Command.h"
#include "tools/CommandInput.h"
#include "tools/ConsolePrompts.h"

#include "core/League.h"
#include "core/Session.h"
#include "core/StatusProgress.h"
#include "data/io/SeasonCache.h"
#include "reports/FixturesCalendar.h"
#include "reports/HtmlExportFile.h"
#include "settings/io/SettingsStore.h"

namespace fuxctl {

namespace {
using namespace fux;

// All options are checked before the store is touched, so a usage error never loads the cache. The
// league's cached season is then loaded, and its fixtures calendar is written to the one remaining
// word.
int runCalendar(const QStringList &arguments)
{
    QStringList args = arguments;
    QString leagueText;
    if (!takeOption(args, QStringLiteral("--league"), leagueText))
        return usageError(QStringLiteral("ical braucht --league 0..5"));
    const auto league = numberIn(leagueText, 0, LeagueCount - 1);
    if (!league)
        return usageError(QStringLiteral("--league erwartet eine Liga 0 bis 5"));
    QString clubText;
    // club stays -1 without --club. A --club that is not a number, or lies outside 0..TeamCount-1,
    // makes it empty, which the next check reports.
    std::optional<int> club = -1;
    if (takeOption(args, QStringLiteral("--club"), clubText))
        club = numberIn(clubText, 0, TeamCount(*league) - 1);
    if (!club)
        return usageError(QStringLiteral("--club erwartet eine Mannschaft 0 bis %1").arg(TeamCount(*league) - 1));
    // A word still starting with '-' is an option that none of the takeOption calls removed.
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1Char('-')))
            return usageError(QStringLiteral("unbekannte Option \"%1\"").arg(arg));
    }
    if (args.size() != 1)
        return usageError(QStringLiteral("ical braucht genau eine Zieldatei"));

    SettingsStore store;
    const std::unique_ptr<Session> session = newSession();
    ConsolePrompts prompts;
    SilentStatusProgress status;
    // A missing cache exits with 1, not 2, because the arguments themselves were valid.
    if (!LoadCache(store, prompts, status, *session, *league)) {
        printErr(QStringLiteral("fuxctl: keine gespeicherten Daten für %1").arg(LeagueName(*league, false)));
        return 1;
    }
    QString problem;
    if (!WriteWholeFile(args.first(), FixturesCalendar(session->season(), *league, *club, session->now()), problem)) {
        // simplified() keeps the writer's problem text on one stderr line.
        printErr(QStringLiteral("fuxctl: ") + problem.simplified());
        return 1;
    }
    return 0;
}

} // namespace

FUXCTL_COMMAND(ical, "ical --league L [--club C] DATEI", runCalendar);

} // namespace fuxctl
