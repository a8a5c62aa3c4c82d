#include "core/Standings.h"

namespace fux {

Standings TeamTable;

int Standings::clubAtRank(LeagueId league, int rank) const
{
    if (league < 0 || league >= LeagueCount)
        return -1;
    for (int club = 0; club < ClubSlots; ++club)
        if ((*this)(league, club).Rank == rank)
            return club;
    return -1;
}

} // namespace fux
