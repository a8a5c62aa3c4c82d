// The first line of a league reply as received: sorted without a fault; a
// reply that counts as usable data places a match, and a stamp is the one sent.
#include "FuzzInput.h"
#include "ParseWorkspace.h"

#include "core/Season.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/Coding.h"
#include "data/LeagueReply.h"
#include "data/SeasonParser.h"

#include <QStringList>
#include <memory>

using namespace fux;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static fuzz::ParseWorkspace work;
    const auto [league, raw] = fuzz::leagueAndText(data, size);
    const LeagueReply reply = ClassifyLeagueReply(raw);
    if (reply.kind != LeagueReplyKind::Data) {
        fuzz::require(reply.data.isEmpty() && !reply.stamp, "a status word carries data");
        return 0;
    }
    if (reply.stamp) {
        const QStringList parts = FlipHighBits(raw).split(QStringLiteral("<>"));
        fuzz::require(parts.size() == 2, "a stamp without exactly one separator");
        QString stamp = parts.at(1);
        if (stamp.endsWith(QChar(0x8D))) // the line's CR, toggled
            stamp.chop(1);
        fuzz::require(stamp.toLongLong() == *reply.stamp, "a stamp the reply does not carry");
    }
    if (!IsUsableLeagueData(reply, league))
        return 0;
    ParseSeason(*work.season, work.table, reply.data, work.status, league);
    bool placed = false;
    for (int day = 0; day < MatchdaySlots && !placed; ++day) {
        for (int slot = 0; slot < MatchSlots && !placed; ++slot) {
            const Match &m = (*work.season)(slot, league, day);
            placed = !m.Home.isEmpty() && !m.Away.isEmpty();
        }
    }
    fuzz::require(placed, "usable data that places no match");
    return 0;
}
