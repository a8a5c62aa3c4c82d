// The cache form of a whole league: built, scrambled, unscrambled and read back.
#include "bench/BenchSeasons.h"
#include "core/League.h"
#include "core/Season.h"
#include "core/StatusProgress.h"
#include "data/CacheText.h"
#include "data/Coding.h"
#include "data/io/SeasonCache.h"

#include <benchmark/benchmark.h>

namespace {

// Each iteration builds the cache text of league 0 and scrambles it. If the season file is
// unreadable, this times an empty season.
void BM_BuildAndScramble(benchmark::State &state)
{
    const fux::SeasonData season = fux::bench::RealSeason(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::ScrambleText(fux::BuildCacheText(season, 0)));
}
BENCHMARK(BM_BuildAndScramble)->Unit(benchmark::kMicrosecond);

void BM_UnscrambleAndParse(benchmark::State &state)
{
    // ScrambleText applied to the scrambled form undoes it. The loop times that pass together with
    // ParseCacheText.
    const QString stored = fux::ScrambleText(fux::BuildCacheText(fux::bench::RealSeason(0), 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::ParseCacheText(fux::ScrambleText(stored), 0));
}
BENCHMARK(BM_UnscrambleAndParse)->Unit(benchmark::kMicrosecond);

// The two steps of the start-up's read of a cache, one league each.
void BM_Unscramble(benchmark::State &state)
{
    // The scrambled text is made once before the loop, so only the unscrambling pass is timed.
    const QString stored = fux::ScrambleText(fux::BuildCacheText(fux::bench::RealSeason(0), 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::ScrambleText(stored));
}
BENCHMARK(BM_Unscramble)->Unit(benchmark::kMicrosecond);

void BM_ParseLeague(benchmark::State &state)
{
    // Plain cache text, so this times ParseLeagueCacheText alone, the second step of the start-up
    // read.
    const QString text = fux::BuildCacheText(fux::bench::RealSeason(0), 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::ParseLeagueCacheText(text));
}
BENCHMARK(BM_ParseLeague)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
