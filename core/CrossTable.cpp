/*
 * Builds a league's results matrix: clubs are taken in table order, each fixture of the season is
 * placed by its two names into the home row and away column, and short column heads are derived
 * from the clubs' initials.
 */
#include "core/CrossTable.h"

#include "core/ClubNameIndex.h"

#include <QHash>
#include <algorithm>

namespace fux {

CrossTable BuildCrossTable(const SeasonData &season, LeagueId league, const Standings &order, const OwnResults &own)
{
    CrossTable cross;
    const ClubNameIndex *names = ClubNameIndex::of(league);
    // A league outside 0..5 has no name index and gives an empty matrix.
    if (!names)
        return cross;
    for (int rank = 1; rank <= TeamCount(league); ++rank) {
        const int club = order.clubAtRank(league, rank);
        // Ranks without a club and slots with an empty name are left out, so the matrix holds only
        // named clubs.
        if (club >= 0 && !ClubName(league, club).isEmpty())
            cross.Clubs.append(club);
    }
    QHash<int, int> position;
    for (int i = 0; i < cross.Clubs.size(); ++i)
        position.insert(cross.Clubs[i], i);
    cross.Cells = QList<QList<CrossCell>>(cross.Clubs.size(), QList<CrossCell>(cross.Clubs.size()));

    for (int day = 0; day < MatchdayCount(league); ++day) {
        for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
            const Match &match = season(slot, league, day);
            // A name that is unknown, empty or carried by several slots gives -1, which is no key
            // of position, so the match is skipped.
            const int row = position.value(names->onlySlotNamed(match.Home), -1);
            const int column = position.value(names->onlySlotNamed(match.Away), -1);
            if (row < 0 || column < 0 || row == column)
                continue;
            CrossCell &cell = cross.Cells[row][column];
            if (cell.Day >= 0)
                continue;
            cell.Day = day;
            cell.Slot = slot;
            cell.Played = match.Played;
            // An unplayed match shows the first six characters of its kick-off text.
            cell.Text = match.Played ? QStringLiteral("%1:%2").arg(match.HomeGoals).arg(match.AwayGoals)
                                     : match.KickOff.left(6);
            cell.Own = std::any_of(own.begin(), own.end(), [&](const OwnResult &r) {
                return r.Day == day && r.Slot == slot && OwnResultFits(r, match);
            });
        }
    }
    return cross;
}

QStringList CrossTableHeads(const QList<int> &clubs, const QStringList &initials)
{
    QStringList heads;
    QHash<QString, int> seen;
    for (int i = 0; i < clubs.size(); ++i) {
        // Clubs without initials fall back to their slot number plus one; a repeated base takes
        // its occurrence count, so initials "FCK", "SVW", "FCK" raise the count of "FCK" to 2 on
        // the third club and give "FCK2".
        const QString base = initials.value(i).isEmpty() ? QString::number(clubs[i] + 1) : initials.value(i);
        const int count = ++seen[base];
        heads << (count == 1 ? base : base + QString::number(count));
    }
    return heads;
}

} // namespace fux
