/*
 * Tests the plain functions behind the update check, the change log, the time-out choice and the
 * proxy port setting. Each data function fills a table of inputs and expected results, and its
 * matching slot fetches one row at a time and compares the function's answer with it. The version
 * rows expect versions to be compared as strings, so "10.0.0" counts as older than "2.0.0", and
 * the connection-failure text to pass through each step so it can still be recognized at the end.
 * init runs before every slot and turns any warning into a failure.
 */
#include "settings/ProxyPort.h"
#include "settings/TimeoutTable.h"
#include "update/Version.h"

#include "core/AppInfo.h"

#include <QRegularExpression>
#include <QTest>

using namespace fux;

// These declarations let the two enums be used as column types in QTest::addColumn and be read
// back with QFETCH.
Q_DECLARE_METATYPE(fux::UpdateSituation)
Q_DECLARE_METATYPE(fux::StartupUpdateNotice)

class VersionTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void latestVersionFromAnswer_data();
    void latestVersionFromAnswer();
    void compareVersionTexts_data();
    void compareVersionTexts();
    void updateSituation_data();
    void updateSituation();
    void startupNotice_data();
    void startupNotice();
    void downloadAddress_data();
    void downloadAddress();
    void lineFeedsToCrLf_data();
    void lineFeedsToCrLf();
    void builtInChangeLogWordForWord();
    void builtInChangeLogShape();
    void timeoutTable_data();
    void timeoutTable();
    void proxyPort_data();
    void proxyPort();
};

void VersionTest::init()
{
    // The pattern ".*" matches any message, so a single warning printed during any test function
    // fails that function.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void VersionTest::latestVersionFromAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("version");

    QTest::newRow("plain") << "2.0.1" << "2.0.1";
    QTest::newRow("CR LF after it") << "2.0.0\r\n" << "2.0.0";
    QTest::newRow("CR alone after it") << "2.0.0\r" << "2.0.0";
    QTest::newRow("blanks around it") << "   2.0.1  " << "2.0.1";
    QTest::newRow("tabs and CR around it") << "\t 2.0.1 \t\r" << "2.0.1";
    // Only the first line counts: everything after the first line break is dropped before
    // trimming.
    QTest::newRow("second line ignored") << "2.0.1\nfrüher 1.9.9" << "2.0.1";
    QTest::newRow("second line after CR LF ignored") << " 2.0.1 \r\n3.0.0\r\n" << "2.0.1";
    QTest::newRow("inner blank kept") << " 2.0 beta " << "2.0 beta";
    // The failure text must come back unchanged so that the later decisions can still recognize it
    // and report the server as unreachable.
    QTest::newRow("failure text unchanged") << ConnectionFailedText << ConnectionFailedText;
    QTest::newRow("empty") << "" << "";
}

// The first line of the version answer is taken with white space (CR included) removed at both ends.
void VersionTest::latestVersionFromAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QString, version);
    QCOMPARE(LatestVersionFromAnswer(answer), version);
}

void VersionTest::compareVersionTexts_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");

    QTest::newRow("equal") << "2.0.0" << "2.0.0" << 0;
    QTest::newRow("2.0.0 before 2.0.1") << "2.0.0" << "2.0.1" << -1;
    // As text, "2.0.10" sorts first because at the fifth character '1' comes before '9'.
    QTest::newRow("2.0.10 before 2.0.9") << "2.0.10" << "2.0.9" << -1;
    QTest::newRow("2.0.0 before 2.0.10") << "2.0.0" << "2.0.10" << -1;
    // '1' comes before '2' at the first character, so the longer major number still sorts first.
    QTest::newRow("10.0.0 before 2.0.0") << "10.0.0" << "2.0.0" << -1;
    QTest::newRow("2.0.0 after 1.9.9") << "2.0.0" << "1.9.9" << 1;
    QTest::newRow("prefix sorts first") << "2.0" << "2.0.0" << -1;
    // 'B' has a lower character code than 'a', so the upper-case letter sorts first.
    QTest::newRow("case counts: upper before lower") << "2.0.0B" << "2.0.0a" << -1;
}

// Versions compare as plain texts, character code by character code, never as numbers.
void VersionTest::compareVersionTexts()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int order = CompareVersionTexts(a, b);
    // Any result is reduced to -1, 0 or 1, so only the sign of the comparison is checked, not its
    // size.
    QCOMPARE((order > 0) - (order < 0), sign);
    // Swapping the arguments must flip the sign, so the ordering has to be antisymmetric.
    QCOMPARE(-((CompareVersionTexts(b, a) > 0) - (CompareVersionTexts(b, a) < 0)), sign);
}

void VersionTest::updateSituation_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<UpdateSituation>("situation");

    // These rows compare each version against ProgramVersion, so they hold only while
    // ProgramVersion compares equal to "2.0.0".
    QTest::newRow("2.0.0 up to date") << "2.0.0" << "2.0.0" << UpdateSituation::UpToDate;
    QTest::newRow("2.0.1 newer") << "2.0.1" << "2.0.1" << UpdateSituation::NewerAvailable;
    QTest::newRow("1.9.9 test version") << "1.9.9" << "1.9.9" << UpdateSituation::TestVersion;
    QTest::newRow("2.0.10 newer") << "2.0.10" << "2.0.10" << UpdateSituation::NewerAvailable;
    // "10.0.0" sorts before "2.0.0" as text, so it is treated as older and reported as a test
    // version.
    QTest::newRow("10.0.0 test version") << "10.0.0" << "10.0.0" << UpdateSituation::TestVersion;
    QTest::newRow("failure unreachable") << ConnectionFailedText << "???" << UpdateSituation::Unreachable;
    // An empty text sorts before every other text, so it counts as older than the running program.
    QTest::newRow("empty answer sorts before") << "" << "" << UpdateSituation::TestVersion;
}

// The newest version decides which of the four sentences the update window shows.
void VersionTest::updateSituation()
{
    QFETCH(QString, latest);
    QFETCH(QString, shown);
    QFETCH(UpdateSituation, situation);
    QCOMPARE(ShownLatestVersion(latest), shown);
    QCOMPARE(DecideUpdateSituation(ProgramVersion, shown), situation);
}

void VersionTest::startupNotice_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<StartupUpdateNotice>("notice");

    QTest::newRow("2.0.1") << "2.0.1" << StartupUpdateNotice::NewVersion;
    // "2.1" has three characters and sorts after "2.0.0" because '1' is above '0' at the third
    // character.
    QTest::newRow("2.1") << "2.1" << StartupUpdateNotice::NewVersion;
    QTest::newRow("2.0.10") << "2.0.10" << StartupUpdateNotice::NewVersion;
    QTest::newRow("2.0.0") << "2.0.0" << StartupUpdateNotice::Nothing;
    QTest::newRow("1.9.9") << "1.9.9" << StartupUpdateNotice::Nothing;
    QTest::newRow("10.0.0") << "10.0.0" << StartupUpdateNotice::Nothing;
    QTest::newRow("empty") << "" << StartupUpdateNotice::Nothing;
    // "3." sorts after "2.0.0" but has only two characters, so it is not announced.
    QTest::newRow("two characters 3.") << "3." << StartupUpdateNotice::Nothing;
    QTest::newRow("failure text") << ConnectionFailedText << StartupUpdateNotice::Unreachable;
}

// The start-up check announces a version only when its text is longer than two characters and sorts after 2.0.0.
void VersionTest::startupNotice()
{
    QFETCH(QString, latest);
    QFETCH(StartupUpdateNotice, notice);
    QCOMPARE(DecideStartupUpdateNotice(latest), notice);
}

void VersionTest::downloadAddress_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("opened"); // empty: nothing goes to the desktop

    QTest::newRow("http") << "http://127.0.0.1:8809/fux/dl/fux0809_201.exe"
                          << "http://127.0.0.1:8809/fux/dl/fux0809_201.exe";
    QTest::newRow("https") << "https://example.invalid/fux.zip" << "https://example.invalid/fux.zip";
    QTest::newRow("upper-case scheme") << "HTTP://example.invalid/fux.zip" << "HTTP://example.invalid/fux.zip";
    QTest::newRow("line break after it") << "http://example.invalid/fux.zip\r\n" << "http://example.invalid/fux.zip";
    QTest::newRow("blanks around it") << "  http://example.invalid/fux.zip \t" << "http://example.invalid/fux.zip";
    // Two characters are fewer than the three an address needs.
    QTest::newRow("two characters") << "ab" << "";
    QTest::newRow("empty") << "" << "";
    // Every scheme other than http and https is refused, whatever it points to.
    QTest::newRow("file scheme") << "file:///etc/passwd" << "";
    QTest::newRow("program path") << "/usr/bin/xterm" << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
    QTest::newRow("mail") << "mailto:someone@example.invalid" << "";
    QTest::newRow("ftp") << "ftp://example.invalid/fux.zip" << "";
    // The scheme is accepted here, but an address with an empty host is still refused.
    QTest::newRow("http without host") << "http:///fux.zip" << "";
    QTest::newRow("words") << "Seite wird gewartet" << "";
}

// Only an http or https address of three characters or more goes to the desktop, without white space at its ends.
void VersionTest::downloadAddress()
{
    QFETCH(QString, answer);
    QFETCH(QString, opened);
    QCOMPARE(DownloadAddressToOpen(answer), opened);
}

void VersionTest::lineFeedsToCrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("line feeds") << "a\nb\n\nc" << "a\r\nb\r\n\r\nc";
    QTest::newRow("leading and trailing") << "\na\n" << "\r\na\r\n";
    // An existing CR LF must not turn into CR CR LF, so only a line feed with no CR before it gets
    // one added.
    QTest::newRow("CR LF kept as it is") << "a\r\nb" << "a\r\nb";
    QTest::newRow("mixed") << "a\r\nb\nc" << "a\r\nb\r\nc";
    QTest::newRow("no line feed") << "abc" << "abc";
    // A CR on its own is not a line end here and stays as it is.
    QTest::newRow("lone CR untouched") << "a\rb" << "a\rb";
}

// The server's history text gets CR LF at every line end.
void VersionTest::lineFeedsToCrLf()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(LineFeedsToCrLf(text), expected);
}

// The built-in change log is the program's text, exactly, with CR LF line ends.
void VersionTest::builtInChangeLogWordForWord()
{
    // The text has nine version blocks and 31 items, which is what the shape test counts.
    const QString expected = QStringLiteral(
        "v2.0.0 (15.07.2008)\r\n"
        "- 2 zusätzliche Ligen (3. Bundesliga und Regionalliga West)\r\n"
        "\r\n"
        "v1.4.2 (12.05.2008)\r\n"
        "- Anzeige möglicher Platzierungen in Statistiken\r\n"
        "- 6 Punkte Abzug für den Zweitligist TuS Koblenz\r\n"
        "\r\n"
        "v1.4.1 (27.10.2007)\r\n"
        "- Neue Funktion \"HTML-Export\" für Webpages\r\n"
        "- Servertimeout einstellbar\r\n"
        "- Zuletzt gewähltes Team bei Statistiken wird pro Liga gespeichert\r\n"
        "- Spieltagsanzeige berichtigt\r\n"
        "- Berichtigung eines Schreibfehlers beim Ausdruck\r\n"
        "- Zusätzliche Anzeige des Wochentags und Datums beim Ausdruck\r\n"
        "- Fehler beim automatischen Download der Regionalligen berichtigt\r\n"
        "\r\n"
        "v1.4.0 (25.07.2007)\r\n"
        "- Regionalligen Nord und Süd wurden hinzugefügt\r\n"
        "- Zum Drucken kann ein beliebiger Drucker ausgewählt werden\r\n"
        "\r\n"
        "v1.3.0 (28.01.2007)\r\n"
        "- Nach neuesten Updates beim Programmstart suchen\r\n"
        "- Automatischer Download der Daten beim Programmstart\r\n"
        "- Bereitstellung mehrerer Datenserver\r\n"
        "- Daten können im- und exportiert werden\r\n"
        "\r\n"
        "v1.2.3 (12.11.2006)\r\n"
        "- Unbekannter Fehler bei Programmaufruf behoben\r\n"
        "- Datentransfer für Update optimiert\r\n"
        "\r\n"
        "v1.2.2 (12.08.2006)\r\n"
        "- Falschen Titel beim Drucken behoben\r\n"
        "- Vereinslogos beim Wechseln der Ligen berichtigt\r\n"
        "- Falsche Spieltagsdaten beim Download überarbeitet\r\n"
        "- Fehlermeldungen bei nicht vorhandener Internetverbindung\r\n"
        "\r\n"
        "v1.2.1 (02.07.2006)\r\n"
        "- Auto-Update-Funktion eingebaut\r\n"
        "- Mannschafts-Platzierungen berichtigt\r\n"
        "- Spieltag-Statistiken berichtigt\r\n"
        "- Für Erststart des Programms kein Internetzugang mehr nötig\r\n"
        "- Spieltagübersicht über die ESC-Taste anwählbar\r\n"
        "- Datenersetzung bei Spieltagen berichtigt\r\n"
        "\r\n"
        "v1.2.0 (28.06.2006)\r\n"
        "- 1. und 2. Liga in einem Programm\r\n"
        "- Statistiken zu jeder Mannschaft vorhanden\r\n"
        "- Neue Datenquelle, somit schnellere Zugriffszeiten");
    QCOMPARE(BuiltInChangeLog(), expected);
}

// Every line of the change log is a version header, an item or the one empty line between two versions.
void VersionTest::builtInChangeLogShape()
{
    const QString log = BuiltInChangeLog();
    // The log has no line end after its last line.
    QVERIFY(!log.endsWith(QLatin1Char('\n')));
    QVERIFY(!log.endsWith(QLatin1Char('\r')));
    // Every LF and every CR belongs to a CR LF pair, so there is no bare LF and no bare CR.
    QCOMPARE(log.count(QLatin1Char('\n')), log.count(QStringLiteral("\r\n")));
    QCOMPARE(log.count(QLatin1Char('\r')), log.count(QStringLiteral("\r\n")));

    const QStringList lines = log.split(QStringLiteral("\r\n"));
    // A header is "v" and three single-digit parts, then a date of two-digit day and month and
    // four-digit year in parentheses, and nothing else on the line.
    const QRegularExpression header(QStringLiteral("^v\\d\\.\\d\\.\\d \\(\\d\\d\\.\\d\\d\\.\\d{4}\\)$"));
    int headers = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty()) {
            // An empty line must be followed by a header, so a blank line can neither end the log
            // nor stand before an item.
            QVERIFY2(i + 1 < lines.size() && header.match(lines.at(i + 1)).hasMatch(), qPrintable(line));
            // A line before an empty line must be filled, so two blank lines never follow each
            // other.
            QVERIFY(!lines.at(i - 1).isEmpty());
        } else if (header.match(line).hasMatch()) {
            ++headers;
            // A header comes first in the log or right after an empty line, so version blocks are
            // always kept apart.
            QVERIFY(i == 0 || lines.at(i - 1).isEmpty());
        } else {
            // Every other line must be an item starting with a dash and a blank.
            QVERIFY2(line.startsWith(QStringLiteral("- ")), qPrintable(line));
        }
    }
    QCOMPARE(headers, 9);
    // Counting empty strings counts the blank separator lines: one between each pair of the nine
    // blocks.
    QCOMPARE(lines.count(QString()), 8);
    // Nine headers, eight separators and 31 items, so the log has 48 lines.
    QCOMPARE(lines.size(), 9 + 8 + 31);
}

void VersionTest::timeoutTable_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("milliseconds");

    // Position p maps to 5 * (p + 1) seconds; for example position 5 gives "30 Sekunden" and 30000
    // ms.
    const int seconds[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    for (int position = 0; position < 12; ++position) {
        QTest::addRow("position %d", position)
            << position << QString::number(seconds[position]) + QStringLiteral(" Sekunden")
            << seconds[position] * 1000;
    }
}

// The twelve time-out entries run from 5 to 60 seconds in steps of 5.
void VersionTest::timeoutTable()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, milliseconds);
    QCOMPARE(TimeoutText(position), text);
    QCOMPARE(TimeoutMilliseconds(position), milliseconds);
    QVERIFY(IsTimeoutPosition(position));
    QCOMPARE(TimeoutEntryCount, 12);
    // The default position must be the 30-second entry, which by the table above is position 5.
    QCOMPARE(TimeoutMilliseconds(DefaultTimeoutPosition), 30000);
    // The valid positions are exactly 0 to 11; -1 and 12 lie just outside that range.
    QVERIFY(!IsTimeoutPosition(-1));
    QVERIFY(!IsTimeoutPosition(12));
}

void VersionTest::proxyPort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port"); // -1: not a port

    QTest::newRow("3128") << "3128" << 3128;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("65535") << "65535" << 65535;
    // 40000 is above 32767, so the value must not pass through a signed 16-bit type on the way.
    QTest::newRow("40000 above the 16-bit signed range") << "40000" << 40000;
    QTest::newRow("blanks around") << " 8080 " << 8080;
    QTest::newRow("65536") << "65536" << -1;
    // The value would be 80, but seven digits are refused, so the length of the text matters as
    // well as its value.
    QTest::newRow("long number") << "0000080" << -1;
    QTest::newRow("x1") << "x1" << -1;
    QTest::newRow("abc") << "abc" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("plus sign") << "+80" << -1;
    QTest::newRow("decimal") << "80.5" << -1;
    QTest::newRow("empty") << "" << -1;
    // Digits from other scripts are refused; only the ASCII digits 0 to 9 count.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0668\u0660") << -1;
}

// A port text counts only as a whole number 0..65535.
void VersionTest::proxyPort()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    const std::optional<int> parsed = ParseProxyPort(text);
    // A port of -1 in the table means the text must be rejected, so the presence of a result has
    // to match port >= 0.
    QCOMPARE(parsed.has_value(), port >= 0);
    if (parsed)
        QCOMPARE(*parsed, port);
}

QTEST_APPLESS_MAIN(VersionTest)
#include "tst_version.moc"
