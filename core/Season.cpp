/*
 * Resets and scans the season array and reads kick-off dates, which the matchday functions use to
 * place today within the fixtures.
 */
#include "core/Season.h"

#include <QDate>

namespace fux {


void SeasonData::clear()
{
    m_matches.fill(Match{});
}

void SeasonData::clearLeague(LeagueId league)
{
    // An out-of-range league is ignored rather than indexing outside the array.
    if (league < 0 || league >= LeagueCount)
        return;
    for (int day = 0; day < MatchdaySlots; ++day)
        for (int slot = 0; slot < MatchSlots; ++slot)
            (*this)(slot, league, day) = Match{};
}

bool HasFixtures(const SeasonData &season, LeagueId league)
{
    if (league < 0 || league >= LeagueCount)
        return false;
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &match = season(slot, league, day);
            // Either name alone is enough for the league to count as having fixtures.
            if (!match.Home.isEmpty() || !match.Away.isEmpty())
                return true;
        }
    }
    return false;
}

QDate KickOffDate(const QString &kickOff)
{
    // Only the two dots are checked before the digits at positions 0-1, 3-4 and 6-7 are read;
    // anything after the eighth character is ignored.
    if (kickOff.size() < 8 || kickOff.at(2) != QLatin1Char('.') || kickOff.at(5) != QLatin1Char('.'))
        return {};
    int parts[3] = {0, 0, 0};
    for (int part = 0; part < 3; ++part) {
        for (int i = part * 3; i < part * 3 + 2; ++i) {
            const char16_t c = kickOff.at(i).unicode();
            if (c < u'0' || c > u'9')
                return {};
            parts[part] = parts[part] * 10 + (c - u'0');
        }
    }
    // Example: "07.03.24 15:30" gives parts 7, 3 and 24, which become 7 March 2024; an impossible
    // day or month yields an invalid QDate.
    return QDate(2000 + parts[2], parts[1], parts[0]);
}

} // namespace fux
