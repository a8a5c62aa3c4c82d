/*
 * Tests the layer of own results, which are scores typed by the user and kept per league beside
 * the cached season, both over open matches and over real results. Each case gets a fresh
 * temporary config home, settings store, session with a fixed clock, and a scripted HTTP server
 * serving one small matchday. startSeason loads that matchday through LoadSeasonKeepingOwn, and
 * the cases then type boxes with ApplyOwnResultBoxes. The checks cover the session's season, the
 * cached season text and the layer entry in the store after a restart, a new download, a reset, a
 * data-file import and the fuxctl command line. The order of the checks is download, then type,
 * then save or reload.
 */
#include "testsupport/FuxctlProcess.h"
#include "core/League.h"
#include "core/MatchdayText.h"
#include "core/OwnResults.h"
#include "core/Season.h"
#include "core/Session.h"
#include "core/StatusProgress.h"
#include "data/Coding.h"
#include "data/ServerProtocol.h"
#include "data/Windows1252.h"
#include "data/io/DataServerClient.h"
#include "data/io/OwnResultsStore.h"
#include "data/io/SeasonCache.h"
#include "exchange/io/DataFile.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TestEnvironment.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace fux;
using fux::test::RecordingPrompts;

namespace {

// Every case loads, types into and counts this league only; serverReply's text is loaded into it.
const LeagueId TestLeague = 3;

// Matchday 1 of the served league: club 0 against club 3 ended 2:1, club 5
// against club 6 has the result given (empty goals: none yet).
QByteArray serverReply(const QString &secondResult)
{
    // The two matches are separated by ';' and the second one ends with the goals passed in. "|"
    // leaves both goal fields empty, giving "...|5|6||", which is an open match. "1|0" gives it a
    // result.
    const QString season = QStringLiteral("1|1508082030|0|3|2|1;1|1508082030|5|6|%1").arg(secondResult);
    // The text with its "<>99" tail goes through FlipHighBits and then toWindows1252 to become the
    // body the scripted server sends; download_data builds its "fixture changed" reply the same
    // way by hand.
    return toWindows1252(FlipHighBits(season + QStringLiteral("<>99")));
}

// The boxes of matchday day as the matchday view shows them.
QStringList shownBoxes(const SeasonData &season, LeagueId league, int day)
{
    // Two strings per slot, home then away, so the list has 2 * MatchesPerMatchday(league)
    // entries. A match without a score shows two empty strings.
    QStringList boxes;
    for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
        const std::optional<Score> score = MatchScore(season(slot, league, day));
        boxes << (score ? QString::number(score->Home) : QString())
              << (score ? QString::number(score->Away) : QString());
    }
    return boxes;
}

// boxes is taken by value, so the caller's list stays untouched. Slot 1 writes indices 2 and 3;
// clearedBoxes and typedBackIsNoOwnResult reuse their untouched `shown` list for a second call.
QStringList typedAt(QStringList boxes, int slot, const QString &home, const QString &away)
{
    boxes[2 * slot] = home;
    boxes[2 * slot + 1] = away;
    return boxes;
}

// Runs the fuxctl this test was built with.
fux::test::FuxctlRun fuxctl(const QStringList &args)
{
    // fuxctlOwn relies on the child process seeing the same store as m_store: values it writes are
    // read back here and vice versa.
    return fux::test::RunFuxctlAt(QStringLiteral(FUXCTL_PATH), args);
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the test of the same
// name.
class OwnResultsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void decode_data();
    void decode();
    void texts_data();
    void texts();
    void zeroZeroIsAResult();

    void survivesRestart();
    void download_data();
    void download();
    void reset_data();
    void reset();
    void clearedBoxes_data();
    void clearedBoxes();
    void typedBackIsNoOwnResult();
    void damagedEntryIgnored();
    void importClearsLayer();
    void fuxctlOwn();

private:
    // Downloads the league with the second match still open and caches it.
    void startSeason();
    // Only valid between init and cleanup, which create and drop m_client.
    DataServerClient &client() { return *m_client; }

    // Created in init in the order the fields are declared and reset in cleanup from client back
    // to home. m_session is not reset there; it is replaced in the next init.
    std::unique_ptr<fux::test::TemporaryConfigHome> m_home;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<fux::test::ScriptedHttpServer> m_server;
    std::unique_ptr<DataServerClient> m_client;
    // Kept across tests and emptied in init, so texts() only holds prompts shown during the
    // current test.
    RecordingPrompts m_prompts;
    SilentStatusProgress m_status;
};

void OwnResultsTest::init()
{
    // Any Qt warning printed during a test makes it fail, not just the explicit checks.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_home = std::make_unique<fux::test::TemporaryConfigHome>();
    m_store = std::make_unique<SettingsStore>();
    m_prompts.shown.clear();
    m_session = std::make_unique<Session>();
    // The server is local and scripted, so this timeout only bounds a hang; it does not wait for a
    // slow network.
    m_session->settings().ServerTimeoutMs = 5000;
    // Pinning "now" to noon on a fixed day keeps any date-dependent season handling the same on
    // every run.
    m_session->setFixedNow(QDateTime(QDate(2009, 6, 30), QTime(12, 0)));
    m_server = std::make_unique<fux::test::ScriptedHttpServer>();
    QVERIFY(m_server->listen());
    // The client finds the server through this stored host, so it must be written before the
    // client is constructed on the next line.
    m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Host"), m_server->hostAndPort());
    m_client = std::make_unique<DataServerClient>(*m_store, m_prompts, m_session->settings());
}

void OwnResultsTest::cleanup()
{
    // The client is dropped first, since it was built from references to m_store, m_prompts and
    // the session's settings.
    m_client.reset();
    m_server.reset();
    m_store.reset();
    m_home.reset();
}

void OwnResultsTest::startSeason()
{
    // "|" keeps match 1 open, so cases can type an own result both over a real result (slot 0) and
    // over no result (slot 1).
    m_server->setBody(serverReply(QStringLiteral("|")));
    const SeasonLoad load = LoadSeasonKeepingOwn(client(), *m_session, m_status, TestLeague, true, 5);
    // A failed check here returns from startSeason only. The calling test goes on, but Qt has
    // already marked it failed.
    QVERIFY(load.Loaded);
    const Match &first = m_session->season()(0, TestLeague, 0);
    const Match &second = m_session->season()(1, TestLeague, 0);
    QCOMPARE(first.Home, ClubName(TestLeague, 0));
    QCOMPARE(MatchScore(first), std::optional<Score>(Score{2, 1}));
    QCOMPARE(second.Home, ClubName(TestLeague, 5));
    QCOMPARE(MatchScore(second), std::nullopt);
}

void OwnResultsTest::decode_data()
{
    // Each text line has six tab-separated fields: matchday, slot, home name, away name, own
    // score, and the score before it ("-" for none).
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kept");

    // Decoding uses league 0, where matchday 33 and slot 8 are still in range; the rows with 34
    // and 9 are one past the end and are dropped.
    QTest::newRow("over a real result") << QStringLiteral("33\t8\tA\tB\t0:0\t2:1") << 1;
    QTest::newRow("over no result") << QStringLiteral("0\t0\tA\tB\t12:3\t-") << 1;
    QTest::newRow("two places") << QStringLiteral("0\t0\tA\tB\t1:0\t-\n0\t1\tC\tD\t1:1\t-") << 2;
    QTest::newRow("nothing") << QString() << 0;
    QTest::newRow("matchday past the season") << QStringLiteral("34\t0\tA\tB\t1:0\t-") << 0;
    QTest::newRow("slot past the matchday") << QStringLiteral("0\t9\tA\tB\t1:0\t-") << 0;
    QTest::newRow("negative matchday") << QStringLiteral("-1\t0\tA\tB\t1:0\t-") << 0;
    QTest::newRow("signed slot") << QStringLiteral("0\t+1\tA\tB\t1:0\t-") << 0;
    QTest::newRow("letter in goals") << QStringLiteral("0\t0\tA\tB\tx:0\t-") << 0;
    QTest::newRow("three goals") << QStringLiteral("0\t0\tA\tB\t1:2:3\t-") << 0;
    QTest::newRow("own result missing") << QStringLiteral("0\t0\tA\tB\t-\t-") << 0;
    QTest::newRow("damaged before") << QStringLiteral("0\t0\tA\tB\t1:0\t1-0") << 0;
    QTest::newRow("empty name") << QStringLiteral("0\t0\t\tB\t1:0\t-") << 0;
    QTest::newRow("field missing") << QStringLiteral("0\t0\tA\tB\t1:0") << 0;
    QTest::newRow("field too many") << QStringLiteral("0\t0\tA\tB\t1:0\t-\t") << 0;
    // Only one entry per place survives a duplicate.
    QTest::newRow("same place twice") << QStringLiteral("0\t0\tA\tB\t1:0\t-\n0\t0\tA\tB\t2:0\t-") << 1;
    // A damaged line is skipped, and the lines after it are still read.
    QTest::newRow("good after damaged") << QStringLiteral("kaputt\n5\t4\tA\tB\t1:0\t-") << 1;
}

void OwnResultsTest::decode()
{
    // Only whole, well-formed entries of the league's range come out of the stored text.
    QFETCH(QString, text);
    QFETCH(int, kept);
    // The league argument sets the range that matchday and slot must fall in.
    const OwnResults results = DecodeOwnResults(text, 0);
    QCOMPARE(results.size(), kept);
    // Encoding what was kept and decoding it again must give the same entries, for every row
    // including the empty one.
    QCOMPARE(DecodeOwnResults(EncodeOwnResults(results), 0), results);
    // The text is only reproduced exactly when nothing was dropped. The "kaputt" row loses its
    // damaged line and the "2:0" row loses its duplicate, so their encoded text differs from the
    // input.
    if (kept > 0 && !text.contains(QLatin1String("kaputt")) && !text.contains(QLatin1String("2:0")))
        QCOMPARE(EncodeOwnResults(results), text);
}

void OwnResultsTest::texts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("replaced");
    // A count of zero yields empty texts, so callers can show nothing when there is no own result.
    QTest::newRow("none") << 0 << QString() << QString();
    QTest::newRow("one") << 1 << QStringLiteral("Tabelle mit 1 eigenen Ergebnis")
                         << QStringLiteral("1 eigenes Ergebnis durch ein echtes Ergebnis ersetzt");
    QTest::newRow("three") << 3 << QStringLiteral("Tabelle mit 3 eigenen Ergebnissen")
                           << QStringLiteral("3 eigene Ergebnisse durch echte Ergebnisse ersetzt");
}

void OwnResultsTest::texts()
{
    // The status texts name the count with the right German form.
    QFETCH(int, count);
    QFETCH(QString, table);
    QFETCH(QString, replaced);
    QCOMPARE(OwnResultsTableText(count), table);
    QCOMPARE(ReplacedOwnResultsText(count), replaced);
}

void OwnResultsTest::zeroZeroIsAResult()
{
    // A typed 0:0 counts as played and survives the layer and a restart.
    Match match;
    // Two "0" boxes must set Played, so empty boxes and a 0:0 result stay distinct.
    ApplyResultBoxes(match, QStringLiteral("0"), QStringLiteral("0"));
    QVERIFY(match.Played);
    QCOMPARE(MatchScore(match), std::optional<Score>(Score{0, 0}));

    startSeason();
    // The 0:0 goes into slot 1, the open match, so the layer entry has no earlier score to record.
    ApplyOwnResultBoxes(*m_store, m_session->season(), TestLeague, 0,
                        typedAt(shownBoxes(m_session->season(), TestLeague, 0), 1, QStringLiteral("0"),
                                QStringLiteral("0")));
    // Only the saved cache reaches the new Session below; without this the restart would load the
    // downloaded season.
    SaveCache(*m_store, m_session->season(), TestLeague);
    Session restarted;
    QVERIFY(LoadCache(*m_store, m_prompts, m_status, restarted, TestLeague));
    QCOMPARE(MatchScore(restarted.season()(1, TestLeague, 0)), std::optional<Score>(Score{0, 0}));
    const OwnResults layer = LoadOwnResults(*m_store, TestLeague);
    QCOMPARE(layer.size(), 1);
    QCOMPARE(layer.first().Own, (Score{0, 0}));
    // Before stays empty because the match had no result when the 0:0 was typed.
    QCOMPARE(layer.first().Before, std::nullopt);
}

void OwnResultsTest::survivesRestart()
{
    // A typed result is there again after a restart, counted for the status line.
    startSeason();
    ApplyOwnResultBoxes(*m_store, m_session->season(), TestLeague, 0,
                        typedAt(shownBoxes(m_session->season(), TestLeague, 0), 1, QStringLiteral("3"),
                                QStringLiteral("3")));
    SaveCache(*m_store, m_session->season(), TestLeague);

    Session restarted;
    QVERIFY(LoadCache(*m_store, m_prompts, m_status, restarted, TestLeague));
    QCOMPARE(MatchScore(restarted.season()(1, TestLeague, 0)), std::optional<Score>(Score{3, 3}));
    QCOMPARE(MatchScore(restarted.season()(0, TestLeague, 0)), std::optional<Score>(Score{2, 1}));
    // The count for the whole league and the count for matchday 0 agree, since the only entry lies
    // on matchday 0.
    QCOMPARE(OwnResultCount(*m_store, TestLeague), 1);
    QCOMPARE(OwnResultCount(*m_store, TestLeague, 0), 1);
    QCOMPARE(OwnResultsTableText(OwnResultCount(*m_store, TestLeague)),
             QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));
    // Loading a cache with an own result in it must not ask the user anything.
    QCOMPARE(m_prompts.texts(), QStringList());
}

void OwnResultsTest::download_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("expectedHome");
    QTest::addColumn<int>("expectedAway");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<int>("left");

    // A reply that keeps match 1 open leaves the typed 3:3 in place and counts nothing as
    // replaced.
    QTest::newRow("match still open") << serverReply(QStringLiteral("|")) << 3 << 3 << 0 << 1;
    // A real 1:0 for match 1 takes the place of the typed 3:3; that is counted once and leaves no
    // entry behind.
    QTest::newRow("real result arrives") << serverReply(QStringLiteral("1|0")) << 1 << 0 << 1 << 0;
    // The unchanged marker makes the client keep the season it has, so the own result stays.
    QTest::newRow("unchanged reply") << UnchangedMarker.toLatin1() << 3 << 3 << 0 << 1;
    // The served text lists club 7 instead of club 6 at that place: another fixture.
    QTest::newRow("fixture changed")
        << toWindows1252(FlipHighBits(QStringLiteral("1|1508082030|0|3|2|1;1|1508082030|5|7||<>99"))) << -1 << -1 << 0
        << 0;
}

void OwnResultsTest::download()
{
    // A download keeps own results of open matches and drops those the real result replaces.
    QFETCH(QByteArray, reply);
    QFETCH(int, expectedHome);
    QFETCH(int, expectedAway);
    QFETCH(int, replaced);
    QFETCH(int, left);

    startSeason();
    ApplyOwnResultBoxes(*m_store, m_session->season(), TestLeague, 0,
                        typedAt(shownBoxes(m_session->season(), TestLeague, 0), 1, QStringLiteral("3"),
                                QStringLiteral("3")));
    SaveCache(*m_store, m_session->season(), TestLeague);

    m_server->setBody(reply);
    // This second load runs with the layer entry and the saved cache already in place, which is
    // what makes it a merge test.
    const SeasonLoad load = LoadSeasonKeepingOwn(client(), *m_session, m_status, TestLeague, true, 5);
    QVERIFY(load.Loaded);
    QCOMPARE(load.ReplacedOwnResults, replaced);
    // -1 in the row stands for "no score".
    const std::optional<Score> expected =
        expectedHome < 0 ? std::nullopt : std::optional<Score>(Score{int16_t(expectedHome), int16_t(expectedAway)});
    QCOMPARE(MatchScore(m_session->season()(1, TestLeague, 0)), expected);
    QCOMPARE(OwnResultCount(*m_store, TestLeague), left);

    // The cache holds what the session shows.
    Session restarted;
    QVERIFY(LoadCache(*m_store, m_prompts, m_status, restarted, TestLeague));
    QCOMPARE(MatchScore(restarted.season()(1, TestLeague, 0)), expected);
}

void OwnResultsTest::reset_data()
{
    QTest::addColumn<int>("slot");
    // -1 resets the whole league, 0 matchday 0 where the result was typed, and 1 a matchday
    // holding no own result.
    QTest::addColumn<int>("resetDay");
    QTest::addColumn<bool>("restored");

    QTest::newRow("open match, whole league") << 1 << -1 << true;
    QTest::newRow("open match, its matchday") << 1 << 0 << true;
    QTest::newRow("open match, another matchday") << 1 << 1 << false;
    QTest::newRow("over a real result, whole league") << 0 << -1 << true;
    QTest::newRow("over a real result, its matchday") << 0 << 0 << true;
}

void OwnResultsTest::reset()
{
    // A reset gives back the cache exactly as it was before the own result.
    QFETCH(int, slot);
    QFETCH(int, resetDay);
    QFETCH(bool, restored);

    startSeason();
    // The cache text before typing is kept so the reset can be compared byte for byte.
    const QString cacheBefore = m_store->ReadSetting(SettingsSection::Data, seasonCacheKey(TestLeague));
    const SeasonData seasonBefore = m_session->season();
    ApplyOwnResultBoxes(*m_store, m_session->season(), TestLeague, 0,
                        typedAt(shownBoxes(m_session->season(), TestLeague, 0), slot, QStringLiteral("0"),
                                QStringLiteral("0")));
    SaveCache(*m_store, m_session->season(), TestLeague);
    const QString cacheTyped = m_store->ReadSetting(SettingsSection::Data, seasonCacheKey(TestLeague));
    // If typing had not changed the cache, the restored-cache check below would prove nothing.
    QVERIFY(cacheTyped != cacheBefore);

    // The return value is the number of entries reset: 1 when the typed place is in range, 0 for
    // another matchday.
    QCOMPARE(ResetOwnResults(*m_store, m_session->season(), TestLeague, resetDay), restored ? 1 : 0);
    const QString cacheAfter = m_store->ReadSetting(SettingsSection::Data, seasonCacheKey(TestLeague));
    QCOMPARE(cacheAfter, restored ? cacheBefore : cacheTyped);
    // The match must equal its downloaded form after a reset, including slot 0's 2:1, and must
    // keep the 0:0 otherwise.
    QCOMPARE(m_session->season()(slot, TestLeague, 0) == seasonBefore(slot, TestLeague, 0), restored);
    QCOMPARE(OwnResultCount(*m_store, TestLeague), restored ? 0 : 1);
}

void OwnResultsTest::clearedBoxes_data()
{
    QTest::addColumn<int>("slot");
    QTest::newRow("open match") << 1;
    QTest::newRow("over a real result") << 0;
}

void OwnResultsTest::clearedBoxes()
{
    // Clearing both boxes of an own result brings back what the match held.
    QFETCH(int, slot);

    startSeason();
    const Match before = m_session->season()(slot, TestLeague, 0);
    // Taken before typing, so typedAt(shown, slot, "", "") later clears this slot while the other
    // slots repeat their original boxes.
    const QStringList shown = shownBoxes(m_session->season(), TestLeague, 0);
    ApplyOwnResultBoxes(*m_store, m_session->season(), TestLeague, 0,
                        typedAt(shown, slot, QStringLiteral("4"), QStringLiteral("4")));
    QCOMPARE(MatchScore(m_session->season()(slot, TestLeague, 0)), std::optional<Score>(Score{4, 4}));
    QCOMPARE(OwnResultCount(*m_store, TestLeague), 1);

    // For slot 0, clearing the boxes brings back the real 2:1 rather than emptying the match.
    ApplyOwnResultBoxes(*m_store, m_session->season(), TestLeague, 0, typedAt(shown, slot, QString(), QString()));
    QCOMPARE(MatchScore(m_session->season()(slot, TestLeague, 0)), MatchScore(before));
    QCOMPARE(OwnResultCount(*m_store, TestLeague), 0);
}

void OwnResultsTest::typedBackIsNoOwnResult()
{
    // Typing the real result back over an own result leaves no own result behind.
    startSeason();
    const QStringList shown = shownBoxes(m_session->season(), TestLeague, 0);
    ApplyOwnResultBoxes(*m_store, m_session->season(), TestLeague, 0,
                        typedAt(shown, 0, QStringLiteral("1"), QStringLiteral("1")));
    QCOMPARE(OwnResultCount(*m_store, TestLeague), 1);
    // The original boxes type 2:1 back, equal to the entry's earlier score, so the entry is
    // removed instead of stored as an own result.
    ApplyOwnResultBoxes(*m_store, m_session->season(), TestLeague, 0, shown);
    QCOMPARE(MatchScore(m_session->season()(0, TestLeague, 0)), std::optional<Score>(Score{2, 1}));
    QCOMPARE(OwnResultCount(*m_store, TestLeague), 0);
}

void OwnResultsTest::damagedEntryIgnored()
{
    // A damaged layer entry in the store changes nothing in the season data.
    startSeason();
    const QString cacheBefore = m_store->ReadSetting(SettingsSection::Data, seasonCacheKey(TestLeague));
    // The entry names the real fixture at matchday 0, slot 1 (clubs 5 and 6) but has unreadable
    // goals, so only the goals are wrong.
    QVERIFY(m_store->WriteSetting(SettingsSection::Own, ownResultsKey(TestLeague),
                                  QStringLiteral("0\t1\t%1\t%2\t9:x\t-")
                                      .arg(ClubName(TestLeague, 5), ClubName(TestLeague, 6))));
    // Decoding drops the entry, so it is not counted.
    QCOMPARE(OwnResultCount(*m_store, TestLeague), 0);

    Session restarted;
    QVERIFY(LoadCache(*m_store, m_prompts, m_status, restarted, TestLeague));
    const SeasonData loaded = restarted.season();
    // Nothing was decoded, so nothing is reset.
    QCOMPARE(ResetOwnResults(*m_store, restarted.season(), TestLeague), 0);
    m_server->setBody(serverReply(QStringLiteral("|")));
    // A download over the damaged entry neither counts a replacement nor puts a score into the
    // open match.
    const SeasonLoad load = LoadSeasonKeepingOwn(client(), restarted, m_status, TestLeague, true, 5);
    QCOMPARE(load.ReplacedOwnResults, 0);
    QCOMPARE(MatchScore(restarted.season()(1, TestLeague, 0)), std::nullopt);
    // The cache text stays what it was before the damaged entry was written.
    QCOMPARE(m_store->ReadSetting(SettingsSection::Data, seasonCacheKey(TestLeague)), cacheBefore);
    QVERIFY(restarted.season()(1, TestLeague, 0) == loaded(1, TestLeague, 0));
}

void OwnResultsTest::importClearsLayer()
{
    // A data file leaves the layer out and its import clears the layer of every league.
    startSeason();
    // Built from the store before anything is typed; the cache has only been saved by startSeason.
    const QByteArray fileBefore = BuildDataFileContent(*m_store);
    ApplyOwnResultBoxes(*m_store, m_session->season(), TestLeague, 0,
                        typedAt(shownBoxes(m_session->season(), TestLeague, 0), 1, QStringLiteral("3"),
                                QStringLiteral("3")));
    QCOMPARE(OwnResultCount(*m_store, TestLeague), 1);
    // The cache is not saved, so the file must come out the same with a layer present.
    QCOMPARE(BuildDataFileContent(*m_store), fileBefore);

    const QString path = m_home->path() + QStringLiteral("/daten.fux");
    QVERIFY(ExportDataFile(*m_store, m_prompts, path));
    // After the import the layer key is empty and the session's typed 3:3 is gone from match 1.
    QVERIFY(ImportDataFile(*m_store, m_prompts, client(), *m_session, m_status, path, {}));
    QCOMPARE(OwnResultCount(*m_store, TestLeague), 0);
    QCOMPARE(m_store->ReadSetting(SettingsSection::Own, ownResultsKey(TestLeague)), QString());
    QCOMPARE(MatchScore(m_session->season()(1, TestLeague, 0)), std::nullopt);
}

void OwnResultsTest::fuxctlOwn()
{
    // fuxctl own sets, lists and resets own results on the stored league.
    startSeason();
    const QString cacheBefore = m_store->ReadSetting(SettingsSection::Data, seasonCacheKey(TestLeague));
    const QString league = QString::number(TestLeague);

    // On the command line matchdays start at 1: "--set 1 5 6 2:2" lands in season()(1, TestLeague,
    // 0), the fixture of clubs 5 and 6.
    fux::test::FuxctlRun run = fuxctl({QStringLiteral("own"), QStringLiteral("--league"), league, QStringLiteral("--set"),
                            QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("2:2")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.exitCode, 0);
    // This one goes over match 0's real result, so the listing below shows 2:1 as its earlier
    // score.
    run = fuxctl({QStringLiteral("own"), QStringLiteral("--league"), league, QStringLiteral("--set"),
                  QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0:0")});
    QCOMPARE(run.exitCode, 0);

    run = fuxctl({QStringLiteral("own"), QStringLiteral("--league"), league});
    QCOMPARE(run.exitCode, 0);
    // Each listed line is matchday, home club, away club, own score, and earlier score or "-".
    QCOMPARE(run.out, QStringLiteral("1\t5\t6\t2:2\t-\n1\t0\t3\t0:0\t2:1\n"));

    Session viewed;
    // A fresh session loads the cache fuxctl saved, proving the command wrote through to it.
    QVERIFY(LoadCache(*m_store, m_prompts, m_status, viewed, TestLeague));
    QCOMPARE(MatchScore(viewed.season()(1, TestLeague, 0)), std::optional<Score>(Score{2, 2}));

    // An empty result removes it.
    run = fuxctl({QStringLiteral("own"), QStringLiteral("--league"), league, QStringLiteral("--set"),
                  QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("6"), QString()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fuxctl({QStringLiteral("own"), QStringLiteral("--league"), league}).out,
             QStringLiteral("1\t0\t3\t0:0\t2:1\n"));

    // Resetting matchday 1 removes the remaining entry and restores the cache byte for byte.
    run = fuxctl({QStringLiteral("own"), QStringLiteral("--league"), league, QStringLiteral("--reset"),
                  QStringLiteral("--matchday"), QStringLiteral("1")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(fuxctl({QStringLiteral("own"), QStringLiteral("--league"), league}).out, QString());
    QCOMPARE(m_store->ReadSetting(SettingsSection::Data, seasonCacheKey(TestLeague)), cacheBefore);

    // The bad calls are: no league, league 6, a score written "2-2", and matchday 35. Each must
    // exit with status 2 and print exactly one error line starting with "fuxctl: ".
    for (const QStringList &bad : {QStringList{QStringLiteral("own")},
                                   QStringList{QStringLiteral("own"), QStringLiteral("--league"), QStringLiteral("6")},
                                   QStringList{QStringLiteral("own"), QStringLiteral("--league"), league,
                                               QStringLiteral("--set"), QStringLiteral("1"), QStringLiteral("5"),
                                               QStringLiteral("6"), QStringLiteral("2-2")},
                                   QStringList{QStringLiteral("own"), QStringLiteral("--league"), league,
                                               QStringLiteral("--reset"), QStringLiteral("--matchday"),
                                               QStringLiteral("35")}}) {
        run = fuxctl(bad);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.startsWith(QLatin1String("fuxctl: ")));
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    }
}

QTEST_GUILESS_MAIN(OwnResultsTest)
#include "tst_ownresults.moc"
