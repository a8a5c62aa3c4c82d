/*
 * Builds the data server's HTML pages and its version history text, encoded as Windows-1252 bytes.
 * Every page goes through one template, which wraps a body fragment with the title, a logo linking
 * to the web site path and a small style sheet. Values taken from options or constants, such as
 * the latest version and the support address, are HTML-escaped before they enter a fragment. The
 * fixed German texts are inserted as written.
 */
#include "server/ServerPages.h"

#include "core/AppInfo.h"
#include "data/ServerProtocol.h"
#include "data/Windows1252.h"
#include "update/Version.h"


namespace fux {

const QString DefaultNewsText =
    QStringLiteral("Alle Spieltage der Saison 2008/2009 aktuell: jetzt die Daten herunterladen!");

namespace {

QByteArray page(const QString &title, const QString &body)
{
    // The multi-argument arg() fills %1 to %4 in a single pass, so a percent sign inside the title
    // or body is not substituted again. The title goes in unescaped, and the body must already be
    // finished HTML.
    const QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n"
        "<meta charset=\"windows-1252\">\n<title>%1</title>\n"
        "<style>body{font-family:Arial,sans-serif;margin:2em;max-width:40em;}"
        "h1{font-size:1.4em;}</style>\n</head>\n<body>\n"
        "<p><a href=\"%3\"><img src=\"%4\" alt=\"FUX\"></a></p>\n"
        "%2\n</body>\n</html>\n")
                             .arg(title, body, WebSitePath, LogoPath);
    return toWindows1252(html);
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QByteArray VersionHistoryText(const QString &latestVersion)
{
    QString history;
    // An empty latest version, or one equal to the program's own, adds no entry. A latest version
    // of 1.2 that differs from the program's gets a "v1.2" block of two lines and a blank line
    // above the built-in log.
    if (latestVersion != ProgramVersion && !latestVersion.isEmpty()) {
        history = QStringLiteral("v%1\n"
                                 "- Aktuelle Spielpläne und Ergebnisse aller sechs Ligen\n"
                                 "- Kleinere Fehlerbehebungen\n\n")
                      .arg(latestVersion);
    }
    QString builtIn = BuiltInChangeLog();
    // The built-in log may use CR LF, so it is normalised until every line ends in LF alone; one
    // more LF closes the text.
    builtIn.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return toWindows1252(history + builtIn + QLatin1Char('\n'));
}

QByteArray HomePage(const QString &latestVersion)
{
    // The download and report links are PageRequest addresses on the web site path, using the page
    // names that sitePage in ServerReplies answers. They lead back to this server.
    return page(QStringLiteral("FUX - Die Rasenschau"),
                QStringLiteral(
                    "<h1>FUX 08/09 &ndash; Die Rasenschau der Saison 2008/2009</h1>\n"
                    "<p>FUX zeigt Tabelle und Spieltag der 1., 2. und 3. Bundesliga sowie der "
                    "Regionalligen Nord, West und Süd nebeneinander, rechnet die Tabelle nach jedem "
                    "eingegebenen Ergebnis neu, zeichnet den Tabellenverlauf jeder Mannschaft, druckt "
                    "Tabelle und Spieltag und erstellt HTML-Bausteine für Ihre eigene Webseite.</p>\n"
                    "<ul>\n<li><a href=\"%2\">Download der Version %1</a></li>\n"
                    "<li><a href=\"%3\">Versionshistorie</a></li>\n"
                    "<li><a href=\"%4\">Fehler melden</a></li>\n</ul>")
                    .arg(escaped(latestVersion), PageRequest(WebSitePath, DownloadSitePage), VersionHistoryPath,
                         PageRequest(WebSitePath, ReportSitePage)));
}

QByteArray DownloadPage(const QString &latestVersion)
{
    return page(QStringLiteral("FUX - Download"),
                QStringLiteral(
                    "<h1>Download FUX 08/09</h1>\n"
                    "<p>Die neueste Version des Programms ist <b>%1</b>.</p>\n"
                    "<p>Installieren Sie die neue Version über das Programmpaket Ihres Systems; Ihre "
                    "Einstellungen und gespeicherten Spieldaten bleiben dabei erhalten.</p>\n"
                    "<p>Was sich geändert hat, steht in der "
                    "<a href=\"%2\">Versionshistorie</a>.</p>")
                    .arg(escaped(latestVersion), VersionHistoryPath));
}

QByteArray ReportPage()
{
    return page(QStringLiteral("FUX - Fehler melden"),
                QStringLiteral(
                    "<h1>Fehler melden</h1>\n"
                    "<p>Sie haben einen Fehler in FUX 08/09 gefunden? Bitte schreiben Sie uns eine "
                    "E-Mail an <a href=\"mailto:%1\">%1</a>.</p>\n"
                    "<p>Damit wir den Fehler nachvollziehen können, nennen Sie uns bitte:</p>\n"
                    "<ul>\n<li>die Version des Programms (Schaltfläche &bdquo;Info&ldquo;),</li>\n"
                    "<li>die Liga und den Spieltag, bei denen der Fehler auftritt,</li>\n"
                    "<li>was Sie getan haben und welche Meldung erschienen ist.</li>\n</ul>\n"
                    "<p>Vielen Dank für Ihre Mithilfe!</p>")
                    .arg(escaped(SupportAddress)));
}

QByteArray NotFoundPage()
{
    // NotFoundText serves as both the page title and its heading.
    return page(NotFoundText, QStringLiteral("<h1>%1</h1>\n"
                                             "<p>Die angeforderte Seite gibt es auf diesem Server nicht.</p>\n"
                                             "<p><a href=\"%2\">Zur Startseite von FUX</a></p>")
                                  .arg(NotFoundText, WebSitePath));
}

} // namespace fux
