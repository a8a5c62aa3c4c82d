/*
 * Holds one matchday's lines and result-box texts, and builds its text, box and colon controls
 * only when first shown or focused. showMatchday fills m_lines and m_boxTexts, and renderMatchday
 * copies them into the controls once they exist. setOwnResults marks matches whose result is the
 * user's own: such boxes get their own colours and tooltips, and their presence enables the reset
 * actions. An event filter on the boxes and the text's viewport handles box colouring, digit-only
 * typing, Enter, the merged context menus and the own-result tooltips over the lines. Enter in any
 * box, or enterResults, emits every box text in home/away order.
 */
#include "ui/main/MatchdayView.h"

#include "core/MatchdayText.h"
#include "core/Season.h"
#include "core/Weekdays.h"
#include "paint/Colours.h"
#include "ui/components/WidgetFont.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/main/MainWindowControls.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <QToolTip>
#include <QHelpEvent>

namespace fux::ui {

namespace {
// Base colours of a box of an ordinary match, focused or not; boxColour picks among these and the
// own-result pair below.
const QColor FocusedBox = ColourFromNumber(0xFFFFFF);
const QColor UnfocusedBox = ColourFromNumber(0xC8D0D4);
// The boxes of a match that shows an own result.
const QColor FocusedOwnBox = ColourFromNumber(OwnResultFocusedColour);
const QColor UnfocusedOwnBox = ColourFromNumber(OwnResultColour);

// Where the club names begin: past the widest weekday and kick-off text, so
// the tab after them never jumps to a second tab stop and every line of names
// starts at the same place.
qreal namesTabStop(const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (int day = 0; day < 7; ++day) {
        // Seven days from one fixed date give all seven weekday abbreviations.
        const QString weekday = GermanWeekdayShort(QDate(2008, 8, 11).addDays(day));
        // Each digit is tried doubled in every field of the "dd.mm.yy hh:mm" pattern, because the
        // widest digit depends on the font.
        for (QChar digit = QLatin1Char('0'); digit <= QLatin1Char('9'); digit = QChar(digit.unicode() + 1)) {
            const QString pair(2, digit);
            const QString kickOff = pair + QLatin1Char('.') + pair + QLatin1Char('.') + pair + QLatin1Char(' ') + pair
                                    + QLatin1Char(':') + pair;
            widest = std::max(widest, metrics.horizontalAdvance(weekday + QStringLiteral("  ") + kickOff));
        }
    }
    // One space is added so the tab always lands past the text, and the sum is rounded up to a
    // whole pixel: a widest text of 101.3 px plus a 3.4 px space gives a stop at 105.
    return std::ceil(widest + metrics.horizontalAdvance(QLatin1Char(' ')));
}
} // namespace

MatchdayView::MatchdayView(QWidget *parent)
    : QWidget(parent)
{
    // The actions are made here, not in createControls, so that contextMenuActions works before
    // the controls exist; they stay disabled until setOwnResults finds own results.
    m_resetMatchdayAction = new QAction(QStringLiteral("Eigene Ergebnisse dieses Spieltags zurücksetzen"), this);
    m_resetLeagueAction = new QAction(QStringLiteral("Alle eigenen Ergebnisse dieser Liga zurücksetzen"), this);
    m_resetMatchdayAction->setEnabled(false);
    m_resetLeagueAction->setEnabled(false);
    connect(m_resetMatchdayAction, &QAction::triggered, this, &MatchdayView::resetMatchdayOwnResultsRequested);
    connect(m_resetLeagueAction, &QAction::triggered, this, &MatchdayView::resetLeagueOwnResultsRequested);
}

void MatchdayView::createControls()
{
    // Makes the controls at most once: later calls return here, so controlsCreated is emitted only
    // the first time.
    if (hasControls())
        return;
    m_txtDays = new QTextEdit(this);
    m_txtDays->setObjectName(QStringLiteral("txtDays"));
    m_txtDays->setReadOnly(true);
    m_txtDays->setFrameShape(QFrame::NoFrame);
    m_txtDays->setLineWrapMode(QTextEdit::NoWrap);
    m_txtDays->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txtDays->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no margin and a transparent background, the first line starts at the view's top, level
    // with the first pair of boxes, over the parent's background.
    m_txtDays->document()->setDocumentMargin(0);
    m_txtDays->viewport()->setAutoFillBackground(false);
    m_txtDays->setAutoFillBackground(false);
    m_txtDays->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    placeTwips(m_txtDays, 0, 0, 5580, Height);
    // The face of the window's other controls, also where the view stands alone.
    m_txtDays->setFont(windowFont());
    // The tab stop is measured with the font just set, so it must come after setFont.
    m_txtDays->setTabStopDistance(namesTabStop(m_txtDays->font()));

    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    // The digits are 3 pixels shorter than a line pitch, which leaves room in boxes that are 15
    // twips shorter than the pitch.
    courier.setPixelSize(twips(MatchLinePitch) - 3);
    for (int m = 0; m < MatchSlots; ++m) {
        const int top = m * MatchLinePitch;
        for (int side = 0; side < 2; ++side) {
            // Home boxes take even indexes and away boxes odd ones: match 3 uses boxes 6 and 7.
            const int index = 2 * m + side;
            auto *box = new QLineEdit(this);
            box->setObjectName(indexedName("txtResults", index));
            // Two characters at most, as a score is at most two digits.
            box->setMaxLength(2);
            box->setFrame(false);
            box->setFont(courier);
            box->setAlignment(Qt::AlignCenter);
            box->setTextMargins(0, 0, 0, 0);
            // Home box, colon, away box: the colon spans 5955 to 6060, where the away box begins.
            placeTwips(box, side == 0 ? 5670 : 6060, top, 285, MatchLinePitch - 15);
            // Routes the box's focus, key and context-menu events through eventFilter.
            box->installEventFilter(this);
            m_txtResults[index] = box;
            // Gives the new box its unfocused colour right away.
            txtResults_LostFocus(index);
        }
        m_colons[m] = addLabel(this, indexedName("Label4", m), QStringLiteral(":"), 5955, top, 105,
                               MatchLinePitch - 15);
        m_colons[m]->setTextFormat(Qt::PlainText);
        m_colons[m]->setAlignment(Qt::AlignCenter);
    }
    // The text is read, not typed into: Tab passes it by.
    m_txtDays->setFocusPolicy(Qt::ClickFocus);
    // The line of a match with an own result tells the same as its boxes.
    m_txtDays->viewport()->installEventFilter(this);
    // The text's own entries (copy, select all) stay and the reset entries follow.
    m_txtDays->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_txtDays, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        showContextMenu(m_txtDays->createStandardContextMenu(pos), m_txtDays->viewport()->mapToGlobal(pos));
    });

    // What the view held before is no edit of the user's.
    renderMatchday();
    // The textChanged connections are made after this first fill, so filling the boxes with what
    // the view already held emits no resultsEdited.
    renderOwnResults();
    for (QLineEdit *box : m_txtResults)
        connect(box, &QLineEdit::textChanged, this, &MatchdayView::resultsEdited);
    emit controlsCreated();
}

void MatchdayView::showEvent(QShowEvent *event)
{
    // The controls are built lazily, on the first show.
    createControls();
    QWidget::showEvent(event);
}

QList<QAction *> MatchdayView::contextMenuActions() const
{
    return {m_resetMatchdayAction, m_resetLeagueAction};
}

void MatchdayView::showContextMenu(QMenu *menu, const QPoint &globalPos)
{
    // A separator only follows a widget's own entries; the view's own empty menu starts directly
    // with the reset entries.
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addActions(contextMenuActions());
    // popup does not block, so the menu deletes itself once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void MatchdayView::contextMenuEvent(QContextMenuEvent *event)
{
    // Between the boxes and on the colons.
    showContextMenu(new QMenu(this), event->globalPos());
    event->accept();
}

void MatchdayView::showMatchday(const SeasonData &season, LeagueId league, int16_t day)
{
    // A day outside 1..MatchdaySlots yields no matches, which clears the lines and boxes and sets
    // m_shownDay to 0.
    const int matches = day >= 1 && day <= MatchdaySlots ? MatchesPerMatchday(league) : 0;
    m_lines.clear();
    m_boxTexts.fill(QString());
    for (int m = 0; m < matches; ++m) {
        // season is indexed with the 0-based day.
        const Match &match = season(m, league, day - 1);
        m_lines.append(MatchdayLine(match));
        const ResultBoxTexts boxes = ResultBoxesOf(match);
        m_boxTexts[2 * m] = boxes.home;
        m_boxTexts[2 * m + 1] = boxes.away;
    }
    m_shownDay = matches > 0 ? day : 0;
    if (hasControls())
        renderMatchday();
    // The own results of the day before no longer fit; the caller hands the new ones.
    setOwnResults({});
}

void MatchdayView::renderMatchday()
{
    // Slots past the day's matches are hidden, but their boxes still get their empty texts.
    const int matches = int(m_lines.size());
    for (int m = 0; m < MatchSlots; ++m) {
        const bool used = m < matches;
        for (int side = 0; side < 2; ++side) {
            QLineEdit *box = m_txtResults[2 * m + side];
            box->setText(m_boxTexts[2 * m + side]);
            box->setVisible(used);
        }
        m_colons[m]->setVisible(used);
    }

    m_txtDays->setPlainText(m_lines.join(QLatin1Char('\n')));
    // The lines must keep the pitch of the result boxes beside them.
    QTextCursor cursor(m_txtDays->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat pitch;
    // A fixed line height equal to the box pitch keeps line m beside boxes 2m and 2m+1; the
    // tooltip lookup in eventFilter divides by the same pitch.
    pitch.setLineHeight(twips(MatchLinePitch), QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(pitch);
}

QList<QWidget *> MatchdayView::tabOrder() const
{
    if (!hasControls())
        return {};
    // The order is home 0, away 0, home 1 and so on, as in m_txtResults.
    return {m_txtResults.begin(), m_txtResults.end()};
}

void MatchdayView::focusFirstResult()
{
    // Makes sure the boxes exist before one can take focus.
    createControls();
    m_txtResults[0]->setFocus();
}

void MatchdayView::enterResults()
{
    // Without controls nothing was typed: the boxes would hold what was shown.
    QStringList texts;
    for (int i = 0; i < int(m_txtResults.size()); ++i)
        texts.append(hasControls() ? m_txtResults[i]->text() : m_boxTexts[i]);
    emit resultsEntered(texts);
}

void MatchdayView::setOwnResults(const OwnResults &results)
{
    // The league action counts own results of any day, while the matchday action counts only those
    // kept for the shown day.
    m_resetLeagueAction->setEnabled(!results.isEmpty());
    m_ownResults.fill(std::nullopt);
    for (const OwnResult &result : results) {
        // Day is compared 0-based: with matchday 5 shown, only entries with Day 4 are kept, and
        // slots outside 0..MatchSlots-1 are dropped.
        if (result.Day == m_shownDay - 1 && result.Slot >= 0 && result.Slot < MatchSlots)
            m_ownResults[result.Slot] = result;
    }
    m_resetMatchdayAction->setEnabled(std::any_of(m_ownResults.begin(), m_ownResults.end(),
                                                  [](const std::optional<OwnResult> &own) { return own.has_value(); }));
    if (hasControls())
        renderOwnResults();
}

void MatchdayView::renderOwnResults()
{
    for (int m = 0; m < MatchSlots; ++m) {
        // An empty tip clears the tooltip of a match without an own result.
        const QString tip = m_ownResults[m] ? ownResultToolTip(*m_ownResults[m]) : QString();
        for (int side = 0; side < 2; ++side) {
            m_txtResults[2 * m + side]->setToolTip(tip);
            paintBox(2 * m + side);
        }
        m_colons[m]->setToolTip(tip);
    }
}

bool MatchdayView::showsOwnResult(int slot) const
{
    return slot >= 0 && slot < MatchSlots && m_ownResults[slot].has_value();
}

QString MatchdayView::ownResultToolTip(const OwnResult &result)
{
    // With no real result before the own one, the match counts as not yet played.
    if (!result.Before)
        return QStringLiteral("Eigenes Ergebnis (noch nicht gespielt)");
    return QStringLiteral("Eigenes Ergebnis (echtes Ergebnis: %1)").arg(ScoreText(result.Before));
}

QColor MatchdayView::boxColour(int index, bool focused) const
{
    // index / 2 is the match slot, so both boxes of a match share one colour.
    if (m_ownResults[index / 2])
        return focused ? FocusedOwnBox : UnfocusedOwnBox;
    return focused ? FocusedBox : UnfocusedBox;
}

void MatchdayView::paintBox(int index)
{
    QLineEdit *box = m_txtResults[index];
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, boxColour(index, box->hasFocus()));
    box->setPalette(palette);
}

void MatchdayView::txtResults_GotFocus(int index)
{
    QLineEdit *box = m_txtResults[index];
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, boxColour(index, true));
    box->setPalette(palette);
    // Selecting all lets a digit typed next replace the whole score.
    box->selectAll();
    // A mouse click places the cursor after the focus arrived; select again then.
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus())
            box->selectAll();
    });
}

void MatchdayView::txtResults_LostFocus(int index)
{
    QLineEdit *box = m_txtResults[index];
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, boxColour(index, false));
    box->setPalette(palette);
}

// Returns true to swallow the key: Enter after handing the results on, and any character that is
// not a single digit. Tab, Backtab, Delete and Backspace pass to the box.
bool MatchdayView::txtResults_KeyPress(int, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterResults();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return false;
    default:
        break;
    }
    const QString text = event->text();
    // Keys without a character (arrows, Home, End) only move the cursor.
    if (text.isEmpty())
        return false;
    const bool digit = text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
    return !digit;
}

bool MatchdayView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Before the controls exist there is nothing of theirs to handle.
    if (!hasControls())
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::ToolTip && watched == m_txtDays->viewport()) {
        auto *help = static_cast<QHelpEvent *>(event);
        // The slot is the line under the pointer: with a pitch of 16 px, y = 50 gives slot 3. Past
        // the last slot, showsOwnResult returns false and the tip is hidden.
        const int slot = help->pos().y() / twips(MatchLinePitch);
        if (showsOwnResult(slot))
            QToolTip::showText(help->globalPos(), ownResultToolTip(*m_ownResults[slot]), m_txtDays);
        else
            QToolTip::hideText();
        // Consumed so the text edit shows no tooltip of its own.
        return true;
    }
    if (type == QEvent::ContextMenu) {
        for (QLineEdit *box : m_txtResults) {
            if (watched != box)
                continue;
            // The box's own entries (undo, paste...) stay and the reset entries follow.
            showContextMenu(box->createStandardContextMenu(), static_cast<QContextMenuEvent *>(event)->globalPos());
            // Consumed so the box does not also open its standard menu.
            return true;
        }
    }
    if (type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::KeyPress) {
        for (int i = 0; i < int(m_txtResults.size()); ++i) {
            if (watched != m_txtResults[i])
                continue;
            if (type == QEvent::FocusIn)
                txtResults_GotFocus(i);
            else if (type == QEvent::FocusOut)
                txtResults_LostFocus(i);
            else
                return txtResults_KeyPress(i, static_cast<QKeyEvent *>(event));
            // A focus event still goes on to the box itself once the colour is set.
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace fux::ui
