/*
 * Tests the static league catalogue: league names and sizes, club names and logo numbers per slot,
 * ResetTeams, the zone colours of table positions, parsing of colour text and point deductions.
 * Most checks are data-driven: a _data function lists rows, and the matching slot compares one
 * catalogue lookup with each row. Rows with out-of-range league or club indices fix the fallback
 * values: league 0's names, zero sizes, empty names, logo 0 and empty colours. The ResetTeams test
 * fills a Standings table with marker values, so any field written beyond name and logo shows up
 * as a lost marker.
 */
#include "core/League.h"
#include "core/Standings.h"

#include <QTest>

using namespace fux;

class CatalogueTest final : public QObject
{
    Q_OBJECT

private slots:
    void sizes_data();
    void sizes();
    void clubs_data();
    void clubs();
    void resetTeamsOverwritesOnlyNamesAndLogos();
    void zoneColours_data();
    void zoneColours();
    void colourNumber_data();
    void colourNumber();
    void pointDeduction_data();
    void pointDeduction();
};

void CatalogueTest::sizes_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<int>("teams");
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("matchdays");

    QTest::newRow("1. Bundesliga") << 0 << "1. Bundesliga" << "1. Fußball Bundesliga" << 18 << 9 << 34;
    QTest::newRow("2. Bundesliga") << 1 << "2. Bundesliga" << "2. Fußball Bundesliga" << 18 << 9 << 34;
    QTest::newRow("3. Bundesliga") << 2 << "3. Bundesliga" << "3. Fußball Bundesliga" << 20 << 10 << 38;
    QTest::newRow("Nord") << 3 << "Regionalliga Nord" << "Fußball Regionalliga Nord" << 18 << 9 << 34;
    QTest::newRow("West") << 4 << "Regionalliga West" << "Fußball Regionalliga West" << 18 << 9 << 34;
    QTest::newRow("Süd") << 5 << "Regionalliga Süd" << "Fußball Regionalliga Süd" << 18 << 9 << 34;
    // 7 and -1 both lie outside leagues 0 to 5.
    QTest::newRow("7 falls back to league 0, sizes 0")
        << 7 << "1. Bundesliga" << "1. Fußball Bundesliga" << 0 << 0 << 0;
    QTest::newRow("-1 falls back to league 0, sizes 0")
        << -1 << "1. Bundesliga" << "1. Fußball Bundesliga" << 0 << 0 << 0;
}

// Every league reports its names and sizes; an unknown league gives league 0's names and zero sizes.
void CatalogueTest::sizes()
{
    QFETCH(int, league);
    QFETCH(QString, shortName);
    QFETCH(QString, longName);
    QFETCH(int, teams);
    QFETCH(int, matches);
    QFETCH(int, matchdays);

    QCOMPARE(LeagueName(league, false), shortName);
    QCOMPARE(LeagueName(league, true), longName);
    QCOMPARE(TeamCount(league), teams);
    // Each last-index helper is one less than its count, so an unknown league gives -1 for all
    // three.
    QCOMPARE(LastTeamIndex(league), teams - 1);
    QCOMPARE(MatchesPerMatchday(league), matches);
    QCOMPARE(LastMatchIndex(league), matches - 1);
    QCOMPARE(MatchdayCount(league), matchdays);
    QCOMPARE(LastMatchdayIndex(league), matchdays - 1);
}

void CatalogueTest::clubs_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("club");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("logo");

    QTest::newRow("Bayern first") << 0 << 0 << "Bayern München" << 222;
    QTest::newRow("Gladbach abbreviated") << 0 << 15 << "Bor. Mönchengladbach" << 221;
    QTest::newRow("Köln last of league 0") << 0 << 17 << "1. FC Köln" << 213;
    // League 0 has 18 teams, so slots 18 and 19 hold an empty name and logo 0; the 20-team league
    // 2 fills slot 19.
    QTest::newRow("league 0 slot 18 empty") << 0 << 18 << "" << 0;
    QTest::newRow("league 0 slot 19 empty") << 0 << 19 << "" << 0;
    QTest::newRow("Koblenz") << 1 << 9 << "TuS Koblenz" << 2905;
    QTest::newRow("Ahlen without hyphen") << 1 << 14 << "Rot Weiß Ahlen" << 335;
    QTest::newRow("Oberhausen with hyphen") << 1 << 15 << "Rot-Weiß Oberhausen" << 336;
    QTest::newRow("Ingolstadt") << 1 << 17 << "FC Ingolstadt 04" << 4856;
    QTest::newRow("Düsseldorf") << 2 << 4 << "Fortuna Düsseldorf" << 223;
    QTest::newRow("Erfurt") << 2 << 8 << "Rot-Weiß Erfurt" << 371;
    QTest::newRow("league 2 slot 19 filled") << 2 << 19 << "Stuttgarter Kickers" << 240;
    QTest::newRow("Lübeck") << 3 << 3 << "VfB Lübeck" << 402;
    QTest::newRow("Türkiyemspor") << 3 << 16 << "Türkiyemspor Berlin" << 480;
    QTest::newRow("league 3 slot 19 empty") << 3 << 19 << "" << 0;
    QTest::newRow("Essen with ss") << 4 << 0 << "Rot-Weiss Essen" << 224;
    QTest::newRow("Preußen") << 4 << 14 << "Preußen Münster" << 207;
    QTest::newRow("Wormatia") << 4 << 17 << "Wormatia Worms" << 347;
    QTest::newRow("Bamberg") << 5 << 5 << "1. FC Eintracht Bamberg" << 7735;
    QTest::newRow("Wehen II") << 5 << 14 << "SV Wehen Wiesbaden II" << 9813;
    QTest::newRow("Großbardorf") << 5 << 15 << "TSV Großbardorf" << 4955;
    QTest::newRow("Mannheim") << 5 << 17 << "Waldhof Mannheim" << 338;
    // Club 20 and league 6 are past the list; the lookups return an empty name and logo 0 instead
    // of failing.
    QTest::newRow("club 20 is none") << 0 << 20 << "" << 0;
    QTest::newRow("league 6 is none") << 6 << 0 << "" << 0;
}

// The club list keeps every name character for character with its logo number.
void CatalogueTest::clubs()
{
    QFETCH(int, league);
    QFETCH(int, club);
    QFETCH(QString, name);
    QFETCH(int, logo);

    QCOMPARE(ClubName(league, club), name);
    QCOMPARE(ClubLogoNumber(league, club), logo);
    // Only indices inside the table bounds are also read through Standings, since out-of-range
    // rows have no table entry.
    if (league >= 0 && league < LeagueCount && club >= 0 && club < ClubSlots) {
        Standings table;
        // A fresh table; ResetTeams fills in the names and logos of the chosen league.
        ResetTeams(table, league);
        QCOMPARE(table(league, club).Name, name);
        QCOMPARE(table(league, club).LogoNumber, logo);
    }
}

// ResetTeams writes names and logos of one league (empty slots included) and nothing else.
void CatalogueTest::resetTeamsOverwritesOnlyNamesAndLogos()
{
    Standings table;
    for (int league = 0; league < LeagueCount; ++league) {
        // Marker values go into every row of every league, so any other field ResetTeams touched
        // would lose its marker.
        for (int club = 0; club < ClubSlots; ++club) {
            StandingRow &row = table(league, club);
            row.Name = QStringLiteral("alt");
            row.LogoNumber = 7;
            row.Points = 11;
            row.Rank = 3;
            row.GoalsFor = 5;
        }
    }

    ResetTeams(table, 3);

    QCOMPARE(table(3, 0).Name, QStringLiteral("1. FC Magdeburg"));
    QCOMPARE(table(3, 0).LogoNumber, 427);
    // Empty slots get an empty name and logo 0, which overwrites the markers too.
    QCOMPARE(table(3, 18).Name, QString());
    QCOMPARE(table(3, 18).LogoNumber, 0);
    QCOMPARE(table(3, 19).Name, QString());
    QCOMPARE(table(3, 19).LogoNumber, 0);
    // Points, rank and goals keep their markers in the reset league.
    for (int club = 0; club < ClubSlots; ++club) {
        QCOMPARE(table(3, club).Points, 11);
        QCOMPARE(table(3, club).Rank, 3);
        QCOMPARE(table(3, club).GoalsFor, 5);
        // Leagues 2 and 4 keep their markers, so only the requested league is written.
        QCOMPARE(table(2, club).Name, QStringLiteral("alt"));
        QCOMPARE(table(4, club).LogoNumber, 7);
    }
}

void CatalogueTest::zoneColours_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("colour");

    QTest::newRow("champion 1. Bundesliga") << 0 << 0 << "&HAFEFFF";
    QTest::newRow("2nd 1. Bundesliga") << 0 << 1 << "&HC4F9FF";
    QTest::newRow("3rd 1. Bundesliga") << 0 << 2 << "&HE2FCFF";
    QTest::newRow("5th 1. Bundesliga") << 0 << 4 << "&HDDF0DD";
    QTest::newRow("6th 1. Bundesliga") << 0 << 5 << "&HE0E0E0";
    QTest::newRow("16th 1. Bundesliga") << 0 << 15 << "&HEEEEFF";
    QTest::newRow("18th 1. Bundesliga") << 0 << 17 << "&HDDDDFF";
    // Row 18, which is past an 18-club table, still has a colour: the same one as row 19 of the 2.
    // Bundesliga.
    QTest::newRow("19th 1. Bundesliga") << 0 << 18 << "&HC8D0D4";
    QTest::newRow("20th 2. Bundesliga") << 1 << 19 << "&HC8D0D4";
    QTest::newRow("3rd 2. Bundesliga") << 1 << 2 << "&HEEFFEE";
    QTest::newRow("2nd 3. Bundesliga") << 2 << 1 << "&HDDF0DD";
    QTest::newRow("17th 3. Bundesliga") << 2 << 16 << "&HE0E0E0";
    QTest::newRow("20th 3. Bundesliga") << 2 << 19 << "&HEEEEFF";
    QTest::newRow("1st Nord") << 3 << 0 << "&HEEFFEE";
    QTest::newRow("16th Nord") << 3 << 15 << "&HEEEEFF";
    QTest::newRow("16th West") << 4 << 15 << "&HE0E0E0";
    QTest::newRow("17th Süd") << 5 << 16 << "&HEEEEFF";
    // Row 20 gives an empty colour in every league.
    for (int league = 0; league < LeagueCount; ++league)
        QTest::addRow("row 20 of league %d empty", league) << league << 20 << QString();
}

// Every table position has its zone colour; position 21 stays empty.
void CatalogueTest::zoneColours()
{
    QFETCH(int, league);
    QFETCH(int, row);
    QFETCH(QString, colour);

    // LeagueZoneColours() returns an object indexed by league and row.
    QCOMPARE(LeagueZoneColours()(league, row), colour);
}

void CatalogueTest::colourNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("number");

    // 14737632 equals 0xE0E0E0: the six hex digits are read as one number.
    QTest::newRow("grey") << "&HE0E0E0" << qint64(14737632);
    QTest::newRow("champion") << "&HAFEFFF" << qint64(0xAFEFFF);
    // Lower-case hex digits are accepted.
    QTest::newRow("lower case") << "&Hc8d0d4" << qint64(0xC8D0D4);
    QTest::newRow("empty") << "" << qint64(-1);
    // A missing "&H", a non-hex digit or fewer than six digits all give -1.
    QTest::newRow("no prefix") << "E0E0E0" << qint64(-1);
    QTest::newRow("not hex") << "&HE0E0EG" << qint64(-1);
    QTest::newRow("too short") << "&HE0E0" << qint64(-1);
}

// A colour text reads as its &HBBGGRR number; anything else is -1.
void CatalogueTest::colourNumber()
{
    QFETCH(QString, text);
    QFETCH(qint64, number);

    // ColourNumber returns qint64, so -1 is distinct from every valid colour number.
    QCOMPARE(ColourNumber(text), number);
}

void CatalogueTest::pointDeduction_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("club");
    QTest::addColumn<int>("points");

    QTest::newRow("TuS Koblenz") << 1 << 9 << 3;
    QTest::newRow("other club of the 2. Bundesliga") << 1 << 8 << 0;
    QTest::newRow("slot 9 of the 1. Bundesliga") << 0 << 9 << 0;
    QTest::newRow("slot 9 of the 3. Bundesliga") << 2 << 9 << 0;
    QTest::newRow("empty slot of the 2. Bundesliga") << 1 << 19 << 0;
}

// Only TuS Koblenz (2. Bundesliga, slot 9) starts with points deducted: three of them.
void CatalogueTest::pointDeduction()
{
    QFETCH(int, league);
    QFETCH(int, club);
    QFETCH(int, points);

    // Ties the deduction to the name: the points are non-zero exactly when the slot holds TuS
    // Koblenz.
    QCOMPARE(ClubName(league, club) == QStringLiteral("TuS Koblenz"), points != 0);
    // PointDeduction returns int16_t, so the expected value is cast to the same type for QCOMPARE.
    QCOMPARE(PointDeduction(league, club), int16_t(points));
}

// No application object is created, since nothing here needs one.
QTEST_APPLESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
