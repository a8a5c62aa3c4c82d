/*
 * Drives the update window frmUpdate against either the data server process or a scripted HTTP
 * server, and checks what the window shows and does. Each test gets a fresh ClientRig from init
 * and points it at a server's host and port. It then constructs the window with the rig's client,
 * the rig's prompt recorder and a recording desktop, and calls LoadWindow, showModal or
 * showModeless. Assertions find controls by object name and compare twips geometry, palette
 * colours and painted pixels, along with the recorded prompts, opened addresses and server
 * requests. Any Qt warning fails a test, and cleanup stops the server and drops the rig after each
 * test.
 */
#include "update/ui/frmUpdate.h"

#include "core/AppInfo.h"
#include "data/ServerProtocol.h"
#include "testsupport/ClientRig.h"
#include "testsupport/DataServerProcess.h"
#include "testsupport/ModalDriver.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/Screenshot.h"
#include "testsupport/WindowChecks.h"
#include "ui/components/WidgetGeometry.h"
#include "update/Version.h"
#include "update/io/LatestVersion.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace fux;

namespace {
// Expected palette colours, compared by exact QColor equality: Blue for version labels, Red for
// the newer and no-connection sentences, DarkGreen for up-to-date and test-version sentences.
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor DarkGreen(0, 128, 0);

QColor textColour(const QLabel *label)
{
    // Reads only the colour set in the palette, not what was painted; pixelsOf checks the painted
    // result.
    return label->palette().color(QPalette::WindowText);
}

// Pixels of the rendered label that are clearly of colour.
int pixelsOf(QLabel *label, const QColor &colour)
{
    // Grabs the label as it is rendered now, so the count reflects style, font and anti-aliasing
    // rather than the palette alone.
    const QImage picture = label->grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // A pixel counts when every channel is within 39 of the target. For example,
            // (230,20,20) matches Red, but (200,0,0) does not, because its red channel is 55 away.
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                && qAbs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    // Zero means no matching pixel was painted; callers only require a positive count.
    return count;
}
} // namespace

// Data-driven Qt Test class: each slot is one test, and a slot ending in _data supplies the rows
// for the slot of the same name.
class FrmUpdateTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void situationsFromDataServer_data();
    void situationsFromDataServer();
    void serverDown();
    void versionAnswerTrimmedToFirstLine();
    void downloadFromDataServer();
    void downloadAnswers_data();
    void downloadAnswers();
    void downloadWithServerGone();
    void historyFromUpdateWindow();
    void closing_data();
    void closing();
    void startupOpensModelessThenCommandBringsToFront();

private:
    bool startDataServer(const QString &latestVersion)
    {
        // Starts the data server binary with --latest-version, so the window afterwards reports
        // that text as the newest version. On a start failure it returns false without touching
        // the rig, and callers print errorText.
        if (!m_server.start(QStringLiteral(FUX_DATASERVER_PATH), {QStringLiteral("--latest-version"), latestVersion}))
            return false;
        m_rig->useHost(m_server.hostAndPort());
        return true;
    }
    int visibleSentence(const frmUpdate &window) const
    {
        // Returns the index of the one shown sentence among Label2_0 to Label2_3, -1 when none is
        // shown and -2 when two or more are. For example, only Label2_3 shown gives 3, which the
        // situation test also compares with the UpdateSituation value.
        int shown = -1;
        for (int i = 0; i < 4; ++i) {
            if (!test::control<QLabel>(window, QStringLiteral("Label2_%1").arg(i))->isHidden()) {
                if (shown >= 0)
                    return -2; // more than one
                shown = i;
            }
        }
        return shown;
    }

    // Recreated in init and destroyed in cleanup, so host settings and recorded prompts never
    // carry over between tests.
    std::unique_ptr<test::ClientRig> m_rig;
    // Collects the addresses the window asks to open instead of launching them; the member lives
    // for the whole run, so init clears it.
    test::RecordingDesktop m_desktop;
    // Child server process; cleanup stops it, so a test that fails midway does not leave it
    // answering the next test.
    test::DataServerProcess m_server;
};

void FrmUpdateTest::init()
{
    // Any warning Qt prints turns into a test failure, so a test that expects one must ignore it
    // first, as the modeless start-up test does on the offscreen platform.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_rig = std::make_unique<test::ClientRig>();
    m_desktop.opened.clear();
}

void FrmUpdateTest::cleanup()
{
    m_server.stop();
    m_rig.reset();
}

void FrmUpdateTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twipsGeometry");

    // Rows hold plain twips; layout converts them with ui::twipsRect before comparing pixel
    // geometry.
    auto row = [](const char *name, const QString &text, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << text << QRect(l, t, w, h);
    };
    row("Label1", QStringLiteral("Ihre aktuelle Version:"), 240, 240, 1935, 255);
    // Both version labels start empty until LoadWindow fills them.
    row("lblVersions_0", QString(), 2400, 240, 1935, 255);
    row("Label3", QStringLiteral("Neueste Version:"), 240, 600, 1935, 255);
    row("lblVersions_1", QString(), 2400, 600, 1935, 255);
    row("Label2_0", QStringLiteral("Sie besitzen bereits die aktuellste Version."), 240, 1200, 4215, 255);
    // Label2_1 to Label2_3 share the taller 615-twip box at 960 and overlap Label2_0, so only one
    // sentence may be shown at a time, which visibleSentence enforces.
    row("Label2_1", QStringLiteral("Es gibt eine neuere Version von FUX. Laden Sie sich die neueste Version jetzt "
                                   "herunter um immer auf dem aktuellsten Stand zu bleiben."),
        240, 960, 4215, 615);
    row("Label2_2", QStringLiteral("Es konnte keine Verbindung zum Server hergestellt werden um die aktuellste "
                                   "Version des Programms zu prüfen."),
        240, 960, 4215, 615);
    row("Label2_3", QStringLiteral("Sie besitzen eine vorläufige Testversion."), 240, 960, 4215, 615);
    row("cmdShowHistory", QStringLiteral("Historie öffnen"), 240, 1680, 1455, 315);
    row("cmdDownload", QStringLiteral("Herunterladen"), 1800, 1680, 1215, 315);
    row("cmdClose", QStringLiteral("Schließen"), 3120, 1680, 1215, 315);
}

// Every control of the update window sits at its place in twips with its text; the sentences start hidden.
void FrmUpdateTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, twipsGeometry);
    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop);
    QWidget *widget = test::control<QWidget>(window, name);
    // Compares pixels against the same twips conversion the window uses, so a change to either the
    // table or the conversion shows up here.
    QCOMPARE(widget->geometry(), ui::twipsRect(twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(),
                                               twipsGeometry.height()));
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), text);
        // Only labels whose name starts with lbl must be bold; other labels may be either.
        QVERIFY(label->font().bold() || !name.startsWith(QLatin1String("lbl")));
        // A freshly constructed window hides all four sentences and shows every other label;
        // LoadWindow later reveals one sentence.
        QCOMPARE(label->isHidden(), name.startsWith(QLatin1String("Label2")));
        // Only the two long sentences wrap; the short ones must stay on one line.
        QCOMPARE(label->wordWrap(), name == QLatin1String("Label2_1") || name == QLatin1String("Label2_2"));
    } else {
        QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), text);
    }
    // These checks run for every row: Download starts disabled, Close starts as the default
    // button, and the sentence colours are set before any sentence is chosen.
    QVERIFY(!test::control<QPushButton>(window, QStringLiteral("cmdDownload"))->isEnabled());
    QVERIFY(test::control<QPushButton>(window, QStringLiteral("cmdClose"))->isDefault());
    QCOMPARE(textColour(test::control<QLabel>(window, QStringLiteral("Label2_0"))), DarkGreen);
    QCOMPARE(textColour(test::control<QLabel>(window, QStringLiteral("Label2_1"))), Red);
    QCOMPARE(textColour(test::control<QLabel>(window, QStringLiteral("Label2_2"))), Red);
    QCOMPARE(textColour(test::control<QLabel>(window, QStringLiteral("Label2_3"))), DarkGreen);
    QCOMPARE(textColour(test::control<QLabel>(window, QStringLiteral("lblVersions_1"))), Blue);
}

void FrmUpdateTest::situationsFromDataServer_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<int>("sentence");
    QTest::addColumn<bool>("downloadEnabled");
    QTest::addColumn<QColor>("installedColour");

    // Installed version is 2.0.0, and the rows follow the ordering their names state. 2.0.10
    // counts as newer, so sentence 1 appears and Download is enabled. 10.0.0 sorts before 2.0.0,
    // so sentence 3, the test-version text, appears.
    QTest::newRow("2.0.0 up to date") << "2.0.0" << 0 << false << Blue;
    QTest::newRow("2.0.1 newer") << "2.0.1" << 1 << true << Red;
    QTest::newRow("1.9.9 test version") << "1.9.9" << 3 << false << Blue;
    QTest::newRow("2.0.10 sorts after 2.0.0: newer") << "2.0.10" << 1 << true << Red;
    QTest::newRow("10.0.0 sorts before 2.0.0: test version") << "10.0.0" << 3 << false << Blue;
}

// The real data server offers a version; the window shows both versions and the one sentence that fits.
void FrmUpdateTest::situationsFromDataServer()
{
    QFETCH(QString, latest);
    QFETCH(int, sentence);
    QFETCH(bool, downloadEnabled);
    QFETCH(QColor, installedColour);
    // QVERIFY2 prints the server's error text when the process cannot start.
    QVERIFY2(startDataServer(latest), qPrintable(m_server.errorText()));

    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop);
    window.LoadWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    test::saveScreenshot(&window, QStringLiteral("frmUpdate-") + latest);

    auto *installed = test::control<QLabel>(window, QStringLiteral("lblVersions_0"));
    QCOMPARE(installed->text(), QStringLiteral("2.0.0"));
    QCOMPARE(test::control<QLabel>(window, QStringLiteral("lblVersions_1"))->text(), latest);
    QCOMPARE(visibleSentence(window), sentence);
    // The sentence index doubles as the integer value of UpdateSituation.
    QCOMPARE(int(window.situation()), sentence);
    QCOMPARE(textColour(installed), installedColour);
    // Checks that the colour is actually painted, not merely set in the palette.
    QVERIFY(pixelsOf(installed, installedColour) > 0);
    auto *download = test::control<QPushButton>(window, QStringLiteral("cmdDownload"));
    QCOMPARE(download->isEnabled(), downloadEnabled);
    // Exactly one default button: Download when it is enabled, otherwise Close.
    QCOMPARE(download->isDefault(), downloadEnabled);
    QCOMPARE(test::control<QPushButton>(window, QStringLiteral("cmdClose"))->isDefault(), !downloadEnabled);
    // Loading and showing must neither raise a message box nor open an address.
    QVERIFY(m_rig->prompts.shown.isEmpty());
    QVERIFY(m_desktop.opened.isEmpty());
}

// With the data server down the newest version reads "???" with the red no-connection sentence and no download.
void FrmUpdateTest::serverDown()
{
    QVERIFY2(startDataServer(QStringLiteral("2.0.1")), qPrintable(m_server.errorText()));
    // Started and then stopped, so the rig points at an address where nothing listens any more.
    m_server.stop();

    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop);
    window.LoadWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    test::saveScreenshot(&window, QStringLiteral("frmUpdate-server-down"));
    QCOMPARE(test::control<QLabel>(window, QStringLiteral("lblVersions_0"))->text(), QStringLiteral("2.0.0"));
    QCOMPARE(test::control<QLabel>(window, QStringLiteral("lblVersions_1"))->text(), QStringLiteral("???"));
    QVERIFY(pixelsOf(test::control<QLabel>(window, QStringLiteral("Label2_2")), Red) > 0);
    QCOMPARE(visibleSentence(window), 2);
    // The installed version stays blue, since nothing was found to be newer.
    QCOMPARE(textColour(test::control<QLabel>(window, QStringLiteral("lblVersions_0"))), Blue);
    QVERIFY(!test::control<QPushButton>(window, QStringLiteral("cmdDownload"))->isEnabled());
    QVERIFY(m_rig->prompts.shown.isEmpty());
}

// A version answer with blanks, CR LF and a second line is shown and compared as its trimmed first line.
void FrmUpdateTest::versionAnswerTrimmedToFirstLine()
{
    test::ScriptedHttpServer server;
    QVERIFY(server.listen());
    // Leading blanks, CR LF and a second line, of which only 2.0.1 must survive.
    server.setBody("  2.0.1 \r\n1.0.0\r\n");
    m_rig->useHost(server.hostAndPort());

    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop);
    window.LoadWindow();
    QCOMPARE(test::control<QLabel>(window, QStringLiteral("lblVersions_1"))->text(), QStringLiteral("2.0.1"));
    QCOMPARE(window.situation(), UpdateSituation::NewerAvailable);
    // LoadWindow asks for the version exactly once.
    QCOMPARE(server.requests.size(), 1);
    // The version query ends in s=2, which downloadAnswers uses to tell it apart from the download
    // query.
    QCOMPARE(server.requests.first().target, QByteArray("/fux/dl/de0809.php?s=2"));
    // The free function returns the same trimmed text as the window shows.
    QCOMPARE(GetLatestVersion(m_rig->client), QStringLiteral("2.0.1"));
}

// Herunterladen hands the real server's download address to the desktop and the window stays open.
void FrmUpdateTest::downloadFromDataServer()
{
    QVERIFY2(startDataServer(QStringLiteral("2.0.1")), qPrintable(m_server.errorText()));
    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop);
    window.LoadWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A real mouse click on the exposed window, so the button's enabled state and hit testing take
    // part.
    QTest::mouseClick(test::control<QPushButton>(window, QStringLiteral("cmdDownload")), Qt::LeftButton);
    QCOMPARE(m_desktop.opened.size(), 1);
    // Only the prefix is checked: the opened address must point back at the same server's host and
    // port.
    QVERIFY2(m_desktop.opened.first().startsWith(ServerAddress(m_server.hostAndPort(), QStringLiteral("/"))),
             qPrintable(m_desktop.opened.first()));
    QVERIFY(m_rig->prompts.shown.isEmpty());
    // Downloading does not close the window.
    QVERIFY(window.isVisible());
}

void FrmUpdateTest::downloadAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    QTest::addColumn<bool>("warned");

    // From the rows: an http or https answer is opened with its line break removed. A
    // two-character answer, a file address or a plain path is dropped silently. A one-character
    // answer or the not-found page warns instead.
    QTest::newRow("http address") << QByteArray("http://127.0.0.1:1/fux/setup.exe") << "http://127.0.0.1:1/fux/setup.exe" << false;
    QTest::newRow("https address without its line break") << QByteArray("https://example.invalid/fux0809.zip\r\n")
                                                          << "https://example.invalid/fux0809.zip" << false;
    QTest::newRow("two characters: nothing") << QByteArray("ab") << "" << false;
    QTest::newRow("one character counts as failure") << QByteArray("x") << "" << true;
    QTest::newRow("file address ignored") << QByteArray("file:///etc/passwd") << "" << false;
    QTest::newRow("program path ignored") << QByteArray("/usr/bin/xterm") << "" << false;
    QTest::newRow("not-found page counts as failure") << QByteArray("<html>Seite nicht gefunden</html>") << "" << true;
}

// The download command opens only an http or https answer, ignores short or other answers and warns on failure.
void FrmUpdateTest::downloadAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, opened);
    QFETCH(bool, warned);
    test::ScriptedHttpServer server;
    QVERIFY(server.listen());
    // Answers the version query with a newer version so that Download is enabled, and answers
    // every other request with the row's body.
    server.setScript([&](const test::ScriptedRequest &request) {
        if (request.target.endsWith("s=2"))
            return test::ScriptedReply{200, "2.0.1\n", false, 0, {}};
        return test::ScriptedReply{200, body, false, 0, {}};
    });
    m_rig->useHost(server.hostAndPort());

    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop);
    window.LoadWindow();
    test::control<QPushButton>(window, QStringLiteral("cmdDownload"))->click();
    // The last request is the download query, marked by s=0.
    QCOMPARE(server.requests.last().target, QByteArray("/fux/dl/de0809.php?s=0"));
    // Either exactly the row's address is opened or nothing is.
    QCOMPARE(m_desktop.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    QCOMPARE(m_rig->prompts.shown.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(m_rig->prompts.shown.first().text, NoConnectionMessage);
        QCOMPARE(m_rig->prompts.shown.first().icon, MessageIcon::Exclamation);
        QCOMPARE(m_rig->prompts.shown.first().title, MessageTitle);
    }
}

// The server stops after the window showed a newer version: Herunterladen warns word for word and opens nothing.
void FrmUpdateTest::downloadWithServerGone()
{
    QVERIFY2(startDataServer(QStringLiteral("2.0.1")), qPrintable(m_server.errorText()));
    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop);
    window.LoadWindow();
    // Stopped after LoadWindow, so the newer version has already enabled Download but the download
    // query finds no server.
    m_server.stop();
    test::control<QPushButton>(window, QStringLiteral("cmdDownload"))->click();
    QVERIFY(m_desktop.opened.isEmpty());
    QCOMPARE(m_rig->prompts.shown.size(), 1);
    // Line breaks as CR LF or LF alone look the same in a message box.
    QCOMPARE(QString(m_rig->prompts.shown.first().text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             QStringLiteral("Konnte keine Verbindung zum Server herstellen.\n\n"
                            "Bitte prüfen Sie ihre aktuellen Interneteinstellungen.\n"
                            "Zu Stoßzeiten (wie z.B. bei endenden Spieltagen am Wochenende) kann es vorkommen, "
                            "dass der Server überlastet ist und damit nicht erreichbar ist. Bitte haben Sie daher "
                            "Verständnis."));
    // A plain OK box with an exclamation icon.
    QCOMPARE(m_rig->prompts.shown.first().icon, MessageIcon::Exclamation);
    QCOMPARE(m_rig->prompts.shown.first().buttons, MessageButtons::Ok);
}

// Historie öffnen shows the real server's history modally over the update window, line by line.
void FrmUpdateTest::historyFromUpdateWindow()
{
    QVERIFY2(startDataServer(QStringLiteral("2.0.1")), qPrintable(m_server.errorText()));
    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop);
    window.LoadWindow();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QString title;
    QString shown;
    // The handler runs once the history dialog is modal; it reads the title and text and then
    // presses Escape, so both values are set by the time the click below returns.
    test::onNextModal([&](QWidget *history) {
        title = history->windowTitle();
        shown = history->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->toPlainText();
        QTest::keyClick(history, Qt::Key_Escape);
    });
    QTest::mouseClick(test::control<QPushButton>(window, QStringLiteral("cmdShowHistory")), Qt::LeftButton);
    // The title carries the installed version, not the newest one.
    QCOMPARE(title, QStringLiteral("Historie  -  FUX 08/09 v2.0.0"));
    // The newest entry comes first in the text.
    QVERIFY2(shown.startsWith(QStringLiteral("v2.0.1")), qPrintable(shown.left(40)));
    QVERIFY(shown.contains(QStringLiteral("\nv2.0.0 (15.07.2008)\n")));
    // No CR may reach the text, whatever line ends the server sends.
    QVERIFY(!shown.contains(QLatin1Char('\r')));
    QVERIFY(m_rig->prompts.shown.isEmpty());
    QVERIFY(window.isVisible());
}

void FrmUpdateTest::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Schließen") << "button";
    QTest::newRow("close box") << "close";
}

// Escape, Schließen and the close box end the modal update window.
void FrmUpdateTest::closing()
{
    QFETCH(QString, how);
    QVERIFY2(startDataServer(QStringLiteral("2.0.0")), qPrintable(m_server.errorText()));
    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop);
    bool wasModal = false;
    test::onNextModal([&](QWidget *modal) {
        // Confirms that the widget that went modal is this window and not some other dialog.
        wasModal = modal == &window;
        if (how == QLatin1String("escape"))
            QTest::keyClick(&window, Qt::Key_Escape);
        else if (how == QLatin1String("button"))
            QTest::mouseClick(test::control<QPushButton>(window, QStringLiteral("cmdClose")), Qt::LeftButton);
        else
            window.close();
    });
    // showModal blocks until the handler closes the window by the row's means.
    window.showModal();
    QVERIFY(wasModal);
    QVERIFY(!window.isVisible());
    // The server offers 2.0.0, equal to the installed version, and the situation found at load
    // survives closing.
    QCOMPARE(window.situation(), UpdateSituation::UpToDate);
}

// The start-up check shows the window modelessly; the update command then only brings it to the front.
void FrmUpdateTest::startupOpensModelessThenCommandBringsToFront()
{
    test::ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setBody("2.0.1\n");
    m_rig->useHost(server.hostAndPort());
    QWidget main;
    // A visible main window with known geometry, so that centring and activation can be measured
    // against it.
    main.setGeometry(30, 30, 590, 617);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    frmUpdate window(m_rig->client, m_rig->prompts, m_desktop, &main);
    // A modeless show loads once and leaves no application-wide modal widget.
    window.showModeless();
    QVERIFY(window.isVisible());
    QVERIFY(!window.isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(server.requests.size(), 1);
    // Centred as it was shown; the window frame known only after showing may shift it by its border.
    const QPoint offCentre = window.frameGeometry().center() - main.frameGeometry().center();
    // Allows a Manhattan distance of at most 8. For example, 4 right and 4 down passes, while 5
    // right and 4 down fails.
    QVERIFY2(offCentre.manhattanLength() <= 8, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

    // Returns at once instead of running a second, modal loop or asking again;
    // the window comes to the front over the main window.
    main.activateWindow();
    // The main window must be active first, otherwise bringing the update window to the front
    // could not be observed.
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    // The offscreen platform warns on raise(), and failOnWarning would turn that warning into a
    // failure, so that one message is expected there.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    // The window is already visible, so showModal only brings it to the front and returns.
    window.showModal();
    QVERIFY(window.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    // No second version request was made.
    QCOMPARE(server.requests.size(), 1);

    QTest::keyClick(&window, Qt::Key_Escape);
    // Escape hides the window.
    QVERIFY(!window.isVisible());

    // Opened again from the command: a fresh request and a modal window.
    bool wasModal = false;
    // Once the window is hidden, showModal runs a real modal loop and asks the server again.
    test::onNextModal([&](QWidget *modal) {
        wasModal = modal == &window;
        window.close();
    });
    window.showModal();
    QVERIFY(wasModal);
    QCOMPARE(server.requests.size(), 2);
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(FrmUpdateTest)
#include "tst_frmupdate.moc"
