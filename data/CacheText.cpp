#include "data/CacheText.h"

#include <QHash>
#include <QStringList>
#include <array>

namespace fux {

namespace {

constexpr int CacheRecords = MatchdaySlots * MatchSlots;

bool isLeague(LeagueId league)
{
    return league >= 0 && league < LeagueCount;
}

constexpr int FieldsPerRecord = 6;

// The first six fields of a record, without allocating; false when it has
// fewer. Fields beyond the sixth are not looked at.
bool splitRecord(QStringView record, std::array<QStringView, FieldsPerRecord> &fields)
{
    qsizetype start = 0;
    for (int i = 0; i < FieldsPerRecord; ++i) {
        const qsizetype end = record.indexOf(QLatin1Char(';'), start);
        if (end < 0 && i < FieldsPerRecord - 1)
            return false;
        fields[size_t(i)] = record.mid(start, (end < 0 ? record.size() : end) - start);
        start = end + 1;
    }
    return true;
}

} // namespace

QString BuildCacheText(const SeasonData &season, LeagueId league)
{
    QString text;
    text.reserve(CacheRecords * 48);
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &match = season(slot, league, day);
            if (day != 0 || slot != 0)
                text.append(QLatin1Char('|'));
            text.append(match.Played ? QLatin1String("Wahr;") : QLatin1String("Falsch;"));
            text.append(match.KickOff).append(QLatin1Char(';'));
            text.append(QString::number(match.AwayGoals)).append(QLatin1Char(';'));
            text.append(QString::number(match.HomeGoals)).append(QLatin1Char(';'));
            text.append(match.Away).append(QLatin1Char(';')).append(match.Home);
        }
    }
    return text;
}

std::optional<LeagueMatches> ParseLeagueCacheText(const QString &text)
{
    // Views into text: only the three texts a match keeps are copied.
    const QList<QStringView> records = QStringView(text).split(QLatin1Char('|'));
    if (records.size() < CacheRecords)
        return std::nullopt;

    std::optional<LeagueMatches> matches(std::in_place, CacheRecords);
    std::array<QStringView, FieldsPerRecord> fields;
    // A club plays some thirty matches, a kick-off time holds for several:
    // each distinct text is kept once and shared.
    QHash<QStringView, QString> texts;
    texts.reserve(128);
    const auto shared = [&texts](QStringView field) {
        auto found = texts.constFind(field);
        if (found == texts.constEnd())
            found = texts.insert(field, field.toString());
        return found.value();
    };
    for (int record = 0; record < CacheRecords; ++record) {
        if (!splitRecord(records.at(record), fields))
            return std::nullopt;
        bool awayOk = false;
        bool homeOk = false;
        Match &match = (*matches)[size_t(record)];
        match.Played = fields.at(0) == QLatin1String("Wahr");
        match.KickOff = shared(fields.at(1));
        match.AwayGoals = fields.at(2).toShort(&awayOk);
        match.HomeGoals = fields.at(3).toShort(&homeOk);
        match.Away = shared(fields.at(4));
        match.Home = shared(fields.at(5));
        if (!awayOk || !homeOk)
            return std::nullopt;
    }
    return matches;
}

void PutLeague(SeasonData &season, LeagueId league, LeagueMatches &&matches)
{
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot)
            season(slot, league, day) = std::move(matches[size_t(day * MatchSlots + slot)]);
    }
}

std::optional<SeasonData> ParseCacheText(const QString &text, LeagueId league)
{
    if (!isLeague(league))
        return std::nullopt;
    std::optional<LeagueMatches> matches = ParseLeagueCacheText(text);
    if (!matches)
        return std::nullopt;
    std::optional<SeasonData> season(std::in_place);
    PutLeague(*season, league, std::move(*matches));
    return season;
}

} // namespace fux
