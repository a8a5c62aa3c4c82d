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

std::optional<SeasonData> ParseCacheText(const QString &text, LeagueId league)
{
    if (!isLeague(league))
        return std::nullopt;
    // Views into text: only the three texts a match keeps are copied.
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
