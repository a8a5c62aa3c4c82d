#pragma once

#include "core/League.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fux {

// How an open match ends, by points alone (goals are not looked at).
enum class MatchOutcome : int8_t { HomeWin, Draw, AwayWin };

// The Toto sign of an outcome: '1' home win, '0' draw, '2' away win.
char TotoSign(MatchOutcome outcome);

// A match without a result. A side of -1 earns points for no club of the
// race (a name outside the club list, or a club that already has a match
// counted on that matchday). A club against itself counts as home side only.
struct RaceMatch
{
    int8_t home = -1;
    int8_t away = -1;
};

// The clubs 0..clubs-1 of a league with the points they hold and the matches
// still open; only points count (3 for a win, 1 for a draw).
struct PointsRace
{
    int clubs = 0;
    std::array<int, ClubSlots> points{};
    std::vector<RaceMatch> open;
};

// One extreme of a club's final place: how many other clubs are counted in
// the best outcome found, the proven limit, and that outcome.
struct RaceExtreme
{
    int count = 0;
    // No outcome counts fewer (FewestAbove) or more (MostLevelOrAbove) clubs;
    // equals count once the search has closed the gap.
    int bound = 0;
    std::vector<MatchOutcome> outcomes; // one per open match, in the race's order
    int64_t work = 0;                   // search nodes spent

    bool proven() const { return count == bound; }
};

// Search nodes one extreme may spend before it gives up; the real seasons
// need a few hundred at most.
inline constexpr int64_t DefaultRaceBudget = 50000;

// The fewest other clubs that can end with more points than club.
RaceExtreme FewestAbove(const PointsRace &race, int club, int64_t budget = DefaultRaceBudget);

// The most other clubs that can end with at least as many points as club.
RaceExtreme MostLevelOrAbove(const PointsRace &race, int club, int64_t budget = DefaultRaceBudget);

// The points of every club once the open matches end as outcomes says.
std::array<int, ClubSlots> FinalPoints(const PointsRace &race, const std::vector<MatchOutcome> &outcomes);

// Other clubs of the race with more / at least as many points as club.
int ClubsAbove(const std::array<int, ClubSlots> &points, int clubs, int club);
int ClubsLevelOrAbove(const std::array<int, ClubSlots> &points, int clubs, int club);

} // namespace fux
