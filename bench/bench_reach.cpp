// Exact reachable ranks: one club's whole chart (every column after the
// current matchday, best and worst) on the real 1. and 2. Bundesliga as known
// after each matchday 1..33, and the hard made-up cases.
#include "bench/BenchSeasons.h"
#include "core/ReachableRanks.h"
#include "core/Standings.h"
#include "core/StatsChart.h"
#include "tests/testsupport/GeneratedSeasons.h"
#include "tests/testsupport/SeasonBuilder.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace fux;

namespace {

// The real season of a league as known after every matchday 1..33.
struct KnownAfter
{
    LeagueId league = 0;
    int after = 0;
    std::unique_ptr<SeasonData> season;
};

std::vector<KnownAfter> realSeasonsAfterEachMatchday(LeagueId league)
{
    std::vector<KnownAfter> result;
    const SeasonData whole = bench::RealSeason(league);
    for (int after = 1; after < MatchdayCount(league); ++after) {
        auto season = std::make_unique<SeasonData>(whole);
        test::UnplayAfter(*season, league, after);
        result.push_back({league, after, std::move(season)});
    }
    return result;
}

// Every club's whole chart after every matchday of a real league, each timed
// on its own; the counters give the median and the worst chart (the fastest
// of the runs of each chart, to keep other load out) and how many columns
// ended unproven.
void BM_RealSeasonCharts(benchmark::State &state)
{
    const LeagueId league = LeagueId(state.range(0));
    const std::vector<KnownAfter> seasons = realSeasonsAfterEachMatchday(league);
    if (bench::RealSeasonText(league).isEmpty()) {
        state.SkipWithError("the real 2008/09 season is not present");
        return;
    }
    const int clubs = TeamCount(league);
    std::vector<double> fastest(seasons.size() * size_t(clubs), 1e9);
    int64_t unproven = 0;
    for (auto _ : state) {
        unproven = 0;
        size_t at = 0;
        for (const KnownAfter &known : seasons) {
            for (int club = 0; club < clubs; ++club, ++at) {
                const auto start = std::chrono::steady_clock::now();
                const QList<ExactReachableColumn> chart = ExactReachableChart(*known.season, league, club, known.after);
                const auto end = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(chart.data());
                fastest[at] = std::min(fastest[at], std::chrono::duration<double, std::milli>(end - start).count());
                for (const ExactReachableColumn &column : chart)
                    unproven += column.proven() ? 0 : 1;
            }
        }
    }
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    state.counters["charts"] = double(sorted.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p90_ms"] = sorted[sorted.size() * 9 / 10];
    state.counters["worst_ms"] = sorted.back();
    state.counters["unproven"] = double(unproven);
}
BENCHMARK(BM_RealSeasonCharts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// One column on demand, as the statistics window would ask for it: the last
// column of the 2. Bundesliga's leader after matchday 20.
void BM_RealSeasonColumn(benchmark::State &state)
{
    SeasonData season = bench::RealSeason(1);
    test::UnplayAfter(season, 1, 20);
    const ExactReachableRanks engine(season, 1, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.column(0, 33).ranks());
}
BENCHMARK(BM_RealSeasonColumn)->Unit(benchmark::kMicrosecond);

// Building the engine from the season, once per window.
void BM_BuildEngine(benchmark::State &state)
{
    SeasonData season = bench::RealSeason(0);
    test::UnplayAfter(season, 0, 17);
    for (auto _ : state) {
        const ExactReachableRanks engine(season, 0, 17);
        benchmark::DoNotOptimize(engine.cur());
    }
}
BENCHMARK(BM_BuildEngine)->Unit(benchmark::kMicrosecond);

// A leader that won its first 19 matches while every other match ended
// level: 17 alike chasers, 15 matchdays left. Its whole chart.
void BM_RunawayLeaderChart(benchmark::State &state)
{
    SeasonData season;
    test::GenerateLevelSeason(season, 0, 3);
    for (int day = 0; day < 19; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, 0, day);
            if (match.Home == ClubName(0, 0))
                match.AwayGoals = 0;
            else if (match.Away == ClubName(0, 0))
                match.HomeGoals = 0;
        }
    }
    test::UnplayAfter(season, 0, 19);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExactReachableChart(season, 0, 0, 19).data());
}
BENCHMARK(BM_RunawayLeaderChart)->Unit(benchmark::kMillisecond);

// The bottom club of level seasons early on: every club on the same points
// after matchday 3, 31 matchdays left.
void BM_LevelSeasonBottomClubChart(benchmark::State &state)
{
    SeasonData season;
    test::GenerateLevelSeason(season, 1, 4);
    test::UnplayAfter(season, 1, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(ExactReachableChart(season, 1, 17, 3).data());
}
BENCHMARK(BM_LevelSeasonBottomClubChart)->Unit(benchmark::kMillisecond);

// The simple rule's whole chart, for scale.
void BM_SimpleRuleChart(benchmark::State &state)
{
    SeasonData season = bench::RealSeason(0);
    test::UnplayAfter(season, 0, 17);
    Standings table;
    int16_t matchday = 17;
    CalcTable(season, table, 0, matchday, QDate());
    for (auto _ : state) {
        for (int m = 17; m < 34; ++m)
            benchmark::DoNotOptimize(ReachableRanksAt(table, 0, 9, 17, m));
    }
}
BENCHMARK(BM_SimpleRuleChart)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
