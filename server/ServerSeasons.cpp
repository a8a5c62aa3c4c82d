/*
 * Supplies each league's season as one line of server text. The text comes from a league file in
 * the first season directory that has one, or else from a built-in season generated
 * deterministically. Generation draws a fixed club order and club strengths per league, builds a
 * double round robin by the circle method, spreads the matchdays over Friday weekends of each half
 * and draws goals from a Poisson count. Before serving, results of matches dated today or later
 * are blanked. The stamp is then hashed from the blanked text, so it changes as days pass.
 */
#include "server/ServerSeasons.h"

#include "data/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace fux {

namespace {

// A run of matches of one matchday at one time, counted from the Friday of
// the matchday's weekend.
struct KickOffSlot
{
    int daysAfterFriday;
    QTime time;
    int matches;
};

struct LeagueSchedule
{
    QDate firstHalfStart;  // a Friday
    QDate secondHalfStart; // a Friday
    QList<KickOffSlot> kickOffs;
};

const QDate FirstHalfEnd(2008, 12, 12);
const QDate SecondHalfEnd(2009, 5, 22);

// Weekends of international matches, left out first when a half has more
// weekends than matchdays.
const QList<QDate> &internationalWeekends()
{
    static const QList<QDate> fridays = {QDate(2008, 9, 5), QDate(2008, 10, 10), QDate(2008, 11, 14),
                                         QDate(2009, 3, 27), QDate(2009, 2, 6)};
    return fridays;
}

LeagueSchedule schedule(LeagueId league)
{
    switch (league) {
    case 1:
        return {QDate(2008, 8, 15), QDate(2009, 1, 30),
                {{0, QTime(18, 0), 3}, {2, QTime(14, 0), 5}, {3, QTime(20, 15), 1}}};
    case 2:
        return {QDate(2008, 8, 1), QDate(2009, 1, 16),
                {{0, QTime(19, 0), 1}, {1, QTime(14, 0), 7}, {2, QTime(14, 0), 2}}};
    case 3:
        return {QDate(2008, 8, 8), QDate(2009, 1, 30),
                {{0, QTime(19, 30), 2}, {1, QTime(14, 0), 6}, {2, QTime(14, 0), 1}}};
    case 4:
        return {QDate(2008, 8, 8), QDate(2009, 1, 30),
                {{0, QTime(19, 30), 1}, {1, QTime(14, 0), 7}, {2, QTime(15, 0), 1}}};
    case 5:
        return {QDate(2008, 8, 8), QDate(2009, 1, 30),
                {{0, QTime(19, 0), 2}, {1, QTime(14, 30), 6}, {2, QTime(14, 0), 1}}};
    default:
        return {QDate(2008, 8, 15), QDate(2009, 1, 30),
                {{0, QTime(20, 30), 1}, {1, QTime(15, 30), 6}, {2, QTime(17, 30), 2}}};
    }
}

// The Fridays of `count` matchday weekends from start up to last.
QList<QDate> matchdayFridays(const QDate &start, const QDate &last, int count)
{
    QList<QDate> fridays;
    for (QDate friday = start; friday <= last; friday = friday.addDays(7))
        fridays.append(friday);
    // International weekends are dropped in list order, and only while the half has more Fridays
    // than rounds. With 18 Fridays from 15 August to 12 December and 17 rounds, only 5 September
    // is dropped.
    for (const QDate &skipped : internationalWeekends()) {
        if (fridays.size() <= count)
            break;
        fridays.removeOne(skipped);
    }
    // Surplus Fridays are cut from the end. A shortfall is filled with the following weeks,
    // starting at start when the range held none.
    while (fridays.size() > count)
        fridays.removeLast();
    while (fridays.size() < count)
        fridays.append(fridays.isEmpty() ? start : fridays.last().addDays(7));
    return fridays;
}

// Deterministic numbers: std::mt19937 is the same everywhere, the standard
// distributions are not, so they are built here.
class ResultGenerator final
{
public:
    explicit ResultGenerator(uint32_t seed)
        : m_engine(seed)
    {
    }

    // Maps the 32-bit draw into the open interval (0, 1), so zero is never returned and the
    // product in poisson stays positive.
    double uniform() { return (double(m_engine()) + 0.5) / 4294967296.0; }
    int below(int bound) { return int(m_engine() % uint32_t(bound)); }

    // Multiplies uniform draws until the product falls to exp(-mean) or below, counting the steps,
    // with a cap of 9 goals. With mean 1.55 the limit is about 0.212.
    int poisson(double mean)
    {
        const double limit = std::exp(-mean);
        double product = uniform();
        int goals = 0;
        while (product > limit && goals < 9) {
            product *= uniform();
            ++goals;
        }
        return goals;
    }

private:
    std::mt19937 m_engine;
};

struct Pairing
{
    int home;
    int away;
};

// Circle method: one club stays, the others turn one place per round.
QList<QList<Pairing>> firstHalfRounds(const QList<int> &clubs)
{
    // With four clubs c0 to c3 there are three rounds. Round 0 pairs c0 at home to c3, and c2 at
    // home to c1.
    const int n = int(clubs.size());
    const int turning = n - 1;
    QList<QList<Pairing>> rounds;
    for (int round = 0; round < turning; ++round) {
        QList<Pairing> pairings;
        const int fixedClub = clubs.at(n - 1);
        const int opposite = clubs.at(round);
        pairings.append(round % 2 == 0 ? Pairing{opposite, fixedClub} : Pairing{fixedClub, opposite});
        for (int i = 1; i < n / 2; ++i) {
            const int a = clubs.at((round + i) % turning);
            const int b = clubs.at((round - i + turning) % turning);
            pairings.append((i + round) % 2 == 0 ? Pairing{a, b} : Pairing{b, a});
        }
        rounds.append(pairings);
    }
    return rounds;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString kickOffField(const QDateTime &kickOff)
{
    const QDate date = kickOff.date();
    const QTime time = kickOff.time();
    return twoDigits(date.day()) + twoDigits(date.month()) + twoDigits(date.year() % 100)
        + twoDigits(time.hour()) + twoDigits(time.minute());
}

// The date of a "ddmmyyhhmm" field; invalid when it is none.
QDate kickOffFieldDate(const QString &field)
{
    if (field.size() != 10 || !std::all_of(field.begin(), field.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    return QDate(2000 + field.mid(4, 2).toInt(), field.mid(2, 2).toInt(), field.left(2).toInt());
}

} // namespace

QList<SeasonFixture> BuiltInFixtures(LeagueId league)
{
    if (league < 0 || league >= LeagueCount)
        return {};
    const int clubCount = TeamCount(league);
    // The seed depends only on the league, so every run produces the same season for it.
    ResultGenerator generator(20080815u + uint32_t(league) * 7919u);

    // A fixed draw decides who meets whom when, and how strong every club is.
    QList<int> clubs;
    for (int club = 0; club < clubCount; ++club)
        clubs.append(club);
    // A Fisher-Yates shuffle decides the club order fed to the circle method. Strengths are then
    // drawn in club-number order, each between 0.7 and 1.3.
    for (int i = clubCount - 1; i > 0; --i)
        clubs.swapItemsAt(i, generator.below(i + 1));
    QList<double> strength;
    for (int club = 0; club < clubCount; ++club)
        strength.append(0.7 + 0.6 * generator.uniform());

    const QList<QList<Pairing>> firstHalf = firstHalfRounds(clubs);
    const int halfLength = int(firstHalf.size());
    const LeagueSchedule plan = schedule(league);
    // One list holds the Fridays of both halves: the first halfLength entries are first-half
    // matchdays, and the rest count from the second half's own start.
    const QList<QDate> fridays = matchdayFridays(plan.firstHalfStart, FirstHalfEnd, halfLength)
        + matchdayFridays(plan.secondHalfStart, SecondHalfEnd, halfLength);

    QList<SeasonFixture> fixtures;
    for (int day = 0; day < 2 * halfLength; ++day) {
        // The second half replays the first-half rounds in the same order with home and away
        // swapped, so each pairing is played once at each ground.
        QList<Pairing> pairings = firstHalf.at(day % halfLength);
        if (day >= halfLength) {
            for (Pairing &pairing : pairings)
                std::swap(pairing.home, pairing.away);
        }
        for (int i = int(pairings.size()) - 1; i > 0; --i)
            pairings.swapItemsAt(i, generator.below(i + 1));

        int next = 0;
        for (const KickOffSlot &slot : plan.kickOffs) {
            const QDateTime kickOff(fridays.at(day).addDays(slot.daysAfterFriday), slot.time);
            // Slots are filled in schedule order until the pairings run out, and all matches of
            // one slot share its date and time.
            for (int k = 0; k < slot.matches && next < pairings.size(); ++k, ++next) {
                const Pairing &pairing = pairings.at(next);
                // Strength is indexed by club number. A home side twice as strong as its guest
                // gets a mean of 3.1 home goals, and the guest a mean of 0.575.
                const double ratio = strength.at(pairing.home) / strength.at(pairing.away);
                SeasonFixture fixture;
                fixture.matchday = day + 1;
                fixture.kickOff = kickOff;
                fixture.home = pairing.home;
                fixture.away = pairing.away;
                fixture.homeGoals = generator.poisson(1.55 * ratio);
                fixture.awayGoals = generator.poisson(1.15 / ratio);
                fixtures.append(fixture);
            }
        }
    }
    return fixtures;
}

QString ServerFormText(const QList<SeasonFixture> &fixtures)
{
    // Each fixture becomes matchday|kick-off|home|away|home goals|away goals, and entries are
    // joined by semicolons. Matchday and kick-off stay empty while they repeat the previous entry,
    // and negative goals are written empty. Two matches of matchday 1 at 15.08.08 18:00 give
    // "1|1508081800|3|5|2|1;||7|2|0|0".
    QStringList entries;
    int previousDay = 0;
    QString previousKickOff;
    for (const SeasonFixture &fixture : fixtures) {
        const QString kickOff = kickOffField(fixture.kickOff);
        QStringList fields;
        fields << (fixture.matchday != previousDay ? QString::number(fixture.matchday) : QString())
               << (kickOff != previousKickOff ? kickOff : QString()) << QString::number(fixture.home)
               << QString::number(fixture.away)
               << (fixture.homeGoals >= 0 ? QString::number(fixture.homeGoals) : QString())
               << (fixture.awayGoals >= 0 ? QString::number(fixture.awayGoals) : QString());
        entries.append(fields.join(QLatin1Char('|')));
        previousDay = fixture.matchday;
        previousKickOff = kickOff;
    }
    return entries.join(QLatin1Char(';'));
}

QString BuiltInSeasonText(LeagueId league)
{
    // Made once: every league request of a server without season files needs it.
    static const std::array<QString, LeagueCount> texts = [] {
        std::array<QString, LeagueCount> result;
        for (LeagueId id = 0; id < LeagueCount; ++id)
            result[id] = ServerFormText(BuiltInFixtures(id));
        return result;
    }();
    return league >= 0 && league < LeagueCount ? texts[league] : QString();
}

QString WithholdResults(const QString &serverText, const QDate &today)
{
    if (!today.isValid() || serverText.isEmpty())
        return serverText;
    QStringList entries = serverText.split(QLatin1Char(';'));
    // An empty kick-off field inherits the last one given, as ServerFormText writes them, so the
    // date carries from entry to entry. An entry with other than six fields is kept as it is and
    // does not change that date.
    QString kickOff;
    for (QString &entry : entries) {
        QStringList fields = entry.split(QLatin1Char('|'));
        if (fields.size() != 6)
            continue;
        if (!fields.at(1).isEmpty())
            kickOff = fields.at(1);
        const QDate date = kickOffFieldDate(kickOff);
        // Only the date counts, so a match today at 20:30 has its goals cleared all day.
        if (date.isValid() && date >= today) {
            fields[4].clear();
            fields[5].clear();
            entry = fields.join(QLatin1Char('|'));
        }
    }
    return entries.join(QLatin1Char(';'));
}

int32_t SeasonStamp(const QString &serverText)
{
    // Computes a 32-bit FNV-1a hash over the Windows-1252 bytes of the text. The top bit is
    // dropped and zero becomes 1, so every stamp is positive and never equals the stamp 0 a client
    // without data sends.
    uint32_t hash = 2166136261u;
    for (const char byte : toWindows1252(serverText)) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    const auto stamp = int32_t(hash & 0x7FFFFFFFu);
    return stamp == 0 ? 1 : stamp;
}

SeasonSource::SeasonSource(QStringList seasonDirs, QDate today)
    : m_seasonDirs(std::move(seasonDirs))
    , m_today(today)
{
}

LeagueSeason SeasonSource::season(LeagueId league) const
{
    LeagueSeason result;
    // The stamp is taken after withholding, so it changes on the day a withheld result becomes
    // visible, even when the file is untouched.
    result.text = WithholdResults(seasonText(league), m_today);
    result.stamp = SeasonStamp(result.text);
    return result;
}

QString SeasonSource::seasonFile(LeagueId league) const
{
    if (league < 0 || league >= LeagueCount)
        return {};
    // Directories are tried in the given order, and the first one holding league<N>.txt wins,
    // where N is the zero-based league id. Empty entries are skipped.
    for (const QString &dir : m_seasonDirs) {
        if (dir.isEmpty())
            continue;
        const QString path = QDir(dir).filePath(QStringLiteral("league%1.txt").arg(league));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString SeasonSource::seasonText(LeagueId league) const
{
    // A bigger file is no season; the program would refuse it anyway.
    constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    const QString path = seasonFile(league);
    if (!path.isEmpty()) {
        QFile file(path);
        // A file that fails to open or exceeds 4 MiB falls back to the built-in season, as does a
        // league with no file.
        if (file.open(QIODevice::ReadOnly) && file.size() <= MaxFileBytes) {
            QString text = fromWindows1252(file.read(MaxFileBytes));
            // The reply is one line.
            text.remove(QLatin1Char('\r'));
            text.remove(QLatin1Char('\n'));
            return text.trimmed();
        }
    }
    return BuiltInSeasonText(league);
}

} // namespace fux
