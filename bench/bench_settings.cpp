// Settings store: one league's season cache (40,000 characters) written durably and read back.
#include "data/Coding.h"
#include "settings/io/SettingsStore.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Repeats a row pattern with counters until the text reaches 40,000 characters, then scrambles it
// as a stored cache value is.
QString seasonSizedValue()
{
    QString text;
    text.reserve(40000);
    // The last row usually overshoots the limit, and the truncate below trims the text to exactly
    // 40,000.
    for (int i = 0; text.size() < 40000; ++i)
        text += QStringLiteral("%1;Bayern M\u00FCnchen;Hamburger SV;%2;%3;Wahr\r\n").arg(i).arg(i % 7).arg(i % 5);
    text.truncate(40000);
    return fux::ScrambleText(text);
}

void BM_WriteSetting40k(benchmark::State &state)
{
    // Each benchmark gets its own temporary directory, so the store file starts empty and is
    // removed at the end.
    QTemporaryDir dir;
    fux::SettingsStore store(dir.filePath(QStringLiteral("settings.sqlite")));
    QString value = seasonSizedValue();
    int round = 0;
    for (auto _ : state) {
        // A changed value each time: SQLite skips rewriting identical content.
        ++round;
        // Example: round 1 puts 'b' at index 1 and round 27 puts 'b' at index 27, so each write
        // differs from the one before.
        value[round % value.size()] = QChar(u'a' + round % 26);
        if (!store.WriteSetting(fux::SettingsSection::Data, QStringLiteral("080"), value))
            state.SkipWithError("write failed");
    }
    // Counts two bytes per QString character, its UTF-16 size in memory, not the size it takes in
    // the database file.
    state.SetBytesProcessed(state.iterations() * value.size() * 2);
}
BENCHMARK(BM_WriteSetting40k)->Unit(benchmark::kMillisecond);

void BM_ReadSetting40k(benchmark::State &state)
{
    QTemporaryDir dir;
    fux::SettingsStore store(dir.filePath(QStringLiteral("settings.sqlite")));
    const QString value = seasonSizedValue();
    // Written once before the loop, so only reads are timed. A size mismatch stops the run with an
    // error.
    store.WriteSetting(fux::SettingsSection::Data, QStringLiteral("080"), value);
    for (auto _ : state) {
        const QString read = store.ReadSetting(fux::SettingsSection::Data, QStringLiteral("080"));
        if (read.size() != value.size())
            state.SkipWithError("value changed");
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * value.size() * 2);
}
BENCHMARK(BM_ReadSetting40k)->Unit(benchmark::kMicrosecond);

void BM_WriteSettingSmall(benchmark::State &state)
{
    QTemporaryDir dir;
    fux::SettingsStore store(dir.filePath(QStringLiteral("settings.sqlite")));
    int i = 0;
    // The value cycles 1, 2, 3, 4, 5, 0, so consecutive writes always differ.
    for (auto _ : state)
        store.WriteSetting(fux::SettingsSection::Start, QStringLiteral("liga"), QString::number(++i % 6));
}
BENCHMARK(BM_WriteSettingSmall)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadSmall(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.sqlite"));
    // This temporary store writes and is destroyed at the end of the statement. Each iteration
    // then times a fresh open, one read and the close.
    fux::SettingsStore(path).WriteSetting(fux::SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("3"));
    for (auto _ : state) {
        const fux::SettingsStore store(path);
        benchmark::DoNotOptimize(store.ReadSetting(fux::SettingsSection::Start, QStringLiteral("liga")));
    }
}
BENCHMARK(BM_OpenAndReadSmall)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
