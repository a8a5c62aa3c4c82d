// From the statistics command to the drawn chart: the rank histories of all
// leagues (letting events through after every club, as the window does), then
// the three drawing steps executed on the chart image.
#include "bench/BenchSeasons.h"
#include "core/League.h"
#include "core/RankHistory.h"
#include "core/Season.h"
#include "core/Session.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"
#include "paint/ChartPainter.h"
#include "core/StatsChart.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <functional>

using namespace fux;

namespace {
// The real seasons on 23.03.2009, as the statistics window sees them.
Session &benchSession()
{
    // A function-local static keeps the parsed seasons and rank history across all benchmarks.
    // loadRealSeasons fills it once, and every build overwrites its rank history in place.
    static Session session;
    return session;
}

// A league whose file cannot be read is skipped and stays at its default season data. The fixed
// date makes session.today, and with it each chart state, the same in every run.
void loadRealSeasons()
{
    Session &session = benchSession();
    SilentStatusProgress status;
    for (LeagueId league : {0, 1}) {
        const QString text = bench::RealSeasonText(league);
        if (!text.isEmpty())
            ParseSeason(session.season(), session.table(), text, status, league);
    }
    session.setFixedToday(QDate(2009, 3, 23));
}

// The default empty std::function lets BM_DrawChart build the history once without any event
// handling.
void buildRankHistory(const std::function<void()> &letEventsThrough = {})
{
    Session &session = benchSession();
    BuildRankHistory(session.season(), session.rankHistory(), letEventsThrough);
}

void drawChart(QImage &image, LeagueId league, int club)
{
    const Session &session = benchSession();
    ChartPainter painter(image);
    StatsChart chart(painter, session.zoneColours(), session.rankHistory());
    // The chart state is worked out from the league's season as of the session's today. Draw
    // produces steps that the painter then runs on the image.
    painter.execute(chart.Draw(league, club, ChartStateFor(session.season(), league, session.today())));
}

void BM_BuildRankHistory(benchmark::State &state)
{
    // The processEvents call after every club is part of the measured time, as it is in the
    // window.
    for (auto _ : state)
        buildRankHistory([] { QCoreApplication::processEvents(); });
}
BENCHMARK(BM_BuildRankHistory)->Unit(benchmark::kMillisecond);

void BM_DrawChart(benchmark::State &state)
{
    // Built once before the loop, so only drawing is timed. The image is reused, so each iteration
    // paints over the last one.
    buildRankHistory();
    QImage image(585, 257, QImage::Format_RGB32);
    for (auto _ : state)
        drawChart(image, 0, 9);
}
BENCHMARK(BM_DrawChart)->Unit(benchmark::kMillisecond);

void BM_CommandToDrawnChart(benchmark::State &state)
{
    QImage image(585, 257, QImage::Format_RGB32);
    // Both steps are timed together, giving the cost from the statistics command to the finished
    // chart.
    for (auto _ : state) {
        buildRankHistory([] { QCoreApplication::processEvents(); });
        drawChart(image, 0, 9);
    }
}
BENCHMARK(BM_CommandToDrawnChart)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    // This must be set before QGuiApplication is built, because the platform plugin is chosen
    // during construction. Offscreen drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Loaded before benchmark::Initialize, so the parsing falls outside every timed loop.
    loadRealSeasons();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
