#include "ui/main/frmMain.h"

#include "core/MatchdayText.h"
#include "core/Season.h"
#include "core/Session.h"
#include "core/Standings.h"
#include "data/io/OwnResultsStore.h"
#include "data/io/SeasonCache.h"
#include "settings/io/SettingsValues.h"
#include "ui/components/ctrStatusProgressBar.h"
#include "ui/main/CommandColumn.h"
#include "ui/main/DayMenuPanel.h"
#include "ui/main/MainTableView.h"
#include "ui/main/MatchdayView.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace fux::ui {

void frmMain::ShowMatchday(LeagueId league, int16_t day)
{
    if (!HasFixtures(session().season(), league)) {
        showNoData(league);
        return;
    }
    if (day == -1)
        day = CurrentMatchday(session().season(), league, false, session().today());

    if (m_matchdayLists[0]->count() == 0) {
        // No dated matchday at all: an empty matchday view and the table before the season.
        day = 0;
    } else {
        // Each selection comes back here through the list's click with one more
        // list on day, so the rest runs once. A day missing from the lists
        // ends here without a refresh.
        for (QComboBox *list : m_matchdayLists) {
            if (list->currentIndex() == day - 1)
                continue;
            if (day >= 1 && day <= list->count())
                list->setCurrentIndex(day - 1);
            return;
        }
    }

    m_matchdayView->showMatchday(session().season(), league, day);
    const OwnResults own = LoadOwnResults(m_services.store, league);
    m_matchdayView->setOwnResults(own);
    fillTable(league, day);

    const QString note = day >= 1 ? OwnResultsTableText(CountOwnResults(own, day - 1)) : QString();
    m_ctrStatusProgress->setText(note.isEmpty() ? QStringLiteral("Fertig") : note);
    m_commands->showOwnResultsNote(note);
    m_ctrStatusProgress->setCurProgress(0);
    m_lblWait->hide();
    m_commands->showMatchdayNumber(day);
    m_dayMenu->setUpdatePending(false);
    emit matchdayShown(league, day);
}

void frmMain::showNoData(LeagueId league)
{
    // Said where the user looks, instead of a table of zeros in zone colours.
    m_matchdayView->showMatchday(session().season(), league, 0);
    m_tableView->showNoData(NoDataTableText(league));
    m_ctrStatusProgress->setText(NoDataStatus);
    m_commands->showOwnResultsNote(QString());
    m_ctrStatusProgress->setCurProgress(0);
    m_lblWait->hide();
    m_commands->showMatchdayNumber(0);
    m_dayMenu->setUpdatePending(false);
    emit matchdayShown(league, 0);
}

QString frmMain::shownTableStatus() const
{
    if (!HasFixtures(session().season(), session().currentLeague()))
        return NoDataStatus;
    const int day = m_matchdayLists[0]->currentIndex() + 1;
    const int own = day >= 1 ? OwnResultCount(m_services.store, session().currentLeague(), day - 1) : 0;
    return own > 0 ? OwnResultsTableText(own) : QStringLiteral("Fertig");
}

void frmMain::fillTable(LeagueId league, int16_t day)
{
    // The rank changes compare with the same kind of table a matchday before.
    const TableKind kind = session().tableKind(league);
    Standings now;
    int16_t used = day;
    CalcTableOfKind(session().season(), now, league, used, session().today(), kind);
    Standings before;
    if (day > 1) {
        int16_t previous = int16_t(day - 1);
        CalcTableOfKind(session().season(), before, league, previous, session().today(), kind);
    }

    m_ctrStatusProgress->setText(QStringLiteral("Zeige Daten..."));
    m_tableView->setTableKind(kind);
    m_tableView->showTable(league, day, now, before);
}

void frmMain::chooseTableKind(TableKind kind)
{
    const LeagueId league = session().currentLeague();
    session().setTableKind(league, kind);
    writeTableKind(m_services.store, league, kind);
    const int day = m_matchdayLists[0]->currentIndex() + 1;
    if (day >= 1)
        ShowMatchday(league, int16_t(day));
    else
        m_tableView->setTableKind(kind);
}

void frmMain::FillMatchdayLists(LeagueId league)
{
    const MatchdayListTexts texts = MatchdayLists(session().season(), league);
    // Filling must not raise the lists' clicks, and the lists start without a
    // selection so that the next ShowMatchday selects the matchday in both.
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker blocker(m_matchdayLists[i]);
        m_matchdayLists[i]->clear();
        m_matchdayLists[i]->addItems(i == 0 ? texts.withDates : texts.plain);
        m_matchdayLists[i]->setCurrentIndex(-1);
    }
}

void frmMain::cmbDays_Click(int index)
{
    ShowMatchday(session().currentLeague(), int16_t(m_matchdayLists[index]->currentIndex() + 1));
}

void frmMain::cmdShowCurTable_Click()
{
    ShowMatchday(session().currentLeague(), -1);
}

void frmMain::cmdUpdateTable_Click(const QStringList &results)
{
    const int day = m_matchdayLists[0]->currentIndex() + 1;
    if (day < 1)
        return;
    const LeagueId league = session().currentLeague();
    ApplyOwnResultBoxes(m_services.store, session().season(), league, day - 1, results);
    session().notifySeasonChanged(league);
    ShowMatchday(league, int16_t(day));
    SaveCache(m_services.store, session().season(), league);
    m_dayMenu->setUpdatePending(false);
}

void frmMain::showScenarioMatchday(LeagueId league, int16_t day)
{
    // The season changed under the shown league too: its lists, table and
    // current matchday are drawn afresh before the scenario's matchday.
    if (league != session().currentLeague())
        m_leagueLists[0]->setCurrentIndex(league);
    else
        UpdateData(league);
    ShowMatchday(league, day);
}

void frmMain::resetOwnResultsOfShownLeague(bool wholeLeague)
{
    const int day = m_matchdayLists[0]->currentIndex() + 1;
    if (!wholeLeague && day < 1)
        return;
    const LeagueId league = session().currentLeague();
    ResetOwnResults(m_services.store, session().season(), league, wholeLeague ? -1 : day - 1);
    session().notifySeasonChanged(league);
    if (day >= 1)
        ShowMatchday(league, int16_t(day));
    m_dayMenu->setUpdatePending(false);
}

void frmMain::MoveRowMarker(int row)
{
    m_tableView->moveRowMarker(row);
}

void frmMain::ToggleDayMenu()
{
    m_dayMenu->toggle();
}

bool frmMain::isDayMenuOpen() const
{
    return m_dayMenu->isOpen();
}

double frmMain::dayMenuTop() const
{
    return m_dayMenu->top();
}

void frmMain::followDayMenu(bool open)
{
    m_commands->setDayMenuOpen(open);
    applyCommandStates();
}

} // namespace fux::ui
