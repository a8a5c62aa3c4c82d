/*
 * Builds the German texts of the scenario window from an ExactReachableColumn. Each end gets a
 * heading with its 1-based witness rank and an unproven marker. The witness matches follow,
 * grouped under one line per matchday, and any club without a name shows as "?".
 */
#include "core/ScenarioText.h"

#include <QStringList>

namespace fux {

namespace {

// A negative index or an empty name both give "?", so a side that counts for no club still prints.
QString clubText(LeagueId league, int club)
{
    const QString name = club >= 0 ? ClubName(league, club) : QString();
    return name.isEmpty() ? QStringLiteral("?") : name;
}

QString endText(LeagueId league, const QString &heading, const ReachEnd &end)
{
    QStringList lines;
    // The heading shows witnessRank, not rank, so an unproven end names the row its witness
    // actually gives.
    lines << heading + QString::number(end.witnessRank + 1) + QStringLiteral(".")
                 + (end.proven ? QString() : QStringLiteral(" (nicht bewiesen)"));
    if (end.witness.isEmpty()) {
        lines << QStringLiteral("  Keine offenen Spiele.");
        return lines.join(QLatin1Char('\n'));
    }
    // The witness is in matchday order, so a new group line starts whenever the matchday changes;
    // -1 makes the first match open a group.
    int day = -1;
    for (const OpenMatchOutcome &match : end.witness) {
        if (match.matchday != day) {
            day = match.matchday;
            lines << QStringLiteral("  %1. Spieltag").arg(day);
        }
        lines << QStringLiteral("    ") + ScenarioMatchLine(league, match);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString ScenarioMatchLine(LeagueId league, const OpenMatchOutcome &match)
{
    return clubText(league, match.home) + QStringLiteral(" - ") + clubText(league, match.away) + QStringLiteral("  ")
           + QChar::fromLatin1(match.outcome);
}

QString ScenarioText(LeagueId league, const ExactReachableColumn &column)
{
    return endText(league, QStringLiteral("Bestmöglicher Platz: "), column.best) + QStringLiteral("\n\n")
           + endText(league, QStringLiteral("Schlechtestmöglicher Platz: "), column.worst);
}

QString ScenarioTitle(LeagueId league, int club, int column)
{
    // column is 0-based, so column 29 reads as matchday 30.
    return clubText(league, club) + QStringLiteral(" am Ende des %1. Spieltags").arg(column + 1);
}

} // namespace fux
