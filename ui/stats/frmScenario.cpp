/*
 * Dialog for one chart column's best and worst rank scenarios, shown as read-only text with two
 * option buttons choosing one. The apply button ends exec with Apply, and the caller then reads
 * bestChosen to know which scenario to take over. The close button accepts, so exec then returns
 * QDialog::Accepted instead. followChoice enables the apply button only while the chosen scenario
 * has a non-empty witness.
 */
#include "ui/stats/frmScenario.h"

#include "core/ScenarioText.h"
#include "ui/components/WidgetPlacement.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace fux::ui {

frmScenario::frmScenario(LeagueId league, int club, const ExactReachableColumn &column, QWidget *opener)
    : SecondaryWindow(QStringLiteral("Szenario"), QSize(6000, 5730), opener)
    , m_column(column)
{
    setObjectName(QStringLiteral("frmScenario"));
    m_title = addControl<QLabel>(this, QStringLiteral("lblTitle"), {120, 120, 5760, 255},
                                 ScenarioTitle(league, club, column.column));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);

    m_scenarios = addControl<QPlainTextEdit>(this, QStringLiteral("txtScenario"), {120, 480, 5760, 4260});
    m_scenarios->setReadOnly(true);
    // Without wrapping, each line stays on one row and long lines scroll sideways.
    m_scenarios->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_scenarios->setPlainText(ScenarioText(league, column));

    m_best = addControl<QRadioButton>(this, QStringLiteral("optBest"), {120, 4860, 2760, 255},
                                      QStringLiteral("Bestmöglicher Platz"));
    m_worst = addControl<QRadioButton>(this, QStringLiteral("optWorst"), {3000, 4860, 2880, 255},
                                       QStringLiteral("Schlechtestmöglicher Platz"));
    m_best->setChecked(true);
    // Only the best button is connected: toggled fires on both checking and unchecking, so
    // choosing worst raises it too.
    connect(m_best, &QRadioButton::toggled, this, &frmScenario::followChoice);

    m_apply = addControl<QPushButton>(this, QStringLiteral("cmdApply"), {1440, 5250, 2880, 375},
                                      QStringLiteral("Als eigene Ergebnisse übernehmen"));
    m_apply->setToolTip(QStringLiteral("Trägt die offenen Spiele des gewählten Szenarios als eigene Ergebnisse ein "
                                       "und zeigt den Spieltag im Hauptfenster"));
    // done(Apply) returns 2, apart from Accepted (1) and Rejected (0).
    connect(m_apply, &QPushButton::clicked, this, [this] { done(Apply); });

    m_close = addControl<QPushButton>(this, QStringLiteral("cmdClose"), {4440, 5250, 1440, 375},
                                      QStringLiteral("Schließen"));
    // Enter closes the dialog rather than applying a scenario.
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Sets the apply button for the preselected best scenario.
    followChoice();
}

bool frmScenario::bestChosen() const
{
    return m_best->isChecked();
}

void frmScenario::followChoice()
{
    // A scenario without open matches has nothing to take over.
    m_apply->setEnabled(!(bestChosen() ? m_column.best : m_column.worst).witness.isEmpty());
}

} // namespace fux::ui
