/*
 * Turns matches into the matchday view's texts and reads result boxes back: one line per match,
 * the two matchday list item sets, box texts from goals, and goals from box texts.
 */
#include "core/MatchdayText.h"

namespace fux {

QString MatchdayLine(const Match &match)
{
    return GermanWeekdayShort(KickOffDate(match.KickOff)) + QStringLiteral("  ") + match.KickOff
        + QStringLiteral("\t  ") + match.Home + QStringLiteral("  -  ") + match.Away;
}

MatchdayListTexts MatchdayLists(const SeasonData &season, LeagueId league)
{
    MatchdayListTexts lists;
    if (league < 0 || league >= LeagueCount)
        return lists;
    const int last = LastMatchIndex(league);
    // Bounded by MatchdaySlots rather than the league's matchday count; day is 1-based for the
    // text, while day - 1 indexes the season.
    for (int day = 1; day <= MatchdaySlots; ++day) {
        const QString &first = season(0, league, day - 1).KickOff;
        if (first.isEmpty())
            break;
        // The first eight characters of the first and last match's kick-off texts form the date
        // range.
        const QString from = first.left(8);
        const QString to = season(last, league, day - 1).KickOff.left(8);
        lists.withDates.append(QString::number(day) + QStringLiteral(". Spieltag (") + from
                               + QStringLiteral(" bis ") + to + QLatin1Char(')'));
        lists.plain.append(QString::number(day) + QStringLiteral(". Spieltag"));
    }
    return lists;
}

ResultBoxTexts ResultBoxesOf(const Match &match)
{
    if (!match.Played)
        return {};
    return {QString::number(match.HomeGoals), QString::number(match.AwayGoals)};
}

std::optional<int16_t> GoalsFromBox(const QString &text)
{
    // At most four digits are allowed, so the largest value, 9999, fits int16_t; leading zeros are
    // read, so "007" gives 7.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    int16_t goals = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        goals = int16_t(goals * 10 + (c.unicode() - '0'));
    }
    return goals;
}

void ApplyResultBoxes(Match &match, const QString &homeBox, const QString &awayBox)
{
    const auto home = GoalsFromBox(homeBox);
    const auto away = GoalsFromBox(awayBox);
    // If either box fails, both goals go to -1 together, so a match never carries one side's goals
    // without the other.
    if (!home || !away) {
        match.HomeGoals = -1;
        match.AwayGoals = -1;
        match.Played = false;
        return;
    }
    match.HomeGoals = *home;
    match.AwayGoals = *away;
    match.Played = true;
}

} // namespace fux
