#pragma once

#include "core/League.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace fux {

// One match of a generated season. Goals of -1: no result.
struct SeasonFixture
{
    int matchday = 0; // 1-based
    QDateTime kickOff;
    int home = 0; // club index 0..19
    int away = 0;
    int homeGoals = -1;
    int awayGoals = -1;
};

// The built-in season of a league: a double round robin of the catalogue's
// clubs in matchday order, the second half the first with home and away
// swapped, kick-offs on the league's usual days and times from August 2008 to
// May 2009, and results of a fixed-seed generator with a home advantage.
// The same on every run and every machine.
QList<SeasonFixture> BuiltInFixtures(LeagueId league);

// The server form of fixtures: "matchday|ddmmyyhhmm|home|away|goals|goals"
// entries joined by ";". Matchday and kick-off are written only where they
// change, as the form allows.
QString ServerFormText(const QList<SeasonFixture> &fixtures);

// The server form text of BuiltInFixtures(league); empty outside 0..5.
QString BuiltInSeasonText(LeagueId league);

// The text with the goals of every match kicked off on or after today
// removed. Entries that are not six fields, or whose kick-off cannot be read,
// are kept as they are.
QString WithholdResults(const QString &serverText, const QDate &today);

// The data version stamp of a season text: a positive 32-bit number that
// follows from the text alone, so it changes whenever the text does.
int32_t SeasonStamp(const QString &serverText);

// What the server hands out for a league: its season text and stamp.
struct LeagueSeason
{
    QString text;
    int32_t stamp = 1;
};

// The seasons of all six leagues: league N from "leagueN.txt" of the first
// directory that holds one (the user's --season-dir before the shipped real
// seasons), else the built-in season. Files are read anew on every request,
// so a file changed on disk is served at once. today, when valid, withholds
// results.
class SeasonSource final
{
public:
    explicit SeasonSource(QStringList seasonDirs = {}, QDate today = {});

    LeagueSeason season(LeagueId league) const;
    // The file league N is served from; empty when it gets the built-in season.
    QString seasonFile(LeagueId league) const;

private:
    QString seasonText(LeagueId league) const;

    QStringList m_seasonDirs;
    QDate m_today;
};

} // namespace fux
