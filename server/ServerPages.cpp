#include "server/ServerPages.h"

#include "core/AppInfo.h"
#include "data/Windows1252.h"

#include <QStringList>

namespace fux {

const QString DefaultNewsText =
    QStringLiteral("Alle Spieltage der Saison 2008/2009 aktuell: jetzt die Daten herunterladen!");

namespace {

QByteArray page(const QString &title, const QString &body)
{
    const QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n"
        "<meta charset=\"windows-1252\">\n<title>%1</title>\n"
        "<style>body{font-family:Arial,sans-serif;margin:2em;max-width:40em;}"
        "h1{font-size:1.4em;}</style>\n</head>\n<body>\n"
        "<p><a href=\"/fux/\"><img src=\"/fux/img/fux_logo.png\" alt=\"FUX\"></a></p>\n"
        "%2\n</body>\n</html>\n")
                             .arg(title, body);
    return toWindows1252(html);
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QByteArray VersionHistoryText(const QString &latestVersion)
{
    QStringList lines;
    if (latestVersion != ProgramVersion && !latestVersion.isEmpty()) {
        lines << QStringLiteral("v%1").arg(latestVersion)
              << QStringLiteral("- Aktuelle Spielpläne und Ergebnisse aller sechs Ligen")
              << QStringLiteral("- Kleinere Fehlerbehebungen") << QString();
    }
    lines << QStringLiteral("v2.0.0 (15.07.2008)")
          << QStringLiteral("- 2 zusätzliche Ligen (3. Bundesliga und Regionalliga West)") << QString()
          << QStringLiteral("v1.4.2 (12.05.2008)")
          << QStringLiteral("- Anzeige möglicher Platzierungen in Statistiken")
          << QStringLiteral("- 6 Punkte Abzug für den Zweitligist TuS Koblenz") << QString()
          << QStringLiteral("v1.4.1 (27.10.2007)")
          << QStringLiteral("- Neue Funktion \"HTML-Export\" für Webpages")
          << QStringLiteral("- Servertimeout einstellbar")
          << QStringLiteral("- Zuletzt gewähltes Team bei Statistiken wird pro Liga gespeichert")
          << QStringLiteral("- Spieltagsanzeige berichtigt")
          << QStringLiteral("- Berichtigung eines Schreibfehlers beim Ausdruck")
          << QStringLiteral("- Zusätzliche Anzeige des Wochentags und Datums beim Ausdruck")
          << QStringLiteral("- Fehler beim automatischen Download der Regionalligen berichtigt") << QString()
          << QStringLiteral("v1.4.0 (25.07.2007)")
          << QStringLiteral("- Regionalligen Nord und Süd wurden hinzugefügt")
          << QStringLiteral("- Zum Drucken kann ein beliebiger Drucker ausgewählt werden") << QString()
          << QStringLiteral("v1.3.0 (28.01.2007)")
          << QStringLiteral("- Nach neuesten Updates beim Programmstart suchen")
          << QStringLiteral("- Automatischer Download der Daten beim Programmstart")
          << QStringLiteral("- Bereitstellung mehrerer Datenserver")
          << QStringLiteral("- Daten können im- und exportiert werden") << QString()
          << QStringLiteral("v1.2.3 (12.11.2006)")
          << QStringLiteral("- Unbekannter Fehler bei Programmaufruf behoben")
          << QStringLiteral("- Datentransfer für Update optimiert") << QString()
          << QStringLiteral("v1.2.2 (12.08.2006)") << QStringLiteral("- Falschen Titel beim Drucken behoben")
          << QStringLiteral("- Vereinslogos beim Wechseln der Ligen berichtigt")
          << QStringLiteral("- Falsche Spieltagsdaten beim Download überarbeitet")
          << QStringLiteral("- Fehlermeldungen bei nicht vorhandener Internetverbindung") << QString()
          << QStringLiteral("v1.2.1 (02.07.2006)") << QStringLiteral("- Auto-Update-Funktion eingebaut")
          << QStringLiteral("- Mannschafts-Platzierungen berichtigt")
          << QStringLiteral("- Spieltag-Statistiken berichtigt")
          << QStringLiteral("- Für Erststart des Programms kein Internetzugang mehr nötig")
          << QStringLiteral("- Spieltagübersicht über die ESC-Taste anwählbar")
          << QStringLiteral("- Datenersetzung bei Spieltagen berichtigt") << QString()
          << QStringLiteral("v1.2.0 (28.06.2006)") << QStringLiteral("- 1. und 2. Liga in einem Programm")
          << QStringLiteral("- Statistiken zu jeder Mannschaft vorhanden")
          << QStringLiteral("- Neue Datenquelle, somit schnellere Zugriffszeiten");
    return toWindows1252(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

QByteArray HomePage(const QString &latestVersion)
{
    return page(QStringLiteral("FUX - Die Rasenschau"),
                QStringLiteral(
                    "<h1>FUX 08/09 &ndash; Die Rasenschau der Saison 2008/2009</h1>\n"
                    "<p>FUX zeigt Tabelle und Spieltag der 1., 2. und 3. Bundesliga sowie der "
                    "Regionalligen Nord, West und Süd nebeneinander, rechnet die Tabelle nach jedem "
                    "eingegebenen Ergebnis neu, zeichnet den Tabellenverlauf jeder Mannschaft, druckt "
                    "Tabelle und Spieltag und erstellt HTML-Bausteine für Ihre eigene Webseite.</p>\n"
                    "<ul>\n<li><a href=\"/fux/?s=download\">Download der Version %1</a></li>\n"
                    "<li><a href=\"/fux/dl/de0809.php?s=1\">Versionshistorie</a></li>\n"
                    "<li><a href=\"/fux/?s=report\">Fehler melden</a></li>\n</ul>")
                    .arg(escaped(latestVersion)));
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
                    "<a href=\"/fux/dl/de0809.php?s=1\">Versionshistorie</a>.</p>")
                    .arg(escaped(latestVersion)));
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
    return page(QStringLiteral("Seite nicht gefunden"),
                QStringLiteral("<h1>Seite nicht gefunden</h1>\n"
                               "<p>Die angeforderte Seite gibt es auf diesem Server nicht.</p>\n"
                               "<p><a href=\"/fux/\">Zur Startseite von FUX</a></p>"));
}

} // namespace fux
