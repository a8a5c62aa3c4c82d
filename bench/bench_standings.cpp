// Table and rank history computation times, beside the literal step-by-step
// computation they must agree with.
#include "bench/BenchSeasons.h"
#include "core/RankHistory.h"
#include "core/Standings.h"
#include "data/SeasonParser.h"
#include "tests/testsupport/GeneratedSeasons.h"
#include "tests/testsupport/ReferenceStandings.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace fux;

namespace {

// Real data for the 1. and 2. Bundesliga, generated full seasons for the rest.
const SeasonData &benchSeason()
{
    static const std::unique_ptr<SeasonData> season = [] {
        auto data = std::make_unique<SeasonData>();
        Standings names;
        SilentStatusProgress status;
        for (LeagueId league = 0; league < LeagueCount; ++league) {
            const QString text = league < 2 ? bench::RealSeasonText(league) : QString();
            if (!text.isEmpty())
                ParseSeason(*data, names, text, status, league);
            else
                test::GenerateFullSeason(*data, league, unsigned(2008 + league));
        }
        return data;
    }();
    return *season;
}

void BM_CalcTable(benchmark::State &state)
{
    const SeasonData &season = benchSeason();
    Standings table;
    for (auto _ : state) {
        int16_t matchday = 34;
        CalcTable(season, table, 0, matchday, QDate(2009, 6, 1));
        benchmark::DoNotOptimize(table(0, 0).Rank);
    }
}
BENCHMARK(BM_CalcTable)->Unit(benchmark::kMicrosecond);

// The same with every name in a string of its own, as after a cache load,
// where no name shares its text with the club list.
void BM_CalcTable_OwnNameStrings(benchmark::State &state)
{
    auto season = std::make_unique<SeasonData>(benchSeason());
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = (*season)(slot, 0, day);
            match.Home = QString(match.Home.constData(), match.Home.size());
            match.Away = QString(match.Away.constData(), match.Away.size());
        }
    }
    Standings table;
    for (auto _ : state) {
        int16_t matchday = 34;
        CalcTable(*season, table, 0, matchday, QDate(2009, 6, 1));
        benchmark::DoNotOptimize(table(0, 0).Rank);
    }
}
BENCHMARK(BM_CalcTable_OwnNameStrings)->Unit(benchmark::kMicrosecond);

void BM_CalcTable_Reference(benchmark::State &state)
{
    const SeasonData &season = benchSeason();
    Standings table;
    for (auto _ : state) {
        test::ReferenceCalcTable(season, table, 0, 34);
        benchmark::DoNotOptimize(table(0, 0).Rank);
    }
}
BENCHMARK(BM_CalcTable_Reference)->Unit(benchmark::kMicrosecond);

void BM_BuildRankHistory(benchmark::State &state)
{
    const SeasonData &season = benchSeason();
    auto history = std::make_unique<RankHistoryTable>();
    for (auto _ : state) {
        BuildRankHistory(season, *history);
        benchmark::DoNotOptimize((*history)(0, 0, 33));
    }
}
BENCHMARK(BM_BuildRankHistory)->Unit(benchmark::kMillisecond);

// The same with a callback after every club, as the statistics window runs it.
void BM_BuildRankHistory_WithCallback(benchmark::State &state)
{
    const SeasonData &season = benchSeason();
    auto history = std::make_unique<RankHistoryTable>();
    int calls = 0;
    const std::function<void()> letEventsThrough = [&calls] { ++calls; };
    for (auto _ : state) {
        BuildRankHistory(season, *history, letEventsThrough);
        benchmark::DoNotOptimize(calls);
    }
}
BENCHMARK(BM_BuildRankHistory_WithCallback)->Unit(benchmark::kMillisecond);

// 228 literal tables in fresh zeroed Standings, as the rank history is described.
void BM_BuildRankHistory_Reference(benchmark::State &state)
{
    const SeasonData &season = benchSeason();
    auto history = std::make_unique<RankHistoryTable>();
    for (auto _ : state) {
        for (LeagueId league = 0; league < LeagueCount; ++league) {
            for (int16_t matchday = 1; matchday <= MatchdaySlots; ++matchday) {
                auto table = std::make_unique<Standings>();
                test::ReferenceCalcTable(season, *table, league, matchday);
                for (int club = 0; club < ClubSlots; ++club)
                    (*history)(league, club, matchday - 1) = (*table)(league, club).Rank;
            }
        }
        benchmark::DoNotOptimize((*history)(0, 0, 33));
    }
}
BENCHMARK(BM_BuildRankHistory_Reference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
