/*
 * Tests StatsChart, which turns a league's geometry, a club's rank history and the standings into
 * a list of ChartPrimitive drawing commands in twips. It also tests the helpers StatsChart rests
 * on and the ChartPainter that executes such a list on a QImage. Most tests draw on FixedCanvas,
 * whose text widths depend only on text length and point size, so every expected coordinate can be
 * worked out in the test. Each of those tests draws the grid first and reads the geometry it
 * leaves behind. The two painter tests use real fonts and pixels instead.
 */
#include "core/League.h"
#include "core/RankHistory.h"
#include "core/Standings.h"
#include "paint/ChartPainter.h"
#include "core/StatsChart.h"

#include <QFontInfo>
#include <QImage>
#include <QTest>

using namespace fux;
using Kind = ChartPrimitive::Kind;

namespace {
// The colour of the grid's row and column lines; tests tell these lines from others by colour and
// direction.
constexpr int64_t Grey = 0xC8C8C8;

// The chart's canvas size with text widths that depend on the text only.
class FixedCanvas final : public ChartCanvas
{
public:
    // 8775 x 3855 twips is the 585 x 257 pixel image at 15 twips per pixel.
    double canvasWidth() const override { return 8775; }
    double canvasHeight() const override { return 3855; }
    // Width grows with character count and point size: "10" at 7 pt is 2 * 13 * 7 = 182 twips.
    double textWidth(const QString &text, int pointSize) const override { return text.size() * 13.0 * pointSize; }
};

// Keeps the primitives of one kind in drawing order, so tests can index bands, texts and lines by
// position.
ChartDrawing only(const ChartDrawing &drawing, Kind kind)
{
    ChartDrawing result;
    for (const ChartPrimitive &p : drawing)
        if (p.kind == kind)
            result.append(p);
    return result;
}

// A line counts as horizontal when its ends share y and as vertical when they share x; a
// zero-length line would count as both.
ChartDrawing linesOf(const ChartDrawing &drawing, int64_t colour, bool horizontal)
{
    ChartDrawing result;
    for (const ChartPrimitive &p : only(drawing, Kind::Line))
        if (p.colour == colour && (horizontal ? p.from.y() == p.to.y() : p.from.x() == p.to.x()))
            result.append(p);
    return result;
}

// A chart on the fixed canvas over a rank history of its own.
struct ChartUnderTest
{
    // Members are built in declaration order, so canvas and history exist before chart's
    // constructor receives them.
    explicit ChartUnderTest(const ZoneColourTable &colours = LeagueZoneColours())
        : chart(canvas, colours, history)
    {
    }
    FixedCanvas canvas;
    RankHistoryTable history;
    StatsChart chart;
};

// Points of clubs 0.. in table; the rest of the league keeps 0.
Standings standingsWithPoints(LeagueId league, const QList<int> &points)
{
    Standings table;
    for (int club = 0; club < points.size(); ++club)
        table(league, club).Points = int16_t(points.at(club));
    return table;
}

// falling(51, 18) gives 51, 50, ..., 34, one point apart.
QList<int> falling(int first, int count)
{
    QList<int> points;
    for (int i = 0; i < count; ++i)
        points.append(first - i);
    return points;
}
} // namespace

class StatsChartTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every Qt warning fails the test function that prints it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void roundHalfEven_data();
    void roundHalfEven();
    void geometry_data();
    void geometry();
    void grid_data();
    void grid();
    void gridSkipsUnreadableZoneColour();
    void rankLine_data();
    void rankLine();
    void possibleRanks_data();
    void possibleRanks();
    void exactColumns_data();
    void exactColumns();
    void darkenedColour_data();
    void darkenedColour();
    void gridAloneWithoutClub();
    void gridAloneWithoutFixtures();
    void painterDrawsPrimitives();
    void painterMeasuresChartFont();
};

void StatsChartTest::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("half down to even") << 2.5 << 2;
    QTest::newRow("half up to even") << 3.5 << 4;
    QTest::newRow("negative half") << -2.5 << -2;
    // These two rows round to 248 and 181, the column width and row height the geometry test
    // expects for leagues 0 and 2.
    QTest::newRow("below half") << 247.94 << 248;
    QTest::newRow("above half") << 180.75 << 181;
    // Anything beyond the 16-bit range comes back as 32767.
    QTest::newRow("beyond 16 bits") << 1e9 << 32767;
}

void StatsChartTest::roundHalfEven()
{
    // Values are rounded to the nearest integer, halves to the even neighbour.
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(RoundHalfEven(value)), expected);
}

void StatsChartTest::geometry_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("colW");
    QTest::addColumn<int>("rowH");
    // Regionalliga Süd gets the same cell sizes as the 1. Bundesliga.
    QTest::newRow("1. Bundesliga") << LeagueId(0) << 248 << 201;
    QTest::newRow("3. Bundesliga") << LeagueId(2) << 222 << 181;
    QTest::newRow("Regionalliga Süd") << LeagueId(5) << 248 << 201;
}

void StatsChartTest::geometry()
{
    // The grid of a league on the 8775 x 3855 canvas has the league's column and row size.
    QFETCH(LeagueId, league);
    QFETCH(int, colW);
    QFETCH(int, rowH);
    ChartUnderTest t;
    ChartDrawing drawing;
    t.chart.DrawGrid(drawing, league, 0);
    QCOMPARE(t.chart.geometry(), (ChartGeometry{int16_t(colW), int16_t(rowH)}));
    // ComputeChartGeometry, given the canvas and the league's team and matchday counts, must agree
    // with what DrawGrid left in the chart.
    QCOMPARE(ComputeChartGeometry(8775, 3855, TeamCount(league), MatchdayCount(league)), t.chart.geometry());
}

void StatsChartTest::grid_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("lastBegun");
    QTest::newRow("1. Bundesliga after matchday 25") << LeagueId(0) << 25;
    QTest::newRow("1. Bundesliga before the season") << LeagueId(0) << 0;
    QTest::newRow("3. Bundesliga after matchday 38") << LeagueId(2) << 38;
}

void StatsChartTest::grid()
{
    // The grid draws zone bands, row lines, rank and matchday labels and the red marker.
    QFETCH(LeagueId, league);
    QFETCH(int, lastBegun);
    ChartUnderTest t;
    ChartDrawing drawing;
    t.chart.DrawGrid(drawing, league, int16_t(lastBegun));
    const int teams = TeamCount(league);
    const int matchdays = MatchdayCount(league);
    const double colW = t.chart.geometry().colW;
    const double rowH = t.chart.geometry().rowH;

    // The grid opens with a clear, line width 1 and font size 7; the width and the size travel in
    // the fifth field.
    QVERIFY(drawing.size() >= 3);
    QCOMPARE(drawing.at(0).kind, Kind::Clear);
    QCOMPARE(drawing.at(1), (ChartPrimitive{Kind::LineWidth, {}, {}, 0, 1, {}}));
    QCOMPARE(drawing.at(2), (ChartPrimitive{Kind::FontSize, {}, {}, 0, 7, {}}));

    // One band per rank, rowH tall across the whole canvas width, in that rank's zone colour.
    const ChartDrawing bands = only(drawing, Kind::FilledRect);
    QCOMPARE(bands.size(), teams);
    for (int i = 0; i < teams; ++i) {
        QCOMPARE(bands.at(i).from, QPointF(0, i * rowH));
        QCOMPARE(bands.at(i).to, QPointF(8775, (i + 1) * rowH));
        QCOMPARE(bands.at(i).colour, ColourNumber(LeagueZoneColours()(league, i)));
    }

    const ChartDrawing rows = linesOf(drawing, Grey, true);
    // teams + 1 row lines: one at the top of each rank and one closing the last row, at 18 * 201 =
    // 3618 in league 0.
    QCOMPARE(rows.size(), teams + 1);
    for (int i = 0; i <= teams; ++i) {
        QCOMPARE(rows.at(i).from, QPointF(0, i * rowH));
        QCOMPARE(rows.at(i).to, QPointF(8775, i * rowH));
    }
    QCOMPARE(rows.last().from.y(), teams * rowH);

    const ChartDrawing texts = only(drawing, Kind::Text);
    QCOMPARE(texts.size(), teams + matchdays);
    for (int i = 0; i < teams; ++i) {
        QCOMPARE(texts.at(i).text, QStringLiteral(" %1 ").arg(i + 1));
        // Rank labels carry a space on each side; i < 9 covers ranks 1..9, which start at x 120,
        // and two-digit ranks start at 30.
        QCOMPARE(texts.at(i).from, QPointF(i < 9 ? 120 : 30, i * rowH + 15));
    }
    const double w10 = t.canvas.textWidth(QStringLiteral("10"), 7);
    const ChartDrawing columns = linesOf(drawing, Grey, false);
    QCOMPARE(columns.size(), matchdays);
    for (int i = 0; i < matchdays; ++i) {
        // Each column line sits where a two-digit label would start, 390 + i colW - w10 / 2, which
        // is 299 for matchday 1 on FixedCanvas. Each label is centred on 390 + i colW by its own
        // width, 210 twips above the bottom.
        QCOMPARE(columns.at(i).from, QPointF(390 + i * colW - w10 / 2, 0));
        QCOMPARE(columns.at(i).to, QPointF(390 + i * colW - w10 / 2, 3855));
        const ChartPrimitive &label = texts.at(teams + i);
        QCOMPARE(label.text, QStringLiteral(" %1 ").arg(i + 1));
        const double w = t.canvas.textWidth(QString::number(i + 1), 7);
        QCOMPARE(label.from, QPointF(390 + i * colW - w / 2, 3855 - 210));
    }

    // The red marker comes last, 315 twips right of lastBegun colW (6515 for 25 in league 0). 255
    // is red because colour numbers keep red in the low byte.
    QCOMPARE(drawing.last(), (ChartPrimitive{Kind::Line, {lastBegun * colW + 315, 0},
                                             {lastBegun * colW + 315, 3855}, 255, 0, {}}));
}

void StatsChartTest::gridSkipsUnreadableZoneColour()
{
    // A zone colour that is no colour number leaves out its band; the rest of the grid is drawn.
    ZoneColourTable colours = LeagueZoneColours();
    // Rank 5's colour is made unreadable: league 0 keeps 17 of its 18 bands, while all 19 row
    // lines and its 18 rank and 34 matchday labels still appear.
    colours(0, 4) = QStringLiteral("&HXYZ000");
    ChartUnderTest t(colours);
    ChartDrawing drawing;
    t.chart.DrawGrid(drawing, 0, 3);
    QCOMPARE(only(drawing, Kind::FilledRect).size(), 17);
    QCOMPARE(linesOf(drawing, Grey, true).size(), 19);
    QCOMPARE(only(drawing, Kind::Text).size(), 18 + 34);
}

void StatsChartTest::rankLine_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<int>("cur");
    QTest::newRow("1. Bundesliga, season over (cur = M)") << LeagueId(0) << 34;
    QTest::newRow("1. Bundesliga after matchday 25") << LeagueId(0) << 25;
    QTest::newRow("3. Bundesliga, season over") << LeagueId(2) << 38;
    QTest::newRow("first matchday only: a dot") << LeagueId(0) << 1;
}

void StatsChartTest::rankLine()
{
    // The rank line runs through matchdays 1..cur at the middle of each rank row; the season's end draws no box.
    QFETCH(LeagueId, league);
    QFETCH(int, cur);
    const int club = 3;
    ChartUnderTest t;
    for (int day = 0; day < MatchdaySlots; ++day)
        t.history(league, club, day) = int16_t(1 + (day * 7) % TeamCount(league));
    ChartDrawing grid;
    t.chart.DrawGrid(grid, league, int16_t(cur));
    const ChartGeometry g = t.chart.geometry();

    ChartDrawing line;
    t.chart.DrawRankLine(line, league, club, int16_t(cur));
    // One line-width primitive, then one per matchday up to cur: a zero-length line at matchday 1
    // and then segments from the previous point.
    QCOMPARE(line.size(), 1 + cur);
    QCOMPARE(line.at(0), (ChartPrimitive{Kind::LineWidth, {}, {}, 0, 2, {}}));
    // y is the middle of the rank's row, which ends at rank * rowH: rank 1 in league 0 gives 201 -
    // 100.5 = 100.5.
    const double y0 = t.history(league, club, 0) * g.rowH - g.rowH / 2.0;
    // Matchday 1 is a zero-length line at x 420, so cur = 1 still draws a dot.
    QCOMPARE(line.at(1), (ChartPrimitive{Kind::Line, {420, y0}, {420, y0}, 0, 0, {}}));
    for (int i = 1; i < cur; ++i) {
        const double y = t.history(league, club, i) * g.rowH - g.rowH / 2.0;
        QCOMPARE(line.at(1 + i), (ChartPrimitive{Kind::LineFromLast, {}, {420.0 + i * g.colW, y}, 0, 0, {}}));
    }

    // When cur equals the league's matchday count, no column is left, so DrawPossibleRanks must
    // add nothing.
    if (cur == MatchdayCount(league)) {
        ChartDrawing boxes;
        t.chart.DrawPossibleRanks(boxes, league, club, standingsWithPoints(league, falling(60, 18)), int16_t(cur));
        QVERIFY(boxes.isEmpty());
    }
}

void StatsChartTest::possibleRanks_data()
{
    QTest::addColumn<LeagueId>("league");
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<int>("club");
    QTest::addColumn<int>("cur");
    QTest::addColumn<QList<QPoint>>("ranks"); // best, worst (0-based) of columns cur..M-1

    // Leader on 60, second on 50, three matchdays left: even three wins bring the second to only
    // 59, so rank 0 is certain in every column.
    QList<int> tenClear = falling(51, 18);
    tenClear[0] = 60;
    QTest::newRow("ten points clear, three matchdays left")
        << LeagueId(0) << tenClear << 0 << 31 << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}};

    // Leader on 59: after one, two and three matchdays the second can reach 53, 56 and 59. Only
    // the last column lets it draw level, which opens ranks 0..1.
    QList<int> nineClear = falling(51, 18);
    nineClear[0] = 59;
    QTest::newRow("exactly nine clear, three matchdays left")
        << LeagueId(0) << nineClear << 0 << 31 << QList<QPoint>{{0, 0}, {0, 0}, {0, 1}};

    // Two clubs on 50 with one matchday left, third on 43: either club can end first or second,
    // and 43 + 3 cannot catch them.
    QList<int> levelTop = falling(45, 18);
    levelTop[0] = 50;
    levelTop[1] = 50;
    QTest::newRow("level at the top, first of the two") << LeagueId(0) << levelTop << 0 << 33 << QList<QPoint>{{0, 1}};
    QTest::newRow("level at the top, second of the two") << LeagueId(0) << levelTop << 1 << 33 << QList<QPoint>{{0, 1}};

    QList<int> bottom = falling(60, 20);
    // Club 19 is last on 41 of 60..41. One win makes 44, level with club 16, and the best rank 16
    // shows a tie counts in its favour. Two wins make 47, level with club 13, so 13. Losing keeps
    // rank 19.
    QTest::newRow("3. Bundesliga, last club, two left, ties both ways")
        << LeagueId(2) << bottom << 19 << 36 << QList<QPoint>{{16, 19}, {13, 19}};

    // cur equal to league 0's 34 matchdays leaves no column, hence the empty list.
    QTest::newRow("season over") << LeagueId(0) << tenClear << 0 << 34 << QList<QPoint>{};
}

void StatsChartTest::possibleRanks()
{
    // Every coming matchday gets darkened boxes in exactly the ranks reachable on points.
    QFETCH(LeagueId, league);
    QFETCH(QList<int>, points);
    QFETCH(int, club);
    QFETCH(int, cur);
    QFETCH(QList<QPoint>, ranks);
    const Standings table = standingsWithPoints(league, points);
    ChartUnderTest t;
    ChartDrawing grid;
    t.chart.DrawGrid(grid, league, int16_t(cur));
    const ChartGeometry g = t.chart.geometry();

    ChartDrawing expected;
    // Each column m = cur + k is checked twice: through ReachableRanksAt and as the drawn boxes,
    // one per rank from best to worst.
    for (int k = 0; k < ranks.size(); ++k) {
        const int m = cur + k;
        QCOMPARE(ReachableRanksAt(table, league, club, cur, m), (ReachableRanks{ranks[k].x(), ranks[k].y()}));
        // A box starts 345 twips into column m and ends 45 twips before colW runs out. It spans 30
        // twips below the row's top to 15 above its bottom, in the rank's zone colour darkened.
        const double left = 345.0 + m * g.colW;
        for (int r = ranks[k].x(); r <= ranks[k].y(); ++r)
            expected.append({Kind::FilledRect, {left, r * g.rowH + 30.0}, {left + g.colW - 45, (r + 1) * g.rowH - 15.0},
                             ColourNumber(DarkenColourText(LeagueZoneColours()(league, r))), 0, {}});
    }
    ChartDrawing boxes;
    t.chart.DrawPossibleRanks(boxes, league, club, table, int16_t(cur));
    QCOMPARE(boxes, expected);
    // One entry per remaining column, so each row's list must cover all of them.
    QCOMPARE(ranks.size(), MatchdayCount(league) - cur);
}

void StatsChartTest::exactColumns_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("proven");
    QTest::addColumn<int>("exactBest");
    QTest::addColumn<int>("exactWorst");
    QTest::newRow("not known yet: points rule") << false << false << 0 << 0;
    QTest::newRow("proven narrower: outlines") << true << true << 3 << 4;
    QTest::newRow("proven equal: no outline") << true << true << 1 << 7;
    QTest::newRow("unproven: points rule and ?") << true << false << 3 << 4;
}

void StatsChartTest::exactColumns()
{
    // A column shades its exact rows and outlines the rest of the points rule's; unproven keeps the rule with a "?".
    QFETCH(bool, known);
    QFETCH(bool, proven);
    QFETCH(int, exactBest);
    QFETCH(int, exactWorst);
    const LeagueId league = 0;
    const int club = 4;
    const int cur = 33; // one column left: the end of matchday 34
    // Club 4 on 63 with one matchday left: at best 66 ties club 1, giving rank 1, since club 0's
    // 70 is out of reach. At worst clubs 5, 6 and 7 reach 65, 64 and 63 and pass or tie it, giving
    // rank 7.
    const Standings table = standingsWithPoints(league, {70, 66, 64, 63, 63, 62, 61, 60, 40});
    ChartUnderTest t;
    ChartDrawing grid;
    t.chart.DrawGrid(grid, league, int16_t(cur));
    const ChartGeometry g = t.chart.geometry();
    const ReachableRanks simple = ReachableRanksAt(table, league, club, cur, cur);
    QCOMPARE(simple, (ReachableRanks{1, 7}));

    // The lookup answers only for column cur and only when known; every other column falls back to
    // the points rule.
    const ExactColumnLookup lookup = [&](int column) -> std::optional<ExactColumnRanks> {
        if (!known || column != cur)
            return std::nullopt;
        return ExactColumnRanks{{exactBest, exactWorst}, proven};
    };
    ChartDrawing drawn;
    t.chart.DrawPossibleRanks(drawn, league, club, table, int16_t(cur), lookup);

    const double left = 345.0 + cur * g.colW;
    ChartDrawing expected;
    for (int r = simple.best; r <= simple.worst; ++r) {
        // Rows are filled when no exact range exists or it is unproven. With a proven 3..4, only
        // ranks 3 and 4 are filled and ranks 1, 2, 5, 6 and 7 are outlined; a proven 1..7 fills
        // every row.
        const bool shaded = !known || !proven || (r >= exactBest && r <= exactWorst);
        expected.append({shaded ? Kind::FilledRect : Kind::OutlineRect, {left, r * g.rowH + 30.0},
                         {left + g.colW - 45, (r + 1) * g.rowH - 15.0},
                         ColourNumber(DarkenColourText(LeagueZoneColours()(league, r))), 0, {}});
    }
    if (known && !proven)
        expected.append({Kind::Text, {left + g.colW / 2.0 - 45, 8 * g.rowH + 15.0}, {}, 0, 0, QStringLiteral("?")});
    QCOMPARE(drawn, expected);
}

void StatsChartTest::darkenedColour_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("darkened");
    QTest::newRow("light green") << "&HEEFFEE" << "&HBECFBE";
    QTest::newRow("light red") << "&HDDDDFF" << "&HADADCF";
    QTest::newRow("neutral grey") << "&HE0E0E0" << "&HB0B0B0";
    QTest::newRow("empty rows grey") << "&HC8D0D4" << "&H98A0A4";
    // Each first digit drops by 3 but stops at 0: 2 and 3 both give 0, 9 gives 6 and A gives 7;
    // second digits never change.
    QTest::newRow("low digits stay") << "&H2F2F2F" << "&H0F0F0F";
    QTest::newRow("A, B and C") << "&HAFBFCF" << "&H7F8F9F";
    QTest::newRow("0, 3 and 9") << "&H0A3B9C" << "&H0A0B6C";
    // A one-digit text changes just that digit.
    QTest::newRow("too short to darken fully") << "&HE" << "&HB";
}

void StatsChartTest::darkenedColour()
{
    // Darkening lowers the first digit of blue, green and red by three, never below its low range.
    QFETCH(QString, colour);
    QFETCH(QString, darkened);
    QCOMPARE(DarkenColourText(colour), darkened);
}

void StatsChartTest::gridAloneWithoutClub()
{
    // No club chosen: the chart is the grid alone, without rank line or boxes.
    ChartUnderTest t;
    ChartSeasonState state;
    state.hasFixtures = true;
    state.cur = 20;
    state.lastBegun = 20;
    ChartDrawing grid;
    t.chart.DrawGrid(grid, 0, 20);
    // Club -1 means no club, so Draw must equal the grid alone; club 4 in the same state must add
    // primitives.
    QCOMPARE(t.chart.Draw(0, -1, state), grid);
    QVERIFY(t.chart.Draw(0, 4, state).size() > grid.size());
}

void StatsChartTest::gridAloneWithoutFixtures()
{
    // A league without a single fixture: the grid alone for any club, no rank dot at matchday 1.
    ChartUnderTest t;
    const SeasonData empty;
    // A default SeasonData holds no fixtures, so Draw for club 4 must add nothing to the grid
    // drawn at the state's lastBegun.
    const ChartSeasonState state = ChartStateFor(empty, 0, QDate(2008, 11, 20));
    QVERIFY(!state.hasFixtures);
    ChartDrawing grid;
    t.chart.DrawGrid(grid, 0, state.lastBegun);
    QCOMPARE(t.chart.Draw(0, 4, state), grid);
}

void StatsChartTest::painterDrawsPrimitives()
{
    // The painter turns twips into pixels at 15 twips each and fills, lines and texts land there.
    QImage image(585, 257, QImage::Format_RGB32);
    ChartPainter painter(image);
    QCOMPARE(painter.canvasWidth(), 8775.0);
    QCOMPARE(painter.canvasHeight(), 3855.0);
    // Colour numbers keep red in the low byte: 0x0000FF fills pixels 0..100 red, and 0xFF0000
    // draws a blue line at pixel x 200. LineFromLast continues from that line's end, (200, 100),
    // to (300, 100).
    painter.execute({
        {Kind::Clear, {}, {}, 0, 0, {}},
        {Kind::FilledRect, {0, 0}, {1500, 1500}, 0x0000FF, 0, {}},
        {Kind::LineWidth, {}, {}, 0, 1, {}},
        {Kind::Line, {3000, 150}, {3000, 1500}, 0xFF0000, 0, {}},
        {Kind::LineFromLast, {}, {4500, 1500}, 0x00FF00, 0, {}},
        {Kind::FontSize, {}, {}, 0, 7, {}},
        {Kind::Text, {6000, 1500}, {}, 0, 0, QStringLiteral(" 88 ")},
    });
    QCOMPARE(image.pixelColor(50, 50), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(200, 50), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(250, 100), QColor(0, 255, 0));
    // Clear leaves white wherever nothing else was drawn.
    QCOMPARE(image.pixelColor(500, 200), QColor(Qt::white));
    // The text placed at pixel (400, 100) must darken more than 10 pixels of the 30 x 20 area to
    // its right and below; the count is printed on failure.
    int dark = 0;
    for (int y = 100; y < 120; ++y)
        for (int x = 400; x < 430; ++x)
            dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    QVERIFY2(dark > 10, qPrintable(QString::number(dark)));
}

void StatsChartTest::painterMeasuresChartFont()
{
    // Text widths come from Arial bold 7 pt, or Liberation Sans where Arial is missing.
    QImage image(585, 257, QImage::Format_RGB32);
    ChartPainter painter(image);
    // QFontInfo gives the family actually matched, not the one requested, so a fallback to any
    // other font fails.
    const QString family = QFontInfo(painter.chartFont(7)).family();
    QVERIFY2(family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans"), qPrintable(family));
    QVERIFY(QFontInfo(painter.chartFont(7)).bold());
    const double w1 = painter.textWidth(QStringLiteral("1"), 7);
    const double w10 = painter.textWidth(QStringLiteral("10"), 7);
    // A 7 pt digit must measure between 45 and 120 twips, 3 to 8 pixels. "10" must be twice "1"
    // within a twip, so all digits must share one width.
    QVERIFY(w1 > 45 && w1 < 120);
    QVERIFY(qAbs(w10 - 2 * w1) < 1);
    QVERIFY(painter.textWidth(QStringLiteral("10"), 11) > w10);
}

QTEST_MAIN(StatsChartTest)
#include "tst_StatsChart.moc"
