#pragma once

#include "ui/components/SecondaryWindow.h"
#include "paint/ChartPainter.h"
#include "core/StatsChart.h"

#include <QImage>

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

signals:
    // After every redraw of the chart.
    void chartDrawn();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void fillTeams(LeagueId league);
    void Timer1_Timer();
    void cmbLiga_Click(int index);
    void cmbTeam_Click(int index);
    void drawChart(int club);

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
    LeagueId m_league = 0;
    bool m_loaded = false;
};

} // namespace fux::ui
