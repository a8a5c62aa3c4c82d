/*
 * Runs the fuxctl binary's reach command as a child process on season files written into a
 * temporary directory, and compares its stdout with lines built in-process from the same text.
 * Season texts come from the real season, or from generated narrow, level or full seasons that
 * serverText renders into the server form. expectedLines parses nothing itself. It takes a season
 * parsed by parsed() and asks either ExactReachableRanks or the simple ReachableRanksAt rule for
 * each club's best and worst rank. The tool and the test must therefore agree on parsing and on
 * taking results back. Further tests replay witness endings, derive the current matchday from
 * FUX_TODAY, read the cached season, and check error exits.
 */
#include "core/League.h"
#include "core/ReachableRanks.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatsChart.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"
#include "data/io/SeasonCache.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace fux;
using namespace fux::test;

namespace {

// Outcome of one child run. exitCode stays -1 when the process fails to start, times out or
// crashes, so such a run fails every comparison with 0, 1 or 2.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Prepends the "reach" command to args and waits up to 120 seconds. On a start or wait failure it
// returns a default Run, whose exitCode is -1.
Run runFuxctl(const QStringList &args, const QByteArray &today = QByteArray())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited FUX_TODAY is always removed, so the tool's today is the real date unless a test
    // passes one explicitly.
    environment.remove(QStringLiteral("FUX_TODAY"));
    if (!today.isEmpty())
        environment.insert(QStringLiteral("FUX_TODAY"), QString::fromLatin1(today));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FUXCTL_PATH), QStringList{QStringLiteral("reach")} + args);
    if (!process.waitForStarted())
        return {};
    // Closing stdin at once means a tool that reads it sees end of input instead of hanging until
    // the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        return {};
    Run run;
    // A crash is reported as -1, because exitCode() is not meaningful after an abnormal exit.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Where a test season comes from.
enum SeasonKind { RealSeason, NarrowSeason, LevelSeason };

// The server form of a league of season: "matchday|ddmmyyhhmm|home|away|goals|goals",
// goals left empty for a match without a result.
QByteArray serverText(const SeasonData &season, LeagueId league)
{
    // One entry per slot of every matchday, in matchday then slot order. Clubs are written as
    // indices found by comparing names with ClubName. A name that no club has leaves -1 in the
    // entry, and if two clubs share a name the later index wins.
    QStringList entries;
    for (int day = 0; day < MatchdayCount(league); ++day) {
        for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
            const Match &match = season(slot, league, day);
            int home = -1;
            int away = -1;
            for (int club = 0; club < TeamCount(league); ++club) {
                home = ClubName(league, club) == match.Home ? club : home;
                away = ClubName(league, club) == match.Away ? club : away;
            }
            // Strips dots, spaces and colons, so a kick-off such as "20.03.09 15:30" becomes the
            // field "2003091530".
            const QString kickOff = QString(match.KickOff).remove(QLatin1Char('.')).remove(QLatin1Char(' ')).remove(QLatin1Char(':'));
            entries << QStringLiteral("%1|%2|%3|%4|%5|%6")
                           .arg(day + 1)
                           .arg(kickOff)
                           .arg(home)
                           .arg(away)
                           .arg(match.Played ? QString::number(match.HomeGoals) : QString())
                           .arg(match.Played ? QString::number(match.AwayGoals) : QString());
        }
    }
    // Entries are separated by ';' and the result is Latin-1, the encoding that parsed() reads
    // back with fromLatin1.
    return entries.join(QLatin1Char(';')).toLatin1();
}

// The season text of a kind; empty when the real season cannot be read.
QByteArray seasonText(int kind, LeagueId league)
{
    // The real text may be empty, which is why every caller QVERIFYs it. Generated seasons go
    // through serverText, so they take the same parse path in the tool as a downloaded season.
    if (kind == RealSeason)
        return realSeasonText(league).toLatin1();
    SeasonData season;
    if (kind == NarrowSeason)
        GenerateNarrowSeason(season, league, 21);
    else
        GenerateLevelSeason(season, league, 22);
    return serverText(season, league);
}

// The text parsed as fuxctl parses it, with the results after matchday after taken back.
std::unique_ptr<SeasonData> parsed(const QByteArray &text, LeagueId league, int after)
{
    auto season = std::make_unique<SeasonData>();
    Standings names;
    SilentStatusProgress status;
    // The text is trimmed before parsing. The names table is filled by ParseSeason but not used
    // afterwards.
    ParseSeason(*season, names, QString::fromLatin1(text).trimmed(), status, league);
    // A negative after keeps every result. Otherwise UnplayAfter clears the results after that
    // matchday, matching what fuxctl does for --after.
    if (after >= 0)
        UnplayAfter(*season, league, after);
    return season;
}

// What fuxctl reach should print for the season, from the engine or the simple rule.
QByteArray expectedLines(const SeasonData &season, LeagueId league, int cur, int onlyClub, bool naive)
{
    // The engine is built once, for the season as it stands after cur. The table at cur is used
    // only by the simple rule.
    const ExactReachableRanks engine(season, league, cur);
    Standings table;
    int16_t matchday = int16_t(cur);
    CalcTable(season, table, league, matchday, QDate());
    QByteArray out;
    // For each club (or only onlyClub) and each 0-based matchday m from cur to the last, this
    // emits "club, m+1, best+1, worst+1", tab-separated. A "\t?" is appended when the engine's
    // column is not proven, and naive lines never carry it. Example: 18 clubs, 34 matchdays and
    // cur 30 give 18 × 4 = 72 lines, the first for matchday 31.
    for (int club = 0; club < TeamCount(league); ++club) {
        if (onlyClub >= 0 && club != onlyClub)
            continue;
        for (int m = cur; m < MatchdayCount(league); ++m) {
            ReachableRanks ranks;
            bool proven = true;
            if (naive) {
                ranks = ReachableRanksAt(table, league, club, cur, m);
            } else {
                const ExactReachableColumn column = engine.column(club, m);
                ranks = column.ranks();
                proven = column.proven();
            }
            out += QByteArray::number(club) + '\t' + QByteArray::number(m + 1) + '\t'
                   + QByteArray::number(ranks.best + 1) + '\t' + QByteArray::number(ranks.worst + 1)
                   + (proven ? "" : "\t?") + '\n';
        }
    }
    return out;
}

} // namespace

class FuxctlReachTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsTheRanks_data();
    void printsTheRanks();
    void currentMatchdayFromToday_data();
    void currentMatchdayFromToday();
    void witnessReplaysToItsRank_data();
    void witnessReplaysToItsRank();
    void cachedSeasonWithoutFile();
    void noCachedSeason();
    void badArguments_data();
    void badArguments();

private:
    QString writeSeason(const QString &name, const QByteArray &text);

    // Holds every season file for the whole run. Rows write to distinct names because the names
    // come from their data tags.
    QTemporaryDir m_dir;
    std::unique_ptr<TemporaryConfigHome> m_home;
    QString m_readable; // a whole season of the 1. Bundesliga
};

// Writes a generated full league-0 season once. Its path replaces the "READABLE" placeholder in
// badArguments, so that row can fail only on its arguments and not on the file.
void FuxctlReachTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_home = std::make_unique<TemporaryConfigHome>();
    SeasonData season;
    GenerateFullSeason(season, 0, 24);
    m_readable = writeSeason(QStringLiteral("readable.txt"), serverText(season, 0));
    QVERIFY(!m_readable.isEmpty());
}

// Returns an empty path when the file cannot be opened or is written short. Callers QVERIFY that
// the path is not empty.
QString FuxctlReachTest::writeSeason(const QString &name, const QByteArray &text)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

void FuxctlReachTest::printsTheRanks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("club"); // -1: every club
    QTest::addColumn<bool>("naive");

    // after is the number of matchdays whose results stay and club is a club index. In the last
    // row, after 34 is the league's last matchday, so both the tool's output and the expected
    // output are empty.
    QTest::newRow("real 1. Bundesliga after 20, one club") << int(RealSeason) << LeagueId(0) << 20 << 5 << false;
    QTest::newRow("real 2. Bundesliga after 30") << int(RealSeason) << LeagueId(1) << 30 << -1 << false;
    QTest::newRow("real 2. Bundesliga after 30, simple rule") << int(RealSeason) << LeagueId(1) << 30 << -1 << true;
    QTest::newRow("narrow 3. Bundesliga after 33") << int(NarrowSeason) << LeagueId(2) << 33 << -1 << false;
    QTest::newRow("level Regionalliga West after 26") << int(LevelSeason) << LeagueId(4) << 26 << -1 << false;
    QTest::newRow("level Regionalliga West after 26, simple rule")
        << int(LevelSeason) << LeagueId(4) << 26 << 3 << true;
    QTest::newRow("narrow Regionalliga Süd after the last matchday") << int(NarrowSeason) << LeagueId(5) << 34 << -1 << false;
}

void FuxctlReachTest::printsTheRanks()
{
    // fuxctl reach prints one line per club and matchday after M, with the engine's (or the simple rule's) 1-based ranks.
    QFETCH(int, kind);
    QFETCH(LeagueId, league);
    QFETCH(int, after);
    QFETCH(int, club);
    QFETCH(bool, naive);
    const QByteArray text = seasonText(kind, league);
    QVERIFY(!text.isEmpty());
    // Naming the file after the data tag gives each row its own file.
    const QString path = writeSeason(QStringLiteral("%1.txt").arg(QTest::currentDataTag()), text);
    QVERIFY(!path.isEmpty());

    QStringList args{QStringLiteral("--league"), QString::number(league), QStringLiteral("--after"), QString::number(after)};
    if (club >= 0)
        args << QStringLiteral("--club") << QString::number(club);
    if (naive)
        args << QStringLiteral("--naive");
    const Run run = runFuxctl(args << path);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Parses the same text in-process, with the same results taken back, so the expected lines
    // describe exactly the state the tool computed from.
    const std::unique_ptr<SeasonData> season = parsed(text, league, after);
    const QByteArray expected = expectedLines(*season, league, after, club, naive);
    QCOMPARE(run.out, expected);
    // The line count is checked apart from the content. Example: one club with after 20 in a
    // 34-matchday league gives 14 lines.
    const int clubs = club >= 0 ? 1 : TeamCount(league);
    QCOMPARE(run.out.count('\n'), clubs * (MatchdayCount(league) - after));
}

void FuxctlReachTest::currentMatchdayFromToday_data()
{
    QTest::addColumn<QByteArray>("today");
    QTest::addColumn<int>("cur");
    // Results up to matchday 25 (20.-22.03.09); matchday 26 is on 04.04.09.
    QTest::newRow("two days after matchday 25") << QByteArray("2009-03-23") << 25;
    QTest::newRow("two days after matchday 26, still without results") << QByteArray("2009-04-06") << 26;
}

void FuxctlReachTest::currentMatchdayFromToday()
{
    // Without --after the columns start after the current matchday of the program's today, with every result as it is.
    QFETCH(QByteArray, today);
    QFETCH(int, cur);
    // Results after matchday 25 are removed and the season is rewritten. The file then has no
    // results beyond 25 whatever the real season holds, so only the today date decides the current
    // matchday.
    const QByteArray real = seasonText(RealSeason, 0);
    QVERIFY(!real.isEmpty());
    const std::unique_ptr<SeasonData> season = parsed(real, 0, 25);
    const QString path = writeSeason(QStringLiteral("today.txt"), serverText(*season, 0));
    const Run run = runFuxctl({QStringLiteral("--league"), QStringLiteral("0"), QStringLiteral("--club"),
                               QStringLiteral("9"), path},
                              today);
    QCOMPARE(run.exitCode, 0);
    // The in-process CurrentMatchday, given the same date, must yield the row's cur, and that cur
    // then drives the expected lines.
    QCOMPARE(CurrentMatchday(*season, 0, true, QDate::fromString(QString::fromLatin1(today), Qt::ISODate)), cur);
    QCOMPARE(run.out, expectedLines(*season, 0, cur, 9, false));
    // Example: today 2009-03-23 gives cur 25, so the first line must start "9\t26\t".
    QVERIFY(run.out.startsWith("9\t" + QByteArray::number(cur + 1) + "\t"));
}

void FuxctlReachTest::witnessReplaysToItsRank_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("club");
    QTest::addColumn<int>("matchday");
    QTest::addColumn<bool>("best");

    // club is a club index, matchday is the 1-based matchday of the column, and best chooses the
    // best or the worst ending.
    QTest::newRow("real leader's worst, 4 to go") << int(RealSeason) << LeagueId(0) << 30 << 16 << 34 << false;
    QTest::newRow("real last club's best, 1 to go") << int(RealSeason) << LeagueId(1) << 33 << 15 << 34 << true;
    QTest::newRow("real Koblenz's best, 10 to go") << int(RealSeason) << LeagueId(1) << 24 << 9 << 34 << true;
    QTest::newRow("level season's worst, 3 to go") << int(LevelSeason) << LeagueId(2) << 35 << 0 << 38 << false;
    QTest::newRow("narrow season's best, next matchday") << int(NarrowSeason) << LeagueId(3) << 12 << 7 << 13 << true;
}

void FuxctlReachTest::witnessReplaysToItsRank()
{
    // The printed endings of the open matches, put in as results, give the printed rank, which is the engine's.
    QFETCH(int, kind);
    QFETCH(LeagueId, league);
    QFETCH(int, after);
    QFETCH(int, club);
    QFETCH(int, matchday);
    QFETCH(bool, best);
    const QByteArray text = seasonText(kind, league);
    QVERIFY(!text.isEmpty());
    const QString path = writeSeason(QStringLiteral("%1.txt").arg(QTest::currentDataTag()), text);
    const Run run = runFuxctl({QStringLiteral("--league"), QString::number(league), QStringLiteral("--after"),
                               QString::number(after), QStringLiteral("--witness"), QString::number(club),
                               QString::number(matchday), best ? QStringLiteral("best") : QStringLiteral("worst"), path});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Output is one "day, home, away, outcome" line per open match up to matchday, then "rank N".
    // The trailing newline makes the last split element empty.
    QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    const QList<QByteArray> last = lines.takeLast().split('\t');
    QCOMPARE(last.size(), 2);
    QCOMPARE(last[0], QByteArray("rank"));
    const int rank = last[1].toInt();

    std::unique_ptr<SeasonData> season = parsed(text, league, after);
    // The engine takes the column's matchday 0-based, hence matchday - 1.
    const ExactReachableColumn column = ExactReachableRanksAt(*season, league, club, after, matchday - 1);
    QCOMPARE(rank, (best ? column.best.rank : column.worst.rank) + 1);
    // Every match in matchdays after+1 through matchday is open, because its results were taken
    // back. Example: after 30 and matchday 34 with 9 matches per matchday gives 36 lines.
    QCOMPARE(lines.size(), (matchday - after) * MatchesPerMatchday(league));
    for (const QByteArray &line : lines) {
        const QList<QByteArray> f = line.split('\t');
        QCOMPARE(f.size(), 4);
        const int day = f[0].toInt();
        QVERIFY(day > after && day <= matchday);
        // Replayed as a 1:0 home win for "1", a 0:1 away win for "2", and 0:0 for "0".
        QVERIFY(f[3] == "1" || f[3] == "0" || f[3] == "2");
        bool placed = false;
        // Searches that matchday's slots for the still-open match between the two named clubs. The
        // Played check keeps one match from being filled twice.
        for (int slot = 0; slot < MatchSlots && !placed; ++slot) {
            Match &match = (*season)(slot, league, day - 1);
            if (match.Played || match.Home != ClubName(league, f[1].toInt()) || match.Away != ClubName(league, f[2].toInt()))
                continue;
            match.Played = true;
            match.HomeGoals = f[3] == "1" ? 1 : 0;
            match.AwayGoals = f[3] == "2" ? 1 : 0;
            placed = true;
        }
        QVERIFY2(placed, line.constData());
    }
    Standings table;
    int16_t day = int16_t(matchday);
    CalcTable(*season, table, league, day, QDate());
    int counted = 0;
    // Recounts the rank from points alone. For the best rank only clubs with strictly more points
    // are above; for the worst rank ties also count against the club. Example: own 50 and others
    // 52, 50, 48 give best rank 2 and worst rank 3.
    for (int j = 0; j < TeamCount(league); ++j) {
        const int points = table(league, j).Points;
        const int own = table(league, club).Points;
        counted += j != club && (best ? points > own : points >= own) ? 1 : 0;
    }
    QCOMPARE(counted + 1, rank);
}

void FuxctlReachTest::cachedSeasonWithoutFile()
{
    // Without a file fuxctl reach works on the cached season, as the program would.
    SeasonData season;
    // The same narrow league-3 season is both cached and used for the expected lines, with results
    // after matchday 28 taken back.
    GenerateNarrowSeason(season, 3, 23);
    UnplayAfter(season, 3, 28);
    {
        SettingsStore store;
        SaveCache(store, season, 3);
    }
    const Run run = runFuxctl({QStringLiteral("--league"), QStringLiteral("3"), QStringLiteral("--after"),
                               QStringLiteral("28")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expectedLines(season, 3, 28, -1, false));
}

void FuxctlReachTest::noCachedSeason()
{
    // A league without cached data gives one line on stderr and status 1.
    const Run run = runFuxctl({QStringLiteral("--league"), QStringLiteral("5"), QStringLiteral("--after"),
                               QStringLiteral("3")});
    // Exit status 1 marks missing data, apart from status 2 for bad arguments. League 5 is never
    // cached in this run.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.startsWith("fuxctl: "));
    QCOMPARE(run.err.count('\n'), 1);
}

void FuxctlReachTest::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    // A path that cannot exist. Rows whose arguments are wrong must be rejected with status 2
    // whether or not the file is read, and the "unreadable file" row checks the file failure
    // itself.
    const QString file = QStringLiteral("/nonexistent/league0.txt");
    QTest::newRow("no league") << QStringList{"--after", "3", file};
    QTest::newRow("league 6") << QStringList{"--league", "6", file};
    QTest::newRow("league word") << QStringList{"--league", "null", file};
    QTest::newRow("after 35 in a 34-matchday league") << QStringList{"--league", "0", "--after", "35", file};
    QTest::newRow("after -1") << QStringList{"--league", "0", "--after", "-1", file};
    QTest::newRow("after without value") << QStringList{"--league", "0", "--after"};
    QTest::newRow("club 18 of 18") << QStringList{"--league", "0", "--club", "18", file};
    QTest::newRow("club unknown name") << QStringList{"--league", "0", "--club", "FC Nirgendwo", file};
    QTest::newRow("witness cut short") << QStringList{"--league", "0", "--after", "3", "--witness", "1", "5"};
    QTest::newRow("witness neither best nor worst")
        << QStringList{"--league", "0", "--after", "3", "--witness", "1", "5", "mittel", file};
    QTest::newRow("witness matchday 35") << QStringList{"--league", "0", "--after", "3", "--witness", "1", "35", "best", file};
    QTest::newRow("witness with naive")
        << QStringList{"--league", "0", "--after", "3", "--naive", "--witness", "1", "5", "best", file};
    QTest::newRow("witness with club")
        << QStringList{"--league", "0", "--after", "3", "--club", "2", "--witness", "1", "5", "best", file};
    QTest::newRow("witness matchday not after M")
        << QStringList{"--league", "0", "--after", "10", "--witness", "1", "10", "best", "READABLE"};
    QTest::newRow("unknown option") << QStringList{"--league", "0", "--ligue", "1", file};
    QTest::newRow("two files") << QStringList{"--league", "0", "a.txt", "b.txt"};
    QTest::newRow("unreadable file") << QStringList{"--league", "0", "--after", "3", file};
    QTest::newRow("directory") << QStringList{"--league", "0", QDir::tempPath()};
}

void FuxctlReachTest::badArguments()
{
    // Bad arguments or an unreadable file give one German line on stderr, nothing on stdout and status 2.
    QFETCH(QStringList, args);
    // Applied to every row, but only the row holding the placeholder changes.
    args.replaceInStrings(QStringLiteral("READABLE"), m_readable);
    const Run run = runFuxctl(args);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.startsWith("fuxctl: "));
    QCOMPARE(run.err.count('\n'), 1);
}

QTEST_GUILESS_MAIN(FuxctlReachTest)
#include "tst_fuxctl_reach.moc"
