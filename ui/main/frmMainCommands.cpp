/*
 * Implements the main window's commands: printing, HTML and file export, statistics, cross table,
 * options, update, info and the two web links. Each window command runs its work inside
 * OpenWindowGuarded under a window name, and the work returns false when a service it needs is
 * absent. The HTML export, file export and cross table windows are built on the stack for each
 * opening. The statistics, options and info windows are created once through openOnce, kept in
 * members and reused. Printing and the cross table both take their matchday from the panel's
 * matchday list, as its index plus one.
 */
#include "ui/main/frmMain.h"

#include "core/Session.h"
#include "data/io/DataServerClient.h"
#include "exchange/ui/frmExport.h"
#include "reports/PrintReport.h"
#include "reports/ui/frmHTML.h"
#include "settings/ui/frmOptions.h"
#include "ui/components/ctrStatusProgressBar.h"
#include "core/WindowOpening.h"
#include "ui/stats/frmStats.h"
#include "ui/main/frmCrossTable.h"
#include "core/CrossTable.h"
#include "core/TableKind.h"
#include "data/io/OwnResultsStore.h"
#include "update/ui/frmInfo.h"

#include <QComboBox>

namespace fux::ui {

namespace {
// Shared by printing and the cross table when the matchday list is empty.
const QString NoMatchdaysMessage = QStringLiteral("Für diese Liga sind keine Spieltage vorhanden.");

// Runs the window's modal show; a window whose construction or load failed
// half-way is dropped, so the next command starts with a fresh one.
template<typename Window, typename Create, typename Show>
bool openOnce(Window *&window, Create create, Show show)
{
    try {
        // Created only while the member is null, so later openings reuse the same window.
        if (!window)
            window = create();
        // A factory that returns null gives false without showing anything.
        if (!window)
            return false;
        show(*window);
        return true;
    } catch (...) {
        // Covers both a throw from create, where the pointer is still null, and one from show,
        // where the kept window is dropped.
        delete window;
        window = nullptr;
        // Rethrown, so the caller still sees the failure.
        throw;
    }
}
} // namespace

void frmMain::printReport(bool printTable, bool printDay)
{
    // An empty list has index -1, which makes md 0; index 4 prints matchday 5.
    const int md = m_matchdayLists[0]->currentIndex() + 1;
    // A league without fixtures has no matchday to print.
    if (md < 1) {
        m_services.prompts.message(NoMatchdaysMessage, MessageIcon::Exclamation);
        return;
    }
    // Printing needs both the dialogs and the printer; without either, only the failure message is
    // shown.
    if (!m_services.dialogs || !m_services.printer) {
        m_services.prompts.message(WindowFailedMessage(QStringLiteral("Drucken")), MessageIcon::Exclamation);
        return;
    }
    PrintReport(session().season(), session().now(), md, session().currentLeague(), printTable, printDay,
                *m_services.dialogs, *m_services.printer, m_services.prompts,
                session().tableKind(session().currentLeague()));
}

void frmMain::cmdHTMLExport_Click()
{
    OpenWindowGuarded(m_services.prompts, QStringLiteral("HTML-Export"), [this] {
        // Without file dialogs no window is built, and false goes back to the guard.
        if (!m_services.dialogs)
            return false;
        // Loaded afresh on every opening with the league and matchday shown here.
        frmHTML window(session(), m_services.store, m_services.prompts, *m_services.dialogs, m_services.client.host(),
                       m_matchdayLists[0]->currentIndex(), this);
        window.exec();
        return true;
    });
}

void frmMain::cmdExport_Click()
{
    OpenWindowGuarded(m_services.prompts, QStringLiteral("Datei Im-/Export"), [this] {
        if (!m_services.dialogs)
            return false;
        // The paths typed last time are not kept between openings.
        frmExport window({m_services.store, m_services.prompts, *m_services.dialogs, m_services.client,
                          session(), *m_ctrStatusProgress, [this] { UpdateData(session().currentLeague()); }},
                         this);
        window.exec();
        return true;
    });
}

void frmMain::cmdStatistics_Click()
{
    OpenWindowGuarded(m_services.prompts, QStringLiteral("Statistiken"), [this] {
        return openOnce(
            m_frmStats,
            [this] {
                auto *window = new frmStats(session(), m_services.store, this);
                // Connected only once, at creation, since the same window serves every later
                // opening.
                connect(window, &frmStats::matchdayRequested, this, &frmMain::showScenarioMatchday);
                return window;
            },
            [](frmStats &window) { window.exec(); });
    });
}

void frmMain::cmdCrossTable_Click()
{
    const int day = m_matchdayLists[0]->currentIndex() + 1;
    if (day < 1) {
        m_services.prompts.message(NoMatchdaysMessage, MessageIcon::Exclamation);
        return;
    }
    OpenWindowGuarded(m_services.prompts, QStringLiteral("Kreuztabelle"), [this, day] {
        // In the order of the table shown, of the kind shown.
        const LeagueId league = session().currentLeague();
        // The standings of the chosen day, of the table kind shown, set the order of rows and
        // columns.
        const Standings order = StandingsOfKind(session().season(), int16_t(day), league, session().tableKind(league));
        // Own results are read from the store again on every opening.
        frmCrossTable window(league, BuildCrossTable(session().season(), league, order,
                                                     LoadOwnResults(m_services.store, league)),
                             this);
        // Only an accepted dialog with a chosen matchday moves the main view; the close button
        // rejects the dialog.
        if (window.exec() == QDialog::Accepted && window.chosenMatchday() >= 1)
            ShowMatchday(league, window.chosenMatchday());
        return true;
    });
}

void frmMain::cmdPreferences_Click()
{
    OpenWindowGuarded(m_services.prompts, QStringLiteral("Einstellungen"), [this] {
        return openOnce(
            m_frmOptions,
            [this] {
                // The prompts are set once, at creation, and stay with the reused window.
                auto *window = new frmOptions(m_services.store, session().settings(), this);
                window->setPrompts(&m_services.prompts);
                return window;
            },
            [](frmOptions &window) { window.showModal(); });
    });
}

void frmMain::cmdUpdateProgram_Click()
{
    OpenWindowGuarded(m_services.prompts, QStringLiteral("Update"), [this] {
        // Without the hook the command opens nothing and reports false.
        if (!m_services.openUpdateWindow)
            return false;
        m_services.openUpdateWindow(this);
        return true;
    });
}

void frmMain::cmdInfo_Click()
{
    OpenWindowGuarded(m_services.prompts, QStringLiteral("Info"), [this] {
        return openOnce(
            m_frmInfo, [this] { return new frmInfo(m_services.desktop, m_services.client.host(), this); },
            [](frmInfo &window) { window.showModal(); });
    });
}

void frmMain::cmdReportBug_Click()
{
    // Nothing is reported when no browser opens.
    m_services.desktop.openUrl(ServerAddress(m_services.client.host(), PageRequest(WebSitePath, ReportSitePage)));
}

void frmMain::lblInfoURL_Click()
{
    // Opens the same address that the label shows.
    m_services.desktop.openUrl(webSiteAddress());
}

} // namespace fux::ui
