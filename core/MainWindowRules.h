#pragma once

#include "core/League.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace fux {

// The league stored as "Start"/"liga"; league 0 for anything but 0..5.
LeagueId LeagueFromSetting(const QString &text);

// The one notice of a start-up whose requests did not reach the data server;
// emptyLeagues are the short names of the leagues left without any data.
QString ServerUnreachableNotice(const QStringList &emptyLeagues);

// What the status bar and the table area say of a league without any data.
inline const QString NoDataStatus = QStringLiteral("Keine Daten");
QString NoDataTableText(LeagueId league);

enum class RankChange { Up = 0, Same = 1, Down = 2 };

// The rank-change picture of a row: every row of matchday 1 keeps its place;
// otherwise the rank after day compared with the rank after day - 1.
RankChange RankChangeOf(int16_t day, int16_t rankNow, int16_t rankBefore);

// The window's inner size: 8850 x 9250 twips less the frame (4 pixels at the
// sides and bottom, a 30-pixel caption).
inline constexpr int MainWindowInnerWidth = 8730;
inline constexpr int MainWindowInnerHeight = 8680;

// The grid the window's parts share, in twips: the table on the left, the
// command column on the right, and the buttons of both columns.
inline constexpr int TableLeft = 120;
inline constexpr int TableWidth = 6600;
inline constexpr int ColumnLeft = 6840;
inline constexpr int ColumnWidth = 1815;
inline constexpr int ButtonHeight = 315;
inline constexpr int TallButtonHeight = 495;

// Top of table row 0..19 in the window, in twips: the rows are 360 apart.
constexpr int TableRowTop(int row)
{
    return 840 + 360 * row;
}

// Height of one match line of the matchday view, in twips: the lines of the
// text and the result boxes beside them keep the same pitch.
inline constexpr int MatchLinePitch = 210;

// The matchday menu panel's vertical positions, in twips of its top.
inline constexpr int DayMenuClosedTop = 8150;
inline constexpr int DayMenuOpenTop = 5065;
inline constexpr int DayMenuOpenEasing = 6450;
inline constexpr int DayMenuCloseEasing = 6850;

// The period of one animation tick, in milliseconds. The slide was timed by
// a timer whose ticks came about every 15.6 ms: 36 to 38 of them make the
// short visible slide of about half a second.
inline constexpr int DayMenuTickMs = 15;

// One animation tick: the panel's next top from its top now and the step
// counter (already advanced for this tick). 137 twips per tick, then slowing
// by 195 x sin(counter degrees) once past the easing point.
double DayMenuNextTop(bool opening, double top, int counter);
// True when the new top has reached the end position of the movement.
bool DayMenuArrived(bool opening, double newTop);

} // namespace fux
