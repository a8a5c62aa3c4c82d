// Whole-process start-up of fux0809 until its main window has painted, with
// every league served from the cache and nothing to fetch, against the same
// executable showing a bare window of the same size. One run reports both and
// their ratios: CPU time (user + system) and peak memory (resident set) of each
// process, as the kernel accounts them when the process ends. Runs under the
// platform of QT_QPA_PLATFORM (offscreen when unset).
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/io/SeasonCache.h"
#include "data/SeasonParser.h"
#include "server/ServerSeasons.h"
#include "settings/io/SettingsStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <csignal>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/fux0809");
}

// The real season where there is one, else the bundled server's, with the
// results of 20.11.2008 and later withheld as on that day.
QString seasonText(int league)
{
    QFile file(QStringLiteral(FUX_REAL_SEASONS) + QStringLiteral("/league%1.txt").arg(league));
    if (file.open(QIODevice::ReadOnly))
        return QString::fromLatin1(file.readAll()).trimmed();
    return fux::WithholdResults(fux::BuiltInSeasonText(league), QDate(2008, 11, 20));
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

struct ProcessCost
{
    double cpuMs = 0;
    double peakMiB = 0;
};

// The environment of one run, as "NAME=value" texts for the child.
std::vector<QByteArray> environmentFor(const char *probe)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), cachedConfigHome().path());
    environment.insert(QStringLiteral("FUX_EXIT_AFTER_PAINT"), QString::fromLatin1(probe));
    environment.insert(QStringLiteral("FUX_TODAY"), QStringLiteral("2008-11-20"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::vector<QByteArray> entries;
    for (const QString &entry : environment.toStringList())
        entries.push_back(entry.toLocal8Bit());
    return entries;
}

// Starts the program once and waits for it; the kernel's accounting of that one
// child, or nothing when it did not start and quit cleanly.
std::optional<ProcessCost> runUntilPainted(const char *probe)
{
    const QByteArray program = programPath().toLocal8Bit();
    std::vector<QByteArray> entries = environmentFor(probe);
    std::vector<char *> environment;
    for (QByteArray &entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    char *arguments[] = {const_cast<char *>(program.constData()), nullptr};

    pid_t child = 0;
    if (posix_spawn(&child, program.constData(), nullptr, nullptr, arguments, environment.data()) != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    // A start that waits for something (a message box, say) is a failed run, not a hang of the benchmark.
    QDeadlineTimer deadline(60000);
    pid_t ended = 0;
    while ((ended = wait4(child, &status, WNOHANG, &usage)) == 0 && !deadline.hasExpired())
        QThread::msleep(5);
    if (ended == 0) {
        kill(child, SIGKILL);
        wait4(child, &status, 0, &usage);
        return std::nullopt;
    }
    if (ended != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    // ru_maxrss is in KiB on Linux.
    return ProcessCost{ms(usage.ru_utime) + ms(usage.ru_stime), double(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Bare window and program in turn, so that a drift of the machine's speed
// hits both alike; the ratios are taken pair by pair and their median reported.
void BM_StartupAgainstBareWindow(benchmark::State &state)
{
    std::vector<double> bareCpu, mainCpu, barePeak, mainPeak, cpuRatio, peakRatio;
    for (auto _ : state) {
        const std::optional<ProcessCost> bare = runUntilPainted("bare");
        const std::optional<ProcessCost> main = runUntilPainted("main");
        if (!bare || !main) {
            state.SkipWithError("fux0809 did not start and quit");
            return;
        }
        state.SetIterationTime(main->cpuMs / 1000.0);
        bareCpu.push_back(bare->cpuMs);
        mainCpu.push_back(main->cpuMs);
        barePeak.push_back(bare->peakMiB);
        mainPeak.push_back(main->peakMiB);
        cpuRatio.push_back(bare->cpuMs > 0 ? main->cpuMs / bare->cpuMs : 0);
        peakRatio.push_back(bare->peakMiB > 0 ? main->peakMiB / bare->peakMiB : 0);
    }
    state.counters["bare_cpu_ms"] = median(bareCpu);
    state.counters["main_cpu_ms"] = median(mainCpu);
    state.counters["cpu_ratio"] = median(cpuRatio);
    state.counters["bare_peak_MiB"] = median(barePeak);
    state.counters["main_peak_MiB"] = median(mainPeak);
    state.counters["peak_ratio"] = median(peakRatio);
}

} // namespace

// One warm-up pair fills the disk cache and the settings store.
BENCHMARK(BM_StartupAgainstBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!runUntilPainted("bare") || !runUntilPainted("main"))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
