#include "ui/main/frmMain.h"

#include "paint/Colours.h"
#include "core/Session.h"
#include "core/Season.h"
#include "data/io/SeasonCache.h"
#include "ui/components/WidgetGeometry.h"
#include "core/MatchdayText.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace fux::ui {

namespace {
const QColor FocusedBox = ColourFromNumber(0xFFFFFF);
const QColor UnfocusedBox = ColourFromNumber(0xC8D0D4);
const QColor PendingChanges = ColourFromNumber(0xC0E0FF);
} // namespace

void frmMain::FillMatchdayLists(LeagueId league)
{
    const MatchdayListTexts texts = MatchdayLists(session().season(), league);
    // Filling must not raise the lists' clicks, and the lists start without a
    // selection so that the next ShowMatchday selects the matchday in both.
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker blocker(m_cmbDays[i]);
        m_cmbDays[i]->clear();
        m_cmbDays[i]->addItems(i == 0 ? texts.withDates : texts.plain);
        m_cmbDays[i]->setCurrentIndex(-1);
    }
}

void frmMain::cmbDays_Click(int index)
{
    ShowMatchday(session().currentLeague(), int16_t(m_cmbDays[index]->currentIndex() + 1));
}

void frmMain::fillMatchdayView(LeagueId league, int16_t day)
{
    const int matches = day >= 1 && day <= MatchdaySlots ? MatchesPerMatchday(league) : 0;
    QStringList lines;
    for (int m = 0; m < matches; ++m) {
        const Match &match = session().season()(m, league, day - 1);
        lines.append(MatchdayLine(match));
        m_txtResults[2 * m]->setText(match.Played ? QString::number(match.HomeGoals) : QString());
        m_txtResults[2 * m + 1]->setText(match.Played ? QString::number(match.AwayGoals) : QString());
        m_txtResults[2 * m]->show();
        m_txtResults[2 * m + 1]->show();
        m_Label4[m]->show();
    }
    for (int m = matches; m < 10; ++m) {
        m_txtResults[2 * m]->hide();
        m_txtResults[2 * m + 1]->hide();
        m_Label4[m]->hide();
    }

    m_txtDays->setPlainText(lines.join(QLatin1Char('\n')));
    // The lines must keep the pitch of the result boxes beside them.
    QTextCursor cursor(m_txtDays->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat pitch;
    pitch.setLineHeight(twips(MatchLinePitch), QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(pitch);
}

void frmMain::txtResults_Change(int)
{
    setUpdateButtonPending(true);
}

void frmMain::txtResults_GotFocus(int index)
{
    QLineEdit *box = m_txtResults[index];
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, FocusedBox);
    box->setPalette(palette);
    box->selectAll();
    // A mouse click places the cursor after the focus arrived; select again then.
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus())
            box->selectAll();
    });
}

void frmMain::txtResults_LostFocus(int index)
{
    QLineEdit *box = m_txtResults[index];
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, UnfocusedBox);
    box->setPalette(palette);
}

bool frmMain::txtResults_KeyPress(int, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdUpdateTable_Click();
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

void frmMain::cmdUpdateTable_Click()
{
    const int day = m_cmbDays[0]->currentIndex() + 1;
    if (day < 1)
        return;
    const LeagueId league = session().currentLeague();
    for (int m = 0; m < MatchesPerMatchday(league); ++m)
        ApplyResultBoxes(session().season()(m, league, day - 1), m_txtResults[2 * m]->text(),
                         m_txtResults[2 * m + 1]->text());
    session().notifySeasonChanged(league);
    ShowMatchday(league, int16_t(day));
    SaveCache(m_services.store, session().season(), league);
    setUpdateButtonPending(false);
}

void frmMain::setUpdateButtonPending(bool pending)
{
    QPalette palette = m_cmdUpdateTable->palette();
    palette.setColor(QPalette::Button,
                     pending ? PendingChanges : QApplication::palette(m_cmdUpdateTable).color(QPalette::Button));
    m_cmdUpdateTable->setPalette(palette);
}

} // namespace fux::ui
