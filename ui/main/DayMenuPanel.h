#pragma once

#include "core/MainWindowRules.h"

#include <QList>
#include <QWidget>
#include <array>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace fux::ui {

class MatchdayView;
class WrappingButton;

// The matchday menu: a panel that rests below the table with only its title
// line showing and slides up over the table when opened. It holds the panel's
// league and matchday lists, the matchday view and the panel's commands.
class DayMenuPanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Height = 3350;

    // Placed at the closed top by the window; moves itself from then on.
    explicit DayMenuPanel(QWidget *parent = nullptr);

    MatchdayView *matchdayView() const { return m_matchdayView; }
    QComboBox *leagueList() const { return m_cmbLiga; }
    QComboBox *matchdayList() const { return m_cmbDays; }
    // The panel's controls in the order Tab visits them; the matchday view's
    // boxes join in after the panel's league list once they are made.
    QList<QWidget *> tabOrder() const;

    // Opens a closed panel, closes an open one.
    void toggle();
    bool isOpen() const;
    // The top in twips, unrounded.
    double top() const { return m_top; }

    // The title line turns orange under the pointer.
    void setTitleHighlighted(bool highlighted);
    // The apply button shows typed results that are not applied yet.
    void setUpdatePending(bool pending);
    void setDownloadEnabled(bool enabled);
    // Clicks "Änderungen übernehmen" when it is the window's default button and enabled.
    bool clickDefaultButton();

signals:
    // The movement ended open or closed; the panel's own controls follow by then.
    void toggled(bool open);
    void downloadClicked();
    void printDayClicked();
    void printTableDayClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTitle();
    void createFrame();
    void createCommands();
    // What lies below the title line: hidden until the panel first opens.
    QList<QWidget *> contents() const;
    void tmrOpenDay_Timer();
    void completeOpening();
    void completeClosing();
    void setTop(double twipsTop);

    double m_top = DayMenuClosedTop;
    int16_t m_stepCounter = 0;

    QLabel *m_lblDayMenu = nullptr;
    // Open and close icons at the title line's end.
    std::array<QLabel *, 2> m_imgOpenDay{};
    QFrame *m_fraDays = nullptr;
    QComboBox *m_cmbDays = nullptr;
    QComboBox *m_cmbLiga = nullptr;
    MatchdayView *m_matchdayView = nullptr;
    WrappingButton *m_cmdUpdateTable = nullptr;
    QPushButton *m_cmdDownloadDays = nullptr;
    QPushButton *m_cmdPrintDay = nullptr;
    QPushButton *m_cmdPrintTableDay = nullptr;
    QLabel *m_closeLabel = nullptr;
    QTimer *m_tmrOpenDay = nullptr;
};

} // namespace fux::ui
