/*
 * Stores a league's own results as text and reads them back: each result becomes one tab-separated
 * line of day, slot, home, away, own score and previous score. Decoding keeps a line only if every
 * field passes strict checks, with scores held to the matchday boxes' rule, and keeps the first
 * line per day and slot. Helpers convert between Match goals and optional scores and word result
 * counts in German.
 */
#include "core/OwnResults.h"

#include "core/MatchdayText.h"

#include <QStringList>
#include <algorithm>

namespace fux {

namespace {

const QChar FieldSeparator = QLatin1Char('\t');
const QChar LineSeparator = QLatin1Char('\n');

std::optional<int> strictNumber(const QString &text, int low, int high)
{
    // Accepts one or two digits only, so "7" and "07" both give 7 while "+7" and "007" fail; for
    // an 18-club league the day range 0..33 also rejects "34".
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

bool validName(const QString &name)
{
    // Rejects empty names; a name holding a tab or line break could not round-trip through the
    // encoded text.
    return !name.isEmpty() && !name.contains(FieldSeparator) && !name.contains(LineSeparator);
}

} // namespace

QString ScoreText(const std::optional<Score> &score)
{
    if (!score)
        return QStringLiteral("-");
    return QStringLiteral("%1:%2").arg(score->Home).arg(score->Away);
}

std::optional<Score> ScoreFromText(const QString &text)
{
    // Needs exactly one colon: "2:1" gives two parts, while "2:1:0" and "21" are refused.
    const QStringList goals = text.split(QLatin1Char(':'));
    if (goals.size() != 2)
        return std::nullopt;
    // The boxes' own rule, so the layer holds nothing the matchday view could not.
    const auto home = GoalsFromBox(goals.at(0));
    const auto away = GoalsFromBox(goals.at(1));
    if (!home || !away)
        return std::nullopt;
    return Score{*home, *away};
}

std::optional<Score> MatchScore(const Match &match)
{
    // A match marked played but with a negative goal count still counts as having no score.
    if (!match.Played || match.HomeGoals < 0 || match.AwayGoals < 0)
        return std::nullopt;
    return Score{match.HomeGoals, match.AwayGoals};
}

void SetMatchScore(Match &match, const std::optional<Score> &score)
{
    match.HomeGoals = score ? score->Home : int16_t(-1);
    match.AwayGoals = score ? score->Away : int16_t(-1);
    match.Played = score.has_value();
}

bool OwnResultFits(const OwnResult &result, const Match &match)
{
    // Only the two club names are compared, so an own result fits its match whatever goals the
    // match holds.
    return match.Home == result.Home && match.Away == result.Away;
}

QString EncodeOwnResults(const OwnResults &results)
{
    QStringList lines;
    for (const OwnResult &r : results) {
        lines.append(QStringList{QString::number(r.Day), QString::number(r.Slot), r.Home, r.Away, ScoreText(r.Own),
                                 ScoreText(r.Before)}
                         .join(FieldSeparator));
    }
    return lines.join(LineSeparator);
}

OwnResults DecodeOwnResults(const QString &text, LeagueId league)
{
    OwnResults results;
    if (league < 0 || league >= LeagueCount)
        return results;
    for (const QString &line : text.split(LineSeparator, Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(FieldSeparator);
        if (fields.size() != 6)
            continue;
        const auto day = strictNumber(fields.at(0), 0, MatchdayCount(league) - 1);
        const auto slot = strictNumber(fields.at(1), 0, MatchesPerMatchday(league) - 1);
        const auto own = ScoreFromText(fields.at(4));
        // A literal "-" as previous score means none; any other text must parse as a score, or the
        // line is dropped.
        const bool noneBefore = fields.at(5) == QLatin1String("-");
        const auto before = noneBefore ? std::nullopt : ScoreFromText(fields.at(5));
        if (!day || !slot || !validName(fields.at(2)) || !validName(fields.at(3)) || !own || (!noneBefore && !before))
            continue;
        // A later line for a day and slot already taken is ignored, so the first one wins.
        const bool duplicate = std::any_of(results.cbegin(), results.cend(), [&](const OwnResult &r) {
            return r.Day == *day && r.Slot == *slot;
        });
        if (duplicate)
            continue;
        results.append(OwnResult{*day, *slot, fields.at(2), fields.at(3), *own, before});
    }
    return results;
}

int CountOwnResults(const OwnResults &results, int lastDay)
{
    // A negative lastDay counts all results; otherwise those up to and including that day, so
    // lastDay 4 counts days 0..4.
    return int(std::count_if(results.cbegin(), results.cend(),
                             [lastDay](const OwnResult &r) { return lastDay < 0 || r.Day <= lastDay; }));
}

QString OwnResultsTableText(int count)
{
    // Zero or a negative count gives no text; a count of 1 takes the singular wording.
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("Tabelle mit 1 eigenen Ergebnis");
    return QStringLiteral("Tabelle mit %1 eigenen Ergebnissen").arg(count);
}

QString ReplacedOwnResultsText(int count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 eigenes Ergebnis durch ein echtes Ergebnis ersetzt");
    return QStringLiteral("%1 eigene Ergebnisse durch echte Ergebnisse ersetzt").arg(count);
}

} // namespace fux
