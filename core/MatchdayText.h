#pragma once

#include "core/League.h"
#include "core/Season.h"
#include "core/Weekdays.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace fux {

// One line of the matchday text, without line break: weekday, kick-off, tab,
// "home  -  away".
QString MatchdayLine(const Match &match);

// The items of the two matchday lists: "12. Spieltag (dd.mm.yy bis dd.mm.yy)"
// and "12. Spieltag", up to the first matchday whose first match has no
// kick-off text.
struct MatchdayListTexts
{
    QStringList withDates;
    QStringList plain;
};
MatchdayListTexts MatchdayLists(const SeasonData &season, LeagueId league);

// What the two result boxes of a match show: its goals when played, else
// nothing.
struct ResultBoxTexts
{
    QString home;
    QString away;
};
ResultBoxTexts ResultBoxesOf(const Match &match);

// The goals a result box stands for; nothing when it is empty or holds
// anything but the digits 0-9.
std::optional<int16_t> GoalsFromBox(const QString &text);

// Writes the goals of one match from its two result boxes: played only when
// both hold a number, otherwise no result.
void ApplyResultBoxes(Match &match, const QString &homeBox, const QString &awayBox);

} // namespace fux
