#pragma once

#include "core/CrossTable.h"
#include "core/League.h"
#include "ui/components/SecondaryWindow.h"

#include <cstdint>

class QTableWidget;
class QPushButton;

namespace fux::ui {

// The results matrix of one league: home clubs down, away clubs across, in
// the order of the shown table; each cell the result, or the kick-off date of
// a match still to come. A double click on a cell closes the window and asks
// the main window for that match's matchday.
class frmCrossTable final : public SecondaryWindow
{
    Q_OBJECT

public:
    frmCrossTable(LeagueId league, const CrossTable &cross, QWidget *opener = nullptr);

    // The matchday (1-based) the double-clicked cell belongs to; 0 when none.
    int16_t chosenMatchday() const { return m_chosen; }

private:
    void fill();
    void fitToGrid();
    void cellDoubleClicked(int row, int column);

    LeagueId m_league;
    CrossTable m_cross;
    QTableWidget *m_table = nullptr;
    QPushButton *m_close = nullptr;
    int16_t m_chosen = 0;
};

} // namespace fux::ui
