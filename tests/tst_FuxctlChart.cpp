/*
 * Runs the fuxctl executable's chart command as a child process against seasons cached in a
 * private settings store. It then checks either the PNG the command writes or the exit code and
 * message it refuses with. Before any row runs, initTestCase caches a generated league 2 season
 * and the real league 0 season, both cut back after matchday 25. The drawing test reads chosen
 * pixels of the image at 15 twips per pixel. The refusal test checks that no output file remains.
 */
#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/io/SeasonCache.h"
#include "data/SeasonParser.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/TestEnvironment.h"
#include "paint/ChartPainter.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace fux;

namespace {
void cacheSeason(LeagueId league, const SeasonData &season)
{
    // The store opened here lives under the redirected XDG_CONFIG_HOME, so that directory must be
    // in place before the first call.
    SettingsStore store;
    SaveCache(store, season, league);
}

int runFuxctl(const QStringList &args, QString *errors = nullptr)
{
    // The offscreen platform wants a private runtime directory of its own.
    static QTemporaryDir runtime;
    // The static directory lasts until the process ends and is shared by every run; only its owner
    // may use it.
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // systemEnvironment reads the current process environment, so the child inherits the
    // XDG_CONFIG_HOME that initTestCase redirected and finds the cached seasons there.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(FUXCTL_PATH), QStringList{QStringLiteral("chart")} + args);
    // A child still running after 60 seconds gives -1, so a hang fails the comparison instead of
    // blocking the run.
    if (!process.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    // A crash gives -1 whatever exit code the process reports.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Counts exactly black pixels in column x from top up to, but not including, bottom.
int darkPixelsInColumn(const QImage &image, int x, int top, int bottom)
{
    int dark = 0;
    for (int y = top; y < bottom; ++y)
        dark += image.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
    return dark;
}
} // namespace

class FuxctlChartTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every Qt warning fails the test function that prints it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }
    void initTestCase();
    void drawsChartOfCachedSeason_data();
    void drawsChartOfCachedSeason();
    void refusesBadInput_data();
    void refusesBadInput();

private:
    QTemporaryDir m_out;
    std::unique_ptr<test::TemporaryConfigHome> m_home;
};

void FuxctlChartTest::initTestCase()
{
    QVERIFY(m_out.isValid());
    // The config home is redirected before anything is cached, so both caches and every later
    // fuxctl run use the temporary store.
    m_home = std::make_unique<test::TemporaryConfigHome>();
    // Weekly matchdays from 15.08.08: matchday 25 is on 30.01.09.
    SeasonData madeUp;
    test::GenerateFullSeason(madeUp, 2, 7);
    // UnplayAfter starts at the 0-based day 25, so only matchdays 1..25 keep their results.
    test::UnplayAfter(madeUp, 2, 25);
    cacheSeason(2, madeUp);
    SeasonData season;
    Standings table;
    SilentStatusProgress status;
    // The real league 0 season is parsed from its shipped text and then cut back the same way; the
    // table filled here is not used again.
    ParseSeason(season, table, test::realSeasonText(0), status, 0);
    test::UnplayAfter(season, 0, 25);
    cacheSeason(0, season);
}

void FuxctlChartTest::drawsChartOfCachedSeason_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<QString>("club");
    QTest::addColumn<QString>("today");
    QTest::addColumn<int>("lastBegun");
    // lastBegun is the matchday the red marker must follow for the given today; 2008-07-01 lies
    // before the first matchday, so that row expects 0.
    QTest::newRow("Hertha BSC after matchday 25") << LeagueId(0) << "9" << "2009-03-23" << 25;
    QTest::newRow("club by name") << LeagueId(0) << "Bayern München" << "2009-03-23" << 25;
    QTest::newRow("3. Bundesliga club after matchday 25") << LeagueId(2) << "Dynamo Dresden" << "2009-02-02" << 25;
    QTest::newRow("3. Bundesliga before the season") << LeagueId(2) << "0" << "2008-07-01" << 0;
}

void FuxctlChartTest::drawsChartOfCachedSeason()
{
    // fuxctl chart draws the chart of the cached season into a PNG of the canvas size.
    QFETCH(LeagueId, league);
    QFETCH(QString, club);
    QFETCH(QString, today);
    QFETCH(int, lastBegun);
    // Each row writes its own file, named by its data tag, inside m_out.
    const QString png = m_out.filePath(QStringLiteral("%1.png").arg(QTest::currentDataTag()));
    QString errors;
    QCOMPARE(runFuxctl({QStringLiteral("--league"), QString::number(league), QStringLiteral("--club"), club,
                        QStringLiteral("--today"), today, QStringLiteral("--png"), png},
                       &errors),
             0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QImage image(png);
    // 585 x 257 pixels is the 8775 x 3855 twip canvas at 15 twips per pixel.
    QCOMPARE(image.size(), QSize(585, 257));

    // The league's row height and column width in twips, the same values the StatsChart geometry
    // test expects.
    const int rowH = league == 2 ? 181 : 201;
    const int colW = league == 2 ? 222 : 248;
    // The band of rank 1 in its zone colour, the red marker after the last begun matchday.
    QCOMPARE(image.pixelColor(4, 6), ChartPainter::colourOf(ColourNumber(LeagueZoneColours()(league, 0))));
    // The marker's twip x, lastBegun * colW + 315, over 15 and rounded: for 25 in league 0, 6515 /
    // 15 = 434.3 gives pixel 434. The y is 2.5 rows down, 201 * 5 / 2 / 15 = 33.
    const int marker = qRound((lastBegun * colW + 315) / 15.0);
    QCOMPARE(image.pixelColor(marker, rowH * 5 / 2 / 15), QColor(Qt::red));
    // The rank line starts at matchday 1 and, once begun, runs through matchday 25.
    QVERIFY(darkPixelsInColumn(image, 420 / 15, 0, 3618 / 15) > 0);
    if (lastBegun == 25) {
        // Matchday 25 lies at 420 + 24 colW; matchday 31, at 420 + 30 colW, must stay empty
        // because later results were removed.
        QVERIFY(darkPixelsInColumn(image, (420 + 24 * colW) / 15, 0, 3618 / 15) > 0);
        QCOMPARE(darkPixelsInColumn(image, (420 + 30 * colW) / 15, 0, 3618 / 15), 0);
    }
}

void FuxctlChartTest::refusesBadInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    const QString png = QStringLiteral("x.png");
    // The rows through the stray argument are refused as bad arguments with exit code 2; an
    // uncached league and an unwritable path get past the arguments but fail later with 1.
    QTest::newRow("no file") << QStringList{"--league", "2", "--club", "0"} << 2;
    QTest::newRow("league beyond 5") << QStringList{"--league", "6", "--club", "0", "--png", png} << 2;
    QTest::newRow("league no number") << QStringList{"--league", "eins", "--club", "0", "--png", png} << 2;
    // League 0's clubs have indices 0..17, so 18 is one past its last.
    QTest::newRow("club beyond the league") << QStringList{"--league", "0", "--club", "18", "--png", png} << 2;
    QTest::newRow("unknown club name") << QStringList{"--league", "0", "--club", "FC Nirgendwo", "--png", png} << 2;
    QTest::newRow("bad date") << QStringList{"--league", "2", "--club", "0", "--today", "31.12.2008", "--png", png}
                              << 2;
    QTest::newRow("stray argument") << QStringList{"--league", "2", "--club", "0", "--png", png, "extra"} << 2;
    // initTestCase cached only leagues 0 and 2.
    QTest::newRow("league not cached") << QStringList{"--league", "4", "--club", "0", "--png", png} << 1;
    QTest::newRow("file cannot be written")
        << QStringList{"--league", "2", "--club", "0", "--png", "/nonexistent/dir/x.png"} << 1;
}

void FuxctlChartTest::refusesBadInput()
{
    // Bad arguments end with a message and exit code 2, a failed drawing with 1; no file is left behind.
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    const int at = args.indexOf(QStringLiteral("--png"));
    // Relative names are moved inside m_out so nothing lands in the working directory; an absolute
    // path stays as given. Every row with --png has a value after it.
    if (at >= 0 && !args[at + 1].startsWith(QLatin1Char('/')))
        args[at + 1] = m_out.filePath(args[at + 1]);
    QString errors;
    QCOMPARE(runFuxctl(args, &errors), exitCode);
    // Every refusal, of either kind, prints a message beginning with the program name.
    QVERIFY(errors.startsWith(QStringLiteral("fuxctl: ")));
    if (at >= 0)
        QVERIFY(!QFile::exists(args[at + 1]));
}

QTEST_MAIN(FuxctlChartTest)
#include "tst_FuxctlChart.moc"
