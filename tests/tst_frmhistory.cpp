/*
 * Tests the history window, which fills its text field Text1 either from the built-in change log
 * or from a server's answer. For each test function, init builds a fresh ClientRig. Each case then
 * points the rig's client at a scripted HTTP server or a spawned data server, builds frmHistory
 * from the rig's client and prompts, and calls LoadWindow. The checks cover the window's text(),
 * the field's plain text, the requests the server received and the prompts the rig recorded. Cases
 * that pass a fourth argument returning false expect no request at all, so that callable decides
 * whether the window goes online.
 */
#include "update/ui/frmHistory.h"

#include "core/AppInfo.h"
#include "testsupport/ClientRig.h"
#include "testsupport/DataServerProcess.h"
#include "testsupport/ModalDriver.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/Screenshot.h"
#include "update/Version.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace fux;

// Qt Test driver: each private slot runs as one test function, with init before it and cleanup
// after it.
class FrmHistoryTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offlineShowsBuiltInLogWithoutRequest();
    void serverHistoryFromDataServer();
    void serverDownShowsBuiltInLogAndWarns();
    void answers_data();
    void answers();
    void textFillsWindowAndScrolls();
    void escapeCloses();

private:
    // Finds the field by object name; if no child has that name it returns null, and the callers
    // dereference it without a check.
    QPlainTextEdit *text1(const frmHistory &window) const
    {
        return window.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    }

    // Owned per test function: created in init and destroyed in cleanup, so no client or prompt
    // state carries over from one test to the next.
    std::unique_ptr<test::ClientRig> m_rig;
};

void FrmHistoryTest::init()
{
    // The catch-all pattern makes any Qt warning printed during a test function fail that
    // function.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_rig = std::make_unique<test::ClientRig>();
}

void FrmHistoryTest::cleanup()
{
    m_rig.reset();
}

// Offline, the window shows the built-in change log, asks the server nothing and says nothing.
void FrmHistoryTest::offlineShowsBuiltInLogWithoutRequest()
{
    test::ScriptedHttpServer server;
    QVERIFY(server.listen());
    // This body is never meant to be fetched; it only proves that nothing was requested.
    server.setBody("v9.9.9\n- vom Server\n");
    m_rig->useHost(server.hostAndPort());

    // The callable returning false puts the window on its offline path.
    frmHistory window(m_rig->client, m_rig->prompts, nullptr, [] { return false; });
    window.LoadWindow();
    QCOMPARE(window.text(), BuiltInChangeLog());
    // The field holds LF line ends while text() keeps CR LF, so the built-in log is compared after
    // turning each CR LF into LF.
    QCOMPARE(text1(window)->toPlainText(), BuiltInChangeLog().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(server.requests.isEmpty());
    QVERIFY(m_rig->prompts.shown.isEmpty());
}

// Online, the real data server's history is shown with CR LF line ends.
void FrmHistoryTest::serverHistoryFromDataServer()
{
    test::DataServerProcess dataServer;
    // The data server binary is started with an argument naming its latest version; errorText
    // explains a failed start.
    QVERIFY2(dataServer.start(QStringLiteral(FUX_DATASERVER_PATH), {QStringLiteral("--latest-version"), QStringLiteral("2.0.1")}),
             qPrintable(dataServer.errorText()));
    m_rig->useHost(dataServer.hostAndPort());

    frmHistory window(m_rig->client, m_rig->prompts);
    window.LoadWindow();
    const QString text = window.text();
    QVERIFY2(text.startsWith(QStringLiteral("v2.0.1")), qPrintable(text.left(40)));
    QVERIFY(text.contains(QStringLiteral("\r\nv2.0.0 (15.07.2008)\r\n")));
    // Every LF must belong to a CR LF pair: with no bare LF, the two counts are equal.
    QCOMPARE(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
    QVERIFY(text != BuiltInChangeLog());
    QCOMPARE(text1(window)->toPlainText(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(m_rig->prompts.shown.isEmpty());
}

// Online but the data server is down: the built-in change log, then the no-connection warning.
void FrmHistoryTest::serverDownShowsBuiltInLogAndWarns()
{
    test::DataServerProcess dataServer;
    QVERIFY2(dataServer.start(QStringLiteral(FUX_DATASERVER_PATH)), qPrintable(dataServer.errorText()));
    m_rig->useHost(dataServer.hostAndPort());
    // Stopping the server after taking its host and port leaves the client aimed at a port where
    // nothing listens.
    dataServer.stop();

    frmHistory window(m_rig->client, m_rig->prompts);
    window.LoadWindow();
    QCOMPARE(window.text(), BuiltInChangeLog());
    // Exactly one prompt is expected, and it must be the no-connection warning with the
    // exclamation icon and the shared title.
    QCOMPARE(m_rig->prompts.shown.size(), 1);
    QCOMPARE(m_rig->prompts.shown.first().text, NoConnectionMessage);
    QVERIFY(m_rig->prompts.shown.first().text.startsWith(QStringLiteral("Konnte keine Verbindung zum Server herstellen.")));
    QCOMPARE(m_rig->prompts.shown.first().icon, MessageIcon::Exclamation);
    QCOMPARE(m_rig->prompts.shown.first().title, MessageTitle);
}

void FrmHistoryTest::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("line feeds become CR LF")
        << QByteArray("v2.0.1 (01.08.2008)\n- Neu\n\nv2.0.0") << "v2.0.1 (01.08.2008)\r\n- Neu\r\n\r\nv2.0.0"
        << QStringList{"v2.0.1 (01.08.2008)", "- Neu", "", "v2.0.0"};
    QTest::newRow("CR LF stays one line break") << QByteArray("a\r\nb") << "a\r\nb" << QStringList{"a", "b"};
    // The literal is split in two because a hex escape would otherwise swallow the following
    // letter b; the bytes 0xe4 and 0xdc must come out as the ä and Ü of the expected text.
    QTest::newRow("Windows-1252 umlauts") << QByteArray("- Zus\xe4tzliche \xdc" "bersicht\n")
                                           << QStringLiteral("- Zusätzliche Übersicht\r\n")
                                           << QStringList{QStringLiteral("- Zusätzliche Übersicht"), ""};
    QTest::newRow("three characters") << QByteArray("abc") << "abc" << QStringList{"abc"};
    // Two characters is below the three-character minimum, so text() is empty and the field splits
    // into one empty line.
    QTest::newRow("two characters leave the field empty") << QByteArray("ab") << "" << QStringList{""};
}

// The server's answer is shown with every line feed as CR LF; an answer under three characters leaves the field empty.
void FrmHistoryTest::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    test::ScriptedHttpServer server;
    QVERIFY(server.listen());
    server.setBody(body);
    m_rig->useHost(server.hostAndPort());

    frmHistory window(m_rig->client, m_rig->prompts);
    window.LoadWindow();
    // One LoadWindow sends exactly one request, always to the same fixed target.
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests.first().target, QByteArray("/fux/dl/de0809.php?s=1"));
    QCOMPARE(window.text(), text);
    // Splitting on LF yields one entry per line, and a trailing line feed yields a trailing empty
    // entry, as in the umlaut row.
    QCOMPARE(text1(window)->toPlainText().split(QLatin1Char('\n')), lines);
    QVERIFY(m_rig->prompts.shown.isEmpty());
}

// The text field fills the window and scrolls vertically.
void FrmHistoryTest::textFillsWindowAndScrolls()
{
    frmHistory window(m_rig->client, m_rig->prompts, nullptr, [] { return false; });
    window.LoadWindow();
    // The field's rectangle starts at the origin and has exactly the window's size.
    QCOMPARE(text1(window)->geometry(), QRect(QPoint(0, 0), window.size()));
    QCOMPARE(text1(window)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // The built-in change log is longer than the window: the scroll bar has a range.
    window.show();
    // The scroll range is only known once the window is shown and laid out, so the test waits for
    // exposure before reading maximum.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    test::saveScreenshot(&window, QStringLiteral("frmHistory-built-in"));
    QVERIFY(text1(window)->verticalScrollBar()->maximum() > 0);
}

// Escape and the close box end the modal history window.
void FrmHistoryTest::escapeCloses()
{
    frmHistory window(m_rig->client, m_rig->prompts, nullptr, [] { return false; });
    bool wasModal = false;
    // The callback runs once the next modal window is open. It records whether that window is this
    // one, then sends Escape to the field, which must end the modal loop.
    test::onNextModal([&](QWidget *modal) {
        wasModal = modal == &window;
        QTest::keyClick(window.findChild<QPlainTextEdit *>(QStringLiteral("Text1")), Qt::Key_Escape);
    });
    // showModal blocks until the window closes, so the checks below run only after the callback
    // has closed it.
    window.showModal();
    QVERIFY(wasModal);
    QVERIFY(!window.isVisible());

    // Second round: close() stands in for the close box.
    test::onNextModal([&](QWidget *) { window.close(); });
    window.showModal();
    QVERIFY(!window.isVisible());
}

// QTEST_MAIN supplies main, creating the application and running every slot; the moc include is
// needed because this .cpp defines a Q_OBJECT class.
QTEST_MAIN(FrmHistoryTest)
#include "tst_frmhistory.moc"
