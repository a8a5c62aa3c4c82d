/*
 * Feeds the season text parser, the league reply sorter and the server's result withholding with
 * cut, mutated, generated and overfull texts. Most checks run through parseProblem. It marks the
 * next league and parses into the target league. It then requires that every stored club, goal
 * count and kick-off came from the text, that the marked league is unchanged and that the table
 * still gives a full order of ranks. One SeasonData and one Standings are shared across rounds and
 * cleared by init before each test function. Round loops seed from the round number so a failing
 * round can be replayed.
 */
#include "core/Session.h"
#include "core/Standings.h"
#include "data/Coding.h"
#include "data/LeagueReply.h"
#include "data/SeasonParser.h"
#include "server/ServerSeasons.h"
#include "testsupport/HostileInput.h"
#include "testsupport/TestEnvironment.h"

#include <QSet>
#include <QTest>
#include <memory>

using namespace fux;
using fux::test::Mutator;
using fux::test::RoundBudget;

namespace {

// Separators the mutator works around: entries end at ';', fields at '|'.
const QStringList SeasonSeparators{QStringLiteral(";"), QStringLiteral("|")};
// Marker written into the neighbour league so that any write there shows.
const QString Untouched = QStringLiteral("unberührt");

// What a parse may store: goals the text held and kick-off texts ("dd.mm.yy hh:mm") made of its kick-off fields.
struct TextHoldings
{
    // Every value that reads as a whole number in field 4 or 5 of a six-field entry.
    QSet<int> goals;
    // Starts with the empty text, so an unset kick-off always passes.
    QSet<QString> kickOffs{QString()};
};

// Entries without exactly six fields add nothing; the kick-off field is reformatted by position,
// e.g. "1234567890" becomes "12.34.56 78:90", and a shorter field gives shorter pieces from mid.
TextHoldings holdingsOf(const QString &text)
{
    TextHoldings held;
    for (const QStringView entry : QStringView(text).split(QLatin1Char(';'))) {
        const QList<QStringView> fields = entry.split(QLatin1Char('|'));
        if (fields.size() != 6)
            continue;
        const QString kick = fields.at(1).toString();
        held.kickOffs.insert(kick.mid(0, 2) + QLatin1Char('.') + kick.mid(2, 2) + QLatin1Char('.') + kick.mid(4, 2)
                             + QLatin1Char(' ') + kick.mid(6, 2) + QLatin1Char(':') + kick.mid(8, 2));
        for (int i = 4; i < 6; ++i) {
            bool ok = false;
            const int value = fields.at(i).toInt(&ok);
            if (ok)
                held.goals.insert(value);
        }
    }
    return held;
}

// Fills every slot of the league with the marker, goals of 7 and the played flag, so parseProblem
// can spot any change to it.
void markLeague(SeasonData &season, LeagueId league)
{
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, league, day);
            match.Home = match.Away = match.KickOff = Untouched;
            match.HomeGoals = match.AwayGoals = 7;
            match.Played = true;
        }
    }
}

// A slot counts as placed when its kick-off text is not empty.
int placedMatches(const SeasonData &season, LeagueId league)
{
    int placed = 0;
    for (int day = 0; day < MatchdaySlots; ++day)
        for (int slot = 0; slot < MatchSlots; ++slot)
            placed += season(slot, league, day).KickOff.isEmpty() ? 0 : 1;
    return placed;
}

// Checks the parse of text into league; the first problem, or empty.
QString parseProblem(SeasonData &season, Standings &table, LeagueId league, const QString &text)
{
    // The league after the target, wrapping to 0 after the last, must stay untouched.
    const LeagueId neighbour = (league + 1) % LeagueCount;
    markLeague(season, neighbour);
    SilentStatusProgress status;
    ParseSeason(season, table, text, status, league);

    // After a parse, progress must be back at 0 with a non-negative maximum.
    if (status.curProgress() != 0 || status.maxProgress() < 0)
        return QStringLiteral("progress left at %1 of %2").arg(status.curProgress()).arg(status.maxProgress());
    // The empty name is allowed for unset slots; the loop adds every club of the league.
    QSet<QString> names{QString()};
    for (int club = 0; club < ClubSlots; ++club) {
        if (table(league, club).Name != ClubName(league, club))
            return QStringLiteral("club %1 of the table renamed").arg(club);
        names.insert(ClubName(league, club));
    }
    const TextHoldings held = holdingsOf(text);
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &m = season(slot, league, day);
            const QString where = QStringLiteral("matchday %1 slot %2: ").arg(day + 1).arg(slot);
            if (!names.contains(m.Home) || !names.contains(m.Away))
                return where + QStringLiteral("unknown club %1 - %2").arg(m.Home, m.Away);
            for (const int goals : {int(m.HomeGoals), int(m.AwayGoals)}) {
                // -1 stands for goals not given; any other value must appear in the text.
                if (goals != -1 && !held.goals.contains(goals))
                    return where + QStringLiteral("goals %1 not in the text").arg(goals);
            }
            if (m.Played && (m.HomeGoals < 0 || m.AwayGoals < 0))
                return where + QStringLiteral("played without both goals");
            if (!m.KickOff.isEmpty() && !held.kickOffs.contains(m.KickOff))
                return where + QStringLiteral("kick-off %1 not in the text").arg(m.KickOff);
            // Checked in every slot, so the marker's name and played flag must survive everywhere.
            if (season(slot, neighbour, day).Home != Untouched || !season(slot, neighbour, day).Played)
                return where + QStringLiteral("league %1 changed").arg(neighbour);
        }
    }
    // What the program does next with a season: its table, at the current and the last matchday.
    for (int16_t matchday : {int16_t(-1), int16_t(MatchdaySlots)}) {
        CalcTable(season, table, league, matchday, QDate(2009, 3, 1));
        QSet<int> ranks;
        for (int club = 0; club < ClubSlots; ++club)
            ranks.insert(table(league, club).Rank);
        // The ranks must be distinct, as many as there are rows, with both 1 and ClubSlots among
        // them.
        if (ranks.size() != ClubSlots || !ranks.contains(1) || !ranks.contains(ClubSlots))
            return QStringLiteral("ranks are no order of the 20 rows");
        if (matchday < 0 || matchday > MatchdaySlots)
            return QStringLiteral("table of matchday %1").arg(matchday);
    }
    return {};
}

// A season text made of the pieces entries are built from and of values just outside their ranges.
QString hostileSeasonText(Mutator &random)
{
    // Extreme number texts from the test support; pick uses them whenever it does not draw a valid
    // value.
    const QStringList extremes = fux::test::extremeNumbers();
    // pick(bound, p): with p percent chance a number from 0 to bound - 1, otherwise one of the
    // extremes.
    const auto pick = [&](int validBound, int validPercent) {
        if (random.percent(validPercent))
            return QString::number(random.below(validBound));
        return extremes.at(random.below(int(extremes.size())));
    };
    QStringList entries;
    // Up to 599 entries, each built from six fields.
    const int count = random.below(600);
    for (int i = 0; i < count; ++i) {
        QStringList fields;
        // The matchday is empty in 60 percent of entries, so the parser meets many entries without
        // one; a given one may reach MatchdaySlots.
        fields << (random.percent(60) ? QString() : pick(MatchdaySlots + 1, 70));
        // The kick-off is a ten-digit number above a fixed base, empty in half the entries.
        fields << (random.percent(50) ? QString() : QString::number(1508082030LL + random.below(1000000)));
        fields << pick(ClubSlots, 85) << pick(ClubSlots, 85);
        fields << (random.percent(20) ? QString() : pick(10, 80)) << (random.percent(20) ? QString() : pick(10, 80));
        // One entry in twenty loses a field and one in twenty gains one, so an entry can hold
        // five, six or seven fields.
        if (random.percent(5))
            fields.removeAt(random.below(6));
        if (random.percent(5))
            fields.insert(random.below(int(fields.size()) + 1), pick(10, 50));
        entries << fields.join(QLatin1Char('|'));
    }
    return entries.join(QLatin1Char(';'));
}

} // namespace

class HostileSeasonTextTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void truncatedAnywhere_data();
    void truncatedAnywhere();
    void mutatedSeasons_data();
    void mutatedSeasons();
    void hostileEntries();
    void crowdedMatchdays_data();
    void crowdedMatchdays();
    void leagueRepliesOfAnyText();
    void withheldResultsOfAnyText();

private:
    // Held on the heap, shared by all tests and cleared in init.
    std::unique_ptr<SeasonData> m_season = std::make_unique<SeasonData>();
    Standings m_table;
};

void HostileSeasonTextTest::init()
{
    m_season->clear();
    m_table = Standings();
}

void HostileSeasonTextTest::cleanup()
{
}

void HostileSeasonTextTest::truncatedAnywhere_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<QString>("text");
    // The first three matchdays of a built-in season: every field kind and separator in a short text.
    const QString builtIn = BuiltInSeasonText(3);
    QStringList firstDays;
    for (const QString &entry : builtIn.split(QLatin1Char(';'))) {
        if (entry.startsWith(QLatin1String("4|")))
            break;
        firstDays << entry;
    }
    QTest::newRow("built-in Regionalliga Nord, matchdays 1-3") << 3 << firstDays.join(QLatin1Char(';'));
    QTest::newRow("entries with empty fields")
        << 0 << QStringLiteral("1|1508082030|0|1|2|1;|1608081530|14|1|0|;||2|3||;2|2208082030|4|5|10|11");
}

void HostileSeasonTextTest::truncatedAnywhere()
{
    // A text cut off at any position keeps every complete entry as the whole text has it and adds at most the cut one.
    QFETCH(int, league);
    QFETCH(QString, text);
    // The whole text is parsed once into a separate season, the reference each cut is compared
    // with.
    auto whole = std::make_unique<SeasonData>();
    SilentStatusProgress status;
    ParseSeason(*whole, m_table, text, status, league);

    // Every prefix, from empty to the whole text, is parsed into the shared season.
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        const QString part = text.left(cut);
        const QString problem = parseProblem(*m_season, m_table, league, part);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(problem)));
        // Entries before the last ';' are complete; e.g. a part with two separators holds two
        // complete entries and at most one cut one.
        const int complete = int(part.count(QLatin1Char(';')));
        int differing = 0;
        for (int day = 0; day < MatchdaySlots; ++day) {
            for (int slot = 0; slot < MatchSlots; ++slot) {
                const Match &m = (*m_season)(slot, league, day);
                // Only placed slots are compared; at most one of them, the one from the cut entry,
                // may differ from the whole parse.
                if (!m.KickOff.isEmpty() && !(m == (*whole)(slot, league, day)))
                    ++differing;
            }
        }
        QVERIFY2(differing <= 1, qPrintable(QStringLiteral("cut at %1: %2 slots differ").arg(cut).arg(differing)));
        const int placed = placedMatches(*m_season, league);
        QVERIFY2(placed >= complete && placed <= complete + 1,
                 qPrintable(QStringLiteral("cut at %1: %2 placed of %3 complete").arg(cut).arg(placed).arg(complete)));
    }
}

void HostileSeasonTextTest::mutatedSeasons_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("seed");
    // One row per league with its built-in text, and real texts for leagues 0 and 1; each row has
    // its own seed.
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QTest::addRow("built-in %s", qPrintable(LeagueName(league, false)))
            << int(league) << BuiltInSeasonText(league) << quint32(1000 + league);
    for (LeagueId league : {0, 1}) {
        QTest::addRow("real %s", qPrintable(LeagueName(league, false)))
            << int(league) << test::realSeasonText(league) << quint32(2000 + league);
    }
}

void HostileSeasonTextTest::mutatedSeasons()
{
    // Cut, bit-flipped, padded and re-separated seasons parse into well-formed slots of their league only.
    QFETCH(int, league);
    QFETCH(QString, text);
    QFETCH(quint32, seed);
    RoundBudget rounds(400, 250);
    while (rounds.next()) {
        // Mixes the row seed with the round, so rows draw different sequences.
        Mutator random(seed * 7919u + quint32(rounds.round()));
        QString mutated = random.mutate(text, SeasonSeparators);
        // In 40 percent of rounds one entry also has a field replaced.
        if (random.percent(40)) {
            QStringList entries = mutated.split(QLatin1Char(';'));
            const int which = random.below(int(entries.size()));
            entries[which] = random.replaceField(entries.at(which), QLatin1Char('|'));
            mutated = entries.join(QLatin1Char(';'));
        }
        const QString problem = parseProblem(*m_season, m_table, league, mutated);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(rounds.round()).arg(problem)));
    }
}

void HostileSeasonTextTest::hostileEntries()
{
    // Entries built from out-of-range matchdays, club indices and goals, missing and extra fields, long texts.
    RoundBudget rounds(300, 1000);
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        // The target league is drawn afresh each round.
        const LeagueId league = random.below(LeagueCount);
        const QString text = hostileSeasonText(random);
        const QString problem = parseProblem(*m_season, m_table, league, text);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(rounds.round()).arg(problem)));
    }
}

void HostileSeasonTextTest::crowdedMatchdays_data()
{
    QTest::addColumn<QString>("matchdayField");
    QTest::addColumn<int>("entries");
    // With an empty field only the first entry names matchday 1; with "1" every entry repeats it.
    QTest::newRow("eleven, matchday given once") << QString() << 11;
    QTest::newRow("eleven, matchday repeated") << QStringLiteral("1") << 11;
    QTest::newRow("a thousand, matchday repeated") << QStringLiteral("1") << 1000;
    QTest::newRow("a thousand, matchday given once") << QString() << 1000;
}

void HostileSeasonTextTest::crowdedMatchdays()
{
    // However many entries a matchday lists, ten slots take them and the following matchday starts afresh.
    QFETCH(QString, matchdayField);
    QFETCH(int, entries);
    QStringList parts;
    // Entry i pairs clubs i and i + 1 modulo ClubSlots with home goals i % 10, so a slot's home
    // goals tell which entry filled it.
    for (int i = 0; i < entries; ++i)
        parts << QStringLiteral("%1|1508082030|%2|%3|%4|0").arg(i == 0 ? QStringLiteral("1") : matchdayField)
                     .arg(i % ClubSlots).arg((i + 1) % ClubSlots).arg(i % 10);
    // One entry for matchday 2 follows the crowd.
    parts << QStringLiteral("2|2208082030|0|1|3|3");
    const QString problem = parseProblem(*m_season, m_table, 2, parts.join(QLatin1Char(';')));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The first entries fill the slots in order, slot s holding club s at home with s goals, and
    // the surplus entries of matchday 1 are dropped.
    for (int slot = 0; slot < MatchSlots; ++slot) {
        const Match &m = (*m_season)(slot, 2, 0);
        QCOMPARE(m.Home, ClubName(2, slot));
        QCOMPARE(m.HomeGoals, int16_t(slot));
    }
    // Matchday 2 starts again at slot 0 with its own entry.
    QCOMPARE((*m_season)(0, 2, 1).Home, ClubName(2, 0));
    QCOMPARE((*m_season)(0, 2, 1).HomeGoals, int16_t(3));
    // Exactly the full first matchday plus the single entry of the second are placed.
    QCOMPARE(placedMatches(*m_season, 2), MatchSlots + 1);
}

void HostileSeasonTextTest::leagueRepliesOfAnyText()
{
    // Any first line of a reply is sorted without a fault; a data reply that claims an entry lets the parser place one.
    const QString valid = FlipHighBits(BuiltInSeasonText(0).left(400) + QStringLiteral("<>4711"));
    RoundBudget rounds(2000, 500);
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        // Half the rounds mutate the valid reply around its separators; the others use random
        // text.
        const QString raw = random.percent(50) ? random.mutate(valid, {QStringLiteral("<>"), QStringLiteral("\u00FC")})
                                               : random.randomText(300);
        const LeagueReply reply = ClassifyLeagueReply(raw);
        // A reply not sorted as data must carry neither data nor stamp.
        if (reply.kind != LeagueReplyKind::Data) {
            QVERIFY(reply.data.isEmpty());
            QVERIFY(!reply.stamp);
            continue;
        }
        // A stamp must appear after "<>" in the raw line once FlipHighBits is applied to it.
        if (reply.stamp)
            QVERIFY2(FlipHighBits(raw).contains(QStringLiteral("<>") + QString::number(*reply.stamp)), qPrintable(raw));
        // When the data holds an entry for league 0, parsing it must place at least one match.
        if (HoldsSeasonEntry(reply.data, 0)) {
            SilentStatusProgress status;
            ParseSeason(*m_season, m_table, reply.data, status, 0);
            QVERIFY2(placedMatches(*m_season, 0) > 0,
                     qPrintable(QStringLiteral("round %1: %2").arg(rounds.round()).arg(reply.data.left(200))));
        }
    }
}

void HostileSeasonTextTest::withheldResultsOfAnyText()
{
    // The server's result withholding keeps any text's entries and separators, whatever the text holds.
    const QString text = BuiltInSeasonText(1);
    RoundBudget rounds(300, 500);
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        const QString mutated = random.mutate(text, SeasonSeparators);
        // Withholding must keep every ';', never make the text longer, and leave a positive stamp.
        const QString withheld = WithholdResults(mutated, QDate(2009, 2, 1));
        QCOMPARE(withheld.count(QLatin1Char(';')), mutated.count(QLatin1Char(';')));
        QVERIFY(withheld.size() <= mutated.size());
        QVERIFY(SeasonStamp(withheld) > 0);
    }
}

QTEST_GUILESS_MAIN(HostileSeasonTextTest)
#include "tst_hostileseasontext.moc"
