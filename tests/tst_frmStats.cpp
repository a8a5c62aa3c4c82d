/*
 * Tests the statistics window that charts a club's rank history per league. The tests cover its
 * layout in twips, the loading phase driven by a timer, and the favourite club remembered per
 * league in the HTML section of the settings store. They also cover the exact-calculation option
 * and the scenario window opened by clicking a column. Each test function gets its own settings
 * file and a session with a fixed clock, then fills the season with generated or real data before
 * building the window. Most checks read the window's last ChartDrawing in twips; in league 0
 * columns start at 345 and step by 248, and rows are 201 high.
 */
#include "core/AppInfo.h"
#include "core/Session.h"
#include "core/League.h"
#include "core/RankHistory.h"
#include "core/ReachableRanks.h"
#include "core/ScenarioText.h"
#include "core/Season.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/Screenshot.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/TestEnvironment.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/stats/frmScenario.h"
#include "ui/stats/frmStats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using namespace fux;
using fux::ui::frmStats;

namespace {
// The tests take a LineWidth of 2 as the sign that a club's rank line is drawn.
bool hasRankLine(const ChartDrawing &drawing)
{
    for (const ChartPrimitive &p : drawing)
        if (p.kind == ChartPrimitive::Kind::LineWidth && p.value == 2)
            return true;
    return false;
}

QComboBox *combo(const frmStats &window, const char *name)
{
    return window.findChild<QComboBox *>(QLatin1String(name));
}

// Returns the colour the chart paints as the background of a row in the league's zone scheme, for
// comparing sampled pixels.
QColor zoneColour(LeagueId league, int row)
{
    return ChartPainter::colourOf(ColourNumber(LeagueZoneColours()(league, row)));
}
} // namespace

class FrmStatsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void showsLoadingThenEnablesLists();
    void remembersClubPerLeague_data();
    void remembersClubPerLeague();
    void choiceIsRememberedAcrossLeaguesAndOpenings();
    void escapeInClubListCloses();
    void drawsRealSeason();
    void reopenedWindowLoadsAfresh();
    void exactChoiceIsRemembered();
    void exactChartShadesOnlyReachableRows();
    void columnClickShowsScenarios();
    void escapeWhileLoading();

private:
    void openAndLoad(frmStats &window);
    // The real 1. Bundesliga as after matchday 28 and a club whose reachable
    // rows the points rule gets wrong in at least one column; -1 without the season.
    int realSeasonWherePointsRuleErrs();

    QTemporaryDir m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<SettingsStore> m_store;
};

void FrmStatsTest::initTestCase()
{
    // All settings files live in this folder, so the suite stops at once if it cannot be created.
    QVERIFY(m_dir.isValid());
}

void FrmStatsTest::init()
{
    // Every Qt warning fails the test function that prints it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // The counter gives each test function its own file, e.g. settings1.sqlite, then
    // settings2.sqlite, so stored favourites never reach another function; within a function the
    // store is shared across reopenings.
    static int count = 0;
    m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings%1.sqlite").arg(++count)));
    m_session = std::make_unique<Session>();
    // A fixed clock gives the same season state from today on every run.
    m_session->setFixedNow(QDateTime(QDate(2009, 3, 16), QTime(12, 0)));
}

void FrmStatsTest::cleanup()
{
    // Only the store is dropped here; the next init replaces the session.
    m_store.reset();
}

void FrmStatsTest::openAndLoad(frmStats &window)
{
    window.show();
    // Loading runs from a timer after show, so the test polls until the window reports it is
    // loaded.
    QTRY_VERIFY(window.isLoaded());
}

void FrmStatsTest::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twipsPlace"); // height 0: not checked
    QTest::addColumn<QString>("text");
    QTest::newRow("Picture1") << "Picture1" << QRect(120, 120, 8775, 3855) << QString();
    QTest::newRow("lblLoadData") << "lblLoadData" << QRect(0, 1680, 8775, 255) << "Lade Daten...";
    QTest::newRow("Label1") << "Label1" << QRect(120, 4140, 735, 255) << "Auswahl:";
    QTest::newRow("cmbLiga") << "cmbLiga" << QRect(840, 4080, 1815, 0) << QString();
    QTest::newRow("cmbTeam") << "cmbTeam" << QRect(2760, 4080, 2535, 0) << QString();
    QTest::newRow("Label2") << "Label2" << QRect(5400, 4080, 3495, 255)
                            << "Mögliche Platzierungen sind dunkel hinterlegt";
}

void FrmStatsTest::controlsAtTheirPlaces()
{
    // Every control sits at its place in twips and carries its text.
    QFETCH(QString, name);
    QFETCH(QRect, twipsPlace);
    QFETCH(QString, text);
    frmStats window(*m_session, *m_store, nullptr);
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    // Twips are converted by twipsRect, and the widget's pixel geometry must match exactly.
    const QRect expected = ui::twipsRect(twipsPlace.x(), twipsPlace.y(), twipsPlace.width(), twipsPlace.height());
    QCOMPARE(control->pos(), expected.topLeft());
    QCOMPARE(control->width(), expected.width());
    if (twipsPlace.height() > 0)
        QCOMPARE(control->height(), expected.height());
    if (!text.isEmpty())
        QCOMPARE(qobject_cast<QLabel *>(control)->text(), text);
}

void FrmStatsTest::showsLoadingThenEnablesLists()
{
    // While the rank histories are computed "Lade Daten..." shows and the lists are disabled; then the chart appears.
    m_session->setCurrentLeague(2);
    frmStats window(*m_session, *m_store, nullptr);
    auto *loadData = window.findChild<QLabel *>(QStringLiteral("lblLoadData"));
    auto *leagues = combo(window, "cmbLiga");
    auto *teams = combo(window, "cmbTeam");
    auto *timer = window.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(loadData && leagues && teams && timer);
    // All six leagues are listed from construction on, but none is selected until loading ends.
    QCOMPARE(leagues->count(), 6);
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QCOMPARE(leagues->itemText(league), LeagueName(league, false));
    QCOMPARE(leagues->currentIndex(), -1);
    // The club list already holds the 20 clubs of league 2 before show, the last at index 19.
    QCOMPARE(teams->count(), 20);
    QCOMPARE(teams->itemText(19), QStringLiteral("Stuttgarter Kickers"));

    QSignalSpy drawn(&window, &frmStats::chartDrawn);
    window.show();
    // show starts the one-millisecond timer that does the loading; until it finishes, the label
    // shows and both lists stay disabled.
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1);
    QVERIFY(loadData->isVisible());
    QVERIFY(!leagues->isEnabled());
    QVERIFY(!teams->isEnabled());
    // The rank history is still empty: club 5 of league 2 at index 0 reads 0.
    QCOMPARE(m_session->rankHistory()(2, 5, 0), int16_t(0));
    test::saveScreenshot(&window, QStringLiteral("frmStats-loading"));

    QTRY_VERIFY(window.isLoaded());
    QVERIFY(!timer->isActive());
    QVERIFY(!loadData->isVisible());
    QVERIFY(leagues->isEnabled());
    QVERIFY(teams->isEnabled());
    QCOMPARE(leagues->currentIndex(), 2);
    QCOMPARE(teams->currentIndex(), 0);
    QCOMPARE(drawn.count(), 1);
    // Without season data every club ranks in list order, and the chart is its grid alone:
    // no rank line, no box of a reachable rank.
    QCOMPARE(m_session->rankHistory()(2, 5, 0), int16_t(6));
    QCOMPARE(m_session->rankHistory()(0, 17, 37), int16_t(18));
    QVERIFY(!hasRankLine(window.lastDrawing()));
    // Sampled pixels still show the zone colour of row 0, at the left edge and in column 10, where
    // (345 + 10·222 + 100) / 15 = 2665 / 15 gives x 177. So no box covers them.
    QCOMPARE(window.chartImage().pixelColor(4, 6), zoneColour(2, 0));
    QCOMPARE(window.chartImage().pixelColor((345 + 10 * 222 + 100) / 15, 6), zoneColour(2, 0));
    // With nothing stored, the first club is chosen and written back as "0".
    QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, QStringLiteral("fav2")), QStringLiteral("0"));
}

void FrmStatsTest::remembersClubPerLeague_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<QString>("stored"); // null: never stored
    QTest::addColumn<int>("chosen");
    QTest::newRow("league never opened: first club") << LeagueId(0) << QString() << 0;
    QTest::newRow("remembered club") << LeagueId(0) << "5" << 5;
    QTest::newRow("last club of the list") << LeagueId(0) << "17" << 17;
    QTest::newRow("last club of the 3. Bundesliga") << LeagueId(2) << "19" << 19;
    QTest::newRow("no favourite") << LeagueId(3) << "-1" << -1;
    // League 0's list ends at index 17, so 18 is already one past it.
    QTest::newRow("beyond the list") << LeagueId(0) << "18" << -1;
    QTest::newRow("far beyond 16 bits") << LeagueId(0) << "70000" << -1;
    QTest::newRow("no number") << LeagueId(1) << "x" << -1;
}

void FrmStatsTest::remembersClubPerLeague()
{
    // The club remembered under "HTML"/"fav" + league is chosen; "-1" or a bad index chooses none and shows the grid alone.
    QFETCH(LeagueId, league);
    QFETCH(QString, stored);
    QFETCH(int, chosen);
    const QString key = QStringLiteral("fav%1").arg(league);
    // A null value leaves the key unwritten, unlike storing an empty string.
    if (!stored.isNull())
        m_store->WriteSetting(SettingsSection::HTML, key, stored);
    // The fixtures without a result: every column to come has its boxes.
    test::GenerateFullSeason(m_session->season(), league, 7);
    test::UnplayAfter(m_session->season(), league, 0);
    m_session->setCurrentLeague(league);
    frmStats window(*m_session, *m_store, nullptr);
    openAndLoad(window);

    QCOMPARE(combo(window, "cmbTeam")->currentIndex(), chosen);
    QCOMPARE(hasRankLine(window.lastDrawing()), chosen >= 0);
    // A valid choice is written back as its index; "-1" or a bad value is left as it was stored.
    QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, key, QStringLiteral("none")),
             chosen >= 0 ? QString::number(chosen) : stored);
    int boxes = 0;
    for (const ChartPrimitive &p : window.lastDrawing())
        boxes += p.kind == ChartPrimitive::Kind::FilledRect ? 1 : 0;
    // Without a club there are as many filled boxes as the league has clubs; a charted club adds
    // boxes for its reachable ranks.
    if (chosen < 0)
        QCOMPARE(boxes, int(TeamCount(league)));
    else
        QVERIFY(boxes > TeamCount(league));
}

void FrmStatsTest::choiceIsRememberedAcrossLeaguesAndOpenings()
{
    // A chosen club is redrawn, stored, brought back after switching leagues and after reopening.
    test::GenerateFullSeason(m_session->season(), 0, 7);
    test::UnplayAfter(m_session->season(), 0, 0);
    {
        frmStats window(*m_session, *m_store, nullptr);
        openAndLoad(window);
        QSignalSpy drawn(&window, &frmStats::chartDrawn);
        auto *teams = combo(window, "cmbTeam");
        // Choosing a club redraws once and stores its index right away, not only on closing.
        teams->setCurrentIndex(7);
        QCOMPARE(drawn.count(), 1);
        QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, QStringLiteral("fav0")), QStringLiteral("7"));
        // Without results club 7 stands 8th: its dot sits in the middle of row 8.
        const ChartDrawing &drawing = window.lastDrawing();
        bool dot = false;
        for (const ChartPrimitive &p : drawing)
            dot = dot || (p.kind == ChartPrimitive::Kind::Line && p.from == QPointF(420, 8 * 201 - 100.5));
        QVERIFY(dot);

        // League 4 has nothing stored, so it falls back to its first club and stores "0".
        combo(window, "cmbLiga")->setCurrentIndex(4);
        QCOMPARE(drawn.count(), 2);
        QCOMPARE(teams->currentIndex(), 0);
        QCOMPARE(teams->itemText(0), QStringLiteral("Rot-Weiss Essen"));
        QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, QStringLiteral("fav4")), QStringLiteral("0"));

        combo(window, "cmbLiga")->setCurrentIndex(0);
        // Back in league 0 the remembered index 7 is restored.
        QCOMPARE(teams->currentIndex(), 7);
        QCOMPARE(teams->itemText(7), QStringLiteral("Hannover 96"));
        window.close();
    }
    // A second window over the same store and session brings club 7 back.
    frmStats again(*m_session, *m_store, nullptr);
    openAndLoad(again);
    QCOMPARE(combo(again, "cmbTeam")->currentIndex(), 7);
}

void FrmStatsTest::escapeInClubListCloses()
{
    // The Escape key pressed in the club list of the loaded window closes the window.
    frmStats window(*m_session, *m_store, nullptr);
    openAndLoad(window);
    QWidget *target = window.findChild<QWidget *>(QStringLiteral("cmbTeam"));
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    // Escape rejects the dialog instead of merely hiding it.
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void FrmStatsTest::drawsRealSeason()
{
    // Hertha BSC after matchday 25 of the real season: first on 49 points, one ahead of three clubs on 48.
    const QString text = test::realSeasonText(0);
    QVERIFY(!text.isEmpty());
    SilentStatusProgress status;
    // Real results are parsed into the session; results after matchday 25 are then removed.
    ParseSeason(m_session->season(), m_session->table(), text, status, 0);
    test::UnplayAfter(m_session->season(), 0, 25);
    m_store->WriteSetting(SettingsSection::HTML, QStringLiteral("fav0"), QStringLiteral("9"));
    frmStats window(*m_session, *m_store, nullptr);
    openAndLoad(window);
    // Index 9 of league 0, written as fav0 above, has to resolve to this club.
    QCOMPARE(combo(window, "cmbTeam")->currentText(), QStringLiteral("Hertha BSC"));

    QList<QPointF> line;
    ChartDrawing firstColumnBoxes;
    for (const ChartPrimitive &p : window.lastDrawing()) {
        if (p.kind == ChartPrimitive::Kind::LineFromLast)
            line.append(p.to);
        // Boxes of column 25, the first without results, start at x 345 + 25·248 = 6545.
        if (p.kind == ChartPrimitive::Kind::FilledRect && p.from.x() == 345 + 25 * 248)
            firstColumnBoxes.append(p);
    }
    QCOMPARE(line.size(), 24);
    // The last of the 24 segment ends lands at x 420 + 24·248 = 6372 and y 100.5, the middle of
    // the top row.
    QCOMPARE(line.last(), QPointF(420 + 24 * 248, 201 - 100.5));
    // Three clubs on 48 can pass, the fifth on 44 cannot draw level within 3 points.
    QCOMPARE(firstColumnBoxes.size(), 4);
    // The fourth box covers the row at index 3: its top is 3·201 = 603 plus an inset of 30.
    QCOMPARE(firstColumnBoxes.last().from.y(), 3 * 201 + 30.0);
    test::saveScreenshot(&window, QStringLiteral("frmStats"));
}

void FrmStatsTest::reopenedWindowLoadsAfresh()
{
    // Opening the same window again recomputes the rank histories and shows the main window's league anew.
    frmStats window(*m_session, *m_store, nullptr);
    openAndLoad(window);
    combo(window, "cmbTeam")->setCurrentIndex(3);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());

    // Clearing the history and switching league shows whether the second show recomputes instead
    // of reusing earlier results.
    m_session->rankHistory().clear();
    m_session->setCurrentLeague(5);
    window.show();
    QVERIFY(window.findChild<QLabel *>(QStringLiteral("lblLoadData"))->isVisible());
    QVERIFY(!combo(window, "cmbLiga")->isEnabled());
    QCOMPARE(combo(window, "cmbLiga")->currentIndex(), -1);
    // While loading, the club list already shows league 5 even though no league is selected yet.
    QCOMPARE(combo(window, "cmbTeam")->itemText(0), QStringLiteral("SSV Reutlingen"));
    QTRY_VERIFY(window.isLoaded());
    QCOMPARE(combo(window, "cmbLiga")->currentIndex(), 5);
    // League 0's history is recomputed too: club 3 stands 4th at index 0.
    QCOMPARE(m_session->rankHistory()(0, 3, 0), int16_t(4));
    // The club chosen before closing stays stored under fav0.
    QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, QStringLiteral("fav0")), QStringLiteral("3"));
}

void FrmStatsTest::escapeWhileLoading()
{
    // Escape before the rank histories are computed closes the window; nothing is loaded for it.
    frmStats window(*m_session, *m_store, nullptr);
    QSignalSpy drawn(&window, &frmStats::chartDrawn);
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    // Waiting gives a pending timer the chance to fire; the window must still not be loaded.
    QTest::qWait(50);
    QVERIFY(!window.isLoaded());
    QCOMPARE(drawn.count(), 0);
    // No favourite was written, so reading with the default "none" returns the default.
    QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, QStringLiteral("fav0"), QStringLiteral("none")),
             QStringLiteral("none"));
}

int FrmStatsTest::realSeasonWherePointsRuleErrs()
{
    const QString text = test::realSeasonText(0);
    if (text.isEmpty())
        return -1;
    SilentStatusProgress status;
    ParseSeason(m_session->season(), m_session->table(), text, status, 0);
    test::UnplayAfter(m_session->season(), 0, 28);
    const ChartSeasonState state = ChartStateFor(m_session->season(), 0, m_session->today());
    for (int club = 0; club < TeamCount(0); ++club) {
        for (const ExactReachableColumn &column : ExactReachableChart(m_session->season(), 0, club, state.cur)) {
            // Each exact column is compared with the points rule at the same column; the first
            // club with any difference is returned.
            if (column.ranks() != ReachableRanksAt(state.standings, 0, club, state.cur, column.column))
                return club;
        }
    }
    // -2: every club and column agreed.
    return -2;
}

void FrmStatsTest::exactChoiceIsRemembered()
{
    // "Exakt berechnen" starts off, and the choice is kept in the store for the next opening.
    {
        frmStats window(*m_session, *m_store, nullptr);
        auto *exact = window.findChild<QCheckBox *>(QStringLiteral("chkExact"));
        QVERIFY(exact);
        QCOMPARE(exact->text(), QStringLiteral("Exakt berechnen"));
        QVERIFY(!exact->isChecked());
        exact->setChecked(true);
    }
    // The choice is already in the store once the window is gone.
    QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, QStringLiteral("exakt")), QStringLiteral("1"));
    frmStats again(*m_session, *m_store, nullptr);
    // A new window reads the stored choice and starts checked.
    QVERIFY(again.findChild<QCheckBox *>(QStringLiteral("chkExact"))->isChecked());
}

void FrmStatsTest::exactChartShadesOnlyReachableRows()
{
    // With "Exakt berechnen" every column shades the exactly reachable rows and outlines the rows only the points rule shades.
    const int club = realSeasonWherePointsRuleErrs();
    QVERIFY2(club != -1, "the real season cannot be read");
    // -1 and -2 fail with messages of their own.
    QVERIFY2(club >= 0, "the points rule is right everywhere after matchday 28");
    m_store->WriteSetting(SettingsSection::HTML, QStringLiteral("fav0"), QString::number(club));
    m_store->WriteSetting(SettingsSection::HTML, QStringLiteral("exakt"), QStringLiteral("1"));
    frmStats window(*m_session, *m_store, nullptr);
    openAndLoad(window);
    // Exact computing goes on after loading, so the test waits until it ends.
    QTRY_VERIFY(!window.isComputingExactly());

    const ChartSeasonState state = ChartStateFor(m_session->season(), 0, m_session->today());
    const QList<ExactReachableColumn> exact = ExactReachableChart(m_session->season(), 0, club, state.cur);
    int outlines = 0;
    for (const ExactReachableColumn &column : exact) {
        QVERIFY(column.proven());
        const double left = 345 + column.column * 248;
        QList<int> filled, outlined;
        for (const ChartPrimitive &p : window.lastDrawing()) {
            if (p.from.x() != left)
                continue;
            // Rows come from the top edge: a box at 3·201 + 30 = 633 gives 633 / 201 = 3.
            const int row = int(p.from.y()) / 201;
            if (p.kind == ChartPrimitive::Kind::FilledRect)
                filled.append(row);
            else if (p.kind == ChartPrimitive::Kind::OutlineRect)
                outlined.append(row);
        }
        const ReachableRanks simple = ReachableRanksAt(state.standings, 0, club, state.cur, column.column);
        QList<int> expectedFilled, expectedOutlined;
        for (int r = simple.best; r <= simple.worst; ++r)
            (r >= column.best.rank && r <= column.worst.rank ? expectedFilled : expectedOutlined).append(r);
        QCOMPARE(filled, expectedFilled);
        QCOMPARE(outlined, expectedOutlined);
        outlines += int(outlined.size());
    }
    // At least one outline shows that the chosen club really differs between the two rules.
    QVERIFY(outlines > 0);
    test::saveScreenshot(&window, QStringLiteral("frmStats-exact"));
}

void FrmStatsTest::columnClickShowsScenarios()
{
    // A click on a future column opens the scenario window with that column's best and worst rank and their matches.
    const int club = realSeasonWherePointsRuleErrs();
    QVERIFY2(club != -1, "the real season cannot be read");
    // A result of -2 still runs the test, with club 0.
    m_store->WriteSetting(SettingsSection::HTML, QStringLiteral("fav0"), QString::number(std::max(club, 0)));
    frmStats window(*m_session, *m_store, nullptr);
    openAndLoad(window);
    const int column = 31; // the end of matchday 32
    // The window's own exact column serves as the expected value for the scenario text.
    const std::optional<ExactReachableColumn> expected = window.exactColumn(column);
    QVERIFY(expected);

    QString title, text;
    // The click opens the scenario window modally. This zero-delay timer runs inside that modal
    // loop, reads the title and text, and presses Escape so that the click can return.
    QTimer::singleShot(0, &window, [&] {
        auto *scenario = qobject_cast<ui::frmScenario *>(QApplication::activeModalWidget());
        QVERIFY(scenario);
        title = scenario->findChild<QLabel *>(QStringLiteral("lblTitle"))->text();
        text = scenario->findChild<QPlainTextEdit *>(QStringLiteral("txtScenario"))->toPlainText();
        test::saveScreenshot(scenario, QStringLiteral("frmScenario"));
        QTest::keyClick(scenario, Qt::Key_Escape);
    });
    // 100 twips into column 31, converted to pixels.
    const int x = ui::twips(345 + column * 248 + 100);
    QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("Picture1")), Qt::LeftButton, {}, QPoint(x, 50));

    QCOMPARE(title, ClubName(0, std::max(club, 0)) + QStringLiteral(" am Ende des 32. Spieltags"));
    QCOMPARE(text, ScenarioText(0, *expected));
    // Ranks in the text are 1-based, the column's ranks 0-based.
    QVERIFY(text.startsWith(QStringLiteral("Bestmöglicher Platz: %1.").arg(expected->best.rank + 1)));
    QVERIFY(text.contains(QStringLiteral("Schlechtestmöglicher Platz: %1.").arg(expected->worst.rank + 1)));
    // The text groups matches under matchday headings, here matchday 31.
    QVERIFY(text.contains(QStringLiteral("  31. Spieltag\n")));
    QVERIFY(text.contains(ScenarioMatchLine(0, expected->best.witness.first())));
}

QTEST_MAIN(FrmStatsTest)
#include "tst_frmStats.moc"
