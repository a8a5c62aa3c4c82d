/*
 * Adds up won, drawn and lost matches and goals for each of a league's club slots from played
 * matches, one matchday at a time, and turns the sums into table rows or packed ranking keys.
 * addMatchday maps match names to club slots through the league's ClubNameIndex and feeds each
 * match to add; writeTo and rankKeys only read the sums, so every wanted matchday is added before
 * them. RankKey packs four signed keys into one unsigned number, and RankByKeys gives ranks by
 * comparing those numbers.
 */
#include "core/TableCounts.h"

#include <bit>

namespace fux {

namespace {
// Points written for a slot the name index reports as empty, whatever that slot has counted.
constexpr int16_t EmptySlotPoints = -99;
} // namespace

TableCounts::TableCounts(LeagueId league)
    : m_league(league)
    , m_names(ClubNameIndex::of(league))
{
}

// One match from the club's side: own goals are its goals for, other its goals against, and the
// comparison picks win, draw or loss.
void TableCounts::add(int club, int16_t own, int16_t other)
{
    Counts &counts = m_clubs[club];
    counts.goalsFor += own;
    counts.goalsAgainst += other;
    if (own > other)
        ++counts.won;
    else if (own == other)
        ++counts.drawn;
    else
        ++counts.lost;
}

uint32_t TableCounts::addMatchday(const SeasonData &season, int day, Sides sides, uint32_t clubs)
{
    // No name index or a day outside the season adds nothing and reports no club.
    if (!m_names || day < 0 || day >= MatchdaySlots)
        return 0;
    uint32_t counted = 0;
    uint32_t added = 0;
    for (int slot = 0; slot < MatchSlots; ++slot) {
        const Match &match = season(slot, m_league, day);
        if (!match.Played)
            continue;
        // A name can match several slots, so home and away are bit masks of slots; counted holds
        // the slots already matched this day, so each slot takes only its first played match in
        // slot order.
        uint32_t home = m_names->slotsNamed(match.Home) & ~counted;
        // counted grows before the sides and clubs masks apply, so a club left out here still uses
        // up its first match and cannot take a later one instead.
        counted |= home;
        uint32_t away = m_names->slotsNamed(match.Away) & ~counted;
        counted |= away;
        home = (sides & HomeSide) ? home & clubs : 0;
        away = (sides & AwaySide) ? away & clubs : 0;
        added |= home | away;
        // home &= home - 1 clears the lowest set bit and countr_zero names that slot, e.g. 0b1010
        // adds slots 1 and 3.
        for (; home; home &= home - 1)
            add(std::countr_zero(home), match.HomeGoals, match.AwayGoals);
        for (; away; away &= away - 1)
            add(std::countr_zero(away), match.AwayGoals, match.HomeGoals);
    }
    return added;
}

// Counts wrap like the 16-bit fields they end in.
int16_t TableCounts::points(int club, bool withDeduction) const
{
    const Counts &counts = m_clubs[club];
    // Three per win, one per draw; e.g. 10 wins and 4 draws give 34 before any deduction.
    int16_t points = int16_t(int16_t(counts.won) * 3 + int16_t(counts.drawn));
    if (m_names->emptySlots() & (1u << club))
        points = EmptySlotPoints;
    return withDeduction ? int16_t(points - PointDeduction(m_league, club)) : points;
}

// Rank stays 0 here and is set by the ranking that follows.
void TableCounts::writeTo(Standings &table, bool withDeduction) const
{
    for (int club = 0; club < ClubSlots; ++club) {
        const Counts &counts = m_clubs[club];
        StandingRow &row = table(m_league, club);
        row.Won = int16_t(counts.won);
        row.Drawn = int16_t(counts.drawn);
        row.Lost = int16_t(counts.lost);
        row.GoalsFor = int16_t(counts.goalsFor);
        row.GoalsAgainst = int16_t(counts.goalsAgainst);
        // The difference is taken from the truncated 16-bit goals, so it matches the two stored
        // fields.
        row.GoalDiff = int16_t(row.GoalsFor - row.GoalsAgainst);
        row.Points = points(club, withDeduction);
        row.Played = int16_t(row.Won + row.Drawn + row.Lost);
        row.Rank = 0;
    }
}

TableCounts::RankKeys TableCounts::rankKeys() const
{
    RankKeys keys;
    for (int club = 0; club < ClubSlots; ++club) {
        const Counts &counts = m_clubs[club];
        const int16_t goalsFor = int16_t(counts.goalsFor);
        // Uses the points with the deduction, as points defaults to it.
        keys[club] = RankKey(points(club), int16_t(goalsFor - int16_t(counts.goalsAgainst)), goalsFor,
                             int16_t(int16_t(counts.won) + int16_t(counts.drawn) + int16_t(counts.lost)));
    }
    return keys;
}

uint64_t RankKey(int16_t points, int16_t goalDiff, int16_t goalsFor, int16_t played)
{
    // Adding 32768 turns the signed range into 0..65535 in the same order, e.g. -1 becomes 32767
    // and 0 becomes 32768, so the unsigned packed number compares like the keys.
    auto biased = [](int16_t value) { return uint64_t(uint16_t(int32_t(value) + 32768)); };
    // Points take the top 16 bits, so they decide first, then goal difference, goals for and
    // played.
    return biased(points) << 48 | biased(goalDiff) << 32 | biased(goalsFor) << 16 | biased(played);
}

// Each visit of a pair runs the four key steps Played, GoalsFor, GoalDiff,
// Points; the last key that differs decides, which is the lexicographic order
// of the packed key. So one comparison per visit gives the same exchanges.
// A pass without any exchange leaves the ranks as they are, and so would
// every later pass.
void RankByKeys(const TableCounts::RankKeys &keys, std::array<int16_t, ClubSlots> &ranks)
{
    // Starts from slot order, so clubs with equal keys keep the order of their slots unless other
    // exchanges move them.
    for (int i = 0; i < ClubSlots; ++i)
        ranks[i] = int16_t(i + 1);
    // At most 20 passes run; the loop stops early after a pass without exchange.
    for (int pass = 0; pass < 20; ++pass) {
        bool exchanged = false;
        for (int a = 0; a < ClubSlots; ++a) {
            const uint64_t keyA = keys[a];
            int16_t rankA = ranks[a];
            for (int b = 0; b < ClubSlots; ++b) {
                if (b == a)
                    continue;
                const uint64_t keyB = keys[b];
                const int16_t rankB = ranks[b];
                // Exchanges when the larger key holds the larger rank number, e.g. key 20 with
                // rank 2 against key 10 with rank 1 swaps, giving the larger key rank 1; equal
                // keys never exchange.
                const bool exchange = keyA != keyB && (keyA > keyB) == (rankA > rankB);
                exchanged |= exchange;
                ranks[b] = exchange ? rankA : rankB;
                // rankA is carried through the inner loop and written back after it, so later
                // pairs of a already see its new rank.
                rankA = exchange ? rankB : rankA;
            }
            ranks[a] = rankA;
        }
        if (!exchanged)
            break;
    }
}

} // namespace fux
