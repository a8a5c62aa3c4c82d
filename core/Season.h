#pragma once

#include "core/League.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace fux {

// One fixture. Goals of -1 mean no result; Played only with both goals known.
struct Match
{
    QString Home;
    QString Away;
    int16_t HomeGoals = 0;
    int16_t AwayGoals = 0;
    bool Played = false;
    QString KickOff; // "dd.mm.yy hh:mm"

    bool operator==(const Match &) const = default;
};

// Fixtures and results of all six leagues, indexed (slot 0..9, league 0..5,
// matchday index 0..37) like the program-wide array it models.
class SeasonData
{
public:
    Match &operator()(int slot, LeagueId league, int day)
    {
        return m_matches[index(slot, league, day)];
    }
    const Match &operator()(int slot, LeagueId league, int day) const
    {
        return m_matches[index(slot, league, day)];
    }

    // Back to the start state: empty texts, goals 0, not played.
    void clear();
    void clearLeague(LeagueId league);

private:
    static constexpr int index(int slot, LeagueId league, int day)
    {
        return (league * MatchdaySlots + day) * MatchSlots + slot;
    }
    std::array<Match, MatchSlots * LeagueCount * MatchdaySlots> m_matches{};
};

// True when the season holds at least one match of league: a league never
// loaded, or loaded from nothing, has none.
bool HasFixtures(const SeasonData &season, LeagueId league);

// The date of the first 8 characters "dd.mm.yy" of a kick-off text, years
// 20yy; invalid when they are no such date.
QDate KickOffDate(const QString &kickOff);

} // namespace fux
