/*
 * Tests the main window's command buttons with Qt Test: captions, tool tips and icon, the print
 * commands, the windows the commands open, the web page links and the guard that reports a window
 * that fails to open. Most tests build a CommandRig, which starts the data server and then the
 * window with scripted dialogs and a recording printer swapped into the window's services. Each
 * test then clicks a control and checks what the dialogs, printer, prompts and desktop of the rig
 * recorded. Data-driven tests take their rows from the matching _data slot, and each row builds
 * its own rig.
 */
#include "core/AppInfo.h"
#include "core/Season.h"
#include "data/ServerProtocol.h"
#include "paint/ClubBadge.h"
#include "reports/PrintReport.h"
#include "testsupport/MainWindowRig.h"
#include "testsupport/ModalDriver.h"
#include "testsupport/PrintChecks.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/WindowChecks.h"
#include "ui/components/WidgetGeometry.h"
#include "core/WindowOpening.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <memory>
#include <stdexcept>

using namespace fux;
using fux::test::MainWindowRig;

namespace {

// The main window against the bundled data server, with scripted dialogs and a
// printer that keeps what it was given.
struct CommandRig
{
    // The lambda captures this, so a CommandRig must stay where it was built: a copy or move would
    // leave the hook writing the services of the original object.
    CommandRig()
    {
        // The services get the same shared objects the test keeps in dialogs and printer, so
        // scripting and inspection through these fields reach what the window actually uses.
        rig.adjustServices = [this](ui::MainWindowServices &services) {
            services.dialogs = dialogs;
            services.printer = printer;
        };
    }

    // qFatal ends the whole test run when the server is missing, since no test here can proceed
    // without it.
    ui::frmMain &start(const QStringList &serverArgs = {})
    {
        if (!rig.startServer(serverArgs))
            qFatal("fux-dataserver did not start: %s", qPrintable(rig.serverError));
        ui::frmMain &window = rig.start();
        // Prompts raised during start-up are dropped, so later checks see only what the clicked
        // command showed.
        rig.prompts.shown.clear();
        return window;
    }

    void click(const QString &name) { rig.control<QPushButton>(name)->click(); }

    // Hooks set on rig before start, such as adjustServices, realUpdateWindow or desktop answers,
    // decide how the window is built and how the rig answers it.
    MainWindowRig rig;
    std::shared_ptr<test::ScriptedFileDialogs> dialogs = std::make_shared<test::ScriptedFileDialogs>();
    std::shared_ptr<test::RecordingReportPrinter> printer = std::make_shared<test::RecordingReportPrinter>();
};

// QTRY_VERIFY polls until the menu reports open, because the toggle may take effect only after
// further events are processed.
void openDayMenu(ui::frmMain &window)
{
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
}

// Where a window centred over owner stands, within the rounding of the halves
// and the frame the platform adds.
bool centredOver(const QWidget *window, const QWidget *owner)
{
    // Frame geometry includes the platform's title bar and borders, so both rectangles are
    // compared as the user sees them.
    const QRectF own = window->frameGeometry();
    const QRectF main = owner->frameGeometry();
    // A tolerance of 3 pixels per axis lets centres at x 400.5 and 402 still count as centred,
    // while a window placed by its top-left corner would be far off.
    return qAbs(own.center().x() - main.center().x()) <= 3 && qAbs(own.center().y() - main.center().y()) <= 3;
}

} // namespace

// Each private slot is a test function, and a slot ending in _data supplies the rows for the test
// of the same name; init runs before every test function and every row.
class MainWindowCommandsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void captionsAndToolTips_data();
    void captionsAndToolTips();
    void captionsFitTheirButtons();
    void programIcon();
    void printCommands_data();
    void printCommands();
    void printNotDone_data();
    void printNotDone();
    void printWithoutMatchdays();
    void windowCommands_data();
    void windowCommands();
    void updateCommandWhileStartupWindowIsOpen();
    void webPageCommands_data();
    void webPageCommands();
    void windowThatFailsToOpen_data();
    void windowThatFailsToOpen();
    void guardedOpening_data();
    void guardedOpening();
};

void MainWindowCommandsTest::init()
{
    // Any warning message now fails the running test, so a test that expects one must declare it
    // with QTest::ignoreMessage.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void MainWindowCommandsTest::captionsAndToolTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    const char *rows[][3] = {
        {"cmdPrintTable", "Tabelle drucken...", "Aktuelle Tabelle drucken lassen"},
        {"cmdPrintDay", "Spieltag drucken...", "Aktuellen Spieltag drucken lassen"},
        {"cmdPrintTableDay", "Tabelle mit Spieltag drucken...", "Aktuelle Tabelle mit Spieltag drucken lassen"},
        {"cmdHTMLExport", "HTML-Export...", "Export von Tabelle und Spieltag für HTML-Seiten"},
        {"cmdExport", "Daten im-/exportieren...",
         "Daten und Einstellungen von Datei importieren bzw. in Datei exportieren"},
        {"cmdStatistics", "Statistiken...", "Statistiken zu Spieltag und Mannschaften aufrufen"},
        {"cmdPreferences", "Einstellungen...", "Einstellungen zum Programm"},
        {"cmdUpdateProgram", "Update suchen...", "Neue Updates des Programms suchen"},
        {"cmdInfo", "Info", "Info über FUX"},
        {"cmdReportBug", "Fehler melden...", "Fehler zum Programm melden"},
    };
    // The object name doubles as the row tag, so a failing row names the button it checked.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]) << QString::fromUtf8(row[2]);
}

void MainWindowCommandsTest::captionsAndToolTips()
{
    // Every command button of the window carries its caption and tool tip.
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    CommandRig commands;
    commands.start();
    auto *button = commands.rig.control<QPushButton>(name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), toolTip);
}

void MainWindowCommandsTest::captionsFitTheirButtons()
{
    // Every button caption of the main window, column and panel alike, keeps a margin to the button's edges.
    CommandRig commands;
    ui::frmMain &window = commands.start();
    const QList<QPushButton *> buttons = window.findChildren<QPushButton *>();
    // The lower bound keeps the loop from passing vacuously if the window were built with few or
    // no buttons.
    QVERIFY(buttons.size() >= 14);
    for (QPushButton *button : buttons) {
        const QString problem = test::captionMarginProblem(button);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

void MainWindowCommandsTest::programIcon()
{
    // The main window carries the program's logo as its icon.
    CommandRig commands;
    ui::frmMain &window = commands.start();
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32),
             FuxLogo(32, 32).convertToFormat(QImage::Format_ARGB32));
}

void MainWindowCommandsTest::printCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("inDayMenu");
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("day");
    QTest::newRow("Tabelle drucken") << QStringLiteral("cmdPrintTable") << false << true << false;
    QTest::newRow("Spieltag drucken") << QStringLiteral("cmdPrintDay") << true << false << true;
    QTest::newRow("Tabelle mit Spieltag drucken") << QStringLiteral("cmdPrintTableDay") << true << true << true;
}

void MainWindowCommandsTest::printCommands()
{
    // Matchday 12 of the 3. Bundesliga chosen in the column's list: the print command asks for a printer, makes it the program's printer and prints that matchday with its parts.
    QFETCH(QString, button);
    QFETCH(bool, inDayMenu);
    QFETCH(bool, table);
    QFETCH(bool, day);
    CommandRig commands;
    ui::frmMain &window = commands.start();
    // Index 2 in the column's league list must become the session's current league, as the next
    // line confirms.
    commands.rig.control<QComboBox>(QStringLiteral("cmbLiga_1"))->setCurrentIndex(2);
    QCOMPARE(commands.rig.session().currentLeague(), 2);
    // Index 11 is the twelfth matchday, and the other column's list cmbDays_0 must follow to the
    // same index.
    commands.rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->setCurrentIndex(11);
    QCOMPARE(commands.rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->currentIndex(), 11);
    if (inDayMenu)
        openDayMenu(window);

    // One printer confirmation is queued before the click; the test then expects exactly one
    // printer request and that name made current.
    commands.dialogs->confirmPrinter(QStringLiteral("Büro-Drucker"));
    commands.click(button);

    QVERIFY2(commands.rig.prompts.shown.isEmpty(), qPrintable(commands.rig.prompts.texts().join(QLatin1Char('|'))));
    QCOMPARE(commands.dialogs->printerRequests.size(), 1);
    QCOMPARE(commands.dialogs->madeCurrent, QStringList{QStringLiteral("Büro-Drucker")});
    QCOMPARE(commands.printer->printed.size(), 1);
    const ReportLines &printed = commands.printer->printed.constFirst();
    // The expected report is built from the session's own season, matchday 12, league 2, the row's
    // part flags and the session clock, so the whole printout must match line for line.
    QCOMPARE(printed, BuildReport(commands.rig.session().season(), 12, 2, table, day, commands.rig.session().now()));
    // QList::value returns an empty line when the report is shorter, so a short report fails the
    // comparison instead of reading past the end.
    QCOMPARE(printed.value(2).text, QStringLiteral("  Tabelle der 3. Fußball Bundesliga 08/09"));
    QVERIFY(printed.value(5).text.startsWith(QStringLiteral("  12. Spieltag (")));
    // The table header word appears only when the table part is printed, so its presence must
    // equal the row's table flag.
    const bool hasTableHeader = std::any_of(printed.begin(), printed.end(), [](const ReportLine &line) {
        return line.text.contains(QStringLiteral("MANNSCHAFT"));
    });
    QCOMPARE(hasTableHeader, table);
    // Both team names of the entry at (0, 2, 11) in one printed line mark the matchday part, which
    // must appear exactly when day is set.
    const Match &first = commands.rig.session().season()(0, 2, 11);
    const bool hasFirstMatch = std::any_of(printed.begin(), printed.end(), [&](const ReportLine &line) {
        return line.text.contains(first.Home) && line.text.contains(first.Away);
    });
    QCOMPARE(hasFirstMatch, day);
}

void MainWindowCommandsTest::printNotDone_data()
{
    QTest::addColumn<int>("dialogError");
    QTest::addColumn<QString>("printerFailure");
    QTest::addColumn<bool>("reachesPrinter");
    QTest::addColumn<QString>("message");
    // Zero scripts no printer reply, and this row expects no prompt and nothing printed.
    QTest::newRow("printer dialog cancelled") << 0 << QString() << false << QString();
    QTest::newRow("printer dialog error")
        << 4108 << QString() << false << QStringLiteral("Der Dialog konnte nicht ausgeführt werden (Fehler 4108).");
    QTest::newRow("printing system fails")
        << -1 << QStringLiteral("Der Drucker konnte nicht geöffnet werden.") << true
        << QStringLiteral("Der Bericht konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker.");
}

void MainWindowCommandsTest::printNotDone()
{
    // A cancelled printer dialog prints nothing silently; a dialog or printer failure prints nothing and says so.
    QFETCH(int, dialogError);
    QFETCH(QString, printerFailure);
    QFETCH(bool, reachesPrinter);
    QFETCH(QString, message);
    CommandRig commands;
    commands.start();
    // A positive value scripts a dialog reply carrying that error code, and the expected message
    // quotes the code; a negative value confirms a printer so the print reaches the printer, where
    // failWith makes it fail.
    if (dialogError > 0) {
        PrinterDialogReply reply;
        reply.errorCode = dialogError;
        commands.dialogs->printerReplies.append(reply);
    } else if (dialogError < 0) {
        commands.dialogs->confirmPrinter(QStringLiteral("Drucker"));
    }
    // For the first two rows the failure text is empty, and the printer is never reached anyway.
    commands.printer->failWith = printerFailure;
    commands.click(QStringLiteral("cmdPrintTable"));

    QCOMPARE(commands.dialogs->printerRequests.size(), 1);
    QCOMPARE(commands.printer->printed.size(), reachesPrinter ? 1 : 0);
    if (message.isEmpty()) {
        QVERIFY(commands.rig.prompts.shown.isEmpty());
        return;
    }
    QCOMPARE(commands.rig.prompts.shown.size(), 1);
    // Only the start of the prompt is compared, so text after the message does not matter; the
    // full text goes into the failure output.
    QVERIFY2(commands.rig.prompts.shown.constFirst().text.startsWith(message),
             qPrintable(commands.rig.prompts.shown.constFirst().text));
    QCOMPARE(commands.rig.prompts.shown.constFirst().icon, MessageIcon::Exclamation);
}

void MainWindowCommandsTest::printWithoutMatchdays()
{
    // No server and nothing stored: the matchday list is empty, so the print command says there is nothing to print and asks for no printer.
    MainWindowRig rig;
    auto dialogs = std::make_shared<test::ScriptedFileDialogs>();
    auto printer = std::make_shared<test::RecordingReportPrinter>();
    // Capturing the locals by reference is sound here because rig, dialogs and printer all live
    // until the end of this test.
    rig.adjustServices = [&](ui::MainWindowServices &services) {
        services.dialogs = dialogs;
        services.printer = printer;
    };
    // With no reachable server and nothing stored, start-up leaves the matchday list empty, which
    // the next check confirms.
    rig.useDeadServer();
    rig.start();
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_0"))->count(), 0);
    rig.prompts.shown.clear();
    // The click must stop at the empty-list check: one prompt, and neither a printer request nor a
    // printout.
    rig.control<QPushButton>(QStringLiteral("cmdPrintTable"))->click();
    QCOMPARE(rig.prompts.texts(), QStringList{QStringLiteral("Für diese Liga sind keine Spieltage vorhanden.")});
    QVERIFY(dialogs->printerRequests.isEmpty());
    QVERIFY(printer->printed.isEmpty());
}

void MainWindowCommandsTest::windowCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("ownName");
    QTest::addColumn<bool>("kept");
    QTest::newRow("HTML-Export") << QStringLiteral("cmdHTMLExport") << QStringLiteral("frmHTML")
                                 << QStringLiteral("HTML-Export") << false;
    QTest::newRow("Datei Im-/Export") << QStringLiteral("cmdExport") << QStringLiteral("frmExport")
                                      << QStringLiteral("Datei Im-/Export") << false;
    QTest::newRow("Statistiken") << QStringLiteral("cmdStatistics") << QStringLiteral("frmStats")
                                 << QStringLiteral("Statistiken") << true;
    QTest::newRow("Einstellungen") << QStringLiteral("cmdPreferences") << QStringLiteral("frmOptions")
                                   << QStringLiteral("Einstellungen") << true;
    QTest::newRow("Update") << QStringLiteral("cmdUpdateProgram") << QStringLiteral("frmUpdate")
                            << QStringLiteral("Update") << true;
    QTest::newRow("Info") << QStringLiteral("cmdInfo") << QStringLiteral("frmInfo") << QStringLiteral("Info") << true;
}

void MainWindowCommandsTest::windowCommands()
{
    // Each window command opens its window modally, titled and centred over the main window, one instance at a time; Escape closes it and the command returns. Opened again, a kept window is the same instance.
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, ownName);
    QFETCH(bool, kept);
    CommandRig commands;
    ui::frmMain &main = commands.start();
    // Away from the screen's left edge, where the wider statistics window is kept inside the screen instead.
    const QPoint away(main.screen()->availableGeometry().left() + 100, main.frameGeometry().top());
    main.move(away);
    // Window managers apply moves asynchronously, so the test waits until the frame really stands
    // at the new position.
    QTRY_COMPARE(main.frameGeometry().topLeft(), away);

    QList<QPointer<QWidget>> opened;
    // Two rounds check that a second opening again shows one modal, centred instance and tell kept
    // windows from ones made afresh.
    for (int round = 0; round < 2; ++round) {
        QString name;
        QString title;
        bool modal = false;
        bool centred = false;
        int instances = 0;
        // The callback runs while the dialog is shown modally; it records the dialog's state and
        // closes it with Escape so the click can return.
        test::onNextModal([&](QWidget *dialog) {
            opened.append(dialog);
            name = dialog->objectName();
            title = dialog->windowTitle();
            modal = dialog->isModal();
            centred = centredOver(dialog, &main);
            // Counting children with the window's object name proves that opening did not leave a
            // second instance beside the first.
            instances = main.findChildren<QDialog *>(window).size();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        commands.click(button);
        QCOMPARE(opened.size(), round + 1);
        QCOMPARE(name, window);
        QCOMPARE(title, fux::windowTitle(ownName));
        QVERIFY(modal);
        QVERIFY(centred);
        QCOMPARE(instances, 1);
        // The windows that load only when made are made afresh for each opening.
        QCOMPARE(bool(opened.constLast()), kept);
        if (kept)
            QVERIFY(!opened.constLast()->isVisible());
    }
    if (kept)
        QCOMPARE(opened[0], opened[1]);
    QVERIFY(commands.rig.prompts.shown.isEmpty());
    // No modal widget may remain active once both rounds have returned.
    QVERIFY(!QApplication::activeModalWidget());
}

void MainWindowCommandsTest::updateCommandWhileStartupWindowIsOpen()
{
    // The start-up check left the update window open without being modal: the update command brings that window to the front instead of opening a second one; once closed, the command opens it modally.
    CommandRig commands;
    commands.rig.realUpdateWindow = true;
    // The server is started with a latest-version argument, after which start-up has shown exactly
    // one update window, visible but not modal.
    ui::frmMain &main = commands.start({QStringLiteral("--latest-version"), QStringLiteral("2.1.0")});
    QCOMPARE(commands.rig.updateWindowsShown, 1);
    QList<QDialog *> windows = main.findChildren<QDialog *>(QStringLiteral("frmUpdate"));
    QCOMPARE(windows.size(), 1);
    QDialog *update = windows.constFirst();
    QVERIFY(update->isVisible());
    QVERIFY(!update->isModal());
    // The main window is made active first, so the later check proves that the command moved
    // activation to the update window.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // Declared because init turns every warning into a failure; QTest also fails a test when an
    // ignored message it was told to expect never arrives.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    commands.click(QStringLiteral("cmdUpdateProgram"));
    QCOMPARE(main.findChildren<QDialog *>(QStringLiteral("frmUpdate")).size(), 1);
    QVERIFY(update->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    // Activation changes asynchronously, so QTRY polls until the update window is the active one.
    QTRY_COMPARE(QApplication::activeWindow(), update);

    // After closing, the next command must show that same dialog object modally rather than
    // creating another.
    update->close();
    QWidget *seen = nullptr;
    test::onNextModal([&](QWidget *dialog) {
        seen = dialog;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    commands.click(QStringLiteral("cmdUpdateProgram"));
    QCOMPARE(seen, update);
    QVERIFY(!update->isVisible());
    QVERIFY(commands.rig.prompts.shown.isEmpty());
}

void MainWindowCommandsTest::webPageCommands_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("browserOpens");
    QTest::newRow("Fehler melden") << QStringLiteral("cmdReportBug") << QStringLiteral("/fux/?s=report") << true;
    QTest::newRow("Fehler melden without browser")
        << QStringLiteral("cmdReportBug") << QStringLiteral("/fux/?s=report") << false;
    QTest::newRow("web site address") << QStringLiteral("lblInfoURL") << QStringLiteral("/fux/") << true;
    QTest::newRow("web site address without browser") << QStringLiteral("lblInfoURL") << QStringLiteral("/fux/")
                                                       << false;
}

void MainWindowCommandsTest::webPageCommands()
{
    // The error report button and the web site label hand their address on the data server host to the desktop; whether a browser opened is not reported.
    QFETCH(QString, control);
    QFETCH(QString, path);
    QFETCH(bool, browserOpens);
    CommandRig commands;
    commands.start();
    // The desktop's answer is set per row, yet every row expects the same address and no prompt,
    // so the outcome of opening is not shown to the user.
    commands.rig.desktop.answer = browserOpens;
    QWidget *widget = commands.rig.control<QWidget>(control);
    QVERIFY(widget);
    // The click lands 4 pixels inside the right edge at half height; on a 120 by 24 widget that is
    // the point (116, 12).
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() - 4, widget->height() / 2));
    // The expected address joins the running server's host and port with the row's path, so the
    // test does not depend on a fixed port.
    const QString expected = ServerAddress(commands.rig.server.hostAndPort(), path);
    QCOMPARE(commands.rig.desktop.opened, QStringList{expected});
    QVERIFY(commands.rig.prompts.shown.isEmpty());
    // The label also shows the full address it opens, not just its path.
    if (control == QLatin1String("lblInfoURL"))
        QCOMPARE(commands.rig.control<QLabel>(control)->text(), expected);
}

void MainWindowCommandsTest::windowThatFailsToOpen_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("fault");
    QTest::newRow("update window missing") << QStringLiteral("cmdUpdateProgram") << QStringLiteral("Update") << 0;
    QTest::newRow("update window throws") << QStringLiteral("cmdUpdateProgram") << QStringLiteral("Update") << 1;
    QTest::newRow("HTML export without dialogs") << QStringLiteral("cmdHTMLExport") << QStringLiteral("HTML-Export")
                                                 << 2;
    QTest::newRow("import/export without dialogs")
        << QStringLiteral("cmdExport") << QStringLiteral("Datei Im-/Export") << 2;
    QTest::newRow("print without printer") << QStringLiteral("cmdPrintTable") << QStringLiteral("Drucken") << 3;
}

void MainWindowCommandsTest::windowThatFailsToOpen()
{
    // A window that cannot be opened is reported in a German message instead of the command doing nothing.
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(int, fault);
    CommandRig commands;
    // This replaces the hook set by the CommandRig constructor, so it assigns dialogs and printer
    // itself before breaking one service per row: 0 empties the update opener, 1 makes it throw, 2
    // drops the dialogs and any other value drops the printer.
    commands.rig.adjustServices = [&](ui::MainWindowServices &services) {
        services.dialogs = commands.dialogs;
        services.printer = commands.printer;
        switch (fault) {
        case 0:
            services.openUpdateWindow = {};
            break;
        case 1:
            services.openUpdateWindow = [](QWidget *) { throw std::runtime_error("no window"); };
            break;
        case 2:
            services.dialogs.reset();
            break;
        default:
            services.printer.reset();
            break;
        }
    };
    commands.start();
    // The confirmation is queued in every row through the test's own pointer, which stays valid
    // even where the window's copy was reset.
    commands.dialogs->confirmPrinter(QStringLiteral("Drucker"));
    commands.click(button);
    QCOMPARE(commands.rig.prompts.shown.size(), 1);
    // The exact text must equal WindowFailedMessage for the row's caption, and the next check pins
    // that text's German opening as well.
    QCOMPARE(commands.rig.prompts.shown.constFirst().text, WindowFailedMessage(caption));
    QCOMPARE(commands.rig.prompts.shown.constFirst().icon, MessageIcon::Exclamation);
    QVERIFY(commands.rig.prompts.shown.constFirst().text.startsWith(QStringLiteral("Das Fenster \"") + caption
                                                                    + QStringLiteral("\" konnte nicht geöffnet werden.")));
    // In no row may anything reach the printer, including the print row where the window has no
    // printer service.
    QVERIFY(commands.printer->printed.isEmpty());
}

void MainWindowCommandsTest::guardedOpening_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("reported");
    QTest::newRow("opens") << 0 << false;
    QTest::newRow("reports false") << 1 << true;
    QTest::newRow("throws") << 2 << true;
    QTest::newRow("nothing to run") << 3 << true;
}

void MainWindowCommandsTest::guardedOpening()
{
    // Opening a window through the guard: only a window that opened stays without a message.
    QFETCH(int, outcome);
    QFETCH(bool, reported);
    test::RecordingPrompts prompts;
    // Outcome 3 leaves open empty, so the guard receives a function with nothing to run.
    std::function<bool()> open;
    if (outcome == 0)
        open = [] { return true; };
    else if (outcome == 1)
        open = [] { return false; };
    else if (outcome == 2)
        open = []() -> bool { throw std::bad_alloc(); };
    // The guard returns true only when the window opened; false, a thrown std::bad_alloc and an
    // empty function each yield false and exactly one failure prompt naming the window.
    QCOMPARE(OpenWindowGuarded(prompts, QStringLiteral("Statistiken"), open), !reported);
    QCOMPARE(prompts.texts(), reported ? QStringList{WindowFailedMessage(QStringLiteral("Statistiken"))} : QStringList());
}

// QTEST_MAIN supplies main, creating the application object and running every test slot; the moc
// include after it is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(MainWindowCommandsTest)
#include "tst_mainwindow_commands.moc"
