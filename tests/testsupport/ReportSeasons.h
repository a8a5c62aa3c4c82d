#pragma once

#include "testsupport/SeasonBuilder.h"

#include <QDate>
#include <algorithm>
#include <utility>

namespace fux::test {

// 1. Bundesliga where Hertha BSC (club 9) ends matchday 34 on rank 1 with 34
// played, 20 won, 8 drawn, 6 lost, 71:30, 68 points, after rank 3 on
// matchday 33: VfL Wolfsburg and VfB Stuttgart win their first 22 matchdays
// and then stop. Bayern München (club 0) is Hertha's opponent throughout.
inline SeasonData HerthaSeason()
{
    SeasonData season;
    const LeagueId league = 0;
    QList<std::pair<int, int>> results;
    for (int i = 0; i < 11; ++i)
        results << std::pair{4, 1};
    for (int i = 0; i < 9; ++i)
        results << std::pair{3, 1};
    for (int i = 0; i < 8; ++i)
        results << std::pair{0, 0};
    for (int i = 0; i < 2; ++i)
        results << std::pair{0, 1};
    for (int i = 0; i < 4; ++i)
        results << std::pair{0, 2};
    std::rotate(results.begin(), results.begin() + 1, results.end()); // a win comes last
    for (int day = 0; day < 34; ++day) {
        const QString kickOff =
            QDate(2008, 8, 16).addDays(7 * day).toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" 15:30");
        PutMatch(season, league, day, 0, 9, 0, results[day].first, results[day].second, kickOff);
        if (day < 22) {
            PutMatch(season, league, day, 1, 4, 1, 1, 0, kickOff);
            PutMatch(season, league, day, 2, 5, 2, 1, 0, kickOff);
        }
    }
    return season;
}

} // namespace fux::test
