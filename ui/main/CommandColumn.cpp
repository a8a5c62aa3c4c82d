/*
 * Builds the right-hand command column from top to bottom with a running twips cursor and wires
 * each button's click to a signal of its own. Two flags decide which data-dependent controls are
 * enabled. setDayMenuOpen and setDataReady each store their flag and then recompute every state in
 * applyStates, so the two calls may come in any order. The labels for the matchday, the
 * own-results note and the season are filled from outside through the show and set methods.
 */
#include "ui/main/CommandColumn.h"

#include "ui/components/WidgetGeometry.h"
#include "ui/main/MainWindowControls.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace fux::ui {

CommandColumn::CommandColumn(QWidget *parent)
    : QWidget(parent)
{
    // The gaps between the buttons are the window's free area: moves over
    // them go on to the window.
    setMouseTracking(true);

    // next returns the current top and moves it down by the height plus a 45-twip gap. The first
    // button starts at 0, the second at ButtonHeight + 45.
    int top = 0;
    auto next = [&top](int height) {
        const int at = top;
        top += height + 45;
        return at;
    };
    // Each button takes the column's full width; the height defaults to ButtonHeight.
    auto button = [&](const char *name, const char *caption, const char *toolTip, int height = ButtonHeight) {
        return addButton(this, QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(toolTip), 0,
                         next(height), Width, height);
    };
    m_cmdInfo = button("cmdInfo", "Info", "Info über FUX");
    m_cmdReportBug = button("cmdReportBug", "Fehler melden...", "Fehler zum Programm melden");
    m_cmdPreferences = button("cmdPreferences", "Einstellungen...", "Einstellungen zum Programm");
    m_cmdExport = button("cmdExport", "Daten im-/exportieren...",
                         "Daten und Einstellungen von Datei importieren bzw. in Datei exportieren");
    m_cmdUpdateProgram = button("cmdUpdateProgram", "Update suchen...", "Neue Updates des Programms suchen");
    m_cmdHTMLExport = button("cmdHTMLExport", "HTML-Export...", "Export von Tabelle und Spieltag für HTML-Seiten");

    // An extra 180 twips set the two lists apart from the command group above.
    top += 180;
    m_cmbLiga = new QComboBox(this);
    // Index 1 here, while the day menu panel names its own copies with index 0, so the two copies
    // keep distinct names; the same holds for cmdDownloadDays.
    m_cmbLiga->setObjectName(indexedName("cmbLiga", 1));
    placeTwips(m_cmbLiga, 0, next(ButtonHeight), Width, ButtonHeight);
    m_cmbDays = new QComboBox(this);
    m_cmbDays->setObjectName(indexedName("cmbDays", 1));
    m_cmbDays->setMaxVisibleItems(20);
    placeTwips(m_cmbDays, 0, next(ButtonHeight), Width, ButtonHeight);

    top += 90;
    m_cmdShowCurTable = button("cmdShowCurTable", "Aktuelle Tabelle", "Tabelle zu aktuellem Spieltag anzeigen");
    m_cmdDownloadDays = addButton(this, indexedName("cmdDownloadDays", 0),
                                  QStringLiteral("Aktuellste Daten aus dem Internet laden"),
                                  QStringLiteral("Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"), 0,
                                  next(TallButtonHeight), Width, TallButtonHeight);
    m_cmdPrintTable = button("cmdPrintTable", "Tabelle drucken...", "Aktuelle Tabelle drucken lassen");
    m_cmdStatistics = button("cmdStatistics", "Statistiken...", "Statistiken zu Spieltag und Mannschaften aufrufen");
    // Default from the start; applyStates withdraws the default while the day menu is open.
    m_cmdShowCurTable->setDefault(true);

    QFont bold = font();
    bold.setBold(true);
    // Placed from the cursor after the last button: the matchday 180 twips below it, the note 480
    // twips below it.
    m_lblCurDay = addLabel(this, QStringLiteral("lblCurDay"), QString(), 0, top + 180, Width, 255);
    m_lblCurDay->setToolTip(QStringLiteral("Spieltag der Tabelle"));
    m_lblCurDay->setFont(bold);
    // The status panel is too narrow for the whole note; here it is read in full.
    m_lblOwnResults = addLabel(this, QStringLiteral("lblOwnResults"), QString(), 0, top + 480, Width, 450);
    m_lblOwnResults->setWordWrap(true);
    m_lblOwnResults->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The season label ignores the cursor. It lines up with table row 18, taken into the column's
    // own coordinates by subtracting Top.
    m_lblSaison = new EnlargedLabel(1.6, this);
    m_lblSaison->setObjectName(QStringLiteral("lblSaison"));
    placeTwips(m_lblSaison, 0, TableRowTop(18) - Top, Width, 645);
    m_lblSaison->setAlignment(Qt::AlignCenter);
    m_lblSaison->setFont(bold);

    connect(m_cmdInfo, &QPushButton::clicked, this, &CommandColumn::infoClicked);
    connect(m_cmdReportBug, &QPushButton::clicked, this, &CommandColumn::reportBugClicked);
    connect(m_cmdPreferences, &QPushButton::clicked, this, &CommandColumn::preferencesClicked);
    connect(m_cmdExport, &QPushButton::clicked, this, &CommandColumn::exportClicked);
    connect(m_cmdUpdateProgram, &QPushButton::clicked, this, &CommandColumn::updateProgramClicked);
    connect(m_cmdHTMLExport, &QPushButton::clicked, this, &CommandColumn::htmlExportClicked);
    connect(m_cmdShowCurTable, &QPushButton::clicked, this, &CommandColumn::currentTableClicked);
    connect(m_cmdDownloadDays, &QPushButton::clicked, this, &CommandColumn::downloadClicked);
    connect(m_cmdPrintTable, &QPushButton::clicked, this, &CommandColumn::printTableClicked);
    connect(m_cmdStatistics, &QPushButton::clicked, this, &CommandColumn::statisticsClicked);
}

QList<QWidget *> CommandColumn::tabOrder() const
{
    return {m_cmdInfo, m_cmdReportBug, m_cmdPreferences, m_cmdExport, m_cmdUpdateProgram, m_cmdHTMLExport,
            m_cmbLiga, m_cmbDays, m_cmdShowCurTable, m_cmdDownloadDays, m_cmdPrintTable, m_cmdStatistics};
}

void CommandColumn::setDayMenuOpen(bool open)
{
    m_dayMenuOpen = open;
    applyStates();
    // These stay usable by mouse while the menu is open, but Tab passes them by.
    for (QPushButton *button : {m_cmdInfo, m_cmdPreferences, m_cmdUpdateProgram})
        button->setFocusPolicy(open ? Qt::ClickFocus : Qt::StrongFocus);
    // Closing hands the keyboard back to Aktuelle Tabelle; opening leaves the focus where it is.
    if (!open)
        m_cmdShowCurTable->setFocus();
}

void CommandColumn::setDataReady(bool ready)
{
    m_dataReady = ready;
    applyStates();
}

void CommandColumn::applyStates()
{
    // The lists and table commands need a closed menu and ready data; the two export buttons need
    // only ready data. Info, bug report, options and update are not touched here.
    const bool closedAndReady = !m_dayMenuOpen && m_dataReady;
    for (QWidget *control : std::initializer_list<QWidget *>{m_cmbDays, m_cmbLiga, m_cmdShowCurTable,
                                                              m_cmdDownloadDays, m_cmdPrintTable, m_cmdStatistics})
        control->setEnabled(closedAndReady);
    // The default follows only the menu: during a load the button stays default, but
    // clickDefaultButton refuses it because it is disabled.
    m_cmdShowCurTable->setDefault(!m_dayMenuOpen);
    for (QPushButton *button : {m_cmdHTMLExport, m_cmdExport})
        button->setEnabled(m_dataReady);
}

bool CommandColumn::clickDefaultButton()
{
    // Returns false, clicking nothing, while the menu is open or data is loading.
    if (!m_cmdShowCurTable->isDefault() || !m_cmdShowCurTable->isEnabled())
        return false;
    m_cmdShowCurTable->click();
    return true;
}

void CommandColumn::showMatchdayNumber(int16_t day)
{
    // A day of 0 or below clears the label; day 5 shows "<-  5. Spieltag  ".
    m_lblCurDay->setText(day > 0 ? QStringLiteral("<-  ") + QString::number(day) + QStringLiteral(". Spieltag  ")
                                 : QString());
}

void CommandColumn::setSeasonText(const QString &text)
{
    m_lblSaison->setText(text);
}

void CommandColumn::showOwnResultsNote(const QString &note)
{
    m_lblOwnResults->setText(note);
    // An empty note also empties the tooltip.
    m_lblOwnResults->setToolTip(note);
}

} // namespace fux::ui
