/*
 * Drives the real main window in tests on one settings store that lives as long as the rig, while
 * the session, the data server client and the window are rebuilt for each start. The constructor
 * makes the store and a first session, start wires the window's services and runs its start-up,
 * and restart drops the window before making a new session and starting again. The server helpers
 * only write the "Server"/"Host" setting into that store, and the setting helpers read and write
 * the same store the window uses.
 */
#include "testsupport/MainWindowRig.h"


#include <QApplication>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTest>

namespace fux::test {

void hoverOver(QWidget *widget, QPoint point)
{
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QPoint positionInWindow(const QWidget *control)
{
    return control->mapTo(control->window(), QPoint(0, 0));
}

MainWindowRig::MainWindowRig(const QDate &day)
    : today(day)
{
    m_store = std::make_unique<SettingsStore>();
    newSession();
}

void MainWindowRig::newSession()
{
    // The client was built on the old session's settings, so it is destroyed before that session
    // is replaced.
    m_client.reset();
    m_session = std::make_unique<Session>();
    // Noon of today fixes the clock, so anything that depends on the date gives the same result on
    // every run.
    m_session->setFixedNow(QDateTime(today, QTime(12, 0)));
    m_client = std::make_unique<DataServerClient>(*m_store, prompts, m_session->settings());
}

MainWindowRig::~MainWindowRig()
{
    m_window.reset();
    // Each restoreOverrideCursor pops only one level, so the loop runs until none is left and no
    // cursor carries over into the next test.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool MainWindowRig::startServerProgram(const QString &program, const QStringList &args)
{
    if (program.isEmpty()) {
        // An empty program is what startServer passes when the build defined no server path.
        serverError = QStringLiteral("fux-dataserver is not built");
        return false;
    }
    // With today 2008-11-20 the server gets its own args followed by "--today 2008-11-20".
    const QStringList all = args + QStringList{QStringLiteral("--today"), today.toString(Qt::ISODate)};
    if (!server.start(program, all)) {
        serverError = server.errorText();
        return false;
    }
    m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Host"), server.hostAndPort());
    return true;
}

void MainWindowRig::useDeadServer()
{
    // A port that was free a moment ago: connections to it are refused.
    QTcpServer probe;
    // Port 0 lets the system choose a free port; closing the probe frees it again, so the setting
    // names a port where nothing listens.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Host"),
                          QStringLiteral("127.0.0.1:") + QString::number(port));
}

ui::frmMain &MainWindowRig::start()
{
    ui::MainWindowServices services{*m_session, *m_store, prompts, desktop, *m_client, {}, {}, {}, {}, {}};
    ui::UseStandardWindows(services);
    // Each call is counted, but the real update window opens only when realUpdateWindow is set;
    // the original callback is captured by value.
    services.showUpdateWindow = [this, real = services.showUpdateWindow](QWidget *owner) {
        ++updateWindowsShown;
        if (realUpdateWindow)
            real(owner);
    };
    // adjustServices runs after the counting wrapper is installed, so a test can also replace that
    // wrapper here.
    if (adjustServices)
        adjustServices(services);
    m_window = std::make_unique<ui::frmMain>(services);
    m_window->Form_Load();
    // Focus and its colours need the window to be the active one.
    m_window->activateWindow();
    // Only a warning: the test goes on, and only checks that depend on focus may differ.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the main window did not become active");
    return *m_window;
}

ui::frmMain &MainWindowRig::restart()
{
    // The window goes first because it holds the session and client that newSession replaces.
    m_window.reset();
    newSession();
    return start();
}

QString MainWindowRig::setting(SettingsSection section, const QString &key) const
{
    return m_store->ReadSetting(section, key);
}

bool MainWindowRig::hasSetting(SettingsSection section, const QString &key) const
{
    // No key is ever written with this value, so getting it back means absent.
    const QString absent = QStringLiteral("\x01absent");
    return m_store->ReadSetting(section, key, absent) != absent;
}

void MainWindowRig::setSetting(SettingsSection section, const QString &key, const QString &value)
{
    m_store->WriteSetting(section, key, value);
}

} // namespace fux::test
