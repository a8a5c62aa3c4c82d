// fuxctl report / html: the printed report's lines and the HTML export file, from the cached season.
#include "tools/Command.h"
#include "tools/CommandInput.h"
#include "tools/ConsolePrompts.h"

#include "core/Session.h"
#include "core/League.h"
#include "core/Season.h"
#include "core/StatusProgress.h"
#include "data/io/SeasonCache.h"
#include "reports/HtmlExport.h"
#include "reports/HtmlExportFile.h"
#include "reports/PrintReport.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"

#include <cstdio>
#include <optional>

namespace fuxctl {

namespace {
using namespace fux;


// The league and matchday that both commands need, already checked against the ranges of that
// league.
struct LeagueAndMatchday
{
    LeagueId league = 0;
    int matchday = 1;
};

// --league and --matchday; a message and nothing when either is missing or out of range.
std::optional<LeagueAndMatchday> takeLeagueAndMatchday(QStringList &args, const QString &command)
{
    QString leagueText;
    QString matchdayText;
    if (!takeOption(args, QStringLiteral("--league"), leagueText)
        || !takeOption(args, QStringLiteral("--matchday"), matchdayText)) {
        usageError(command + QStringLiteral(" braucht --league 0..5 und --matchday N"));
        return std::nullopt;
    }
    // The league is checked first because the matchday's upper bound, MatchdayCount, depends on
    // which league was given.
    const auto league = numberIn(leagueText, 0, LeagueCount - 1);
    if (!league) {
        usageError(QStringLiteral("--league erwartet eine Liga 0 bis 5"));
        return std::nullopt;
    }
    const auto matchday = numberIn(matchdayText, 1, MatchdayCount(*league));
    if (!matchday) {
        usageError(QStringLiteral("--matchday erwartet einen Spieltag 1 bis %1").arg(MatchdayCount(*league)));
        return std::nullopt;
    }
    return LeagueAndMatchday{*league, *matchday};
}

// Loads the league's saved season into the session, with no progress output. On failure it prints
// the reason to stderr and returns false, and callers then exit with 1.
bool loadCachedLeague(SettingsStore &store, Session &session, LeagueId league)
{
    ConsolePrompts prompts;
    SilentStatusProgress status;
    if (LoadCache(store, prompts, status, session, league))
        return true;
    printErr(QStringLiteral("fuxctl: keine gespeicherten Daten für %1").arg(LeagueName(league, false)));
    return false;
}

// Exit codes: 2 for a usage error, 1 when the league has no saved data, 0 after the report is
// printed.
int runReport(const QStringList &arguments)
{
    // A working copy, because each option is removed from it as it is taken; anything left over at
    // the end is an unknown argument.
    QStringList args = arguments;
    const auto chosen = takeLeagueAndMatchday(args, QStringLiteral("report"));
    if (!chosen)
        return 2;
    // takeFlag removes every copy of a flag, so giving the same flag twice is harmless.
    bool printTable = takeFlag(args, QStringLiteral("--table"));
    bool printDay = takeFlag(args, QStringLiteral("--matchday-part"));
    if (!args.isEmpty())
        return usageError(QStringLiteral("unbekanntes Argument \"%1\"").arg(args.first()));
    // Neither part named: the whole report, as cmdPrintTableDay prints it.
    if (!printTable && !printDay)
        printTable = printDay = true;

    SettingsStore store;
    const std::unique_ptr<Session> session = newSession();
    if (!loadCachedLeague(store, *session, chosen->league))
        return 1;
    // The report lines are joined with newlines and printed in one write; printOut adds no newline
    // of its own.
    QString text;
    for (const ReportLine &line : BuildReport(session->season(), chosen->matchday, chosen->league, printTable,
                                              printDay, session->now()))
        text += line.text + QLatin1Char('\n');
    printOut(text);
    return 0;
}

// Exit codes: 2 for a usage error, 1 when there is no saved data or the file cannot be written, 0
// otherwise. --no-table and --no-matchday switch off parts that are on by default.
int runHtml(const QStringList &arguments)
{
    QStringList args = arguments;
    const auto chosen = takeLeagueAndMatchday(args, QStringLiteral("html"));
    if (!chosen)
        return 2;
    QString favText;
    const bool favGiven = takeOption(args, QStringLiteral("--fav"), favText);
    // The highest club index of the league; --fav accepts -1 up to this value.
    const int lastClub = TeamCount(chosen->league) - 1;
    const bool withTable = !takeFlag(args, QStringLiteral("--no-table"));
    const bool withMatchday = !takeFlag(args, QStringLiteral("--no-matchday"));
    QString outPath;
    const bool toFile = takeOption(args, QStringLiteral("-o"), outPath);
    if (!args.isEmpty())
        return usageError(QStringLiteral("unbekanntes Argument \"%1\"").arg(args.first()));
    if (!withTable && !withMatchday)
        return usageError(QStringLiteral("--no-table und --no-matchday zusammen lassen nichts zu exportieren"));

    // Without --fav, -1 is used only so the check below passes. The club actually used then comes
    // from the settings.
    const auto givenFav = favGiven ? numberIn(favText, -1, lastClub) : std::optional<int>(-1);
    if (!givenFav)
        return usageError(QStringLiteral("--fav erwartet -1 oder eine Mannschaft 0 bis %1").arg(lastClub));

    SettingsStore store;
    // Without --fav the club the export window preselects for the league.
    const int fav = favGiven ? *givenFav
                             : readIntSetting(store, SettingsSection::HTML, favouriteKey(chosen->league), 0, -1, lastClub);
    const std::unique_ptr<Session> session = newSession();
    if (!loadCachedLeague(store, *session, chosen->league))
        return 1;

    // The matchday is passed zero-based: --matchday 1 arrives as 0.
    const QString html = HtmlExportText(session->season(), chosen->league, chosen->matchday - 1, fav, withTable,
                                        withMatchday, readServerHost(store));
    // With -o, a failed write shows its problem text through ConsolePrompts and the command exits
    // with 1.
    if (toFile) {
        QString problem;
        if (!WriteHtmlExportFile(outPath, html, problem)) {
            ConsolePrompts().message(problem, MessageIcon::Exclamation, MessageButtons::Ok, MessageTitle);
            return 1;
        }
        return 0;
    }
    // Without -o, the bytes the file would have received go to stdout. A short write gives exit
    // code 1.
    const QByteArray bytes = HtmlExportFileBytes(html);
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) ? 0 : 1;
}
} // namespace

// Each macro registers its command with the registry in main.cpp, and the usage text appears in
// the command overview.
FUXCTL_COMMAND(report, "report --league L --matchday N [--table] [--matchday-part]", runReport);
FUXCTL_COMMAND(html, "html --league L --matchday N [--fav C] [--no-table] [--no-matchday] [-o DATEI]", runHtml);

} // namespace fuxctl
