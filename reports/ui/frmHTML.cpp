/*
 * A dialog that exports one league's table and matchday as an HTML file, or its fixtures as an
 * iCalendar file. Choosing a league refills the club list and the matchday list, then selects the
 * stored favourite and the current matchday; both export buttons read these choices. Each export
 * goes through the save dialog and a whole-file write, and the outcome is reported through the
 * prompts. Only the HTML export stores the favourite and closes the window.
 */
#include "reports/ui/frmHTML.h"

#include "core/League.h"
#include "core/Prompts.h"
#include "core/Season.h"
#include "core/Session.h"
#include "core/Standings.h"
#include "reports/HtmlExport.h"
#include "reports/FixturesCalendar.h"
#include "reports/HtmlExportFile.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/WidgetPlacement.h"
#include "core/clsCommonDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace fux::ui {

namespace {
const QString HtmlFilter =
    QStringLiteral("HTML-Dateien (*.html)|*.html|Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
const QString CalendarFilter = QStringLiteral("Kalenderdateien (*.ics)|*.ics|Alle Dateien (*.*)|*.*");
} // namespace

frmHTML::frmHTML(const Session &session, SettingsStore &store, Prompts &prompts, FileDialogBackend &dialogs,
                 const QString &serverHost, int shownMatchdayIndex, QWidget *owner)
    : SecondaryWindow(QStringLiteral("HTML-Export"), QSize(4815, 3735), owner)
    , m_session(session)
    , m_store(store)
    , m_prompts(prompts)
    , m_dialogs(dialogs)
    , m_serverHost(serverHost)
{
    setObjectName(QStringLiteral("frmHTML"));

    auto *frame = addControl<QGroupBox>(this, QStringLiteral("Frame1"), {120, 60, 4575, 2535},
                                        QStringLiteral("Einstellungen"));

    m_cmbLiga = addControl<QComboBox>(frame, QStringLiteral("cmbLiga"), {240, 360, 4095, 315});
    m_cmbDay = addControl<QComboBox>(frame, QStringLiteral("cmbDay"), {240, 780, 4095, 315});
    m_chkExportTable = addControl<QCheckBox>(frame, QStringLiteral("chkExportTable"), {240, 1215, 2055, 255},
                                             QStringLiteral("Tabelle exportieren"));
    m_chkExportTable->setChecked(true);

    m_chkExportDay = addControl<QCheckBox>(frame, QStringLiteral("chkExportDay"), {2340, 1215, 2055, 255},
                                           QStringLiteral("Spieltag exportieren"));
    m_chkExportDay->setChecked(true);

    addControl<QLabel>(frame, QStringLiteral("Label1"), {240, 1620, 4095, 255},
                       QStringLiteral("Favorisierte Mannschaft:"));

    m_cmbTeams = addControl<QComboBox>(frame, QStringLiteral("cmbTeams"), {240, 1920, 4095, 315});
    m_cmdGenerate = addControl<QPushButton>(this, QStringLiteral("cmdGenerate"), {1935, 2745, 1335, 375},
                                            QStringLiteral("Exportieren"));
    m_cmdGenerate->setDefault(true);

    m_cmdCancel = addControl<QPushButton>(this, QStringLiteral("cmdCancel"), {3360, 2745, 1335, 375},
                                          QStringLiteral("Abbrechen"));

    // Below the export row, in the strip the window gained for it.
    m_cmdCalendar = addControl<QPushButton>(this, QStringLiteral("cmdCalendar"), {1935, 3225, 2760, 375},
                                            QStringLiteral("Spielplan als Kalender (.ics)"));
    m_cmdCalendar->setToolTip(QStringLiteral("Alle Spiele der Liga, oder der favorisierten Mannschaft, "
                                             "als Termine für einen Kalender"));
    connect(m_cmdCalendar, &QPushButton::clicked, this, &frmHTML::cmdCalendar_Click);

    // Leagues are added in order from 0, so each combo index equals its league index.
    for (int league = 0; league < LeagueCount; ++league)
        m_cmbLiga->addItem(LeagueName(league, false));

    // Connected before the first selection, so that setting the index below fills the dependent
    // lists.
    connect(m_cmbLiga, &QComboBox::currentIndexChanged, this, &frmHTML::cmbLiga_Click);
    connect(m_chkExportTable, &QCheckBox::toggled, this, &frmHTML::updateGenerate);
    connect(m_chkExportDay, &QCheckBox::toggled, this, &frmHTML::updateGenerate);
    connect(m_cmdGenerate, &QPushButton::clicked, this, &frmHTML::cmdGenerate_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // When the combo already shows this league, setCurrentIndex would emit no change signal, so
    // cmbLiga_Click is called directly instead.
    const int league = std::clamp<int>(m_session.currentLeague(), 0, LeagueCount - 1);
    if (m_cmbLiga->currentIndex() == league)
        cmbLiga_Click(league);
    else
        m_cmbLiga->setCurrentIndex(league);
    fillMatchdays(league);
    // A matchday index from the caller replaces the current matchday that cmbLiga_Click chose, but
    // only when it lies within the list.
    if (shownMatchdayIndex >= 0 && shownMatchdayIndex < m_cmbDay->count())
        m_cmbDay->setCurrentIndex(shownMatchdayIndex);
}

void frmHTML::cmbLiga_Click(int league)
{
    if (league < 0)
        return;
    m_cmbTeams->clear();
    // Entry 0 means no favourite, so the club index is the combo index minus one, and a stored -1
    // selects this entry.
    m_cmbTeams->addItem(QStringLiteral("< Keine >"));
    for (int club = 0; club < ClubSlots; ++club)
        if (!ClubName(league, club).isEmpty())
            m_cmbTeams->addItem(ClubName(league, club));

    // The stored favourite defaults to 0 and is kept between -1 and the last club entry. With 18
    // clubs listed the count is 19, so the range is -1 to 17.
    const int favourite = readIntSetting(m_store, SettingsSection::HTML, favouriteKey(league), 0, -1,
                                         int(m_cmbTeams->count()) - 2);
    m_cmbTeams->setCurrentIndex(favourite + 1);

    fillMatchdays(league);
    // CurrentMatchday is 1-based, so subtracting one gives the combo index. A value below 0 or
    // past the list leaves the selection as fillMatchdays left it.
    const int current = CurrentMatchday(m_session.season(), league, false, m_session.today()) - 1;
    if (current >= 0 && current < m_cmbDay->count())
        m_cmbDay->setCurrentIndex(current);
}

void frmHTML::fillMatchdays(int league)
{
    m_cmbDay->clear();
    // Matchdays are listed only up to the first one whose first match has no kick-off text; later
    // matchdays are not offered even if they have dates.
    for (int n = 1; n <= MatchdaySlots; ++n) {
        if (m_session.season()(0, league, n - 1).KickOff.isEmpty())
            break;
        m_cmbDay->addItem(QString::number(n) + QStringLiteral(". Spieltag"));
    }
}

void frmHTML::updateGenerate()
{
    // An export needs at least one of the two blocks selected.
    m_cmdGenerate->setEnabled(m_chkExportTable->isChecked() || m_chkExportDay->isChecked());
}

void frmHTML::cmdGenerate_Click()
{
    const int league = m_cmbLiga->currentIndex();
    const int day = m_cmbDay->currentIndex();
    // This is -1 when "< Keine >" is selected, which the HTML builders treat as no highlight.
    const int club = m_cmbTeams->currentIndex() - 1;
    if (league < 0 || day < 0) {
        m_prompts.message(QStringLiteral("Für diese Liga sind keine Spieltage vorhanden."), MessageIcon::Exclamation);
        return;
    }
    // The exported table uses the table kind the session holds for this league.
    const QString html = HtmlExportText(m_session.season(), league, day, club, m_chkExportTable->isChecked(),
                                        m_chkExportDay->isChecked(), m_serverHost, m_session.tableKind(league));

    clsCommonDialog dialog(m_dialogs);
    dialog.Filter = HtmlFilter;
    if (!dialog.ShowSave()) {
        ShowDialogError(dialog, m_prompts);
        return;
    }
    // Removes a doubled extension added by the save dialog; an empty name then ends the command
    // without a message.
    const QString fileName = RepairDoubledExtension(dialog.Filename);
    if (fileName.isEmpty())
        return;
    QString problem;
    if (!WriteHtmlExportFile(fileName, html, problem)) {
        m_prompts.message(problem, MessageIcon::Exclamation);
        return;
    }
    m_prompts.message(QStringLiteral("Daten erfolgreich nach \"") + fileName + QStringLiteral("\" exportiert."),
                      MessageIcon::Information);
    // The favourite is stored only after a successful write, and the dialog then closes.
    m_store.WriteSetting(SettingsSection::HTML, favouriteKey(league), QString::number(club));
    accept();
}

void frmHTML::cmdCalendar_Click()
{
    const int league = m_cmbLiga->currentIndex();
    const int club = m_cmbTeams->currentIndex() - 1;
    // An empty matchday list means the league has no fixtures to put in a calendar.
    if (league < 0 || m_cmbDay->count() == 0) {
        m_prompts.message(QStringLiteral("Für diese Liga sind keine Spieltage vorhanden."), MessageIcon::Exclamation);
        return;
    }
    clsCommonDialog dialog(m_dialogs);
    dialog.Filter = CalendarFilter;
    if (!dialog.ShowSave()) {
        ShowDialogError(dialog, m_prompts);
        return;
    }
    if (dialog.Filename.isEmpty())
        return;
    const QString fileName = CalendarFileName(dialog.Filename);
    QString problem;
    // The calendar covers all matchdays, so the matchday choice has no effect here; club -1
    // exports the whole league.
    if (!WriteWholeFile(fileName, FixturesCalendar(m_session.season(), league, club, m_session.now()), problem)) {
        m_prompts.message(problem, MessageIcon::Exclamation);
        return;
    }
    // The window stays open after a calendar export; only cmdGenerate_Click accepts the dialog.
    m_prompts.message(QStringLiteral("Spielplan erfolgreich nach \"") + fileName + QStringLiteral("\" exportiert."),
                      MessageIcon::Information);
}

} // namespace fux::ui
