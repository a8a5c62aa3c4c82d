#include "data/CacheText.h"

#include <QStringList>

namespace fux {

namespace {

constexpr int CacheRecords = MatchdaySlots * MatchSlots;

bool isLeague(LeagueId league)
{
    return league >= 0 && league < LeagueCount;
}

} // namespace

QString BuildCacheText(const SeasonData &season, LeagueId league)
{
    QStringList records;
    records.reserve(CacheRecords);
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &match = season(slot, league, day);
            records.append(QStringList{match.Played ? QStringLiteral("Wahr") : QStringLiteral("Falsch"),
                                       match.KickOff, QString::number(match.AwayGoals),
                                       QString::number(match.HomeGoals), match.Away, match.Home}
                               .join(QLatin1Char(';')));
        }
    }
    return records.join(QLatin1Char('|'));
}

std::optional<SeasonData> ParseCacheText(const QString &text, LeagueId league)
{
    if (!isLeague(league))
        return std::nullopt;
    // Views into text: only the texts a match keeps are copied.
    const QList<QStringView> records = QStringView(text).split(QLatin1Char('|'));
    if (records.size() < CacheRecords)
        return std::nullopt;

    std::optional<SeasonData> season(std::in_place);
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const QList<QStringView> fields = records.at(day * MatchSlots + slot).split(QLatin1Char(';'));
            if (fields.size() < 6)
                return std::nullopt;
            bool awayOk = false;
            bool homeOk = false;
            Match &match = (*season)(slot, league, day);
            match.Played = fields.at(0) == QLatin1String("Wahr");
            match.KickOff = fields.at(1).toString();
            match.AwayGoals = fields.at(2).toShort(&awayOk);
            match.HomeGoals = fields.at(3).toShort(&homeOk);
            match.Away = fields.at(4).toString();
            match.Home = fields.at(5).toString();
            if (!awayOk || !homeOk)
                return std::nullopt;
        }
    }
    return season;
}

} // namespace fux
