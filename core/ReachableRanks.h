#pragma once

#include "core/League.h"
#include "core/PointsRace.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatsChart.h"

#include <QList>
#include <cstdint>
#include <vector>

namespace fux {

// How one open match ends in a witness.
struct OpenMatchOutcome
{
    int16_t matchday = 0; // 1-based
    int8_t slot = 0;      // match slot 0..9 of the matchday
    int8_t home = -1;     // club index; -1 when the side counts for no club
    int8_t away = -1;
    char outcome = '0'; // Toto sign: '1' home win, '0' draw, '2' away win

    bool operator==(const OpenMatchOutcome &) const = default;
};

// An ending of every open match of matchdays 1..k, in matchday and slot order.
using ReachWitness = QList<OpenMatchOutcome>;

// One end of a column's reachable range.
struct ReachEnd
{
    int rank = 0;        // 0-based row: exact when proven, else the simple rule's
    bool proven = false; // the search closed the gap within its budget
    int witnessRank = 0; // the 0-based row the witness gives (rank when proven)
    ReachWitness witness;
};

// The reachable rows of one club at the end of matchday column + 1, judged by
// points alone over every ending of the open matches up to that matchday:
// best counts the clubs that must end with more points, worst the clubs that
// can end with at least as many.
struct ExactReachableColumn
{
    int column = 0; // 0-based chart column
    ReachEnd best;
    ReachEnd worst;

    bool proven() const { return best.proven && worst.proven; }
    ReachableRanks ranks() const { return {best.rank, worst.rank}; }
};

// The exact reachable ranks of a league's clubs, column by column on demand.
// Built once from the season (which it does not keep); cur is the current
// matchday, whose table the simple rule of an unproven column starts from.
class ExactReachableRanks
{
public:
    ExactReachableRanks(const SeasonData &season, LeagueId league, int cur, int64_t budget = DefaultRaceBudget);

    LeagueId league() const { return m_league; }
    int cur() const { return m_cur; }

    // column 0..MatchdaySlots-1, normally cur..MatchdayCount-1.
    ExactReachableColumn column(int club, int column) const;
    // Every column after the current matchday: cur..MatchdayCount-1.
    QList<ExactReachableColumn> chart(int club) const;

    // Points after the results of matchdays 1..matchday and the matches of
    // those matchdays still without a result.
    PointsRace raceAfter(int matchday) const;
    // The open matches of raceAfter(matchday) ending as outcomes says.
    ReachWitness witness(int matchday, const std::vector<MatchOutcome> &outcomes) const;

private:
    // Every match that counts, the way the table counts it: a club's first
    // match of a matchday in slot order, open matches taking their clubs too.
    struct Fixture
    {
        int16_t day = 0; // 0-based
        int8_t slot = 0;
        int8_t home = -1;
        int8_t away = -1;
        bool open = false;
        int8_t homePoints = 0;
        int8_t awayPoints = 0;
    };

    ReachEnd end(const RaceExtreme &extreme, int simpleRank, int matchday) const;

    LeagueId m_league;
    int m_cur;
    int64_t m_budget;
    int m_clubs;
    std::vector<Fixture> m_fixtures;
    Standings m_standings; // after cur, for the simple rule
};

// One column of one club; builds the whole engine, so for several columns use
// ExactReachableRanks.
ExactReachableColumn ExactReachableRanksAt(const SeasonData &season, LeagueId league, int club, int cur, int column);

// Every column of one club after the current matchday cur.
QList<ExactReachableColumn> ExactReachableChart(const SeasonData &season, LeagueId league, int club, int cur);

} // namespace fux
