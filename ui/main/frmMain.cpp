#include "ui/main/frmMain.h"

#include "paint/Colours.h"
#include "core/AppInfo.h"
#include "core/Session.h"
#include "core/Standings.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/io/MachineId.h"
#include "data/io/SeasonCache.h"
#include "core/Session.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/ctrStatusProgressBar.h"
#include "update/Version.h"
#include "update/io/LatestVersion.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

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
    createTable();
    createCommandColumn();
    createDayMenu();
    createBottomStrip();
    setTabOrderOfControls();
    m_lblWait->raise();
    setDefaultButton(m_cmdShowCurTable);

    for (int i = 0; i < 2; ++i) {
        connect(m_cmbLiga[i], &QComboBox::currentIndexChanged, this, [this, i](int position) {
            if (position >= 0)
                cmbLiga_Click(i);
        });
        connect(m_cmbDays[i], &QComboBox::currentIndexChanged, this, [this, i](int position) {
            if (position >= 0)
                cmbDays_Click(i);
        });
        connect(m_cmdDownloadDays[i], &QPushButton::clicked, this, [this, i] { cmdDownloadDays_Click(i); });
    }
    connect(m_cmdShowCurTable, &QPushButton::clicked, this, &frmMain::cmdShowCurTable_Click);
    connect(m_cmdUpdateTable, &QPushButton::clicked, this, &frmMain::cmdUpdateTable_Click);
    connect(m_tmrOpenDay, &QTimer::timeout, this, &frmMain::tmrOpenDay_Timer);
    connectCommands();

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

    for (QLabel *logo : m_imgTeam)
        logo->move(twips(600), logo->y());

    if (m_services.loadOptions)
        m_services.loadOptions(this);
    completeMachineIdentifier();

    setWindowTitle(ProgramTitle);
    setFixedSize(twips(InnerWidth), twips(InnerHeight));
    setDayMenuTop(DayMenuClosedTop);
    m_lblSaison->setText(SeasonLong);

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
    m_cmbLiga[0]->setCurrentIndex(session().currentLeague());
    m_cmbLiga[1]->setCurrentIndex(session().currentLeague());

    UpdateData(session().currentLeague());

    m_ctrStatusProgress->setText(QStringLiteral("Fertig"));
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
    for (QComboBox *list : m_cmbLiga) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
    beginLoad();
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        LoadSeason(m_services.client, session(), *m_ctrStatusProgress, league, false, 0);
        for (QComboBox *list : m_cmbLiga) {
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

    for (QLabel *logo : m_imgTeam)
        logo->hide();
    m_lblMinusPoints->setVisible(eLiga == DeductionLeague);

    for (int r = 0; r < RowCount; ++r) {
        const int club = session().table().clubAtRank(eLiga, r + 1);
        if (club < 0)
            continue;
        showTeamLogo(eLiga, r, r);
        const TableRow &row = m_rows[r];
        QPalette band = row.lineBack->palette();
        band.setColor(QPalette::Window, ColourFromNumber(ColourNumber(session().zoneColours()(eLiga, r))));
        row.lineBack->setPalette(band);
        const bool named = !session().table()(eLiga, club).Name.isEmpty();
        for (QLabel *label : row.hoverControls())
            label->setVisible(named);
        row.colon->setVisible(named);
    }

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
    const int shown = m_cmbLiga[index]->currentIndex();
    if (m_cmbLiga[0]->currentIndex() != m_cmbLiga[1]->currentIndex()) {
        // The other list's own click arrives here again and does the switch.
        m_cmbLiga[1 - index]->setCurrentIndex(shown);
        return;
    }
    ChangeLeague(shown);
}

void frmMain::cmdDownloadDays_Click(int index)
{
    if (m_loadRunning)
        return;
    m_cmdDownloadDays[index]->setEnabled(false);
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
    const bool loaded = LoadSeason(m_services.client, session(), *m_ctrStatusProgress, league, true, stamp);
    endLoad();
    if (loaded && refresh) {
        FillMatchdayLists(league);
        ShowMatchday(league, -1);
    }
    m_ctrStatusProgress->setText(QStringLiteral("Fertig"));
    m_lblWait->hide();
    return loaded;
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
    for (int i = 0; i < 2; ++i)
        m_cmdDownloadDays[i]->setEnabled(m_downloadWanted[i] && !m_loadRunning);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        ToggleDayMenu();
        return true;
    }
    const bool menuToggle = watched == m_lblDayMenu || watched == m_Label20 || watched == m_imgOpenDay[0]
                            || watched == m_imgOpenDay[1];
    switch (event->type()) {
    case QEvent::MouseMove: {
        const int row = rowOfControl(watched);
        if (row >= 0) {
            MoveRowMarker(row);
            return true;
        }
        if (watched == m_lblDayMenu || watched == m_imgOpenDay[0]) {
            paintDayMenuLabel(true);
            return true;
        }
        if (watched == m_picHideDay) {
            paintDayMenuLabel(false);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // Taking the press keeps the release on the same label.
        if (menuToggle)
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool inside = static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
        if (menuToggle && mouse->button() == Qt::LeftButton && inside) {
            ToggleDayMenu();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::KeyPress:
        for (int i = 0; i < int(m_txtResults.size()); ++i) {
            if (watched != m_txtResults[i])
                continue;
            if (event->type() == QEvent::FocusIn)
                txtResults_GotFocus(i);
            else if (event->type() == QEvent::FocusOut)
                txtResults_LostFocus(i);
            else
                return txtResults_KeyPress(i, static_cast<QKeyEvent *>(event));
            break;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        ToggleDayMenu();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_defaultButton
        && m_defaultButton->isEnabled()) {
        m_defaultButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMain::mouseMoveEvent(QMouseEvent *event)
{
    // Only the window's free area; moves over controls reach here when the
    // control itself does not track the mouse.
    if (!childAt(event->position().toPoint()))
        paintDayMenuLabel(false);
    QWidget::mouseMoveEvent(event);
}

} // namespace fux::ui
