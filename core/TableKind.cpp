/*
 * Names the table kinds for menus, tool tips, command lines and the store, and builds a ranked
 * table of one kind. CalcTableOfKind chooses which matchdays, sides and clubs TableCounts adds,
 * writes the counts into the table with the deduction only for the overall kind, and ranks it with
 * RankTable. StandingsOfKind wraps it for a fixed matchday into a fresh table.
 */
#include "core/TableKind.h"

#include "core/TableCounts.h"

#include <algorithm>
#include <array>
#include <bit>

namespace fux {

QList<TableKind> TableKinds()
{
    return {TableKind::Overall, TableKind::Home,       TableKind::Away,
            TableKind::FirstHalf, TableKind::SecondHalf, TableKind::Form};
}

QString TableKindName(TableKind kind)
{
    // Overall breaks out to the text after the switch, which any value the cases do not name also
    // gets.
    switch (kind) {
    case TableKind::Home: return QStringLiteral("Heim");
    case TableKind::Away: return QStringLiteral("Auswärts");
    case TableKind::FirstHalf: return QStringLiteral("Hinrunde");
    case TableKind::SecondHalf: return QStringLiteral("Rückrunde");
    case TableKind::Form: return QStringLiteral("Form");
    case TableKind::Overall: break;
    }
    return QStringLiteral("Gesamt");
}

QString TableKindTitle(TableKind kind)
{
    switch (kind) {
    case TableKind::Home: return QStringLiteral("Heimtabelle");
    case TableKind::Away: return QStringLiteral("Auswärtstabelle");
    case TableKind::FirstHalf: return QStringLiteral("Hinrundentabelle");
    case TableKind::SecondHalf: return QStringLiteral("Rückrundentabelle");
    case TableKind::Form: return QStringLiteral("Formtabelle");
    case TableKind::Overall: break;
    }
    return QStringLiteral("Tabelle");
}

QString TableKindDescription(TableKind kind)
{
    const QString noDeduction = QStringLiteral(" Punktabzüge zählen nur in der Gesamttabelle.");
    switch (kind) {
    case TableKind::Home: return QStringLiteral("Nur die Heimspiele jeder Mannschaft.") + noDeduction;
    case TableKind::Away: return QStringLiteral("Nur die Auswärtsspiele jeder Mannschaft.") + noDeduction;
    case TableKind::FirstHalf: return QStringLiteral("Nur die Spieltage der Hinrunde.") + noDeduction;
    case TableKind::SecondHalf: return QStringLiteral("Nur die Spieltage der Rückrunde.") + noDeduction;
    case TableKind::Form:
        return QStringLiteral("Die letzten %1 Spiele jeder Mannschaft bis zum gewählten Spieltag.").arg(FormMatches)
               + noDeduction;
    case TableKind::Overall: break;
    }
    return QStringLiteral("Alle Spiele bis zum gewählten Spieltag, mit Punktabzügen.");
}

QString TableKindKey(TableKind kind)
{
    switch (kind) {
    case TableKind::Home: return QStringLiteral("heim");
    case TableKind::Away: return QStringLiteral("auswaerts");
    case TableKind::FirstHalf: return QStringLiteral("hinrunde");
    case TableKind::SecondHalf: return QStringLiteral("rueckrunde");
    case TableKind::Form: return QStringLiteral("form");
    case TableKind::Overall: break;
    }
    return QStringLiteral("gesamt");
}

// Compares case-sensitively with each kind's key; an unknown key gives no kind.
std::optional<TableKind> TableKindFromKey(const QString &key)
{
    for (const TableKind kind : TableKinds()) {
        if (TableKindKey(kind) == key)
            return kind;
    }
    return std::nullopt;
}

void CalcTableOfKind(const SeasonData &season, Standings &table, LeagueId league, int16_t &matchday,
                     const QDate &today, TableKind kind)
{
    // A league out of range leaves both table and matchday untouched.
    if (league < 0 || league >= LeagueCount)
        return;
    // Only -1 asks for the current matchday; the chosen value is written back through matchday for
    // the caller.
    if (matchday == -1)
        matchday = CurrentMatchday(season, league, false, today);

    // The table is reset before counting, so rows of clubs without counted matches end up zeroed
    // with their points rule applied.
    ResetTeams(table, league);
    TableCounts counts(league);
    // Only -1..38 are asked for; anything else must still stay inside the season.
    const int days = std::clamp<int>(matchday, 0, MatchdaySlots);
    // Integer half of the season's matchdays, e.g. 34 gives 17: indices 0..16 form the first half
    // and 17 onward the second.
    const int half = MatchdayCount(league) / 2;
    switch (kind) {
    case TableKind::Overall:
        for (int day = 0; day < days; ++day)
            counts.addMatchday(season, day);
        break;
    case TableKind::Home:
    case TableKind::Away: {
        const auto sides = kind == TableKind::Home ? TableCounts::HomeSide : TableCounts::AwaySide;
        for (int day = 0; day < days; ++day)
            counts.addMatchday(season, day, sides);
        break;
    }
    case TableKind::FirstHalf:
        // Before the half is reached, only the matchdays played so far count.
        for (int day = 0; day < std::min(days, half); ++day)
            counts.addMatchday(season, day);
        break;
    case TableKind::SecondHalf:
        // A matchday before the half leaves the second-half table empty.
        for (int day = half; day < days; ++day)
            counts.addMatchday(season, day);
        break;
    case TableKind::Form: {
        // From the chosen matchday back, until every club has its matches.
        std::array<int, ClubSlots> left;
        // Each club still needs FormMatches counted matches; open is the mask of clubs still short
        // of them.
        left.fill(FormMatches);
        uint32_t open = TableCounts::AllClubs;
        for (int day = days - 1; day >= 0 && open; --day) {
            // Passing open as the club mask stops finished clubs from gaining older matches, while
            // addMatchday still tracks which match is first for them.
            uint32_t added = counts.addMatchday(season, day, TableCounts::BothSides, open);
            for (; added; added &= added - 1) {
                const int club = std::countr_zero(added);
                // A club leaves open at its fifth counted match, so a club with a free day reaches
                // further back than the others; the loop ends when every club is done or day 0 is
                // past.
                if (--left[club] == 0)
                    open &= ~(1u << club);
            }
        }
        break;
    }
    }
    // Only the overall table takes the point deduction.
    counts.writeTo(table, kind == TableKind::Overall);
    RankTable(table, league);
}

Standings StandingsOfKind(const SeasonData &season, int16_t matchday, LeagueId league, TableKind kind)
{
    Standings table;
    // Today only picks the current matchday, which a fixed matchday never asks for.
    matchday = std::max<int16_t>(matchday, 0);
    CalcTableOfKind(season, table, league, matchday, QDate(), kind);
    return table;
}

} // namespace fux
