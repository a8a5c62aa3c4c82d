/*
 * Qt Test cases for the info window frmInfo. Each case builds the window over a
 * test::RecordingDesktop, so any web page the window would open is recorded in desktop.opened and
 * not launched. texts and linkClickOpensWebPage call LoadWindow before reading labels;
 * pictureIsShown and escapeClosesModalWindow check the window right after construction. The modal
 * case registers its actions with test::onNextModal before calling showModal, because showModal
 * blocks until those actions close the window.
 */
#include "update/ui/frmInfo.h"

#include "core/AppInfo.h"
#include "data/ServerProtocol.h"
#include "testsupport/ModalDriver.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/Screenshot.h"
#include "ui/components/WidgetGeometry.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

using namespace fux;

class FrmInfoTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void texts_data();
    void texts();
    void linkClickOpensWebPage_data();
    void linkClickOpensWebPage();
    void pictureIsShown();
    void escapeClosesModalWindow();
};

void FrmInfoTest::init()
{
    // The pattern matches every message, so any Qt warning raised during a test fails that test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void FrmInfoTest::texts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("address");

    QTest::newRow("bundled server") << DefaultServerHost << "http://127.0.0.1:8809/fux/";
    QTest::newRow("other host and port") << "127.0.0.1:40123" << "http://127.0.0.1:40123/fux/";
}

// The about window shows the version line, the caption and the web address of the server host.
void FrmInfoTest::texts()
{
    QFETCH(QString, host);
    QFETCH(QString, address);
    test::RecordingDesktop desktop;
    // The desktop is passed by reference and must outlive the window.
    frmInfo window(desktop, host);
    window.LoadWindow();

    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label1_0"))->text(),
             QStringLiteral("FUX 08/09 Version 2.0.0   -   15.07.2008"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("Info-Seite und Updates:"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label17"))->text(), address);
    QCOMPARE(window.webAddress(), address);
    // The free function webSiteAddress must give the same address as the window's label and
    // webAddress().
    QCOMPARE(webSiteAddress(host), address);
    // Loading the window must open no page by itself.
    QVERIFY(desktop.opened.isEmpty());
}

void FrmInfoTest::linkClickOpensWebPage_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("opens");

    QTest::newRow("left click on the link") << "Label17" << Qt::LeftButton << true;
    QTest::newRow("right click on the link") << "Label17" << Qt::RightButton << false;
    QTest::newRow("click on the caption") << "Label4" << Qt::LeftButton << false;
    QTest::newRow("click on the version line") << "Label1_0" << Qt::LeftButton << false;
}

// Only a left click on the link hands the web address to the desktop.
void FrmInfoTest::linkClickOpensWebPage()
{
    QFETCH(QString, control);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, opens);
    test::RecordingDesktop desktop;
    frmInfo window(desktop, QStringLiteral("127.0.0.1:40123"));
    window.LoadWindow();
    // The window must be shown and exposed before the click, or the simulated click has no visible
    // target.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(window.findChild<QWidget *>(control), button);
    // One left click on Label17 records exactly one address; every other row expects an empty
    // list.
    QCOMPARE(desktop.opened, opens ? QStringList{QStringLiteral("http://127.0.0.1:40123/fux/")} : QStringList());
    // Clicking a label must not close the window.
    QVERIFY(window.isVisible());
}

// The picture shows our emblem, not an empty box.
void FrmInfoTest::pictureIsShown()
{
    test::RecordingDesktop desktop;
    frmInfo window(desktop, DefaultServerHost);
    // No LoadWindow here, so the constructor alone must set the picture.
    auto *image = window.findChild<QLabel *>(QStringLiteral("Image1"));
    QVERIFY(image);
    const QPixmap picture = image->pixmap();
    QVERIFY(!picture.isNull());
    const QImage pixels = picture.toImage();
    // Samples the pixel at half the width and a quarter of the height; full alpha there means the
    // pixmap is opaque at that point.
    const QColor centre = pixels.pixelColor(pixels.width() / 2, pixels.height() / 4);
    QVERIFY2(centre.alpha() == 255, "the emblem covers its area");
    QVERIFY(centre.green() > centre.red());
    // Image1 sits at 120,120 twips with a 1680 by 1680 twips size, converted by ui::twipsRect.
    QCOMPARE(image->geometry(), ui::twipsRect(120, 120, 1680, 1680));
}

// The info command opens the window modally; Escape ends the modal run without opening anything.
void FrmInfoTest::escapeClosesModalWindow()
{
    test::RecordingDesktop desktop;
    frmInfo window(desktop, DefaultServerHost);
    bool wasModal = false;
    // The handler runs once the window is in its modal loop; its reference captures stay valid
    // because showModal blocks until the handler closes the window.
    test::onNextModal([&](QWidget *modal) {
        wasModal = modal == &window;
        test::saveScreenshot(&window, QStringLiteral("frmInfo"));
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    window.showModal();
    QVERIFY(wasModal);
    // After Escape the window must be hidden, not merely inactive.
    QVERIFY(!window.isVisible());
    QVERIFY(desktop.opened.isEmpty());
}

QTEST_MAIN(FrmInfoTest)
#include "tst_frminfo.moc"
