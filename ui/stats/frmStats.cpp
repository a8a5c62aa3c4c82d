/*
 * Statistics window that draws a club's rank chart and, optionally, the exact reachable ranks of
 * each remaining matchday, whose columns open a scenario dialog on click. Loading is deferred:
 * showEvent starts a short timer whose tick builds the rank histories and selects the session's
 * league; until then the lists are disabled and m_loaded is false. A league choice fills the clubs
 * and restores a remembered one; a club choice draws the chart. Exact columns are computed in time
 * slices on a zero-interval timer and cached in m_exactColumns. drawChart drops that cache when
 * the club, league or current matchday changes.
 */
#include "ui/stats/frmStats.h"

#include "core/RankHistory.h"
#include "core/ScenarioGoals.h"
#include "core/Session.h"
#include "data/io/OwnResultsStore.h"
#include "data/io/SeasonCache.h"
#include "ui/stats/frmScenario.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/WidgetPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace fux::ui {

namespace {
// Chart size in twips; the image gets the pixel size through twips().
constexpr int ChartWidth = 8775;  // twips
constexpr int ChartHeight = 3855; // twips

// Shows the chart image; the image keeps the drawing between repaints.
class ChartArea final : public QWidget
{
public:
    ChartArea(const QImage &image, QWidget *parent)
        : QWidget(parent)
        , m_image(image)
    {
    }

    // Set by the window; gets the click's x in widget pixels.
    std::function<void(int x)> clicked;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && clicked)
            clicked(int(event->position().x()));
    }

private:
    // Holds a reference, so the window's image must outlive this widget.
    const QImage &m_image;
};

// Time one round of exact columns may take before the window paints again.
constexpr int ExactSliceMs = 15;
} // namespace

frmStats::frmStats(Session &session, SettingsStore &store, QWidget *owner)
    : SecondaryWindow(QStringLiteral("Statistiken"), QSize(9015, 4815), owner)
    , m_session(session)
    , m_store(store)
    , m_image(twips(ChartWidth), twips(ChartHeight), QImage::Format_RGB32)
    , m_painter(m_image)
    , m_chart(m_painter, session.zoneColours(), session.rankHistory())
{
    setObjectName(QStringLiteral("frmStats"));
    // The places in twips are made for the classic 8 pt dialog face: this
    // window asks for the classic fonts first, the window font's family last.
    QFont dialogFont = font();
    // Families are tried in the order given.
    dialogFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    // Chart background and ink come from the palette's base and text colours.
    m_painter.setColours(palette().color(QPalette::Base), palette().color(QPalette::Text));

    m_picture = addControl<ChartArea>(this, QStringLiteral("Picture1"), {120, 120, ChartWidth, ChartHeight}, m_image);
    m_loadData = addControl<QLabel>(m_picture, QStringLiteral("lblLoadData"), {0, 1680, ChartWidth, 255},
                                    QStringLiteral("Lade Daten..."));
    m_loadData->setAlignment(Qt::AlignCenter);
    QFont loadFont;
    loadFont.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    loadFont.setPointSizeF(11.25);
    loadFont.setBold(true);
    m_loadData->setFont(loadFont);

    addControl<QLabel>(this, QStringLiteral("Label1"), {120, 4140, 735, 255}, QStringLiteral("Auswahl:"));
    m_leagues = addControl<QComboBox>(this, QStringLiteral("cmbLiga"), {840, 4080, 1815, 315});
    m_teams = addControl<QComboBox>(this, QStringLiteral("cmbTeam"), {2760, 4080, 2535, 315});
    addControl<QLabel>(this, QStringLiteral("Label2"), {5400, 4080, 3495, 255},
                       QStringLiteral("Mögliche Platzierungen sind dunkel hinterlegt"));

    // Below the selection row, in the strip the window gained for it.
    m_chkExact = addControl<QCheckBox>(this, QStringLiteral("chkExact"), {120, 4470, 3495, 255},
                                       QStringLiteral("Exakt berechnen"));
    // Only the stored value "1" checks the box.
    m_chkExact->setChecked(m_store.ReadSetting(SettingsSection::HTML, KeyExactRanks) == QLatin1String("1"));
    connect(m_chkExact, &QCheckBox::toggled, this, &frmStats::chkExact_Click);
    // m_picture is held as a plain widget pointer; the cast reaches the ChartArea's callback.
    static_cast<ChartArea *>(m_picture)->clicked = [this](int x) { showScenarioAt(x); };

    m_exactTimer = new QTimer(this);
    m_exactTimer->setObjectName(QStringLiteral("tmrExact"));
    // Zero interval: a slice runs whenever the event loop is free, so painting and input go on
    // between slices.
    m_exactTimer->setInterval(0);
    connect(m_exactTimer, &QTimer::timeout, this, &frmStats::computeExactColumns);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Even a 1 ms timer fires only from the event loop, after the pending show and paint.
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &frmStats::Timer1_Timer);

    for (LeagueId league = 0; league < LeagueCount; ++league)
        m_leagues->addItem(LeagueName(league, false));
    connect(m_leagues, &QComboBox::currentIndexChanged, this, &frmStats::cmbLiga_Click);
    connect(m_teams, &QComboBox::currentIndexChanged, this, &frmStats::cmbTeam_Click);
    // Starts in the unloaded state; the data comes with the first show.
    Form_Load();
}

frmStats::~frmStats() = default;

void frmStats::Form_Load()
{
    {
        const QSignalBlocker block(m_leagues);
        // Blocked so that clearing the selection does not run cmbLiga_Click before loading.
        m_leagues->setCurrentIndex(-1);
    }
    fillTeams(m_session.currentLeague());
    {
        const QSignalBlocker block(m_teams);
        m_teams->setCurrentIndex(-1);
    }
    m_leagues->setEnabled(false);
    m_teams->setEnabled(false);
    m_loadData->show();
    // Drops the last drawing, exact results and club, so a reopening draws nothing stale.
    m_lastDrawing.clear();
    m_exactTimer->stop();
    m_exact.reset();
    m_exactColumns.clear();
    m_club = -1;
    m_image.fill(palette().color(QPalette::Base));
    m_picture->update();
    // Stays false until Timer1_Timer finishes; chkExact_Click and chart clicks do nothing
    // meanwhile.
    m_loaded = false;
}

void frmStats::fillTeams(LeagueId league)
{
    const QSignalBlocker block(m_teams);
    m_teams->clear();
    for (int club = 0; club < ClubSlots; ++club) {
        if (!ClubName(league, club).isEmpty())
            m_teams->addItem(ClubName(league, club), club);
    }
}

void frmStats::showEvent(QShowEvent *event)
{
    SecondaryWindow::showEvent(event);
    // Spontaneous shows, such as a restore from minimised, keep the current content.
    if (event->spontaneous())
        return;
    // Every opening starts afresh from the season data of that moment.
    if (m_loaded)
        Form_Load();
    // The rank histories take a while: start them once the window can be seen.
    m_timer->start();
}

void frmStats::Timer1_Timer()
{
    m_timer->stop();
    // Closed before the first tick: nothing to load for.
    if (!isVisible())
        return;
    // The callback processes events during the build, so the window stays responsive.
    BuildRankHistory(m_session.season(), m_session.rankHistory(), [] { QCoreApplication::processEvents(); });
    const LeagueId league = m_session.currentLeague();
    // Setting the index the list already has emits no change, so the handler is called directly.
    if (m_leagues->currentIndex() == league)
        cmbLiga_Click(league);
    else
        m_leagues->setCurrentIndex(league);
    m_leagues->setEnabled(true);
    m_teams->setEnabled(true);
    m_loadData->hide();
    m_loaded = true;
}

void frmStats::cmbLiga_Click(int index)
{
    if (index < 0 || index >= LeagueCount)
        return;
    m_league = index;
    fillTeams(m_league);
    {
        const QSignalBlocker block(m_teams);
        // "-1" (no favourite) or an index the list does not have chooses no club.
        const QString remembered = m_store.ReadSetting(SettingsSection::HTML, favouriteKey(m_league), QStringLiteral("0"));
        m_teams->setCurrentIndex(settingToInt(remembered, -1, -1, m_teams->count() - 1));
    }
    cmbTeam_Click(m_teams->currentIndex());
}

void frmStats::cmbTeam_Click(int index)
{
    // itemData holds the club number, because fillTeams skips empty slots: index 3 can be club 5.
    drawChart(index >= 0 ? m_teams->itemData(index).toInt() : -1);
    if (index >= 0)
        m_store.WriteSetting(SettingsSection::HTML, favouriteKey(m_league), QString::number(index));
}

void frmStats::drawChart(int club)
{
    m_state = ChartStateFor(m_session.season(), m_league, m_session.today());
    // Cached exact results survive a redraw only while club, league and current matchday stay the
    // same.
    if (club != m_club || !m_exact || m_exact->league() != m_league || m_exact->cur() != m_state.cur) {
        m_exactColumns.clear();
        m_exact.reset();
    }
    m_club = club;
    redraw();
    if (m_chkExact->isChecked() && prepareExact())
        m_exactTimer->start();
}

void frmStats::redraw()
{
    ExactColumnLookup lookup;
    if (m_chkExact->isChecked() && m_club >= 0) {
        // Columns not yet computed return nothing, so a redraw shows the exact ranks found so far.
        lookup = [this](int column) -> std::optional<ExactColumnRanks> {
            const auto found = m_exactColumns.constFind(column);
            if (found == m_exactColumns.constEnd())
                return std::nullopt;
            return ExactColumnRanks{found->ranks(), found->proven()};
        };
    }
    m_lastDrawing = m_chart.Draw(m_league, m_club, m_state, lookup);
    m_painter.execute(m_lastDrawing);
    m_picture->update();
    emit chartDrawn();
}

bool frmStats::prepareExact()
{
    // Without a club or fixtures there is nothing to compute exactly.
    if (m_club < 0 || !m_state.hasFixtures)
        return false;
    if (!m_exact)
        m_exact = std::make_unique<ExactReachableRanks>(m_session.season(), m_league, m_state.cur);
    return true;
}

bool frmStats::isComputingExactly() const
{
    return m_exactTimer->isActive();
}

void frmStats::chkExact_Click(bool checked)
{
    m_store.WriteSetting(SettingsSection::HTML, KeyExactRanks, checked ? QStringLiteral("1") : QStringLiteral("0"));
    if (!m_loaded)
        return;
    // Stopped first: computing resumes below only when checked and possible.
    m_exactTimer->stop();
    redraw();
    if (checked && prepareExact())
        m_exactTimer->start();
}

void frmStats::computeExactColumns()
{
    // The state can change between ticks; any of these ends the computing.
    if (!m_exact || m_club < 0 || !m_chkExact->isChecked()) {
        m_exactTimer->stop();
        return;
    }
    QElapsedTimer slice;
    slice.start();
    bool missing = false;
    // From the current matchday, at least 0, to the last; cached columns are skipped. If 15 ms
    // pass after three new columns, missing is set and the next tick goes on.
    for (int column = std::max<int>(m_state.cur, 0); column < MatchdayCount(m_league); ++column) {
        if (m_exactColumns.contains(column))
            continue;
        if (slice.elapsed() >= ExactSliceMs) {
            missing = true;
            break;
        }
        exactColumn(column);
    }
    // The timer stops only once every column is cached; each slice redraws to show progress.
    if (!missing)
        m_exactTimer->stop();
    redraw();
}

std::optional<ExactReachableColumn> frmStats::exactColumn(int column)
{
    // Columns before the current matchday or past the last one have no exact result.
    if (column < m_state.cur || column >= MatchdayCount(m_league) || !prepareExact())
        return std::nullopt;
    const auto found = m_exactColumns.constFind(column);
    if (found != m_exactColumns.constEnd())
        return *found;
    const ExactReachableColumn computed = m_exact->column(m_club, column);
    m_exactColumns.insert(column, computed);
    return computed;
}

void frmStats::showScenarioAt(int x)
{
    if (!m_loaded)
        return;
    // The click's pixels become twips at 15 per pixel, the unit columnAt takes.
    const std::optional<ExactReachableColumn> column = exactColumn(m_chart.columnAt(m_league, x * 15.0));
    if (!column)
        return;
    frmScenario window(m_league, m_club, *column, this);
    // Close returns Accepted, so nothing is applied.
    if (window.exec() == frmScenario::Apply)
        applyScenario(*column, window.bestChosen());
}

void frmStats::applyScenario(const ExactReachableColumn &column, bool best)
{
    const ScenarioScores scores = ScenarioGoals(m_session.season(), m_league, m_club, column.column,
                                                best ? column.best : column.worst, best, m_session.today());
    // Empty scores leave the season unchanged and the window open.
    if (scores.isEmpty())
        return;
    ApplyOwnScores(m_store, m_session.season(), m_league, scores);
    SaveCache(m_store, m_session.season(), m_league);
    m_session.notifySeasonChanged(m_league);
    // Closed before the request, which names the matchday after the column: column 0 gives
    // matchday 1.
    accept();
    emit matchdayRequested(m_league, int16_t(column.column + 1));
}

} // namespace fux::ui
