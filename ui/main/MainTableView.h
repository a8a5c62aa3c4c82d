#pragma once

#include "core/League.h"
#include "core/MainWindowRules.h"
#include "core/TableKind.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;

namespace fux {
class Standings;
}

namespace fux::ui {

// The table of the shown league: the header line, twenty rows of rank, club
// and figures, the club logos, the rank-change pictures, the marker that
// follows the pointer over the rows and the minus-points mark.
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

signals:
    void tableKindChosen(fux::TableKind kind);
    void crossTableRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct TableRow
    {
        QLabel *lineBack = nullptr;
        QLabel *rank = nullptr;
        QLabel *team = nullptr;
        QLabel *days = nullptr;
        QLabel *won = nullptr;
        QLabel *draw = nullptr;
        QLabel *lost = nullptr;
        QLabel *goalPlus = nullptr;
        QLabel *colon = nullptr;
        QLabel *goalMinus = nullptr;
        QLabel *goalDiff = nullptr;
        QLabel *points = nullptr;
        QLabel *diff = nullptr;

        // The row's controls that move the hover marker: all but the ":".
        std::array<QLabel *, 12> hoverControls() const
        {
            return {lineBack, rank, team, days, won, draw, lost, goalPlus, goalMinus, goalDiff, points, diff};
        }
    };

    void createHeader();
    void createRows();
    void createPictures();
    void createContextMenuActions();
    void showMinusPointsMark(LeagueId league);
    // Controls are placed in window twips, so that rows and columns line up
    // with the rest of the window.
    QLabel *addWindowLabel(const QString &name, const QString &text, int left, int top, int width, int height);
    void showTeamLogo(LeagueId league, int club, int row);
    void ensureLogoPicture(int image);
    void paintRankChangePictures();
    int rowOfControl(QObject *watched) const;

    std::array<QLabel *, 9> m_headerLabels{};
    std::array<TableRow, RowCount> m_rows{};
    std::array<QLabel *, LeagueCount * ClubSlots> m_teamLogos{};
    std::array<bool, LeagueCount * ClubSlots> m_logoPainted{};
    // Up, same, down: the pictures the rows' rank-change pictures are copied from.
    std::array<QLabel *, 3> m_rankChangePictures{};
    QLabel *m_minusPointsMark = nullptr;
    QLabel *m_tableKind = nullptr;
    TableKind m_kind = TableKind::Overall;
    QActionGroup *m_kindActions = nullptr;
    QAction *m_crossTableAction = nullptr;
    QFrame *m_rowMarker = nullptr;
    QLabel *m_noData = nullptr; // made when first needed
};

} // namespace fux::ui
