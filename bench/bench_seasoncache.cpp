// The cache form of a whole league: built, scrambled, unscrambled and read back.
#include "core/League.h"
#include "core/Season.h"
#include "core/StatusProgress.h"
#include "data/Coding.h"
#include "data/SeasonCache.h"
#include "data/SeasonParser.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

fux::SeasonData realSeason()
{
    fux::SeasonData season;
    QFile file(QStringLiteral(FUX_SHARED_SEASONS "/league0.txt"));
    if (file.open(QIODevice::ReadOnly)) {
        fux::Standings table;
        fux::SilentStatusProgress status;
        fux::ParseSeason(season, table, QString::fromLatin1(file.readAll()).trimmed(), status, 0);
    }
    return season;
}

void BM_BuildAndScramble(benchmark::State &state)
{
    const fux::SeasonData season = realSeason();
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::ScrambleText(fux::BuildCacheText(season, 0)));
}
BENCHMARK(BM_BuildAndScramble)->Unit(benchmark::kMicrosecond);

void BM_UnscrambleAndParse(benchmark::State &state)
{
    const QString stored = fux::ScrambleText(fux::BuildCacheText(realSeason(), 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::ParseCacheText(fux::ScrambleText(stored), 0));
}
BENCHMARK(BM_UnscrambleAndParse)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
