#pragma once

#include "core/League.h"
#include "core/OwnResults.h"
#include "core/Season.h"
#include "core/Standings.h"

#include <QList>
#include <QString>

namespace fux {

// One cell of the results matrix: the match of a home club (row) against an
// away club (column).
struct CrossCell
{
    int Day = -1;  // matchday index; -1 when the fixture list has no such match
    int Slot = -1;
    QString Text;  // "2:1" when played, else the kick-off date "dd.mm."
    bool Played = false;
    bool Own = false; // the result is an own result
};

// Every pairing of a league's clubs, rows and columns in the order of a
// table. A fixture found twice counts on its first matchday.
struct CrossTable
{
    QList<int> Clubs; // club indices, table order
    QList<QList<CrossCell>> Cells; // [row][column]
};

CrossTable BuildCrossTable(const SeasonData &season, LeagueId league, const Standings &order, const OwnResults &own);

// The short names of the column heads: the clubs' initials, numbered where
// two clubs of the list would share them ("FCK", "SVW", "FCK2").
QStringList CrossTableHeads(const QList<int> &clubs, const QStringList &initials);

} // namespace fux
