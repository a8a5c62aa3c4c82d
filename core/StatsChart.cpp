/*
 * Builds a device-independent list of drawing primitives for one club's rank chart. The chart has
 * a grid of zone-coloured rows and matchday columns, the club's past ranks as a polyline, and one
 * box per reachable row for each remaining matchday. Draw runs DrawGrid first because it sets
 * m_geometry, which DrawRankLine, DrawPossibleRanks and columnAt all read. The reachable rows come
 * from a points-only rule, and an optional exact lookup narrows which of them are filled.
 * ChartStateFor gathers the season inputs the chart needs.
 */
#include "core/StatsChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fux {

namespace {
constexpr int ChartFontSize = 7;
// The colour is packed as red + green * 0x100 + blue * 0x10000, so this is an even grey of 200 per
// channel.
constexpr int64_t GridColour = 200 + 200 * 0x100 + 200 * 0x10000;
constexpr int64_t RankLineColour = 0;
constexpr int64_t LastBegunColour = 255;

bool validLeague(LeagueId league)
{
    return league >= 0 && league < LeagueCount;
}

// Only kind and value are set; the points, colour and text keep their defaults.
ChartPrimitive setting(ChartPrimitive::Kind kind, int value)
{
    ChartPrimitive p;
    p.kind = kind;
    p.value = value;
    return p;
}

ChartPrimitive line(ChartPrimitive::Kind kind, QPointF from, QPointF to, int64_t colour)
{
    ChartPrimitive p;
    p.kind = kind;
    p.from = from;
    p.to = to;
    p.colour = colour;
    return p;
}

ChartPrimitive text(QPointF at, const QString &content)
{
    ChartPrimitive p;
    p.kind = ChartPrimitive::Kind::Text;
    p.from = at;
    p.text = content;
    return p;
}

// A colour text that is no colour number leaves its box out; the rest of the chart is drawn.
void addFilledRect(ChartDrawing &out, QPointF from, QPointF to, const QString &colourText)
{
    const int64_t colour = ColourNumber(colourText);
    if (colour >= 0)
        out.append(line(ChartPrimitive::Kind::FilledRect, from, to, colour));
}

// Lowers one hex digit by 3 and stops at '0'. 'A' to 'C' jump the gap between letters and digits
// to '7' to '9', and other characters shift by three code points, so 'F' becomes 'C' and '9'
// becomes '6'.
QChar darkenedDigit(QChar c)
{
    switch (c.unicode()) {
    case '0':
    case '1':
    case '2': return QLatin1Char('0');
    case 'A': return QLatin1Char('7');
    case 'B': return QLatin1Char('8');
    case 'C': return QLatin1Char('9');
    default: return QChar(char16_t(c.unicode() - 3));
    }
}
} // namespace

int16_t RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return 0;
    // nearbyint follows the default rounding mode, which rounds halves to even.
    const double rounded = std::nearbyint(value);
    // Example: 2.5 gives 2 and 3.5 gives 4; values beyond the int16 range are clamped to its ends.
    return int16_t(std::clamp(rounded, double(std::numeric_limits<int16_t>::min()),
                              double(std::numeric_limits<int16_t>::max())));
}

// 345 pixels of width and 240 of height are reserved for margins. With width 1105 and 38
// matchdays, colW is 760 / 38 = 20. A zero count leaves that size at its default.
ChartGeometry ComputeChartGeometry(double width, double height, int teams, int matchdays)
{
    ChartGeometry g;
    if (matchdays > 0)
        g.colW = RoundHalfEven((width - 345) / matchdays);
    if (teams > 0)
        g.rowH = RoundHalfEven((height - 240) / teams);
    return g;
}

QString ChartNumberText(int number)
{
    // The padding puts one space on each side of the number.
    return QLatin1Char(' ') + QString::number(number) + QLatin1Char(' ');
}

QString DarkenColourText(const QString &colourText)
{
    QString result = colourText;
    // Only positions 2, 4 and 6 are darkened, and a shorter text keeps the positions it lacks
    // untouched.
    for (const int at : {2, 4, 6}) {
        if (at < result.size())
            result[at] = darkenedDigit(result.at(at));
    }
    return result;
}

QPointF RankPoint(int rank, int column, const ChartGeometry &geometry)
{
    // rank is 1-based, and y is the middle of its row: with rowH 20, rank 1 sits at y 10. Column 0
    // sits at x 420.
    return {420.0 + double(column) * geometry.colW, double(rank) * geometry.rowH - geometry.rowH / 2.0};
}

ReachableRanks ReachableRanksAt(const Standings &standings, LeagueId league, int club, int cur, int column)
{
    const int teams = TeamCount(league);
    if (teams <= 0 || club < 0 || club >= ClubSlots)
        return {};
    // The club may gain 3 points per matchday from cur through column, so column == cur gives 3.
    const int gain = 3 * (column - cur) + 3;
    const int own = standings(league, club).Points;
    int reach = 0;
    int behind = 0;
    for (int j = 0; j < teams; ++j) {
        if (j == club)
            continue;
        const int other = standings(league, j).Points;
        // A club counts as reachable when the club could draw level with it, and as surely behind
        // when it stays below even after winning every match. Example: own 30, gain 6, rival 36 is
        // reachable, and rival 23 is behind since 30 > 29.
        if (own + gain >= other)
            ++reach;
        if (own > other + gain)
            ++behind;
    }
    // Rows are 0-based: best skips every club the club cannot catch, and worst skips every club it
    // surely stays ahead of.
    return {teams - 1 - reach, teams - 1 - behind};
}

ChartSeasonState ChartStateFor(const SeasonData &season, LeagueId league, const QDate &today)
{
    ChartSeasonState state;
    state.hasFixtures = HasFixtures(season, league);
    state.cur = CurrentMatchday(season, league, true, today);
    state.lastBegun = LastBegunMatchday(season, league, today);
    // CalcTable writes the matchday it used back through its reference, so a copy is passed.
    int16_t matchday = state.cur;
    CalcTable(season, state.standings, league, matchday, today);
    return state;
}

StatsChart::StatsChart(const ChartCanvas &canvas, const ZoneColourTable &colours,
                       const RankHistoryTable &history)
    : m_canvas(canvas)
    , m_colours(colours)
    , m_history(history)
{
}

void StatsChart::DrawGrid(ChartDrawing &out, LeagueId league, int16_t lastBegun)
{
    using Kind = ChartPrimitive::Kind;
    out.append(setting(Kind::Clear, 0));
    out.append(setting(Kind::LineWidth, 1));
    out.append(setting(Kind::FontSize, ChartFontSize));

    const double width = m_canvas.canvasWidth();
    const double height = m_canvas.canvasHeight();
    const int teams = TeamCount(league);
    const int matchdays = MatchdayCount(league);
    // Geometry is reset before the league check, so an invalid league still leaves no stale sizes
    // for the later steps.
    m_geometry = ComputeChartGeometry(width, height, teams, matchdays);
    if (!validLeague(league))
        return;
    const double colW = m_geometry.colW;
    const double rowH = m_geometry.rowH;

    // teams + 1 lines are drawn, so the last row gets a closing line below it.
    for (int i = 0; i <= teams; ++i) {
        if (i < teams)
            addFilledRect(out, {0, i * rowH}, {width, (i + 1) * rowH}, m_colours(league, i));
        out.append(line(Kind::Line, {0, i * rowH}, {width, i * rowH}, GridColour));
        if (i < teams)
            out.append(text({i < 9 ? 120.0 : 30.0, i * rowH + 15}, ChartNumberText(i + 1)));
    }

    const double w10 = m_canvas.textWidth(QStringLiteral("10"), ChartFontSize);
    for (int i = 0; i < matchdays; ++i) {
        const double x = 390 + i * colW;
        // Each column line sits half the width of "10" left of the column's label centre at 390 +
        // i * colW.
        out.append(line(Kind::Line, {x - w10 / 2, 0}, {x - w10 / 2, height}, GridColour));
        const double w = m_canvas.textWidth(QString::number(i + 1), ChartFontSize);
        out.append(text({x - w / 2, height - 210}, ChartNumberText(i + 1)));
    }

    // lastBegun 0 puts the marker at x 315, left of every column, and each begun matchday moves it
    // one column right.
    const double marker = lastBegun * colW + 315;
    out.append(line(Kind::Line, {marker, 0}, {marker, height}, LastBegunColour));
}

void StatsChart::DrawRankLine(ChartDrawing &out, LeagueId league, int club, int16_t cur) const
{
    using Kind = ChartPrimitive::Kind;
    // The line width is emitted before the guard, so it is in the drawing even when no line
    // follows.
    out.append(setting(Kind::LineWidth, 2));
    if (!validLeague(league) || club < 0 || club >= ClubSlots)
        return;
    // The history holds one rank per matchday, so matchdays 1..cur are drawn, capped at the
    // league's matchday count.
    const int columns = std::min<int>(cur, MatchdayCount(league));
    for (int i = 0; i < columns; ++i) {
        const QPointF point = RankPoint(m_history(league, club, i), i, m_geometry);
        // The first point is a zero-length line that starts the path, and each later point
        // continues from the previous one.
        if (i == 0)
            out.append(line(Kind::Line, point, point, RankLineColour));
        else
            out.append(line(Kind::LineFromLast, {}, point, RankLineColour));
    }
}

void StatsChart::DrawPossibleRanks(ChartDrawing &out, LeagueId league, int club, const Standings &standings,
                                   int16_t cur, const ExactColumnLookup &exact) const
{
    if (!validLeague(league) || club < 0 || club >= ClubSlots)
        return;
    const double colW = m_geometry.colW;
    const double rowH = m_geometry.rowH;
    // Columns run from cur to the last matchday, and column m stands for the end of matchday m +
    // 1; a negative cur starts at 0.
    for (int m = std::max<int>(cur, 0); m < MatchdayCount(league); ++m) {
        const ReachableRanks simple = ReachableRanksAt(standings, league, club, cur, m);
        const std::optional<ExactColumnRanks> known = exact ? exact(m) : std::nullopt;
        // Exact ranks replace the simple ones only when proven; an unproven exact column shades
        // the simple range.
        const ReachableRanks shaded = known && known->proven ? known->ranks : simple;
        const double left = 345 + m * colW;
        // Every row of the simple range gets a box. Rows inside the shaded range are filled with
        // the darkened zone colour, and the rest are only outlined, so a narrower exact range
        // shows as outlines around it.
        for (int r = simple.best; r <= simple.worst; ++r) {
            const QPointF from(left, r * rowH + 30);
            const QPointF to(left + colW - 45, (r + 1) * rowH - 15);
            const QString colour = DarkenColourText(m_colours(league, r));
            if (r >= shaded.best && r <= shaded.worst) {
                addFilledRect(out, from, to, colour);
            } else if (const int64_t number = ColourNumber(colour); number >= 0) {
                out.append(line(ChartPrimitive::Kind::OutlineRect, from, to, number));
            }
        }
        if (known && !known->proven) {
            // Below the shaded rows, or above them when they reach the last row.
            const int row = simple.worst + 1 < TeamCount(league) ? simple.worst + 1 : std::max(simple.best - 1, 0);
            out.append(text({left + colW / 2 - 45, row * rowH + 15}, QStringLiteral("?")));
        }
    }
}

int StatsChart::columnAt(LeagueId league, double x) const
{
    // x left of the first column at 345, or a width never computed, gives -1. Example: colW 20 and
    // x 385 give column 2.
    if (!validLeague(league) || m_geometry.colW <= 0 || x < 345)
        return -1;
    const int column = int((x - 345) / m_geometry.colW);
    return column < MatchdayCount(league) ? column : -1;
}

ChartDrawing StatsChart::Draw(LeagueId league, int club, const ChartSeasonState &state,
                              const ExactColumnLookup &exact)
{
    ChartDrawing out;
    DrawGrid(out, league, state.lastBegun);
    // Without a club or any fixtures, only the grid is drawn.
    if (club >= 0 && state.hasFixtures) {
        DrawRankLine(out, league, club, state.cur);
        DrawPossibleRanks(out, league, club, state.standings, state.cur, exact);
    }
    return out;
}

} // namespace fux
