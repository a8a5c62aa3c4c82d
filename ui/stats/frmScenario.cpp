#include "ui/stats/frmScenario.h"

#include "core/ScenarioText.h"
#include "ui/components/WidgetPlacement.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fux::ui {

frmScenario::frmScenario(LeagueId league, int club, const ExactReachableColumn &column, QWidget *opener)
    : SecondaryWindow(QStringLiteral("Szenario"), QSize(6000, 5400), opener)
{
    setObjectName(QStringLiteral("frmScenario"));
    m_title = addControl<QLabel>(this, QStringLiteral("lblTitle"), {120, 120, 5760, 255},
                                 ScenarioTitle(league, club, column.column));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);

    m_scenarios = addControl<QPlainTextEdit>(this, QStringLiteral("txtScenario"), {120, 480, 5760, 4260});
    m_scenarios->setReadOnly(true);
    m_scenarios->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_scenarios->setPlainText(ScenarioText(league, column));

    m_close = addControl<QPushButton>(this, QStringLiteral("cmdClose"), {4440, 4920, 1440, 375},
                                      QStringLiteral("Schließen"));
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace fux::ui
