/*
 * Slides the day panel open or closed under a timer and, once it arrives, switches the window's
 * controls between the day-panel mode and the table mode. ToggleDayMenu only starts the timer.
 * Each tick takes its direction from isDayMenuOpen, raises a step counter, asks DayMenuNextTop for
 * the next position and stores it through setDayMenuTop. When DayMenuArrived reports the end,
 * completeOpening or completeClosing resets the counter, pins the panel to its end position, stops
 * the timer and flips the paired controls. The position is kept in twips in m_dayMenuTop.
 */
#include "ui/main/frmMain.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace fux::ui {

void frmMain::ToggleDayMenu()
{
    // The direction of every tick follows the panel's state, which changes only
    // at a completion: a second toggle during a movement changes nothing.
    m_tmrOpenDay->start();
}

bool frmMain::isDayMenuOpen() const
{
    // The second open-day picture is shown by completeOpening and hidden by completeClosing, so
    // during a movement this still reports the state the movement started from.
    return !m_imgOpenDay[1]->isHidden();
}

double frmMain::dayMenuTop() const
{
    return m_dayMenuTop;
}

void frmMain::setDayMenuTop(double twipsTop)
{
    // The step law works on the exact position; the widget gets whole pixels.
    m_dayMenuTop = twipsTop;
    // Fifteen twips make one pixel here: a top of 4507.5 twips gives qRound(300.5) = 301 pixels.
    m_picDays->move(m_picDays->x(), qRound(twipsTop / 15.0));
}

void frmMain::tmrOpenDay_Timer()
{
    // Read again on every tick; because the answer changes only at a completion, a movement keeps
    // one direction to its end.
    const bool opening = !isDayMenuOpen();
    if (opening) {
        m_imgOpenDay[0]->hide();
        m_lblDayMenu->hide();
    }
    // Counts the ticks since the last completion; DayMenuNextTop gets it as the step number.
    ++m_dayMenuCounter;
    const double top = DayMenuNextTop(opening, m_dayMenuTop, m_dayMenuCounter);
    setDayMenuTop(top);
    // Until arrival, the controls keep the mode they had before the movement.
    if (!DayMenuArrived(opening, top))
        return;
    if (opening)
        completeOpening();
    else
        completeClosing();
}

void frmMain::completeOpening()
{
    // Reset so the next movement starts its step law from the first tick again.
    m_dayMenuCounter = 0;
    // Snaps to the exact end, whatever value the last step produced.
    setDayMenuTop(DayMenuOpenTop);
    m_tmrOpenDay->stop();
    m_fraDays->setEnabled(true);
    m_cmbDays[0]->setEnabled(true);
    // In each pair, index 0 is enabled while the panel is open and index 1 while it is closed;
    // completeClosing swaps them back.
    m_cmbDays[1]->setEnabled(false);
    m_cmbLiga[0]->setEnabled(true);
    m_cmbLiga[1]->setEnabled(false);
    setDefaultButton(m_cmdUpdateTable);
    m_cmdUpdateTable->setEnabled(true);
    m_cmdPrintDay->setEnabled(true);
    m_downloadWanted[0] = false;
    m_downloadWanted[1] = true;
    applyDownloadButtonStates();
    m_cmdPrintTableDay->setEnabled(true);
    m_cmdShowCurTable->setEnabled(false);
    m_cmdPrintTable->setEnabled(false);
    m_txtResults[0]->setFocus();
    // From here isDayMenuOpen is true, so the next toggle closes the panel.
    m_imgOpenDay[1]->show();
    // ClickFocus keeps these buttons usable by mouse but drops them from Tab navigation while the
    // panel is open.
    setInTabOrder(m_cmdInfo, false);
    setInTabOrder(m_cmdPreferences, false);
    setInTabOrder(m_cmdUpdateProgram, false);
    m_cmdStatistics->setEnabled(false);
}

void frmMain::completeClosing()
{
    m_dayMenuCounter = 0;
    m_cmbDays[0]->setEnabled(false);
    m_cmbDays[1]->setEnabled(true);
    m_cmbLiga[0]->setEnabled(false);
    m_cmbLiga[1]->setEnabled(true);
    m_fraDays->setEnabled(false);
    m_downloadWanted[0] = true;
    m_downloadWanted[1] = false;
    applyDownloadButtonStates();
    m_cmdPrintTable->setEnabled(true);
    m_cmdUpdateTable->setEnabled(false);
    setDefaultButton(m_cmdShowCurTable);
    m_cmdShowCurTable->setEnabled(true);
    m_cmdShowCurTable->setFocus();
    setDayMenuTop(DayMenuClosedTop);
    m_tmrOpenDay->stop();
    m_lblDayMenu->show();
    m_cmdPrintDay->setEnabled(false);
    m_cmdPrintTableDay->setEnabled(false);
    m_imgOpenDay[0]->show();
    // Hiding this picture makes isDayMenuOpen false, so the next movement opens the panel.
    m_imgOpenDay[1]->hide();
    setInTabOrder(m_cmdInfo, true);
    setInTabOrder(m_cmdPreferences, true);
    setInTabOrder(m_cmdUpdateProgram, true);
    m_cmdStatistics->setEnabled(true);
}

void frmMain::setDefaultButton(QPushButton *button)
{
    // Only one button is the default at a time: the previous one gives it up first, and a null
    // button leaves none.
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button)
        button->setDefault(true);
}

void frmMain::setInTabOrder(QWidget *widget, bool inOrder)
{
    widget->setFocusPolicy(inOrder ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace fux::ui
