/*
 * Tests ctrStatusProgressBar, a widget with a status label on the left and a sunken progress panel
 * whose bar is drawn into a picture image. The test sets sizes in twips through resizeTwips and
 * setStatusWidth and expects pixels at 15 twips each; edgeLine, pictureTwips and
 * statusLabelWidthTwips then report the layout. setMaxProgress and setCurProgress drive the bar,
 * which a helper measures by counting bar-coloured pixels in the image. Further tests cover the
 * StatusProgress interface, saving and reading properties, and layout on a resize event of a shown
 * control. init turns every Qt warning into a failure.
 */
#include "ui/components/ctrStatusProgressBar.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using fux::ui::ctrStatusProgressBar;
using Panel = fux::ui::ctrStatusProgressBar::Panel;
using Edge = fux::ui::ctrStatusProgressBar::Edge;

namespace {
// These colours must equal the drawn pixels exactly, since pixels are compared through QColor
// equality.
const QColor Background(212, 208, 200);
const QColor Bar(0, 64, 128);

// Measures the drawn bar from the image itself rather than from barWidthPixels, by counting Bar
// pixels along the middle row.
int barPixelsInImage(const ctrStatusProgressBar &control)
{
    const QImage &image = control.picture()->image();
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, image.height() / 2)) == Bar)
            ++count;
    return count;
}
} // namespace

class StatusProgressBarTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newControlDefaults();
    void layout_data();
    void layout();
    void narrowControlKeepsDrawingArea();
    void negativeStatusWidthKeepsLabel();
    void barWidth_data();
    void barWidth();
    void barGrowsStepByStepAndClears();
    void decreaseClearsFirst();
    void resizeDoesNotRedraw();
    void drawnEdgesAndBar();
    void shownControlFollowsResize();
    void textThroughProgressInterface();
    void savedProperties_data();
    void savedProperties();
    void missingSavedPropertiesReadAsDefaults();
};

void StatusProgressBarTest::init()
{
    // Every Qt warning fails the test function that prints it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void StatusProgressBarTest::newControlDefaults()
{
    // A newly placed control starts with status width 1455, progress 0 of 100.
    ctrStatusProgressBar control;
    // A new control starts with status width 1455, although properties read without a saved
    // StatusWidth give 1800.
    QCOMPARE(control.statusWidth(), 1455.0f);
    QCOMPARE(control.curProgress(), int16_t(0));
    QCOMPARE(control.maxProgress(), int16_t(100));
    QVERIFY(control.findChild<QLabel *>(QStringLiteral("lblStatus")));
    QVERIFY(control.findChild<QWidget *>(QStringLiteral("picProgress")));
    QCOMPARE(control.property("StatusWidth").toFloat(), 1455.0f);
}

void StatusProgressBarTest::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<float>("statusWidth");
    QTest::addColumn<QLine>("statusLeft");
    QTest::addColumn<QLine>("statusRight");
    QTest::addColumn<QLine>("statusBottom");
    QTest::addColumn<QLine>("progressLeft");
    QTest::addColumn<QLine>("progressRight");
    QTest::addColumn<QLine>("progressBottom");
    QTest::addColumn<QRect>("picture");

    // Worked through for status width 1800 and 12570 x 255 twips: status right edge 1800 - 15 =
    // 1785, bottom 255 - 15 = 240, progress left 1800 + 30 = 1830, right 12570 - 15 = 12555,
    // picture at 1845 and 15, width 12570 - 1845 - 15 = 10710, height 255 - 30 = 225.
    QTest::newRow("main window strip")
        << 12570 << 255 << 1800.0f << QLine(0, 0, 0, 255) << QLine(1785, 0, 1785, 255)
        << QLine(0, 240, 1785, 240) << QLine(1830, 0, 1830, 255) << QLine(12555, 0, 12555, 255)
        << QLine(1830, 240, 12570, 240) << QRect(1845, 15, 10710, 225);
    QTest::newRow("new control width")
        << 6000 << 300 << 1455.0f << QLine(0, 0, 0, 300) << QLine(1440, 0, 1440, 300)
        << QLine(0, 285, 1440, 285) << QLine(1485, 0, 1485, 300) << QLine(5985, 0, 5985, 300)
        << QLine(1485, 285, 6000, 285) << QRect(1500, 15, 4485, 270);
    // Width 1860 is status width + 60, so the picture width is 1860 - 1845 - 15 = 0.
    QTest::newRow("drawing area of zero width")
        << 1860 << 255 << 1800.0f << QLine(0, 0, 0, 255) << QLine(1785, 0, 1785, 255)
        << QLine(0, 240, 1785, 240) << QLine(1830, 0, 1830, 255) << QLine(1845, 0, 1845, 255)
        << QLine(1830, 240, 1860, 240) << QRect(1845, 15, 0, 225);
}

void StatusProgressBarTest::layout()
{
    // The panel edges and the drawing area follow width, height and status width.
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(float, statusWidth);
    ctrStatusProgressBar control;
    control.resizeTwips(width, height);
    control.setStatusWidth(statusWidth);

    // Edge lines are compared in whole twips, so the float status width is cut to int.
    const int s = int(statusWidth);
    QCOMPARE(control.edgeLine(Panel::StatusPanel, Edge::Top), QLine(0, 0, s - 15, 0));
    QTEST(control.edgeLine(Panel::StatusPanel, Edge::Left), "statusLeft");
    QTEST(control.edgeLine(Panel::StatusPanel, Edge::Right), "statusRight");
    QTEST(control.edgeLine(Panel::StatusPanel, Edge::Bottom), "statusBottom");
    QCOMPARE(control.edgeLine(Panel::ProgressPanel, Edge::Top), QLine(s + 30, 0, width, 0));
    QTEST(control.edgeLine(Panel::ProgressPanel, Edge::Left), "progressLeft");
    QTEST(control.edgeLine(Panel::ProgressPanel, Edge::Right), "progressRight");
    QTEST(control.edgeLine(Panel::ProgressPanel, Edge::Bottom), "progressBottom");
    QTEST(control.pictureTwips(), "picture");

    QFETCH(QRect, picture);
    const QRect pixels = control.picture()->geometry();
    // Twips become pixels by dividing by 15: 1845 / 15 = 123, 10710 / 15 = 714.
    QCOMPARE(pixels.topLeft(), QPoint(picture.left() / 15, picture.top() / 15));
    QCOMPARE(pixels.size(), QSize(picture.width() / 15, picture.height() / 15));
    QCOMPARE(control.statusLabelWidthTwips(), s);
    const QLabel *label = control.findChild<QLabel *>(QStringLiteral("lblStatus"));
    // The label sits at pixel 4,2, is 17 pixels high and has the status width in pixels: 1800 / 15
    // = 120.
    QCOMPARE(label->geometry(), QRect(4, 2, s / 15, 17));
}

void StatusProgressBarTest::narrowControlKeepsDrawingArea()
{
    // A control narrower than status width + 60 keeps the drawing area's last
    // place and size; the panel edges still move.
    ctrStatusProgressBar control;
    control.resizeTwips(12570, 255);
    control.setStatusWidth(1800);
    // 1500 is less than 1800 + 60, so the picture keeps its earlier twips and its pixel rectangle
    // 123,1,714,15.
    control.resizeTwips(1500, 255);

    QCOMPARE(control.pictureTwips(), QRect(1845, 15, 10710, 225));
    QCOMPARE(control.picture()->geometry(), QRect(123, 1, 714, 15));
    // The progress panel's right edge still follows the width: 1500 - 15 = 1485.
    QCOMPARE(control.edgeLine(Panel::ProgressPanel, Edge::Right), QLine(1485, 0, 1485, 255));
    QCOMPARE(control.edgeLine(Panel::StatusPanel, Edge::Right), QLine(1785, 0, 1785, 255));
    QCOMPARE(control.statusLabelWidthTwips(), 1800);

    control.setStatusWidth(1200);
    // 1200 + 60 fits in 1500, so the picture moves again: left 1200 + 45 = 1245, width 1500 - 1245
    // - 15 = 240.
    QCOMPARE(control.pictureTwips(), QRect(1245, 15, 240, 225));
}

void StatusProgressBarTest::negativeStatusWidthKeepsLabel()
{
    // A negative status width is refused for the label; the lines still follow it.
    ctrStatusProgressBar control;
    control.resizeTwips(6000, 255);
    control.setStatusWidth(1800);
    control.setStatusWidth(-300);
    QCOMPARE(control.statusLabelWidthTwips(), 1800);
    QCOMPARE(control.statusWidth(), -300.0f);
    // The lines follow -300 as given: right edge -315, picture left -300 + 45 = -255, width 6000 +
    // 255 - 15 = 6240.
    QCOMPARE(control.edgeLine(Panel::StatusPanel, Edge::Right), QLine(-315, 0, -315, 255));
    QCOMPARE(control.pictureTwips(), QRect(-255, 15, 6240, 225));
}

void StatusProgressBarTest::barWidth_data()
{
    QTest::addColumn<int>("maxProgress");
    QTest::addColumn<int>("curProgress");
    QTest::addColumn<int>("expectedPixels");

    // The drawing area of the main window's strip is 714 pixels wide.
    QTest::newRow("full at max") << 379 << 379 << 714;
    // A value above the maximum is limited to the full 714 pixels.
    QTest::newRow("above max fills the area") << 100 << 150 << 714;
    QTest::newRow("half") << 100 << 50 << 357;
    // 714 / 379 is about 1.88 pixels, shown as 2.
    QTest::newRow("one of 379") << 379 << 1 << 2;
    QTest::newRow("zero draws nothing") << 100 << 0 << 0;
    QTest::newRow("negative draws nothing") << 100 << -4 << 0;
    // A maximum of zero or below draws nothing, whatever the current value.
    QTest::newRow("max zero draws nothing") << 0 << 5 << 0;
    QTest::newRow("max negative draws nothing") << -10 << 5 << 0;
}

void StatusProgressBarTest::barWidth()
{
    // The bar reaches width / MaxProgress * CurProgress of the drawing area, never beyond it.
    QFETCH(int, maxProgress);
    QFETCH(int, curProgress);
    QFETCH(int, expectedPixels);
    ctrStatusProgressBar control;
    control.resizeTwips(12570, 255);
    control.setStatusWidth(1800);
    control.setMaxProgress(int16_t(maxProgress));
    control.setCurProgress(int16_t(curProgress));

    QCOMPARE(control.barWidthPixels(), expectedPixels);
    QCOMPARE(barPixelsInImage(control), expectedPixels);
    // The stored value is kept even where the bar is limited or empty.
    QCOMPARE(control.curProgress(), int16_t(curProgress));
}

void StatusProgressBarTest::barGrowsStepByStepAndClears()
{
    // Progress 0..379 of 379 grows the bar to the full width; 0 afterwards clears it.
    ctrStatusProgressBar control;
    control.resizeTwips(12570, 255);
    control.setStatusWidth(1800);
    control.setMaxProgress(379);
    control.setCurProgress(0);
    QCOMPARE(barPixelsInImage(control), 0);

    int previous = 0;
    // Every step from 1 to 379 is checked, so rounding must never make the bar shorter than at the
    // step before.
    for (int16_t value = 1; value <= 379; ++value) {
        control.setCurProgress(value);
        const int reached = barPixelsInImage(control);
        QVERIFY2(reached >= previous, qPrintable(QStringLiteral("shrank at %1").arg(value)));
        previous = reached;
    }
    // At the maximum the bar fills the whole 714-pixel area.
    QCOMPARE(previous, 714);

    control.setCurProgress(0);
    QCOMPARE(barPixelsInImage(control), 0);
    QCOMPARE(control.barWidthPixels(), 0);
}

void StatusProgressBarTest::decreaseClearsFirst()
{
    // A smaller value clears and draws the shorter bar; an equal value draws over it.
    ctrStatusProgressBar control;
    control.resizeTwips(12570, 255);
    control.setStatusWidth(1800);
    // The maximum is the default 100: 80 gives 714 * 0.8 = 571.2, drawn as 571 pixels.
    control.setCurProgress(80);
    QCOMPARE(barPixelsInImage(control), 571);
    // 20 gives 142.8, drawn as 143; the longer bar must be cleared, or 571 pixels would remain.
    control.setCurProgress(20);
    QCOMPARE(barPixelsInImage(control), 143);
    // Writing the same value again draws over the bar without changing its length.
    control.setCurProgress(20);
    QCOMPARE(barPixelsInImage(control), 143);
    // A negative value clears the bar completely.
    control.setCurProgress(-1);
    QCOMPARE(barPixelsInImage(control), 0);
}

void StatusProgressBarTest::resizeDoesNotRedraw()
{
    // Growing the control keeps the drawn bar as it was; only writing CurProgress redraws.
    ctrStatusProgressBar control;
    control.resizeTwips(12570, 255);
    control.setStatusWidth(1800);
    control.setCurProgress(50);
    QCOMPARE(barPixelsInImage(control), 357);
    // 15570 twips widen the picture to (15570 - 1845 - 15) / 15 = 914 pixels, but the old
    // 357-pixel bar stays.
    control.resizeTwips(15570, 255);
    QCOMPARE(control.picture()->width(), 914);
    QCOMPARE(barPixelsInImage(control), 357);
    // Writing the same value again redraws at the new width: half of 914 is 457.
    control.setCurProgress(50);
    QCOMPARE(barPixelsInImage(control), 457);
}

void StatusProgressBarTest::drawnEdgesAndBar()
{
    // On screen the panels are sunken (grey top/left, white bottom/right) and the bar dark blue.
    ctrStatusProgressBar control;
    control.resizeTwips(12570, 255);
    control.setStatusWidth(1800);
    control.setMaxProgress(100);
    control.setCurProgress(50);
    const QImage shot = control.grab().toImage();
    // 12570 / 15 = 838 and 255 / 15 = 17 pixels.
    QCOMPARE(shot.size(), QSize(838, 17));

    const QColor shadow(128, 128, 128);
    const QColor light(255, 255, 255);
    QCOMPARE(QColor(shot.pixel(50, 0)), shadow);   // top of the status panel
    QCOMPARE(QColor(shot.pixel(0, 8)), shadow);    // its left edge
    QCOMPARE(QColor(shot.pixel(119, 8)), light);   // its right edge, x = 1785 twips
    QCOMPARE(QColor(shot.pixel(50, 16)), light);   // its bottom edge, y = 240 twips
    // Pixel 120 is the 1800-twip status width, between the status panel's right edge and the
    // progress panel's left edge at 1830 / 15 = 122.
    QCOMPARE(QColor(shot.pixel(120, 8)), Background); // the gap between the panels
    QCOMPARE(QColor(shot.pixel(122, 8)), shadow);  // left edge of the progress panel
    QCOMPARE(QColor(shot.pixel(837, 8)), light);   // its right edge, x = 12555 twips
    // The bar starts at the picture's left pixel, 123.
    QCOMPARE(QColor(shot.pixel(123 + 10, 8)), Bar);
    // 400 pixels into the picture lies past the 357-pixel half bar, so it shows the background.
    QCOMPARE(QColor(shot.pixel(123 + 400, 8)), Background);
}

void StatusProgressBarTest::shownControlFollowsResize()
{
    // A visible control resized by its window lays itself out on the resize event.
    ctrStatusProgressBar control;
    control.resizeTwips(12570, 255);
    control.setStatusWidth(1800);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    // 400 x 20 pixels are 6000 x 300 twips: right edge 6000 - 15 = 5985, picture width 6000 - 1845
    // - 15 = 4140, height 300 - 30 = 270.
    control.resize(400, 20);
    QCOMPARE(control.edgeLine(Panel::ProgressPanel, Edge::Right), QLine(5985, 0, 5985, 300));
    QCOMPARE(control.pictureTwips(), QRect(1845, 15, 4140, 270));
}

void StatusProgressBarTest::textThroughProgressInterface()
{
    // Status texts written through the progress interface show in the label at once.
    ctrStatusProgressBar control;
    // The control is used only through its StatusProgress base, as code that reports progress sees
    // it.
    fux::StatusProgress &status = control;
    status.setText(QStringLiteral("Daten laden..."));
    QCOMPARE(control.findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Daten laden..."));
    QCOMPARE(status.text(), QStringLiteral("Daten laden..."));
    QCOMPARE(control.property("Text").toString(), QStringLiteral("Daten laden..."));
    status.setMaxProgress(10);
    status.setCurProgress(5);
    // letEventsThrough is called between the writes and the checks, so the values must survive it.
    status.letEventsThrough();
    QCOMPARE(control.maxProgress(), int16_t(10));
    QCOMPARE(control.curProgress(), int16_t(5));
}

void StatusProgressBarTest::savedProperties_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("statusWidth");
    QTest::addColumn<int>("maxProgress");
    QTest::addColumn<QStringList>("savedNames");

    // Only Height and Width are saved here, so status width 1800 and maximum 100 count as defaults
    // and are left out.
    QTest::newRow("main window strip") << 12570 << 1800.0f << 100
                                       << QStringList{QStringLiteral("Height"), QStringLiteral("Width")};
    // Status width 1455, the new-control value, is saved because it differs from the
    // saved-properties default of 1800.
    QTest::newRow("own status width and maximum")
        << 6000 << 1455.0f << 379
        << QStringList{QStringLiteral("Height"), QStringLiteral("MaxProgress"), QStringLiteral("StatusWidth"),
                       QStringLiteral("Width")};
}

void StatusProgressBarTest::savedProperties()
{
    // Saved settings leave out values equal to their default and read back to the same control.
    QFETCH(int, width);
    QFETCH(float, statusWidth);
    QFETCH(int, maxProgress);
    ctrStatusProgressBar control;
    control.resizeTwips(width, 255);
    control.setStatusWidth(statusWidth);
    control.setMaxProgress(int16_t(maxProgress));
    const QVariantMap saved = control.writeProperties();
    // QVariantMap keeps its keys sorted, so the expected names are listed alphabetically.
    QTEST(QStringList(saved.keys()), "savedNames");

    ctrStatusProgressBar restored;
    restored.readProperties(saved);
    QCOMPARE(restored.width(), control.width());
    QCOMPARE(restored.height(), control.height());
    QCOMPARE(restored.statusWidth(), statusWidth);
    QCOMPARE(restored.maxProgress(), int16_t(maxProgress));
    // The restored control must lay out its picture exactly like the original.
    QCOMPARE(restored.pictureTwips(), control.pictureTwips());
}

void StatusProgressBarTest::missingSavedPropertiesReadAsDefaults()
{
    // Nothing saved: status width 1800, progress 0 of 100, and the control lays itself out.
    ctrStatusProgressBar control;
    control.resizeTwips(12570, 255);
    // Without StatusWidth and MaxProgress the defaults 1800 and 100 are read, and the picture
    // takes the 1800-wide layout of the main window strip.
    control.readProperties({{QStringLiteral("Width"), 12570.0f}, {QStringLiteral("Height"), 255.0f}});
    QCOMPARE(control.statusWidth(), 1800.0f);
    QCOMPARE(control.maxProgress(), int16_t(100));
    QCOMPARE(control.curProgress(), int16_t(0));
    QCOMPARE(control.pictureTwips(), QRect(1845, 15, 10710, 225));
}

// QTEST_MAIN creates an application object, which the widgets in these tests need.
QTEST_MAIN(StatusProgressBarTest)
#include "tst_statusprogressbar.moc"
