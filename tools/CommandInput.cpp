/*
 * Input helpers shared by the commands. numberIn turns a word into a whole number within given
 * bounds. readSeasonFile reads a season text from a file, or from stdin for "-", decodes it as
 * Windows-1252 and parses it into one league of a SeasonData. When the text cannot be read, it
 * reports through usageError, so callers only return 2.
 */
#include "tools/CommandInput.h"

#include "tools/Command.h"

#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/SeasonParser.h"
#include "data/Windows1252.h"

#include <QFile>
#include <cstdio>

namespace fuxctl {

std::optional<int> numberIn(const QString &text, int low, int high)
{
    bool ok = false;
    // Text that toInt rejects and values outside low..high both give nullopt; numberIn("6", 0, 5)
    // is empty, numberIn("5", 0, 5) is 5.
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

bool readSeasonFile(const QString &path, fux::LeagueId league, fux::SeasonData &season)
{
    QFile file;
    bool opened;
    if (path == QLatin1String("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(path);
        opened = file.open(QIODevice::ReadOnly);
    }
    const QByteArray bytes = opened ? file.readAll() : QByteArray();
    // The error is checked after readAll, so a read that fails partway is reported like a file
    // that cannot be opened.
    if (!opened || file.error() != QFileDevice::NoError) {
        usageError(QStringLiteral("Datei \"%1\" kann nicht gelesen werden").arg(path));
        return false;
    }
    // names takes the club names ParseSeason fills in, but it is dropped on return; only season is
    // kept.
    fux::Standings names;
    fux::SilentStatusProgress status;
    // A line end after the text is no part of the last entry.
    fux::ParseSeason(season, names, fux::fromWindows1252(bytes).trimmed(), status, league);
    return true;
}

} // namespace fuxctl
