#pragma once

#include "core/League.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"

#include <QFile>
#include <QString>

namespace fux::bench {

// The real season file of league 0 or 1 the data server ships; empty when unreadable.
inline QString RealSeasonText(int league)
{
    QFile file(QStringLiteral(FUX_REAL_SEASONS "/league%1.txt").arg(league));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).trimmed();
}

// That season parsed into fresh season data (empty when the file is unreadable).
inline SeasonData RealSeason(int league)
{
    SeasonData season;
    const QString text = RealSeasonText(league);
    if (!text.isEmpty()) {
        Standings table;
        SilentStatusProgress status;
        ParseSeason(season, table, text, status, league);
    }
    return season;
}

} // namespace fux::bench
