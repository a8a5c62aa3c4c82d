#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace fux {

class Standings;

// League index 0..5: 1. Bundesliga, 2. Bundesliga, 3. Bundesliga,
// Regionalliga Nord, West, Süd.
using LeagueId = int32_t;

inline constexpr int LeagueCount = 6;
inline constexpr int ClubSlots = 20;       // club list slots of every league
inline constexpr int MatchSlots = 10;      // match slots of every matchday
inline constexpr int MatchdaySlots = 38;   // matchdays held for every league

// The fixed knowledge of one league of the season 2008/2009.
struct LeagueInfo
{
    QString shortName;
    QString longName;
    int16_t clubCount;
    int16_t matchdayCount;
    int16_t matchesPerMatchday;
    QString clubNames;   // 20 names joined by ","; 18-club leagues end in ",,"
    QString logoNumbers; // 20 numbers joined by ","; 18-club leagues end in ",0,0"
};

// The catalogue entry of league 0..5; any other value gives league 0.
const LeagueInfo &leagueInfo(LeagueId league);

QString LeagueName(LeagueId league, bool longForm);
int16_t TeamCount(LeagueId league);          // 0 outside 0..5
int16_t LastTeamIndex(LeagueId league);
int16_t MatchesPerMatchday(LeagueId league); // 0 outside 0..5
int16_t LastMatchIndex(LeagueId league);
int16_t MatchdayCount(LeagueId league);      // 0 outside 0..5
int16_t LastMatchdayIndex(LeagueId league);

// Club name and logo number of slot 0..19 of a league's club list.
QString ClubName(LeagueId league, int club);
int16_t ClubLogoNumber(LeagueId league, int club);

// Writes names and logo numbers of the league's 20 slots into table.
void ResetTeams(Standings &table, LeagueId league);

// One club of the season starts with minus points: TuS Koblenz, slot 9 of
// the 2. Bundesliga, has three points deducted.
inline constexpr LeagueId DeductionLeague = 1;
inline constexpr int DeductionClub = 9;
inline constexpr int16_t DeductionPoints = 3;

// The points deducted from a club of a league: DeductionPoints for that one
// club, 0 for every other.
constexpr int16_t PointDeduction(LeagueId league, int club)
{
    return league == DeductionLeague && club == DeductionClub ? DeductionPoints : int16_t(0);
}

// Colour of every table position: "&H" and six upper-case hex digits in the
// order blue, green, red. Row 20 is always empty.
class ZoneColourTable
{
public:
    const QString &operator()(LeagueId league, int row) const { return m_rows[league][row]; }
    QString &operator()(LeagueId league, int row) { return m_rows[league][row]; }

private:
    std::array<std::array<QString, 21>, LeagueCount> m_rows;
};

// The zone colours of every league's table; fixed for the season.
const ZoneColourTable &LeagueZoneColours();

// The colour number (0xBBGGRR) a "&HBBGGRR" text denotes; -1 when it is none.
int64_t ColourNumber(const QString &colourText);

} // namespace fux
