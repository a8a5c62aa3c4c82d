/*
 * Tests the HTML export of a season: the fixed-markup helpers, the standings table block, the
 * matchday block, the combined export text, writing that text to a file, and rendering the file in
 * a headless browser. Expected markup is rebuilt from the small pieces in the anonymous namespace
 * (img, on, titleTable, cell and the header constants) and compared whole or row by row. rowsOf
 * splits the generated HTML into its coloured body rows. Seasons come from test::HerthaSeason or
 * test::GenerateFullSeason, and every address is derived from the fixed Host except in the browser
 * test, which uses a running data server. init makes any Qt warning fail the test function that
 * emits it.
 */
#include "core/Session.h"
#include "reports/HtmlExport.h"
#include "reports/HtmlExportFile.h"
#include "testsupport/DataServerProcess.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/ReportSeasons.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>
#include <qplatformdefs.h>
#include <sys/stat.h>

using namespace fux;

namespace {
// Host is passed to every export call; Base repeats it so that expected picture addresses match
// what the exporter derives from Host.
const QString Host = QStringLiteral("127.0.0.1:8809");
const QString Base = QStringLiteral("http://127.0.0.1:8809/fux/i/");

QString img(const QString &file)
{
    return QStringLiteral("<img src=\"") + Base + file + QStringLiteral("\" style=\"vertical-align:middle;\" />");
}

// Wraps text in the bold blue markup used for the favourite, so counting "color:blue" in a block
// counts the highlighted pieces.
QString on(const QString &text)
{
    return QStringLiteral("<b><span style=\"color:blue;\">") + text + QStringLiteral("</span></b>");
}

// Expected title strip of a block: the league on the left and the one-based matchday with ".
// Spieltag" on the right. The zero-based index 33 passed to the exporter shows up here as 34.
QString titleTable(const QString &league, int matchday)
{
    return QStringLiteral("<table style=\"padding: 0px 3px 0px 3px; width:540px; border:1px solid #000000; "
                          "border-bottom:0px; font-family:Arial; font-size:12pt; font-weight:bold; color:#000000; "
                          "background-color:#DDDDDD;\"><tr><td>")
           + league + QStringLiteral("</td><td style=\"text-align:right;\">") + QString::number(matchday)
           + QStringLiteral(". Spieltag</td></tr></table>");
}

// Closing black strip of each block with the linked program logo; it is followed by two line
// breaks and then the block's end comment.
const QString LinkBlock = QStringLiteral(
    "<table style=\"text-align:right; padding: 0px 3px 0px 3px; width:540px; border:0px; font-family:Arial; "
    "font-size:8pt; color:#FFFFFF; background-color:#000000;\"><tr><td style=\"text-align:center;\"><a "
    "href=\"http://127.0.0.1:8809/fux/\" target=\"_blank\" style=\"font-decoration:underlined; color:#FFFFFF;\" "
    "title=\"FUX - Die Rasenschau\"><img src=\"http://127.0.0.1:8809/fux/img/fux_logo.png\" /></a></td></tr>"
    "</table><br /><br />");

// Header row of the table block. Its background is #000000, so rowsOf leaves it out.
const QString TableHeader = QStringLiteral(
    "<table cellspacing=\"1px\" style=\"width:540px; border:1px solid #000000; font-family:Arial; font-size:10pt\"><tr "
    "style=\"background-color:#000000; color:#FFFFFF;\"><td><b>&nbsp;Platz&nbsp;</b></td><td><b>&nbsp;Mannschaft&nbsp;"
    "</b></td><td><b>&nbsp;Spiele&nbsp;</b></td><td style=\"width:30px; text-align:center;\"><b>S</b></td><td "
    "style=\"width:30px; text-align:center;\"><b>U</b></td><td style=\"width:30px; text-align:center;\"><b>N</b></td>"
    "<td style=\"width:50px; text-align:center;\"><b>&nbsp;Tore&nbsp;</b></td><td style=\"width:45px; "
    "text-align:center;\"><b>&nbsp;Diff.&nbsp;</b></td><td><b>&nbsp;Punkte&nbsp;</b></td></tr>");

// Header row of the matchday block, with date, home and away columns and an empty score column
// between them.
const QString MatchdayHeader = QStringLiteral(
    "<table cellspacing=\"1px\" style=\"width:540px; border:1px solid #000000; font-family:Arial; font-size:10pt\"><tr "
    "style=\"background-color:#000000; color:#FFFFFF;\"><td style=\"width:110px;\"><b>&nbsp;Datum&nbsp;</b></td><td "
    "style=\"text-align:right; width:200px;\"><b>&nbsp;Heimmannschaft&nbsp;</b></td><td style=\"width:50px;\"></td><td "
    "style=\"text-align:left; width:200px;\"><b>&nbsp;Gastmannschaft&nbsp;</b></td></tr>");

// Centred cell as the exporter writes the numeric columns and the score.
QString cell(const QString &text)
{
    return QStringLiteral("<td style=\"text-align:center\">") + text + QStringLiteral("</td>");
}

// Collects, in document order, every row whose background colour is not #000000. The negative
// lookahead drops the black header rows, and the non-greedy ".*?" ends each match at its own first
// "</tr>", so neighbouring rows never merge into one match.
QStringList rowsOf(const QString &html)
{
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression row(QStringLiteral("<tr style=\"background-color:#(?!000000)[^\"]*\">.*?</tr>"));
    QStringList rows;
    for (auto it = row.globalMatch(html); it.hasNext();)
        rows << it.next().captured(0);
    return rows;
}

QString kickOffOfDay(int day)
{
    // Expected kick-off text for a zero-based matchday, one week apart per day. For example, day
    // 33 is 231 days after 16.08.2008, which gives "04.04.09 15:30".
    return QDate(2008, 8, 16).addDays(7 * day).toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" 15:30");
}
} // namespace

// QTest runs the slots in declaration order. Each *_data slot fills the rows for the test function
// of the same name, and init runs before every test function.
class HtmlExportTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void helpers();
    void zoneColour_data();
    void zoneColour();
    void rankChange_data();
    void rankChange();
    void logoByName_data();
    void logoByName();
    void tableBlock();
    void tableRows_data();
    void tableRows();
    void firstMatchdayAllNeutral();
    void noFavouriteNoHighlight();
    void matchdayBlock();
    void matchdayRows_data();
    void matchdayRows();
    void seasonTextsEscaped();
    void exportChoosesBlocks_data();
    void exportChoosesBlocks();
    void fileBytesReadBack();
    void unwritableFileLeavesNothing();
    void doubledExtension_data();
    void doubledExtension();
    void pageRendersInChromium();
};

void HtmlExportTest::initTestCase()
{
}

// The failOnWarning pattern applies only to the test function that is running, which is why it is
// installed again in init before each one.
void HtmlExportTest::init()
{
    // Every Qt warning fails the test function that prints it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void HtmlExportTest::helpers()
{
    // Highlight markup, logo and addresses come out as fixed pieces.
    QCOMPARE(HighlightHtml(QStringLiteral("7"), false), QStringLiteral("7"));
    QCOMPARE(HighlightHtml(QStringLiteral("7"), true), QStringLiteral("<b><span style=\"color:blue;\">7</span></b>"));
    // League and club index select a logo number. League 0, club 0 gives 222.gif, the same picture
    // matchdayBlock expects next to Bayern München.
    QCOMPARE(TeamLogoImage(0, 0, Host), img(QStringLiteral("t/a/222.gif")));
    QCOMPARE(TeamLogoImage(1, 9, Host), img(QStringLiteral("t/a/2905.gif")));
    QCOMPARE(HtmlImageBase(QStringLiteral("fux.example:80")), QStringLiteral("http://fux.example:80/fux/i/"));
    QCOMPARE(HtmlLogoAddress(Host), QStringLiteral("http://127.0.0.1:8809/fux/img/fux_logo.png"));
}

void HtmlExportTest::zoneColour_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QString>("expected");

    // Ranks are zero-based. Rank 19 exists only in league 2, whose table has 20 rows according to
    // tableRows.
    QTest::newRow("champion 1. Bundesliga") << 0 << 0 << QStringLiteral("FFEFAF");
    QTest::newRow("the example colour") << 0 << 3 << QStringLiteral("DDF0DD");
    QTest::newRow("relegation 1. Bundesliga") << 0 << 16 << QStringLiteral("FFDDDD");
    QTest::newRow("rank 20 of 3. Bundesliga") << 2 << 19 << QStringLiteral("FFEEEE");
}

void HtmlExportTest::zoneColour()
{
    // "&HBBGGRR" turns into RRGGBB.
    QFETCH(int, league);
    QFETCH(int, rank);
    // League and zero-based rank select the stored colour, and the comparison covers the converted
    // six-digit text without a "#".
    QTEST(ZoneColourToHtml(league, rank), "expected");
}

void HtmlExportTest::rankChange_data()
{
    QTest::addColumn<int>("cur");
    QTest::addColumn<int>("prev");
    QTest::addColumn<QString>("picture");

    // Arguments are current rank, then previous rank. Here 5 − 3 = 2 is positive, so the arrow
    // points up.
    QTest::newRow("5 to 3 moved up") << 3 << 5 << QStringLiteral("p.gif");
    QTest::newRow("3 to 5 moved down") << 5 << 3 << QStringLiteral("m.gif");
    QTest::newRow("unchanged") << 4 << 4 << QStringLiteral("n.gif");
    // On the first matchday both ranks are 0, the difference is 0, and the neutral arrow is shown.
    QTest::newRow("first matchday") << 0 << 0 << QStringLiteral("n.gif");
}

void HtmlExportTest::rankChange()
{
    // The arrow follows previous rank minus current rank.
    QFETCH(int, cur);
    QFETCH(int, prev);
    QFETCH(QString, picture);
    // The picture is compared inside a full tag, so the address and style are checked as well as
    // the file name.
    QCOMPARE(RankChangeImage(cur, prev, Host), img(picture));
}

void HtmlExportTest::logoByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("known club") << QStringLiteral("Hertha BSC") << img(QStringLiteral("t/a/209.gif"));
    // The lookup is case-sensitive and matches whole names only. A failed lookup gives an empty
    // string, not a tag.
    QTest::newRow("other case") << QStringLiteral("hertha bsc") << QString();
    QTest::newRow("part of a name") << QStringLiteral("Hertha") << QString();
    QTest::newRow("unknown") << QStringLiteral("FC Unbekannt") << QString();
    // An empty name is the name of the empty slots 18 and 19, logo number 0.
    QTest::newRow("empty slot name") << QString() << img(QStringLiteral("t/a/0.gif"));
}

void HtmlExportTest::logoByName()
{
    // Only an exact, whole name of a club of the league finds its logo.
    QFETCH(QString, name);
    // Only league 0 is searched in these rows.
    QTEST(TeamLogoImageByName(0, name, Host), "expected");
}

void HtmlExportTest::tableBlock()
{
    // The table block: comments, title, header, rows, link block, CR LF as laid down; the favourite fully highlighted.
    const SeasonData season = test::HerthaSeason();
    // Arguments are league 0, zero-based matchday 33, favourite club index 9 and the host. Index 9
    // is Hertha BSC, the club highlighted below.
    const QString html = TableToHtml(season, 0, 33, 9, Host);

    const QString start = QStringLiteral("<!-- Tabelle START -->\r\n") + titleTable(QStringLiteral("1. Bundesliga"), 34)
                          + TableHeader;
    QVERIFY(html.startsWith(start));
    const QString end = QStringLiteral("</table>") + LinkBlock + QStringLiteral("\r\n<!-- Tabelle ENDE -->\r\n\r\n");
    QVERIFY(html.endsWith(end));

    const QStringList rows = rowsOf(html);
    QCOMPARE(rows.size(), 18);
    // This size equation proves that nothing lies between the header, the rows and the closing
    // part: no separators and no stray text.
    QCOMPARE(html.size(), start.size() + rows.join(QString()).size() + end.size());
    // The favourite's row: the rank, already bold, gets the blue markup nested inside it, and the
    // name and all seven numbers are wrapped too. That is 9 highlighted pieces in this row.
    const QString hertha = QStringLiteral("<tr style=\"background-color:#FFEFAF;\"><td style=\"text-align:right\"><b>")
                           + on(QStringLiteral("1")) + QStringLiteral("</b>&nbsp;") + img(QStringLiteral("p.gif"))
                           + QStringLiteral("&nbsp;&nbsp;</td><td>") + img(QStringLiteral("t/a/209.gif"))
                           + QStringLiteral(" ") + on(QStringLiteral("Hertha BSC")) + QStringLiteral("</td>")
                           + cell(on(QStringLiteral("34"))) + cell(on(QStringLiteral("20"))) + cell(on(QStringLiteral("8")))
                           + cell(on(QStringLiteral("6"))) + cell(on(QStringLiteral("71:30")))
                           + cell(on(QStringLiteral("41"))) + QStringLiteral("<td style=\"text-align:center\"><b>")
                           + on(QStringLiteral("68")) + QStringLiteral("</b></td></tr>");
    QCOMPARE(rows.at(0), hertha);
    QVERIFY(rows.at(0).contains(QStringLiteral("<b><b><span")));
    // Nine is the count from the favourite's row alone, so no other row carries the highlight.
    QCOMPARE(html.count(QStringLiteral("color:blue")), 9);
    // Bayern lost every match against Hertha: a negative difference keeps its sign.
    const QString bayern = rows.filter(QStringLiteral("Bayern München")).value(0);
    // Goals 30:71 give 30 − 71 = −41, written with its minus sign.
    QVERIFY2(bayern.contains(cell(QStringLiteral("-41"))), qPrintable(bayern));
    QVERIFY(bayern.contains(cell(QStringLiteral("30:71"))));
}

void HtmlExportTest::tableRows_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("rows");
    QTest::newRow("1. Bundesliga") << 0 << 18;
    QTest::newRow("3. Bundesliga") << 2 << 20;
    QTest::newRow("Regionalliga Süd") << 5 << 18;
}

void HtmlExportTest::tableRows()
{
    // One row per club in rank order, each in its rank's zone colour.
    QFETCH(int, league);
    QFETCH(int, rows);
    SeasonData season;
    // The table is exported at matchday 9 with favourite −1, so no club is highlighted.
    test::GenerateFullSeason(season, league, 17);
    const QStringList found = rowsOf(TableToHtml(season, league, 9, -1, Host));
    QCOMPARE(found.size(), rows);
    // p is the one-based rank shown in the row; ZoneColourToHtml takes the zero-based p − 1.
    for (int p = 1; p <= rows; ++p) {
        QVERIFY(found.at(p - 1).startsWith(QStringLiteral("<tr style=\"background-color:#") + ZoneColourToHtml(league, p - 1)
                                           + QStringLiteral(";\"><td style=\"text-align:right\"><b>")
                                           + QString::number(p) + QStringLiteral("</b>")));
    }
}

void HtmlExportTest::firstMatchdayAllNeutral()
{
    // Matchday 1: every row shows the neutral arrow.
    SeasonData season;
    test::GenerateFullSeason(season, 0, 5);
    // Matchday index 0 is shown as "1. Spieltag". Each of the 18 clubs gets one arrow, and all of
    // them must be neutral.
    const QString html = TableToHtml(season, 0, 0, 3, Host);
    QCOMPARE(html.count(QStringLiteral("n.gif")), 18);
    QCOMPARE(html.count(QStringLiteral("p.gif")) + html.count(QStringLiteral("m.gif")), 0);
    QVERIFY(html.contains(QStringLiteral(">1. Spieltag</td>")));
}

void HtmlExportTest::noFavouriteNoHighlight()
{
    // Without a favourite no cell of either block carries the highlight.
    SeasonData season;
    test::GenerateFullSeason(season, 1, 8);
    // Arguments are league, matchday, favourite −1, the table and matchday flags, and the host.
    // Both blocks are written.
    const QString html = HtmlExportText(season, 1, 12, -1, true, true, Host);
    QVERIFY(!html.contains(QStringLiteral("color:blue")));
    // With no favourite there is no span at all, since the highlight is the only markup here that
    // uses one.
    QVERIFY(!html.contains(QStringLiteral("<span")));
}

void HtmlExportTest::matchdayBlock()
{
    // The matchday block: comments, title, header, a played row with the favourite at home, link block.
    const SeasonData season = test::HerthaSeason();
    const QString html = MatchdayToHtml(season, 0, 33, 9, Host);
    const QString start = QStringLiteral("<!-- Spieltag START -->\r\n") + titleTable(QStringLiteral("1. Bundesliga"), 34)
                          + MatchdayHeader;
    QVERIFY(html.startsWith(start));
    QVERIFY(html.endsWith(QStringLiteral("</table>") + LinkBlock + QStringLiteral("\r\n<!-- Spieltag ENDE -->\r\n\r\n")));
    const QStringList rows = rowsOf(html);
    // 18 clubs give 9 matches per matchday, one row each, including empty slots.
    QCOMPARE(rows.size(), 9);
    // A played match shows its score as "4 : 1". The favourite at home is highlighted by name
    // only, and the logo follows the home name but precedes the away name.
    QCOMPARE(rows.at(0), QStringLiteral("<tr style=\"background-color:#DDF0DD;\"><td style=\"width:100px;\">&nbsp;")
                             + kickOffOfDay(33) + QStringLiteral("&nbsp;</td><td style=\"width:200px; text-align:right;\">")
                             + on(QStringLiteral("Hertha BSC")) + QStringLiteral(" ") + img(QStringLiteral("t/a/209.gif"))
                             + QStringLiteral("&nbsp;</td>") + cell(QStringLiteral("4 : 1"))
                             + QStringLiteral("<td style=\"width:200px; text-align:left;\">&nbsp;")
                             + img(QStringLiteral("t/a/222.gif")) + QStringLiteral(" Bayern München</td></tr>"));
    // An empty slot still gives its row; its empty names are those of the empty club slots.
    QCOMPARE(rows.at(1), QStringLiteral("<tr style=\"background-color:#DDF0DD;\"><td style=\"width:100px;\">&nbsp;&nbsp;"
                                        "</td><td style=\"width:200px; text-align:right;\"> ")
                             + img(QStringLiteral("t/a/0.gif"))
                             + QStringLiteral("&nbsp;</td><td style=\"text-align:center\">&nbsp;:&nbsp;</td><td "
                                              "style=\"width:200px; text-align:left;\">&nbsp;")
                             + img(QStringLiteral("t/a/0.gif")) + QStringLiteral(" </td></tr>"));
}

void HtmlExportTest::matchdayRows_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("rows");
    QTest::newRow("2. Bundesliga") << 1 << 9;
    QTest::newRow("3. Bundesliga") << 2 << 10;
}

void HtmlExportTest::matchdayRows()
{
    // 9 match rows, 10 in the 3. Bundesliga; the favourite away is highlighted, an unknown name gets no logo.
    QFETCH(int, league);
    QFETCH(int, rows);
    SeasonData season;
    test::GenerateFullSeason(season, league, 4);
    // season(slot, league, matchday) gives a writable match. This row is slot 0 of matchday 5, the
    // first row of the block.
    Match &unknown = season(0, league, 5);
    // A name the league does not know, and an unplayed match, so this row should show no logo and
    // an empty score.
    unknown.Home = QStringLiteral("FC Unbekannt");
    unknown.Played = false;
    const int fav = 3;
    const QString favName = ClubName(league, fav);
    const QString html = MatchdayToHtml(season, league, 5, fav, Host);
    const QStringList found = rowsOf(html);
    QCOMPARE(found.size(), rows);
    // The unknown home name is followed by a space and "&nbsp;" with no picture between them.
    QVERIFY(found.at(0).contains(QStringLiteral("<td style=\"width:200px; text-align:right;\">FC Unbekannt &nbsp;</td>")));
    QVERIFY(found.at(0).contains(QStringLiteral("<td style=\"text-align:center\">&nbsp;:&nbsp;</td>")));
    // Across the whole block the favourite's name is highlighted exactly once, in the one match it
    // plays.
    QCOMPARE(html.count(on(favName)), 1);
    for (int slot = 0; slot < rows; ++slot) {
        const Match &match = season(slot, league, 5);
        // Only the row where the favourite plays away is checked for the highlight at the end of
        // the away cell; where it plays comes from the generated data.
        if (match.Away == favName)
            QVERIFY(found.at(slot).endsWith(QStringLiteral(" ") + on(favName) + QStringLiteral("</td></tr>")));
    }
}

void HtmlExportTest::seasonTextsEscaped()
{
    // Markup characters in club names and kick-off texts from the data are written as entities.
    SeasonData season;
    // A default-constructed season in which only slot 0 of league 0 at matchday 0 is filled.
    Match &match = season(0, 0, 0);
    match.Home = QStringLiteral("<script>alert(\"x\")</script>");
    match.Away = QStringLiteral("A & B");
    match.KickOff = QStringLiteral("16.08.08 <b>");
    const QString html = MatchdayToHtml(season, 0, 0, -1, Host);
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(!html.contains(QStringLiteral("A & B")));
    QVERIFY(!html.contains(QStringLiteral("16.08.08 <b>")));
    // Double quotes also become entities, and the space and "&nbsp;" after the home name stay as
    // in an ordinary row.
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &nbsp;</td>")));
    QVERIFY(html.contains(QStringLiteral("&nbsp; A &amp; B</td>")));
    QVERIFY(html.contains(QStringLiteral("&nbsp;16.08.08 &lt;b&gt;&nbsp;")));
}

void HtmlExportTest::exportChoosesBlocks_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("matchday");
    QTest::newRow("both") << true << true;
    QTest::newRow("table only") << true << false;
    QTest::newRow("matchday only") << false << true;
}

void HtmlExportTest::exportChoosesBlocks()
{
    // The export holds the chosen blocks, the table first.
    QFETCH(bool, table);
    QFETCH(bool, matchday);
    SeasonData season;
    test::GenerateFullSeason(season, 0, 2);
    const QString html = HtmlExportText(season, 0, 3, 2, table, matchday, Host);
    // The export is a plain concatenation, table block then matchday block, with nothing added
    // between or around them.
    QCOMPARE(html, (table ? TableToHtml(season, 0, 3, 2, Host) : QString())
                       + (matchday ? MatchdayToHtml(season, 0, 3, 2, Host) : QString()));
}

void HtmlExportTest::fileBytesReadBack()
{
    // The file holds the text in Windows-1252 (umlauts as single bytes) and ends in CR LF.
    SeasonData season;
    test::GenerateFullSeason(season, 0, 2);
    const QString html = HtmlExportText(season, 0, 3, 0, true, true, Host);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tabelle.html"));
    QString problem;
    // On failure the function returns false and writes a message to problem.
    QVERIFY(WriteHtmlExportFile(path, html, problem));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // HtmlExportFileBytes gives the exact expected encoding of the text, so the written file must
    // match it byte for byte.
    QCOMPARE(bytes, HtmlExportFileBytes(html));
    // The text already ends in two CR LF after the end comment, and the file adds one more.
    QVERIFY(bytes.endsWith("</table><br /><br />\r\n<!-- Spieltag ENDE -->\r\n\r\n\r\n"));
    QVERIFY(bytes.contains("Bayern M\xFCnchen"));
    QVERIFY(!bytes.contains("M\xC3\xBCnchen"));
    // One byte per character in this single-byte encoding, plus 2 for the final CR LF. For
    // example, a text of 5000 characters gives 5002 bytes.
    QCOMPARE(bytes.size(), html.size() + 2);
    // Only the target file is left in the directory; no other file remains after writing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tabelle.html")});
}

void HtmlExportTest::unwritableFileLeavesNothing()
{
    // A file that cannot be written gives a German message, and an existing file stays as it was.
    QString problem;
    // The parent directory does not exist, so the write must fail and report the path in the
    // message.
    QVERIFY(!WriteHtmlExportFile(QStringLiteral("/nonexistent-fux-dir/tabelle.html"), QStringLiteral("x"), problem));
    QVERIFY(problem.startsWith(QStringLiteral("Die Datei \"/nonexistent-fux-dir/tabelle.html\" konnte nicht "
                                              "geschrieben werden.")));

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("ordner.html"));
    QVERIFY(QDir().mkdir(target)); // a folder in the file's place cannot be replaced
    QVERIFY(!WriteHtmlExportFile(target, QStringLiteral("x"), problem));
    QVERIFY(QFileInfo(target).isDir());
    // Hidden files are listed too, so a hidden file left beside the folder would also make this
    // check fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A pipe keeps being a pipe: it is refused, not replaced by a regular file.
    const QString pipe = dir.filePath(QStringLiteral("rohr.html"));
    // mkfifo returns 0 on success. Mode 0600 gives read and write to the owner only.
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!WriteHtmlExportFile(pipe, QStringLiteral("x"), problem));
    // The exact message: the quoted path, followed by the reason and a request to choose another
    // name.
    QCOMPARE(problem, QStringLiteral("\"") + pipe
                          + QStringLiteral("\" ist keine gewöhnliche Datei und wird nicht überschrieben. Bitte wählen "
                                           "Sie einen anderen Dateinamen."));
    QT_STATBUF info;
    // lstat looks at the node itself without following links, and the node must still be a FIFO
    // after the failed write.
    QCOMPARE(QT_LSTAT(QFile::encodeName(pipe).constData(), &info), 0);
    QVERIFY(S_ISFIFO(info.st_mode));
}

void HtmlExportTest::doubledExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // A doubled extension means the last two extensions are the same. Only one copy is removed.
    QTest::newRow("html doubled") << "/h/tabelle.html.html" << "/h/tabelle.html";
    QTest::newRow("txt doubled") << "/h/tabelle.txt.txt" << "/h/tabelle.txt";
    QTest::newRow("htm doubled") << "/h/tabelle.htm.htm" << "/h/tabelle.htm";
    QTest::newRow("single html") << "/h/tabelle.html" << "/h/tabelle.html";
    // Two different endings are not a doubling and are left alone.
    QTest::newRow("mixed endings") << "/h/tabelle.txt.html" << "/h/tabelle.txt.html";
}

void HtmlExportTest::doubledExtension()
{
    // An extension the save dialog doubled is taken off once.
    QFETCH(QString, name);
    QTEST(RepairDoubledExtension(name), "expected");
}

void HtmlExportTest::pageRendersInChromium()
{
    // The exported file opened in a real browser with pictures from our data server shows every row.
#ifndef FUX_DATASERVER_PATH
    QSKIP("fux-dataserver is not built");
#else
    // Fixed browser path. The test is skipped where no binary is there.
    const QString chromium = QStringLiteral("/usr/bin/chromium");
    if (!QFileInfo::exists(chromium))
        QSKIP("chromium is not installed");
    // The data server supplies the pictures. Its hostAndPort replaces Host in the export below, so
    // picture addresses point at it.
    test::DataServerProcess server;
    QVERIFY2(server.start(QStringLiteral(FUX_DATASERVER_PATH)), qPrintable(server.errorText()));

    SeasonData season;
    test::GenerateFullSeason(season, 0, 13);
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("export.html"));
    QString problem;
    // Both blocks at matchday index 9 with favourite club 4, written through the same file
    // function the program uses.
    QVERIFY(WriteHtmlExportFile(page, HtmlExportText(season, 0, 9, 4, true, true, server.hostAndPort()), problem));

    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    QProcess browser;
    browser.setProcessChannelMode(QProcess::MergedChannels);
    // A headless screenshot of the page. The profile lives in the temporary directory so no
    // existing profile is used, and the window size fixes the screenshot's dimensions.
    browser.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                             QStringLiteral("--disable-background-networking"),
                             QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                             QStringLiteral("--no-first-run"), QStringLiteral("--hide-scrollbars"),
                             QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                             QStringLiteral("--screenshot=") + shot, QStringLiteral("--window-size=700,1300"),
                             QUrl::fromLocalFile(page).toString()});
    // Waits up to 120 s for the browser to exit.
    QVERIFY(browser.waitForFinished(120000));
    const QImage image(shot);
    // If no screenshot could be read, the merged browser output becomes the failure message.
    QVERIFY2(!image.isNull(), browser.readAll().constData());
    // Optionally keeps a copy of the screenshot for inspection.
    if (qEnvironmentVariableIsSet("FUX_SCREENSHOT_DIR"))
        image.save(qEnvironmentVariable("FUX_SCREENSHOT_DIR") + QStringLiteral("/html-export.png"));

    // Walk down a column inside the first cells: each row is one run of its background colour.
    QSet<QRgb> rowColours;
    // Row backgrounds to look for: the 18 zone colours of league 0, plus the colour of the match
    // rows.
    for (int p = 0; p < 18; ++p)
        rowColours.insert(QColor(QStringLiteral("#") + ZoneColourToHtml(0, p)).rgb());
    rowColours.insert(QColor(QStringLiteral("#DDF0DD")).rgb());
    // Allows a difference of 1 per channel so that small rounding in the rendered colours still
    // matches.
    const auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1
               && std::abs(qBlue(a) - qBlue(b)) <= 1;
    };
    const auto isRowColour = [&](QRgb pixel) {
        return std::any_of(rowColours.cbegin(), rowColours.cend(), [&](QRgb c) { return near(pixel, c); });
    };
    // Column x = 12 lies inside the first cell of each row of both tables.
    const int x = 12;
    int rows = 0;
    int blackBands = 0;
    int blackRun = 0;
    bool inRow = false;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(x, y);
        const bool row = isRowColour(pixel);
        // Counts only the first pixel of each coloured run. The borders between rows break the
        // runs, so adjacent rows of the same colour are still counted separately.
        rows += row && !inRow;
        inRow = row;
        // Borders are one pixel; header rows and link blocks are black bands.
        blackRun = near(pixel, qRgb(0, 0, 0)) ? blackRun + 1 : 0;
        // A band is counted when a black run reaches exactly 8 pixels, so a longer run counts once
        // and 1-pixel borders never count.
        blackBands += blackRun == 8;
    }
    // 18 table rows plus 9 match rows.
    QCOMPARE(rows, 18 + 9);
    // Each of the two blocks has a black header row and a black link block, giving 4 bands.
    QCOMPARE(blackBands, 4);

    // The program logo from the data server: a green pitch of 88 x 31 pixels on the black link block.
    int green = 0;
    // Scans the left 560 pixels, where the 540-pixel-wide tables are drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int xx = 0; xx < std::min(image.width(), 560); ++xx) {
            const QColor c(image.pixel(xx, y));
            green += c.green() > 90 && c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        }
    // Two link blocks each carry an 88 × 31 logo, 5456 pixels in total. The threshold 2 · 88 · 31
    // / 2 = 2728 asks for more than half of them to be green.
    QVERIFY2(green > 2 * 88 * 31 / 2, qPrintable(QString::number(green)));
#endif
}

QTEST_MAIN(HtmlExportTest)
#include "tst_htmlexport.moc"
