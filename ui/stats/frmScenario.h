#pragma once

#include "core/League.h"
#include "core/ReachableRanks.h"
#include "ui/components/SecondaryWindow.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace fux::ui {

// The scenarios of one chart column: the best and the worst rank the club can
// still reach at the end of that matchday, each with the ending of every open
// match that gets it there.
class frmScenario final : public SecondaryWindow
{
    Q_OBJECT

public:
    frmScenario(LeagueId league, int club, const ExactReachableColumn &column, QWidget *opener = nullptr);

private:
    QLabel *m_title = nullptr;
    QPlainTextEdit *m_scenarios = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace fux::ui
