/*
 * Drives the main window through MainWindowRig to check the sliding matchday panel. It covers the
 * panel's closed rest position, the timer-driven opening and closing slides, and which controls
 * are enabled, focused, default or reachable by Tab in each state. It also covers the mouse and
 * Escape toggles, Enter and Space on focused buttons, and the hover highlight of the menu label.
 * Each test builds its own rig, starts the bundled data server and then the window, so tests share
 * no state. verifyState holds the full list of per-state rules and is only called once a slide has
 * finished.
 */
#include "testsupport/MainWindowRig.h"
#include "paint/Colours.h"
#include "ui/components/WidgetGeometry.h"
#include "core/MainWindowRules.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace fux;
using fux::test::MainWindowRig;
using fux::test::hoverOver;

namespace {

// Looks a control up by object name and reports whether it is enabled. A result box that has not
// been created yet counts as disabled, so verifyState can ask about txtResults_0 before the panel
// has ever opened.
bool enabled(MainWindowRig &rig, const char *name)
{
    QWidget *control = rig.control<QWidget>(QString::fromLatin1(name));
    // The result boxes are made when the panel first opens: before, there is nothing to type into.
    if (!control && QByteArray(name).startsWith("txtResults_"))
        return false;
    return control->isEnabled();
}


// Controls of the column beside the table, usable only while the panel is closed.
const char *const ClosedOnly[] = {"cmbDays_1", "cmbLiga_1", "cmdDownloadDays_0", "cmdShowCurTable",
                                  "cmdPrintTable", "cmdStatistics"};
// Controls of the panel itself, usable only while it is open; when open, each must also be
// visible.
const char *const OpenOnly[] = {"fraDays", "cmbDays_0", "cmbLiga_0", "txtResults_0", "cmdUpdateTable",
                                "cmdPrintDay", "cmdPrintTableDay", "cmdDownloadDays_1"};
// Buttons that stay enabled in both states but lose Qt::TabFocus while the panel is open, so Tab
// then cycles through the panel only.
const char *const OutOfTabOrderWhenOpen[] = {"cmdInfo", "cmdPreferences", "cmdUpdateProgram"};

// Checks every state rule for a panel at rest; open selects which side of each rule must hold. It
// also requires tmrOpenDay to be stopped, so it must not be called while a slide runs.
void verifyState(MainWindowRig &rig, bool open)
{
    for (const char *name : ClosedOnly)
        QVERIFY2(enabled(rig, name) == !open, name);
    for (const char *name : OpenOnly) {
        QVERIFY2(enabled(rig, name) == open, name);
        // Seen wherever the open panel lies.
        if (open)
            QVERIFY2(rig.control<QWidget>(QString::fromLatin1(name))->isVisible(), name);
    }
    for (const char *name : OutOfTabOrderWhenOpen) {
        QWidget *button = rig.control<QWidget>(QString::fromLatin1(name));
        QVERIFY2(button->isEnabled(), name);
        QVERIFY2(bool(button->focusPolicy() & Qt::TabFocus) == !open, name);
    }
    // The default button follows the state: Enter applies results while open and shows the current
    // table while closed.
    QCOMPARE(rig.control<QPushButton>(QStringLiteral("cmdUpdateTable"))->isDefault(), open);
    QCOMPARE(rig.control<QPushButton>(QStringLiteral("cmdShowCurTable"))->isDefault(), !open);
    // Exactly one of the two icons is shown: imgOpenDay_1 while open, imgOpenDay_0 while closed.
    // The menu label hides while the panel is open.
    QCOMPARE(rig.control<QLabel>(QStringLiteral("imgOpenDay_1"))->isHidden(), !open);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("imgOpenDay_0"))->isHidden(), open);
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblDayMenu"))->isHidden(), open);
    QVERIFY(!rig.control<QTimer>(QStringLiteral("tmrOpenDay"))->isActive());
}

} // namespace

class MainWindowDayMenuTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsClosed();
    void openingFollowsTheStepLaw();
    void closingRestoresTheColumn();
    void togglesFromIconsAndLabels_data();
    void togglesFromIconsAndLabels();
    void escapeTwiceQuickly();
    void escapeOpensAndCloses_data();
    void escapeOpensAndCloses();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void spaceAndEnterPressTheFocusedButton();
    void hoverHighlight_data();
    void hoverHighlight();
    void hoverHighlightBetweenControls_data();
    void hoverHighlightBetweenControls();
};

void MainWindowDayMenuTest::init()
{
    // Any warning logged during a test, whatever its text, makes that test fail.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void MainWindowDayMenuTest::startsClosed()
{
    // After the start-up the panel rests closed at 8150 twips with the column's controls enabled.
    MainWindowRig rig;
    // Every test needs the bundled server; its error text is printed when it does not start.
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    QVERIFY(!window.isDayMenuOpen());
    // picDays rests at 8150 twips with a height of 3350, so its bottom edge lies at 11500 twips.
    QCOMPARE(rig.control<QWidget>(QStringLiteral("picDays"))->y(), ui::twips(8150));
    QCOMPARE(rig.control<QWidget>(QStringLiteral("picDays"))->height(), ui::twips(3350));
    QCOMPARE(rig.control<QWidget>(QStringLiteral("picHideDay"))->y(), ui::twips(8400));
    verifyState(rig, false);
    // The result boxes do not exist before the first opening, which is why enabled() treats a
    // missing txtResults_ box as disabled.
    QVERIFY(!rig.control<QWidget>(QStringLiteral("txtResults_0")));
    auto *bar = rig.control<QWidget>(QStringLiteral("ctrStatusProgress"));
    // The status progress bar spans the full window width.
    QCOMPARE(bar->width(), window.width());
    QCOMPARE(window.size(), QSize(ui::twips(ui::frmMain::InnerWidth), ui::twips(ui::frmMain::InnerHeight)));
}

void MainWindowDayMenuTest::openingFollowsTheStepLaw()
{
    // Opening moves 137 twips a tick to the easing point, then slower and slower, and ends at exactly 5065 after 38 ticks.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    QList<double> tops;
    auto *timer = rig.control<QTimer>(QStringLiteral("tmrOpenDay"));
    // Records dayMenuTop() on every tick, giving one entry per step of the slide.
    QObject::connect(timer, &QTimer::timeout, &window, [&] { tops.append(window.dayMenuTop()); });
    // A tick of the platform's timer period as the slide was timed: 38 ticks make a visible half second.
    QCOMPARE(timer->interval(), 15);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);

    // Starts the slide; QTRY_VERIFY keeps the event loop running until the last tick has left the
    // panel open.
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());

    QCOMPARE(tops.size(), 38);
    QCOMPARE(tops.last(), 5065.0);
    // The first 13 ticks each move a full 137 twips: tick 1 ends at 8013, tick 13 at 6369.
    for (int tick = 1; tick <= 13; ++tick)
        QCOMPARE(tops[tick - 1], 8150.0 - 137.0 * tick);
    // Tick 14 moves 137 - 195 x sin 14 degrees, about 90 twips; the moves keep shrinking.
    QVERIFY(qAbs((tops[12] - tops[13]) - 89.83) < 0.01);
    // From tick 15 on, each move must be shorter than the one before. The 38th tick, which lands
    // exactly on 5065, is left out of this check.
    for (int i = 14; i + 1 < tops.size(); ++i)
        QVERIFY(tops[i - 1] - tops[i] < tops[i - 2] - tops[i - 1]);
    QCOMPARE(rig.control<QWidget>(QStringLiteral("picDays"))->y(), ui::twips(5065));
    verifyState(rig, true);
    QCOMPARE(window.focusWidget(), rig.control<QWidget>(QStringLiteral("txtResults_0")));
}

void MainWindowDayMenuTest::closingRestoresTheColumn()
{
    // Closing takes 36 ticks back to 8150, disables the panel's controls and gives the focus to "Aktuelle Tabelle".
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // Opens first and connects the recorder only afterwards, so tops holds the closing ticks
    // alone.
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    QList<double> tops;
    QObject::connect(rig.control<QTimer>(QStringLiteral("tmrOpenDay")), &QTimer::timeout, &window,
                     [&] { tops.append(window.dayMenuTop()); });

    window.ToggleDayMenu();
    QTRY_VERIFY(!window.isDayMenuOpen());

    QCOMPARE(tops.size(), 36);
    // Closing starts at full speed: the first tick moves 137 twips, from 5065 to 5202, and the
    // 36th tick ends exactly on 8150.
    QCOMPARE(tops.first(), 5065.0 + 137.0);
    QCOMPARE(tops.last(), 8150.0);
    QCOMPARE(rig.control<QWidget>(QStringLiteral("picDays"))->y(), ui::twips(8150));
    verifyState(rig, false);
    QCOMPARE(window.focusWidget(), rig.control<QWidget>(QStringLiteral("cmdShowCurTable")));
}

void MainWindowDayMenuTest::togglesFromIconsAndLabels_data()
{
    // Each row pairs the control that opens the panel with the one that closes it.
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("closer");
    QTest::newRow("menu label, closing label") << QStringLiteral("lblDayMenu") << QStringLiteral("Label20");
    QTest::newRow("open icon, close icon") << QStringLiteral("imgOpenDay_0") << QStringLiteral("imgOpenDay_1");
}

void MainWindowDayMenuTest::togglesFromIconsAndLabels()
{
    // Clicking the menu label or the open icon opens the panel; the closing label or the close icon closes it.
    QFETCH(QString, opener);
    QFETCH(QString, closer);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // The label texts are compared as shown, including their three leading blanks.
    QCOMPARE(rig.control<QLabel>(QStringLiteral("lblDayMenu"))->text(), QStringLiteral("   Spieltag-Menü >>"));
    QCOMPARE(rig.control<QLabel>(QStringLiteral("Label20"))->text(), QStringLiteral("   Schließen >>"));

    QTest::mouseClick(rig.control<QWidget>(opener), Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_VERIFY(window.isDayMenuOpen());
    QTest::mouseClick(rig.control<QWidget>(closer), Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_VERIFY(!window.isDayMenuOpen());
    // After both slides the timer must have stopped.
    QVERIFY(!rig.control<QTimer>(QStringLiteral("tmrOpenDay"))->isActive());
}

void MainWindowDayMenuTest::escapeTwiceQuickly()
{
    // A second Escape while the panel still opens changes nothing: the panel ends open.
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // keyClick does not wait for the timer, so the second Escape arrives while the opening slide
    // is still running.
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Escape);
    // Waits for the slide to stop rather than for the open state, so a reverse slide started by
    // the second key would also show up.
    QTRY_VERIFY(!rig.control<QTimer>(QStringLiteral("tmrOpenDay"))->isActive());
    QVERIFY(window.isDayMenuOpen());
    QCOMPARE(rig.control<QWidget>(QStringLiteral("picDays"))->y(), ui::twips(5065));
}

void MainWindowDayMenuTest::escapeOpensAndCloses_data()
{
    QTest::addColumn<QString>("control");
    // The widget that has the keyboard before Escape: the window itself, one of the two column
    // lists, or a command button.
    QTest::newRow("the window itself") << QStringLiteral("frmMain");
    QTest::newRow("the matchday list of the column") << QStringLiteral("cmbDays_1");
    QTest::newRow("the league list of the column") << QStringLiteral("cmbLiga_1");
    QTest::newRow("a command button") << QStringLiteral("cmdInfo");
}

void MainWindowDayMenuTest::escapeOpensAndCloses()
{
    // Escape opens the menu whichever control has the keyboard and, pressed again in a result box, closes it.
    QFETCH(QString, control);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // The row name frmMain selects the window itself rather than a child control.
    QWidget *target = control == QStringLiteral("frmMain") ? &window : rig.control<QWidget>(control);
    target->setFocus();
    // Remembered to show that Escape in a list does not change its selection.
    const int shownDay = rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->currentIndex();

    QTest::keyClick(target, Qt::Key_Escape);
    QTRY_VERIFY(window.isDayMenuOpen());
    QCOMPARE(rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->currentIndex(), shownDay);
    QCOMPARE(window.focusWidget(), rig.control<QWidget>(QStringLiteral("txtResults_0")));
    // The second Escape goes to the focused result box and must close the panel.
    QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!window.isDayMenuOpen());
    // The Escape character must not have been typed into the box.
    QVERIFY(rig.control<QLineEdit>(QStringLiteral("txtResults_0"))->text().indexOf(QChar(27)) < 0);
}

void MainWindowDayMenuTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("Info has the focus") << QStringLiteral("cmdInfo") << QStringLiteral("cmdInfo");
    QTest::newRow("Statistiken has the focus") << QStringLiteral("cmdStatistics") << QStringLiteral("cmdStatistics");
    QTest::newRow("the matchday list has the focus") << QStringLiteral("cmbDays_1") << QStringLiteral("cmdShowCurTable");
    QTest::newRow("the league list has the focus") << QStringLiteral("cmbLiga_1") << QStringLiteral("cmdShowCurTable");
}

void MainWindowDayMenuTest::enterPressesTheFocusedButton()
{
    // Enter presses the button that has the focus; from a list it presses the default button "Aktuelle Tabelle".
    QFETCH(QString, focused);
    QFETCH(QString, pressed);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    // Puts the column on matchday 2. The final comparison relies on matchday 2 not being the
    // current matchday, so only Aktuelle Tabelle moves the column.
    window.ShowMatchday(0, 2);
    // Only the presses are watched; the windows the buttons open stay shut.
    const QStringList buttons{QStringLiteral("cmdInfo"), QStringLiteral("cmdStatistics")};
    for (const QString &name : buttons)
        QObject::disconnect(rig.control<QPushButton>(name), &QPushButton::clicked, nullptr, nullptr);
    // Counts the clicks of the button that should react in this row.
    QSignalSpy pressedSpy(rig.control<QPushButton>(pressed), &QPushButton::clicked);
    QWidget *target = rig.control<QWidget>(focused);
    target->setFocus();

    QTest::keyClick(target, Qt::Key_Return);
    QCOMPARE(pressedSpy.count(), 1);
    // CurrentMatchday's result is compared with the 1-based matchday shown in the column.
    const int current = CurrentMatchday(rig.session().season(), 0, false, rig.session().today());
    const int shown = rig.control<QComboBox>(QStringLiteral("cmbDays_1"))->currentIndex() + 1;
    // The column reaches the current matchday only when Aktuelle Tabelle was pressed; for Info or
    // Statistiken it stays on matchday 2.
    QCOMPARE(shown == current, pressed == QStringLiteral("cmdShowCurTable"));
}

void MainWindowDayMenuTest::spaceAndEnterPressTheFocusedButton()
{
    // Space and Enter (keypad) press a focused command of the open panel too, not the default button "Änderungen übernehmen".
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    auto *download = rig.control<QPushButton>(QStringLiteral("cmdDownloadDays_1"));
    auto *apply = rig.control<QPushButton>(QStringLiteral("cmdUpdateTable"));
    // The download itself is not started; only the clicks are counted.
    QObject::disconnect(download, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy downloads(download, &QPushButton::clicked);
    QSignalSpy applies(apply, &QPushButton::clicked);
    download->setFocus();
    // Qt::Key_Enter is the keypad key, while enterPressesTheFocusedButton uses Key_Return.
    QTest::keyClick(download, Qt::Key_Enter);
    QTest::keyClick(download, Qt::Key_Space);
    QCOMPARE(downloads.count(), 2);
    // The default button of the open panel must receive nothing.
    QCOMPARE(applies.count(), 0);
}

void MainWindowDayMenuTest::hoverHighlight_data()
{
    QTest::addColumn<QString>("control");
    // orange is true for controls that turn the highlight on and false for those that clear it.
    QTest::addColumn<bool>("orange");
    QTest::newRow("menu label") << QStringLiteral("lblDayMenu") << true;
    QTest::newRow("open icon") << QStringLiteral("imgOpenDay_0") << true;
    QTest::newRow("strip below the panel") << QStringLiteral("picHideDay") << false;
    QTest::newRow("status bar over the strip") << QStringLiteral("ctrStatusProgress") << false;
    QTest::newRow("status text in the bar") << QStringLiteral("lblStatus") << false;
    QTest::newRow("free area of the window") << QStringLiteral("frmMain") << false;
}

void MainWindowDayMenuTest::hoverHighlight()
{
    // The menu label turns orange under the pointer and light grey when the pointer is over the free area or the strip.
    QFETCH(QString, control);
    QFETCH(bool, orange);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    auto *label = rig.control<QLabel>(QStringLiteral("lblDayMenu"));
    const QColor grey = ColourFromNumber(0xE0E0E0);
    const QColor highlight = ColourFromNumber(0x80C0FF);
    QCOMPARE(label->palette().color(QPalette::Window), grey);
    // Sets the opposite starting state. A highlighting target starts from the strip, where the
    // label is grey; a clearing target starts from the label itself, where it is highlighted.
    hoverOver(orange ? rig.control<QWidget>(QStringLiteral("picHideDay")) : label);
    QCOMPARE(label->palette().color(QPalette::Window), orange ? grey : highlight);

    QWidget *target = control == QStringLiteral("frmMain") ? &window : rig.control<QWidget>(control);
    hoverOver(target);
    // Moving onto the target must flip the colour.
    QCOMPARE(label->palette().color(QPalette::Window), orange ? highlight : grey);
}

void MainWindowDayMenuTest::hoverHighlightBetweenControls_data()
{
    QTest::addColumn<QPoint>("point");
    // Each point is built from twip positions plus a few pixels, so it falls in a gap between
    // controls rather than on one.
    QTest::newRow("between table rows 3 and 4")
        << QPoint(ui::twips(960) + 20, ui::twips(ui::frmMain::rowTopTwips(3) + 285) + 2);
    QTest::newRow("between the first two command buttons") << QPoint(ui::twips(6840) + 20, ui::twips(480 + 315) + 1);
    // Given directly in window pixels: a point left of the table.
    QTest::newRow("left of the table") << QPoint(3, 200);
    QTest::newRow("the status text") << QPoint(40, ui::twips(8400 + 15) + 8);
    // 40 pixels in from the 8730-twip position, at the height of the status row.
    QTest::newRow("the status bar's progress panel") << QPoint(ui::twips(8730) - 40, ui::twips(8400 + 15) + 8);
}

void MainWindowDayMenuTest::hoverHighlightBetweenControls()
{
    // The pointer moving from the menu label to a gap between table rows or column buttons turns the label light grey.
    QFETCH(QPoint, point);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    auto *label = rig.control<QLabel>(QStringLiteral("lblDayMenu"));
    // The pointer first rests on the label, which must turn the highlight on.
    QTest::mouseMove(label, QPoint(20, 5));
    QCOMPARE(label->palette().color(QPalette::Window), ColourFromNumber(0x80C0FF));

    QTest::mouseMove(&window, point);
    QCOMPARE(label->palette().color(QPalette::Window), ColourFromNumber(0xE0E0E0));
}

// Creates the application and runs every private slot of the test class.
QTEST_MAIN(MainWindowDayMenuTest)
#include "tst_mainwindow_daymenu.moc"
