/*
 * Paints the league table's rows itself rather than using a widget per cell. Each row's cell
 * texts, colour band, shown flag and rank change are kept in m_rows and drawn in paintEvent, with
 * the club logos drawn over them. Header labels, the minus-points star, the row marker frame and
 * the no-data label are child widgets. Positions are given in window twips and moved into the view
 * by subtracting its own Left and Top. showLeague sets the bands, the shown flags and the logo
 * places, and showTable fills the texts, the star and the rank changes; both then repaint. Pointer
 * moves over a shown row move the marker, and all other moves are ignored so they reach the
 * window.
 */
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
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace fux::ui {

namespace {

// The height of a row's band in twips, also the side of the logo square and the size badges are
// painted at.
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

// Each cell's column, in the order of MainTableView::Cell.
const Column CellColumns[MainTableView::CellCount] = {RankColumn,     TeamColumn,     DaysColumn,  WonColumn,
                                                      DrawColumn,     LostColumn,     GoalPlusColumn, ColonColumn,
                                                      GoalMinusColumn, DiffColumn,    PointsColumn};

// The logo column, in window twips.
constexpr int LogoLeft = 600;
// The rank-change picture, in window twips from its row's top.
constexpr int RankChangeLeft = 165;
constexpr int RankChangeDown = 68;
constexpr int RankChangeSize = 150;

// Takes a rectangle in window twips and makes it relative to the view by subtracting the view's
// own Left and Top before converting.
QRect viewTwipsRect(int left, int top, int width, int height)
{
    return twipsRect(left - MainTableView::Left, top - MainTableView::Top, width, height);
}

} // namespace

MainTableView::MainTableView(QWidget *parent)
    : QWidget(parent)
{
    // The gaps between the rows are the window's free area: moves over them
    // go on to the window.
    setMouseTracking(true);
    // -1 marks a logo that stands on no row: paintEvent and rowAt skip it.
    m_logoRows.fill(-1);
    m_boldFont = font();
    m_boldFont.setBold(true);
    // The colon between the goals is fixed here; showTable never writes this cell.
    for (int r = 0; r < RowCount; ++r)
        m_rows[r].texts[int(Cell::Label14)] = QStringLiteral(":");
    createHeader();
    paintRankChangePictures();
    createMarks();
    createContextMenuActions();
}

QLabel *MainTableView::addWindowLabel(const QString &name, const QString &text, int left, int top, int width,
                                      int height)
{
    // addLabel takes view coordinates, so the window twips are shifted by the view's position
    // first.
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
    // PLATZ runs from the table's left edge over the rank cell. TORE spans the goals-for, colon
    // and goals-against cells: 345 + 90 + 345 = 780.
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
    for (int i = 0; i < int(std::size(headers)); ++i) {
        const Header &h = headers[i];
        QLabel *label = addWindowLabel(indexedName("Label6", i), QString::fromUtf8(h.caption), h.column.left, Top,
                                       h.column.width, HeaderHeight);
        label->setAlignment(h.column.align);
        label->setFont(m_boldFont);
        if (h.toolTip)
            label->setToolTip(QString::fromUtf8(h.toolTip));
    }
    // Right of "MANNSCHAFT", in the team column's free end.
    m_tableKind = addWindowLabel(QStringLiteral("lblTableKind"), QString(), 2160, Top, 1380, HeaderHeight);
    m_tableKind->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont kindFont = font();
    kindFont.setItalic(true);
    m_tableKind->setFont(kindFont);
    // Stays hidden until setTableKind picks a kind other than Overall.
    m_tableKind->hide();
}

void MainTableView::createContextMenuActions()
{
    m_kindActions = new QActionGroup(this);
    // One checkable action per kind, grouped. Each action's data holds its kind as an int so that
    // setTableKind can find it again.
    for (const TableKind kind : TableKinds()) {
        auto *action = new QAction(TableKindName(kind), m_kindActions);
        action->setCheckable(true);
        action->setChecked(kind == TableKind::Overall);
        action->setToolTip(TableKindDescription(kind));
        action->setData(int(kind));
        // The action only reports the choice; the check marks and the kind label follow once the
        // receiver calls setTableKind.
        connect(action, &QAction::triggered, this, [this, kind] { emit tableKindChosen(kind); });
    }
    m_crossTableAction = new QAction(QStringLiteral("Kreuztabelle..."), this);
    connect(m_crossTableAction, &QAction::triggered, this, &MainTableView::crossTableRequested);
}

QList<QAction *> MainTableView::contextMenuActions() const
{
    // The kind actions come first and the cross-table action last, the same order as the context
    // menu without its separator.
    return m_kindActions->actions() << m_crossTableAction;
}

void MainTableView::setTableKind(TableKind kind)
{
    m_kind = kind;
    for (QAction *action : m_kindActions->actions())
        action->setChecked(action->data().toInt() == int(kind));
    // Overall shows no kind label; any other kind shows its title, with its description as tool
    // tip.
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
    // A fresh menu for each request, deleted on close. popup returns at once, so the event is not
    // held up.
    auto *menu = new QMenu(this);
    menu->setToolTipsVisible(true);
    menu->addActions(m_kindActions->actions());
    menu->addSeparator();
    menu->addAction(m_crossTableAction);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void MainTableView::createMarks()
{
    // Placed right after the points it marks (showTable): at the column's
    // edge it would stand as near to "<-  34. Spieltag" beside the table as
    // to its points and read as part of that.
    m_minusPointsMark = addWindowLabel(QStringLiteral("lblMinusPoints"), QStringLiteral("*"),
                                       PointsColumn.left + PointsColumn.width, TableRowTop(0), 120, RowHeight);
    m_minusPointsMark->setToolTip(QStringLiteral("%1 Punkte Abzug").arg(DeductionPoints));
    QPalette red = m_minusPointsMark->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_minusPointsMark->setPalette(red);
    m_minusPointsMark->setFont(m_boldFont);
    m_minusPointsMark->hide();

    // The marker lets the pointer through, so moves over it still reach this view and rowAt.
    m_rowMarker = new QFrame(this);
    m_rowMarker->setObjectName(QStringLiteral("Shape1"));
    m_rowMarker->setFrameShape(QFrame::Box);
    m_rowMarker->setLineWidth(1);
    m_rowMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The marker starts on the first row; moveRowMarker only changes its top.
    placeTwips(m_rowMarker, TableLeft - Left, TableRowTop(0) - Top, TableWidth, RowHeight);
}

void MainTableView::showLeague(LeagueId league, const Standings &table, const ZoneColourTable &zones)
{
    // Every logo is unplaced first, so logos of the previously shown league drop out unless placed
    // again below.
    m_logoRows.fill(-1);
    showMinusPointsMark(league);

    for (int r = 0; r < RowCount; ++r) {
        const int club = table.clubAtRank(league, r + 1);
        // A rank with no club keeps whatever band and shown flag the row had before.
        if (club < 0)
            continue;
        placeLogo(league * ClubSlots + r, r);
        TableRow &row = m_rows[r];
        // The band colour comes from the zone table for this league and rank.
        row.band = ColourFromNumber(ColourNumber(zones(league, r)));
        // A row whose club has no name is neither painted nor found by rowAt.
        row.shown = !table(league, club).Name.isEmpty();
    }
    update();
}

void MainTableView::showNoData(const QString &text)
{
    // The label is made on the first call and reused after that.
    if (!m_noData) {
        // Over the rows, the marker and the logos, in the window's colour.
        m_noData = addWindowLabel(QStringLiteral("lblNoData"), QString(), TableLeft, TableRowTop(0), TableWidth,
                                  TableRowTop(RowCount) - TableRowTop(0));
        m_noData->setWordWrap(true);
        m_noData->setAlignment(Qt::AlignCenter);
        m_noData->setMargin(twips(600));
        setBackground(m_noData, palette().color(QPalette::Window));
    }
    m_noData->setText(text);
    // Raised so it stands above the view's other children, the marker and the star among them.
    m_noData->raise();
    m_noData->show();
}

bool MainTableView::showsNoData() const
{
    // False until showNoData has been called once.
    return m_noData && !m_noData->isHidden();
}

void MainTableView::showTable(LeagueId league, int16_t day, const Standings &now, const Standings &before)
{
    // Showing a table hides the no-data text.
    if (m_noData)
        m_noData->hide();
    showMinusPointsMark(league);
    for (int r = 0; r < RowCount; ++r) {
        const int club = now.clubAtRank(league, r + 1);
        if (club < 0)
            continue;
        const StandingRow &entry = now(league, club);
        std::array<QString, CellCount> &texts = m_rows[r].texts;
        texts[int(Cell::lblTRank)] = QString::number(entry.Rank);
        texts[int(Cell::lblTeam)] = entry.Name;
        texts[int(Cell::lblTDays)] = QString::number(entry.Played);
        texts[int(Cell::lblTWon)] = QString::number(entry.Won);
        texts[int(Cell::lblTDraw)] = QString::number(entry.Drawn);
        texts[int(Cell::lblTLost)] = QString::number(entry.Lost);
        texts[int(Cell::lblTGoalPlus)] = QString::number(entry.GoalsFor);
        texts[int(Cell::lblTGoalMinus)] = QString::number(entry.GoalsAgainst);
        texts[int(Cell::lblTGoalDiff)] = QString::number(entry.GoalDiff);
        texts[int(Cell::lblTPoints)] = QString::number(entry.Points);

        placeLogo(league * ClubSlots + club, r);
        // The star is moved to the row of a club that has a deduction. Whether it is visible
        // depends on showMinusPointsMark.
        if (PointDeduction(league, club) != 0) {
            // The points are centred in their column: the star follows their last digit.
            const QRect points = cellRect(r, Cell::lblTPoints);
            const int digits = QFontMetrics(m_boldFont).horizontalAdvance(texts[int(Cell::lblTPoints)]);
            // Centred digits end at x + (w + d) / 2. For a cell at x 420, 27 px wide, with digits
            // 14 px wide: 420 + (27 + 14 + 1) / 2 = 441, so the star stands at 442.
            const int pointsEnd = points.x() + (points.width() + digits + 1) / 2;
            m_minusPointsMark->move(pointsEnd + 1, twips(TableRowTop(r) - Top));
        }

        // Before the second matchday there is no earlier table to compare with, so every row shows
        // Same.
        m_rows[r].change = day > 1 ? RankChangeOf(day, entry.Rank, before(league, club).Rank) : RankChange::Same;
    }
    update();
}

void MainTableView::placeLogo(int image, int row)
{
    m_logoRows[image] = row;
}

// m_logoPainted is set even when the club has no picture, so each logo is tried only once. A club
// with no name leaves its entry as it was, and paintEvent skips it when it is null.
const QPixmap &MainTableView::logoPicture(int image)
{
    // Badges are painted when their league is first shown, not at start-up.
    if (!m_logoPainted[image]) {
        m_logoPainted[image] = true;
        if (logoHasPicture(image)) {
            const LeagueId league = image / ClubSlots;
            const int club = image % ClubSlots;
            const qreal ratio = devicePixelRatioF();
            // The badge size is in device pixels: a row 19 px high on a screen with ratio 2 gives
            // 38.
            const int size = qRound(twips(RowHeight) * ratio);
            // The badge sheet is loaded again only when the wanted size differs from the one
            // loaded.
            if (m_badgeSheetSize != size) {
                m_badgeSheet = ClubBadgeSheet::Load(size);
                m_badgeSheetSize = size;
            }
            QImage picture = m_badgeSheet.badge(league, club);
            // A club missing from the sheet gets a badge painted on its own.
            if (picture.isNull())
                picture = ClubBadge(league, club, size);
            QPixmap badge = QPixmap::fromImage(std::move(picture));
            // Setting the ratio makes the pixmap draw at its logical size.
            badge.setDevicePixelRatio(ratio);
            m_logoPictures[image] = badge;
        }
    }
    return m_logoPictures[image];
}

void MainTableView::paintRankChangePictures()
{
    const qreal ratio = devicePixelRatioF();
    // Picture i is drawn for rows whose int(change) is i, so this order has to match RankChange.
    const int directions[3] = {1, 0, -1};
    for (int i = 0; i < 3; ++i) {
        // Arrows are 10 logical pixels, painted at device resolution.
        QPixmap picture = QPixmap::fromImage(RankChangeArrow(directions[i], qRound(10 * ratio)));
        picture.setDevicePixelRatio(ratio);
        m_rankChangePictures[i] = picture;
    }
}

QString MainTableView::cellText(int row, Cell cell) const
{
    return m_rows[row].texts[int(cell)];
}

QRect MainTableView::cellRect(int row, Cell cell)
{
    const Column &column = CellColumns[int(cell)];
    return viewTwipsRect(column.left, TableRowTop(row), column.width, RowHeight);
}

QRect MainTableView::bandRect(int row)
{
    return viewTwipsRect(TableLeft, TableRowTop(row), TableWidth, RowHeight);
}

QRect MainTableView::rankChangeRect(int row)
{
    return viewTwipsRect(RankChangeLeft, TableRowTop(row) + RankChangeDown, RankChangeSize, RankChangeSize);
}

bool MainTableView::rowShown(int row) const
{
    return m_rows[row].shown;
}

QColor MainTableView::rowBand(int row) const
{
    return m_rows[row].band;
}

RankChange MainTableView::rankChange(int row) const
{
    return m_rows[row].change;
}

int MainTableView::logoRow(int image) const
{
    return m_logoRows[image];
}

QRect MainTableView::logoRectOnRow(int row)
{
    return viewTwipsRect(LogoLeft, TableRowTop(row), RowHeight, RowHeight);
}

QRect MainTableView::logoRect(int image) const
{
    // An unplaced logo gives the first row's square; paintEvent and rowAt check for -1 before
    // calling this.
    return logoRectOnRow(std::max(m_logoRows[image], 0));
}

bool MainTableView::logoHasPicture(int image) const
{
    // A logo has a picture only when its club has a name; image splits into a league (image /
    // ClubSlots) and a club (image % ClubSlots).
    return !ClubName(image / ClubSlots, image % ClubSlots).isEmpty();
}

void MainTableView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (int r = 0; r < RowCount; ++r) {
        // Only shown rows inside the area being repainted are drawn.
        if (m_rows[r].shown && event->rect().intersects(bandRect(r)))
            paintRow(painter, r);
    }
    // The logos lie over the bands.
    for (int image = 0; image < LogoCount; ++image) {
        if (m_logoRows[image] < 0)
            continue;
        const QRect area = logoRect(image);
        if (!event->rect().intersects(area))
            continue;
        const QPixmap &picture = logoPicture(image);
        if (picture.isNull())
            continue;
        // The pixmap is centred in the logo square by its logical size.
        const QSize size = picture.deviceIndependentSize().toSize();
        painter.drawPixmap(area.x() + (area.width() - size.width()) / 2,
                           area.y() + (area.height() - size.height()) / 2, picture);
    }
}

void MainTableView::paintRow(QPainter &painter, int row)
{
    const TableRow &entry = m_rows[row];
    painter.fillRect(bandRect(row), entry.band);
    for (int cell = 0; cell < CellCount; ++cell) {
        // Only the points cell is bold.
        paintText(painter, cellRect(row, Cell(cell)), CellColumns[cell].align, entry.texts[cell],
                  cell == int(Cell::lblTPoints));
    }
    painter.drawPixmap(rankChangeRect(row).topLeft(), m_rankChangePictures[int(entry.change)]);
}

void MainTableView::paintText(QPainter &painter, const QRect &area, Qt::Alignment align, const QString &text,
                              bool bold)
{
    if (text.isEmpty())
        return;
    const QFont &face = bold ? m_boldFont : font();
    // For an area at x 100, 40 wide, with text 22 wide: right alignment gives 118, centring gives
    // 109, and anything else gives 100.
    const auto leftFor = [&area, align](qreal width) {
        if (align & Qt::AlignRight)
            return area.x() + area.width() - width;
        if (align & Qt::AlignHCenter)
            return area.x() + (area.width() - width) / 2;
        return qreal(area.x());
    };
    // Figures and club names are set from the face's glyphs.
    if (GlyphText::canSet(text)) {
        // One glyph setter per weight, made on first use; slot 1 is bold.
        std::unique_ptr<GlyphText> &glyphs = m_glyphTexts[bold ? 1 : 0];
        if (!glyphs)
            glyphs = std::make_unique<GlyphText>(face);
        const qreal y = area.y() + (area.height() - glyphs->height()) / 2;
        glyphs->draw(painter, QPointF(leftFor(glyphs->width(text)), y), text);
        return;
    }
    // Other texts use a static text prepared once per text and weight and kept for later paints.
    QHash<QString, QStaticText> &layouts = m_layouts[bold ? 1 : 0];
    auto layout = layouts.find(text);
    if (layout == layouts.end()) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        // Preparing with the face keeps the layout work out of later paints.
        prepared.prepare(QTransform(), face);
        layout = layouts.insert(text, prepared);
    }
    const QSizeF size = layout->size();
    const qreal y = area.y() + (area.height() - size.height()) / 2;
    // The painter gets the same face the text was prepared with.
    painter.setFont(face);
    painter.drawStaticText(QPointF(leftFor(size.width()), y), *layout);
}

// Returns the first shown row under the point, or -1 over the gaps, the colon cells and the logos.
int MainTableView::rowAt(const QPoint &point) const
{
    for (int r = 0; r < RowCount; ++r) {
        if (!m_rows[r].shown)
            continue;
        // The picture's row is the band that holds it.
        if (rankChangeRect(r).contains(point))
            return r;
        if (!bandRect(r).contains(point))
            continue;
        // The ":" between the goals passes the pointer on, as do the logos over the band.
        if (cellRect(r, Cell::Label14).contains(point))
            return -1;
        for (int image = 0; image < LogoCount; ++image) {
            if (m_logoRows[image] >= 0 && logoRect(image).contains(point))
                return -1;
        }
        return r;
    }
    return -1;
}

void MainTableView::moveRowMarker(int row)
{
    // The marker moves only when its top changes, which avoids repaints on moves within one row.
    const int top = twips(TableRowTop(row) - Top);
    if (m_rowMarker->y() != top)
        m_rowMarker->move(m_rowMarker->x(), top);
}

void MainTableView::mouseMoveEvent(QMouseEvent *event)
{
    // Moves that a mark or a header label passed on, and those over the gaps,
    // go on to the window.
    const QPoint point = event->position().toPoint();
    // A point over a child widget, such as a header label, the star or the no-data text, counts as
    // no row.
    const int row = childAt(point) ? -1 : rowAt(point);
    if (row < 0) {
        // An ignored move goes on to the parent window.
        event->ignore();
        return;
    }
    moveRowMarker(row);
    event->accept();
}

} // namespace fux::ui
