/*
 * Checks ParseSeason, which reads semicolon-separated entries of six fields (matchday, kick-off
 * digits, home and away club index, home and away goals) into one league of a SeasonData and the
 * club names of a Standings table. The data-driven entries test renders chosen slots with describe
 * and compares them to expected text; the other tests check that only the parsed league is reset,
 * that empty input reports no progress, how progress is reported, and a full real season. init
 * clears the shared season before each test function, so no test sees another's matches.
 */
#include "data/SeasonParser.h"
#include "testsupport/TestEnvironment.h"

#include <QTest>
#include <memory>

using namespace fux;

namespace {

// Remembers every progress report and counts the yields.
class RecordingStatus final : public StatusProgress
{
public:
    // Each override records what ParseSeason reports, so a test can compare the whole sequence of
    // maxima and current values and count the event yields.
    void setText(const QString &text) override { m_text = text; }
    QString text() const override { return m_text; }
    void setMaxProgress(int16_t value) override { maxima << value; }
    void setCurProgress(int16_t value) override { values << value; }
    void letEventsThrough() override { ++yields; }

    QList<int> maxima;
    QList<int> values;
    int yields = 0;

private:
    QString m_text;
};

// A slot in a compact form: "home-away hg:ag played|open [kick-off]".
QString describe(const SeasonData &season, LeagueId league, int day, int slot)
{
    // The call operator takes the slot first, then league and matchday, both 0-based.
    const Match &m = season(slot, league, day);
    return QStringLiteral("%1-%2 %3:%4 %5 [%6]")
        .arg(m.Home, m.Away)
        .arg(m.HomeGoals)
        .arg(m.AwayGoals)
        .arg(m.Played ? QStringLiteral("played") : QStringLiteral("open"), m.KickOff);
}

// A cleared slot as describe renders it: empty names, both goals -1, not played and no kick-off
// text.
const QString ResetSlot = QStringLiteral("- -1:-1 open []");

} // namespace

using Slots = QMap<QString, QString>; // "day/slot" (1-based matchday, 0-based slot) -> description

class SeasonParserTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void entries_data();
    void entries();
    void resetsTheLeagueOnly();
    void emptyText();
    void progress();
    void realSeason();

private:
    // Created once for the test object and reused by every test function; init empties it before
    // each.
    std::unique_ptr<SeasonData> m_season = std::make_unique<SeasonData>();
};

void SeasonParserTest::init()
{
    // Without this, matches written by an earlier test function would stay in leagues that a later
    // test does not parse.
    m_season->clear();
}

void SeasonParserTest::entries_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Slots>("expected");

    const QString bayernBremen = QStringLiteral("Bayern München-Werder Bremen 2:1 played [15.08.08 20:30]");
    // The empty matchday field of the first entry counts as matchday 1; the ten kick-off digits
    // come out as "15.08.08 20:30".
    QTest::newRow("empty matchday field means matchday 1")
        << 0 << "|1508082030|0|1|2|1" << Slots{{"1/0", bayernBremen}, {"1/1", ResetSlot}};
    // An empty matchday field keeps the previous entry's matchday, so the second entry is slot 1
    // of matchday 5; empty goals leave -1 and the match open.
    QTest::newRow("three of matchday 5 then one of matchday 6")
        << 0 << "5|2009081530|0|1|0|0;|2009081530|2|3||;|2109081530|4|5|1|0;6|2709081530|6|7|3|3"
        << Slots{{"5/0", "Bayern München-Werder Bremen 0:0 played [20.09.08 15:30]"},
                 {"5/1", "FC Schalke 04-Hamburger SV -1:-1 open [20.09.08 15:30]"},
                 {"5/2", "VfL Wolfsburg-VfB Stuttgart 1:0 played [21.09.08 15:30]"},
                 {"5/3", ResetSlot},
                 {"6/0", "Bayer Leverkusen-Hannover 96 3:3 played [27.09.08 15:30]"}};
    // The five-field middle entry is not placed, but the next entry still lands in slot 2, not
    // slot 1.
    QTest::newRow("five fields take a slot")
        << 0 << "1|1508082030|0|1|2|1;1|1508082030|2|3|0;1|1608081530|4|5|1|1"
        << Slots{{"1/0", bayernBremen},
                 {"1/1", ResetSlot},
                 {"1/2", "VfL Wolfsburg-VfB Stuttgart 1:1 played [16.08.08 15:30]"}};
    QTest::newRow("home goals only: not played")
        << 0 << "1|1508082030|0|1|2|" << Slots{{"1/0", "Bayern München-Werder Bremen 2:-1 open [15.08.08 20:30]"}};
    QTest::newRow("away goals only: not played")
        << 0 << "1|1508082030|0|1||4" << Slots{{"1/0", "Bayern München-Werder Bremen -1:4 open [15.08.08 20:30]"}};
    // With no kick-off digits the separators are still written, giving ".. :".
    QTest::newRow("no kick-off yet gives the separators")
        << 0 << "1||0|1||" << Slots{{"1/0", "Bayern München-Werder Bremen -1:-1 open [.. :]"}};
    QTest::newRow("short kick-off gives short pieces")
        << 0 << "1|150808|0|1||" << Slots{{"1/0", "Bayern München-Werder Bremen -1:-1 open [15.08.08 :]"}};
    QTest::newRow("matchday 38 of an 18-club league is placed")
        << 3 << "38|0105091500|0|1|1|0" << Slots{{"38/0", "1. FC Magdeburg-Energie Cottbus II 1:0 played [01.05.09 15:00]"}};
    // Slots 18 and 19 of an 18-club league hold no club: a nameless match is no match.
    QTest::newRow("club index 18 of an 18-club league places nothing")
        << 0 << "1|1508082030|18|1|1|0;1|1508082030|0|1|2|0"
        << Slots{{"1/0", "- -1:-1 open []"}, {"1/1", "Bayern München-Werder Bremen 2:0 played [15.08.08 20:30]"}};
    QTest::newRow("club index 19 of an 18-club league places nothing")
        << 1 << "1|1508082030|18|19|2|2" << Slots{{"1/0", "- -1:-1 open []"}};
    QTest::newRow("club index 19 of a 20-club league is placed")
        << 2 << "1|1508082030|19|0|2|2" << Slots{{"1/0", QString(ClubName(2, 19) + QLatin1Char('-') + ClubName(2, 0)
                                                              + QStringLiteral(" 2:2 played [15.08.08 20:30]"))}};
    // The third entry names matchday 1 again, so it starts at slot 0 and replaces the played 2:1
    // with an open match.
    QTest::newRow("a matchday listed again overwrites its slots")
        << 0 << "1|1508082030|0|1|2|1;2|2208082030|2|3|0|0;1|1508082030|0|1||"
        << Slots{{"1/0", "Bayern München-Werder Bremen -1:-1 open [15.08.08 20:30]"},
                 {"2/0", "FC Schalke 04-Hamburger SV 0:0 played [22.08.08 20:30]"}};

    // Entries that cannot be placed are skipped but take their slot.
    const QStringList unplaceable{"0|1508082030|2|3|1|1",  "39|1508082030|2|3|1|1", "x|1508082030|2|3|1|1",
                                  "-1|1508082030|2|3|1|1", "1|1508082030|20|3|1|1", "1|1508082030|2|99|1|1",
                                  "1|1508082030||3|1|1",   "1|1508082030|-2|3|1|1", "1|1508082030|2|3|1a|1",
                                  "1|1508082030|2|3|1|-1", "1|1508082030|2|3|40000|1", "1|1508082030|2| 3|1|1",
                                  "1|1508082030|2|3|1|1|", "1|1508082030|2|3|+1|1"};
    // Each bad entry sits between two good ones; the last good entry landing in slot 2 shows the
    // bad one used up slot 1. Empty goals give -1, but an explicit "-1" makes the entry
    // unplaceable.
    for (const QString &bad : unplaceable) {
        QTest::addRow("skipped: %s", qPrintable(bad))
            << 0 << "1|1508082030|0|1|2|1;" + bad + ";1|1508082030|4|5|1|1"
            << Slots{{"1/0", bayernBremen},
                     {"1/1", ResetSlot},
                     {"1/2", "VfL Wolfsburg-VfB Stuttgart 1:1 played [15.08.08 20:30]"}};
    }

    QString eleven;
    // Only the first entry names matchday 1; the rest leave the field empty and so continue it.
    // The pairings run 0-19, 1-18, up to the eleventh entry 10-9.
    for (int i = 0; i < 11; ++i)
        eleven += QStringLiteral("%1|1508082030|%2|%3|1|0;").arg(i == 0 ? "1" : "").arg(i).arg(19 - i);
    eleven += QStringLiteral("2|2208082030|0|1|0|0");
    Slots elevenExpected;
    // Only ten slots are expected for matchday 1: the eleventh entry, 10-9, has no slot left.
    for (int i = 0; i < 10; ++i) {
        const auto name = [](int club) { return ClubName(2, club); };
        elevenExpected[QStringLiteral("1/%1").arg(i)] =
            QStringLiteral("%1-%2 1:0 played [15.08.08 20:30]").arg(name(i), name(19 - i));
    }
    elevenExpected[QStringLiteral("2/0")] = QStringLiteral("Kickers Offenbach-Erzgebirge Aue 0:0 played [22.08.08 20:30]");
    QTest::newRow("an eleventh entry of a matchday is skipped") << 2 << eleven << elevenExpected;
    // The eight empty entries between the two good ones take slots 1 to 8, so the tenth entry goes
    // to slot 9.
    QTest::newRow("a tenth entry of a 9-match league uses slot 9")
        << 0 << "1|1508082030|0|1|2|1;;;;;;;;;1|1508082030|2|3|0|0"
        << Slots{{"1/0", bayernBremen}, {"1/8", ResetSlot},
                 {"1/9", "FC Schalke 04-Hamburger SV 0:0 played [15.08.08 20:30]"}};
}

// Every entry lands in its slot, carrying matchday and kick-off; entries that cannot be placed are skipped.
void SeasonParserTest::entries()
{
    QFETCH(int, league);
    QFETCH(QString, text);
    QFETCH(Slots, expected);

    Standings table;
    SilentStatusProgress status;
    ParseSeason(*m_season, table, text, status, league);

    // Keys are "day/slot" with a 1-based matchday, so the day is lowered by one before describe;
    // slots not listed are not checked.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QStringList at = it.key().split(QLatin1Char('/'));
        QCOMPARE(describe(*m_season, league, at[0].toInt() - 1, at[1].toInt()), it.value());
    }
}

// Parsing replaces the whole league, slot 9 included, resets its names in the table and leaves other leagues alone.
void SeasonParserTest::resetsTheLeagueOnly()
{
    // Fills leagues 0 and 1 completely so that any slot the parser leaves untouched shows "alt".
    for (LeagueId league : {0, 1}) {
        for (int day = 0; day < MatchdaySlots; ++day) {
            for (int slot = 0; slot < MatchSlots; ++slot) {
                Match &match = (*m_season)(slot, league, day);
                match.Home = match.Away = QStringLiteral("alt");
                match.Played = true;
                match.KickOff = QStringLiteral("01.01.08 10:00");
            }
        }
    }
    Standings table;
    // Index 18 lies past the 18 clubs of league 0 and is expected to be emptied; index 17 is
    // expected to get its club name back.
    table(0, 18).Name = QStringLiteral("alt");
    table(1, 0).Name = QStringLiteral("alt");
    SilentStatusProgress status;
    ParseSeason(*m_season, table, QStringLiteral("2|2208082030|0|1|3|0"), status, 0);

    QCOMPARE(describe(*m_season, 0, 1, 0), QStringLiteral("Bayern München-Werder Bremen 3:0 played [22.08.08 20:30]"));
    // Every slot of league 0 except matchday 2, slot 0 must be back in the reset state.
    for (int day = 0; day < MatchdaySlots; ++day)
        for (int slot = 0; slot < MatchSlots; ++slot)
            if (day != 1 || slot != 0)
                QCOMPARE(describe(*m_season, 0, day, slot), ResetSlot);
    QCOMPARE(table(0, 18).Name, QString());
    QCOMPARE(table(0, 17).Name, QStringLiteral("1. FC Köln"));
    // League 1 was not parsed, so its table name and its matches keep the "alt" values.
    QCOMPARE(table(1, 0).Name, QStringLiteral("alt"));
    QCOMPARE((*m_season)(9, 1, 37).Home, QStringLiteral("alt"));
    QVERIFY((*m_season)(3, 1, 5).Played);
}

// An empty text empties the league and reports no progress.
void SeasonParserTest::emptyText()
{
    (*m_season)(0, 2, 0).Home = QStringLiteral("alt");
    (*m_season)(0, 2, 0).Played = true;
    Standings table;
    RecordingStatus status;
    // The empty text still resets league 2 and restores its club names, including index 19 of its
    // 20 clubs.
    ParseSeason(*m_season, table, QString(), status, 2);

    QCOMPARE(describe(*m_season, 2, 0, 0), ResetSlot);
    QCOMPARE(table(2, 19).Name, QStringLiteral("Stuttgarter Kickers"));
    QVERIFY(status.maxima.isEmpty());
    QVERIFY(status.values.isEmpty());
    QCOMPARE(status.yields, 0);

    // A league that does not exist changes nothing.
    ParseSeason(*m_season, table, QStringLiteral("1||0|1|1|1"), status, 6);
    QVERIFY(status.values.isEmpty());
}

// Progress runs from 0 to the last entry's index, with a yield per entry, and returns to 0.
void SeasonParserTest::progress()
{
    Standings table;
    RecordingStatus status;
    // Four entries, two of them unplaceable; progress is still reported for each of them.
    ParseSeason(*m_season, table, QStringLiteral("1||0|1|1|1;bad;|||;1||2|3||"), status, 0);

    // The maximum is the last entry's index: four entries give 3.
    QCOMPARE(status.maxima, QList<int>{3});
    // Progress starts at 0, takes each entry's index 0 to 3, then returns to 0.
    QCOMPARE(status.values, (QList<int>{0, 0, 1, 2, 3, 0}));
    QCOMPARE(status.yields, 4);
}

// The real 1. Bundesliga season fills 34 matchdays of 9 played matches each.
void SeasonParserTest::realSeason()
{
    const QString text = test::realSeasonText(0);
    QVERIFY(!text.isEmpty());
    Standings table;
    SilentStatusProgress status;
    ParseSeason(*m_season, table, text, status, 0);

    int played = 0;
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &match = (*m_season)(slot, 0, day);
            // 34 matchdays of 9 matches give the 306 played matches counted below; every other
            // slot must stay open.
            if (day < 34 && slot < 9) {
                QVERIFY(match.Played);
                QVERIFY(KickOffDate(match.KickOff).isValid());
                QVERIFY(!match.Home.isEmpty() && !match.Away.isEmpty());
                ++played;
            } else {
                QVERIFY(!match.Played);
            }
        }
    }
    QCOMPARE(played, 306);
    QCOMPARE(describe(*m_season, 0, 0, 0), QStringLiteral("Bayern München-Hamburger SV 2:2 played [15.08.08 20:30]"));
    QCOMPARE(status.curProgress(), 0);
    // 306 entries have indices 0 to 305, and the maximum is the last of them.
    QCOMPARE(status.maxProgress(), 305);
}

QTEST_APPLESS_MAIN(SeasonParserTest)
#include "tst_seasonparser.moc"
