#pragma once

#include "core/League.h"
#include "core/MainWindowRules.h"
#include "core/TableKind.h"
#include "paint/ClubBadgeSheet.h"
#include "ui/main/GlyphText.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QPainter;

namespace fux {
class Standings;
}

namespace fux::ui {

// The table of the shown league: the header line, then twenty rows of zone
// band, rank, logo, club and figures with the rank-change picture, the marker
// that follows the pointer over the rows and the minus-points mark. The rows
// are painted by the view itself rather than made of a label per cell, which
// keeps the window quick to build and to paint.
class MainTableView final : public QWidget
{
    Q_OBJECT

public:
    // Where the view sits in the window, in twips: from the header line down to
    // the last row, from the table's left edge to the minus-points mark.
    static constexpr int Left = TableLeft;
    static constexpr int Top = 570;
    static constexpr int Width = 6705;
    static constexpr int Height = 7395;
    static constexpr int RowCount = 20;
    static constexpr int LogoCount = LeagueCount * ClubSlots;

    // The texts of a row, named after the columns they stand in.
    enum class Cell { lblTRank, lblTeam, lblTDays, lblTWon, lblTDraw, lblTLost, lblTGoalPlus, Label14, lblTGoalMinus,
                      lblTGoalDiff, lblTPoints };
    static constexpr int CellCount = int(Cell::lblTPoints) + 1;

    explicit MainTableView(QWidget *parent = nullptr);

    // Zone bands, visible rows, logos and the minus-points mark of league,
    // with the clubs in the order of table.
    void showLeague(LeagueId league, const Standings &table, const ZoneColourTable &zones);
    // The figures after day; before is the table after the day before, which
    // the rank-change pictures compare with.
    void showTable(LeagueId league, int16_t day, const Standings &now, const Standings &before);
    // text over the rows instead of a table, for a league without data;
    // the next table takes its place again.
    void showNoData(const QString &text);
    bool showsNoData() const;
    void moveRowMarker(int row);

    // The kind the figures are of: ticked in the context menu, and named in
    // the header line unless it is the overall table.
    void setTableKind(TableKind kind);
    // The context menu's entries: the table kinds, then the results matrix.
    QList<QAction *> contextMenuActions() const;

    // What the rows show, for whoever needs to read them back.
    QString cellText(int row, Cell cell) const;
    // Where a cell, the band or the rank-change picture of row stands in the view.
    static QRect cellRect(int row, Cell cell);
    static QRect bandRect(int row);
    static QRect rankChangeRect(int row);
    static QRect logoRectOnRow(int row);
    // Whether row shows its band, texts and rank-change picture.
    bool rowShown(int row) const;
    QColor rowBand(int row) const;
    RankChange rankChange(int row) const;
    // The row logo image (league * ClubSlots + club) stands on, or -1 while hidden.
    int logoRow(int image) const;
    QRect logoRect(int image) const;
    bool logoHasPicture(int image) const;

signals:
    void tableKindChosen(fux::TableKind kind);
    void crossTableRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct TableRow
    {
        std::array<QString, CellCount> texts;
        QColor band;
        RankChange change = RankChange::Same;
        bool shown = false;
    };

    void createHeader();
    void createMarks();
    void createContextMenuActions();
    void showMinusPointsMark(LeagueId league);
    // Controls are placed in window twips, so that rows and columns line up
    // with the rest of the window.
    QLabel *addWindowLabel(const QString &name, const QString &text, int left, int top, int width, int height);
    void placeLogo(int image, int row);
    const QPixmap &logoPicture(int image);
    void paintRankChangePictures();
    void paintRow(QPainter &painter, int row);
    void paintText(QPainter &painter, const QRect &area, Qt::Alignment align, const QString &text, bool bold);
    // The row whose band or rank-change picture is under point, or -1.
    int rowAt(const QPoint &point) const;

    std::array<TableRow, RowCount> m_rows{};
    std::array<int, LogoCount> m_logoRows{};
    std::array<QPixmap, LogoCount> m_logoPictures{};
    std::array<bool, LogoCount> m_logoPainted{};
    // The badges the build painted at the size last asked for (null where
    // it painted none of that size).
    ClubBadgeSheet m_badgeSheet;
    int m_badgeSheetSize = 0;
    // Up, same, down: the pictures the rows' rank-change pictures show.
    std::array<QPixmap, 3> m_rankChangePictures{};
    // Set once per text and face, regular and bold, each made when first
    // drawn with: most figures recur from row to row.
    std::array<std::unique_ptr<GlyphText>, 2> m_glyphTexts;
    // Laid out once per text and face, for the rare text beyond Latin-1.
    std::array<QHash<QString, QStaticText>, 2> m_layouts;
    QFont m_boldFont;
    QLabel *m_minusPointsMark = nullptr;
    QLabel *m_tableKind = nullptr;
    TableKind m_kind = TableKind::Overall;
    QActionGroup *m_kindActions = nullptr;
    QAction *m_crossTableAction = nullptr;
    QFrame *m_rowMarker = nullptr;
    QLabel *m_noData = nullptr; // made when first needed
};

} // namespace fux::ui
