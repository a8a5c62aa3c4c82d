#pragma once

// Season data made up for tests and benchmarks: complete double round robins
// with plausible results, and disorderly seasons full of ties and faults.

#include "core/League.h"
#include "core/Season.h"

#include <QString>
#include <random>

namespace fux::test {

// A complete season of league: every club meets every other twice, all
// matches played, one kick-off per week from 15.08.08.
inline void GenerateFullSeason(SeasonData &season, LeagueId league, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> goals(0, 4);
    const int clubs = TeamCount(league);
    const int rounds = clubs - 1;
    season.clearLeague(league);
    // Circle method: the last club stays, the others rotate.
    for (int round = 0; round < rounds; ++round) {
        for (int pair = 0; pair < clubs / 2; ++pair) {
            const int first = pair == 0 ? clubs - 1 : (round + pair) % rounds;
            const int second = (round - pair + rounds) % rounds;
            for (int half = 0; half < 2; ++half) {
                const int day = round + half * rounds;
                Match &match = season(pair, league, day);
                const bool swap = (half == 1) != (round % 2 == 1);
                match.Home = ClubName(league, swap ? second : first);
                match.Away = ClubName(league, swap ? first : second);
                match.HomeGoals = int16_t(goals(random));
                match.AwayGoals = int16_t(goals(random));
                match.Played = true;
                const QDate date = QDate(2008, 8, 15).addDays(7 * day);
                match.KickOff = date.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" 15:30");
            }
        }
    }
}

// A complete season in which every match ends 1:1: all clubs stay level, the
// hardest case for telling apart which ranks they can still reach.
inline void GenerateLevelSeason(SeasonData &season, LeagueId league, unsigned seed)
{
    GenerateFullSeason(season, league, seed);
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, league, day);
            if (match.Played)
                match.HomeGoals = match.AwayGoals = 1;
        }
    }
}

// A complete season of 0:0, 1:0, 0:1 and 1:1 alone: half the matches drawn,
// the clubs' points close together.
inline void GenerateNarrowSeason(SeasonData &season, LeagueId league, unsigned seed)
{
    GenerateFullSeason(season, league, seed);
    std::mt19937 random(seed ^ 0x5eedu);
    std::uniform_int_distribution<int> goal(0, 1);
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, league, day);
            if (match.Played) {
                match.HomeGoals = int16_t(goal(random));
                match.AwayGoals = int16_t(goal(random));
            }
        }
    }
}

// A disorderly season: mostly 0:0, 1:1 and narrow results, unplayed matches,
// clubs twice on one matchday, unknown and empty names, matches in the unused
// slot 9 and matchdays 35..38, and now and then goals near the 16-bit limit.
inline void GenerateTieRichSeason(SeasonData &season, LeagueId league, std::mt19937 &random)
{
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> club(0, ClubSlots - 1);
    auto name = [&]() -> QString {
        const int roll = percent(random);
        if (roll < 3)
            return QStringLiteral("Unbekannt");
        if (roll < 5)
            return QString();
        if (roll < 6)
            return ClubName(league, club(random)).toLower();
        return ClubName(league, club(random) % TeamCount(league));
    };
    auto goal = [&]() -> int16_t {
        const int roll = percent(random);
        if (roll < 45)
            return 0;
        if (roll < 85)
            return 1;
        if (roll < 97)
            return 2;
        if (roll < 99)
            return int16_t(3 + percent(random) % 5);
        return int16_t(30000 + percent(random));
    };
    const int usedDays = percent(random) < 80 ? MatchdayCount(league) : MatchdaySlots;
    for (int day = 0; day < MatchdaySlots; ++day) {
        const int usedSlots = percent(random) < 90 ? MatchesPerMatchday(league) : MatchSlots;
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, league, day);
            match = Match{};
            if (day >= usedDays || slot >= usedSlots)
                continue;
            match.Home = name();
            match.Away = name();
            if (percent(random) < 15) {
                match.HomeGoals = match.AwayGoals = -1;
                continue;
            }
            match.HomeGoals = goal();
            match.AwayGoals = goal();
            match.Played = true;
        }
    }
}

} // namespace fux::test
