/*
 * Holds the fixed catalogue of six leagues and answers questions about it: counts, names and
 * per-slot club data. The comma-joined club names and logo numbers are split once into 20-slot
 * lists, which ClubName, ClubLogoNumber and ResetTeams read. Lookups with a league outside 0..5
 * give 0 or an empty name, except leagueInfo and LeagueName, which fall back to league 0. Zone
 * colours are likewise built once into a table, and ColourNumber turns one such "&H" text into a
 * number.
 */
#include "core/League.h"

#include "core/Standings.h"

#include <QStringList>

namespace fux {

namespace {

const std::array<LeagueInfo, LeagueCount> &catalogue()
{
    // Each entry holds short name, long name, club count, matchday count and matches per matchday,
    // then the comma-joined club names and logo numbers; an 18-club league's lists end in two
    // empty slots.
    static const std::array<LeagueInfo, LeagueCount> leagues = {{
        {QStringLiteral("1. Bundesliga"), QStringLiteral("1. Fußball Bundesliga"), 18, 34, 9,
         QStringLiteral("Bayern München,Werder Bremen,FC Schalke 04,Hamburger SV,VfL Wolfsburg,"
                        "VfB Stuttgart,Bayer Leverkusen,Hannover 96,Eintracht Frankfurt,Hertha BSC,"
                        "Karlsruher SC,VfL Bochum,Borussia Dortmund,Energie Cottbus,Arminia Bielefeld,"
                        "Bor. Mönchengladbach,1899 Hoffenheim,1. FC Köln,,"),
         QStringLiteral("222,202,206,211,246,215,236,218,205,209,208,229,210,249,228,221,442,213,0,0")},
        {QStringLiteral("2. Bundesliga"), QStringLiteral("2. Fußball Bundesliga"), 18, 34, 9,
         QStringLiteral("1. FC Nürnberg,Hansa Rostock,MSV Duisburg,1. FSV Mainz 05,SC Freiburg,"
                        "SpVgg Greuther Fürth,Alemannia Aachen,SV Wehen Wiesbaden,FC St. Pauli,"
                        "TuS Koblenz,TSV 1860 München,VfL Osnabrück,1. FC Kaiserslautern,FC Augsburg,"
                        "Rot Weiß Ahlen,Rot-Weiß Oberhausen,FSV Frankfurt,FC Ingolstadt 04,,"),
         QStringLiteral("212,243,216,337,245,331,225,437,234,2905,204,341,214,342,335,336,354,4856,0,0")},
        {QStringLiteral("3. Bundesliga"), QStringLiteral("3. Fußball Bundesliga"), 20, 38, 10,
         QStringLiteral("Kickers Offenbach,Erzgebirge Aue,SC Paderborn 07,FC Carl Zeiss Jena,"
                        "Fortuna Düsseldorf,1. FC Union Berlin,Werder Bremen II,Wuppertaler SV,"
                        "Rot-Weiß Erfurt,Dynamo Dresden,Kickers Emden,Eintracht Braunschweig,"
                        "VfB Stuttgart II,VfR Aalen,SV Sandhausen,SpVgg Unterhaching,Wacker Burghausen,"
                        "Bayern München II,Jahn Regensburg,Stuttgarter Kickers"),
         QStringLiteral("226,424,422,372,223,330,426,230,371,242,456,217,443,440,491,248,436,434,355,240")},
        {QStringLiteral("Regionalliga Nord"), QStringLiteral("Fußball Regionalliga Nord"), 18, 34, 9,
         QStringLiteral("1. FC Magdeburg,Energie Cottbus II,SV Babelsberg 03,VfB Lübeck,Hamburger SV II,"
                        "VfL Wolfsburg II,Altona 93,Chemnitzer FC,FC Oberneuland,Hallescher FC,"
                        "Hannover 96 II,Hansa Rostock II,Hertha BSC II,Holstein Kiel,Sachsen Leipzig,"
                        "SV Wilhelmshaven,Türkiyemspor Berlin,VFC Plauen,,"),
         QStringLiteral("427,699,334,402,449,693,462,340,2924,373,3145,475,464,385,429,432,480,468,0,0")},
        {QStringLiteral("Regionalliga West"), QStringLiteral("Fußball Regionalliga West"), 18, 34, 9,
         QStringLiteral("Rot-Weiss Essen,Borussia Dortmund II,SC Verl,SV 07 Elversberg,FSV Oggersheim,"
                        "1. FC Kaiserslautern II,1. FC Kleve,1. FC Köln II,1. FSV Mainz 05 II,"
                        "Bayer Leverkusen II,Bor. Mönchengladbach II,BV Cloppenburg,Eintracht Trier,"
                        "FC Schalke 04 II,Preußen Münster,Sportfreunde Lotte,VfL Bochum II,Wormatia Worms,,"),
         QStringLiteral("224,433,428,435,6072,441,4274,2413,692,423,725,451,359,697,207,4440,495,347,0,0")},
        {QStringLiteral("Regionalliga Süd"), QStringLiteral("Fußball Regionalliga Süd"), 18, 34, 9,
         QStringLiteral("SSV Reutlingen,TSV 1860 München II,Hessen Kassel,Karlsruher SC II,SC Pfullendorf,"
                        "1. FC Eintracht Bamberg,1. FC Heidenheim 1846,1. FC Nürnberg II,"
                        "Eintracht Frankfurt II,SC Freiburg II,SpVgg Greuther Fürth II,"
                        "SpVgg Unterhaching II,SSV Ulm 1846,SV Darmstadt 98,SV Wehen Wiesbaden II,"
                        "TSV Großbardorf,Viktoria Aschaffenburg,Waldhof Mannheim,,"),
         QStringLiteral("333,446,370,481,445,7735,4497,2860,492,691,3483,4954,368,235,9813,4955,404,338,0,0")},
    }};
    return leagues;
}

bool isLeague(LeagueId league)
{
    return league >= 0 && league < LeagueCount;
}

// The split club lists, built once: every table reset and every parse reads them.
struct ClubSlot
{
    QString name;
    int16_t logoNumber = 0;
};
using ClubList = std::array<ClubSlot, ClubSlots>;

const std::array<ClubList, LeagueCount> &clubLists()
{
    // Built on first use by a lambda; a function-local static is initialised only once, even when
    // several threads ask at the same time.
    static const std::array<ClubList, LeagueCount> lists = [] {
        std::array<ClubList, LeagueCount> result;
        for (int league = 0; league < LeagueCount; ++league) {
            // QString::split keeps empty parts, so a list ending in ",," yields two trailing empty
            // entries that fill slots 18 and 19.
            const QStringList names = catalogue()[league].clubNames.split(QLatin1Char(','));
            const QStringList numbers = catalogue()[league].logoNumbers.split(QLatin1Char(','));
            for (int i = 0; i < ClubSlots && i < names.size(); ++i) {
                result[league][i].name = names.at(i);
                // value() gives an empty string past the list's end and toShort gives 0 for text
                // that is no number, so a missing or malformed logo number becomes 0.
                result[league][i].logoNumber = int16_t(numbers.value(i).toShort());
            }
        }
        return result;
    }();
    return lists;
}

} // namespace

const LeagueInfo &leagueInfo(LeagueId league)
{
    // Any league outside 0..5 reads league 0's entry instead of indexing out of range.
    return catalogue()[isLeague(league) ? league : 0];
}

QString LeagueName(LeagueId league, bool longForm)
{
    const LeagueInfo &info = leagueInfo(league);
    return longForm ? info.longName : info.shortName;
}

int16_t TeamCount(LeagueId league)
{
    return isLeague(league) ? catalogue()[league].clubCount : int16_t(0);
}

int16_t LastTeamIndex(LeagueId league)
{
    // For a league outside 0..5 the count is 0, so this gives -1; LastMatchIndex and
    // LastMatchdayIndex behave the same way.
    return int16_t(TeamCount(league) - 1);
}

int16_t MatchesPerMatchday(LeagueId league)
{
    return isLeague(league) ? catalogue()[league].matchesPerMatchday : int16_t(0);
}

int16_t LastMatchIndex(LeagueId league)
{
    return int16_t(MatchesPerMatchday(league) - 1);
}

int16_t MatchdayCount(LeagueId league)
{
    return isLeague(league) ? catalogue()[league].matchdayCount : int16_t(0);
}

int16_t LastMatchdayIndex(LeagueId league)
{
    return int16_t(MatchdayCount(league) - 1);
}

QString ClubName(LeagueId league, int club)
{
    // Slot bounds use ClubSlots (20), not the league's club count, so slots 18 and 19 of an
    // 18-club league answer with an empty name.
    if (!isLeague(league) || club < 0 || club >= ClubSlots)
        return {};
    return clubLists()[league][club].name;
}

int16_t ClubLogoNumber(LeagueId league, int club)
{
    if (!isLeague(league) || club < 0 || club >= ClubSlots)
        return 0;
    return clubLists()[league][club].logoNumber;
}

void ResetTeams(Standings &table, LeagueId league)
{
    if (!isLeague(league))
        return;
    const ClubList &clubs = clubLists()[league];
    // All 20 rows are written, so an 18-club league's last two rows get an empty name and logo
    // number 0, overwriting whatever they held.
    for (int i = 0; i < ClubSlots; ++i) {
        StandingRow &row = table(league, i);
        row.Name = clubs[i].name;
        row.LogoNumber = clubs[i].logoNumber;
    }
}

namespace {

ZoneColourTable buildZoneColours()
{
    ZoneColourTable colours;
    // Colour of positions 1..20 per league; position 21 stays empty.
    struct Zone
    {
        int first;
        int last;
        const char *colour[LeagueCount];
    };
    // Each zone covers table positions first..last and gives one colour text per league in league
    // order 0..5; together the zones cover positions 1 to 20 without gaps.
    static const Zone zones[] = {
        {1, 1, {"&HAFEFFF", "&HDDF0DD", "&HDDF0DD", "&HEEFFEE", "&HEEFFEE", "&HEEFFEE"}},
        {2, 2, {"&HC4F9FF", "&HDDF0DD", "&HDDF0DD", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0"}},
        {3, 3, {"&HE2FCFF", "&HEEFFEE", "&HEEFFEE", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0"}},
        {4, 5, {"&HDDF0DD", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0"}},
        {6, 15, {"&HE0E0E0", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0", "&HE0E0E0"}},
        {16, 16, {"&HEEEEFF", "&HEEEEFF", "&HE0E0E0", "&HEEEEFF", "&HE0E0E0", "&HE0E0E0"}},
        {17, 17, {"&HDDDDFF", "&HDDDDFF", "&HE0E0E0", "&HEEEEFF", "&HEEEEFF", "&HEEEEFF"}},
        {18, 18, {"&HDDDDFF", "&HDDDDFF", "&HEEEEFF", "&HEEEEFF", "&HEEEEFF", "&HEEEEFF"}},
        {19, 20, {"&HC8D0D4", "&HC8D0D4", "&HEEEEFF", "&HC8D0D4", "&HC8D0D4", "&HC8D0D4"}},
    };
    for (const Zone &zone : zones)
        for (int position = zone.first; position <= zone.last; ++position)
            for (int league = 0; league < LeagueCount; ++league)
                colours(league, position - 1) = QString::fromLatin1(zone.colour[league]);
    // No zone reaches row 20; it is set empty for every league.
    for (int league = 0; league < LeagueCount; ++league)
        colours(league, 20).clear();
    return colours;
}

} // namespace

const ZoneColourTable &LeagueZoneColours()
{
    // Built on the first call and shared afterwards; every caller holds a reference to this one
    // table.
    static const ZoneColourTable colours = buildZoneColours();
    return colours;
}

int64_t ColourNumber(const QString &colourText)
{
    // Only "&H" followed by exactly six characters is read; any other length or prefix gives -1.
    if (colourText.size() != 8 || !colourText.startsWith(QLatin1String("&H")))
        return -1;
    int64_t value = 0;
    for (qsizetype i = 2; i < colourText.size(); ++i) {
        const char16_t c = colourText.at(i).unicode();
        int v;
        // Upper- and lower-case hex digits are both accepted; any other character ends the parse
        // with -1.
        if (c >= u'0' && c <= u'9')
            v = c - u'0';
        else if (c >= u'A' && c <= u'F')
            v = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            v = c - u'a' + 10;
        else
            return -1;
        // Six hex digits give at most 0xFFFFFF, so the value cannot overflow; "&H00FF10"
        // accumulates to 0x00FF10 = 65296.
        value = value * 16 + v;
    }
    return value;
}

} // namespace fux
