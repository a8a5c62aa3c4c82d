/*
 * Shows a league's matchday and table in the main window. ShowMatchday turns -1 into the current
 * matchday and brings both matchday lists onto the day; it fills the view and the table only once
 * both lists already show it, then resets the status bar and emits matchdayShown. fillTable
 * computes standings for the day and the day before and writes each rank's texts, badge and
 * rank-change picture. Badges are painted on first use, one slot per league and club. rowOfControl
 * and MoveRowMarker map between widgets and the row bands.
 */
#include "ui/main/frmMain.h"

#include "paint/ClubBadge.h"
#include "core/Session.h"
#include "core/Standings.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/ctrStatusProgressBar.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace fux::ui {

void frmMain::ShowMatchday(LeagueId league, int16_t day)
{
    // -1 asks for the current matchday as of the session's date.
    if (day == -1)
        day = CurrentMatchday(session().season(), league, false, session().today());

    if (m_cmbDays[0]->count() == 0) {
        // No dated matchday at all: an empty matchday view and the table before the season.
        day = 0;
    } else {
        // Each selection comes back here through the list's click with one more
        // list on day, so the rest runs once. A day missing from the lists
        // ends here without a refresh.
        for (QComboBox *list : {m_cmbDays[0], m_cmbDays[1]}) {
            // Example: day 5 with list 0 on index 4 and list 1 on index 2: list 0 is skipped, list
            // 1 is set to index 4 and this call returns.
            if (list->currentIndex() == day - 1)
                continue;
            // A day outside 1..count leaves the list as it is and still returns, so nothing is
            // redrawn.
            if (day >= 1 && day <= list->count())
                list->setCurrentIndex(day - 1);
            return;
        }
    }

    fillMatchdayView(league, day);
    fillTable(league, day);

    m_ctrStatusProgress->setText(QStringLiteral("Fertig"));
    m_ctrStatusProgress->setCurProgress(0);
    m_lblWait->hide();
    // Day 12 reads "<-  12. Spieltag  "; day 0 empties the label.
    m_lblCurDay->setText(day > 0 ? QStringLiteral("<-  ") + QString::number(day) + QStringLiteral(". Spieltag  ")
                                 : QString());
    setUpdateButtonPending(false);
    emit matchdayShown(league, day);
}

void frmMain::fillTable(LeagueId league, int16_t day)
{
    Standings now;
    // Passed through its own variable, so day keeps the requested value for the rank changes.
    int16_t used = day;
    CalcTable(session().season(), now, league, used, session().today());
    Standings before;
    // Before matchday 2 there is no earlier table and each change is Same.
    if (day > 1) {
        int16_t previous = int16_t(day - 1);
        CalcTable(session().season(), before, league, previous, session().today());
    }

    m_ctrStatusProgress->setText(QStringLiteral("Zeige Daten..."));
    // Rows follow ranks 1 to RowCount; a rank without a club leaves its row's previous texts in
    // place.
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
        // The deduction label moves to the row of a club with a deduction; with several such clubs
        // it ends on the last one.
        if (PointDeduction(league, club) != 0)
            m_lblMinusPoints->move(m_lblMinusPoints->x(), twips(rowTopTwips(r)));

        const RankChange change = day > 1 ? RankChangeOf(day, entry.Rank, before(league, club).Rank)
                                          : RankChange::Same;
        // The change's integer value picks one of the pictures paintRankChangePictures made; the
        // property keeps the same value on the widget.
        row.diff->setPixmap(m_Image4[int(change)]->pixmap());
        row.diff->setProperty("rankChange", int(change));
    }
}

void frmMain::showTeamLogo(LeagueId league, int club, int row)
{
    // One slot per league and club: were ClubSlots 20, league 2 club 5 would use slot 45.
    const int image = league * ClubSlots + club;
    ensureLogoPicture(image);
    QLabel *logo = m_imgTeam[image];
    logo->move(logo->x(), twips(rowTopTwips(row)));
    logo->show();
}

void frmMain::ensureLogoPicture(int image)
{
    // Badges are painted when their league is first shown, not at start-up.
    if (m_logoPainted[image])
        return;
    // Marked before the name check, so an empty slot is not tried again on later calls.
    m_logoPainted[image] = true;
    const LeagueId league = image / ClubSlots;
    const int club = image % ClubSlots;
    if (ClubName(league, club).isEmpty())
        return;
    // Painted at device pixels and tagged with the ratio, so at ratio 2 the badge has twice the
    // pixels but keeps its logical size.
    const qreal ratio = devicePixelRatioF();
    const int size = twips(285);
    QPixmap badge = QPixmap::fromImage(ClubBadge(league, club, qRound(size * ratio)));
    badge.setDevicePixelRatio(ratio);
    m_imgTeam[image]->setPixmap(badge);
}

void frmMain::paintRankChangePictures()
{
    const qreal ratio = devicePixelRatioF();
    // Slots 0, 1 and 2 get the arrows for directions 1, 0 and -1.
    const int directions[3] = {1, 0, -1};
    for (int i = 0; i < 3; ++i) {
        QPixmap picture = QPixmap::fromImage(RankChangeArrow(directions[i], qRound(10 * ratio)));
        picture.setDevicePixelRatio(ratio);
        m_Image4[i]->setPixmap(picture);
    }
}

void frmMain::cmdShowCurTable_Click()
{
    ShowMatchday(session().currentLeague(), -1);
}

int frmMain::rowOfControl(QObject *watched) const
{
    for (int r = 0; r < RowCount; ++r) {
        const TableRow &row = m_rows[r];
        if (watched == row.diff) {
            // The picture's row is the band that holds it.
            const int top = row.diff->y() * 15;
            for (int band = 0; band < RowCount; ++band) {
                if (top >= rowTopTwips(band) && top < rowTopTwips(band) + 360)
                    return band;
            }
            return -1;
        }
        // Any other hover control of a row maps straight to that row.
        for (const QLabel *label : row.hoverControls()) {
            if (watched == label)
                return r;
        }
    }
    return -1;
}

void frmMain::MoveRowMarker(int row)
{
    const int top = twips(rowTopTwips(row));
    // Moved only when the marker is not already on that row.
    if (m_Shape1->y() != top)
        m_Shape1->move(m_Shape1->x(), top);
}

} // namespace fux::ui
