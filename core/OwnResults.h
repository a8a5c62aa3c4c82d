#pragma once

#include "core/League.h"
#include "core/Season.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace fux {

// Goals of a match as they were; nullopt: no result.
struct Score
{
    int16_t Home = 0;
    int16_t Away = 0;
    bool operator==(const Score &) const = default;
};

// A result the user typed over what the match held, so that a download can
// put it back and a reset can undo it.
struct OwnResult
{
    int Day = 0;  // matchday index 0..37
    int Slot = 0; // 0..9
    QString Home; // names at the time, so a changed fixture list drops the entry
    QString Away;
    Score Own;
    std::optional<Score> Before;
    bool operator==(const OwnResult &) const = default;
};

using OwnResults = QList<OwnResult>;

// One line per entry: "day<TAB>slot<TAB>home<TAB>away<TAB>G:G<TAB>G:G|-".
QString EncodeOwnResults(const OwnResults &results);
// The entries of text; a line that is not exactly of that form is left out.
OwnResults DecodeOwnResults(const QString &text, LeagueId league);

// "G:G" or "-".
QString ScoreText(const std::optional<Score> &score);
// "G:G" with 0..9999 goals each; nullopt otherwise.
std::optional<Score> ScoreFromText(const QString &text);

// The score a match shows; nullopt when it has no result.
std::optional<Score> MatchScore(const Match &match);
void SetMatchScore(Match &match, const std::optional<Score> &score);
// The entry belongs to the fixture at its place.
bool OwnResultFits(const OwnResult &result, const Match &match);

// Entries on matchdays 0..lastDay (all with lastDay < 0).
int CountOwnResults(const OwnResults &results, int lastDay = -1);

// "Tabelle mit 3 eigenen Ergebnissen"; empty for none.
QString OwnResultsTableText(int count);
// "2 eigene Ergebnisse durch echte Ergebnisse ersetzt"; empty for none.
QString ReplacedOwnResultsText(int count);

} // namespace fux
