// The report and HTML export of the real season: each computes the table twice.
#include "bench/BenchSeasons.h"
#include "core/League.h"
#include "core/Season.h"
#include "reports/HtmlExport.h"
#include "reports/PrintReport.h"

#include <benchmark/benchmark.h>

namespace {

// Parsing and the timestamp happen once outside the loop, so only BuildReport is timed, and each
// iteration gets the same input.
void BM_WholeReport(benchmark::State &state)
{
    const fux::SeasonData season = fux::bench::RealSeason(0);
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::BuildReport(season, 17, 0, true, true, now));
}
BENCHMARK(BM_WholeReport)->Unit(benchmark::kMicrosecond);

void BM_HtmlExportFile(benchmark::State &state)
{
    const fux::SeasonData season = fux::bench::RealSeason(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(fux::HtmlExportFileBytes(
            fux::HtmlExportText(season, 0, 16, 9, true, true, QStringLiteral("127.0.0.1:8809"))));
}
BENCHMARK(BM_HtmlExportFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
