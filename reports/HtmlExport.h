#pragma once

#include "core/League.h"
#include "core/Season.h"
#include "core/TableKind.h"

#include <QString>

namespace fux {

// Pictures and links of an export point at the data server host ("Server"/"Host").
QString HtmlImageBase(const QString &serverHost);   // "http://HOST/fux/i/"
QString HtmlLogoAddress(const QString &serverHost); // "http://HOST/fux/img/fux_logo.png"

// <, >, & and " of a text from the season data as entities.
QString EscapeHtmlText(const QString &text);

QString HighlightHtml(const QString &text, bool on);
// The zone colour of rank r + 1 as six hex digits red, green, blue.
QString ZoneColourToHtml(LeagueId league, int r);
QString RankChangeImage(int cur, int prev, const QString &serverHost);
QString TeamLogoImage(LeagueId league, int j, const QString &serverHost);
// The logo of the first club of the league with exactly this name; empty when none.
QString TeamLogoImageByName(LeagueId league, const QString &name, const QString &serverHost);

// The table after matchday index d (0-based) and the matches of that
// matchday, each a block for pasting into a web page. fav is a club index or -1.
// A table of another kind than the overall one names the kind in its title row.
QString TableToHtml(const SeasonData &season, LeagueId league, int d, int fav, const QString &serverHost,
                    TableKind kind = TableKind::Overall);
QString MatchdayToHtml(const SeasonData &season, LeagueId league, int d, int fav, const QString &serverHost);

// The export: the table block, then the matchday block, as chosen.
QString HtmlExportText(const SeasonData &season, LeagueId league, int d, int fav, bool withTable, bool withMatchday,
                       const QString &serverHost, TableKind kind = TableKind::Overall);
// The bytes of an export file: Windows-1252, with CR LF after the text.
QByteArray HtmlExportFileBytes(const QString &html);

} // namespace fux
