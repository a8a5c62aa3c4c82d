/*
 * Builds a printed report of one matchday as a list of text lines, each with a point size and a
 * bold flag, and hands that list to a ReportPrinter. BuildReport calls the step functions in a
 * fixed order, and each step appends to the same list: title, optional fixtures, optional table,
 * footer. Columns are lined up with space padding, which depends on the fixed-pitch font named for
 * report lines. PrintReport asks for a printer first and builds the lines only after that dialog
 * succeeds.
 */
#include "reports/PrintReport.h"

#include "core/AppInfo.h"
#include "core/Prompts.h"
#include "core/RankHistory.h"
#include "core/Weekdays.h"
#include "core/clsCommonDialog.h"


namespace fux {

namespace {
// Point sizes for the title line, for body and blank lines, and for the footer.
constexpr int TitleSize = 16;
constexpr int BodySize = 13;
constexpr int FooterSize = 10;

// Column headings spaced to sit above the fields that PrintTable pads each row to.
const QString TableHeader =
    QStringLiteral("           MANNSCHAFT              SP    S  U  N   TORE    DIFF   PKT");

// Spaces on the left up to width; never cuts.
QString padRight(const QString &text, int width)
{
    return text.rightJustified(width, QLatin1Char(' '));
}
QString padRight(int number, int width)
{
    return padRight(QString::number(number), width);
}
// Spaces on the right up to width; never cuts.
QString padLeft(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}
QString padLeft(int number, int width)
{
    return padLeft(QString::number(number), width);
}

// Appends count blank, non-bold lines of the given point size as vertical spacing.
void addEmpty(ReportLines &lines, int count, int size)
{
    for (int i = 0; i < count; ++i)
        lines.append({QString(), size, false});
}

// Ranks after which a zone separator is printed.
QList<int> separatorRanks(LeagueId league)
{
    switch (league) {
    case 0: return {1, 2, 3, 5, 15, 16};
    case 1: return {2, 3, 15, 16};
    case 2: return {2, 3, 17};
    case 3: return {1, 15};
    case 4: return {1, 16};
    case 5: return {1, 16};
    default: return {};
    }
}

// Matchday numbers in this file are 1-based, from 1 to MatchdaySlots.
bool knownMatchday(int md)
{
    return md >= 1 && md <= MatchdaySlots;
}

} // namespace

void PrintTitle(ReportLines &lines, const SeasonData &season, int md, LeagueId league, TableKind kind)
{
    addEmpty(lines, 2, BodySize);
    lines.append({QStringLiteral("  ") + TableKindTitle(kind) + QStringLiteral(" der ") + LeagueName(league, true)
                      + QLatin1Char(' ') + SeasonShort,
                  TitleSize, false});
    addEmpty(lines, 2, BodySize);

    // These hold the first and last kick-off of the matchday, cut to their first eight characters.
    // For an unknown matchday or a league without matches both stay empty, and the line reads "N.
    // Spieltag ( bis )".
    QString first;
    QString final;
    if (knownMatchday(md) && MatchesPerMatchday(league) > 0) {
        first = season(0, league, md - 1).KickOff.left(8);
        final = season(MatchesPerMatchday(league) - 1, league, md - 1).KickOff.left(8);
    }
    lines.append({QStringLiteral("  ") + QString::number(md) + QStringLiteral(". Spieltag (") + first
                      + QStringLiteral(" bis ") + final + QLatin1Char(')'),
                  BodySize, true});
    addEmpty(lines, 2, BodySize);
}

void PrintMatchday(ReportLines &lines, const SeasonData &season, int md, LeagueId league)
{
    const int matches = knownMatchday(md) ? MatchesPerMatchday(league) : 0;
    for (int slot = 0; slot < matches; ++slot) {
        const Match &match = season(slot, league, md - 1);
        // Weekday abbreviation derived from the kick-off date and padded to two characters.
        const QString weekday = GermanWeekdayShort(KickOffDate(match.KickOff));
        QString line = QStringLiteral("  ") + padLeft(weekday, 2) + QLatin1Char(' ') + padLeft(match.KickOff.left(8), 8)
                       + QStringLiteral("  ") + padLeft(match.Home, 24) + QStringLiteral(" - ")
                       + padLeft(match.Away, 22);
        // Both score forms are seven characters wide: goals 2 and 1 give "  2:1  ", and an
        // unplayed match gives "   :   ".
        if (match.Played)
            line += padRight(match.HomeGoals, 3) + QLatin1Char(':') + padLeft(match.AwayGoals, 3);
        else
            line += QStringLiteral("   :   ");
        lines.append({line, BodySize, false});
    }
    addEmpty(lines, 4, BodySize);
}

void PrintTable(ReportLines &lines, const SeasonData &season, int md, LeagueId league, TableKind kind)
{
    // Clamped so that an out-of-range number still asks for standings that exist; md 0 asks for
    // the standings of matchday 0.
    md = std::clamp(md, 0, int(MatchdaySlots));
    const Standings current = StandingsOfKind(season, int16_t(md), league, kind);
    // Previous standings are fetched only from matchday 2 on; matchday 1 prints "--" in place of a
    // former rank.
    const Standings previous = md > 1 ? StandingsOfKind(season, int16_t(md - 1), league, kind) : Standings();
    const QList<int> separators = separatorRanks(league);

    lines.append({TableHeader, BodySize, true});
    // Ranks run up to the league's team count but never past ClubSlots; a rank for which
    // clubAtRank finds no club prints nothing.
    for (int rank = 1; rank <= std::min<int>(TeamCount(league), ClubSlots); ++rank) {
        const int club = current.clubAtRank(league, rank);
        if (club < 0)
            continue;
        if (separators.contains(rank - 1))
            lines.append({QStringLiteral("  ") + QString(68, QLatin1Char('-')), BodySize, false});
        const StandingRow &row = current(league, club);
        const QString before = md == 1 ? QStringLiteral("--") : padRight(previous(league, club).Rank, 2);
        // Example: rank 3, formerly 5, starts "    3.( 5) " and is followed by the name padded to
        // 24 characters and the right-aligned counts.
        const QString line = padRight(rank, 5) + QStringLiteral(".(") + before + QStringLiteral(") ")
                             + padLeft(row.Name, 24) + padRight(row.Played, 2) + QStringLiteral("   ")
                             + padRight(row.Won, 2) + QLatin1Char(' ') + padRight(row.Drawn, 2) + QLatin1Char(' ')
                             + padRight(row.Lost, 2) + QLatin1Char(' ') + padRight(row.GoalsFor, 4)
                             + QLatin1Char(':') + padLeft(row.GoalsAgainst, 4) + QLatin1Char(' ')
                             + padRight(row.GoalDiff, 4) + QStringLiteral("  ") + padRight(row.Points, 4);
        lines.append({line, BodySize, false});
    }
    addEmpty(lines, 4, BodySize);
}

void PrintFooter(ReportLines &lines, const QDateTime &now)
{
    const QString s = GermanWeekdayName(now.date()) + QStringLiteral(", ")
                      + now.date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ")
                      + now.time().toString(QStringLiteral("HH:mm:ss"));
    // The date and time are padded to 48 characters so the version always starts in the same
    // column. A longer text gets no padding, because max() stops the fill count from going
    // negative.
    lines.append({QStringLiteral("  ") + s + QString(std::max<qsizetype>(48 - s.size(), 0), QLatin1Char(' '))
                      + QStringLiteral("FUX v") + ProgramVersion,
                  FooterSize, false});
}

ReportLines BuildReport(const SeasonData &season, int md, LeagueId league, bool printTable, bool printDay,
                        const QDateTime &now, TableKind kind)
{
    ReportLines lines;
    // The title names the table kind only when a table is printed; a report of fixtures alone gets
    // the overall title.
    PrintTitle(lines, season, md, league, printTable ? kind : TableKind::Overall);
    if (printDay)
        PrintMatchday(lines, season, md, league);
    if (printTable)
        PrintTable(lines, season, md, league, kind);
    PrintFooter(lines, now);
    return lines;
}

void PrintReport(const SeasonData &season, const QDateTime &now, int md, LeagueId league, bool printTable,
                 bool printDay, FileDialogBackend &dialogs, ReportPrinter &printer, Prompts &prompts,
                 TableKind kind)
{
    clsCommonDialog dialog(dialogs);
    dialog.PrinterDefault = true;
    // Cancelling or a dialog error goes to ShowDialogError, and the command ends before any line
    // is built.
    if (!dialog.ShowPrinter()) {
        ShowDialogError(dialog, prompts);
        return;
    }
    const ReportLines lines = BuildReport(season, md, league, printTable, printDay, now, kind);
    QString problem;
    if (!printer.printLines(lines, problem)) {
        QString text = QStringLiteral("Der Bericht konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker.");
        // When the printer supplies its own problem text, it follows the general message after a
        // blank line.
        if (!problem.isEmpty())
            text += QStringLiteral("\r\n\r\n") + problem;
        prompts.message(text, MessageIcon::Exclamation);
    }
}

} // namespace fux
