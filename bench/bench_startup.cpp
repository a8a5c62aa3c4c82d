// Whole-process start-up of fux0809 until its main window has painted, with
// every league served from the cache, against the same executable showing a
// bare window. Runs under the platform of QT_QPA_PLATFORM (offscreen when unset).
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/io/SeasonCache.h"
#include "data/SeasonParser.h"
#include "settings/io/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/fux0809");
}

QString seasonText(int league)
{
    QFile file(QStringLiteral(FUX_REAL_SEASONS) + QStringLiteral("/league%1.txt").arg(league));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

// A settings store with all six leagues cached and nothing to fetch at start.
QTemporaryDir &cachedConfigHome()
{
    static QTemporaryDir home;
    static const bool filled = [] {
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        fux::SettingsStore store;
        fux::SilentStatusProgress status;
        fux::Standings table;
        auto season = std::make_unique<fux::SeasonData>();
        for (fux::LeagueId league = 0; league < fux::LeagueCount; ++league) {
            fux::ParseSeason(*season, table, seasonText(league), status, league);
            fux::SaveCache(store, *season, league);
        }
        store.WriteSetting(fux::SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
        store.WriteSetting(fux::SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("0"));
        // Nothing listens on port 9 of loopback: the news request fails at once.
        store.WriteSetting(fux::SettingsSection::Server, QStringLiteral("Host"), QStringLiteral("127.0.0.1:9"));
        return true;
    }();
    Q_UNUSED(filled);
    return home;
}

void runUntilPainted(benchmark::State &state, const char *probe)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), cachedConfigHome().path());
    environment.insert(QStringLiteral("FUX_EXIT_AFTER_PAINT"), QString::fromLatin1(probe));
    environment.insert(QStringLiteral("FUX_TODAY"), QStringLiteral("2008-11-20"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(programPath(), {});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("fux0809 did not start and quit");
            return;
        }
    }
}

void BM_StartupBareWindow(benchmark::State &state)
{
    runUntilPainted(state, "bare");
}

void BM_StartupMainWindowFromCache(benchmark::State &state)
{
    runUntilPainted(state, "main");
}

} // namespace

BENCHMARK(BM_StartupBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupMainWindowFromCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
