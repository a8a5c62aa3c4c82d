/*
 * Qt Test cases for the main window's start-up and league handling, each run on a fresh
 * MainWindowRig that owns a settings store, a bundled server it can start, stop or swap for a dead
 * address, and a record of the prompts shown. A case prepares the store and server, calls start(),
 * or start() and then restart() to begin again from the caches the first start wrote, and then
 * checks settings, combo boxes, table cells, the status bar and prompts. Some cases put a
 * ScriptedHttpServer in the bundled server's place; it answers by a script and records each
 * request's target. init() makes every Qt warning fail the running case.
 */
#include "core/Standings.h"
#include "data/io/SeasonCache.h"
#include "data/ServerProtocol.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/MainWindowRig.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/WindowChecks.h"
#include "ui/components/ctrStatusProgressBar.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace fux;
using fux::test::MainWindowRig;
using Cell = fux::ui::MainTableView::Cell;

namespace {

// Both are matched as prefixes through countStartingWith and startsWith, so the text after them
// may differ from prompt to prompt.
const QString ConnectionWarningStart = QStringLiteral("Konnte keine Verbindung zum Server herstellen.");
const QString ServerUnreachableStart = QStringLiteral("Der Datenserver ist nicht erreichbar.");

// Counts the texts that begin with start, so a case can require one notice exactly once among
// other prompts; an empty list gives 0.
int countStartingWith(const QStringList &texts, const QString &start)
{
    int count = 0;
    for (const QString &text : texts)
        count += text.startsWith(start) ? 1 : 0;
    return count;
}

// The league number is appended to a fixed prefix, so league 3 gives "083"; the key is read and
// written in the Data section.
QString cacheKey(LeagueId league)
{
    return QStringLiteral("08") + QString::number(league);
}

// The rectangle of the pixels of image that differ from its top left one.
QRect inkRect(const QImage &image)
{
    // Anti-aliased edge pixels also differ from the corner colour, so they widen the rectangle a
    // little beyond the glyphs.
    const QRgb background = image.pixel(0, 0);
    return test::inkBounds(image, [&](int x, int y) { return image.pixel(x, y) != background; });
}

} // namespace

// Qt Test runs each private slot as a test and calls init() before each; a slot with a matching
// _data slot runs once per row added there.
class MainWindowStartupTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstStartDownloadsEveryLeague();
    void storedLeagueIsShown_data();
    void storedLeagueIsShown();
    void switchingLeague_data();
    void switchingLeague();
    void sameLeagueAgainChangesNothing();
    void versionCheck_data();
    void versionCheck();
    void versionCheckUnreachable();
    void firstAutomaticDownloadFailing();
    void leagueWithoutDataShowsEmptyViews();
    void downloadCommandRefreshesAndGuardsItself();
    void newsLine_data();
    void newsLine();
    void longNewsLineIsElided();
    void storeNoticeIsToldOnce_data();
    void storeNoticeIsToldOnce();
};

void MainWindowStartupTest::init()
{
    // failOnWarning applies to the current test function only, so it is set again in init() for
    // every case; the pattern matches any message.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void MainWindowStartupTest::firstStartDownloadsEveryLeague()
{
    // A first start on an empty store with the bundled server downloads all six leagues and shows the 1. Bundesliga now.
    MainWindowRig rig;
    // startServer returns false on failure and leaves the reason in serverError for the failure
    // message.
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();

    // Prompts are joined with '|' so a failing run lists every unexpected prompt.
    QVERIFY2(rig.prompts.shown.isEmpty(), qPrintable(rig.prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(rig.session().currentLeague(), 0);
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        QVERIFY(rig.hasSetting(SettingsSection::Data, cacheKey(league)));
        QVERIFY(rig.setting(SettingsSection::Data, QStringLiteral("08u") + QString::number(league)).toInt() > 0);
    }
    // "liga" stays unwritten on start-up; it is only written when a league is chosen, as
    // switchingLeague checks.
    QVERIFY(!rig.hasSetting(SettingsSection::Start, QStringLiteral("liga")));
    QVERIFY(rig.hasSetting(SettingsSection::Start, QStringLiteral("id")));
    QVERIFY(rig.hasSetting(SettingsSection::Start, QStringLiteral("id1")));

    // Both lists get the same six entries, and each entry's data equals its index, so item 3
    // carries 3.
    for (const char *name : {"cmbLiga_0", "cmbLiga_1"}) {
        auto *list = rig.control<QComboBox>(QString::fromLatin1(name));
        QCOMPARE(list->count(), 6);
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->itemText(5), QStringLiteral("Regionalliga Süd"));
        QCOMPARE(list->itemData(3).toInt(), 3);
    }
    const int16_t current = CurrentMatchday(rig.session().season(), 0, false, rig.session().today());
    // Above 1, so the index check below cannot pass merely because the first entry is selected by
    // default.
    QVERIFY(current > 1);
    // The list is zero-based and matchdays one-based: matchday 5 sits at index 4.
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->currentIndex(), current - 1);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblCurDay"))->text(),
             QStringLiteral("<-  %1. Spieltag  ").arg(current));

    Standings expected;
    // A local copy is handed over, so current stays as compared above whatever CalcTable does with
    // its matchday argument.
    int16_t day = current;
    CalcTable(rig.session().season(), expected, 0, day, rig.session().today());
    // Row r shows the club of rank r + 1, so rows 0 to 17 cover ranks 1 to 18.
    for (int row = 0; row < 18; ++row) {
        const int club = expected.clubAtRank(0, row + 1);
        QCOMPARE(rig.cellText(row, Cell::lblTeam), expected(0, club).Name);
        QCOMPARE(rig.cellText(row, Cell::lblTPoints),
                 QString::number(expected(0, club).Points));
    }
    QCOMPARE(window.windowTitle(), QStringLiteral("FUX 08/09 v2.0.0"));
    auto *season = rig.control<QLabel>(QStringLiteral("lblSaison"));
    QCOMPARE(season->text(), QStringLiteral("2008/2009"));
    // The season stands large, in the middle of its label.
    const QRect seasonInk = inkRect(season->grab().toImage());
    QVERIFY(seasonInk.isValid());
    // The tight ink of the text in the label's own font; the grabbed ink must be at least 1.5
    // times that in each direction, so with 20 px of font ink the season needs 30 px or more.
    const QRect boldInk = QFontMetrics(season->font()).tightBoundingRect(season->text());
    QVERIFY2(seasonInk.height() >= boldInk.height() * 3 / 2, qPrintable(QString::number(seasonInk.height())));
    QVERIFY2(seasonInk.width() >= boldInk.width() * 3 / 2, qPrintable(QString::number(seasonInk.width())));
    // Two pixels of slack allow for integer halving of odd widths and heights on either side.
    QVERIFY(qAbs(seasonInk.center().x() - season->width() / 2) <= 2);
    QVERIFY(qAbs(seasonInk.center().y() - season->height() / 2) <= 2);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Fertig"));
    QVERIFY(rig.control<QLabel>(QStringLiteral("lblWait"))->isHidden());
    // An override cursor left behind would mean the start-up's wait state was not undone.
    QVERIFY(!QApplication::overrideCursor());
}

void MainWindowStartupTest::storedLeagueIsShown_data()
{
    // stored is the raw "liga" text, shown the league expected on screen; out-of-range, negative
    // and non-numeric texts all expect league 0.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("Regionalliga West") << QStringLiteral("4") << 4;
    QTest::newRow("2. Bundesliga") << QStringLiteral("1") << 1;
    QTest::newRow("beyond the leagues") << QStringLiteral("7") << 0;
    QTest::newRow("negative") << QStringLiteral("-1") << 0;
    QTest::newRow("not a number") << QStringLiteral("West") << 0;
}

void MainWindowStartupTest::storedLeagueIsShown()
{
    // The league stored as "liga" is selected in both lists and shown; anything but 0..5 shows league 0.
    QFETCH(QString, stored);
    QFETCH(int, shown);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.setSetting(SettingsSection::Start, QStringLiteral("liga"), stored);
    rig.start();

    QCOMPARE(rig.session().currentLeague(), shown);
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbLiga_0"))->currentIndex(), shown);
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->currentIndex(), shown);
    // The first row holds the club ranked first in the session's table for the league shown.
    QCOMPARE(rig.cellText(0, Cell::lblTeam),
             rig.session().table()(shown, rig.session().table().clubAtRank(shown, 1)).Name);
    // The stored text survives even when invalid, so start-up only reads "liga" and never rewrites
    // it.
    QCOMPARE(rig.setting(SettingsSection::Start, QStringLiteral("liga")), stored);
}

void MainWindowStartupTest::switchingLeague_data()
{
    // list picks cmbLiga_0, the panel list, or cmbLiga_1, the right-hand list.
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("league");
    QTest::newRow("right-hand list to 3. Bundesliga") << 1 << 2;
    QTest::newRow("panel list to Regionalliga Nord") << 0 << 3;
    QTest::newRow("right-hand list to 2. Bundesliga") << 1 << 1;
}

void MainWindowStartupTest::switchingLeague()
{
    // Choosing a league in either list moves both lists, redraws once and stores the league.
    QFETCH(int, list);
    QFETCH(int, league);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // The spies are attached after start(), so only signals caused by the switch are counted.
    QSignalSpy updates(&window, &ui::frmMain::dataUpdated);
    QSignalSpy shown(&window, &ui::frmMain::matchdayShown);

    // A programmatic index change emits the same change signal as a user's choice, so it goes the
    // same way through the window.
    rig.control<QComboBox>(QStringLiteral("cmbLiga_%1").arg(list))->setCurrentIndex(league);

    QCOMPARE(updates.count(), 1);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(rig.session().currentLeague(), league);
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbLiga_0"))->currentIndex(), league);
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->currentIndex(), league);
    // The choice is stored as decimal text: league 3 is written as "3".
    QCOMPARE(rig.setting(SettingsSection::Start, QStringLiteral("liga")), QString::number(league));
    // Checked against the window, so the answer does not depend on the window being on screen;
    // only league 1 shows the label.
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblMinusPoints"))->isVisibleTo(&window), league == 1);
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->count(), MatchdayCount(league));
}

void MainWindowStartupTest::sameLeagueAgainChangesNothing()
{
    // Choosing the league already shown recomputes nothing and writes nothing.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.setSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("2"));
    ui::frmMain &window = rig.start();
    // Any write caused by the repeated choice below would replace this marker.
    rig.setSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("marker"));
    QSignalSpy updates(&window, &ui::frmMain::dataUpdated);

    // ChangeLeague returns false when asked for the league already shown.
    QVERIFY(!window.ChangeLeague(2));
    auto *list = rig.control<QComboBox>(QStringLiteral("cmbLiga_1"));
    // The list path is tried as well, since 2 is already its current index.
    list->setCurrentIndex(2);

    QCOMPARE(updates.count(), 0);
    QCOMPARE(rig.setting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("marker"));
}

void MainWindowStartupTest::versionCheck_data()
{
    // latest is the version text the bundled server is started with; announced tells whether the
    // start-up must report it.
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("announced");
    QTest::newRow("2.0.1") << QStringLiteral("2.0.1") << true;
    QTest::newRow("2.1") << QStringLiteral("2.1") << true;
    QTest::newRow("2.0.10 sorts after 2.0.0") << QStringLiteral("2.0.10") << true;
    QTest::newRow("2.0.0 is this version") << QStringLiteral("2.0.0") << false;
    QTest::newRow("1.9.9") << QStringLiteral("1.9.9") << false;
    // Plain text order: "10.0.0" begins with '1', which sorts before '2', so it is not announced
    // though ten exceeds two.
    QTest::newRow("10.0.0 sorts before 2.0.0") << QStringLiteral("10.0.0") << false;
}

void MainWindowStartupTest::versionCheck()
{
    // The start-up announces a newer version and opens the update window only for a text sorting after 2.0.0.
    QFETCH(QString, latest);
    QFETCH(bool, announced);
    MainWindowRig rig;
    QVERIFY2(rig.startServer({QStringLiteral("--latest-version"), latest}), qPrintable(rig.serverError));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    rig.start();

    // The whole prompt list is compared, so the announcement must be the only prompt and nothing
    // may come when none is expected.
    const QStringList expected = announced ? QStringList{QStringLiteral("Eine neue Version des Programms ist verfügbar.")}
                                           : QStringList{};
    QCOMPARE(rig.prompts.texts(), expected);
    if (announced)
        QCOMPARE(rig.prompts.shown.first().icon, MessageIcon::Information);
    // The update window opens exactly once with an announcement and never without.
    QCOMPARE(rig.updateWindowsShown, announced ? 1 : 0);
}

void MainWindowStartupTest::versionCheckUnreachable()
{
    // No server: one notice instead of the version check's warning, and the start-up goes on from the caches.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    rig.start();
    // The first start filled the caches; stopping the server, pointing the rig at a dead one and
    // clearing the prompts leaves only the restart's prompts to count.
    rig.server.stop();
    rig.useDeadServer();
    rig.prompts.shown.clear();

    rig.restart();

    // value(0) yields an empty string when no prompt came, so this check fails instead of reading
    // past an empty list below.
    QVERIFY(rig.prompts.texts().value(0).startsWith(ServerUnreachableStart));
    QCOMPARE(rig.prompts.shown.first().icon, MessageIcon::Exclamation);
    QCOMPARE(rig.prompts.shown.size(), 1);
    QCOMPARE(rig.updateWindowsShown, 0);
    // A filled first row shows the table came from the caches written by the first start.
    QVERIFY(!rig.cellText(0, Cell::lblTeam).isEmpty());
}

void MainWindowStartupTest::firstAutomaticDownloadFailing()
{
    // When the first automatic download fails no other league is tried, and every league comes from its cache.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.start();
    // The cache texts are saved to prove later that the failing download overwrote none of them.
    QString cached[LeagueCount];
    for (LeagueId league = 0; league < LeagueCount; ++league)
        cached[league] = rig.setting(SettingsSection::Data, cacheKey(league));
    const QString shownFirst = rig.cellText(0, Cell::lblTeam);
    rig.server.stop();
    // A server that answers the news but reports itself overloaded for league data.
    test::ScriptedHttpServer server;
    QVERIFY(server.listen());
    // Every reply is a prompt 200 with no delay; the request's target alone picks the body.
    server.setScript([](const test::ScriptedRequest &request) {
        const bool league = request.target.startsWith(LeagueDataPath.toLatin1());
        return test::ScriptedReply{200, league ? QByteArray("2") : QByteArray("Neuigkeiten"), false, 0, {}};
    });
    rig.setSetting(SettingsSection::Server, QStringLiteral("Host"), server.hostAndPort());
    rig.setSetting(SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("0"));

    ui::frmMain &window = rig.restart();

    QCOMPARE(countStartingWith(rig.prompts.texts(), ConnectionWarningStart), 1);
    // The connection warning is the only prompt of the restart.
    QCOMPARE(rig.prompts.shown.size(), 1);
    int leagueRequests = 0;
    for (const test::ScriptedRequest &request : server.requests)
        leagueRequests += request.target.startsWith(LeagueDataPath.toLatin1()) ? 1 : 0;
    // Exactly one league request reached the server: after the first failed, no other league was
    // asked for.
    QCOMPARE(leagueRequests, 1);
    QVERIFY(window.isOffline());
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QCOMPARE(rig.setting(SettingsSection::Data, cacheKey(league)), cached[league]);
    QCOMPARE(rig.cellText(0, Cell::lblTeam), shownFirst);
    // League 5 was never downloaded on the restart, so its filled table comes from its cache.
    rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(5);
    QVERIFY(!rig.cellText(0, Cell::lblTeam).isEmpty());
    QVERIFY(rig.session().season()(0, 5, 0).Played);
}

void MainWindowStartupTest::leagueWithoutDataShowsEmptyViews()
{
    // Neither cache nor server: one notice, empty lists, and the table area says there are no data instead of a table of zeros.
    MainWindowRig rig;
    rig.useDeadServer();
    rig.setSetting(SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("0"));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    ui::frmMain &window = rig.start();

    // With neither cache nor server, one prompt only, the server-unreachable notice, and no
    // connection warning on top.
    QCOMPARE(rig.prompts.shown.size(), 1);
    QVERIFY(rig.prompts.texts().first().startsWith(ServerUnreachableStart));
    QCOMPARE(countStartingWith(rig.prompts.texts(), ConnectionWarningStart), 0);
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->count(), 0);
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->count(), 0);
    // The league list keeps all six entries though no league has data.
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->count(), 6);
    auto *noData = rig.control<QLabel>(QStringLiteral("lblNoData"));
    QVERIFY(noData && noData->isVisible());
    QVERIFY(noData->text().contains(QStringLiteral("1. Bundesliga")));
    QVERIFY(rig.control<QLabel>(QStringLiteral("lblCurDay"))->text().isEmpty());
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Keine Daten"));

    // Another league without data says so too; it names that league.
    rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(2);
    QVERIFY(noData->isVisible());
    QVERIFY(noData->text().contains(QStringLiteral("3. Bundesliga")));
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Keine Daten"));
}

void MainWindowStartupTest::downloadCommandRefreshesAndGuardsItself()
{
    // The download command loads the league anew; meanwhile both download buttons are off and a second load is refused.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    ui::frmMain &window = rig.start();
    // A value no download would produce, planted in memory; after the click it must be gone,
    // showing the load replaced the season's data.
    rig.session().season()(0, 0, 0).HomeGoals = 42;
    auto *button = rig.control<QPushButton>(QStringLiteral("cmdDownloadDays_0"));
    auto *panelButton = rig.control<QPushButton>(QStringLiteral("cmdDownloadDays_1"));
    QSignalSpy shown(&window, &ui::frmMain::matchdayShown);

    bool checked = false;
    bool secondOk = true;
    bool buttonsOffMeanwhile = false;
    // A zero timer fires at the next pass of the event loop; the case expects that pass to come
    // while the load started by click() runs, so click() returns only once the load is over.
    QTimer::singleShot(0, &window, [&] {
        checked = true;
        buttonsOffMeanwhile = !button->isEnabled() && !panelButton->isEnabled() && window.isLoadRunning();
        // A second load asked for while one runs must return false.
        secondOk = window.LoadLeague(0, true, 0);
    });
    button->click();

    QVERIFY(checked);
    QVERIFY(buttonsOffMeanwhile);
    QVERIFY(!secondOk);
    QVERIFY(button->isEnabled());
    // After the load only the column's button is back on; cmdDownloadDays_1 stays disabled.
    QVERIFY(!panelButton->isEnabled());
    QVERIFY(rig.session().season()(0, 0, 0).HomeGoals != 42);
    // The refresh shows its matchday once.
    QCOMPARE(shown.count(), 1);
    QVERIFY(rig.control<QLabel>(QStringLiteral("lblWait"))->isHidden());
}

void MainWindowStartupTest::newsLine_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("expected");
    // expected doubles as the news text given to the server, so with the server up the label must
    // show it as sent.
    QTest::newRow("server's news") << true << QStringLiteral("Heute: Spitzenspiel in München – Anpfiff 15:30");
    QTest::newRow("no server: the tagline readable") << false
                                                   << QStringLiteral("FUX - Die Rasenschau der Saison 2008/2009!");
}

void MainWindowStartupTest::newsLine()
{
    // The news line shows the server's text decoded, and the tagline unchanged when the request fails.
    QFETCH(bool, serverUp);
    QFETCH(QString, expected);
    MainWindowRig rig;
    // The server is started with the news in both rows; when it is down the restart must leave the
    // tagline in place.
    QVERIFY2(rig.startServer({QStringLiteral("--news"), expected}), qPrintable(rig.serverError));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("0"));
    rig.start();
    if (!serverUp) {
        rig.server.stop();
        rig.useDeadServer();
        rig.restart();
    }
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblNewsLine"))->text(), expected);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblNewsLine"))->toolTip(), expected);
    // Both rows show the local server's address as the info link, even when that server is down.
    QVERIFY(rig.control<QLabel>(QStringLiteral("lblInfoURL"))->text().startsWith(QStringLiteral("http://127.0.0.1:")));
}

void MainWindowStartupTest::longNewsLineIsElided()
{
    // A news line too long for its label ends in "…" after a whole word, and its tool tip holds the whole text.
    const QString news = QStringLiteral("Heute: Spitzenspiel in München zwischen dem Tabellenführer und dem "
                                        "Verfolger – Anpfiff um 15:30 Uhr, die Konferenz beginnt eine halbe Stunde früher");
    MainWindowRig rig;
    QVERIFY2(rig.startServer({QStringLiteral("--news"), news}), qPrintable(rig.serverError));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("0"));
    rig.start();

    auto *label = rig.control<QLabel>(QStringLiteral("lblNewsLine"));
    const QString shown = label->text();
    QCOMPARE(label->toolTip(), news);
    // QChar 0x2026 is the horizontal ellipsis "…".
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    const QString kept = shown.chopped(1);
    QVERIFY(news.startsWith(kept));
    // The kept text is a prefix of the news and the next character there is a space, so the cut
    // falls between words: "Heute: Spitzenspiel…" would keep "Heute: Spitzenspiel", followed by a
    // space in the news.
    QCOMPARE(news.at(kept.size()), QLatin1Char(' '));
    // The shortened text, ellipsis included, must fit within the label's contents width.
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
}

void MainWindowStartupTest::storeNoticeIsToldOnce_data()
{
    // damaged chooses between a store file of junk and a valid store that cannot be opened; notice
    // is the prefix expected for each.
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QString>("notice");
    QTest::newRow("damaged store kept aside") << true
                                              << QStringLiteral("Die gespeicherten Einstellungen waren beschädigt und wurden unter ");
    QTest::newRow("healthy store that cannot be opened") << false
                                                         << QStringLiteral("Die gespeicherten Einstellungen in ");
}

void MainWindowStartupTest::storeNoticeIsToldOnce()
{
    // A damaged store, or one that cannot be opened, is told once at start-up; an unopened one is not written over.
    QFETCH(bool, damaged);
    QFETCH(QString, notice);
    MainWindowRig rig;
    const QString path = SettingsStore::defaultPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (damaged) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 'x' bytes replace the store's content with something it cannot read.
        QVERIFY(file.write(QByteArray(4096, 'x')) == 4096);
    } else {
        QVERIFY(SettingsStore(path).WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("4")));
        // A directory where the store's "-wal" file would go keeps the otherwise valid store from
        // opening.
        QVERIFY(QDir().mkpath(path + QStringLiteral("-wal")));
    }
    rig.useDeadServer();
    rig.setSetting(SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("0"));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    rig.start();
    QCOMPARE(countStartingWith(rig.prompts.texts(), notice), 1);
    // The general prefix counted once shows that no second store notice of either kind was told.
    QCOMPARE(countStartingWith(rig.prompts.texts(), QStringLiteral("Die gespeicherten Einstellungen")), 1);
    rig.restart();
    // The prompts are not cleared before the restart, so a count still at 1 shows the restart told
    // nothing again.
    QCOMPARE(countStartingWith(rig.prompts.texts(), QStringLiteral("Die gespeicherten Einstellungen")), 1);
    if (!damaged) {
        // Without the blocking directory the store opens; "liga" still reads 4 and neither
        // "autodl", set by the rig, nor "id", written at every start, was written, so the unopened
        // store was left as it was.
        QVERIFY(QDir().rmdir(path + QStringLiteral("-wal")));
        const SettingsStore store(path);
        QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("4"));
        QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("none")),
                 QStringLiteral("none"));
        QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("id"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }
}

// QTEST_MAIN creates the application and runs the slots; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowStartupTest)
#include "tst_mainwindow_startup.moc"
