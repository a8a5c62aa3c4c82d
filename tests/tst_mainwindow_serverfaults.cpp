#include "core/MainWindowRules.h"
#include "core/Standings.h"
#include "data/ServerProtocol.h"
#include "testsupport/MainWindowRig.h"
#include "testsupport/Screenshot.h"
#include "testsupport/ScriptedHttpServer.h"
#include "ui/components/ctrStatusProgressBar.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <utility>

using namespace fux;
using fux::test::MainWindowRig;
using fux::test::ScriptedHttpServer;
using fux::test::ScriptedReply;
using fux::test::ScriptedRequest;
using Cell = fux::ui::MainTableView::Cell;

namespace {

const QString NoticeStart = QStringLiteral("Der Datenserver ist nicht erreichbar.");
// Short enough for a quick test, long enough for a loopback exchange on a busy machine.
constexpr int ShortTimeoutMs = 1500;

// What a server misbehaving in one way does with every request.
enum class Fault { Hangs, Slow, Refuses };

QString cacheKey(LeagueId league)
{
    return QStringLiteral("08") + QString::number(league);
}

// The commands that read or load season data, in the column and the panel.
const char *const DataCommands[] = {"cmbLiga_1",     "cmbDays_1",     "cmdShowCurTable", "cmdDownloadDays_0",
                                    "cmdPrintTable", "cmdStatistics", "cmdHTMLExport",   "cmdExport",
                                    "cmbLiga_0",     "cmbDays_0",     "cmdDownloadDays_1"};

// Caches of every league from a first start on the bundled server, then the
// server gone; the next start finds the store as a returning user's.
bool fillCachesAndStopServer(MainWindowRig &rig)
{
    if (!rig.startServer())
        return false;
    rig.start();
    rig.server.stop();
    rig.prompts.shown.clear();
    return true;
}

// Counts the paints of the controls of one name, wherever they are.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QString name)
        : m_name(std::move(name))
    {
        qApp->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == m_name)
            ++count;
        return false;
    }

private:
    QString m_name;
};

// The options as stored, with the server time-out cut short.
void useShortTimeout(MainWindowRig &rig)
{
    rig.adjustServices = [](ui::MainWindowServices &services) {
        services.loadOptions = [load = services.loadOptions, &settings = services.session.settings()](QWidget *owner) {
            load(owner);
            settings.ServerTimeoutMs = ShortTimeoutMs;
        };
    };
}

int countStartingWith(const QStringList &texts, const QString &start)
{
    int count = 0;
    for (const QString &text : texts)
        count += text.startsWith(start) ? 1 : 0;
    return count;
}

// The lists, the matchday and the table all belong to league, at its current matchday.
void verifyOneLeagueShown(MainWindowRig &rig, LeagueId league)
{
    QCOMPARE(rig.session().currentLeague(), league);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbLiga_%1").arg(i))->currentIndex(), league);
        QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_%1").arg(i))->count(), MatchdayCount(league));
    }
    const int16_t current = CurrentMatchday(rig.session().season(), league, false, rig.session().today());
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->currentIndex(), current - 1);
    Standings expected;
    int16_t day = current;
    CalcTable(rig.session().season(), expected, league, day, rig.session().today());
    for (int row = 0; row < TeamCount(league); ++row) {
        const int club = expected.clubAtRank(league, row + 1);
        QCOMPARE(rig.cellText(row, Cell::lblTeam), expected(league, club).Name);
        QCOMPARE(rig.cellText(row, Cell::lblTPoints),
                 QString::number(expected(league, club).Points));
    }
}

} // namespace

class MainWindowServerFaultsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startupWaitsOneTimeoutAtMost_data();
    void startupWaitsOneTimeoutAtMost();
    void noCommandRunsBeforeTheLeaguesAreLoaded();
    void leagueSwitchDuringADownloadKeepsOneLeague();
    void firstStartWithoutServerGivesOneNotice();
    void startFromTheCachePaintsOnceFinished();
};

void MainWindowServerFaultsTest::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void MainWindowServerFaultsTest::startupWaitsOneTimeoutAtMost_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("requests"); // that reached the server
    QTest::newRow("hangs: the news request waits, nothing follows") << Fault::Hangs << 1;
    QTest::newRow("slow: the news comes, the version check gets the rest of the time") << Fault::Slow << 2;
    QTest::newRow("refuses: nothing reaches it") << Fault::Refuses << 0;
}

void MainWindowServerFaultsTest::startupWaitsOneTimeoutAtMost()
{
    // The start-up's requests share one time-out; after the first that does not reach the server the rest are skipped.
    QFETCH(Fault, fault);
    QFETCH(int, requests);
    MainWindowRig rig;
    QVERIFY2(fillCachesAndStopServer(rig), qPrintable(rig.serverError));
    QString cached[LeagueCount];
    for (LeagueId league = 0; league < LeagueCount; ++league)
        cached[league] = rig.setting(SettingsSection::Data, cacheKey(league));
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // Each answer of the slow server takes 0.6 time-outs: the second cannot come in time.
    server.setReply(fault == Fault::Hangs ? ScriptedReply{200, "", true, 0, {}}
                                          : ScriptedReply{200, "Neuigkeiten", false, ShortTimeoutMs * 6 / 10, {}});
    if (fault == Fault::Refuses)
        rig.useDeadServer();
    else
        rig.setSetting(SettingsSection::Server, QStringLiteral("Host"), server.hostAndPort());
    useShortTimeout(rig);

    ui::frmMain &window = rig.restart();

    QCOMPARE(server.requests.size(), requests);
    if (requests > 0)
        QVERIFY(server.requests.first().target.startsWith(NewsPath.toLatin1()));
    for (const ScriptedRequest &request : server.requests)
        QVERIFY2(!request.target.startsWith(LeagueDataPath.toLatin1()), request.target.constData());
    QCOMPARE(rig.prompts.shown.size(), 1);
    QVERIFY(rig.prompts.texts().first().startsWith(NoticeStart));
    QCOMPARE(rig.updateWindowsShown, 0);
    QVERIFY(window.isOffline());
    QVERIFY(window.isDataReady());
    QVERIFY(rig.control<QLabel>(QStringLiteral("lblWait"))->isHidden());
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QCOMPARE(rig.setting(SettingsSection::Data, cacheKey(league)), cached[league]);
    verifyOneLeagueShown(rig, 0);
}

void MainWindowServerFaultsTest::noCommandRunsBeforeTheLeaguesAreLoaded()
{
    // Pressed while the start-up waits for a hanging server, the data commands do nothing; afterwards the cached data shows.
    MainWindowRig rig;
    QVERIFY2(fillCachesAndStopServer(rig), qPrintable(rig.serverError));
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setReply(ScriptedReply{200, "", true, 0, {}});
    rig.setSetting(SettingsSection::Server, QStringLiteral("Host"), server.hostAndPort());
    useShortTimeout(rig);

    bool pressed = false;
    QStringList enabledMeanwhile;
    QString statusMeanwhile;
    // A start that keeps the user waiting shows that it waits.
    PaintCounter waitNoticePaints(QStringLiteral("lblWait"));
    int waitNoticePaintsMeanwhile = 0;
    QTimer::singleShot(ShortTimeoutMs / 3, [&] {
        pressed = true;
        waitNoticePaintsMeanwhile = waitNoticePaints.count;
        for (const char *name : DataCommands) {
            if (rig.control<QWidget>(QString::fromLatin1(name))->isEnabled())
                enabledMeanwhile.append(QString::fromLatin1(name));
        }
        QTest::mouseClick(rig.control<QPushButton>(QStringLiteral("cmdShowCurTable")), Qt::LeftButton);
        QTest::mouseClick(rig.control<QPushButton>(QStringLiteral("cmdDownloadDays_0")), Qt::LeftButton);
        QTest::keyClick(rig.control<QComboBox>(QStringLiteral("cmbLiga_1")), Qt::Key_Down);
        rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(3);
        statusMeanwhile = rig.window().statusBar()->text();
        test::saveScreenshot(&rig.window(), QStringLiteral("frmMain-startup-waiting"));
    });
    ui::frmMain &window = rig.restart();

    QVERIFY(pressed);
    QVERIFY2(enabledMeanwhile.isEmpty(), qPrintable(enabledMeanwhile.join(QLatin1Char(' '))));
    QCOMPARE(statusMeanwhile, QStringLiteral("Lade Daten..."));
    QVERIFY(waitNoticePaintsMeanwhile > 0);
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(countStartingWith(rig.prompts.texts(), NoticeStart), 1);
    QVERIFY(window.isDataReady());
    for (const char *name : DataCommands) {
        const bool panelOnly = QByteArray(name).endsWith("_0") && QByteArray(name) != "cmdDownloadDays_0";
        const bool panelButton = QByteArray(name) == "cmdDownloadDays_1";
        QCOMPARE(rig.control<QWidget>(QString::fromLatin1(name))->isEnabled(), !panelOnly && !panelButton);
    }
    verifyOneLeagueShown(rig, 0);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Fertig"));
    QVERIFY(!rig.hasSetting(SettingsSection::Start, QStringLiteral("liga")));
}

void MainWindowServerFaultsTest::leagueSwitchDuringADownloadKeepsOneLeague()
{
    // While a download of the 1. Bundesliga waits for a slow server, the league cannot change; lists and table stay of one league.
    MainWindowRig rig;
    QVERIFY2(fillCachesAndStopServer(rig), qPrintable(rig.serverError));
    ui::frmMain &window = rig.window();
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setReply(ScriptedReply{200, UnchangedMarker.toLatin1(), false, ShortTimeoutMs, {}});
    rig.setSetting(SettingsSection::Server, QStringLiteral("Host"), server.hostAndPort());
    QSignalSpy shown(&window, &ui::frmMain::matchdayShown);

    bool tried = false;
    bool switchOff = false;
    QTimer::singleShot(ShortTimeoutMs / 3, [&] {
        tried = true;
        switchOff = !rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->isEnabled()
                    && !rig.control<QComboBox>(QStringLiteral("cmbLiga_0"))->isEnabled() && !window.isDataReady();
        QTest::keyClick(rig.control<QComboBox>(QStringLiteral("cmbLiga_1")), Qt::Key_Down);
        rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(2);
        rig.control<QComboBox>(QStringLiteral("cmbLiga_0"))->setCurrentIndex(2);
        window.ChangeLeague(2);
    });
    rig.control<QPushButton>(QStringLiteral("cmdDownloadDays_0"))->click();

    QVERIFY(tried);
    QVERIFY(switchOff);
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(server.requests.first().target.contains("l=1"));
    QVERIFY(rig.prompts.shown.isEmpty());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toInt(), 0);
    verifyOneLeagueShown(rig, 0);
    QVERIFY(!rig.hasSetting(SettingsSection::Start, QStringLiteral("liga")));

    // Once the download is over the 3. Bundesliga comes with all its 38 matchdays.
    rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(2);
    verifyOneLeagueShown(rig, 2);
}

void MainWindowServerFaultsTest::firstStartWithoutServerGivesOneNotice()
{
    // A first start with no server: one notice naming the leagues without data, then the table area says there is none.
    MainWindowRig rig;
    rig.useDeadServer();
    ui::frmMain &window = rig.start();

    QCOMPARE(rig.prompts.shown.size(), 1);
    const QString notice = rig.prompts.texts().first();
    QVERIFY(notice.startsWith(NoticeStart));
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QVERIFY2(notice.contains(LeagueName(league, false)), qPrintable(LeagueName(league, false)));
    QCOMPARE(rig.prompts.shown.first().icon, MessageIcon::Exclamation);
    QVERIFY(window.isDataReady());
    QCOMPARE(window.statusBar()->text(), NoDataStatus);
    auto *noData = rig.control<QLabel>(QStringLiteral("lblNoData"));
    QVERIFY(noData && noData->isVisible());
    QCOMPARE(noData->text(), NoDataTableText(0));
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->count(), 0);
    QVERIFY(rig.control<QLabel>(QStringLiteral("lblCurDay"))->text().isEmpty());
    test::saveScreenshot(&window, QStringLiteral("frmMain-no-data"));
}

void MainWindowServerFaultsTest::startFromTheCachePaintsOnceFinished()
{
    // Nothing to wait for: the window first shows with the cached table, not with a wait notice to be painted over.
    MainWindowRig rig;
    QVERIFY2(fillCachesAndStopServer(rig), qPrintable(rig.serverError));
    rig.useDeadServer();
    PaintCounter waitNoticePaints(QStringLiteral("lblWait"));
    PaintCounter windowPaints(QStringLiteral("frmMain"));
    ui::frmMain &window = rig.restart();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(windowPaints.count > 0);
    QTest::qWait(200);
    QCOMPARE(waitNoticePaints.count, 0);
    QCOMPARE(windowPaints.count, 1);
    QVERIFY(window.isDataReady());
    verifyOneLeagueShown(rig, 0);
}

QTEST_MAIN(MainWindowServerFaultsTest)
#include "tst_mainwindow_serverfaults.moc"
