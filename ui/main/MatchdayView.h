#pragma once

#include "core/League.h"
#include "core/MainWindowRules.h"
#include "core/OwnResults.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

class QAction;
class QKeyEvent;
class QMenu;
class QLabel;
class QLineEdit;
class QContextMenuEvent;
class QTextEdit;

namespace fux {
class SeasonData;
}

namespace fux::ui {

// The matches of one matchday, a line each, with a pair of result boxes
// beside every line. Typed results are handed on, never written here.
// The controls are made when the view is first shown (or asked for): until
// then it only keeps what it is to show, which spares the start-up the text
// layout and the fonts of a view that rests below the window's edge.
class MatchdayView final : public QWidget
{
    Q_OBJECT

public:
    // The view's size, in twips.
    static constexpr int Width = 6345;
    static constexpr int Height = MatchSlots * MatchLinePitch;

    explicit MatchdayView(QWidget *parent = nullptr);

    // Makes the text, the boxes and the colons now, showing what the view
    // holds; nothing when they exist. Emits controlsCreated the first time.
    void createControls();
    bool hasControls() const { return m_txtDays != nullptr; }

    // The matches of day (1-based) of league; none for a day outside the season.
    void showMatchday(const SeasonData &season, LeagueId league, int16_t day);
    // The result boxes in the order Tab visits them; none before they are made.
    QList<QWidget *> tabOrder() const;
    void focusFirstResult();
    // Hands the boxes' texts on, as Enter in a box does.
    void enterResults();
    // The own results among the shown matches (entries of other days are left
    // out); their boxes are coloured apart and tell what the match really holds.
    void setOwnResults(const OwnResults &results);
    // The menu's entries that reset own results: this matchday's, then the league's.
    QList<QAction *> contextMenuActions() const;
    // Whether the match at slot shows an own result.
    bool showsOwnResult(int slot) const;
    // "Eigenes Ergebnis (echtes Ergebnis: 2:1)" or "Eigenes Ergebnis (noch nicht gespielt)".
    static QString ownResultToolTip(const OwnResult &result);

signals:
    // The controls exist now (see createControls).
    void controlsCreated();
    // A box's text changed, by typing or by showing a matchday.
    void resultsEdited();
    // The texts of all twenty boxes: home and away of match 0, then of match 1...
    void resultsEntered(const QStringList &texts);
    // The user asked to reset the own results of the shown matchday, or of the whole league.
    void resetMatchdayOwnResultsRequested();
    void resetLeagueOwnResultsRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Puts the kept lines and box texts into the controls.
    void renderMatchday();
    void renderOwnResults();
    QColor boxColour(int index, bool focused) const;
    // Adds the reset entries to menu (a widget's own entries first) and shows it.
    void showContextMenu(QMenu *menu, const QPoint &globalPos);
    void paintBox(int index);
    void txtResults_GotFocus(int index);
    void txtResults_LostFocus(int index);
    bool txtResults_KeyPress(int index, QKeyEvent *event);

    QTextEdit *m_txtDays = nullptr;
    std::array<QLineEdit *, 2 * MatchSlots> m_txtResults{};
    std::array<QLabel *, MatchSlots> m_colons{};
    std::array<std::optional<OwnResult>, MatchSlots> m_ownResults{};
    int m_shownDay = 0; // 1-based; 0: none
    // What the view shows, kept for the controls made later.
    QStringList m_lines;
    std::array<QString, 2 * MatchSlots> m_boxTexts{};
    QAction *m_resetMatchdayAction = nullptr;
    QAction *m_resetLeagueAction = nullptr;
};

} // namespace fux::ui
