/*
 * Shows a league's cross table as a square grid, one row and one column per club, and hands back
 * the matchday of a double-clicked cell. The constructor sets up the grid and a close button. It
 * then runs fill(), which builds the headers and cells from its own copy of the CrossTable, and
 * then fitToGrid(), which sizes the grid and the window to those cells. A double click on a cell
 * that holds a match stores that match's 1-based matchday and accepts the dialog. The close button
 * rejects it.
 */
#include "ui/main/frmCrossTable.h"

#include "core/MatchdayText.h"
#include "paint/ClubBadge.h"
#include "paint/Colours.h"
#include "ui/components/WidgetPlacement.h"

#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

namespace fux::ui {

namespace {
constexpr int CellWidth = 40; // pixels: "10:10" and "dd.mm." in the window font
constexpr int CellHeight = 19;
// Background of the diagonal and of every cell without a match.
const QColor NoMatch = ColourFromNumber(0xC8D0D4);
// Text colour of matches not yet played.
const QColor Open = ColourFromNumber(0x808080);
} // namespace

// The size given here is only a start: fitToGrid later replaces it with a fixed size that fits the
// cells.
frmCrossTable::frmCrossTable(LeagueId league, const CrossTable &cross, QWidget *opener)
    : SecondaryWindow(QStringLiteral("Kreuztabelle"), QSize(13680, 7260), opener)
    , m_league(league)
    , m_cross(cross)
{
    setObjectName(QStringLiteral("frmCrossTable"));
    // The grid's left offset set here becomes the margin that fitToGrid uses on every side.
    m_table = addControl<QTableWidget>(this, QStringLiteral("grdCross"), {120, 120, 13440, 6420});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(false);
    // Fixed sections keep every cell at CellWidth by CellHeight, which fitToGrid relies on when it
    // computes the grid size from the club count.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setDefaultSectionSize(CellWidth);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(CellHeight);
    m_table->setIconSize(QSize(14, 14));
    m_table->setToolTip(QStringLiteral("Doppelklick zeigt den Spieltag im Hauptfenster"));
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &frmCrossTable::cellDoubleClicked);

    m_close = addControl<QPushButton>(this, QStringLiteral("cmdClose"), {12120, 6720, 1440, 375},
                                      QStringLiteral("Schließen"));
    // As the default button, Enter closes the window.
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Must come before fitToGrid, which reads the row count and the header sizes that fill sets.
    fill();
    fitToGrid();
}

void frmCrossTable::fitToGrid()
{
    // The grid takes just the room of its cells, and the window the grid's.
    const int frame = 2 * m_table->frameWidth();
    // Rows and columns both equal the club count. With 18 clubs the cells take 18*40=720 by
    // 18*19=342 pixels, plus the headers and the frame.
    const int count = m_table->rowCount();
    const QSize grid(m_table->verticalHeader()->sizeHint().width() + count * CellWidth + frame,
                     m_table->horizontalHeader()->sizeHint().height() + count * CellHeight + frame);
    // The grid gets exactly its cells' room, so a scroll bar would only take space from the cells.
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int margin = m_table->x();
    m_table->setFixedSize(grid);
    const int buttonTop = margin + grid.height() + margin;
    // The button sits below the grid, right-aligned with the grid's right edge.
    m_close->move(margin + grid.width() - m_close->width(), buttonTop);
    setFixedSize(grid.width() + 2 * margin, buttonTop + m_close->height() + margin);
}

void frmCrossTable::fill()
{
    // Cells is read below as count by count, indexed in the same club order as Clubs.
    const int count = int(m_cross.Clubs.size());
    m_table->setRowCount(count);
    m_table->setColumnCount(count);
    QStringList initials;
    for (const int club : m_cross.Clubs)
        initials << ClubInitials(ClubName(m_league, club));
    const QStringList heads = CrossTableHeads(m_cross.Clubs, initials);
    for (int i = 0; i < count; ++i) {
        const QString name = ClubName(m_league, m_cross.Clubs[i]);
        auto *column = new QTableWidgetItem(heads[i]);
        column->setToolTip(name);
        m_table->setHorizontalHeaderItem(i, column);
        // The badge is asked for at 28 pixels but drawn at the 14 by 14 icon size; for i=2 the row
        // head reads "3. " followed by the club name.
        auto *row = new QTableWidgetItem(QIcon(QPixmap::fromImage(ClubBadge(m_league, m_cross.Clubs[i], 28))),
                                         QStringLiteral("%1. %2").arg(i + 1).arg(name));
        row->setToolTip(name);
        m_table->setVerticalHeaderItem(i, row);
    }
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < count; ++c) {
            const CrossCell &cell = m_cross.Cells[r][c];
            auto *item = new QTableWidgetItem(cell.Text);
            item->setTextAlignment(Qt::AlignCenter);
            // Both no-match cases get no item flags, so the cell cannot be selected;
            // cellDoubleClicked repeats the same test.
            if (r == c || cell.Day < 0) {
                item->setBackground(NoMatch);
                item->setFlags(Qt::NoItemFlags);
            } else {
                if (!cell.Played)
                    item->setForeground(Open);
                if (cell.Own)
                    item->setBackground(ColourFromNumber(OwnResultColour));
                // The row club is named first. Day is 0-based, so Day 4 shows as "5. Spieltag".
                QString tip = ClubName(m_league, m_cross.Clubs[r]) + QStringLiteral(" - ")
                              + ClubName(m_league, m_cross.Clubs[c]) + QStringLiteral(", %1. Spieltag").arg(cell.Day + 1);
                if (cell.Own)
                    tip += QStringLiteral(" (eigenes Ergebnis)");
                item->setToolTip(tip);
            }
            // The table takes ownership of the item.
            m_table->setItem(r, c, item);
        }
    }
}

void frmCrossTable::cellDoubleClicked(int row, int column)
{
    // Checked against Cells rather than the grid, so an index outside the data does nothing.
    if (row < 0 || column < 0 || row >= m_cross.Cells.size() || column >= m_cross.Cells[row].size())
        return;
    const CrossCell &cell = m_cross.Cells[row][column];
    if (row == column || cell.Day < 0)
        return;
    // Stored 1-based, so 0 still means that nothing was chosen; Day 4 becomes 5. The caller checks
    // both the Accepted result and this value.
    m_chosen = int16_t(cell.Day + 1);
    accept();
}

} // namespace fux::ui
