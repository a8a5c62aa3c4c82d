#include "core/Standings.h"
#include "paint/Colours.h"
#include "testsupport/MainWindowRig.h"
#include "testsupport/WindowChecks.h"
#include "ui/components/WidgetGeometry.h"
#include "core/MainWindowRules.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTest>

using namespace fux;
using fux::test::MainWindowRig;
using fux::test::hoverOver;
using fux::test::positionInWindow;
using Cell = fux::ui::MainTableView::Cell;

namespace {

Standings tableAfter(MainWindowRig &rig, LeagueId league, int16_t day)
{
    Standings table;
    CalcTable(rig.session().season(), table, league, day, rig.session().today());
    return table;
}

} // namespace

class MainWindowTableTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rankChangePictures_data();
    void rankChangePictures();
    void bothMatchdayListsFollowAndTableIsComputedOnce();
    void deductionMarker_data();
    void deductionMarker();
    void rowsOfTheLeague_data();
    void rowsOfTheLeague();
    void figuresAndBands();
    void showCurrentTableCommand();
    void hoverMarker_data();
    void hoverMarker();
};

namespace {

// The columns of the window, in pixels, where a label's text leaves ink.
struct Span
{
    int left = 0;
    int right = -1;
};

// The columns of image that hold ink (isInk of a pixel's x and y), in window
// pixels: offset is where the image's left edge stands in the window.
template<typename IsInk>
Span inkColumns(const QImage &image, int offset, IsInk isInk)
{
    const QRect ink = test::inkBounds(image, isInk);
    const Span span = ink.isEmpty() ? Span{image.width(), -1} : Span{ink.left(), ink.right()};
    const qreal ratio = image.devicePixelRatio();
    return {offset + int(span.left / ratio), offset + int(span.right / ratio)};
}

// The ink of a table cell: what differs from its row's band.
Span inkSpan(ui::MainTableView &view, int row, Cell cell)
{
    const QRect area = ui::MainTableView::cellRect(row, cell);
    // The view's own painting, without the marks that lie over it.
    const qreal ratio = view.devicePixelRatioF();
    QImage shown(area.size() * ratio, QImage::Format_RGB32);
    shown.setDevicePixelRatio(ratio);
    view.render(&shown, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    const QRgb band = view.rowBand(row).rgb();
    return inkColumns(shown, view.mapTo(view.window(), area.topLeft()).x(),
                      [&](int x, int y) { return shown.pixel(x, y) != band; });
}

// The ink of a label's text: what differs from the label without it.
Span inkSpan(QLabel *label)
{
    const QString text = label->text();
    const QImage with = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->setText(QString());
    const QImage without = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->setText(text);
    return inkColumns(with, positionInWindow(label).x(),
                      [&](int x, int y) { return with.pixel(x, y) != without.pixel(x, y); });
}

} // namespace

void MainWindowTableTest::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void MainWindowTableTest::rankChangePictures_data()
{
    QTest::addColumn<int>("day");
    QTest::newRow("matchday 1: all dots") << 1;
    QTest::newRow("matchday 2") << 2;
    QTest::newRow("matchday 12") << 12;
    QTest::newRow("matchday 34") << 34;
}

void MainWindowTableTest::rankChangePictures()
{
    // Every row shows up, dot or down by its rank now against the matchday before; matchday 1 only dots.
    QFETCH(int, day);
    MainWindowRig rig(QDate(2009, 6, 30));
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.start();

    rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->setCurrentIndex(day - 1);

    const Standings now = tableAfter(rig, 0, int16_t(day));
    const Standings before = tableAfter(rig, 0, int16_t(day - 1));
    int ups = 0;
    int downs = 0;
    for (int row = 0; row < 18; ++row) {
        const int club = now.clubAtRank(0, row + 1);
        const RankChange expected = day == 1 ? RankChange::Same
                                             : RankChangeOf(int16_t(day), now(0, club).Rank, before(0, club).Rank);
        QCOMPARE(rig.tableView().rankChange(row), expected);
        QVERIFY(rig.tableView().rowShown(row));
        ups += expected == RankChange::Up ? 1 : 0;
        downs += expected == RankChange::Down ? 1 : 0;
    }
    if (day == 1)
        QCOMPARE(ups + downs, 0);
    else
        QVERIFY(ups > 0 && downs > 0);
}

void MainWindowTableTest::bothMatchdayListsFollowAndTableIsComputedOnce()
{
    // Choosing matchday 7 in the right-hand list while the panel's list shows 3 brings both to 7 with one refill.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    auto *panelList = rig.control<QComboBox>(QStringLiteral("cmbDays_0"));
    auto *columnList = rig.control<QComboBox>(QStringLiteral("cmbDays_1"));
    window.ShowMatchday(0, 3);
    QCOMPARE(panelList->currentIndex(), 2);
    QSignalSpy shown(&window, &ui::frmMain::matchdayShown);

    columnList->setCurrentIndex(6);

    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().at(1).value<int16_t>(), int16_t(7));
    QCOMPARE(panelList->currentIndex(), 6);
    QCOMPARE(columnList->currentIndex(), 6);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblCurDay"))->text(), QStringLiteral("<-  7. Spieltag  "));
    QCOMPARE(panelList->itemText(6).left(15), QStringLiteral("7. Spieltag (") + rig.session().season()(0, 0, 6).KickOff.left(2));
}

void MainWindowTableTest::deductionMarker_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("day");
    QTest::newRow("2. Bundesliga, matchday 1") << 1 << 1;
    QTest::newRow("2. Bundesliga, matchday 10") << 1 << 10;
    QTest::newRow("1. Bundesliga") << 0 << 10;
    QTest::newRow("3. Bundesliga") << 2 << 10;
}

void MainWindowTableTest::deductionMarker()
{
    // The red "*" stands on the row of club 9 of the 2. Bundesliga, wherever it ranks; other leagues hide it.
    QFETCH(int, league);
    QFETCH(int, day);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    rig.setSetting(SettingsSection::Start, QStringLiteral("liga"), QString::number(league));
    ui::frmMain &window = rig.start();
    window.ShowMatchday(league, int16_t(day));

    auto *marker = rig.control<QLabel>(QStringLiteral("lblMinusPoints"));
    QCOMPARE(marker->toolTip(), QStringLiteral("3 Punkte Abzug"));
    QCOMPARE(marker->text(), QStringLiteral("*"));
    QCOMPARE(marker->isVisibleTo(&window), league == 1);
    if (league != 1)
        return;
    const int row = tableAfter(rig, 1, int16_t(day))(1, 9).Rank - 1;
    QCOMPARE(positionInWindow(marker).y(), ui::twips(ui::frmMain::rowTopTwips(row)));
    QCOMPARE(rig.cellText(row, Cell::lblTeam), QStringLiteral("TuS Koblenz"));
    ui::MainTableView &view = rig.tableView();
    QCOMPARE(view.logoRow(29), row);
    QCOMPARE(view.mapTo(&window, view.logoRect(29).topLeft()).y(), positionInWindow(marker).y());

    // The star follows its points closely and keeps clear of "<-  10. Spieltag" beside the table.
    const Span points = inkSpan(view, row, Cell::lblTPoints);
    const Span star = inkSpan(marker);
    const Span matchday = inkSpan(rig.control<QLabel>(QStringLiteral("lblCurDay")));
    QVERIFY(points.left < points.right && star.left <= star.right && matchday.left < matchday.right);
    const int afterPoints = star.left - points.right - 1;
    const int beforeMatchday = matchday.left - star.right - 1;
    QVERIFY2(afterPoints >= 1 && afterPoints < beforeMatchday && beforeMatchday >= 8,
             qPrintable(QStringLiteral("%1 px after the points, %2 px before the matchday").arg(afterPoints).arg(beforeMatchday)));
}

void MainWindowTableTest::rowsOfTheLeague_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("rows");
    QTest::newRow("1. Bundesliga, 18 clubs") << 0 << 18;
    QTest::newRow("3. Bundesliga, 20 clubs") << 2 << 20;
    QTest::newRow("Regionalliga Süd, 18 clubs") << 5 << 18;
}

void MainWindowTableTest::rowsOfTheLeague()
{
    // An 18-club league hides rows 19 and 20; the 3. Bundesliga shows all twenty; only the league's logos show.
    QFETCH(int, league);
    QFETCH(int, rows);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(league);

    ui::MainTableView &view = rig.tableView();
    for (int row = 0; row < 20; ++row)
        QCOMPARE(view.rowShown(row), row < rows);
    int logos = 0;
    for (int image = 0; image < ui::MainTableView::LogoCount; ++image) {
        if (view.logoRow(image) < 0)
            continue;
        QCOMPARE(image / 20, league);
        QCOMPARE(view.mapTo(&window, view.logoRect(image).topLeft()).x(), ui::twips(600));
        logos += view.logoHasPicture(image) ? 1 : 0;
    }
    QCOMPARE(logos, rows);

    // What shows is what is painted: the band of a shown row, the window behind a hidden one.
    const QImage shown = view.grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    const QPoint lastBand = ui::MainTableView::bandRect(19).topLeft() + QPoint(1, 1);
    const QColor painted = shown.pixelColor(lastBand * ratio);
    QCOMPARE(painted == view.rowBand(19), rows == 20);
}

void MainWindowTableTest::figuresAndBands()
{
    // Every figure is the plain decimal of the table; a negative goal difference keeps its "-"; bands take the zone colours.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ShowMatchday(0, 10);

    const Standings table = tableAfter(rig, 0, 10);
    bool negative = false;
    for (int row = 0; row < 18; ++row) {
        const StandingRow &entry = table(0, table.clubAtRank(0, row + 1));
        auto text = [&](Cell cell) { return rig.cellText(row, cell); };
        QCOMPARE(text(Cell::lblTRank), QString::number(row + 1));
        QCOMPARE(text(Cell::lblTDays), QString::number(entry.Played));
        QCOMPARE(text(Cell::lblTWon), QString::number(entry.Won));
        QCOMPARE(text(Cell::lblTDraw), QString::number(entry.Drawn));
        QCOMPARE(text(Cell::lblTLost), QString::number(entry.Lost));
        QCOMPARE(text(Cell::lblTGoalPlus), QString::number(entry.GoalsFor));
        QCOMPARE(text(Cell::Label14), QStringLiteral(":"));
        QCOMPARE(text(Cell::lblTGoalMinus), QString::number(entry.GoalsAgainst));
        QCOMPARE(text(Cell::lblTGoalDiff), QString::number(entry.GoalDiff));
        negative = negative || text(Cell::lblTGoalDiff).startsWith(QLatin1Char('-'));
        const QColor band = rig.tableView().rowBand(row);
        QCOMPARE(band, ColourFromNumber(ColourNumber(LeagueZoneColours()(0, row))));
    }
    QVERIFY(negative);
    QCOMPARE(rig.tableView().rowBand(0),
             QColor(0xFF, 0xEF, 0xAF));
}

void MainWindowTableTest::showCurrentTableCommand()
{
    // "Aktuelle Tabelle" goes back to the current matchday from any other.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ShowMatchday(0, 2);
    auto *button = rig.control<QPushButton>(QStringLiteral("cmdShowCurTable"));
    QCOMPARE(button->text(), QStringLiteral("Aktuelle Tabelle"));
    QCOMPARE(button->toolTip(), QStringLiteral("Tabelle zu aktuellem Spieltag anzeigen"));
    QVERIFY(button->isDefault());

    button->click();

    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->currentIndex() + 1, int(CurrentMatchday(rig.session().season(), 0, false, rig.session().today())));
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->currentIndex() + 1, int(CurrentMatchday(rig.session().season(), 0, false, rig.session().today())));
}

void MainWindowTableTest::hoverMarker_data()
{
    // Where the pointer goes, in the table view; the row the marker ends on, or -1 where it stays.
    using View = ui::MainTableView;
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("row");
    QTest::newRow("team name of row 5") << View::cellRect(5, Cell::lblTeam).center() << 5;
    QTest::newRow("points of row 0") << View::cellRect(0, Cell::lblTPoints).center() << 0;
    QTest::newRow("band of row 17") << View::bandRect(17).topLeft() + QPoint(1, 1) << 17;
    QTest::newRow("rank-change picture of row 9") << View::rankChangeRect(9).center() << 9;
    QTest::newRow("\":\" of row 6") << View::cellRect(6, Cell::Label14).center() << -1;
    QTest::newRow("logo of row 2") << View::logoRectOnRow(2).center() << -1;
    QTest::newRow("gap below row 4") << QPoint(View::bandRect(4).center().x(), View::bandRect(4).bottom() + 2) << -1;
}

void MainWindowTableTest::hoverMarker()
{
    // The pointer over a row's band, texts or picture moves the marker onto that row; it stays when the pointer leaves.
    QFETCH(QPoint, point);
    QFETCH(int, row);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    auto *marker = rig.control<QFrame>(QStringLiteral("Shape1"));
    const int start = row == 0 ? 3 : 0;
    window.MoveRowMarker(start);

    hoverOver(&rig.tableView(), point);
    const int expected = row < 0 ? start : row;
    QCOMPARE(positionInWindow(marker).y(), ui::twips(ui::frmMain::rowTopTwips(expected)));
    QCOMPARE(marker->height(), ui::twips(285));

    hoverOver(&window);
    QCOMPARE(positionInWindow(marker).y(), ui::twips(ui::frmMain::rowTopTwips(expected)));
}

QTEST_MAIN(MainWindowTableTest)
#include "tst_mainwindow_table.moc"
