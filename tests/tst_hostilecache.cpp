/*
 * Robustness tests for the season cache text and the Windows-1252 codecs. Built-in seasons are
 * parsed and turned into cache text. That text is then cut, altered, replaced by random records,
 * given a wrong league or stored damaged. Every outcome must be either a refusal or a season whose
 * fields match the text exactly and that survives being written again. Each round seeds its
 * Mutator from the round number, so a failing round named in a message can be run again. init
 * gives every test a fresh store in a temporary config home and a session with a fixed clock.
 */
#include "core/Session.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "data/Coding.h"
#include "data/io/SeasonCache.h"
#include "data/SeasonParser.h"
#include "data/Windows1252.h"
#include "server/ServerSeasons.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "testsupport/HostileInput.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/TestEnvironment.h"

#include <QTest>
#include <limits>
#include <memory>

using namespace fux;
using fux::test::Mutator;
using fux::test::RoundBudget;

namespace {

// The cache text's record separator and field separator, as cacheProblem splits on them, handed to
// every mutate call.
const QStringList CacheSeparators{QStringLiteral("|"), QStringLiteral(";")};

// Compares one league only, over every matchday and slot, using Match's operator==.
bool sameLeague(const SeasonData &a, const SeasonData &b, LeagueId league)
{
    for (int day = 0; day < MatchdaySlots; ++day)
        for (int slot = 0; slot < MatchSlots; ++slot)
            if (!(a(slot, league, day) == b(slot, league, day)))
                return false;
    return true;
}

// The cache text of a league's built-in season as the program stores it after a download.
QString cacheTextOf(LeagueId league)
{
    auto season = std::make_unique<SeasonData>();
    Standings table;
    SilentStatusProgress status;
    // Only the season is kept; the standings and the status output are thrown away.
    ParseSeason(*season, table, BuiltInSeasonText(league), status, league);
    return BuildCacheText(*season, league);
}

// Checks a parsed cache against the text it came from; the first problem, or empty.
QString cacheProblem(const QString &text, LeagueId league)
{
    // A refusal counts as no problem; only text that was read is checked.
    const std::optional<SeasonData> parsed = ParseCacheText(text, league);
    if (!parsed)
        return {};
    // Records are matchday-major: matchday d, slot s is record d * MatchSlots + s. The at() calls
    // below assume that a successful parse means enough records, each with at least six fields.
    const QStringList records = text.split(QLatin1Char('|'));
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &m = (*parsed)(slot, league, day);
            const QStringList fields = records.at(day * MatchSlots + slot).split(QLatin1Char(';'));
            const QString where = QStringLiteral("matchday %1 slot %2: ").arg(day + 1).arg(slot);
            // Field order as checked here: played flag ("Wahr" means played), kick-off, away
            // goals, home goals, away club, home club.
            if (m.Played != (fields.at(0) == QLatin1String("Wahr")) || m.KickOff != fields.at(1)
                || m.Away != fields.at(4) || m.Home != fields.at(5))
                return where + QStringLiteral("fields not taken as written");
            // Goals are compared after trimming, so a field such as " 2" counts as written. A
            // field that does not parse as a number compares as 0 through toInt.
            if (m.AwayGoals != fields.at(2).trimmed().toInt() || m.HomeGoals != fields.at(3).trimmed().toInt())
                return where + QStringLiteral("goals %1:%2 not as written").arg(m.HomeGoals).arg(m.AwayGoals);
        }
    }
    // What was read must come back unchanged from the program's own form.
    const std::optional<SeasonData> again = ParseCacheText(BuildCacheText(*parsed, league), league);
    // Writing the parsed season with BuildCacheText and reading it again must give the same
    // league.
    if (!again || !sameLeague(*again, *parsed, league))
        return QStringLiteral("the cache read does not survive being written again");
    return {};
}

} // namespace

class HostileCacheTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mutatedCacheTexts_data();
    void mutatedCacheTexts();
    void hostileRecords();
    void wrongLeagues_data();
    void wrongLeagues();
    void storedCacheDamaged_data();
    void storedCacheDamaged();
    void codecsOfAnyText();
    void codecsOfAnyBytes();

private:
    std::unique_ptr<fux::test::TemporaryConfigHome> m_home;
    std::unique_ptr<SettingsStore> m_store;
    fux::test::RecordingPrompts m_prompts;
    SilentStatusProgress m_status;
    std::unique_ptr<Session> m_session;
};

void HostileCacheTest::init()
{
    m_home = std::make_unique<fux::test::TemporaryConfigHome>();
    m_store = std::make_unique<SettingsStore>(m_home->path() + QStringLiteral("/settings.sqlite"));
    m_prompts.shown.clear();
    m_session = std::make_unique<Session>();
    // A fixed clock keeps each run of the session the same.
    m_session->setFixedNow(QDateTime(QDate(2009, 3, 1), QTime(12, 0)));
}

void HostileCacheTest::cleanup()
{
    // The store is released before the config home that holds its file.
    m_store.reset();
    m_home.reset();
}

void HostileCacheTest::mutatedCacheTexts_data()
{
    QTest::addColumn<int>("league");
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QTest::addRow("%s", qPrintable(LeagueName(league, false))) << int(league);
}

void HostileCacheTest::mutatedCacheTexts()
{
    // A cut, flipped or re-separated cache text is refused or read exactly as written.
    QFETCH(int, league);
    const QString text = cacheTextOf(league);
    // The unmutated text must itself parse and match, or every later round would be meaningless.
    QCOMPARE(cacheProblem(text, league), QString());
    QVERIFY(ParseCacheText(text, league));

    int read = 0;
    int refused = 0;
    RoundBudget rounds(300, 250);
    while (rounds.next()) {
        // Multiplying the league by 100000 keeps the seeds of different leagues apart as long as
        // rounds stay below 100000.
        Mutator random(quint32(league * 100000 + rounds.round()));
        QString mutated = random.mutate(text, CacheSeparators);
        // In 40 percent of rounds, one whole field of one record is also replaced after the
        // general mutation.
        if (random.percent(40)) {
            QStringList records = mutated.split(QLatin1Char('|'));
            const int which = random.below(int(records.size()));
            records[which] = random.replaceField(records.at(which), QLatin1Char(';'));
            mutated = records.join(QLatin1Char('|'));
        }
        const QString problem = cacheProblem(mutated, league);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(rounds.round()).arg(problem)));
        // Counts each outcome. The check after the loop needs both, so the mutations are neither
        // all harmless nor all fatal.
        ++(ParseCacheText(mutated, league) ? read : refused);
    }
    QVERIFY2(read > 0 && refused > 0, qPrintable(QStringLiteral("%1 read, %2 refused").arg(read).arg(refused)));
}

void HostileCacheTest::hostileRecords()
{
    // Records of random content, numbers at and beyond the 16-bit range, very long names, missing fields.
    QStringList shortNumbers;
    // Keeps only the extreme numbers that toShort accepts, that is those within -32768..32767.
    for (const QString &number : fux::test::extremeNumbers()) {
        bool ok = false;
        number.toShort(&ok);
        if (ok)
            shortNumbers << number;
    }
    int read = 0;
    int refused = 0;
    RoundBudget rounds(200, 1000);
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        // Half the rounds keep to what the cache form allows, so that both outcomes are met.
        const bool anything = random.percent(50);
        const QStringList numbers = anything ? fux::test::extremeNumbers() : shortNumbers;
        const auto number = [&] {
            // Mostly a small number, QString::number(below(10) - 1). Otherwise one of the chosen
            // extreme numbers.
            return random.percent(97) ? QString::number(random.below(10) - 1) : numbers.at(random.below(int(numbers.size())));
        };
        QStringList records;
        const int count = 370 + random.below(30);
        for (int i = 0; i < count; ++i) {
            QStringList fields{random.percent(50) ? QStringLiteral("Wahr") : random.randomText(6), random.randomText(16),
                               number(), number(),
                               random.percent(2) ? QString(5000, QChar(0xE4)) : random.randomText(20),
                               random.randomText(20)};
            // Only in unrestricted rounds, each step has a 1 percent chance to drop the last
            // field, always keeping at least one.
            while (anything && fields.size() > 1 && random.percent(1))
                fields.removeLast();
            // Separators are stripped from field contents so the record and field structure stays
            // as built.
            for (QString &field : fields)
                field.remove(QLatin1Char('|')).remove(QLatin1Char(';'));
            records << fields.join(QLatin1Char(';'));
        }
        const LeagueId league = random.below(LeagueCount);
        const QString text = records.join(QLatin1Char('|'));
        const QString problem = cacheProblem(text, league);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(rounds.round()).arg(problem)));
        ++(ParseCacheText(text, league) ? read : refused);
    }
    QVERIFY2(read > 0 && refused > 0, qPrintable(QStringLiteral("%1 read, %2 refused").arg(read).arg(refused)));
}

void HostileCacheTest::wrongLeagues_data()
{
    QTest::addColumn<int>("league");
    QTest::newRow("-1") << -1;
    QTest::newRow("6") << 6;
    QTest::newRow("99999") << 99999;
    QTest::newRow("most negative") << int(std::numeric_limits<int32_t>::min());
}

void HostileCacheTest::wrongLeagues()
{
    // A league number outside 0..5 reads, writes and loads nothing.
    QFETCH(int, league);
    // Even a valid league-0 text is refused under a league number outside the range.
    QVERIFY(!ParseCacheText(cacheTextOf(0), league));
    SaveCache(*m_store, m_session->season(), league);
    // The default "fehlt" coming back proves that SaveCache wrote nothing under that key.
    QCOMPARE(m_store->ReadSetting(SettingsSection::Data, seasonCacheKey(league), QStringLiteral("fehlt")),
             QStringLiteral("fehlt"));
    QVERIFY(!LoadCache(*m_store, m_prompts, m_status, *m_session, league));
    // Loading under a wrong league also shows no notice.
    QVERIFY(m_prompts.shown.isEmpty());
}

void HostileCacheTest::storedCacheDamaged_data()
{
    QTest::addColumn<bool>("damageScrambled"); // the stored form itself, or the text before scrambling
    QTest::newRow("stored form damaged") << true;
    QTest::newRow("text damaged before storing") << false;
}

void HostileCacheTest::storedCacheDamaged()
{
    // A damaged stored cache is either read exactly or refused with the notice, leaving the league as it was.
    QFETCH(bool, damageScrambled);
    const LeagueId league = 3;
    const QString text = cacheTextOf(league);
    auto before = std::make_unique<SeasonData>();
    // Puts a marker home name in slot 0 of each matchday of league 3 only. This lets the test see
    // whether a load replaced the league or left it untouched.
    for (int day = 0; day < MatchdaySlots; ++day)
        (*before)(0, league, day).Home = QStringLiteral("Bestand %1").arg(day);

    int refused = 0;
    RoundBudget rounds(40, 1000);
    while (rounds.next()) {
        // The 500 offset gives the two data rows different seeds.
        Mutator random(quint32(rounds.round() + (damageScrambled ? 500 : 0)));
        // Either the scrambled stored form is damaged, or the plain text is damaged and then
        // scrambled. ScrambleText undoes itself, as codecsOfAnyText checks, so applying it to the
        // stored value gives back the text to expect.
        const QString stored = damageScrambled ? random.mutate(ScrambleText(text), CacheSeparators)
                                               : ScrambleText(random.mutate(text, CacheSeparators));
        QVERIFY(m_store->WriteSetting(SettingsSection::Data, seasonCacheKey(league), stored));
        // Each round starts from the marked season and an empty prompt list, so every check sees
        // this round's effects only.
        m_session->season() = *before;
        m_prompts.shown.clear();

        const std::optional<SeasonData> expected = ParseCacheText(ScrambleText(stored), league);
        const bool loaded = LoadCache(*m_store, m_prompts, m_status, *m_session, league);
        const QString round = QStringLiteral("round %1").arg(rounds.round());
        // An empty stored value is neither loaded nor reported.
        if (stored.isEmpty()) {
            QVERIFY2(!loaded && m_prompts.shown.isEmpty(), qPrintable(round));
            continue;
        }
        // LoadCache must succeed exactly when ParseCacheText reads the unscrambled stored value.
        QCOMPARE(loaded, bool(expected));
        if (loaded) {
            QVERIFY2(m_prompts.shown.isEmpty(), qPrintable(round));
            QVERIFY2(sameLeague(m_session->season(), *expected, league), qPrintable(round));
        } else {
            ++refused;
            QCOMPARE(m_prompts.shown.size(), 1);
            QCOMPARE(m_prompts.shown.first().title, QStringLiteral("Fehlerhafte Daten"));
            QVERIFY2(sameLeague(m_session->season(), *before, league), qPrintable(round));
        }
        // In every round, all leagues other than 3 must stay as in the marked season.
        for (LeagueId other = 0; other < LeagueCount; ++other)
            QVERIFY2(other == league || sameLeague(m_session->season(), *before, other), qPrintable(round));
    }
    QVERIFY(refused > 0);
}

void HostileCacheTest::codecsOfAnyText()
{
    // Any text, lone surrogates and characters outside the code page included, converts character for character.
    RoundBudget rounds(3000, 500);
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        QString text = random.randomText(64);
        // In 20 percent of rounds a character outside the BMP, a surrogate pair, is inserted at
        // any position, including the very end.
        if (random.percent(20))
            text.insert(random.below(int(text.size()) + 1), QStringLiteral("\U0001F600"));
        const QByteArray bytes = toWindows1252(text);
        // Counts code points: a valid surrogate pair counts once, and a lone surrogate counts as
        // one. For example, "a", the emoji, "b" is 4 QChars but 3 characters, so 3 bytes are
        // expected.
        qsizetype characters = 0;
        for (qsizetype i = 0; i < text.size(); ++i, ++characters) {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
        }
        QCOMPARE(bytes.size(), characters);
        const QString back = fromWindows1252(bytes);
        // Decoding gives one QChar per byte.
        QCOMPARE(back.size(), bytes.size());
        // The decoded text may differ from the input, but encoding it again must give the same
        // bytes.
        QCOMPARE(toWindows1252(back), bytes);
        QCOMPARE(ScrambleText(ScrambleText(back)), back);
        // Scrambling the original text also yields one character per code point.
        QCOMPARE(ScrambleText(text).size(), characters);
        QCOMPARE(FlipHighBits(FlipHighBits(back)), back);
    }
}

void HostileCacheTest::codecsOfAnyBytes()
{
    // Any bytes survive both conversions, and scrambling and flipping stay self-inverse under every key.
    RoundBudget rounds(3000, 500);
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        // In 5 percent of rounds the bytes are 70000 long, beyond 16-bit sizes.
        const QByteArray bytes = random.randomBytes(random.percent(5) ? 70000 : 300);
        QCOMPARE(toWindows1252(fromWindows1252(bytes)), bytes);
        QCOMPARE(FlipHighBits(FlipHighBits(bytes)), bytes);
        const QString key = random.randomText(30);
        QByteArray scrambled = bytes;
        XorBytes(scrambled, key);
        QCOMPARE(scrambled.size(), bytes.size());
        XorBytes(scrambled, key);
        QCOMPARE(scrambled, bytes);
    }
}

QTEST_GUILESS_MAIN(HostileCacheTest)
#include "tst_hostilecache.moc"
