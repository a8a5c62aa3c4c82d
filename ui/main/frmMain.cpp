#include "ui/main/frmMain.h"

#include "core/OwnResults.h"
#include "core/Season.h"

#include "core/AppInfo.h"
#include "core/Session.h"
#include "core/Standings.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/io/MachineId.h"
#include "data/io/SeasonCache.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "ui/components/ProgramIcon.h"
#include "ui/components/WidgetFont.h"
#include "ui/components/WidgetElidedLabel.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/ctrStatusProgressBar.h"
#include "ui/main/CommandColumn.h"
#include "ui/main/DayMenuPanel.h"
#include "ui/main/MainTableView.h"
#include "ui/main/MatchdayView.h"
#include "update/Version.h"
#include "update/io/LatestVersion.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace fux::ui {

namespace {

// Below a tenth of a second a window counts as there at once.
constexpr int WaitNoticeDelayMs = 100;

} // namespace

frmMain::frmMain(const MainWindowServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ProgramIcon());
    useWindowFont(this);
    setFixedSize(twips(InnerWidth), twips(InnerHeight));
    setMouseTracking(true);

    createHeader();
    createParts();
    createBottomStrip();
    setTabOrderOfControls();
    m_lblWait->raise();
    connectParts();
    for (LeagueId league = 0; league < LeagueCount; ++league)
        session().setTableKind(league, readTableKind(m_services.store, league));

    applyCommandStates();
    watchEscape(this);
    connect(m_matchdayView, &MatchdayView::controlsCreated, this, [this] { watchEscape(m_matchdayView); });
}

void frmMain::watchEscape(QWidget *root)
{
    // The window sees Escape before any of its controls, as lists and text
    // boxes would otherwise take it for themselves.
    for (QWidget *control : root->findChildren<QWidget *>()) {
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
    m_lblNewsLine->setFullText(Tagline);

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
    // A start-up served from the cache is over long before anyone could read
    // the wait notice: the window then appears once, finished. One that waits
    // for the server shows the notice as soon as the wait is noticeable.
    QTimer::singleShot(WaitNoticeDelayMs, this, [this] {
        if (!m_startupDone)
            show();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_waitCursorDepth;

    session().setCurrentLeague(LeagueFromSetting(
        m_services.store.ReadSetting(SettingsSection::Start, KeyLeague, QStringLiteral("0"))));

    // The start-up's requests share one time-out: after the first that does
    // not reach the server the rest are skipped, and the window is usable with
    // the cached data within that time whatever the server does.
    m_services.client.beginSharedTimeout();
    if (!m_offline)
        showNewsLine();
    m_offline = m_offline || m_services.client.hasGivenUp();
    if (session().settings().AutoUpdateCheck && !m_offline)
        checkForNewVersion();
    m_offline = m_offline || m_services.client.hasGivenUp();
    if (session().settings().AutoDownload && !m_offline)
        downloadAllLeagues();

    loadAllLeaguesAndFillLists();
    const bool serverUnreachable = m_services.client.endSharedTimeout();
    m_offline = m_offline || serverUnreachable;
    m_leagueLists[0]->setCurrentIndex(session().currentLeague());
    m_leagueLists[1]->setCurrentIndex(session().currentLeague());

    // Filled and told in one go: the window paints the outcome once, when the
    // start-up returns to the event loop (or, shown during a wait, what changed).
    UpdateData(session().currentLeague());
    if (m_replacedOwnResults > 0)
        showReplacedOwnResults();
    else
        m_ctrStatusProgress->setText(shownTableStatus());
    QApplication::restoreOverrideCursor();
    --m_waitCursorDepth;
    m_startupDone = true;
    applyCommandStates();
    show();

    // Told once, and only when it cost more than the news line: a version
    // check or download that did not happen, or a league left without data.
    const QStringList emptyLeagues = leaguesWithoutData();
    const RuntimeSettingsData &options = session().settings();
    if (serverUnreachable && (options.AutoUpdateCheck || options.AutoDownload || !emptyLeagues.isEmpty()))
        m_services.prompts.message(ServerUnreachableNotice(emptyLeagues), MessageIcon::Exclamation);
}

QStringList frmMain::leaguesWithoutData() const
{
    QStringList names;
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        if (!HasFixtures(session().season(), league))
            names.append(LeagueName(league, false));
    }
    return names;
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
    m_lblNewsLine->setFullText(reply == Tagline ? Tagline : FlipHighBits(reply));
}

void frmMain::checkForNewVersion()
{
    const QString latest = GetLatestVersion(m_services.client);
    switch (DecideStartupUpdateNotice(latest, ProgramVersion)) {
    case StartupUpdateNotice::Unreachable:
        // A server out of reach is told once, at the end of the start-up.
        if (!m_services.client.hasGivenUp())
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
    // Every part is filled anew: the window is painted once, filled, instead
    // of part by part as the status texts on the way would have it.
    const bool painting = updatesEnabled();
    setUpdatesEnabled(false);
    int16_t day = -1;
    CalcTable(session().season(), session().table(), eLiga, day, session().today());
    FillMatchdayLists(eLiga);
    m_tableView->showLeague(eLiga, session().table(), session().zoneColours());
    ShowMatchday(eLiga, -1);
    setUpdatesEnabled(painting);
    emit dataUpdated(eLiga);
    return true;
}

bool frmMain::ChangeLeague(LeagueId league)
{
    if (league == session().currentLeague() || !isDataReady())
        return false;
    session().setCurrentLeague(league);
    const bool result = UpdateData(league);
    m_services.store.WriteSetting(SettingsSection::Start, KeyLeague, QString::number(league));
    return result;
}

void frmMain::cmbLiga_Click(int index)
{
    if (!isDataReady()) {
        // No switch while a league loads: the lists go back to the league shown.
        for (QComboBox *list : m_leagueLists) {
            if (list->count() > session().currentLeague())
                list->setCurrentIndex(session().currentLeague());
        }
        return;
    }
    const int shown = m_leagueLists[index]->currentIndex();
    if (m_leagueLists[0]->currentIndex() != m_leagueLists[1]->currentIndex()) {
        // The other list's own click arrives here again and does the switch.
        m_leagueLists[1 - index]->setCurrentIndex(shown);
        return;
    }
    ChangeLeague(shown);
}

void frmMain::cmdDownloadDays_Click(int)
{
    if (!isDataReady())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_waitCursorDepth;
    LoadLeague(session().currentLeague(), true, 0);
    QApplication::restoreOverrideCursor();
    --m_waitCursorDepth;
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
    // The views show the league of the lists; the league switch rests while a
    // league loads, so they show the loaded one.
    const bool shown = refresh && league == session().currentLeague();
    if (loaded && shown) {
        FillMatchdayLists(league);
        ShowMatchday(league, -1);
    }
    if (shown && m_replacedOwnResults > 0)
        showReplacedOwnResults();
    else
        m_ctrStatusProgress->setText(loaded && shown ? shownTableStatus() : QStringLiteral("Fertig"));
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
    applyCommandStates();
}

void frmMain::endLoad()
{
    m_loadRunning = false;
    applyCommandStates();
}

bool frmMain::isDataReady() const
{
    return m_startupDone && !m_loadRunning;
}

void frmMain::applyCommandStates()
{
    const bool ready = isDataReady();
    m_commands->setDataReady(ready);
    // The panel's lists, matchday view and commands all read the season data.
    m_dayMenu->setEnabled(ready);
    // The download command of the side in use: the panel's while the menu is open.
    m_dayMenu->setDownloadEnabled(isDayMenuOpen());
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        ToggleDayMenu();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Enter presses the button that has the focus, as Space does; from
        // any other control it goes on to the default button.
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && button->isEnabled() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    // The status bar covers the strip all but a pixel at its top and bottom.
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()
        && (watched == m_picHideDay || m_picHideDay->isAncestorOf(static_cast<QWidget *>(watched)))) {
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
