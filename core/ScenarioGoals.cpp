/*
 * Turns a reach witness, which fixes only who wins each open match, into concrete scores that put
 * the club on the witness's rank in the table after matchday column + 1. It copies the season,
 * writes candidate scores into the copy, recomputes the overall table and reads the club's row.
 * Plain 1:0, 0:1 and 0:0 scores are tried first. Then tuned scores are tried at growing margins,
 * aimed at the clubs the plain attempt leaves level on points with the club. The first set that
 * reaches the rank is returned; when none does, the plain set is returned.
 */
#include "core/ScenarioGoals.h"

#include "core/Standings.h"

#include <array>

namespace fux {

namespace {

// Margins tried in turn; two digits is what a result box holds.
constexpr std::array<int16_t, 12> Margins{1, 2, 3, 4, 5, 7, 10, 15, 20, 30, 50, 99};

using ClubFlags = std::array<bool, ClubSlots>;

// The bounds check makes a side of -1, which counts for no club, read as not flagged.
bool flagged(const ClubFlags &flags, int club)
{
    return club >= 0 && club < ClubSlots && flags[club];
}

// Any sign other than '1' or '2' is scored as a 0:0 draw.
Score plainGoals(char outcome)
{
    switch (outcome) {
    case '1':
        return {1, 0};
    case '2':
        return {0, 1};
    default:
        return {0, 0};
    }
}

// The winner gets margin goals and the loser none, so homeWins false with margin 3 gives 0:3.
Score homeWinBy(bool homeWins, int16_t margin)
{
    return homeWins ? Score{margin, 0} : Score{0, margin};
}

// For the best end the club wins every tie: its wins and draws are big, and
// a rival (a club level on points) loses big against anyone but a rival. For
// the worst end the other way round.
Score tunedGoals(const OpenMatchOutcome &match, int club, bool best, const ClubFlags &rivals, int16_t margin)
{
    const bool clubHome = match.home == club;
    const bool clubAway = match.away == club;
    // A draw is margin:margin or 0:0. The club's own draws run high only for the best end. Other
    // draws run high only for the worst end and only when a rival plays. A high draw raises
    // GoalsFor without moving the goal difference.
    if (match.outcome == '0') {
        const bool high = (clubHome || clubAway) ? best
                                                 : !best && (flagged(rivals, match.home) || flagged(rivals, match.away));
        const int16_t goals = high ? margin : 0;
        return {goals, goals};
    }
    const bool homeWins = match.outcome == '1';
    // For the best end the club wins by margin and loses by 1; for the worst end it loses by
    // margin and wins by 1. Example: best, club at home, sign '1', margin 5 gives 5:0.
    if (clubHome || clubAway) {
        const bool clubWins = homeWins == clubHome;
        return homeWinBy(homeWins, clubWins == best ? margin : 1);
    }
    // Between two other clubs the win is big only when it hurts a rival (best end) or helps one
    // (worst end), and only against a non-rival.
    const int winner = homeWins ? match.home : match.away;
    const int loser = homeWins ? match.away : match.home;
    const bool big = best ? flagged(rivals, loser) && !flagged(rivals, winner)
                          : flagged(rivals, winner) && !flagged(rivals, loser);
    return homeWinBy(homeWins, big ? margin : 1);
}

// The witness's matchday is 1-based, while the season is indexed by 0-based matchday.
bool hasBothNames(const SeasonData &season, LeagueId league, const OpenMatchOutcome &match)
{
    const Match &m = season(match.slot, league, match.matchday - 1);
    return !m.Home.isEmpty() && !m.Away.isEmpty();
}

} // namespace

ScenarioScores ScenarioGoals(const SeasonData &season, LeagueId league, int club, int column, const ReachEnd &end,
                             bool best, const QDate &today)
{
    if (MatchdayCount(league) == 0 || club < 0 || club >= ClubSlots)
        return {};
    QList<OpenMatchOutcome> matches;
    // Witness entries outside the league's matchday or slot range, or without both names, are
    // dropped and get no score.
    for (const OpenMatchOutcome &match : end.witness) {
        if (match.matchday >= 1 && match.matchday <= MatchdayCount(league) && match.slot >= 0
            && match.slot < MatchesPerMatchday(league) && hasBothNames(season, league, match))
            matches.append(match);
    }
    if (matches.isEmpty())
        return {};

    // Only this copy is changed, never the caller's season. Each attempt rewrites every kept
    // match, so nothing carries over from the previous attempt.
    SeasonData trial = season;
    Standings table;
    const auto rankWith = [&](const auto &goalsOf) {
        for (const OpenMatchOutcome &match : matches)
            SetMatchScore(trial(match.slot, league, match.matchday - 1), goalsOf(match));
        // CalcTable takes the matchday by reference and may write back the one it used, so a local
        // copy is passed.
        int16_t day = int16_t(column + 1);
        CalcTable(trial, table, league, day, today);
        return table(league, club).Rank - 1;
    };
    // Ranks are 0-based and lower is better, so the best end needs a rank at most witnessRank and
    // the worst end at least witnessRank.
    const auto reached = [&](int rank) { return best ? rank <= end.witnessRank : rank >= end.witnessRank; };
    const auto scoresOf = [&](const auto &goalsOf) {
        ScenarioScores scores;
        for (const OpenMatchOutcome &match : matches)
            scores.append({match.matchday - 1, match.slot, goalsOf(match)});
        return scores;
    };

    const auto plain = [](const OpenMatchOutcome &match) { return plainGoals(match.outcome); };
    if (reached(rankWith(plain)))
        return scoresOf(plain);

    // Rivals are the clubs the witness leaves level on points with the club.
    ClubFlags rivals{};
    // table still holds the result of the plain attempt, so rivals are judged on those points.
    for (int other = 0; other < ClubSlots; ++other)
        rivals[other] = other != club && table(league, other).Points == table(league, club).Points;

    // Margins rise, so the smallest margin that reaches the rank is returned.
    for (const int16_t margin : Margins) {
        const auto tuned = [&](const OpenMatchOutcome &match) {
            return tunedGoals(match, club, best, rivals, margin);
        };
        if (reached(rankWith(tuned)))
            return scoresOf(tuned);
    }
    // No margin reached the rank, so the plain scores are returned.
    return scoresOf(plain);
}

} // namespace fux
