/*
 * Builds the sliding matchday menu: a title bar with open and close icons, a frame holding the
 * matchday and league lists and the matchday view, four command buttons and a close label. A click
 * on the title, an icon or the close label calls toggle, which shows every part and starts the
 * timer. Each tick moves the panel one step through DayMenuNextTop until DayMenuArrived. Then
 * completeOpening or completeClosing enables or disables the controls, swaps the icons and emits
 * toggled. Open or closed is kept as whether the closing icon is visible, and isOpen, the tick
 * direction and both completions go by it.
 */
#include "ui/main/DayMenuPanel.h"

#include "paint/Colours.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/main/MainWindowControls.h"
#include "ui/main/MatchdayView.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace fux::ui {

namespace {

const QColor MenuGrey = ColourFromNumber(0xE0E0E0);
const QColor MenuOrange = ColourFromNumber(0x80C0FF);
const QColor PendingChanges = ColourFromNumber(0xC0E0FF);

const QString OpenHint = QStringLiteral("Hier klicken, um das Spieltag-Menü zu öffnen");
const QString CloseHint = QStringLiteral("Hier klicken, um das Spieltag-Menü zu schließen");

QPixmap openDayIcon(bool open)
{
    // A small triangle: pointing up to open the menu, down to close it.
    QPixmap picture(16, 15);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(QColor(0, 64, 128));
    const QPolygonF up({QPointF(2, 12), QPointF(14, 12), QPointF(8, 3)});
    const QPolygonF down({QPointF(2, 3), QPointF(14, 3), QPointF(8, 12)});
    painter.drawPolygon(open ? down : up);
    return picture;
}

} // namespace

DayMenuPanel::DayMenuPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picDays"));
    setBackground(this, palette().color(QPalette::Window));
    createTitle();
    createFrame();
    createCommands();

    // The closed state, as the window starts.
    m_fraDays->setEnabled(false);
    m_cmbDays->setEnabled(false);
    m_cmbLiga->setEnabled(false);
    m_cmdUpdateTable->setEnabled(false);
    m_cmdPrintDay->setEnabled(false);
    m_cmdPrintTableDay->setEnabled(false);
    m_cmdDownloadDays->setEnabled(false);
    // Out of sight below the window while the panel rests: shown, and so
    // polished, when it first opens.
    for (QWidget *part : contents())
        part->hide();

    m_tmrOpenDay = new QTimer(this);
    m_tmrOpenDay->setObjectName(QStringLiteral("tmrOpenDay"));
    // A precise timer keeps the ticks close to DayMenuTickMs apart during the slide.
    m_tmrOpenDay->setInterval(DayMenuTickMs);
    m_tmrOpenDay->setTimerType(Qt::PreciseTimer);
    connect(m_tmrOpenDay, &QTimer::timeout, this, &DayMenuPanel::tmrOpenDay_Timer);

    // Any edit of a result colours the update button until setUpdatePending(false) is called.
    connect(m_matchdayView, &MatchdayView::resultsEdited, this, [this] { setUpdatePending(true); });
    // The update button hands the edits straight to the matchday view, not through a signal of the
    // panel.
    connect(m_cmdUpdateTable, &QPushButton::clicked, m_matchdayView, &MatchdayView::enterResults);
    connect(m_cmdDownloadDays, &QPushButton::clicked, this, &DayMenuPanel::downloadClicked);
    connect(m_cmdPrintDay, &QPushButton::clicked, this, &DayMenuPanel::printDayClicked);
    connect(m_cmdPrintTableDay, &QPushButton::clicked, this, &DayMenuPanel::printTableDayClicked);
}

void DayMenuPanel::createTitle()
{
    QFont bold = font();
    bold.setBold(true);
    // The title spans the full inner width of the window, so the whole strip takes the mouse.
    m_lblDayMenu = addLabel(this, QStringLiteral("lblDayMenu"), QStringLiteral("   Spieltag-Menü >>"), 0, 0,
                            MainWindowInnerWidth, 255);
    m_lblDayMenu->setToolTip(OpenHint);
    m_lblDayMenu->setFont(bold);
    m_lblDayMenu->setCursor(Qt::PointingHandCursor);
    trackMouse(m_lblDayMenu, this);
    setTitleHighlighted(false);

    // Index 0 is the up triangle shown while closed, index 1 the down triangle shown while open;
    // both sit at the same place.
    for (int i = 0; i < 2; ++i) {
        QLabel *icon = addLabel(this, indexedName("imgOpenDay", i), QString(), 8370, 15, 240, 225);
        icon->setPixmap(openDayIcon(i == 1));
        icon->setToolTip(i == 0 ? OpenHint : CloseHint);
        icon->setCursor(Qt::PointingHandCursor);
        trackMouse(icon, this);
        m_imgOpenDay[i] = icon;
    }
    // Hiding the open-state icon makes isOpen report closed at the start.
    m_imgOpenDay[1]->hide();
}

void DayMenuPanel::createFrame()
{
    m_fraDays = new QFrame(this);
    m_fraDays->setObjectName(QStringLiteral("fraDays"));
    // The frame starts 330 twips down, below the title, and ends at 2970.
    placeTwips(m_fraDays, TableLeft, 330, TableWidth, 2640);
    auto *border = new QFrame(m_fraDays);
    border->setFrameShape(QFrame::StyledPanel);
    border->setFrameShadow(QFrame::Sunken);
    placeTwips(border, 0, 150, TableWidth, 2490);

    m_cmbDays = new QComboBox(m_fraDays);
    m_cmbDays->setObjectName(indexedName("cmbDays", 0));
    m_cmbDays->setMaxVisibleItems(20);
    placeTwips(m_cmbDays, 120, 0, 3720, ButtonHeight);
    m_cmbLiga = new QComboBox(m_fraDays);
    m_cmbLiga->setObjectName(indexedName("cmbLiga", 0));
    placeTwips(m_cmbLiga, 3960, 0, 2520, ButtonHeight);

    m_matchdayView = new MatchdayView(m_fraDays);
    placeTwips(m_matchdayView, 120, 420, MatchdayView::Width, MatchdayView::Height);
    // Below the window's edge while the panel is closed: made when it first opens.
    m_matchdayView->hide();
    // The view creates its fields late; once it has, Tab is chained from the league list through
    // the view's fields in the view's own order.
    connect(m_matchdayView, &MatchdayView::controlsCreated, this, [this] {
        QWidget *previous = m_cmbLiga;
        for (QWidget *box : m_matchdayView->tabOrder()) {
            QWidget::setTabOrder(previous, box);
            previous = box;
        }
    });
}

void DayMenuPanel::createCommands()
{
    m_cmdUpdateTable = addButton(this, QStringLiteral("cmdUpdateTable"), QStringLiteral("Änderungen übernehmen"),
                                 QStringLiteral("Aktuelle Änderungen der Ergebnisse übernehmen"), ColumnLeft, 360,
                                 ColumnWidth, TallButtonHeight);
    m_cmdDownloadDays = addButton(this, indexedName("cmdDownloadDays", 1),
                                  QStringLiteral("Aktuellste Daten aus dem Internet laden"),
                                  QStringLiteral("Aktuellste Bundesliga-Daten der ausgewählten Liga herunterladen"),
                                  ColumnLeft, 915, ColumnWidth, TallButtonHeight);
    m_cmdPrintDay = addButton(this, QStringLiteral("cmdPrintDay"), QStringLiteral("Spieltag drucken..."),
                              QStringLiteral("Aktuellen Spieltag drucken lassen"), ColumnLeft, 1470, ColumnWidth,
                              ButtonHeight);
    m_cmdPrintTableDay = addButton(this, QStringLiteral("cmdPrintTableDay"),
                                   QStringLiteral("Tabelle mit Spieltag drucken..."),
                                   QStringLiteral("Aktuelle Tabelle mit Spieltag drucken lassen"), ColumnLeft, 1845,
                                   ColumnWidth, TallButtonHeight);

    QFont bold = font();
    bold.setBold(true);
    // Same width and height as the title, at 3060 twips, just below the frame, which ends at 2970.
    m_closeLabel = addLabel(this, QStringLiteral("Label20"), QStringLiteral("   Schließen >>"), 0, 3060,
                            MainWindowInnerWidth, 255);
    m_closeLabel->setToolTip(CloseHint);
    m_closeLabel->setFont(bold);
    m_closeLabel->setCursor(Qt::PointingHandCursor);
    // Presses and releases on the close label reach eventFilter through this filter.
    m_closeLabel->installEventFilter(this);
    setBackground(m_closeLabel, MenuOrange);
}

QList<QWidget *> DayMenuPanel::tabOrder() const
{
    // Lists first, then the view's fields, then the commands; the list-to-view part matches the
    // chain set once the view creates its controls.
    return QList<QWidget *>{m_cmbDays, m_cmbLiga} + m_matchdayView->tabOrder()
           + QList<QWidget *>{m_cmdUpdateTable, m_cmdDownloadDays, m_cmdPrintDay, m_cmdPrintTableDay};
}

QList<QWidget *> DayMenuPanel::contents() const
{
    return {m_fraDays, m_cmdUpdateTable, m_cmdDownloadDays, m_cmdPrintDay, m_cmdPrintTableDay, m_closeLabel};
}

void DayMenuPanel::toggle()
{
    // Runs on every toggle; the view and the other parts become visible before the first tick
    // moves the panel.
    m_matchdayView->createControls();
    m_matchdayView->show();
    for (QWidget *part : contents())
        part->show();
    // The direction of every tick follows the panel's state, which changes only
    // at a completion: a second toggle during a movement changes nothing.
    m_tmrOpenDay->start();
}

bool DayMenuPanel::isOpen() const
{
    // The down-triangle icon appears only when opening completes and goes only when closing
    // completes. So the panel counts as closed for the whole opening movement and as open for the
    // whole closing one.
    return !m_imgOpenDay[1]->isHidden();
}

void DayMenuPanel::setTop(double twipsTop)
{
    // The step law works on the exact position; the widget gets whole pixels.
    m_top = twipsTop;
    // Example: 4567 twips give pixel 304, since 4567 / 15 = 304.47 rounds down.
    move(x(), qRound(twipsTop / 15.0));
}

void DayMenuPanel::tmrOpenDay_Timer()
{
    const bool opening = !isOpen();
    if (opening) {
        // The first opening tick hides the title and the open icon; later ticks hide them again,
        // which changes nothing.
        m_imgOpenDay[0]->hide();
        m_lblDayMenu->hide();
    }
    // Both completions reset the count to 0, so the first tick of each movement passes 1.
    ++m_stepCounter;
    const double top = DayMenuNextTop(opening, m_top, m_stepCounter);
    setTop(top);
    // Between steps only the position changes; the controls keep their old state until arrival.
    if (!DayMenuArrived(opening, top))
        return;
    if (opening)
        completeOpening();
    else
        completeClosing();
}

void DayMenuPanel::completeOpening()
{
    m_stepCounter = 0;
    // Sets the exact open top, whatever the last step produced.
    setTop(DayMenuOpenTop);
    m_tmrOpenDay->stop();
    m_fraDays->setEnabled(true);
    m_cmbDays->setEnabled(true);
    m_cmbLiga->setEnabled(true);
    // The update button becomes default, so clickDefaultButton can press it while the menu is
    // open.
    m_cmdUpdateTable->setDefault(true);
    m_cmdUpdateTable->setEnabled(true);
    m_cmdPrintDay->setEnabled(true);
    m_cmdPrintTableDay->setEnabled(true);
    m_matchdayView->focusFirstResult();
    // Shown last, so isOpen turns true only after everything is enabled and focused.
    m_imgOpenDay[1]->show();
    emit toggled(true);
}

void DayMenuPanel::completeClosing()
{
    m_stepCounter = 0;
    // The download button is left alone here and in completeOpening; only setDownloadEnabled
    // changes it.
    m_cmbDays->setEnabled(false);
    m_cmbLiga->setEnabled(false);
    m_fraDays->setEnabled(false);
    m_cmdUpdateTable->setEnabled(false);
    m_cmdUpdateTable->setDefault(false);
    setTop(DayMenuClosedTop);
    m_tmrOpenDay->stop();
    m_lblDayMenu->show();
    m_cmdPrintDay->setEnabled(false);
    m_cmdPrintTableDay->setEnabled(false);
    m_imgOpenDay[0]->show();
    m_imgOpenDay[1]->hide();
    emit toggled(false);
}

void DayMenuPanel::setTitleHighlighted(bool highlighted)
{
    setBackground(m_lblDayMenu, highlighted ? MenuOrange : MenuGrey);
}

void DayMenuPanel::setUpdatePending(bool pending)
{
    m_cmdUpdateTable->setFaceColour(pending ? PendingChanges : QColor());
}

void DayMenuPanel::setDownloadEnabled(bool enabled)
{
    m_cmdDownloadDays->setEnabled(enabled);
}

bool DayMenuPanel::clickDefaultButton()
{
    // Returns false, clicking nothing, while the menu is closed, since the button is default only
    // from completeOpening to completeClosing.
    if (!m_cmdUpdateTable->isDefault() || !m_cmdUpdateTable->isEnabled())
        return false;
    m_cmdUpdateTable->click();
    return true;
}

bool DayMenuPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The four labels whose click opens or closes the menu.
    const bool toggles = watched == m_lblDayMenu || watched == m_closeLabel || watched == m_imgOpenDay[0]
                         || watched == m_imgOpenDay[1];
    switch (event->type()) {
    case QEvent::MouseMove:
        // A move over the title or the open icon lights the title and is taken.
        if (watched == m_lblDayMenu || watched == m_imgOpenDay[0]) {
            setTitleHighlighted(true);
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // Taking the press keeps the release on the same label.
        if (toggles)
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release outside the label, after dragging off it, does not toggle.
        const bool inside = static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
        // Right and middle releases fall through to the default handling.
        if (toggles && mouse->button() == Qt::LeftButton && inside) {
            toggle();
            return true;
        }
        break;
    }
    default:
        break;
    }
    // Events not taken here go on to the watched object.
    return QWidget::eventFilter(watched, event);
}

} // namespace fux::ui
