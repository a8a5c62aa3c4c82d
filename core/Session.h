#pragma once

#include "core/League.h"
#include "core/RankHistory.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/TableKind.h"
#include "settings/RuntimeSettings.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <array>
#include <optional>

namespace fux {

// Everything one run of the program works on: the season data of all
// leagues, the table of the shown league, the rank history, the zone colours,
// the options in memory, the shown league and "today". main creates one and
// hands it to whoever reads or changes that state; tests build a fresh one.
class Session final : public QObject
{
    Q_OBJECT

public:
    explicit Session(QObject *parent = nullptr);

    SeasonData &season() { return m_season; }
    const SeasonData &season() const { return m_season; }
    Standings &table() { return m_table; }
    const Standings &table() const { return m_table; }
    RankHistoryTable &rankHistory() { return m_rankHistory; }
    const RankHistoryTable &rankHistory() const { return m_rankHistory; }
    const ZoneColourTable &zoneColours() const { return LeagueZoneColours(); }
    RuntimeSettingsData &settings() { return m_settings; }
    const RuntimeSettingsData &settings() const { return m_settings; }

    // The kind of table shown for each league; the overall table at first.
    TableKind tableKind(LeagueId league) const;
    void setTableKind(LeagueId league, TableKind kind);

    LeagueId currentLeague() const { return m_currentLeague; }
    // Emits leagueChanged when league differs from the shown one.
    void setCurrentLeague(LeagueId league);

    // "Today" of the season: the system date unless a date is fixed. The fixed
    // date only moves the season's view; requests keep the real time.
    QDate today() const;
    // Now with the fixed date, or the system clock.
    QDateTime now() const;
    void setFixedToday(const std::optional<QDate> &date);
    // Fixes date and time, for reports that print "now".
    void setFixedNow(const std::optional<QDateTime> &now);

    // Tells the views that league's season data changed (after a download,
    // a cache load, an import or typed results).
    void notifySeasonChanged(LeagueId league) { emit seasonChanged(league); }

signals:
    void leagueChanged(fux::LeagueId league);
    void seasonChanged(fux::LeagueId league);

private:
    SeasonData m_season;
    Standings m_table;
    RankHistoryTable m_rankHistory;
    RuntimeSettingsData m_settings;
    LeagueId m_currentLeague = 0;
    std::array<TableKind, LeagueCount> m_tableKinds{};
    std::optional<QDate> m_fixedToday;
    std::optional<QDateTime> m_fixedNow;
};

// The date FUX_TODAY (YYYY-MM-DD) fixes for end-to-end runs of the program and
// the tools; nothing when the variable is unset or no date.
std::optional<QDate> TodayFromEnvironment();

} // namespace fux
