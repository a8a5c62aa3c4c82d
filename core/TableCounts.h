#pragma once

#include "core/ClubNameIndex.h"
#include "core/Season.h"
#include "core/Standings.h"

#include <array>
#include <cstdint>

namespace fux {

// The counts of a league's 20 clubs, built up matchday by matchday. A table
// after matchday n is the sum of matchdays 1..n, so the rank history can add
// one matchday at a time instead of starting over for every table.
class TableCounts
{
public:
    explicit TableCounts(LeagueId league);

    // Which side of a match a club's count takes.
    enum Sides { HomeSide = 1, AwaySide = 2, BothSides = HomeSide | AwaySide };
    static constexpr uint32_t AllClubs = (1u << ClubSlots) - 1;

    // Adds matchday index day: every club counts its first played match of
    // the day in slot order, found by exact name (home before away). Only
    // the clubs of the mask count, and only where they play on one of the
    // sides; the match that is a club's first stays the same whatever is
    // counted. Returns the clubs whose match counted.
    uint32_t addMatchday(const SeasonData &season, int day, Sides sides = BothSides, uint32_t clubs = AllClubs);

    // Writes the counts of the league's 20 rows of table (names untouched),
    // with -99 points for empty slots and, when asked, the point deduction;
    // Rank is 0.
    void writeTo(Standings &table, bool withDeduction = true) const;

    // The four ranking keys of every club packed into one ordered number.
    using RankKeys = std::array<uint64_t, ClubSlots>;
    RankKeys rankKeys() const;

private:
    struct Counts
    {
        int won = 0;
        int drawn = 0;
        int lost = 0;
        int goalsFor = 0;
        int goalsAgainst = 0;
    };

    void add(int club, int16_t own, int16_t other);
    int16_t points(int club, bool withDeduction = true) const;

    LeagueId m_league;
    const ClubNameIndex *m_names;
    std::array<Counts, ClubSlots> m_clubs{};
};

// Points, GoalDiff, GoalsFor, Played of a row as one number whose order is the
// table's order of these keys (16-bit signed values).
uint64_t RankKey(int16_t points, int16_t goalDiff, int16_t goalsFor, int16_t played);

// The exchange ranking over the 20 keys; ranks receives Rank 1..20.
void RankByKeys(const TableCounts::RankKeys &keys, std::array<int16_t, ClubSlots> &ranks);

} // namespace fux
