/*
 * Turns raw server answers into the values the update windows use, and builds the fallback change
 * log. Version answers are cut to their first trimmed line, compared as plain text, and mapped
 * either to the update window's situation or to the start-up notice. Download answers are filtered
 * down to http or https addresses. Server change logs get CR LF line ends to match the built-in
 * log.
 */
#include "update/Version.h"

#include "core/AppInfo.h"

#include <QStringList>
#include <QUrl>

namespace fux {

QString LatestVersionFromAnswer(const QString &answer)
{
    const qsizetype lineFeed = answer.indexOf(QLatin1Char('\n'));
    // A CR before the line feed and any trailing blanks go with trimmed(); an answer without a
    // line feed is trimmed whole.
    return (lineFeed < 0 ? answer : answer.left(lineFeed)).trimmed();
}

int CompareVersionTexts(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

QString ShownLatestVersion(const QString &latest)
{
    return latest == ConnectionFailedText ? UnknownVersionText : latest;
}

UpdateSituation DecideUpdateSituation(const QString &installed, const QString &shownNewest)
{
    if (shownNewest == UnknownVersionText)
        return UpdateSituation::Unreachable;
    const int order = CompareVersionTexts(installed, shownNewest);
    // An installed text that sorts higher is a build the server does not offer: installed "2.0.1"
    // against "2.0.0" gives TestVersion.
    if (order > 0)
        return UpdateSituation::TestVersion;
    if (order == 0)
        return UpdateSituation::UpToDate;
    return UpdateSituation::NewerAvailable;
}

StartupUpdateNotice DecideStartupUpdateNotice(const QString &latest, const QString &installed)
{
    if (latest == ConnectionFailedText)
        return StartupUpdateNotice::Unreachable;
    // Answers of two characters or fewer, an empty one included, give no notice; installed "1.4.2"
    // against "2.0.0" gives NewVersion because '1' sorts before '2'.
    if (latest.size() > 2 && CompareVersionTexts(installed, latest) < 0)
        return StartupUpdateNotice::NewVersion;
    return StartupUpdateNotice::Nothing;
}

QString DownloadAddressToOpen(const QString &answer)
{
    // The length is taken before trimming, so blanks and line breaks count toward the three
    // characters.
    if (answer.size() < 3)
        return {};
    const QString address = answer.trimmed();
    const QUrl url(address, QUrl::StrictMode);
    // StrictMode makes malformed text invalid instead of repairing it, and an address without a
    // host, such as a bare path, is refused.
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme();
    // Any other scheme, file or ftp for example, yields an empty text, which the caller treats as
    // nothing to open.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? address : QString();
}

QString LineFeedsToCrLf(const QString &text)
{
    QString result;
    // Reserves the worst case of one extra CR per line feed, so the appends below need no further
    // growth.
    result.reserve(text.size() + text.count(QLatin1Char('\n')));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The preceding character is checked in the input, so "a\nb\r\nc" becomes "a\r\nb\r\nc"
        // without doubling the existing CR.
        if (c == QLatin1Char('\n') && (i == 0 || text.at(i - 1) != QLatin1Char('\r')))
            result.append(QLatin1Char('\r'));
        result.append(c);
    }
    return result;
}

namespace {
struct ChangeLogVersion
{
    const char *header;
    QStringList items;
};
} // namespace

QString BuiltInChangeLog()
{
    // A function-local static is built once, on the first call; the entries run newest first, and
    // the text keeps that order.
    static const QList<ChangeLogVersion> versions = {
        {"v2.0.0 (15.07.2008)",
         {QStringLiteral("- 2 zusätzliche Ligen (3. Bundesliga und Regionalliga West)")}},
        {"v1.4.2 (12.05.2008)",
         {QStringLiteral("- Anzeige möglicher Platzierungen in Statistiken"),
          QStringLiteral("- 6 Punkte Abzug für den Zweitligist TuS Koblenz")}},
        {"v1.4.1 (27.10.2007)",
         {QStringLiteral("- Neue Funktion \"HTML-Export\" für Webpages"),
          QStringLiteral("- Servertimeout einstellbar"),
          QStringLiteral("- Zuletzt gewähltes Team bei Statistiken wird pro Liga gespeichert"),
          QStringLiteral("- Spieltagsanzeige berichtigt"),
          QStringLiteral("- Berichtigung eines Schreibfehlers beim Ausdruck"),
          QStringLiteral("- Zusätzliche Anzeige des Wochentags und Datums beim Ausdruck"),
          QStringLiteral("- Fehler beim automatischen Download der Regionalligen berichtigt")}},
        {"v1.4.0 (25.07.2007)",
         {QStringLiteral("- Regionalligen Nord und Süd wurden hinzugefügt"),
          QStringLiteral("- Zum Drucken kann ein beliebiger Drucker ausgewählt werden")}},
        {"v1.3.0 (28.01.2007)",
         {QStringLiteral("- Nach neuesten Updates beim Programmstart suchen"),
          QStringLiteral("- Automatischer Download der Daten beim Programmstart"),
          QStringLiteral("- Bereitstellung mehrerer Datenserver"),
          QStringLiteral("- Daten können im- und exportiert werden")}},
        {"v1.2.3 (12.11.2006)",
         {QStringLiteral("- Unbekannter Fehler bei Programmaufruf behoben"),
          QStringLiteral("- Datentransfer für Update optimiert")}},
        {"v1.2.2 (12.08.2006)",
         {QStringLiteral("- Falschen Titel beim Drucken behoben"),
          QStringLiteral("- Vereinslogos beim Wechseln der Ligen berichtigt"),
          QStringLiteral("- Falsche Spieltagsdaten beim Download überarbeitet"),
          QStringLiteral("- Fehlermeldungen bei nicht vorhandener Internetverbindung")}},
        {"v1.2.1 (02.07.2006)",
         {QStringLiteral("- Auto-Update-Funktion eingebaut"),
          QStringLiteral("- Mannschafts-Platzierungen berichtigt"),
          QStringLiteral("- Spieltag-Statistiken berichtigt"),
          QStringLiteral("- Für Erststart des Programms kein Internetzugang mehr nötig"),
          QStringLiteral("- Spieltagübersicht über die ESC-Taste anwählbar"),
          QStringLiteral("- Datenersetzung bei Spieltagen berichtigt")}},
        {"v1.2.0 (28.06.2006)",
         {QStringLiteral("- 1. und 2. Liga in einem Programm"),
          QStringLiteral("- Statistiken zu jeder Mannschaft vorhanden"),
          QStringLiteral("- Neue Datenquelle, somit schnellere Zugriffszeiten")}},
    };

    QStringList blocks;
    for (const ChangeLogVersion &version : versions)
        blocks.append(QLatin1String(version.header) + QStringLiteral("\r\n")
                      + version.items.join(QStringLiteral("\r\n")));
    return blocks.join(QStringLiteral("\r\n\r\n"));
}

} // namespace fux
