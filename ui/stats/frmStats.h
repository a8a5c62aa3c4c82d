#pragma once

#include "ui/components/SecondaryWindow.h"
#include "paint/ChartPainter.h"
#include "core/ReachableRanks.h"
#include "core/StatsChart.h"

#include <QHash>
#include <QImage>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;

namespace fux {
class Session;
class SettingsStore;
}

namespace fux::ui {

// The statistics window: the rank chart of one club of one league. The rank
// histories are computed once the window is visible; meanwhile the lists are
// disabled and "Lade Daten..." stands across the empty chart.
class frmStats final : public SecondaryWindow
{
    Q_OBJECT

public:
    frmStats(Session &session, SettingsStore &store, QWidget *owner = nullptr);
    ~frmStats() override;

    // What the chart area shows, and the drawing steps that made it.
    const QImage &chartImage() const { return m_image; }
    const ChartDrawing &lastDrawing() const { return m_lastDrawing; }
    bool isLoaded() const { return m_loaded; }
    // True while exact columns of the shown club are still being computed.
    bool isComputingExactly() const;
    // The exact column (0-based) of the shown club, computed now if needed;
    // what a click on that column shows.
    std::optional<ExactReachableColumn> exactColumn(int column);
    // Opens the scenario window of the column under x (pixels of the chart area).
    void showScenarioAt(int x);
    // Enters the open matches of one end of a column's scenario as own results
    // of the shown league, closes the window and asks for that matchday.
    void applyScenario(const ExactReachableColumn &column, bool best);

signals:
    // After every redraw of the chart.
    void chartDrawn();
    // A scenario was taken over: the main window shows league at matchday day.
    void matchdayRequested(fux::LeagueId league, int16_t day);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void fillTeams(LeagueId league);
    void Timer1_Timer();
    void cmbLiga_Click(int index);
    void cmbTeam_Click(int index);
    void drawChart(int club);
    void redraw();
    void chkExact_Click(bool checked);
    void computeExactColumns();
    bool prepareExact();

    Session &m_session;
    SettingsStore &m_store;
    QImage m_image;
    ChartPainter m_painter;
    StatsChart m_chart;
    ChartDrawing m_lastDrawing;
    QWidget *m_picture = nullptr;
    QLabel *m_loadData = nullptr;
    QComboBox *m_leagues = nullptr;
    QComboBox *m_teams = nullptr;
    QTimer *m_timer = nullptr;
    QCheckBox *m_chkExact = nullptr;
    // Computes the missing exact columns a few at a time between events.
    QTimer *m_exactTimer = nullptr;
    std::unique_ptr<ExactReachableRanks> m_exact;
    QHash<int, ExactReachableColumn> m_exactColumns; // of m_club
    ChartSeasonState m_state;
    int m_club = -1;
    LeagueId m_league = 0;
    bool m_loaded = false;
};

} // namespace fux::ui
