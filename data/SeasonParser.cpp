#include "data/SeasonParser.h"

#include <algorithm>
#include <array>
#include <optional>

namespace fux {

namespace {

constexpr int FieldsPerEntry = 6;

// A field of plain decimal digits whose value is at most max; anything else
// (sign, blank, other characters, too large) is not a number the format knows.
std::optional<int> decimal(QStringView field, int max)
{
    if (field.isEmpty() || field.size() > 6)
        return std::nullopt;
    int value = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

// Goals: empty means no result (-1).
std::optional<int16_t> goals(QStringView field)
{
    if (field.isEmpty())
        return int16_t(-1);
    const auto value = decimal(field, 32767);
    if (!value)
        return std::nullopt;
    return int16_t(*value);
}

// Characters from..from+1 of kick, fewer (or none) where kick is shorter.
QStringView piece(QStringView kick, qsizetype from)
{
    return from < kick.size() ? kick.mid(from, 2) : QStringView();
}

// "ddmmyyhhmm" as "dd.mm.yy hh:mm"; missing characters give empty pieces.
QString kickOffText(QStringView kick)
{
    QString text;
    text.reserve(14);
    text.append(piece(kick, 0)).append(QLatin1Char('.')).append(piece(kick, 2)).append(QLatin1Char('.'));
    text.append(piece(kick, 4)).append(QLatin1Char(' ')).append(piece(kick, 6)).append(QLatin1Char(':'));
    text.append(piece(kick, 8));
    return text;
}

// The fields of an entry, without allocating: false unless there are exactly
// FieldsPerEntry of them.
bool splitEntry(QStringView entry, std::array<QStringView, FieldsPerEntry> &fields)
{
    qsizetype start = 0;
    for (int i = 0; i < FieldsPerEntry - 1; ++i) {
        const qsizetype bar = entry.indexOf(QLatin1Char('|'), start);
        if (bar < 0)
            return false;
        fields[size_t(i)] = entry.mid(start, bar - start);
        start = bar + 1;
    }
    fields[FieldsPerEntry - 1] = entry.mid(start);
    return !fields[FieldsPerEntry - 1].contains(QLatin1Char('|'));
}

int16_t progressValue(qsizetype value)
{
    return int16_t(std::min<qsizetype>(value, 32767));
}

// One entry the parser places, with its matchday index and slot.
struct PlacedEntry
{
    int day = 0;
    int slot = 0;
    QStringView kick; // the kick-off in force, carried over from earlier entries
    int home = 0;
    int away = 0;
    int16_t homeGoals = -1;
    int16_t awayGoals = -1;
    bool played = false;
};

// Walks the entries with the slot counting of the format and hands every
// placeable one to place; tick runs before each entry.
template<typename Tick, typename Place>
void walkEntries(const QList<QStringView> &entries, LeagueId league, Tick tick, Place place)
{
    // The slots beyond the league's clubs are empty: an 18-club league has
    // no club 18 or 19, and an entry naming one would be a nameless match.
    std::array<bool, ClubSlots> hasClub{};
    for (int club = 0; club < ClubSlots; ++club)
        hasClub[size_t(club)] = !ClubName(league, club).isEmpty();

    int day = 0;
    int previousDay = 0;
    int slot = 0;
    QStringView kick;
    std::array<QStringView, FieldsPerEntry> fields;
    for (qsizetype k = 0; k < entries.size(); ++k, ++slot) {
        tick(k);

        if (!splitEntry(entries.at(k), fields))
            continue;

        if (!fields.at(0).isEmpty()) {
            const auto matchday = decimal(fields.at(0), MatchdaySlots);
            if (!matchday || *matchday < 1)
                continue;
            day = *matchday - 1;
            if (day != previousDay)
                slot = 0;
            previousDay = day;
        }
        if (!fields.at(1).isEmpty())
            kick = fields.at(1);

        const auto home = decimal(fields.at(2), ClubSlots - 1);
        const auto away = decimal(fields.at(3), ClubSlots - 1);
        const auto homeGoals = goals(fields.at(4));
        const auto awayGoals = goals(fields.at(5));
        if (slot >= MatchSlots || !home || !away || !homeGoals || !awayGoals)
            continue;
        if (!hasClub[size_t(*home)] || !hasClub[size_t(*away)])
            continue;

        // A slot met twice (a matchday listed again later) must not stay
        // played without its goals.
        if (!place(PlacedEntry{day, slot, kick, *home, *away, *homeGoals, *awayGoals,
                               !fields.at(4).isEmpty() && !fields.at(5).isEmpty()}))
            return;
    }
}

} // namespace

void ParseSeason(SeasonData &season, Standings &table, const QString &text, StatusProgress &status,
                 LeagueId league)
{
    if (league < 0 || league >= LeagueCount)
        return;

    // All ten slots, so nothing of an earlier parse outlives this one.
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            Match &match = season(slot, league, day);
            match.Played = false;
            match.HomeGoals = -1;
            match.AwayGoals = -1;
            match.KickOff.clear();
            match.Away.clear();
            match.Home.clear();
        }
    }
    ResetTeams(table, league);

    if (text.isEmpty())
        return;
    const QList<QStringView> entries = QStringView(text).split(QLatin1Char(';'));
    status.setMaxProgress(progressValue(entries.size() - 1));
    status.setCurProgress(0);

    const auto tick = [&status](qsizetype k) {
        status.setCurProgress(progressValue(k));
        status.letEventsThrough();
    };
    walkEntries(entries, league, tick, [&](const PlacedEntry &entry) {
        Match &match = season(entry.slot, league, entry.day);
        match.KickOff = kickOffText(entry.kick);
        match.Home = table(league, entry.home).Name;
        match.Away = table(league, entry.away).Name;
        match.HomeGoals = entry.homeGoals;
        match.AwayGoals = entry.awayGoals;
        match.Played = entry.played;
        return true;
    });
    status.setCurProgress(0);
}

bool PlacesAnyMatch(const QString &text, LeagueId league)
{
    if (league < 0 || league >= LeagueCount)
        return false;
    bool placed = false;
    walkEntries(QStringView(text).split(QLatin1Char(';')), league, [](qsizetype) {}, [&placed](const PlacedEntry &) {
        placed = true;
        return false;
    });
    return placed;
}

} // namespace fux
