#pragma once

#include "core/League.h"
#include "core/ReachableRanks.h"
#include "ui/components/SecondaryWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace fux::ui {

// The scenarios of one chart column: the best and the worst rank the club can
// still reach at the end of that matchday, each with the ending of every open
// match that gets it there. Either scenario can be taken over as own results.
class frmScenario final : public SecondaryWindow
{
    Q_OBJECT

public:
    // What exec() returns when the user takes a scenario over.
    static constexpr int Apply = 2;

    frmScenario(LeagueId league, int club, const ExactReachableColumn &column, QWidget *opener = nullptr);

    // The scenario the option buttons select: the best one, else the worst.
    bool bestChosen() const;

private:
    void followChoice();

    ExactReachableColumn m_column;
    QLabel *m_title = nullptr;
    QPlainTextEdit *m_scenarios = nullptr;
    QRadioButton *m_best = nullptr;
    QRadioButton *m_worst = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace fux::ui
