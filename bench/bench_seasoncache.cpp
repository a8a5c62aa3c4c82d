// The cache form of a whole league: built, scrambled, unscrambled and read back.
#include "bench/BenchSeasons.h"
#include "core/League.h"
#include "core/Season.h"
#include "core/StatusProgress.h"
#include "data/Coding.h"
#include "data/io/SeasonCache.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildAndScramble(benchmark::State &state)
{
    const fux::SeasonData season = fux::bench::RealSeason(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::ScrambleText(fux::BuildCacheText(season, 0)));
}
BENCHMARK(BM_BuildAndScramble)->Unit(benchmark::kMicrosecond);

void BM_UnscrambleAndParse(benchmark::State &state)
{
    const QString stored = fux::ScrambleText(fux::BuildCacheText(fux::bench::RealSeason(0), 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::ParseCacheText(fux::ScrambleText(stored), 0));
}
BENCHMARK(BM_UnscrambleAndParse)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
