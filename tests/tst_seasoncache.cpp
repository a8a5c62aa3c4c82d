/*
 * Tests the per-league season cache. BuildCacheText turns a league's 380 match slots into text.
 * SaveCache stores that text scrambled in the settings store under the key "08" followed by the
 * league number. LoadCache checks the text and copies it into the session's season and table.
 * LoadSeason chooses between a DataServerClient download and the cache. init gives each test a
 * fresh temporary config home, store and session with a fixed now, and clears prompts and status.
 * The data-driven tests write raw cache texts through storeCacheText and check the notices that
 * RecordingPrompts records.
 */
#include "core/AppInfo.h"
#include "core/Session.h"
#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/io/SeasonCache.h"
#include "data/Windows1252.h"
#include "core/Session.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TestEnvironment.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace fux;
using fux::test::RecordingPrompts;

namespace {

// The notice LoadCache shows once for any cache text it rejects; it is compared verbatim.
const QString BrokenCacheText =
    QStringLiteral("Gespeicherte Daten sind fehlerhaft. Daten werden erneut aus dem Internet geladen.");

// Every slot of the league different from every other, the edge values included.
SeasonData distinctSeason(LeagueId league)
{
    // n runs from 0 to 379. An empty away club every 7th slot, goals of -1 every 5th, the int16
    // limits 32767 at n 17 and -32768 at n 18, and an empty kick-off every 9th slot cover the edge
    // cases. Day 30, for example, gives the kick-off "03.08.08 15:30". The umlauts and ß check
    // that non-ASCII text survives.
    SeasonData season;
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, league, day);
            const int n = day * MatchSlots + slot;
            match.Home = QStringLiteral("Heim %1 ä").arg(n);
            match.Away = n % 7 == 0 ? QString() : QStringLiteral("Gäste %1 ß").arg(n);
            match.HomeGoals = int16_t(n % 5 == 0 ? -1 : n % 13);
            match.AwayGoals = int16_t(n == 17 ? 32767 : n == 18 ? -32768 : n % 11);
            match.Played = n % 3 == 0;
            match.KickOff = n % 9 == 0 ? QString() : QStringLiteral("%1.08.08 15:30").arg(day % 28 + 1, 2, 10, QLatin1Char('0'));
        }
    }
    return season;
}

// Resets every slot of the league and marks it with a club name and a distinct "day/slot" away
// text, so a later comparison shows whether a load touched the league.
void fillLeague(SeasonData &season, LeagueId league, const QString &home)
{
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, league, day);
            match = Match{};
            match.Home = home;
            match.Away = QStringLiteral("%1/%2").arg(day).arg(slot);
        }
    }
}

// Compares a single league slot by slot with Match's operator==, leaving the other leagues out of
// the comparison.
bool sameLeague(const SeasonData &a, const SeasonData &b, LeagueId league)
{
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            if (!(a(slot, league, day) == b(slot, league, day)))
                return false;
        }
    }
    return true;
}

} // namespace

class SeasonCacheTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cacheForm();
    void roundTrip_data();
    void roundTrip();
    void tolerated_data();
    void tolerated();
    void brokenCache_data();
    void brokenCache();
    void emptyCache();
    void tableAfterLoad();
    void loadSeason_data();
    void loadSeason();

private:
    void storeCacheText(LeagueId league, const QString &text)
    {
        // Writes the text scrambled under the same key SaveCache uses, "082" for league 2. This
        // lets tests store texts BuildCacheText would never produce.
        m_store->WriteSetting(SettingsSection::Data, QStringLiteral("08%1").arg(league), ScrambleText(text));
    }

    std::unique_ptr<fux::test::TemporaryConfigHome> m_home;
    QString m_storePath;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    RecordingPrompts m_prompts;
    SilentStatusProgress m_status;
};

void SeasonCacheTest::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_home = std::make_unique<fux::test::TemporaryConfigHome>();
    m_storePath = m_home->path() + QStringLiteral("/settings.sqlite");
    m_store = std::make_unique<SettingsStore>(m_storePath);
    m_prompts.shown.clear();
    m_status.setText({});
    m_session = std::make_unique<Session>();
    m_session->settings().ServerTimeoutMs = 5000;
    m_session->setFixedNow(QDateTime(QDate(2009, 6, 30), QTime(12, 0)));
}

// The store is destroyed before the temporary home because its file lives inside that directory.
void SeasonCacheTest::cleanup()
{
    m_store.reset();
    m_home.reset();
}

void SeasonCacheTest::cacheForm()
{
    // Records run from the played flag back to the home club, ";" inside, "|" between, 380 of them.
    SeasonData season;
    // Slot 0 of day 0 becomes the first record and slot 9 of day 37 the 380th, which sets the
    // record order.
    Match &first = season(0, 2, 0);
    first.Home = QStringLiteral("Heim");
    first.Away = QStringLiteral("Gast");
    first.HomeGoals = 3;
    first.AwayGoals = 1;
    first.Played = true;
    first.KickOff = QStringLiteral("15.08.08 20:30");
    Match &last = season(9, 2, 37);
    last.HomeGoals = -1;
    last.AwayGoals = -1;

    const QString text = BuildCacheText(season, 2);
    const QStringList records = text.split(QLatin1Char('|'));
    QCOMPARE(records.size(), 380);
    // The away goals come before the home goals, matching the reversed field order.
    QCOMPARE(records.first(), QStringLiteral("Wahr;15.08.08 20:30;1;3;Gast;Heim"));
    // An untouched slot writes goals of 0, the Match default.
    QCOMPARE(records.at(1), QStringLiteral("Falsch;;0;0;;"));
    QCOMPARE(records.last(), QStringLiteral("Falsch;;-1;-1;;"));
    QVERIFY(!text.endsWith(QLatin1Char('|')));

    SaveCache(*m_store, season, 2);
    // Applying ScrambleText to the stored value gives the plain text back.
    QCOMPARE(ScrambleText(m_store->ReadSetting(SettingsSection::Data, QStringLiteral("082"))), text);
}

void SeasonCacheTest::roundTrip_data()
{
    QTest::addColumn<int>("league");
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QTest::newRow(qPrintable(LeagueName(league, false))) << int(league);
}

void SeasonCacheTest::roundTrip()
{
    // SaveCache then LoadCache, across a reopened store, gives back every field of all 380 slots.
    QFETCH(int, league);
    const SeasonData saved = distinctSeason(league);
    SaveCache(*m_store, saved, league);
    // Reopening the store from its path proves the data came from the file, not from the old store
    // object.
    m_store = std::make_unique<SettingsStore>(m_storePath);

    // A neighbouring league is filled so the loop below can show that LoadCache changes only the
    // requested league.
    fillLeague(m_session->season(), (league + 1) % LeagueCount, QStringLiteral("Nachbar"));
    const SeasonData before = m_session->season();
    QVERIFY(LoadCache(*m_store, m_prompts, m_status, *m_session, league));
    QVERIFY(m_prompts.shown.isEmpty());
    QCOMPARE(m_status.text(), QStringLiteral("Daten laden..."));
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot)
            QCOMPARE(m_session->season()(slot, league, day), saved(slot, league, day));
    }
    for (LeagueId other = 0; other < LeagueCount; ++other) {
        if (other != league)
            QVERIFY(sameLeague(m_session->season(), before, other));
    }

    // What the session's season data holds is saved the same way.
    SaveCache(*m_store, m_session->season(), league);
    QCOMPARE(ScrambleText(m_store->ReadSetting(SettingsSection::Data, QStringLiteral("08%1").arg(league))),
             BuildCacheText(saved, league));
}

void SeasonCacheTest::tolerated_data()
{
    QTest::addColumn<QString>("text");
    const QString good = BuildCacheText(distinctSeason(4), 4);
    QTest::newRow("a record more") << good + QStringLiteral("|Wahr;;1;1;a;b");
    QStringList records = good.split(QLatin1Char('|'));
    // Record 5 gets a seventh field.
    records[5] += QStringLiteral(";zusatz");
    QTest::newRow("a field more") << records.join(QLatin1Char('|'));
}

void SeasonCacheTest::tolerated()
{
    // Records beyond the 380th and fields beyond the sixth are not read.
    QFETCH(QString, text);
    storeCacheText(4, text);
    QVERIFY(LoadCache(*m_store, m_prompts, m_status, *m_session, 4));
    QVERIFY(m_prompts.shown.isEmpty());
    QVERIFY(sameLeague(m_session->season(), distinctSeason(4), 4));
}

void SeasonCacheTest::brokenCache_data()
{
    QTest::addColumn<QString>("text");
    const QStringList records = BuildCacheText(distinctSeason(1), 1).split(QLatin1Char('|'));
    // The good cache with record index replaced by record.
    const auto withRecord = [&records](int index, const QString &record) {
        QStringList changed = records;
        changed[index] = record;
        return changed.join(QLatin1Char('|'));
    };

    // One record short of 380.
    QTest::newRow("379 records") << records.mid(0, 379).join(QLatin1Char('|'));
    QTest::newRow("record with five fields") << withRecord(200, QStringLiteral("Wahr;15.08.08 20:30;1;2;Gast"));
    QTest::newRow("goal field not a number") << withRecord(379, QStringLiteral("Wahr;15.08.08 20:30;x;2;Gast;Heim"));
    // 40000 is beyond the int16 maximum of 32767.
    QTest::newRow("goal beyond 16 bits") << withRecord(0, QStringLiteral("Wahr;15.08.08 20:30;1;40000;Gast;Heim"));
    // An empty goal field is rejected even though -1 is an accepted value.
    QTest::newRow("empty goal field") << withRecord(3, QStringLiteral("Falsch;;;-1;Gast;Heim"));
    QTest::newRow("garbage") << QStringLiteral("kein Cache");
}

void SeasonCacheTest::brokenCache()
{
    // A broken cache shows the notice once, returns false and leaves the league's data as it was.
    QFETCH(QString, text);
    storeCacheText(1, text);
    // The league is filled beforehand so the test can show a rejected cache leaves it untouched.
    fillLeague(m_session->season(), 1, QStringLiteral("Bestand"));
    const SeasonData before = m_session->season();

    QVERIFY(!LoadCache(*m_store, m_prompts, m_status, *m_session, 1));
    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.first().text, BrokenCacheText);
    QCOMPARE(m_prompts.shown.first().title, QStringLiteral("Fehlerhafte Daten"));
    QCOMPARE(m_prompts.shown.first().icon, MessageIcon::Information);
    QVERIFY(sameLeague(m_session->season(), before, 1));
}

void SeasonCacheTest::emptyCache()
{
    // Without a cache LoadCache returns false quietly and changes nothing.
    fillLeague(m_session->season(), 0, QStringLiteral("Bestand"));
    const SeasonData before = m_session->season();
    QVERIFY(!LoadCache(*m_store, m_prompts, m_status, *m_session, 0));
    QVERIFY(m_prompts.shown.isEmpty());
    QVERIFY(sameLeague(m_session->season(), before, 0));
    // No cache is stored for leagues 6 and -1 either; they return false quietly as well.
    QVERIFY(!LoadCache(*m_store, m_prompts, m_status, *m_session, 6));
    QVERIFY(!LoadCache(*m_store, m_prompts, m_status, *m_session, -1));
    QVERIFY(m_prompts.shown.isEmpty());
}

void SeasonCacheTest::tableAfterLoad()
{
    // A loaded cache is followed by the table of the current matchday in m_session->table().
    SeasonData season;
    // Every slot gets goals of -1 so that only the single match below counts toward the table.
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, 0, day);
            match.HomeGoals = -1;
            match.AwayGoals = -1;
        }
    }
    Match &match = season(0, 0, 0);
    match.Home = ClubName(0, 4);
    match.Away = ClubName(0, 11);
    match.HomeGoals = 2;
    match.AwayGoals = 0;
    match.Played = true;
    match.KickOff = QStringLiteral("15.08.08 20:30");
    SaveCache(*m_store, season, 0);

    // The table is cleared so that every value checked below must come from LoadCache.
    m_session->table() = Standings{};
    QVERIFY(LoadCache(*m_store, m_prompts, m_status, *m_session, 0));
    QCOMPARE(m_session->table()(0, 4).Name, ClubName(0, 4));
    // Club 4 won 2:0, which gives 3 points and rank 1; club 11 has 0 points and 2 goals against.
    QCOMPARE(m_session->table()(0, 4).Points, int16_t(3));
    QCOMPARE(m_session->table()(0, 4).Rank, int16_t(1));
    QCOMPARE(m_session->table()(0, 11).Points, int16_t(0));
    QCOMPARE(m_session->table()(0, 11).GoalsAgainst, int16_t(2));
}

// Cache is what is stored before LoadSeason runs; Outcome is whose data the league holds
// afterwards.
enum class Cache { None, Good, Broken };
enum class Outcome { Untouched, Download, Cache };
// Custom enums must be declared as metatypes before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Cache)
Q_DECLARE_METATYPE(Outcome)

void SeasonCacheTest::loadSeason_data()
{
    QTest::addColumn<bool>("downloadFirst");
    QTest::addColumn<int>("code");
    QTest::addColumn<Cache>("cache");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("messages");

    // code picks the server's reply in loadSeason: 0 new data, 1 the unchanged marker, 2 a failure
    // reply.
    const QStringList none;
    const QStringList a{NoConnectionMessage};
    const QStringList broken{BrokenCacheText};
    QTest::newRow("download first, new data") << true << 0 << Cache::Good << true << Outcome::Download << 1 << none;
    QTest::newRow("download first, unchanged, cache") << true << 1 << Cache::Good << true << Outcome::Cache << 1 << none;
    QTest::newRow("download first, unchanged, no cache") << true << 1 << Cache::None << true << Outcome::Untouched << 1
                                                         << none;
    QTest::newRow("download first, unchanged, broken cache") << true << 1 << Cache::Broken << true << Outcome::Untouched
                                                             << 1 << broken;
    QTest::newRow("download first, failure, cache") << true << 2 << Cache::Good << false << Outcome::Cache << 1 << a;
    QTest::newRow("download first, failure, no cache") << true << 2 << Cache::None << false << Outcome::Untouched << 1
                                                       << a;
    // In download-first mode the connection message comes before the broken-cache notice; in
    // cache-first mode the order is reversed.
    QTest::newRow("download first, failure, broken cache") << true << 2 << Cache::Broken << false << Outcome::Untouched
                                                           << 1 << (a + broken);
    // A good cache in cache-first mode answers without any request.
    QTest::newRow("cache first, cache") << false << 0 << Cache::Good << true << Outcome::Cache << 0 << none;
    QTest::newRow("cache first, no cache, new data") << false << 0 << Cache::None << true << Outcome::Download << 1
                                                     << none;
    QTest::newRow("cache first, no cache, unchanged") << false << 1 << Cache::None << true << Outcome::Untouched << 1
                                                      << none;
    QTest::newRow("cache first, no cache, failure") << false << 2 << Cache::None << false << Outcome::Untouched << 1
                                                    << a;
    QTest::newRow("cache first, broken cache, new data") << false << 0 << Cache::Broken << true << Outcome::Download
                                                         << 1 << broken;
    QTest::newRow("cache first, broken cache, failure") << false << 2 << Cache::Broken << false << Outcome::Untouched
                                                        << 1 << (broken + a);
}

void SeasonCacheTest::loadSeason()
{
    // LoadSeason picks download or cache by its mode and the download's code, and caches new data.
    QFETCH(bool, downloadFirst);
    QFETCH(int, code);
    QFETCH(Cache, cache);
    QFETCH(bool, result);
    QFETCH(Outcome, outcome);
    QFETCH(int, requests);
    QFETCH(QStringList, messages);

    const LeagueId league = 3;
    const QString season = QStringLiteral("1|1508082030|0|3|2|1;1|1508082030|5|6||");
    // The new-data reply has "<>99" appended before encoding; Outcome::Download expects that 99 as
    // league 3's UpdateStamp.
    const QByteArray replies[] = {toWindows1252(FlipHighBits(season + QStringLiteral("<>99"))),
                                  UnchangedMarker.toLatin1(), QByteArray("2\r\n")};
    fux::test::ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setBody(replies[code]);
    // Points the client at the local scripted server instead of a real host.
    m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Host"), server.hostAndPort());
    DataServerClient client(*m_store, m_prompts, m_session->settings());

    SeasonData cached;
    fillLeague(cached, league, QStringLiteral("Aus dem Cache"));
    if (cache == Cache::Good)
        SaveCache(*m_store, cached, league);
    else if (cache == Cache::Broken)
        storeCacheText(league, QStringLiteral("kaputt"));
    // "083" is league 3's cache key. Comparing it before and after shows whether LoadSeason
    // rewrote the cache.
    const QString storedBefore = m_store->ReadSetting(SettingsSection::Data, QStringLiteral("083"));
    fillLeague(m_session->season(), league, QStringLiteral("Bisher"));
    const SeasonData before = m_session->season();

    // The last argument, 5, shows up as ui=5 in the request target checked below.
    QCOMPARE(LoadSeason(client, *m_session, m_status, league, downloadFirst, 5), result);
    QCOMPARE(server.requests.size(), requests);
    if (requests > 0)
        QCOMPARE(server.requests.first().target, QByteArray("/fux/ud/gd0809.php?l=4&ui=5"));
    QCOMPARE(m_prompts.texts(), messages);

    const QString storedAfter = m_store->ReadSetting(SettingsSection::Data, QStringLiteral("083"));
    switch (outcome) {
    case Outcome::Untouched:
        QVERIFY(sameLeague(m_session->season(), before, league));
        QCOMPARE(storedAfter, storedBefore);
        break;
    case Outcome::Cache:
        QVERIFY(sameLeague(m_session->season(), cached, league));
        QCOMPARE(storedAfter, storedBefore);
        break;
    case Outcome::Download:
        // A download resolves clubs to ClubName entries, rewrites the cache from the new season
        // data and records the reply's stamp.
        QCOMPARE(m_session->season()(0, league, 0).Home, ClubName(league, 0));
        QCOMPARE(m_session->season()(1, league, 0).Away, ClubName(league, 6));
        QCOMPARE(m_session->season()(1, league, 0).HomeGoals, int16_t(-1));
        QCOMPARE(ScrambleText(storedAfter), BuildCacheText(m_session->season(), league));
        QCOMPARE(m_session->settings().UpdateStamp[3], 99);
        break;
    }
}

QTEST_GUILESS_MAIN(SeasonCacheTest)
#include "tst_seasoncache.moc"
