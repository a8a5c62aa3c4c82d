/*
 * End-to-end tests that drive the whole program through MainWindowRig against the bundled data
 * server, reading table cells, settings and prompts as a user would see them. Each test builds its
 * own rig fixed at SeasonOver, starts the server and main window through start, then clicks
 * buttons or presses keys and checks what appears. A modal window is handled by registering a
 * callback with test::onNextModal before the click that opens it, because the click only returns
 * once that window is closed. openAndEscape wraps this: it polls until the window is ready,
 * inspects it and closes it with Escape. init turns every warning into a failure, so a warning
 * from child about a missing control also fails the test.
 */
#include "core/AppInfo.h"
#include "core/League.h"
#include "core/Season.h"
#include "data/ServerProtocol.h"
#include "data/Windows1252.h"
#include "testsupport/MainWindowRig.h"
#include "testsupport/ModalDriver.h"
#include "testsupport/PrintChecks.h"
#include "ui/stats/frmStats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <functional>
#include <memory>

using namespace fux;
using fux::test::MainWindowRig;
using fux::test::expectOffscreenDialogNotice;
using fux::test::pdfText;
using fux::test::simplifiedLines;
using Cell = fux::ui::MainTableView::Cell;

namespace {

// The season is over: every result of the real season is known.
const QDate SeasonOver(2009, 6, 1);

// One team's line of the published table; points stay text so they compare directly with the table
// cell's text.
struct FinalRow
{
    QString name;
    QString points;
};

// The published final table of the real league, rank by rank; empty when absent.
QList<FinalRow> publishedFinalTable(int league)
{
    // An unreadable file yields an empty list, so the size check against 18 rows fails there
    // instead of here.
    QList<FinalRow> rows;
    QFile file(test::finalTablePath(league));
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Lines are tab-separated with the team name in the third field and the points in the
        // eleventh; lines with fewer than 11 fields are skipped, and the points are trimmed so a
        // trailing carriage return or space cannot break the comparison.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() >= 11)
            rows.append({fields[2], fields[10].trimmed()});
    }
    return rows;
}

// The table as the user reads it: one line per visible row.
QStringList shownTable(MainWindowRig &rig)
{
    // Hidden rows are skipped, so the list's size is the number of rows the user sees.
    QStringList rows;
    for (int r = 0; r < ui::frmMain::RowCount; ++r) {
        if (!rig.tableView().rowShown(r))
            continue;
        QStringList cells;
        // Columns in screen order from rank to points, joined with single spaces, so two tables
        // compare equal only when every shown cell matches.
        for (const Cell column : {Cell::lblTRank, Cell::lblTeam, Cell::lblTDays, Cell::lblTWon, Cell::lblTDraw,
                                  Cell::lblTLost, Cell::lblTGoalPlus, Cell::lblTGoalMinus, Cell::lblTGoalDiff,
                                  Cell::lblTPoints})
            cells << rig.cellText(r, column);
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Clicks button, which opens a modal window; once ready says so, inspect runs
// on that window, which is then closed with Escape. False when no window
// opened. The wait returns to the event loop between looks, as the window may
// itself be loading inside a nested event loop.
bool openAndEscape(QPushButton *button, const std::function<void(QWidget *)> &inspect,
                   const std::function<bool(QWidget *)> &ready = {})
{
    // Set only inside the timer handler, which runs in the modal window's own event loop before
    // button->click returns.
    bool seen = false;
    // Registered before the click because the click blocks until the modal window is closed; the
    // callback runs once that window is shown.
    test::onNextModal([&](QWidget *window) {
        // Parented to the window, so the timer goes away with the window even if it closes some
        // other way.
        auto *poll = new QTimer(window);
        // Shared so that every copy of the lambda counts the same milliseconds; with the 20 ms
        // interval, 120000 ms is reached after 6000 ticks, and then inspect runs whether or not
        // ready has become true.
        auto waited = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, window, [&, window, poll, waited] {
            *waited += poll->interval();
            // Without a ready predicate the first tick inspects at once.
            if (ready && !ready(window) && *waited < 120000)
                return;
            poll->stop();
            // deleteLater instead of delete because this code runs inside the timer's own timeout
            // signal.
            poll->deleteLater();
            seen = true;
            inspect(window);
            // Escape closes the modal window, which ends its event loop and lets button->click
            // return.
            QTest::keyClick(window, Qt::Key_Escape);
        });
        poll->start(20);
    });
    button->click();
    // True only if inspect ran and no modal window is left; a window that ignores Escape leaves
    // activeModalWidget set and gives false.
    return seen && !QApplication::activeModalWidget();
}

// Ready predicate for openAndEscape: any window that is not a frmStats counts as not ready, so
// polling would run until the time limit.
bool statisticsLoaded(QWidget *window)
{
    auto *stats = qobject_cast<ui::frmStats *>(window);
    return stats && stats->isLoaded();
}

template<typename T>
T *child(QWidget *window, const char *name)
{
    // findChild searches all descendants by object name; on a miss the warning names both the
    // control and the window, and because init fails on any warning, the test fails.
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no control %s in %s", name, qPrintable(window->objectName()));
    return found;
}

// The Qt save dialog, answered with name typed into its file name field.
void answerSaveDialog(const QString &name)
{
    expectOffscreenDialogNotice();
    // name is captured by value because the callback runs after answerSaveDialog has returned.
    test::onNextModal([name](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // fileNameEdit is the name field of Qt's widget-based file dialog; a full path typed there
        // and accepted selects that file.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
        static_cast<QDialog *>(dialog)->accept();
    });
}

} // namespace

// QtTest runs the private slots in declaration order, calling init before each one; initTestCase
// runs once first.
class EndToEndTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void firstStartShowsTheLeague();
    void everySecondaryWindowFromItsCommand();
    void printTableAndMatchdayToPdf();
    void htmlAndDataFileExportImportIntoSecondStore();
    void typedResultSurvivesRestart();
    void statisticsOfTheShownLeague_data();
    void statisticsOfTheShownLeague();

private:
    // The program against the bundled data server as it comes: the real 1.
    // and 2. Bundesliga, the other leagues generated.
    ui::frmMain &start(MainWindowRig &rig);
    // Looks up a push button of the main window by object name.
    QPushButton *button(MainWindowRig &rig, const char *name) { return rig.control<QPushButton>(QString::fromLatin1(name)); }
};

void EndToEndTest::initTestCase()
{
#ifndef FUX_DATASERVER_PATH
    // A skip in initTestCase skips every test of the class.
    QSKIP("fux-dataserver is not built");
#endif
}

void EndToEndTest::init()
{
    // The pattern matches any message text, so every warning fails the test; the setting is made
    // in init because it holds only for the current test function.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

ui::frmMain &EndToEndTest::start(MainWindowRig &rig)
{
    // qFatal ends the whole run, since no test can start without the server.
    if (!rig.startServer())
        qFatal("fux-dataserver did not start: %s", qPrintable(rig.serverError));
    return rig.start();
}

void EndToEndTest::firstStartShowsTheLeague()
{
    // A new user's first start: every league downloaded, the 1. Bundesliga's final table shown as published, no message, the league not yet stored; Escape opens and closes the matchday menu.
    MainWindowRig rig(SeasonOver);
    ui::frmMain &window = start(rig);
    QVERIFY2(rig.prompts.shown.isEmpty(), qPrintable(rig.prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(window.windowTitle(), QStringLiteral("FUX 08/09 v2.0.0"));
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->currentText(), QStringLiteral("1. Bundesliga"));
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblInfoURL"))->text(), webSiteAddress(rig.server.hostAndPort()));
    // A first start stores no league choice yet.
    QVERIFY(!rig.hasSetting(SettingsSection::Start, QStringLiteral("liga")));
    // A kickoff time for the first match of the first matchday in each league shows that every
    // league's data was downloaded.
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QVERIFY2(!rig.session().season()(0, league, 0).KickOff.isEmpty(), qPrintable(LeagueName(league, false)));

    const QStringList table = shownTable(rig);
    QCOMPARE(table.size(), 18);
    const QList<FinalRow> published = publishedFinalTable(0);
    QCOMPARE(published.size(), 18);
    for (int r = 0; r < 18; ++r) {
        QCOMPARE(rig.cellText(r, Cell::lblTeam), published[r].name);
        QCOMPARE(rig.cellText(r, Cell::lblTPoints), published[r].points);
    }
    // left(13) keeps "34. Spieltag " (3 + 1 + 8 + 1 = 13 characters), so only the day number and
    // the following space are checked, not the rest of the entry.
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->currentText().left(13),
             QStringLiteral("34. Spieltag "));

    // The first Escape goes to the main window and opens the matchday menu; the second goes to the
    // focused widget inside the open menu and closes it.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_VERIFY(window.isDayMenuOpen());
    QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window.isDayMenuOpen());
}

void EndToEndTest::everySecondaryWindowFromItsCommand()
{
    // Every window of the command column opens with what a new user should see and closes with Escape, leaving the main window as it was.
    MainWindowRig rig(SeasonOver);
    ui::frmMain &window = start(rig);
    // Captured before any window opens, to prove at the end that none of them changed the main
    // window.
    const QStringList tableBefore = shownTable(rig);
    const QString shownDay = rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->currentText();
    const QString firstClub = ClubName(0, 0);

    QVERIFY(openAndEscape(button(rig, "cmdInfo"), [&](QWidget *info) {
        QCOMPARE(info->windowTitle(), QStringLiteral("Info  -  FUX 08/09 v2.0.0"));
        QCOMPARE(child<QLabel>(info, "Label1_0")->text(), QStringLiteral("FUX 08/09 Version 2.0.0   -   15.07.2008"));
        QCOMPARE(child<QLabel>(info, "Label4")->text(), QStringLiteral("Info-Seite und Updates:"));
        QCOMPARE(child<QLabel>(info, "Label17")->text(), rig.control<QLabel>(QStringLiteral("lblInfoURL"))->text());
        QVERIFY(!child<QLabel>(info, "Image1")->pixmap().isNull());
    }));

    QVERIFY(openAndEscape(button(rig, "cmdPreferences"), [&](QWidget *options) {
        QCOMPARE(options->windowTitle(), QStringLiteral("Einstellungen  -  FUX 08/09 v2.0.0"));
        QVERIFY(child<QCheckBox>(options, "chkAutoDownload")->isChecked());
        QVERIFY(child<QCheckBox>(options, "chkAutoUpdate")->isChecked());
        QVERIFY(!child<QCheckBox>(options, "chkUsingProxy")->isChecked());
        QVERIFY(!child<QLineEdit>(options, "txtProxyServer")->isEnabled());
        QCOMPARE(child<QComboBox>(options, "cmbServerTimeout")->currentText(), QStringLiteral("30 Sekunden"));
        // Unchecked before Escape, so the setting check below shows that Escape discards changes.
        child<QCheckBox>(options, "chkAutoUpdate")->setChecked(false);
    }));
    // Escape discarded the change.
    QCOMPARE(rig.setting(SettingsSection::Start, QStringLiteral("autoup")), QStringLiteral("1"));

    QVERIFY(openAndEscape(button(rig, "cmdUpdateProgram"), [&](QWidget *update) {
        QCOMPARE(update->windowTitle(), QStringLiteral("Update  -  FUX 08/09 v2.0.0"));
        QCOMPARE(child<QLabel>(update, "lblVersions_0")->text(), QStringLiteral("2.0.0"));
        QCOMPARE(child<QLabel>(update, "lblVersions_1")->text(), QStringLiteral("2.0.0"));
        QVERIFY(child<QLabel>(update, "Label2_0")->isVisible());
        QCOMPARE(child<QLabel>(update, "Label2_0")->text(), QStringLiteral("Sie besitzen bereits die aktuellste Version."));
        QVERIFY(!child<QPushButton>(update, "cmdDownload")->isEnabled());
    }));

    QVERIFY(openAndEscape(button(rig, "cmdHTMLExport"), [&](QWidget *html) {
        QCOMPARE(html->windowTitle(), QStringLiteral("HTML-Export  -  FUX 08/09 v2.0.0"));
        QCOMPARE(child<QComboBox>(html, "cmbLiga")->currentText(), QStringLiteral("1. Bundesliga"));
        QCOMPARE(child<QComboBox>(html, "cmbDay")->currentText(), shownDay);
        QCOMPARE(child<QComboBox>(html, "cmbTeams")->currentText(), firstClub);
        QVERIFY(child<QCheckBox>(html, "chkExportTable")->isChecked());
        QVERIFY(child<QCheckBox>(html, "chkExportDay")->isChecked());
        QCOMPARE(child<QPushButton>(html, "cmdGenerate")->text(), QStringLiteral("Exportieren"));
    }));

    QVERIFY(openAndEscape(button(rig, "cmdExport"), [&](QWidget *exchange) {
        QCOMPARE(exchange->windowTitle(), QStringLiteral("Datei Im-/Export  -  FUX 08/09 v2.0.0"));
        QVERIFY(child<QLineEdit>(exchange, "txtFile_1")->text().isEmpty());
        QVERIFY(!child<QPushButton>(exchange, "cmdExportFile")->isEnabled());
        QVERIFY(!child<QPushButton>(exchange, "cmdImportFile")->isEnabled());
        QVERIFY(!child<QLabel>(exchange, "lblFileExists")->isVisible());
    }));

    // statisticsLoaded is passed as ready because the statistics window may still be loading when
    // it first shows.
    QVERIFY(openAndEscape(button(rig, "cmdStatistics"), [&](QWidget *statsWindow) {
        auto *stats = qobject_cast<ui::frmStats *>(statsWindow);
        QVERIFY(stats);
        QCOMPARE(stats->windowTitle(), QStringLiteral("Statistiken  -  FUX 08/09 v2.0.0"));
        QVERIFY(stats->isLoaded());
        QCOMPARE(child<QComboBox>(stats, "cmbLiga")->currentText(), QStringLiteral("1. Bundesliga"));
        QCOMPARE(child<QComboBox>(stats, "cmbTeam")->currentText(), firstClub);
        QVERIFY(!child<QLabel>(stats, "lblLoadData")->isVisible());
        QVERIFY(!stats->lastDrawing().isEmpty());
    }, statisticsLoaded));

    QVERIFY2(rig.prompts.shown.isEmpty(), qPrintable(rig.prompts.texts().join(QLatin1Char('|'))));
    // Nothing was handed to the desktop to open, such as a link or a file.
    QVERIFY(rig.desktop.opened.isEmpty());
    QCOMPARE(shownTable(rig), tableBefore);
    QVERIFY(window.isVisible());
}

void EndToEndTest::printTableAndMatchdayToPdf()
{
    // The table from the column and the matchday from the open menu, each printed through Qt's print dialog to a PDF file: the files read as the report.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    MainWindowRig rig(SeasonOver);
    ui::frmMain &window = start(rig);
    QTemporaryDir dir;
    const QString tablePdf = dir.filePath(QStringLiteral("tabelle.pdf"));
    const QString dayPdf = dir.filePath(QStringLiteral("spieltag.pdf"));
    // The combo index is 0-based, so adding one gives the matchday number shown in the report,
    // e.g. index 33 is day 34.
    const int day = rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->currentIndex() + 1;
    QVERIFY(day > 0);

    expectOffscreenDialogNotice();
    // Registered before the click, so the print dialog it opens writes to this file.
    test::printNextDialogToFile(tablePdf);
    button(rig, "cmdPrintTable")->click();
    QVERIFY2(rig.prompts.shown.isEmpty(), qPrintable(rig.prompts.texts().join(QLatin1Char('|'))));
    // The zone separators aside, one line per row.
    const QStringList table = simplifiedLines(pdfText(tablePdf)).filter(QRegularExpression(QStringLiteral("[^-]")));
    QCOMPARE(table.value(0), QStringLiteral("Tabelle der 1. Fußball Bundesliga 08/09"));
    QVERIFY(table.value(1).startsWith(QString::number(day) + QStringLiteral(". Spieltag (")));
    QCOMPARE(table.value(2), QStringLiteral("MANNSCHAFT SP S U N TORE DIFF PKT"));
    const QStringList shown = shownTable(rig);
    for (int r = 0; r < shown.size(); ++r) {
        const QString team = rig.cellText(r, Cell::lblTeam);
        const QString points = rig.cellText(r, Cell::lblTPoints);
        QVERIFY2(table.value(3 + r).contains(team) && table.value(3 + r).endsWith(QLatin1Char(' ') + points),
                 qPrintable(table.value(3 + r)));
    }
    QVERIFY(table.value(3).contains(QStringLiteral("VfL Wolfsburg")));
    QVERIFY(table.constLast().endsWith(QStringLiteral("FUX v2.0.0")));

    // The matchday print button lives in the menu, so the menu is opened first.
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    expectOffscreenDialogNotice();
    test::printNextDialogToFile(dayPdf);
    button(rig, "cmdPrintDay")->click();
    QVERIFY2(rig.prompts.shown.isEmpty(), qPrintable(rig.prompts.texts().join(QLatin1Char('|'))));
    const QStringList matchday = simplifiedLines(pdfText(dayPdf));
    QCOMPARE(matchday.value(0), QStringLiteral("Tabelle der 1. Fußball Bundesliga 08/09"));
    // No column header shows that this page is the matchday and not the table.
    QVERIFY(!matchday.join(QLatin1Char('\n')).contains(QStringLiteral("MANNSCHAFT")));
    for (int m = 0; m < MatchesPerMatchday(0); ++m) {
        const Match &match = rig.session().season()(m, 0, day - 1);
        const QString line = matchday.value(2 + m);
        QVERIFY2(line.contains(match.Home) && line.contains(match.Away), qPrintable(line));
        // Match lines start after the title and one more line, and each ends with the result
        // written as home goals, a colon and away goals.
        QVERIFY2(line.endsWith(QStringLiteral("%1:%2").arg(match.HomeGoals).arg(match.AwayGoals)), qPrintable(line));
    }
}

void EndToEndTest::htmlAndDataFileExportImportIntoSecondStore()
{
    // HTML export and data file export from one store; the data file imported into a second, empty store without a server shows the same table.
    QTemporaryDir dir;
    const QString htmlPath = dir.filePath(QStringLiteral("tabelle.html"));
    // Two folders that do not exist, so the export first asks whether to create the path; the
    // expected prompts include that question.
    const QString dataPath = dir.filePath(QStringLiteral("neu/ordner/saison.fux"));
    QStringList tableOfFirst;
    {
        // This block destroys the first rig before the second one is built.
        MainWindowRig rig(SeasonOver);
        start(rig);
        tableOfFirst = shownTable(rig);

        bool htmlOpened = false;
        test::onNextModal([&](QWidget *html) {
            htmlOpened = true;
            // Registered from inside the HTML window's callback, so it answers the save dialog
            // that Generate opens.
            answerSaveDialog(htmlPath);
            child<QPushButton>(html, "cmdGenerate")->click();
        });
        button(rig, "cmdHTMLExport")->click();
        QVERIFY(htmlOpened);
        QCOMPARE(rig.prompts.texts(),
                 QStringList{QStringLiteral("Daten erfolgreich nach \"") + htmlPath + QStringLiteral("\" exportiert.")});
        QFile html(htmlPath);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QByteArray bytes = html.readAll();
        // The file must end with a CR LF line break.
        QVERIFY(bytes.endsWith("\r\n"));
        const QString text = fromWindows1252(bytes);
        // Each search starts where the previous team was found, so the teams must appear in table
        // order.
        qsizetype at = 0;
        for (int r = 0; r < tableOfFirst.size(); ++r) {
            const QString team = rig.cellText(r, Cell::lblTeam);
            at = text.indexOf(team, at);
            QVERIFY2(at >= 0, qPrintable(team));
        }
        QVERIFY(text.contains(ServerAddress(rig.server.hostAndPort(), QStringLiteral("/fux/i/"))));
        // The raw bytes must hold the club name in the single-byte encoding that fromWindows1252
        // reads.
        QVERIFY(bytes.contains("Bayern M\xfcnchen"));
        // Cleared so that the next comparison sees only the data export's messages.
        rig.prompts.shown.clear();

        bool exchangeOpened = false;
        test::onNextModal([&](QWidget *exchange) {
            exchangeOpened = true;
            child<QLineEdit>(exchange, "txtFile_1")->setText(dataPath);
            child<QPushButton>(exchange, "cmdExportFile")->click();
            QTest::keyClick(exchange, Qt::Key_Escape);
        });
        button(rig, "cmdExport")->click();
        QVERIFY(exchangeOpened);
        QCOMPARE(rig.prompts.texts(), (QStringList{QStringLiteral("Der Pfad \"") + QFileInfo(dataPath).path()
                                                       + QStringLiteral("/\" existiert nicht. Soll dieser angelegt werden?"),
                                                   QStringLiteral("Die Daten wurden erfolgreich exportiert.")}));
        QFile data(dataPath);
        QVERIFY(data.open(QIODevice::ReadOnly));
        QCOMPARE(data.readAll().count("YS\\(a"), 12);
    }

    MainWindowRig second(SeasonOver);
    // With no server the second store has no season data, so its table differs from the first;
    // that makes the later equality come from the import alone.
    second.useDeadServer();
    second.start();
    QVERIFY(shownTable(second) != tableOfFirst);
    second.prompts.shown.clear();
    bool importOpened = false;
    test::onNextModal([&](QWidget *exchange) {
        importOpened = true;
        child<QLineEdit>(exchange, "txtFile_0")->setText(dataPath);
        QVERIFY(!child<QLabel>(exchange, "lblFileExists")->isVisible());
        child<QPushButton>(exchange, "cmdImportFile")->click();
        QTest::keyClick(exchange, Qt::Key_Escape);
    });
    second.control<QPushButton>(QStringLiteral("cmdExport"))->click();
    QVERIFY(importOpened);
    QCOMPARE(second.prompts.texts(), QStringList{QStringLiteral("Daten wurden erfolgreich importiert.")});
    QCOMPARE(shownTable(second), tableOfFirst);
}

void EndToEndTest::typedResultSurvivesRestart()
{
    // A result typed into the open matchday menu and applied with Enter changes the table; after a restart without any server the result and the table are still there.
    MainWindowRig rig(SeasonOver);
    ui::frmMain &window = start(rig);
    // Escape on the main window opens the matchday menu.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_VERIFY(window.isDayMenuOpen());
    auto *days = rig.control<QComboBox>(QStringLiteral("cmbDays_0"));
    days->setCurrentIndex(days->count() - 1);
    const int day = days->currentIndex() + 1;
    const Match before = rig.session().season()(0, 0, day - 1);
    // Types 7 unless 7 is already stored, then 8, so the typed result always differs from the
    // stored one and the table must change; e.g. stored 7 gives "8".
    const QString home = before.HomeGoals == 7 ? QStringLiteral("8") : QStringLiteral("7");
    const QStringList tableBefore = shownTable(rig);

    auto *homeBox = rig.control<QLineEdit>(QStringLiteral("txtResults_0"));
    auto *awayBox = rig.control<QLineEdit>(QStringLiteral("txtResults_1"));
    // Each box gets focus before typing, and Return in the away box applies the result.
    homeBox->setFocus();
    QTest::keyClicks(homeBox, home);
    awayBox->setFocus();
    QTest::keyClicks(awayBox, QStringLiteral("0"));
    QTest::keyClick(awayBox, Qt::Key_Return);

    // HomeGoals is int16_t, so the typed number is converted to that type to compare.
    QCOMPARE(rig.session().season()(0, 0, day - 1).HomeGoals, int16_t(home.toInt()));
    const QStringList tableAfter = shownTable(rig);
    QVERIFY(tableAfter != tableBefore);
    QVERIFY2(rig.prompts.shown.isEmpty(), qPrintable(rig.prompts.texts().join(QLatin1Char('|'))));

    // With the server stopped and automatic download and update turned off, the restart can show
    // only what was stored.
    rig.server.stop();
    rig.setSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    rig.setSetting(SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("0"));
    ui::frmMain &again = rig.restart();
    QCOMPARE(shownTable(rig), tableAfter);
    again.ToggleDayMenu();
    QTRY_VERIFY(again.isDayMenuOpen());
    // Reselects the changed matchday by its 0-based index to read its result boxes.
    rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->setCurrentIndex(day - 1);
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("txtResults_0"))->text(), home);
    QCOMPARE(rig.control<QLineEdit>(QStringLiteral("txtResults_1"))->text(), QStringLiteral("0"));
    QVERIFY2(rig.prompts.shown.isEmpty(), qPrintable(rig.prompts.texts().join(QLatin1Char('|'))));
}

void EndToEndTest::statisticsOfTheShownLeague_data()
{
    // One row per league from index 1 to LeagueCount - 1, named after the league; league 0 is
    // covered by the other tests.
    QTest::addColumn<int>("league");
    for (LeagueId league = 1; league < LeagueCount; ++league)
        QTest::newRow(qPrintable(LeagueName(league, false))) << league;
}

void EndToEndTest::statisticsOfTheShownLeague()
{
    // After switching leagues in the column, the statistics open on the league shown, list its clubs and draw the remembered club's chart.
    QFETCH(int, league);
    MainWindowRig rig(SeasonOver);
    start(rig);
    // Choosing the league in the combo makes it the session's current league and stores it under
    // "liga".
    rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(league);
    QCOMPARE(rig.session().currentLeague(), league);
    // The first shown row must hold the club ranked first in that league's table.
    QCOMPARE(rig.cellText(0, Cell::lblTeam), rig.session().table()(league, rig.session().table().clubAtRank(league, 1)).Name);
    // The minus-points label is visible only for league 1.
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblMinusPoints"))->isVisible(), league == 1);
    QCOMPARE(rig.setting(SettingsSection::Start, QStringLiteral("liga")), QString::number(league));
    // Remembers club 3 for this league, so the statistics window should preselect it, as checked
    // below.
    rig.setSetting(SettingsSection::HTML, QStringLiteral("fav%1").arg(league), QStringLiteral("3"));

    QVERIFY(openAndEscape(button(rig, "cmdStatistics"), [&](QWidget *statsWindow) {
        auto *stats = qobject_cast<ui::frmStats *>(statsWindow);
        QVERIFY(stats);
        QVERIFY(stats->isLoaded());
        QCOMPARE(child<QComboBox>(stats, "cmbLiga")->currentIndex(), league);
        auto *teams = child<QComboBox>(stats, "cmbTeam");
        // The team list must hold exactly the league's clubs in club order.
        QCOMPARE(teams->count(), TeamCount(league));
        for (int club = 0; club < teams->count(); ++club)
            QCOMPARE(teams->itemText(club), ClubName(league, club));
        QCOMPARE(teams->currentText(), ClubName(league, 3));
        QVERIFY(!stats->lastDrawing().isEmpty());
    }, statisticsLoaded));
    QVERIFY2(rig.prompts.shown.isEmpty(), qPrintable(rig.prompts.texts().join(QLatin1Char('|'))));
}

QTEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
