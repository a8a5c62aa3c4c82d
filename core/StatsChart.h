#pragma once

#include "core/League.h"
#include "core/RankHistory.h"
#include "core/Season.h"
#include "core/Standings.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace fux {

// One drawing step of the statistics chart. Coordinates are twips of the
// canvas (origin top left, y downwards); colours are colour numbers 0xBBGGRR.
struct ChartPrimitive
{
    enum class Kind {
        Clear,        // background colour everywhere, last point back to (0, 0)
        LineWidth,    // value: pixels
        FontSize,     // value: points
        Line,         // from -> to in colour
        LineFromLast, // end of the previous line -> to in colour
        FilledRect,   // from, to: opposite corners, filled and outlined in colour
        Text,         // text with its top-left corner at from, foreground colour
        OutlineRect,  // from, to: opposite corners, outlined in colour, not filled
    };

    Kind kind = Kind::Clear;
    QPointF from;
    QPointF to;
    int64_t colour = 0;
    int value = 0;
    QString text;

    bool operator==(const ChartPrimitive &) const = default;
};

using ChartDrawing = QList<ChartPrimitive>;

// What the chart computation needs of the surface it is drawn on.
class ChartCanvas
{
public:
    virtual ~ChartCanvas() = default;
    virtual double canvasWidth() const = 0;  // twips
    virtual double canvasHeight() const = 0; // twips
    // Width in twips of text in the chart font (Arial bold) at pointSize.
    virtual double textWidth(const QString &text, int pointSize) const = 0;
};

// Column width and row height in twips, kept from DrawGrid for the later steps.
struct ChartGeometry
{
    int16_t colW = 0;
    int16_t rowH = 0;

    bool operator==(const ChartGeometry &) const = default;
};

// Nearest integer, halves to the even neighbour, clamped to 16 bits.
int16_t RoundHalfEven(double value);

ChartGeometry ComputeChartGeometry(double width, double height, int teams, int matchdays);

// A number as the chart prints it: a blank for the sign, the digits, a blank.
QString ChartNumberText(int number);

// The zone colour of a reachable rank: the first hex digit of blue, green and
// red (characters 3, 5 and 7) each lowered by 3, never below the low digit's range.
QString DarkenColourText(const QString &colourText);

// The point of the rank line for a rank after matchday column (0-based).
QPointF RankPoint(int rank, int column, const ChartGeometry &geometry);

// 0-based rank indices the club can still reach at the end of matchday column
// (0-based, column >= cur), judged by points alone; ties count both ways.
struct ReachableRanks
{
    int best = 0;
    int worst = 0;

    bool operator==(const ReachableRanks &) const = default;
};

ReachableRanks ReachableRanksAt(const Standings &standings, LeagueId league, int club, int cur,
                                int column);

// What the exact computation knows of one column: the rows the club can
// really reach, or that it could not prove them in its budget.
struct ExactColumnRanks
{
    ReachableRanks ranks;
    bool proven = false;
};

// The exact ranks of a column (0-based), or nothing while it is not known yet.
using ExactColumnLookup = std::function<std::optional<ExactColumnRanks>(int column)>;

// The season's position as the chart sees it.
struct ChartSeasonState
{
    bool hasFixtures = false; // none: the chart is its grid alone
    int16_t cur = 1;       // CurrentMatchday(league, true)
    int16_t lastBegun = 0; // LastBegunMatchday(league)
    Standings standings;   // the league after matchday cur
};

ChartSeasonState ChartStateFor(const SeasonData &season, LeagueId league, const QDate &today);

// The three drawing steps of the statistics window. DrawGrid sets the geometry
// that the two later steps use, so it runs first.
class StatsChart
{
public:
    StatsChart(const ChartCanvas &canvas, const ZoneColourTable &colours, const RankHistoryTable &history);

    void DrawGrid(ChartDrawing &out, LeagueId league, int16_t lastBegun);
    void DrawRankLine(ChartDrawing &out, LeagueId league, int club, int16_t cur) const;
    // Without exact, the rows the points rule leaves open. With exact, a known
    // column shades only its exactly reachable rows and outlines the rows the
    // points rule would shade besides; an unproven column keeps the points
    // rule and gets a "?"; a column not known yet keeps the points rule.
    void DrawPossibleRanks(ChartDrawing &out, LeagueId league, int club, const Standings &standings,
                           int16_t cur, const ExactColumnLookup &exact = {}) const;

    // All three steps in order; a club of -1 (none chosen), or a league
    // without fixtures, gives the grid alone.
    ChartDrawing Draw(LeagueId league, int club, const ChartSeasonState &state,
                      const ExactColumnLookup &exact = {});

    // The chart column (0-based matchday index) under x twips of the canvas,
    // -1 left of the first column or right of the last.
    int columnAt(LeagueId league, double x) const;

    ChartGeometry geometry() const { return m_geometry; }

private:
    const ChartCanvas &m_canvas;
    const ZoneColourTable &m_colours;
    const RankHistoryTable &m_history;
    ChartGeometry m_geometry;
};

} // namespace fux
