#pragma once

#include "core/Session.h"
#include "data/io/DataServerClient.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/DataServerProcess.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/TestEnvironment.h"
#include "ui/main/MainTableView.h"
#include "ui/main/frmMain.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

namespace fux::test {

// The main window on a private settings store, with recorded message boxes and
// desktop, against a real fux-dataserver when one is started. Every rig and
// every restart has a fresh session, like a fresh program run.
class MainWindowRig
{
public:
    // today fixes the program's clock; the server withholds results from that day on.
    explicit MainWindowRig(const QDate &today = QDate(2008, 11, 20));
    ~MainWindowRig();

    // Starts fux-dataserver with args (plus --today) and points "Server"/"Host" at it.
    // Inline: the server's path is known to the test executables only.
    bool startServer(const QStringList &args = {})
    {
#ifdef FUX_DATASERVER_PATH
        return startServerProgram(QStringLiteral(FUX_DATASERVER_PATH), args);
#else
        return startServerProgram(QString(), args);
#endif
    }
    bool startServerProgram(const QString &program, const QStringList &args);
    // Points "Server"/"Host" at a loopback port where nothing listens.
    void useDeadServer();

    // Builds the window (the real options and update windows unless replaced)
    // and runs its start-up.
    ui::frmMain &start();
    // Closes the window and starts a new one on the same store, like a restart.
    ui::frmMain &restart();

    QString setting(SettingsSection section, const QString &key) const;
    bool hasSetting(SettingsSection section, const QString &key) const;
    void setSetting(SettingsSection section, const QString &key, const QString &value);

    ui::frmMain &window() { return *m_window; }
    Session &session() { return *m_session; }
    DataServerClient &client() { return *m_client; }
    template<typename T>
    T *control(const QString &name) const { return m_window->findChild<T *>(name); }
    ui::MainTableView &tableView() const { return *m_window->findChild<ui::MainTableView *>(); }
    // The text the table shows in cell of row.
    QString cellText(int row, ui::MainTableView::Cell cell) const { return tableView().cellText(row, cell); }

    QDate today;
    TemporaryConfigHome home;
    RecordingPrompts prompts;
    RecordingDesktop desktop;
    DataServerProcess server;
    QString serverError;
    int updateWindowsShown = 0;
    // The start-up opens the real update window as well as counting it.
    bool realUpdateWindow = false;
    // Runs on the window's collaborators before each start, e.g. to hand in scripted dialogs.
    std::function<void(ui::MainWindowServices &)> adjustServices;

private:
    void newSession();

    std::unique_ptr<Session> m_session;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<DataServerClient> m_client;
    std::unique_ptr<ui::frmMain> m_window;
};

// Sends widget a mouse move without a button, as the pointer passing over it.
void hoverOver(QWidget *widget, QPoint point = QPoint(3, 3));

// Where control's top left corner lies in its window, in pixels: the window's
// parts hold their controls in their own coordinates.
QPoint positionInWindow(const QWidget *control);

} // namespace fux::test
