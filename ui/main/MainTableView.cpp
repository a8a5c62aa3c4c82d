#include "ui/main/MainTableView.h"

#include "core/Standings.h"
#include "paint/ClubBadge.h"
#include "paint/Colours.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/main/MainWindowControls.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QFrame>
#include <QLabel>

namespace fux::ui {

namespace {

constexpr int RowHeight = 285;
constexpr int HeaderHeight = 240;

struct Column
{
    int left;
    int width;
    Qt::Alignment align;
};

// In window twips.
const Column RankColumn{330, 255, Qt::AlignRight | Qt::AlignVCenter};
const Column TeamColumn{960, 2640, Qt::AlignLeft | Qt::AlignVCenter};
const Column DaysColumn{3600, 420, Qt::AlignCenter};
const Column WonColumn{4020, 360, Qt::AlignCenter};
const Column DrawColumn{4380, 360, Qt::AlignCenter};
const Column LostColumn{4740, 360, Qt::AlignCenter};
const Column GoalPlusColumn{5100, 345, Qt::AlignRight | Qt::AlignVCenter};
const Column ColonColumn{5445, 90, Qt::AlignCenter};
const Column GoalMinusColumn{5535, 345, Qt::AlignLeft | Qt::AlignVCenter};
const Column DiffColumn{5880, 420, Qt::AlignCenter};
const Column PointsColumn{6300, 405, Qt::AlignCenter};

} // namespace

MainTableView::MainTableView(QWidget *parent)
    : QWidget(parent)
{
    // The gaps between the rows are the window's free area: moves over them
    // go on to the window.
    setMouseTracking(true);
    createHeader();
    createRows();
    createPictures();
    createContextMenuActions();
}

QLabel *MainTableView::addWindowLabel(const QString &name, const QString &text, int left, int top, int width,
                                      int height)
{
    return addLabel(this, name, text, left - Left, top - Top, width, height);
}

void MainTableView::createHeader()
{
    struct Header
    {
        const char *caption;
        const char *toolTip;
        Column column;
    };
    const Header headers[] = {
        {" PLATZ", nullptr, {TableLeft, 690, Qt::AlignLeft | Qt::AlignVCenter}},
        {"MANNSCHAFT", nullptr, TeamColumn},
        {"SP", "Spiele", DaysColumn},
        {"S", "Siege", WonColumn},
        {"U", "Unentschieden", DrawColumn},
        {"N", "Niederlagen", LostColumn},
        {"TORE", nullptr, {GoalPlusColumn.left, 780, Qt::AlignCenter}},
        {"DIFF", "Tordifferenz", DiffColumn},
        {"PKT", "Punkte", PointsColumn},
    };
    QFont headerFont = font();
    headerFont.setBold(true);
    for (int i = 0; i < int(std::size(headers)); ++i) {
        const Header &h = headers[i];
        QLabel *label = addWindowLabel(indexedName("Label6", i), QString::fromUtf8(h.caption), h.column.left, Top,
                                       h.column.width, HeaderHeight);
        label->setAlignment(h.column.align);
        label->setFont(headerFont);
        if (h.toolTip)
            label->setToolTip(QString::fromUtf8(h.toolTip));
        m_headerLabels[i] = label;
    }
    // Right of "MANNSCHAFT", in the team column's free end.
    m_tableKind = addWindowLabel(QStringLiteral("lblTableKind"), QString(), 2160, Top, 1380, HeaderHeight);
    m_tableKind->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont kindFont = font();
    kindFont.setItalic(true);
    m_tableKind->setFont(kindFont);
    m_tableKind->hide();
}

void MainTableView::createContextMenuActions()
{
    m_kindActions = new QActionGroup(this);
    for (const TableKind kind : TableKinds()) {
        auto *action = new QAction(TableKindName(kind), m_kindActions);
        action->setCheckable(true);
        action->setChecked(kind == TableKind::Overall);
        action->setToolTip(TableKindDescription(kind));
        action->setData(int(kind));
        connect(action, &QAction::triggered, this, [this, kind] { emit tableKindChosen(kind); });
    }
    m_crossTableAction = new QAction(QStringLiteral("Kreuztabelle..."), this);
    connect(m_crossTableAction, &QAction::triggered, this, &MainTableView::crossTableRequested);
}

QList<QAction *> MainTableView::contextMenuActions() const
{
    return m_kindActions->actions() << m_crossTableAction;
}

void MainTableView::setTableKind(TableKind kind)
{
    m_kind = kind;
    for (QAction *action : m_kindActions->actions())
        action->setChecked(action->data().toInt() == int(kind));
    m_tableKind->setText(kind == TableKind::Overall ? QString() : TableKindTitle(kind));
    m_tableKind->setToolTip(TableKindDescription(kind));
    m_tableKind->setVisible(kind != TableKind::Overall);
}

void MainTableView::showMinusPointsMark(LeagueId league)
{
    // The deduction counts in the overall table alone.
    m_minusPointsMark->setVisible(league == DeductionLeague && m_kind == TableKind::Overall);
}

void MainTableView::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setToolTipsVisible(true);
    menu->addActions(m_kindActions->actions());
    menu->addSeparator();
    menu->addAction(m_crossTableAction);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void MainTableView::createRows()
{
    QFont pointsFont = font();
    pointsFont.setBold(true);
    for (int r = 0; r < RowCount; ++r) {
        TableRow &row = m_rows[r];
        const int top = TableRowTop(r);
        row.lineBack = addWindowLabel(indexedName("lblLineBack", r), QString(), TableLeft, top, TableWidth,
                                      RowHeight);
        row.lineBack->setAutoFillBackground(true);
        auto cell = [&](const char *name, const Column &column, const QString &text = {}) {
            QLabel *label = addWindowLabel(indexedName(name, r), text, column.left, top, column.width, RowHeight);
            label->setAlignment(column.align);
            label->setTextFormat(Qt::PlainText);
            return label;
        };
        row.rank = cell("lblTRank", RankColumn);
        row.team = cell("lblTeam", TeamColumn);
        row.days = cell("lblTDays", DaysColumn);
        row.won = cell("lblTWon", WonColumn);
        row.draw = cell("lblTDraw", DrawColumn);
        row.lost = cell("lblTLost", LostColumn);
        row.goalPlus = cell("lblTGoalPlus", GoalPlusColumn);
        row.colon = cell("Label14", ColonColumn, QStringLiteral(":"));
        row.goalMinus = cell("lblTGoalMinus", GoalMinusColumn);
        row.goalDiff = cell("lblTGoalDiff", DiffColumn);
        row.points = cell("lblTPoints", PointsColumn);
        row.points->setFont(pointsFont);
        row.diff = addWindowLabel(indexedName("imgDiff", r), QString(), 165, top + 68, 150, 150);
        for (QLabel *label : row.hoverControls())
            trackMouse(label, this);
    }
}

void MainTableView::createPictures()
{
    // Never shown: the rows' pictures are copied from these.
    for (int i = 0; i < int(m_rankChangePictures.size()); ++i) {
        m_rankChangePictures[i] = addLabel(this, indexedName("Image4", i), QString(), 0, 0, 150, 150);
        m_rankChangePictures[i]->hide();
    }
    paintRankChangePictures();

    for (int i = 0; i < int(m_teamLogos.size()); ++i) {
        m_teamLogos[i] = addWindowLabel(indexedName("imgTeam", i), QString(), 600, TableRowTop(0), RowHeight,
                                        RowHeight);
        m_teamLogos[i]->setAlignment(Qt::AlignCenter);
        m_teamLogos[i]->hide();
    }

    QFont pointsFont = font();
    pointsFont.setBold(true);
    // Placed right after the points it marks (showTable): at the column's
    // edge it would stand as near to "<-  34. Spieltag" beside the table as
    // to its points and read as part of that.
    m_minusPointsMark = addWindowLabel(QStringLiteral("lblMinusPoints"), QStringLiteral("*"),
                                       PointsColumn.left + PointsColumn.width, TableRowTop(0), 120, RowHeight);
    m_minusPointsMark->setToolTip(QStringLiteral("%1 Punkte Abzug").arg(DeductionPoints));
    QPalette red = m_minusPointsMark->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_minusPointsMark->setPalette(red);
    m_minusPointsMark->setFont(pointsFont);
    m_minusPointsMark->hide();

    m_rowMarker = new QFrame(this);
    m_rowMarker->setObjectName(QStringLiteral("Shape1"));
    m_rowMarker->setFrameShape(QFrame::Box);
    m_rowMarker->setLineWidth(1);
    m_rowMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeTwips(m_rowMarker, TableLeft - Left, TableRowTop(0) - Top, TableWidth, RowHeight);
}

void MainTableView::showLeague(LeagueId league, const Standings &table, const ZoneColourTable &zones)
{
    for (QLabel *logo : m_teamLogos)
        logo->hide();
    showMinusPointsMark(league);

    for (int r = 0; r < RowCount; ++r) {
        const int club = table.clubAtRank(league, r + 1);
        if (club < 0)
            continue;
        showTeamLogo(league, r, r);
        const TableRow &row = m_rows[r];
        QPalette band = row.lineBack->palette();
        band.setColor(QPalette::Window, ColourFromNumber(ColourNumber(zones(league, r))));
        row.lineBack->setPalette(band);
        const bool named = !table(league, club).Name.isEmpty();
        for (QLabel *label : row.hoverControls())
            label->setVisible(named);
        row.colon->setVisible(named);
    }
}

void MainTableView::showNoData(const QString &text)
{
    if (!m_noData) {
        // Over the rows, the marker and the logos, in the window's colour.
        m_noData = addWindowLabel(QStringLiteral("lblNoData"), QString(), TableLeft, TableRowTop(0), TableWidth,
                                  TableRowTop(RowCount) - TableRowTop(0));
        m_noData->setTextFormat(Qt::PlainText);
        m_noData->setWordWrap(true);
        m_noData->setAlignment(Qt::AlignCenter);
        m_noData->setMargin(twips(600));
        setBackground(m_noData, palette().color(QPalette::Window));
    }
    m_noData->setText(text);
    m_noData->raise();
    m_noData->show();
}

bool MainTableView::showsNoData() const
{
    return m_noData && !m_noData->isHidden();
}

void MainTableView::showTable(LeagueId league, int16_t day, const Standings &now, const Standings &before)
{
    if (m_noData)
        m_noData->hide();
    showMinusPointsMark(league);
    for (int r = 0; r < RowCount; ++r) {
        const int club = now.clubAtRank(league, r + 1);
        if (club < 0)
            continue;
        const StandingRow &entry = now(league, club);
        TableRow &row = m_rows[r];
        row.rank->setText(QString::number(entry.Rank));
        row.team->setText(entry.Name);
        row.days->setText(QString::number(entry.Played));
        row.won->setText(QString::number(entry.Won));
        row.draw->setText(QString::number(entry.Drawn));
        row.lost->setText(QString::number(entry.Lost));
        row.goalPlus->setText(QString::number(entry.GoalsFor));
        row.goalMinus->setText(QString::number(entry.GoalsAgainst));
        row.goalDiff->setText(QString::number(entry.GoalDiff));
        row.points->setText(QString::number(entry.Points));

        showTeamLogo(league, club, r);
        if (PointDeduction(league, club) != 0) {
            // The points are centred in their column: the star follows their last digit.
            const QLabel *points = row.points;
            const int pointsEnd =
                points->x() + (points->width() + QFontMetrics(points->font()).horizontalAdvance(points->text()) + 1) / 2;
            m_minusPointsMark->move(pointsEnd + 1, twips(TableRowTop(r) - Top));
        }

        const RankChange change = day > 1 ? RankChangeOf(day, entry.Rank, before(league, club).Rank)
                                          : RankChange::Same;
        row.diff->setPixmap(m_rankChangePictures[int(change)]->pixmap());
        row.diff->setProperty("rankChange", int(change));
    }
}

void MainTableView::showTeamLogo(LeagueId league, int club, int row)
{
    const int image = league * ClubSlots + club;
    ensureLogoPicture(image);
    QLabel *logo = m_teamLogos[image];
    logo->move(logo->x(), twips(TableRowTop(row) - Top));
    logo->show();
}

void MainTableView::ensureLogoPicture(int image)
{
    // Badges are painted when their league is first shown, not at start-up.
    if (m_logoPainted[image])
        return;
    m_logoPainted[image] = true;
    const LeagueId league = image / ClubSlots;
    const int club = image % ClubSlots;
    if (ClubName(league, club).isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const int size = twips(RowHeight);
    QPixmap badge = QPixmap::fromImage(ClubBadge(league, club, qRound(size * ratio)));
    badge.setDevicePixelRatio(ratio);
    m_teamLogos[image]->setPixmap(badge);
}

void MainTableView::paintRankChangePictures()
{
    const qreal ratio = devicePixelRatioF();
    const int directions[3] = {1, 0, -1};
    for (int i = 0; i < 3; ++i) {
        QPixmap picture = QPixmap::fromImage(RankChangeArrow(directions[i], qRound(10 * ratio)));
        picture.setDevicePixelRatio(ratio);
        m_rankChangePictures[i]->setPixmap(picture);
    }
}

int MainTableView::rowOfControl(QObject *watched) const
{
    for (int r = 0; r < RowCount; ++r) {
        const TableRow &row = m_rows[r];
        if (watched == row.diff) {
            // The picture's row is the band that holds it.
            const int top = row.diff->y() * 15 + Top;
            for (int band = 0; band < RowCount; ++band) {
                if (top >= TableRowTop(band) && top < TableRowTop(band) + 360)
                    return band;
            }
            return -1;
        }
        for (const QLabel *label : row.hoverControls()) {
            if (watched == label)
                return r;
        }
    }
    return -1;
}

void MainTableView::moveRowMarker(int row)
{
    const int top = twips(TableRowTop(row) - Top);
    if (m_rowMarker->y() != top)
        m_rowMarker->move(m_rowMarker->x(), top);
}

bool MainTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const int row = rowOfControl(watched);
        if (row >= 0) {
            moveRowMarker(row);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace fux::ui
