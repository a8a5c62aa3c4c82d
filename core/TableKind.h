#pragma once

#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace fux {

// Which matches a table counts. Every kind counts and ranks like the overall
// table; only the overall table takes the point deduction.
enum class TableKind {
    Overall,    // every match up to the matchday
    Home,       // the clubs' home matches
    Away,       // the clubs' away matches
    FirstHalf,  // matchdays 1 to half of the season
    SecondHalf, // matchdays from half + 1 on
    Form,       // each club's last five played matches
};

inline constexpr int FormMatches = 5;

// Every kind, in the order menus list them.
QList<TableKind> TableKinds();

// "Gesamt", "Heim", "Auswärts", "Hinrunde", "Rückrunde", "Form".
QString TableKindName(TableKind kind);
// "Tabelle", "Heimtabelle", "Auswärtstabelle", "Hinrundentabelle",
// "Rückrundentabelle", "Formtabelle".
QString TableKindTitle(TableKind kind);
// What the kind counts, for its tool tip.
QString TableKindDescription(TableKind kind);
// "gesamt", "heim", "auswaerts", "hinrunde", "rueckrunde", "form": the name
// on command lines and in the store.
QString TableKindKey(TableKind kind);
std::optional<TableKind> TableKindFromKey(const QString &key);

// The table of one kind after matchday (0..38; -1 for the current one, which
// matchday then receives), ranked with the overall table's sequence.
void CalcTableOfKind(const SeasonData &season, Standings &table, LeagueId league, int16_t &matchday,
                     const QDate &today, TableKind kind);

// A fresh, zeroed table with league's table of one kind after a fixed matchday 0..38.
Standings StandingsOfKind(const SeasonData &season, int16_t matchday, LeagueId league, TableKind kind);

} // namespace fux
