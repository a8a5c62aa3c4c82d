// What the user types into the result boxes, and the stored own results:
// a typed pair is a result or none, and the stored form reads back as written.
#include "FuzzInput.h"

#include "core/MatchdayText.h"
#include "core/OwnResults.h"
#include "core/Season.h"

using namespace fux;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto [league, text] = fuzz::leagueAndText(data, size);

    // The two boxes of a match, split at the first line feed.
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    const QString home = split < 0 ? text : text.left(split);
    const QString away = split < 0 ? QString() : text.mid(split + 1);
    Match match;
    ApplyResultBoxes(match, home, away);
    fuzz::require(match.Played == (match.HomeGoals >= 0 && match.AwayGoals >= 0), "played flag and goals disagree");
    fuzz::require(match.Played || (match.HomeGoals == -1 && match.AwayGoals == -1), "half a result");

    if (const std::optional<Score> score = ScoreFromText(text)) {
        const std::optional<Score> again = ScoreFromText(ScoreText(score));
        fuzz::require(again && *again == *score, "a score does not read back from its text");
    }

    const OwnResults results = DecodeOwnResults(text, league);
    const QString stored = EncodeOwnResults(results);
    fuzz::require(DecodeOwnResults(stored, league) == results, "own results do not read back as written");
    return 0;
}
