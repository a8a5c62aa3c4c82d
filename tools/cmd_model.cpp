// fuxctl table / history: the table and the rank history of a season text.
#include "core/Session.h"
#include "core/RankHistory.h"
#include "core/Standings.h"
#include "core/TableKind.h"
#include "data/SeasonParser.h"
#include "data/Windows1252.h"
#include "tools/Command.h"
#include "tools/CommandInput.h"

#include <QFile>
#include <memory>
#include <optional>

using namespace fux;

namespace fuxctl {
namespace {


// The season a command works on: --league L and the season text from the one
// word left in args (stdin for none or "-"), parsed into league L.
struct SeasonInput
{
    LeagueId league = 0;
    // The season is allocated when the struct is built, so readSeason can parse into *season
    // without a null check.
    std::unique_ptr<SeasonData> season = std::make_unique<SeasonData>();
    Standings names;
};

// False after the message when args or the file are bad.
bool readSeason(QStringList &args, SeasonInput &input)
{
    // Each failure returns false after usageError has printed, so callers return 2 without a
    // message of their own.
    QString leagueText;
    if (!takeOption(args, QStringLiteral("--league"), leagueText)) {
        usageError(QStringLiteral("--league L fehlt"));
        return false;
    }
    const auto league = numberIn(leagueText, 0, LeagueCount - 1);
    if (!league) {
        usageError(QStringLiteral("ungültige Liga \"%1\" (0 bis 5)").arg(leagueText));
        return false;
    }
    input.league = *league;
    // A lone "-" names stdin rather than an option, so it passes this check.
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-")) {
            usageError(QStringLiteral("unbekannte Option \"%1\"").arg(arg));
            return false;
        }
    }
    if (args.size() > 1) {
        usageError(QStringLiteral("nur eine Datei erlaubt"));
        return false;
    }
    // With no word left, the text comes from stdin, the same as an explicit "-".
    return readSeasonFile(args.value(0, QStringLiteral("-")), input.league, *input.season);
}

int runTable(const QStringList &arguments)
{
    QStringList args = arguments;
    QString text;
    if (!takeOption(args, QStringLiteral("--matchday"), text))
        return usageError(QStringLiteral("--matchday N fehlt"));
    // Values from -1 to MatchdaySlots are accepted.
    const auto wanted = numberIn(text, -1, MatchdaySlots);
    if (!wanted)
        return usageError(QStringLiteral("ungültiger Spieltag \"%1\" (-1 bis 38)").arg(text));
    // today defaults to the session's today, which FUX_TODAY can fix, and --today replaces it.
    QDate today = newSession()->today();
    if (takeOption(args, QStringLiteral("--today"), text)) {
        today = QDate::fromString(text, Qt::ISODate);
        // The length check refuses any text that is not exactly ten characters, even when
        // fromString accepts it.
        if (!today.isValid() || text.size() != 10)
            return usageError(QStringLiteral("ungültiges Datum \"%1\" (JJJJ-MM-TT)").arg(text));
    }
    TableKind kind = TableKind::Overall;
    if (takeOption(args, QStringLiteral("--kind"), text)) {
        const std::optional<TableKind> named = TableKindFromKey(text);
        if (!named)
            return usageError(
                QStringLiteral("unbekannte Tabellenart \"%1\" (gesamt, heim, auswaerts, hinrunde, rueckrunde, form)")
                    .arg(text));
        kind = *named;
    }
    // All options are taken before readSeason, so only the file word is left in args for it.
    SeasonInput input;
    if (!readSeason(args, input))
        return 2;
    const LeagueId league = input.league;

    Standings table;
    int16_t matchday = int16_t(*wanted);
    // matchday is printed after this call, so the first output line shows whatever value
    // CalcTableOfKind leaves in it.
    CalcTableOfKind(*input.season, table, league, matchday, today, kind);

    QString out = QStringLiteral("matchday\t%1\n").arg(matchday);
    // One tab-separated line per rank from 1 to ClubSlots: rank, club index, name, played, won,
    // drawn, lost, goals for, goals against, difference, points.
    for (int rank = 1; rank <= ClubSlots; ++rank) {
        const int club = table.clubAtRank(league, rank);
        const StandingRow &row = table(league, club);
        out += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t%10\t%11\n")
                   .arg(rank)
                   .arg(club)
                   .arg(row.Name)
                   .arg(row.Played)
                   .arg(row.Won)
                   .arg(row.Drawn)
                   .arg(row.Lost)
                   .arg(row.GoalsFor)
                   .arg(row.GoalsAgainst)
                   .arg(row.GoalDiff)
                   .arg(row.Points);
    }
    printOut(out);
    return 0;
}

int runHistory(const QStringList &arguments)
{
    QStringList args = arguments;
    SeasonInput input;
    if (!readSeason(args, input))
        return 2;
    const LeagueId league = input.league;

    auto history = std::make_unique<RankHistoryTable>();
    BuildRankHistory(*input.season, *history);

    // One line per club slot: its index, then a tab and the rank for each matchday slot in this
    // league's history.
    QString out;
    for (int club = 0; club < ClubSlots; ++club) {
        out += QString::number(club);
        for (int day = 0; day < MatchdaySlots; ++day)
            out += QLatin1Char('\t') + QString::number((*history)(league, club, day));
        out += QLatin1Char('\n');
    }
    printOut(out);
    return 0;
}

} // namespace

FUXCTL_COMMAND(table,
               "table --league L --matchday N [--kind gesamt|heim|auswaerts|hinrunde|rueckrunde|form] "
               "[--today JJJJ-MM-TT] [DATEI]",
               runTable);
FUXCTL_COMMAND(history, "history --league L [DATEI]", runHistory);

} // namespace fuxctl
