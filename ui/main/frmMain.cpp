#include "ui/main/frmMain.h"

#include "core/OwnResults.h"

#include "core/AppInfo.h"
#include "core/Session.h"
#include "core/Standings.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/io/MachineId.h"
#include "data/io/SeasonCache.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/ctrStatusProgressBar.h"
#include "ui/main/CommandColumn.h"
#include "ui/main/DayMenuPanel.h"
#include "ui/main/MainTableView.h"
#include "update/Version.h"
#include "update/io/LatestVersion.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace fux::ui {

frmMain::frmMain(const MainWindowServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmMain"));
    QFont base(QStringLiteral("Liberation Sans"));
    base.setStyleHint(QFont::SansSerif);
    base.setPointSize(8);
    setFont(base);
    setFixedSize(twips(InnerWidth), twips(InnerHeight));
    setMouseTracking(true);

    createHeader();
    createParts();
    createBottomStrip();
    setTabOrderOfControls();
    m_lblWait->raise();
    connectParts();

    // The window sees Escape before any of its controls, as lists and text
    // boxes would otherwise take it for themselves.
    for (QWidget *control : findChildren<QWidget *>()) {
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
    }
}

frmMain::~frmMain()
{
    while (m_waitCursorDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_waitCursorDepth;
    }
}

QString frmMain::webSiteAddress() const
{
    return fux::webSiteAddress(m_services.client.host());
}

void frmMain::Form_Load()
{
    m_offline = !m_services.client.IsOnline();

    m_lblInfoURL->setText(webSiteAddress());
    m_lblNewsLine->setText(Tagline);

    if (m_services.loadOptions)
        m_services.loadOptions(this);
    // A store kept aside as damaged, or one that cannot be read: said once.
    if (const QString notice = m_services.store.takeNotice(); !notice.isEmpty())
        m_services.prompts.message(notice, MessageIcon::Exclamation);
    completeMachineIdentifier();

    setWindowTitle(ProgramTitle);
    setFixedSize(twips(InnerWidth), twips(InnerHeight));
    m_commands->setSeasonText(SeasonLong);

    m_lblWait->setText(QStringLiteral("Tabelle wird aktualisiert\nBitte warten..."));
    m_lblWait->show();
    m_ctrStatusProgress->setText(QStringLiteral("Lade Daten..."));
    show();
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_waitCursorDepth;

    session().setCurrentLeague(LeagueFromSetting(
        m_services.store.ReadSetting(SettingsSection::Start, KeyLeague, QStringLiteral("0"))));

    if (!m_offline)
        showNewsLine();
    if (session().settings().AutoUpdateCheck && !m_offline)
        checkForNewVersion();
    if (session().settings().AutoDownload && !m_offline)
        downloadAllLeagues();

    loadAllLeaguesAndFillLists();
    m_leagueLists[0]->setCurrentIndex(session().currentLeague());
    m_leagueLists[1]->setCurrentIndex(session().currentLeague());

    UpdateData(session().currentLeague());

    if (m_replacedOwnResults > 0)
        showReplacedOwnResults();
    else
        m_ctrStatusProgress->setText(shownTableStatus());
    QApplication::restoreOverrideCursor();
    --m_waitCursorDepth;
}

void frmMain::completeMachineIdentifier()
{
    SettingsStore &store = m_services.store;
    if (session().settings().Id.isEmpty()) {
        session().settings().Id = GetAdapterAddress();
        store.WriteSetting(SettingsSection::Start, KeyId, ScrambleText(session().settings().Id));
    }
    if (session().settings().Id0.isEmpty()) {
        session().settings().Id0 = GetComputerNameText();
        store.WriteSetting(SettingsSection::Start, KeyId0, ScrambleText(session().settings().Id0));
    }
    if (session().settings().Id1 == -1) {
        session().settings().Id1 = GetOsCode();
        store.WriteSetting(SettingsSection::Start, KeyId1,
                           ScrambleText(QString::number(session().settings().Id1)));
    }
}

void frmMain::showNewsLine()
{
    const QString reply = m_services.client.HttpGet(NewsPath, false, Tagline);
    // Only a received text is toggled; the fallback is shown as it is.
    m_lblNewsLine->setText(reply == Tagline ? Tagline : FlipHighBits(reply));
}

void frmMain::checkForNewVersion()
{
    const QString latest = GetLatestVersion(m_services.client);
    switch (DecideStartupUpdateNotice(latest, ProgramVersion)) {
    case StartupUpdateNotice::Unreachable:
        m_services.prompts.message(VersionCheckFailedWarning, MessageIcon::Exclamation);
        break;
    case StartupUpdateNotice::NewVersion:
        m_services.prompts.message(NewVersionNotice, MessageIcon::Information);
        if (m_services.showUpdateWindow)
            m_services.showUpdateWindow(this);
        break;
    case StartupUpdateNotice::Nothing:
        break;
    }
}

void frmMain::downloadAllLeagues()
{
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        if (!LoadLeague(league, false, session().settings().UpdateStamp[league])) {
            m_offline = true;
            break;
        }
    }
}

void frmMain::loadAllLeaguesAndFillLists()
{
    for (QComboBox *list : m_leagueLists) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
    beginLoad();
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        LoadSeason(m_services.client, session(), *m_ctrStatusProgress, league, false, 0);
        for (QComboBox *list : m_leagueLists) {
            const QSignalBlocker blocker(list);
            list->addItem(LeagueName(league, false), league);
            list->setCurrentIndex(-1);
        }
    }
    endLoad();
}

bool frmMain::UpdateData(LeagueId eLiga)
{
    int16_t day = -1;
    CalcTable(session().season(), session().table(), eLiga, day, session().today());
    FillMatchdayLists(eLiga);
    m_tableView->showLeague(eLiga, session().table(), session().zoneColours());
    ShowMatchday(eLiga, -1);
    emit dataUpdated(eLiga);
    return true;
}

bool frmMain::ChangeLeague(LeagueId league)
{
    if (league == session().currentLeague())
        return false;
    session().setCurrentLeague(league);
    const bool result = UpdateData(league);
    m_services.store.WriteSetting(SettingsSection::Start, KeyLeague, QString::number(league));
    return result;
}

void frmMain::cmbLiga_Click(int index)
{
    const int shown = m_leagueLists[index]->currentIndex();
    if (m_leagueLists[0]->currentIndex() != m_leagueLists[1]->currentIndex()) {
        // The other list's own click arrives here again and does the switch.
        m_leagueLists[1 - index]->setCurrentIndex(shown);
        return;
    }
    ChangeLeague(shown);
}

void frmMain::cmdDownloadDays_Click(int index)
{
    if (m_loadRunning)
        return;
    if (index == 0)
        m_commands->setDownloadEnabled(false);
    else
        m_dayMenu->setDownloadEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_waitCursorDepth;
    LoadLeague(session().currentLeague(), true, 0);
    QApplication::restoreOverrideCursor();
    --m_waitCursorDepth;
    applyDownloadButtonStates();
}

bool frmMain::LoadLeague(LeagueId league, bool refresh, int32_t stamp)
{
    // The parser lets events through, so a second load could start meanwhile
    // and parse into the same season data.
    if (m_loadRunning)
        return false;
    beginLoad();
    m_lblWait->show();
    QCoreApplication::processEvents();
    const SeasonLoad load = LoadSeasonKeepingOwn(m_services.client, session(), *m_ctrStatusProgress, league, true, stamp);
    const bool loaded = load.Loaded;
    m_replacedOwnResults += load.ReplacedOwnResults;
    endLoad();
    if (loaded && refresh) {
        FillMatchdayLists(league);
        ShowMatchday(league, -1);
    }
    if (refresh && m_replacedOwnResults > 0)
        showReplacedOwnResults();
    else
        m_ctrStatusProgress->setText(loaded && refresh ? shownTableStatus() : QStringLiteral("Fertig"));
    m_lblWait->hide();
    return loaded;
}

void frmMain::showReplacedOwnResults()
{
    m_ctrStatusProgress->setText(ReplacedOwnResultsText(m_replacedOwnResults));
    m_replacedOwnResults = 0;
}

void frmMain::beginLoad()
{
    m_loadRunning = true;
    applyDownloadButtonStates();
}

void frmMain::endLoad()
{
    m_loadRunning = false;
    applyDownloadButtonStates();
}

void frmMain::applyDownloadButtonStates()
{
    // The download command of the side in use: the panel's while the menu is open.
    m_commands->setDownloadEnabled(!isDayMenuOpen() && !m_loadRunning);
    m_dayMenu->setDownloadEnabled(isDayMenuOpen() && !m_loadRunning);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        ToggleDayMenu();
        return true;
    }
    if (event->type() == QEvent::MouseMove && watched == m_picHideDay) {
        m_dayMenu->setTitleHighlighted(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        ToggleDayMenu();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (m_commands->clickDefaultButton() || m_dayMenu->clickDefaultButton()))
        return;
    QWidget::keyPressEvent(event);
}

void frmMain::mouseMoveEvent(QMouseEvent *event)
{
    // Only the window's free area, which takes in the gaps between the controls
    // of table and column; moves over a control reach here only when the
    // control passes them on.
    const QWidget *under = childAt(event->position().toPoint());
    if (!under || under == m_tableView || under == m_commands)
        m_dayMenu->setTitleHighlighted(false);
    QWidget::mouseMoveEvent(event);
}

} // namespace fux::ui
