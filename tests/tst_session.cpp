/*
 * Tests Session's league switching, its clock overrides and the loading of a cached season, and
 * checks that a data-server request made through a session with a fixed day still stamps the real
 * time. Each test gets a fresh temporary configuration home and a SettingsStore inside it from
 * init, and cleanup drops both. The clock tests set a fixed day or moment and compare now() and
 * today() against the system clock. The last test points DataServerClient at a scripted local HTTP
 * server through the store and decodes the User-Agent header the server received.
 */
#include "core/Session.h"
#include "data/Coding.h"
#include "data/Windows1252.h"
#include "data/io/DataServerClient.h"
#include "data/io/SeasonCache.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace fux;

class SessionTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leagueChangeIsSignalledOnce();
    void fixedTodayKeepsTheTimeOfDay();
    void fixedNowWins();
    void todayFromEnvironment_data();
    void todayFromEnvironment();
    void cacheLoadSignalsSeasonChange();
    void agentCarriesTheRealTimeWhateverToday();

private:
    // Created in init and reset in cleanup, so every test starts with an empty configuration
    // directory.
    std::unique_ptr<test::TemporaryConfigHome> m_home;
    std::unique_ptr<SettingsStore> m_store;
    // Shared by all tests; init clears its recorded prompts so one test's prompts do not leak into
    // the next.
    test::RecordingPrompts m_prompts;
    SilentStatusProgress m_status;
};

void SessionTest::init()
{
    m_home = std::make_unique<test::TemporaryConfigHome>();
    m_store = std::make_unique<SettingsStore>(m_home->path() + QStringLiteral("/settings.sqlite"));
    m_prompts.shown.clear();
}

void SessionTest::cleanup()
{
    // The store is released before the home, the reverse of the order init creates them in.
    m_store.reset();
    m_home.reset();
}

void SessionTest::leagueChangeIsSignalledOnce()
{
    // Choosing another league signals it once; choosing the shown league again signals nothing.
    Session session;
    QSignalSpy changed(&session, &Session::leagueChanged);
    QCOMPARE(session.currentLeague(), 0);
    // Setting the league already shown must not emit leagueChanged.
    session.setCurrentLeague(0);
    QCOMPARE(changed.count(), 0);
    session.setCurrentLeague(3);
    // The repeated 3 is the duplicate case; only the first call counts.
    session.setCurrentLeague(3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<LeagueId>(), 3);
    QCOMPARE(session.currentLeague(), 3);
}

void SessionTest::fixedTodayKeepsTheTimeOfDay()
{
    // A fixed day moves the date only: the clock time stays the system's.
    Session session;
    QCOMPARE(session.today(), QDate::currentDate());
    session.setFixedToday(QDate(2008, 11, 1));
    const QTime before = QTime::currentTime();
    const QDateTime now = session.now();
    QCOMPARE(now.date(), QDate(2008, 11, 1));
    QCOMPARE(session.today(), QDate(2008, 11, 1));
    // Either within two seconds of the system time, or near a full day apart when the call crossed
    // midnight. For example, before at 23:59:59 and now at 00:00:00 gives secsTo of -86399, whose
    // absolute value passes the second bound.
    QVERIFY(qAbs(before.secsTo(now.time())) <= 2 || qAbs(before.secsTo(now.time())) >= 86398);
    // Clearing the fixed day with nullopt goes back to the system date.
    session.setFixedToday(std::nullopt);
    QCOMPARE(session.today(), QDate::currentDate());
}

void SessionTest::fixedNowWins()
{
    // A fixed moment is returned to the second, also over a fixed day.
    Session session;
    session.setFixedToday(QDate(2008, 11, 1));
    const QDateTime moment(QDate(2009, 5, 23), QTime(17, 20, 5));
    session.setFixedNow(moment);
    QCOMPARE(session.now(), moment);
    // today() follows the fixed moment's date, not the earlier fixed day.
    QCOMPARE(session.today(), QDate(2009, 5, 23));
}

void SessionTest::todayFromEnvironment_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QDate>("expected"); // invalid: no day fixed
    QTest::newRow("a day") << QByteArray("2008-11-01") << QDate(2008, 11, 1);
    // A null QByteArray marks the row where the variable is removed rather than set empty.
    QTest::newRow("unset") << QByteArray() << QDate();
    QTest::newRow("no date") << QByteArray("morgen") << QDate();
    // Well formed but not a calendar day, so it must be rejected like text that is no date.
    QTest::newRow("no such day") << QByteArray("2009-02-30") << QDate();
}

void SessionTest::todayFromEnvironment()
{
    // FUX_TODAY fixes the day only when it holds a real date in ISO form.
    QFETCH(QByteArray, value);
    QFETCH(QDate, expected);
    if (value.isNull())
        qunsetenv("FUX_TODAY");
    else
        qputenv("FUX_TODAY", value);
    const std::optional<QDate> day = TodayFromEnvironment();
    // Unset before any comparison, so a failing row cannot leave the variable set for later rows
    // or tests.
    qunsetenv("FUX_TODAY");
    // An invalid expected date stands for "no day fixed", so it must pair with an empty optional.
    QCOMPARE(day.has_value(), expected.isValid());
    if (day)
        QCOMPARE(*day, expected);
}

void SessionTest::cacheLoadSignalsSeasonChange()
{
    // A league read from the cache signals its change once and fills the session's table; a broken cache signals nothing.
    SeasonData saved;
    test::PutMatch(saved, 2, 0, 0, 4, 11, 2, 0, QStringLiteral("15.08.08 20:30"));
    // The saved season is stored under league 2, the key LoadCache reads back below.
    SaveCache(*m_store, saved, 2);

    Session session;
    QSignalSpy changed(&session, &Session::seasonChanged);
    QVERIFY(LoadCache(*m_store, m_prompts, m_status, session, 2));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<LeagueId>(), 2);
    // The loaded season matches the saved match at the same indices.
    QCOMPARE(session.season()(0, 2, 0), saved(0, 2, 0));
    // Reading the points from the table checks that loading also filled the session's table from
    // the loaded match.
    QCOMPARE(session.table()(2, 4).Points, int16_t(3));

    // Stores scrambled text that is not a saved season under league 3's key, so loading it must
    // fail.
    m_store->WriteSetting(SettingsSection::Data, seasonCacheKey(3), ScrambleText(QStringLiteral("kaputt")));
    QVERIFY(!LoadCache(*m_store, m_prompts, m_status, session, 3));
    // The failed load must not emit seasonChanged, so the count stays at one.
    QCOMPARE(changed.count(), 1);
}

void SessionTest::agentCarriesTheRealTimeWhateverToday()
{
    // A fixed day shows the season as on that day; the requests still carry the real time.
    test::ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setBody("Neuigkeiten");
    // Points the client at the scripted local server through the same key the client reads.
    m_store->WriteSetting(SettingsSection::Server, KeyServerHost, server.hostAndPort());
    Session session;
    session.setFixedToday(QDate(2008, 11, 1));
    DataServerClient client(*m_store, m_prompts, session.settings());

    // Real wall-clock stamps taken around the request bound the time the agent may carry.
    const int32_t before = UnixTime(QDateTime::currentDateTime());
    QCOMPARE(client.HttpGet(QStringLiteral("/fux/ud/news0809.php"), false, QStringLiteral("-")),
             QStringLiteral("Neuigkeiten"));
    const int32_t after = UnixTime(QDateTime::currentDateTime());
    QCOMPARE(server.requests.size(), 1);
    // The header arrives with its high bits flipped and in Windows-1252, so both are undone before
    // reading it.
    const QString agent = fromWindows1252(FlipHighBits(server.requests.first().header("User-Agent")));
    QVERIFY2(agent.startsWith(QStringLiteral("FUX0809-")), qPrintable(agent));
    // The prefix is eight characters, so the next ten characters hold the seconds stamp, which
    // must lie between before and after even though the session's day is fixed.
    const int32_t sent = agent.mid(8, 10).toInt();
    QVERIFY2(sent >= before && sent <= after, qPrintable(agent));
}

QTEST_GUILESS_MAIN(SessionTest)
#include "tst_session.moc"
