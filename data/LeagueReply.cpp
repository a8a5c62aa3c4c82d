#include "data/LeagueReply.h"

#include "core/AppInfo.h"
#include "data/Coding.h"
#include "data/SeasonParser.h"
#include "data/ServerProtocol.h"

#include <QStringList>

namespace fux {

namespace {

bool isDecimal(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

std::optional<int32_t> decimalStamp(const QString &text)
{
    const QString digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    if (!isDecimal(digits))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return int32_t(value);
}

// The last entry has fewer than its six fields (an empty one after a final
// ";" included).
bool endsInsideEntry(const QString &data)
{
    const qsizetype lastEntry = data.lastIndexOf(QLatin1Char(';')) + 1;
    return QStringView(data).mid(lastEntry).count(QLatin1Char('|')) < 5;
}

} // namespace

LeagueReply ClassifyLeagueReply(const QString &raw)
{
    // Our server ends its status words with CR LF, and first-line reading
    // keeps the CR.
    QString line = raw;
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);

    LeagueReply reply;
    if (line == ConnectionFailedText) {
        reply.kind = LeagueReplyKind::NoConnection;
    } else if (line == RefusedMarker) {
        reply.kind = LeagueReplyKind::Refused;
    } else if (line == UnchangedMarker) {
        reply.kind = LeagueReplyKind::Unchanged;
    } else if (line == UnavailableStatusWord) {
        reply.kind = LeagueReplyKind::Unavailable;
    } else if (line == BusyStatusWord) {
        reply.kind = LeagueReplyKind::Busy;
    } else {
        reply.kind = LeagueReplyKind::Data;
        const QStringList parts = FlipHighBits(line).split(StampSeparator);
        reply.data = parts.first();
        if (parts.size() == 2)
            reply.stamp = decimalStamp(parts.at(1));
        reply.cutShort = parts.size() == 1 && endsInsideEntry(reply.data);
    }
    return reply;
}

bool HoldsSeasonEntry(const QString &text, LeagueId league)
{
    // The parser's own rules: a reply it would turn into an empty league holds no entry.
    return PlacesAnyMatch(text, league);
}

bool IsUsableLeagueData(const LeagueReply &reply, LeagueId league)
{
    return reply.kind == LeagueReplyKind::Data && !reply.cutShort && HoldsSeasonEntry(reply.data, league);
}

} // namespace fux
