/*
 * Builds HTML fragments of a league table and of a matchday's fixtures for pasting into a web
 * page, and turns them into export file bytes. TableToHtml and MatchdayToHtml each place their
 * rows between a shared title table and a link block, marked by start and end HTML comments.
 * HtmlExportText joins whichever of the two blocks are chosen, and HtmlExportFileBytes encodes the
 * result as Windows-1252. Pictures, logos and links are built from the server host passed in, and
 * texts from the season data go through EscapeHtmlText before they are inserted.
 */
#include "reports/HtmlExport.h"

#include "core/RankHistory.h"
#include "data/ServerProtocol.h"
#include "data/Windows1252.h"

namespace fux {

namespace {
// Each block ends its marker comments and its link block with CR LF, the same line end
// HtmlExportFileBytes appends to the whole text.
const QString CrLf = QStringLiteral("\r\n");

// Opening of the grey title bar; titleTable closes its first cell after the league name and adds
// the matchday cell on the right.
const QString TitleTableStart = QStringLiteral(
    "<table style=\"padding: 0px 3px 0px 3px; width:540px; border:1px solid #000000; border-bottom:0px; "
    "font-family:Arial; font-size:12pt; font-weight:bold; color:#000000; background-color:#DDDDDD;\"><tr><td>");

// Nine German column headings, one for each of the nine cells TableToHtml writes per row, in the
// same order.
const QString TableHeaderRow = QStringLiteral(
    "<table cellspacing=\"1px\" style=\"width:540px; border:1px solid #000000; font-family:Arial; font-size:10pt\">"
    "<tr style=\"background-color:#000000; color:#FFFFFF;\"><td><b>&nbsp;Platz&nbsp;</b></td>"
    "<td><b>&nbsp;Mannschaft&nbsp;</b></td><td><b>&nbsp;Spiele&nbsp;</b></td>"
    "<td style=\"width:30px; text-align:center;\"><b>S</b></td>"
    "<td style=\"width:30px; text-align:center;\"><b>U</b></td>"
    "<td style=\"width:30px; text-align:center;\"><b>N</b></td>"
    "<td style=\"width:50px; text-align:center;\"><b>&nbsp;Tore&nbsp;</b></td>"
    "<td style=\"width:45px; text-align:center;\"><b>&nbsp;Diff.&nbsp;</b></td>"
    "<td><b>&nbsp;Punkte&nbsp;</b></td></tr>");

// Four columns (date, home team, score, away team), in the order MatchdayToHtml writes its cells.
const QString MatchdayHeaderRow = QStringLiteral(
    "<table cellspacing=\"1px\" style=\"width:540px; border:1px solid #000000; font-family:Arial; font-size:10pt\">"
    "<tr style=\"background-color:#000000; color:#FFFFFF;\"><td style=\"width:110px;\"><b>&nbsp;Datum&nbsp;</b></td>"
    "<td style=\"text-align:right; width:200px;\"><b>&nbsp;Heimmannschaft&nbsp;</b></td>"
    "<td style=\"width:50px;\"></td>"
    "<td style=\"text-align:left; width:200px;\"><b>&nbsp;Gastmannschaft&nbsp;</b></td></tr>");

const QString CentredCell = QStringLiteral("<td style=\"text-align:center\">");
const QString ImageStyleEnd = QStringLiteral("\" style=\"vertical-align:middle;\" />");

// d is the 0-based matchday index, so d = 0 is shown as "1. Spieltag". Only kinds other than
// Overall append " - " and their kind title to the league name.
QString titleTable(LeagueId league, int d, TableKind kind = TableKind::Overall)
{
    const QString kindName = kind == TableKind::Overall ? QString() : QStringLiteral(" - ") + TableKindTitle(kind);
    return TitleTableStart + LeagueName(league, false) + kindName
           + QStringLiteral("</td><td style=\"text-align:right;\">")
           + QString::number(d + 1) + QStringLiteral(". Spieltag</td></tr></table>");
}

QString linkBlock(const QString &serverHost)
{
    return QStringLiteral(
               "<table style=\"text-align:right; padding: 0px 3px 0px 3px; width:540px; border:0px; "
               "font-family:Arial; font-size:8pt; color:#FFFFFF; background-color:#000000;\"><tr>"
               "<td style=\"text-align:center;\"><a href=\"")
           + webSiteAddress(serverHost)
           + QStringLiteral("\" target=\"_blank\" style=\"font-decoration:underlined; color:#FFFFFF;\" "
                            "title=\"FUX - Die Rasenschau\"><img src=\"")
           + HtmlLogoAddress(serverHost) + QStringLiteral("\" /></a></td></tr></table><br /><br />");
}

// Valid 0-based matchday indices run from 0 to MatchdaySlots - 1; callers treat any other index as
// no matchday.
bool knownDay(int d)
{
    return d >= 0 && d < MatchdaySlots;
}

} // namespace

QString HtmlImageBase(const QString &serverHost)
{
    return ServerAddress(serverHost, PicturesPath);
}

QString HtmlLogoAddress(const QString &serverHost)
{
    return ServerAddress(serverHost, LogoPath);
}

// Replaces only the four characters that would break markup or a double-quoted attribute and
// copies every other character as it is. The reserve covers text without entities; each entity
// grows the result further.
QString EscapeHtmlText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'<': result += QStringLiteral("&lt;"); break;
        case u'>': result += QStringLiteral("&gt;"); break;
        case u'&': result += QStringLiteral("&amp;"); break;
        case u'"': result += QStringLiteral("&quot;"); break;
        default: result += c;
        }
    }
    return result;
}

// Returns the text unchanged when on is false, so callers can pass the highlight flag without
// branching themselves.
QString HighlightHtml(const QString &text, bool on)
{
    if (!on)
        return text;
    return QStringLiteral("<b><span style=\"color:blue;\">") + text + QStringLiteral("</span></b>");
}

// A league outside 0..LeagueCount-1 or a rank index outside 0..20 gives an empty string. The
// result takes characters 6–7, then 4–5, then 2–3 of the stored colour, which reverses those three
// pairs: a value holding blue, green and red in those places comes out as red, green, blue for the
// CSS colour.
QString ZoneColourToHtml(LeagueId league, int r)
{
    if (league < 0 || league >= LeagueCount || r < 0 || r > 20)
        return {};
    const QString &colour = LeagueZoneColours()(league, r);
    return colour.mid(6, 2) + colour.mid(4, 2) + colour.mid(2, 2);
}

// prev - cur is positive when the club moved to a smaller rank number. From 5th to 3rd gives 2 and
// the up picture, from 3rd to 5th gives -2 and the down picture, and an unchanged rank gives the
// kept picture.
QString RankChangeImage(int cur, int prev, const QString &serverHost)
{
    const int change = prev - cur;
    const QString &picture = change == 0 ? RankKeptPicture : change > 0 ? RankUpPicture : RankDownPicture;
    return QStringLiteral("<img src=\"") + HtmlImageBase(serverHost) + picture + ImageStyleEnd;
}

// The picture name is the club's logo number followed by PictureSuffix, inside BadgePicturesFolder
// under the image base.
QString TeamLogoImage(LeagueId league, int j, const QString &serverHost)
{
    return QStringLiteral("<img src=\"") + HtmlImageBase(serverHost) + BadgePicturesFolder
           + QString::number(ClubLogoNumber(league, j)) + PictureSuffix + ImageStyleEnd;
}

// Used by MatchdayToHtml, whose matches hold club names rather than slots; it scans every slot in
// order and compares names exactly, case included.
QString TeamLogoImageByName(LeagueId league, const QString &name, const QString &serverHost)
{
    for (int j = 0; j < ClubSlots; ++j)
        if (ClubName(league, j) == name)
            return TeamLogoImage(league, j, serverHost);
    return {};
}

QString TableToHtml(const SeasonData &season, LeagueId league, int d, int fav, const QString &serverHost,
                    TableKind kind)
{
    // The table after index d is the standings after matchday d + 1. An index outside the known
    // range asks for matchday 0, and previous standings are fetched only from the second matchday
    // on.
    const int matchday = knownDay(d) ? d + 1 : 0;
    const Standings cur = StandingsOfKind(season, int16_t(matchday), league, kind);
    const Standings prev = d > 0 ? StandingsOfKind(season, int16_t(matchday - 1), league, kind) : Standings();

    QString html = QStringLiteral("<!-- Tabelle START -->") + CrLf + titleTable(league, d, kind) + TableHeaderRow;
    // Rows come out in rank order because every club is checked for each rank 1..ClubSlots. Empty
    // slots are skipped, clubs that share a rank all appear there in slot order, and a rank that
    // no club holds gives no row.
    for (int p = 1; p <= ClubSlots; ++p) {
        for (int j = 0; j < ClubSlots; ++j) {
            const StandingRow &row = cur(league, j);
            if (row.Name.isEmpty() || row.Rank != p)
                continue;
            const bool on = j == fav;
            // Matchday 1 has no previous table: both ranks count as 0.
            const int curRank = d > 0 ? row.Rank : 0;
            const int prevRank = d > 0 ? prev(league, j).Rank : 0;
            // The row background is the zone colour of its rank; p - 1 turns the 1-based rank into
            // the index that ZoneColourToHtml expects.
            html += QStringLiteral("<tr style=\"background-color:#") + ZoneColourToHtml(league, p - 1)
                    + QStringLiteral(";\">");
            html += QStringLiteral("<td style=\"text-align:right\"><b>") + HighlightHtml(QString::number(p), on)
                    + QStringLiteral("</b>&nbsp;") + RankChangeImage(curRank, prevRank, serverHost)
                    + QStringLiteral("&nbsp;&nbsp;</td>");
            html += QStringLiteral("<td>") + TeamLogoImage(league, j, serverHost) + QLatin1Char(' ')
                    + HighlightHtml(EscapeHtmlText(row.Name), on) + QStringLiteral("</td>");
            // Played, won, drawn and lost each get a centred cell, under the Spiele, S, U and N
            // headings.
            for (const int count : {row.Played, row.Won, row.Drawn, row.Lost})
                html += CentredCell + HighlightHtml(QString::number(count), on) + QStringLiteral("</td>");
            // Goals are shown as for:against, for example 34:21.
            html += CentredCell
                    + HighlightHtml(QString::number(row.GoalsFor) + QLatin1Char(':') + QString::number(row.GoalsAgainst), on)
                    + QStringLiteral("</td>");
            html += CentredCell + HighlightHtml(QString::number(row.GoalDiff), on) + QStringLiteral("</td>");
            html += QStringLiteral("<td style=\"text-align:center\"><b>") + HighlightHtml(QString::number(row.Points), on)
                    + QStringLiteral("</b></td>");
            html += QStringLiteral("</tr>");
        }
    }
    html += QStringLiteral("</table>") + linkBlock(serverHost) + CrLf;
    html += QStringLiteral("<!-- Tabelle ENDE -->") + CrLf + CrLf;
    return html;
}

QString MatchdayToHtml(const SeasonData &season, LeagueId league, int d, int fav, const QString &serverHost)
{
    // Highlighting compares names, because matches store team names. An out-of-range fav leaves
    // favourite empty, and the isEmpty checks then keep every row plain.
    const QString favourite = fav >= 0 && fav < ClubSlots ? ClubName(league, fav) : QString();
    QString html = QStringLiteral("<!-- Spieltag START -->") + CrLf + titleTable(league, d) + MatchdayHeaderRow;
    // An index outside the known range gives a block with its header row and no matches.
    const int matches = knownDay(d) ? MatchesPerMatchday(league) : 0;
    for (int slot = 0; slot < matches; ++slot) {
        const Match &match = season(slot, league, d);
        const bool homeOn = !favourite.isEmpty() && favourite == match.Home;
        const bool awayOn = !favourite.isEmpty() && favourite == match.Away;
        html += QStringLiteral("<tr style=\"background-color:#DDF0DD;\">");
        html += QStringLiteral("<td style=\"width:100px;\">&nbsp;") + EscapeHtmlText(match.KickOff)
                + QStringLiteral("&nbsp;</td>");
        html += QStringLiteral("<td style=\"width:200px; text-align:right;\">")
                + HighlightHtml(EscapeHtmlText(match.Home), homeOn) + QLatin1Char(' ')
                + TeamLogoImageByName(league, match.Home, serverHost) + QStringLiteral("&nbsp;</td>");
        // An unplayed match shows a bare colon, so the score column keeps its width.
        if (match.Played)
            html += CentredCell + QString::number(match.HomeGoals) + QStringLiteral(" : ")
                    + QString::number(match.AwayGoals) + QStringLiteral("</td>");
        else
            html += QStringLiteral("<td style=\"text-align:center\">&nbsp;:&nbsp;</td>");
        html += QStringLiteral("<td style=\"width:200px; text-align:left;\">&nbsp;")
                + TeamLogoImageByName(league, match.Away, serverHost) + QLatin1Char(' ')
                + HighlightHtml(EscapeHtmlText(match.Away), awayOn) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>") + linkBlock(serverHost) + CrLf;
    html += QStringLiteral("<!-- Spieltag ENDE -->") + CrLf + CrLf;
    return html;
}

// Either block can be left out; with both flags false the result is an empty string.
QString HtmlExportText(const SeasonData &season, LeagueId league, int d, int fav, bool withTable, bool withMatchday,
                       const QString &serverHost, TableKind kind)
{
    QString html;
    if (withTable)
        html += TableToHtml(season, league, d, fav, serverHost, kind);
    if (withMatchday)
        html += MatchdayToHtml(season, league, d, fav, serverHost);
    return html;
}

// CR LF is appended before the conversion, so the file always ends with a line break.
QByteArray HtmlExportFileBytes(const QString &html)
{
    return toWindows1252(html + CrLf);
}

} // namespace fux
