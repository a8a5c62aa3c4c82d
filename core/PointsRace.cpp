#include "core/PointsRace.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

namespace fux {

namespace {

// The matches of one pair of clubs are interchangeable as far as points go, so
// the search treats them as one group that ends as (wins of a, wins of b) with
// the rest drawn. Up to 9 matches give 55 such endings, which fit one 64-bit
// set; a longer series is split into several groups.
constexpr int MaxGroupMatches = 9;
constexpr int MaxCombos = 64;

struct Combo
{
    int8_t winsA = 0;
    int8_t winsB = 0;
    int8_t pointsA = 0;
    int8_t pointsB = 0;
};

struct ComboTable
{
    std::array<std::array<Combo, MaxCombos>, MaxGroupMatches + 1> combos{};
    std::array<int8_t, MaxGroupMatches + 1> count{};
    // The combos of a size with a given number of draws.
    std::array<std::array<uint64_t, MaxGroupMatches + 1>, MaxGroupMatches + 1> drawMask{};
    // The combo of a size with given wins of a and of b; -1 when there is none.
    std::array<std::array<std::array<int8_t, MaxGroupMatches + 1>, MaxGroupMatches + 1>, MaxGroupMatches + 1> index{};
};

constexpr ComboTable makeComboTable()
{
    ComboTable table;
    for (auto &bySize : table.index)
        for (auto &byWinsA : bySize)
            byWinsA.fill(-1);
    for (int size = 0; size <= MaxGroupMatches; ++size) {
        int n = 0;
        for (int winsA = 0; winsA <= size; ++winsA) {
            for (int winsB = 0; winsA + winsB <= size; ++winsB) {
                const int draws = size - winsA - winsB;
                table.drawMask[size][draws] |= uint64_t(1) << n;
                table.index[size][winsA][winsB] = int8_t(n);
                table.combos[size][n++] = Combo{int8_t(winsA), int8_t(winsB), int8_t(3 * winsA + draws),
                                                int8_t(3 * winsB + draws)};
            }
        }
        table.count[size] = int8_t(n);
    }
    return table;
}

constexpr ComboTable Combos = makeComboTable();

// Which way the limit of every club points: at most (no club may pass the
// chosen club) or at least (every club must reach it).
enum class Direction { AtMost, AtLeast };

enum class SearchResult { Feasible, Infeasible, OutOfBudget };

// Search nodes of the first run of a search; later runs get multiples.
constexpr int64_t RestartUnit = 64;

// Rounds of hitting sets before a contest turns to counting every set.
constexpr int HittingSetRounds = 48;

// The search nodes one question may spend, shared by all its searches.
class WorkBudget
{
public:
    explicit WorkBudget(int64_t limit)
        : m_limit(limit)
    {
    }

    // Counts one node; false once the budget is used up.
    bool spend() { return ++m_spent <= m_limit; }
    bool exhausted() const { return m_spent >= m_limit; }
    int64_t spent() const { return m_spent; }

private:
    int64_t m_limit;
    int64_t m_spent = 0;
};

struct Group
{
    int8_t a = 0;
    int8_t b = 0;
    int8_t size = 0;
};

struct Side
{
    int16_t group = 0;
    int8_t side = 0; // 0: the club is a of the group, 1: b
};

int pointsOf(const Combo &combo, int side)
{
    return side == 0 ? combo.pointsA : combo.pointsB;
}

int drawsOf(int size, int combo)
{
    const Combo &c = Combos.combos[size][combo];
    return size - c.winsA - c.winsB;
}

// The combo in which side wins every match of a group of size.
int winAllCombo(int size, int side)
{
    // Combos run winsA-major; (size, 0) is last, (0, size) is index size.
    return side == 0 ? Combos.count[size] - 1 : size;
}

// The least intake (see GroupSearch::intake) that lets a club with matches
// open, draws among them in [fewest, most], meet a need of points (at least:
// its points; at most: 3 per match less what it may gain). With d draws it
// needs ceil((need - d) / 3) wins, or ceil((need - 2d) / 3) losses; -1 when
// no number of draws makes it.
int leastIntake(Direction direction, int need, int matches, int fewest, int most)
{
    const int perDraw = direction == Direction::AtLeast ? 1 : 2;
    int least = -1;
    for (int d = fewest; d <= most; ++d) {
        const int rest = need - perDraw * d;
        const int decided = rest > 0 ? (rest + 2) / 3 : 0;
        if (decided + d > matches)
            continue;
        const int value = 6 * decided + 3 * d;
        if (least < 0 || value < least)
            least = value;
    }
    return least;
}

// Whether some ending of the groups keeps every club within its limit. Once
// the number of draws of every group is fixed, what is left is which side
// wins each other match, and that is a flow: so the search branches on draw
// counts only and settles each node by trying to complete it as a flow, with
// bounds propagation on every club's point sum and a flow relaxation of the
// open groups to cut off branches early.
class GroupSearch
{
public:
    GroupSearch(Direction direction, std::vector<int> limits, std::vector<Group> groups)
        : m_direction(direction)
        , m_limits(std::move(limits))
        , m_groups(std::move(groups))
        , m_sides(m_limits.size())
    {
        for (size_t g = 0; g < m_groups.size(); ++g) {
            m_sides[m_groups[g].a].push_back({int16_t(g), 0});
            m_sides[m_groups[g].b].push_back({int16_t(g), 1});
        }
    }

    // The relaxation over all endings: 0 when it holds, else the clubs that
    // cannot meet their limits together, whatever the other clubs do.
    uint32_t relaxationViolators() const { return relaxation(fullDomains()).violators; }

    struct Outcome
    {
        SearchResult result = SearchResult::Infeasible;
        std::vector<int> combos; // of every group, when feasible
    };

    // Depth first with restarts: a run that goes astray early can spend its
    // whole budget below one bad choice, so runs get node limits growing in
    // the Luby sequence and every run after the first breaks ties at random.
    // A run that ends within its limit has searched its tree completely.
    Outcome search(WorkBudget &budget)
    {
        for (int run = 0;; ++run) {
            m_noise = run > 0;
            m_runLeft = RestartUnit * luby(run + 1);
            std::vector<uint64_t> domains = fullDomains();
            Outcome outcome = dfs(domains, budget);
            if (outcome.result != SearchResult::OutOfBudget || budget.exhausted())
                return outcome;
        }
    }

private:
    struct Range
    {
        int lo = 0;
        int hi = 0;
    };

    // Units every group hands out to its two clubs (a's share in [lo, hi], b
    // gets the rest of flex) on top of the clubs' base loads; every load must
    // stay at most or reach at least its target.
    struct Sharing
    {
        std::vector<int> flex;
        std::vector<int> lo;
        std::vector<int> hi;
        std::vector<int> share;
        std::vector<int> load;
        std::vector<int> target;
    };

    std::vector<uint64_t> fullDomains() const
    {
        std::vector<uint64_t> domains(m_groups.size());
        for (size_t g = 0; g < m_groups.size(); ++g) {
            const int count = Combos.count[m_groups[g].size];
            domains[g] = count == 64 ? ~uint64_t(0) : (uint64_t(1) << count) - 1;
        }
        return domains;
    }

    Range range(uint64_t domain, int size, int side) const
    {
        Range r{1000, -1};
        for (uint64_t bits = domain; bits; bits &= bits - 1) {
            const int p = pointsOf(Combos.combos[size][std::countr_zero(bits)], side);
            r.lo = std::min(r.lo, p);
            r.hi = std::max(r.hi, p);
        }
        return r;
    }

    Range sum(const std::vector<uint64_t> &domains, int club) const
    {
        Range total;
        for (const Side &s : m_sides[club]) {
            const Range r = range(domains[s.group], m_groups[s.group].size, s.side);
            total.lo += r.lo;
            total.hi += r.hi;
        }
        return total;
    }

    int otherClub(const Side &s) const { return s.side == 0 ? m_groups[s.group].b : m_groups[s.group].a; }

    // The draw counts a domain still allows, as a bit set.
    static uint32_t drawCounts(uint64_t domain, int size)
    {
        uint32_t counts = 0;
        for (uint64_t bits = domain; bits; bits &= bits - 1)
            counts |= 1u << drawsOf(size, std::countr_zero(bits));
        return counts;
    }

    // Narrows the domains until every club's sum can still meet its limit in
    // every remaining combo. A club that meets it whatever happens gives the
    // others the most it can: it wins all (at most) or loses all (at least).
    bool propagate(std::vector<uint64_t> &domains) const
    {
        const bool atMost = m_direction == Direction::AtMost;
        uint32_t pending = (1u << m_sides.size()) - 1;
        while (pending) {
            const int club = std::countr_zero(pending);
            pending &= pending - 1;
            if (m_sides[club].empty())
                continue;
            const Range total = sum(domains, club);
            const int limit = m_limits[club];
            if (atMost ? total.lo > limit : total.hi < limit)
                return false;
            if (atMost ? total.hi <= limit : total.lo >= limit) {
                for (const Side &s : m_sides[club]) {
                    uint64_t &domain = domains[s.group];
                    if (std::has_single_bit(domain))
                        continue;
                    const int size = m_groups[s.group].size;
                    const uint64_t dominant = uint64_t(1) << winAllCombo(size, atMost ? s.side : 1 - s.side);
                    if (domain & dominant) {
                        domain = dominant;
                        pending |= 1u << otherClub(s);
                    }
                }
                continue;
            }
            const int slack = atMost ? limit - total.lo : total.hi - limit;
            for (const Side &s : m_sides[club]) {
                uint64_t &domain = domains[s.group];
                const int size = m_groups[s.group].size;
                const Range r = range(domain, size, s.side);
                uint64_t kept = 0;
                for (uint64_t bits = domain; bits; bits &= bits - 1) {
                    const int c = std::countr_zero(bits);
                    const int p = pointsOf(Combos.combos[size][c], s.side);
                    if (atMost ? p <= r.lo + slack : p >= r.hi - slack)
                        kept |= uint64_t(1) << c;
                }
                if (kept != domain) {
                    domain = kept;
                    pending |= 1u << otherClub(s) | 1u << club;
                }
            }
        }
        return true;
    }

    // Shares the units out, first evening out the room of the two clubs of
    // every group, then moving units along chains of groups from clubs over
    // their target to clubs with room. Returns 0, or on failure the clubs from
    // which no unit can move (at most) or to which none can (at least):
    // together they cannot meet their targets.
    uint32_t shareOut(Sharing &s, Direction mode) const
    {
        const bool atMost = mode == Direction::AtMost;
        const size_t clubs = m_sides.size();
        const size_t groups = m_groups.size();
        s.share.assign(groups, 0);
        for (size_t g = 0; g < groups; ++g) {
            const Group &group = m_groups[g];
            const int roomA = atMost ? s.target[group.a] - s.load[group.a] : s.load[group.a] - s.target[group.a];
            const int roomB = atMost ? s.target[group.b] - s.load[group.b] : s.load[group.b] - s.target[group.b];
            const int wanted = atMost ? (s.flex[g] + roomA - roomB) / 2 : (s.flex[g] + roomB - roomA) / 2;
            s.share[g] = std::clamp(wanted, s.lo[g], s.hi[g]);
            s.load[group.a] += s.share[g];
            s.load[group.b] += s.flex[g] - s.share[g];
        }
        // Units the club on side can hand to its partner in group g.
        auto movable = [&](int g, int side) { return side == 0 ? s.share[g] - s.lo[g] : s.hi[g] - s.share[g]; };
        auto excess = [&](int club) { return atMost ? s.load[club] - s.target[club] : s.target[club] - s.load[club]; };

        std::array<int, ClubSlots> parent{};
        std::array<int, ClubSlots> parentSide{};
        std::array<int, ClubSlots> queue{};
        for (size_t start = 0; start < clubs; ++start) {
            while (excess(int(start)) > 0) {
                uint32_t seen = 1u << start;
                int head = 0;
                int tail = 0;
                queue[tail++] = int(start);
                int target = -1;
                while (head < tail && target < 0) {
                    const int u = queue[head++];
                    for (const Side &side : m_sides[u]) {
                        const int v = otherClub(side);
                        if (seen & (1u << v))
                            continue;
                        // At most: u hands units to v. At least: v hands units to u.
                        const int cap = atMost ? movable(side.group, side.side) : movable(side.group, 1 - side.side);
                        if (cap <= 0)
                            continue;
                        seen |= 1u << v;
                        parent[v] = u;
                        parentSide[v] = side.group * 2 + side.side;
                        if (excess(v) < 0) {
                            target = v;
                            break;
                        }
                        queue[tail++] = v;
                    }
                }
                if (target < 0)
                    return seen;
                int amount = std::min(excess(int(start)), -excess(target));
                for (int v = target; v != int(start); v = parent[v]) {
                    const int side = parentSide[v] % 2;
                    amount = std::min(amount, movable(parentSide[v] / 2, atMost ? side : 1 - side));
                }
                for (int v = target; v != int(start); v = parent[v]) {
                    const int g = parentSide[v] / 2;
                    const int side = parentSide[v] % 2; // the side of parent[v] in g
                    // At most parent[v] hands units to v, at least v to parent[v].
                    s.share[g] += (atMost ? side == 1 : side == 0) ? amount : -amount;
                    const int moved = atMost ? amount : -amount;
                    s.load[parent[v]] -= moved;
                    s.load[v] += moved;
                }
            }
        }
        return 0;
    }

    // What a club takes from a combo in the relaxation, in half points: 6 for
    // every match it wins (at least) or loses (at most), 3 for every draw. A
    // group gives 6 per match whatever happens, so only the split between its
    // clubs is open.
    int intake(int size, int combo, int side) const
    {
        const Combo &c = Combos.combos[size][combo];
        const int own = side == 0 ? c.winsA : c.winsB;
        const int other = side == 0 ? c.winsB : c.winsA;
        return 6 * (m_direction == Direction::AtLeast ? own : other) + 3 * drawsOf(size, combo);
    }

    // A necessary condition: the intake of every group, relaxed to any split
    // between its two clubs within what each can get, can be shared out so
    // that every club gets its least intake. It sees that a point is lost in
    // a draw and that wins come in threes.
    struct Relaxed
    {
        uint32_t violators = 0;  // 0 when the relaxation holds
        std::vector<int> shareA; // a's intake of every group in the sharing found
    };

    Relaxed relaxation(const std::vector<uint64_t> &domains) const
    {
        const bool atMost = m_direction == Direction::AtMost;
        const size_t clubs = m_sides.size();
        const size_t groups = m_groups.size();
        Sharing s;
        s.target.resize(clubs);
        for (size_t j = 0; j < clubs; ++j) {
            int fixedPoints = 0;
            int fixedIntake = 0;
            int open = 0;
            int fewest = 0;
            int most = 0;
            for (const Side &side : m_sides[j]) {
                const uint64_t domain = domains[side.group];
                const int size = m_groups[side.group].size;
                if (std::has_single_bit(domain)) {
                    const int c = std::countr_zero(domain);
                    fixedPoints += pointsOf(Combos.combos[size][c], side.side);
                    fixedIntake += intake(size, c, side.side);
                    continue;
                }
                const uint32_t counts = drawCounts(domain, size);
                open += size;
                fewest += std::countr_zero(counts);
                most += 31 - std::countl_zero(counts);
            }
            const int rest = m_limits[j] - fixedPoints;
            const int need = atMost ? 3 * open - rest : rest;
            const int least = leastIntake(m_direction, need, open, fewest, most);
            if (least < 0)
                return {1u << j, {}};
            s.target[j] = fixedIntake + least;
        }
        s.flex.resize(groups);
        s.lo.resize(groups);
        s.hi.resize(groups);
        s.load.assign(clubs, 0);
        std::vector<int> base(groups);
        for (size_t g = 0; g < groups; ++g) {
            const Group &group = m_groups[g];
            Range ra{1000, -1}, rb{1000, -1};
            for (uint64_t bits = domains[g]; bits; bits &= bits - 1) {
                const int c = std::countr_zero(bits);
                const int a = intake(group.size, c, 0);
                const int b = intake(group.size, c, 1);
                ra.lo = std::min(ra.lo, a);
                ra.hi = std::max(ra.hi, a);
                rb.lo = std::min(rb.lo, b);
                rb.hi = std::max(rb.hi, b);
            }
            s.load[group.a] += ra.lo;
            s.load[group.b] += rb.lo;
            base[g] = ra.lo;
            s.flex[g] = 6 * group.size - ra.lo - rb.lo;
            s.lo[g] = std::max(0, s.flex[g] - (rb.hi - rb.lo));
            s.hi[g] = std::min(s.flex[g], ra.hi - ra.lo);
        }
        Relaxed relaxed;
        relaxed.violators = shareOut(s, Direction::AtLeast);
        if (relaxed.violators)
            return relaxed;
        relaxed.shareA.resize(groups);
        for (size_t g = 0; g < groups; ++g)
            relaxed.shareA[g] = base[g] + s.share[g];
        return relaxed;
    }

    // At most, a second view of the same groups: every group gives at least
    // its fewest points, split within what each club can get, and no club
    // may pass its limit. It sees clubs that cannot lose enough.
    bool pointsRelaxation(const std::vector<uint64_t> &domains) const
    {
        const size_t groups = m_groups.size();
        Sharing s;
        s.target = m_limits;
        s.flex.resize(groups);
        s.lo.resize(groups);
        s.hi.resize(groups);
        s.load.assign(m_sides.size(), 0);
        for (size_t g = 0; g < groups; ++g) {
            const Group &group = m_groups[g];
            const Range ra = range(domains[g], group.size, 0);
            const Range rb = range(domains[g], group.size, 1);
            int lowTotal = 1000;
            for (uint64_t bits = domains[g]; bits; bits &= bits - 1) {
                const Combo &c = Combos.combos[group.size][std::countr_zero(bits)];
                lowTotal = std::min(lowTotal, c.pointsA + c.pointsB);
            }
            s.load[group.a] += ra.lo;
            s.load[group.b] += rb.lo;
            s.flex[g] = lowTotal - ra.lo - rb.lo;
            s.lo[g] = std::max(0, s.flex[g] - (rb.hi - rb.lo));
            s.hi[g] = std::min(s.flex[g], ra.hi - ra.lo);
        }
        return shareOut(s, Direction::AtMost) == 0;
    }

    // How a completion picks the draw count of a group that has several left.
    enum class DrawChoice { NearestRelaxed, Fewest, Most };

    // The draw count of group g a completion takes.
    int drawsFor(const std::vector<uint64_t> &domains, int g, DrawChoice choice, const std::vector<int> &shareA) const
    {
        const int size = m_groups[g].size;
        const uint32_t counts = drawCounts(domains[g], size);
        if (choice == DrawChoice::Fewest || std::has_single_bit(counts))
            return std::countr_zero(counts);
        if (choice == DrawChoice::Most)
            return 31 - std::countl_zero(counts);
        int best = -1;
        int bestDistance = 0;
        for (uint32_t bits = counts; bits; bits &= bits - 1) {
            const int draws = std::countr_zero(bits);
            for (uint64_t combos = domains[g] & Combos.drawMask[size][draws]; combos; combos &= combos - 1) {
                const int distance = std::abs(intake(size, std::countr_zero(combos), 0) - shareA[g]);
                if (best < 0 || distance < bestDistance) {
                    best = draws;
                    bestDistance = distance;
                }
            }
        }
        return best;
    }

    // Completes the domains with one draw count in every group by choosing
    // who wins the other matches: each club needs enough wins for its limit
    // (at least) or may have only so many (at most), a flow over the groups.
    // Exact once every group has one draw count left. The combo of every
    // group, or nothing.
    std::optional<std::vector<int>> complete(const std::vector<uint64_t> &domains, DrawChoice choice,
                                             const std::vector<int> &shareA) const
    {
        const bool atMost = m_direction == Direction::AtMost;
        const size_t clubs = m_sides.size();
        const size_t groups = m_groups.size();
        Sharing s;
        s.flex.resize(groups);
        s.lo.resize(groups);
        s.hi.resize(groups);
        s.load.assign(clubs, 0);
        std::vector<int> draws(groups);
        std::vector<int> clubDraws(clubs, 0);
        for (size_t g = 0; g < groups; ++g) {
            const int size = m_groups[g].size;
            draws[g] = drawsFor(domains, int(g), choice, shareA);
            const uint64_t chosen = domains[g] & Combos.drawMask[size][draws[g]];
            int lo = 1000;
            int hi = -1;
            for (uint64_t bits = chosen; bits; bits &= bits - 1) {
                const int winsA = Combos.combos[size][std::countr_zero(bits)].winsA;
                lo = std::min(lo, winsA);
                hi = std::max(hi, winsA);
            }
            s.flex[g] = size - draws[g];
            s.lo[g] = lo;
            s.hi[g] = hi;
            clubDraws[m_groups[g].a] += draws[g];
            clubDraws[m_groups[g].b] += draws[g];
        }
        s.target.resize(clubs);
        for (size_t j = 0; j < clubs; ++j) {
            const int rest = m_limits[j] - clubDraws[j];
            if (atMost && rest < 0)
                return std::nullopt;
            s.target[j] = atMost ? rest / 3 : rest > 0 ? (rest + 2) / 3 : 0;
        }
        if (shareOut(s, m_direction))
            return std::nullopt;
        std::vector<int> combos(groups);
        for (size_t g = 0; g < groups; ++g) {
            const int size = m_groups[g].size;
            const int c = Combos.index[size][s.share[g]][s.flex[g] - s.share[g]];
            // The wins of a draw count form a run in every domain the search
            // makes; a gap would need another completion.
            if (c < 0 || !(domains[g] & (uint64_t(1) << c)))
                return std::nullopt;
            combos[g] = c;
        }
        return combos;
    }

    // 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, ... for i = 1, 2, ...
    static int64_t luby(int64_t i)
    {
        for (int64_t k = 1;; ++k) {
            const int64_t full = (int64_t(1) << k) - 1;
            if (i == full)
                return int64_t(1) << (k - 1);
            if (i < full)
                return luby(i - (full >> 1));
        }
    }

    uint32_t random()
    {
        m_random = m_random * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(m_random >> 33);
    }

    Outcome dfs(std::vector<uint64_t> &domains, WorkBudget &budget)
    {
        if (!budget.spend() || --m_runLeft < 0)
            return {SearchResult::OutOfBudget, {}};
        if (!propagate(domains))
            return {};
        const Relaxed relaxed = relaxation(domains);
        if (relaxed.violators)
            return {};
        if (m_direction == Direction::AtMost && !pointsRelaxation(domains))
            return {};
        const std::vector<int> &shareA = relaxed.shareA;
        for (const DrawChoice choice : {DrawChoice::NearestRelaxed, DrawChoice::Fewest, DrawChoice::Most}) {
            if (auto completed = complete(domains, choice, shareA))
                return {SearchResult::Feasible, std::move(*completed)};
        }

        const bool atMost = m_direction == Direction::AtMost;
        // Among the groups whose draw count is still open, one of the club
        // with the least room, against the partner with the least room.
        std::vector<int> slack(m_sides.size(), 1 << 20);
        for (size_t j = 0; j < m_sides.size(); ++j) {
            if (m_sides[j].empty())
                continue;
            const Range total = sum(domains, int(j));
            slack[j] = atMost ? m_limits[j] - total.lo : total.hi - m_limits[j];
        }
        int g = -1;
        for (size_t h = 0; h < m_groups.size(); ++h) {
            if (std::has_single_bit(drawCounts(domains[h], m_groups[h].size)))
                continue;
            auto key = [&](size_t x) {
                const int a = slack[m_groups[x].a];
                const int b = slack[m_groups[x].b];
                return std::pair(std::min(a, b), std::max(a, b));
            };
            if (g < 0 || key(h) < key(size_t(g)) || (m_noise && key(h) == key(size_t(g)) && random() % 2))
                g = int(h);
        }
        if (g < 0)
            return {};
        // Draw counts nearest the relaxed sharing first; on a tie fewer draws
        // (at least, a draw loses a point) or more (at most, it gives fewer).
        const int size = m_groups[g].size;
        const uint32_t counts = drawCounts(domains[g], size);
        std::array<std::pair<int, int>, MaxGroupMatches + 1> order;
        int n = 0;
        for (uint32_t bits = counts; bits; bits &= bits - 1) {
            const int draws = std::countr_zero(bits);
            int distance = 1000;
            for (uint64_t combos = domains[g] & Combos.drawMask[size][draws]; combos; combos &= combos - 1)
                distance = std::min(distance, std::abs(intake(size, std::countr_zero(combos), 0) - shareA[g]));
            order[n++] = {distance * 16 + (atMost ? MaxGroupMatches - draws : draws), draws};
        }
        std::sort(order.begin(), order.begin() + n);
        if (m_noise && n > 1 && random() % 4 == 0)
            std::swap(order[0], order[1 + random() % (n - 1)]);
        for (int i = 0; i < n; ++i) {
            std::vector<uint64_t> child = domains;
            child[g] &= Combos.drawMask[size][order[i].second];
            Outcome outcome = dfs(child, budget);
            if (outcome.result != SearchResult::Infeasible)
                return outcome;
        }
        return {};
    }

    Direction m_direction;
    std::vector<int> m_limits;
    std::vector<Group> m_groups;
    std::vector<std::vector<Side>> m_sides;
    int64_t m_runLeft = 0;
    bool m_noise = false;
    uint64_t m_random = 0x9E3779B97F4A7C15ull;
};

// The smallest set of elements that meets every core (bit masks over at most
// 20 elements), trying the elements in order of preference first.
class HittingSet
{
public:
    HittingSet(const std::vector<uint32_t> &cores, const std::vector<int> &preference, int elements)
        : m_cores(cores)
        , m_preference(preference)
        , m_best(elements >= 32 ? ~0u : (1u << elements) - 1)
        , m_bestSize(elements)
    {
    }

    uint32_t solve()
    {
        step(0, 0, 0);
        return m_best;
    }

private:
    void step(uint32_t chosen, uint32_t forbidden, int size)
    {
        // The unmet core with the fewest elements still allowed, and a lower
        // bound from unmet cores that share no allowed element.
        int pick = -1;
        int pickCount = 99;
        uint32_t used = 0;
        int disjoint = 0;
        for (size_t i = 0; i < m_cores.size(); ++i) {
            const uint32_t core = m_cores[i];
            if (core & chosen)
                continue;
            const uint32_t allowed = core & ~forbidden;
            if (!allowed)
                return;
            const int count = std::popcount(allowed);
            if (count < pickCount) {
                pickCount = count;
                pick = int(i);
            }
            if (!(allowed & used)) {
                used |= allowed;
                ++disjoint;
            }
        }
        if (pick < 0) {
            if (size < m_bestSize) {
                m_best = chosen;
                m_bestSize = size;
            }
            return;
        }
        if (size + std::max(disjoint, 1) >= m_bestSize)
            return;
        uint32_t allowed = m_cores[pick] & ~forbidden;
        for (const int element : m_preference) {
            const uint32_t bit = 1u << element;
            if (!(allowed & bit))
                continue;
            step(chosen | bit, forbidden, size + 1);
            forbidden |= bit;
        }
    }

    const std::vector<uint32_t> &m_cores;
    const std::vector<int> &m_preference;
    uint32_t m_best;
    int m_bestSize;
};

// The clubs still in question once the clear cases are settled, and the open
// matches among them.
struct Contest
{
    struct Match
    {
        int a = 0; // the home club, a local index
        int b = 0; // the away club
        int open = 0; // index in the race's open matches
    };

    Direction direction = Direction::AtMost;
    std::vector<int> clubs;  // race index of every local club
    std::vector<int> limits; // at most: points it may gain; at least: points it needs
    std::vector<Match> matches;
};

// Points limits and groups of the clubs in members (a mask over the contest's
// clubs). Clubs left out win (at most) or lose (at least) against members.
struct Subproblem
{
    std::vector<int> local;  // contest index -> subproblem index, -1 outside
    std::vector<int> member; // subproblem index -> contest index
    std::vector<int> limits;
    std::vector<Group> groups;
    std::vector<std::vector<int>> groupMatches; // contest match indices of a group
};

Subproblem buildSubproblem(const Contest &contest, uint32_t members)
{
    Subproblem sub;
    const int n = int(contest.clubs.size());
    sub.local.assign(n, -1);
    for (int j = 0; j < n; ++j) {
        if (members & (1u << j)) {
            sub.local[j] = int(sub.member.size());
            sub.member.push_back(j);
            sub.limits.push_back(contest.limits[j]);
        }
    }
    std::vector<int> groupOfPair(size_t(n) * n, -1);
    for (size_t m = 0; m < contest.matches.size(); ++m) {
        const Contest::Match &match = contest.matches[m];
        const int a = sub.local[match.a];
        const int b = sub.local[match.b];
        if (a < 0 && b < 0)
            continue;
        if (a < 0 || b < 0) {
            // Against a club left out: a member that must reach its points wins.
            if (contest.direction == Direction::AtLeast)
                sub.limits[a < 0 ? b : a] -= 3;
            continue;
        }
        const int lo = std::min(a, b);
        const int hi = std::max(a, b);
        int &g = groupOfPair[size_t(lo) * n + hi];
        if (g < 0 || sub.groups[g].size == MaxGroupMatches) {
            g = int(sub.groups.size());
            sub.groups.push_back({int8_t(lo), int8_t(hi), 0});
            sub.groupMatches.emplace_back();
        }
        ++sub.groups[g].size;
        sub.groupMatches[g].push_back(int(m));
    }
    return sub;
}

struct ContestAnswer
{
    int leftBound = 0;                  // no set leaves fewer clubs out
    std::vector<MatchOutcome> outcomes; // per contest match, for the best set found
};

// The ending of match in which winner (a contest club) wins.
MatchOutcome outcomeFor(const Contest::Match &match, int winner)
{
    return winner == match.a ? MatchOutcome::HomeWin : MatchOutcome::AwayWin;
}

// A set of clubs the relaxation finds unable to keep within their limits
// together (violators, in subproblem indices), made as small as the relaxation
// allows: clubs in the least trouble are dropped while the rest still fail.
// Small sets rule out far more choices of the clubs to leave out.
uint32_t shrinkCore(const Contest &contest, const Subproblem &sub, uint32_t violators,
                    const std::vector<int> &preference)
{
    uint32_t core = 0;
    for (uint32_t bits = violators; bits; bits &= bits - 1)
        core |= 1u << sub.member[std::countr_zero(bits)];
    for (auto it = preference.rbegin(); it != preference.rend(); ++it) {
        const uint32_t trial = core & ~(1u << *it);
        if (trial == core || !trial)
            continue;
        const Subproblem smaller = buildSubproblem(contest, trial);
        const uint32_t smallerViolators =
            GroupSearch(contest.direction, smaller.limits, smaller.groups).relaxationViolators();
        if (!smallerViolators)
            continue;
        core = 0;
        for (uint32_t bits = smallerViolators; bits; bits &= bits - 1)
            core |= 1u << smaller.member[std::countr_zero(bits)];
    }
    return core;
}

// A quick necessary condition for a set of contest clubs, the relaxation's
// condition for the set as a whole: the matches among them give 6 half points
// each, and every member needs its least intake from them (clubs left out
// win against members at most and lose to them at least). Quick enough to run
// over every set of a size, which sets with many alike clubs need: proving
// that no 7 of 17 level chasers catch a leader takes every 7-set.
class CountingBound
{
public:
    explicit CountingBound(const Contest &contest)
        : m_direction(contest.direction)
        , m_limits(contest.limits)
        , m_degree(contest.clubs.size(), 0)
        , m_planes(contest.clubs.size())
    {
        std::vector<std::vector<int>> count(m_limits.size(), std::vector<int>(m_limits.size(), 0));
        for (const Contest::Match &m : contest.matches) {
            ++count[m.a][m.b];
            ++count[m.b][m.a];
            ++m_degree[m.a];
            ++m_degree[m.b];
        }
        for (size_t j = 0; j < m_limits.size(); ++j)
            for (size_t i = 0; i < m_limits.size(); ++i)
                for (int plane = 0; plane < Planes; ++plane)
                    if (count[j][i] & (1 << plane))
                        m_planes[j][plane] |= 1u << i;
        for (const int degree : m_degree)
            m_most = std::max(m_most, degree);
        m_least.assign(size_t(3 * m_most + 1) * (m_most + 1), -1);
        for (int matches = 0; matches <= m_most; ++matches)
            for (int need = 0; need <= 3 * matches; ++need)
                m_least[size_t(need) * (m_most + 1) + matches] = leastIntake(m_direction, need, matches, 0, matches);
    }

    // Half points the members lack; at most 0 when the count allows them.
    int shortfall(uint32_t members) const
    {
        int demand = 0;
        int matches = 0;
        for (uint32_t bits = members; bits; bits &= bits - 1) {
            const int j = std::countr_zero(bits);
            int among = 0;
            for (int plane = 0; plane < Planes; ++plane)
                among += std::popcount(m_planes[j][plane] & members) << plane;
            matches += among;
            const int need = m_direction == Direction::AtLeast ? m_limits[j] - 3 * (m_degree[j] - among)
                                                               : 3 * among - m_limits[j];
            if (need <= 0)
                continue;
            if (need > 3 * among)
                return Impossible;
            demand += m_least[size_t(need) * (m_most + 1) + among];
        }
        return demand - 3 * matches; // every match was counted from both sides
    }

    static constexpr int Impossible = 1 << 20;

private:
    // Bit planes of the number of matches between two clubs; a contest
    // horizon holds at most 38 matchdays.
    static constexpr int Planes = 6;

    Direction m_direction;
    std::vector<int> m_limits;
    std::vector<int> m_degree;
    std::vector<std::array<uint32_t, Planes>> m_planes;
    int m_most = 0;
    std::vector<int> m_least; // leastIntake by (need, matches)
};

// Many alike clubs make for many small variants of the same failure; then
// every set of each size, from the largest the lower bound leftBound allows
// down, is counted, and those the count allows are tried, the most room
// first, until trySet finds one. Returns the lower bound raised by every size
// found impossible.
template<typename TrySet>
int sweepSizes(const Contest &contest, const std::vector<uint32_t> &cores, WorkBudget &budget, int leftBound,
               TrySet &&trySet)
{
    const int n = int(contest.clubs.size());
    const uint32_t all = (1u << n) - 1;
    const CountingBound counting(contest);
    for (int size = n - leftBound; size >= 0 && !budget.exhausted(); --size) {
        std::vector<std::pair<int, uint32_t>> candidates;
        int64_t counted = 0;
        for (uint32_t members = (1u << size) - 1; !budget.exhausted();) {
            if ((++counted & 255) == 0)
                budget.spend();
            bool known = false;
            for (const uint32_t core : cores)
                known |= (members & core) == core;
            const int shortfall = known ? CountingBound::Impossible : counting.shortfall(members);
            if (shortfall <= 0)
                candidates.push_back({shortfall, members});
            if (members == 0)
                break;
            // The next set of the same size (Gosper's hack).
            const uint32_t low = members & -members;
            const uint32_t ripple = members + low;
            members = (((ripple ^ members) >> 2) / low) | ripple;
            if (members > all)
                break;
        }
        std::sort(candidates.begin(), candidates.end());
        for (const auto &[shortfall, members] : candidates) {
            if (budget.exhausted())
                return leftBound;
            const Subproblem sub = buildSubproblem(contest, members);
            GroupSearch search(contest.direction, sub.limits, sub.groups);
            if (!search.relaxationViolators() && trySet(members, sub, search))
                return n - size;
        }
        if (budget.exhausted())
            return leftBound;
        leftBound = n - size + 1;
    }
    return leftBound;
}

// The largest set of contest clubs that can all keep within their limits, by
// implicit hitting sets: the clubs to leave out must meet every set of clubs
// known not to manage together (from the relaxation's cuts or from a failed
// search); the smallest such choice that passes the search is optimal.
ContestAnswer solveContest(const Contest &contest, WorkBudget &budget)
{
    const int n = int(contest.clubs.size());
    const uint32_t all = n >= 32 ? ~0u : (1u << n) - 1;
    std::vector<int> degree(n, 0);
    for (const Contest::Match &m : contest.matches) {
        ++degree[m.a];
        ++degree[m.b];
    }
    // Leave out first the clubs in the most trouble.
    std::vector<int> preference(n);
    for (int j = 0; j < n; ++j)
        preference[j] = j;
    auto trouble = [&](int j) {
        const double reach = 3.0 * degree[j];
        return contest.direction == Direction::AtMost ? -contest.limits[j] / reach : contest.limits[j] / reach;
    };
    std::stable_sort(preference.begin(), preference.end(), [&](int x, int y) { return trouble(x) > trouble(y); });

    ContestAnswer answer;
    std::vector<uint32_t> cores;
    uint32_t solvedMembers = 0;
    std::vector<int> solvedCombos;
    Subproblem solvedSub;
    bool solved = false;
    // Tries one set: true once it is decided, found feasible or not.
    auto trySet = [&](uint32_t members, const Subproblem &sub, GroupSearch &search) {
        GroupSearch::Outcome outcome = search.search(budget);
        if (outcome.result != SearchResult::Feasible)
            return false;
        solved = true;
        solvedMembers = members;
        solvedCombos = std::move(outcome.combos);
        solvedSub = sub;
        return true;
    };
    int rounds = 0;
    while (rounds++ < HittingSetRounds && budget.spend()) {
        const uint32_t left = HittingSet(cores, preference, n).solve();
        answer.leftBound = std::popcount(left);
        const uint32_t members = all & ~left;
        Subproblem sub = buildSubproblem(contest, members);
        GroupSearch search(contest.direction, sub.limits, sub.groups);
        if (const uint32_t violators = search.relaxationViolators()) {
            cores.push_back(shrinkCore(contest, sub, violators, preference));
            continue;
        }
        if (trySet(members, sub, search) || budget.exhausted())
            break;
        cores.push_back(members);
    }
    // Many alike clubs make for many small variants of the same failure; then
    // every set of each size from the largest possible down is counted, and
    // those the count allows are tried, the most room first.
    if (!solved && !budget.exhausted())
        answer.leftBound = sweepSizes(contest, cores, budget, answer.leftBound, trySet);

    answer.outcomes.assign(contest.matches.size(), MatchOutcome::HomeWin);
    const bool atMost = contest.direction == Direction::AtMost;
    // Without a proven set, nobody is kept: every club left out, and the
    // matches among them do not matter.
    if (!solved)
        solvedSub = buildSubproblem(contest, 0);
    for (size_t m = 0; m < contest.matches.size(); ++m) {
        const Contest::Match &match = contest.matches[m];
        const bool aIn = solvedMembers & (1u << match.a);
        const bool bIn = solvedMembers & (1u << match.b);
        if (aIn != bIn) {
            const int member = aIn ? match.a : match.b;
            const int outsider = aIn ? match.b : match.a;
            answer.outcomes[m] = outcomeFor(match, atMost ? outsider : member);
        }
    }
    for (size_t g = 0; g < solvedSub.groups.size(); ++g) {
        const Combo &combo = Combos.combos[solvedSub.groups[g].size][solvedCombos[g]];
        const int groupA = solvedSub.member[solvedSub.groups[g].a];
        int winsA = combo.winsA;
        int winsB = combo.winsB;
        for (const int m : solvedSub.groupMatches[g]) {
            const Contest::Match &match = contest.matches[m];
            const int clubA = groupA;
            const int clubB = groupA == match.a ? match.b : match.a;
            if (winsA > 0) {
                --winsA;
                answer.outcomes[m] = outcomeFor(match, clubA);
            } else if (winsB > 0) {
                --winsB;
                answer.outcomes[m] = outcomeFor(match, clubB);
            } else {
                answer.outcomes[m] = MatchOutcome::Draw;
            }
        }
    }
    return answer;
}

enum class Status : int8_t { Open, Counted, Uncounted };

// Both questions as one: the chosen club takes its best (at most) or worst
// (at least) ending, the clubs whose case is clear are settled in the way that
// helps most, and the rest is a contest.
RaceExtreme solveExtreme(const PointsRace &race, int club, int64_t budget, Direction direction)
{
    RaceExtreme result;
    if (club < 0 || club >= race.clubs || race.clubs > ClubSlots)
        return result;
    const bool atMost = direction == Direction::AtMost;
    const size_t matches = race.open.size();
    result.outcomes.assign(matches, MatchOutcome::Draw);

    // Points the chosen club ends with, and for every other club the points it
    // may still gain (at most) or must still gain (at least).
    int own = race.points[club];
    std::array<int, ClubSlots> gained{};
    std::vector<int> active;
    auto win = [&](size_t m, bool home) { result.outcomes[m] = home ? MatchOutcome::HomeWin : MatchOutcome::AwayWin; };
    auto inRace = [&](int j) { return j >= 0 && j < race.clubs; };
    for (size_t m = 0; m < matches; ++m) {
        const RaceMatch &match = race.open[m];
        const bool homeIsClub = match.home == club;
        if (homeIsClub || match.away == club) {
            // The chosen club wins all for its best place and loses all for its worst.
            win(m, homeIsClub == atMost);
            const int other = homeIsClub ? match.away : match.home;
            if (atMost)
                own += 3;
            else if (inRace(other))
                gained[other] += 3;
            continue;
        }
        const bool home = inRace(match.home);
        const bool away = inRace(match.away) && match.away != match.home;
        if (home && away) {
            active.push_back(int(m));
        } else if (home || away) {
            // A match of one club alone: it loses (at most) or wins (at least).
            win(m, home != atMost);
            if (!atMost)
                gained[home ? match.home : match.away] += 3;
        }
    }
    std::array<int, ClubSlots> limit{};
    for (int j = 0; j < race.clubs; ++j)
        limit[j] = own - race.points[j] - gained[j];

    // Settle the clear cases until none is left. At most: a club already above
    // wins all its matches, and so does a club that cannot pass even so. At
    // least: a club already level loses all, and so does one that cannot
    // catch up even winning all; its opponents take the three points.
    std::array<Status, ClubSlots> status{};
    status[club] = Status::Uncounted;
    std::array<int, ClubSlots> degree{};
    std::vector<char> live(matches, 0);
    for (const int m : active) {
        live[m] = 1;
        ++degree[race.open[m].home];
        ++degree[race.open[m].away];
    }
    int counted = 0;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int j = 0; j < race.clubs; ++j) {
            if (status[j] != Status::Open)
                continue;
            Status settled = Status::Open;
            if (atMost) {
                if (limit[j] < 0)
                    settled = Status::Counted;
                else if (limit[j] >= 3 * degree[j])
                    settled = Status::Uncounted;
            } else {
                if (limit[j] <= 0)
                    settled = Status::Counted;
                else if (limit[j] > 3 * degree[j])
                    settled = Status::Uncounted;
            }
            if (settled == Status::Open)
                continue;
            status[j] = settled;
            counted += settled == Status::Counted ? 1 : 0;
            changed = true;
            for (const int m : active) {
                if (!live[m])
                    continue;
                const RaceMatch &match = race.open[m];
                if (match.home != j && match.away != j)
                    continue;
                live[m] = 0;
                const int other = match.home == j ? match.away : match.home;
                --degree[j];
                --degree[other];
                // At most j wins, at least j loses.
                win(m, (match.home == j) == atMost);
                if (!atMost)
                    limit[other] -= 3;
            }
        }
    }

    Contest contest;
    contest.direction = direction;
    std::array<int, ClubSlots> local{};
    for (int j = 0; j < race.clubs; ++j) {
        local[j] = -1;
        if (status[j] == Status::Open) {
            local[j] = int(contest.clubs.size());
            contest.clubs.push_back(j);
            contest.limits.push_back(limit[j]);
        }
    }
    for (const int m : active) {
        if (!live[m])
            continue;
        const RaceMatch &match = race.open[m];
        contest.matches.push_back({local[match.home], local[match.away], m});
    }
    WorkBudget work(budget);
    const ContestAnswer answer = solveContest(contest, work);
    result.work = work.spent();
    for (size_t i = 0; i < contest.matches.size(); ++i)
        result.outcomes[contest.matches[i].open] = answer.outcomes[i];

    const std::array<int, ClubSlots> points = FinalPoints(race, result.outcomes);
    if (atMost) {
        result.count = ClubsAbove(points, race.clubs, club);
        result.bound = counted + answer.leftBound;
    } else {
        result.count = ClubsLevelOrAbove(points, race.clubs, club);
        result.bound = counted + int(contest.clubs.size()) - answer.leftBound;
    }
    return result;
}

} // namespace

char TotoSign(MatchOutcome outcome)
{
    switch (outcome) {
    case MatchOutcome::HomeWin: return '1';
    case MatchOutcome::Draw: return '0';
    case MatchOutcome::AwayWin: return '2';
    }
    return '0';
}

RaceExtreme FewestAbove(const PointsRace &race, int club, int64_t budget)
{
    return solveExtreme(race, club, budget, Direction::AtMost);
}

RaceExtreme MostLevelOrAbove(const PointsRace &race, int club, int64_t budget)
{
    return solveExtreme(race, club, budget, Direction::AtLeast);
}

std::array<int, ClubSlots> FinalPoints(const PointsRace &race, const std::vector<MatchOutcome> &outcomes)
{
    std::array<int, ClubSlots> points = race.points;
    for (size_t m = 0; m < race.open.size() && m < outcomes.size(); ++m) {
        const RaceMatch &match = race.open[m];
        const int home = outcomes[m] == MatchOutcome::HomeWin ? 3 : outcomes[m] == MatchOutcome::Draw ? 1 : 0;
        const int away = outcomes[m] == MatchOutcome::AwayWin ? 3 : outcomes[m] == MatchOutcome::Draw ? 1 : 0;
        if (match.home >= 0 && match.home < ClubSlots)
            points[match.home] += home;
        if (match.away >= 0 && match.away < ClubSlots && match.away != match.home)
            points[match.away] += away;
    }
    return points;
}

int ClubsAbove(const std::array<int, ClubSlots> &points, int clubs, int club)
{
    int count = 0;
    for (int j = 0; j < clubs; ++j)
        count += j != club && points[j] > points[club] ? 1 : 0;
    return count;
}

int ClubsLevelOrAbove(const std::array<int, ClubSlots> &points, int clubs, int club)
{
    int count = 0;
    for (int j = 0; j < clubs; ++j)
        count += j != club && points[j] >= points[club] ? 1 : 0;
    return count;
}

} // namespace fux
