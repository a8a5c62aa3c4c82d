// Writes the seed corpora of every fuzz target from the real seasons:
//   fuzz_seeds SEASONS_DIR OUT_DIR   (OUT_DIR/<target>/seed-N)
#include "core/OwnResults.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/CacheText.h"
#include "data/Coding.h"
#include "data/SeasonParser.h"
#include "data/ServerProtocol.h"
#include "data/Windows1252.h"
#include "exchange/io/DataFile.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>

using namespace fux;

namespace {

// Creates OUT_DIR/target and writes seed-N there; false when the directory, the open or a full
// write fails.
bool writeSeed(const QString &dir, const QString &target, int number, const QByteArray &bytes)
{
    if (!QDir().mkpath(dir + QLatin1Char('/') + target))
        return false;
    QFile file(dir + QLatin1Char('/') + target + QStringLiteral("/seed-%1").arg(number));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A leading byte holding the league, as leagueAndText reads it, modulo LeagueCount.
QByteArray withLeague(LeagueId league, const QString &text)
{
    return QByteArray(1, char(league)) + toWindows1252(text);
}

} // namespace

int main(int argc, char *argv[])
{
    // Exits with 2 on wrong usage, 0 when every seed was written and 1 otherwise.
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: fuzz_seeds SAISONORDNER ZIELORDNER\n");
        return 2;
    }
    const QString seasons = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    // One counter for all targets, so every seed name is unique and the numbers within a target
    // directory have gaps.
    int n = 0;

    auto season = std::make_unique<SeasonData>();
    Standings table;
    SilentStatusProgress status;
    // Each league's scrambled cache, the form in which a data file stores it, used again for the
    // data-file seeds below; a league without a file leaves its entry empty.
    QStringList caches(LeagueCount);
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        QFile file(seasons + QStringLiteral("/league%1.txt").arg(league));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = fromWindows1252(file.readAll()).trimmed();
        // One season object serves every league; the cache is built from the league just parsed.
        ParseSeason(*season, table, text, status, league);
        const QString cache = BuildCacheText(*season, league);
        caches[league] = ScrambleText(cache);
        // writeSeed runs before "&& ok", so a failure does not stop the later seeds.
        ok = writeSeed(out, QStringLiteral("fuzz_seasontext"), ++n, withLeague(league, text)) && ok;
        // Truncated copies (600, 300 and 4000 characters) give shorter inputs, which run faster.
        ok = writeSeed(out, QStringLiteral("fuzz_seasontext"), ++n, withLeague(league, text.left(600))) && ok;
        ok = writeSeed(out, QStringLiteral("fuzz_cachetext"), ++n, withLeague(league, cache)) && ok;
        // The reply seeds are flipped with FlipHighBits because the reply fuzzer reads raw
        // received text and flips it back to check the stamp.
        ok = writeSeed(out, QStringLiteral("fuzz_leaguereply"), ++n,
                       withLeague(league, FlipHighBits(text + StampSeparator + QStringLiteral("4711")))) && ok;
        ok = writeSeed(out, QStringLiteral("fuzz_leaguereply"), ++n,
                       withLeague(league, FlipHighBits(text.left(300) + StampSeparator + QStringLiteral("12"))))
             && ok;
        ok = writeSeed(out, QStringLiteral("fuzz_codecs"), ++n, toWindows1252(text.left(4000))) && ok;

        // Two own results naming the clubs of two parsed matches, encoded as stored, for the
        // typed-input fuzzer.
        OwnResults own;
        own.append(OwnResult{3, 2, (*season)(2, league, 3).Home, (*season)(2, league, 3).Away, Score{2, 1}, Score{0, 0}});
        own.append(OwnResult{30, 0, (*season)(0, league, 30).Home, (*season)(0, league, 30).Away, Score{4, 4}, {}});
        ok = writeSeed(out, QStringLiteral("fuzz_typed"), ++n, withLeague(league, EncodeOwnResults(own))) && ok;
    }
    // The status words on their own as whole replies, for league 0.
    for (const QString &word : {RefusedMarker, UnchangedMarker, UnavailableStatusWord + QStringLiteral("\r"),
                                BusyStatusWord})
        ok = writeSeed(out, QStringLiteral("fuzz_leaguereply"), ++n, withLeague(0, word)) && ok;

    // Small files run fast: the settings with no league, with one real
    // league, and with one league of empty slots.
    const QStringList settings{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                               QStringLiteral("proxy.example"), QStringLiteral("3128"), QStringLiteral("jürgen"),
                               ScrambleText(QStringLiteral("geheim§1"))};
    // QStringList(LeagueCount) gives six empty season fields; with the seven settings that makes
    // the thirteen fields of a data file.
    QStringList noLeague(LeagueCount);
    ok = writeSeed(out, QStringLiteral("fuzz_datafile"), ++n, toWindows1252((noLeague + settings).join(DataFileSeparator)))
         && ok;
    // The break keeps just the first league that has a cache.
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        if (caches.at(league).isEmpty())
            continue;
        QStringList one(LeagueCount);
        one[league] = caches.at(league);
        ok = writeSeed(out, QStringLiteral("fuzz_datafile"), ++n, toWindows1252((one + settings).join(DataFileSeparator)))
             && ok;
        break;
    }
    QStringList emptySlots(LeagueCount);
    // The cache of a default SeasonData for league 5, which is a cache of empty slots.
    emptySlots[5] = ScrambleText(BuildCacheText(SeasonData(), 5));
    ok = writeSeed(out, QStringLiteral("fuzz_datafile"), ++n,
                   toWindows1252((emptySlots + settings).join(DataFileSeparator)))
         && ok;

    // Typed seeds start with a zero byte, so they run as league 0.
    for (const char *typed : {"2:1", "2\n1", "10\n", ":3", "9999:0"})
        ok = writeSeed(out, QStringLiteral("fuzz_typed"), ++n, QByteArray(1, '\0') + typed) && ok;
    // These targets read the whole input as text, so they get no league byte.
    for (const char *setting : {"5", "-1", "0", "3128", " 8080 ", "127.0.0.1:8809", "[::1]:80", "daten.example"})
        ok = writeSeed(out, QStringLiteral("fuzz_settings"), ++n, setting) && ok;
    for (const char *answer : {"http://127.0.0.1:8809/fux/dl/fux0809.exe\r\n", "https://example.org/a?b=c", "2.0.0\r\n",
                               "javascript:alert(1)", "file:///etc/passwd"})
        ok = writeSeed(out, QStringLiteral("fuzz_updateaddress"), ++n, answer) && ok;
    // The length is given explicitly because the literal contains a zero byte.
    ok = writeSeed(out, QStringLiteral("fuzz_codecs"), ++n, QByteArray("\x80\x81\x00\xff\xb0", 5)) && ok;
    return ok ? 0 : 1;
}
