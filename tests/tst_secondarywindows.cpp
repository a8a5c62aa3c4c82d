#include "core/Session.h"
#include "core/StatusProgress.h"
#include "exchange/ui/frmExport.h"
#include "paint/ClubBadge.h"
#include "reports/ui/frmHTML.h"
#include "settings/RuntimeSettings.h"
#include "settings/ui/frmOptions.h"
#include "testsupport/ClientRig.h"
#include "testsupport/ModalDriver.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/Screenshot.h"
#include "testsupport/WindowChecks.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/components/SecondaryWindow.h"
#include "ui/stats/frmScenario.h"
#include "ui/stats/frmStats.h"
#include "update/ui/frmHistory.h"
#include "update/ui/frmInfo.h"
#include "update/ui/frmUpdate.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace fux;
using fux::ui::SecondaryWindow;

namespace {
// Makes one window over opener (none when null).
using MakeWindow = std::function<QDialog *(QWidget *opener)>;
// Whether object is of the row's own window class, asked through Qt's meta objects.
using IsOwnClass = std::function<bool(QObject *object)>;
} // namespace

Q_DECLARE_METATYPE(MakeWindow)
Q_DECLARE_METATYPE(IsOwnClass)

class SecondaryWindowsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionAndClasses_data() { addWindowRows(); }
    void captionAndClasses();
    void dialogFace_data() { addWindowRows(); }
    void dialogFace();
    void centredOverOpenerWhenShown_data() { addWindowRows(); }
    void centredOverOpenerWhenShown();
    void keptInsideRule_data();
    void keptInsideRule();
    void keptInsideTheScreen_data() { addWindowRows(); }
    void keptInsideTheScreen();
    void captionsFitTheirButtons_data() { addWindowRows(); }
    void captionsFitTheirButtons();
    void enterPressesTheFocusedButton_data() { addWindowRows(); }
    void enterPressesTheFocusedButton();
    void programIcon_data() { addWindowRows(); }
    void programIcon();
    void escapeCloses_data() { addWindowRows(); }
    void escapeCloses();
    void escapeEndsModalRun_data() { addWindowRows(); }
    void escapeEndsModalRun();

private:
    // What the windows are made with: a private settings store, a data server
    // client nobody answers (the windows are only shown, never loaded), and
    // recorded prompts, desktop and file dialogs.
    struct Services
    {
        test::ClientRig rig;
        Session session;
        RuntimeSettingsData settings;
        test::RecordingDesktop desktop;
        test::ScriptedFileDialogs dialogs;
        SilentStatusProgress status;
    };

    void addWindowRows();
    template<typename Window>
    void addWindow(const char *name, const QString &caption, const QSize &sizeInTwips, const QString &fontFamily,
                   std::function<Window *(Services &, QWidget *)> make);
    std::unique_ptr<QDialog> makeWindow(QWidget *opener);

    std::unique_ptr<Services> m_services;
};

void SecondaryWindowsTest::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_services = std::make_unique<Services>();
}

void SecondaryWindowsTest::cleanup()
{
    m_services.reset();
}

template<typename Window>
void SecondaryWindowsTest::addWindow(const char *name, const QString &caption, const QSize &sizeInTwips,
                                     const QString &fontFamily, std::function<Window *(Services &, QWidget *)> make)
{
    // The services are made per test function, after the table: the row reaches them when it runs.
    const MakeWindow makeOnServices = [this, make](QWidget *opener) -> QDialog * { return make(*m_services, opener); };
    const IsOwnClass isOwnClass = [](QObject *object) { return qobject_cast<Window *>(object) != nullptr; };
    QTest::newRow(name) << makeOnServices << isOwnClass << caption << sizeInTwips << fontFamily;
}

void SecondaryWindowsTest::addWindowRows()
{
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<IsOwnClass>("isOwnClass");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("sizeInTwips");
    QTest::addColumn<QString>("fontFamily");

    const QString windowFont = QStringLiteral("Liberation Sans");
    addWindow<frmOptions>("frmOptions", QStringLiteral("Einstellungen  -  FUX 08/09 v2.0.0"), {8070, 3435},
                          windowFont, [](Services &with, QWidget *opener) {
                              return new frmOptions(with.rig.store, with.settings, opener);
                          });
    addWindow<frmInfo>("frmInfo", QStringLiteral("Info  -  FUX 08/09 v2.0.0"), {6000, 1920}, windowFont,
                       [](Services &with, QWidget *opener) {
                           return new frmInfo(with.desktop, with.rig.client.host(), opener);
                       });
    addWindow<frmUpdate>("frmUpdate", QStringLiteral("Update  -  FUX 08/09 v2.0.0"), {4635, 2175}, windowFont,
                         [](Services &with, QWidget *opener) {
                             return new frmUpdate(with.rig.client, with.rig.prompts, with.desktop, opener);
                         });
    addWindow<frmHistory>("frmHistory", QStringLiteral("Historie  -  FUX 08/09 v2.0.0"), {5415, 4140}, windowFont,
                          [](Services &with, QWidget *opener) {
                              return new frmHistory(with.rig.client, with.rig.prompts, opener, [] { return false; });
                          });
    addWindow<ui::frmHTML>("frmHTML", QStringLiteral("HTML-Export  -  FUX 08/09 v2.0.0"), {4815, 3735}, windowFont,
                           [](Services &with, QWidget *opener) {
                               return new ui::frmHTML(with.session, with.rig.store, with.rig.prompts, with.dialogs,
                                                      with.rig.client.host(), 0, opener);
                           });
    addWindow<frmExport>("frmExport", QStringLiteral("Datei Im-/Export  -  FUX 08/09 v2.0.0"), {6000, 3780},
                         windowFont, [](Services &with, QWidget *opener) {
                             return new frmExport({with.rig.store, with.rig.prompts, with.dialogs, with.rig.client,
                                                   with.session, with.status, {}},
                                                  opener);
                         });
    // The statistics window asks for the classic dialog fonts by name first.
    addWindow<ui::frmStats>("frmStats", QStringLiteral("Statistiken  -  FUX 08/09 v2.0.0"), {9015, 4815},
                            QStringLiteral("MS Sans Serif"), [](Services &with, QWidget *opener) {
                                return new ui::frmStats(with.session, with.rig.store, opener);
                            });
    addWindow<ui::frmScenario>("frmScenario", QStringLiteral("Szenario  -  FUX 08/09 v2.0.0"), {6000, 5730},
                               windowFont, [](Services &, QWidget *opener) {
                                   ExactReachableColumn column;
                                   column.column = 30;
                                   return new ui::frmScenario(0, 9, column, opener);
                               });
}

std::unique_ptr<QDialog> SecondaryWindowsTest::makeWindow(QWidget *opener)
{
    QFETCH(MakeWindow, make);
    std::unique_ptr<QDialog> window(make(opener));
    if (!window)
        qFatal("the row made no window");
    return window;
}

// Each window carries its caption from the start and is known to Qt as a secondary window and as its own class.
void SecondaryWindowsTest::captionAndClasses()
{
    QFETCH(IsOwnClass, isOwnClass);
    QFETCH(QString, caption);
    const std::unique_ptr<QDialog> window = makeWindow(nullptr);
    QCOMPARE(window->windowTitle(), caption);
    QObject *object = window.get();
    QVERIFY(qobject_cast<SecondaryWindow *>(object));
    QVERIFY(isOwnClass(object));
    // The class check tells the windows apart: a plain secondary window is none of them.
    SecondaryWindow plain(QStringLiteral("Leer"), QSize(1500, 1500), nullptr);
    QVERIFY(!isOwnClass(&plain));
}

// Each window is a dialog of fixed size in the 8-point window face.
void SecondaryWindowsTest::dialogFace()
{
    QFETCH(QSize, sizeInTwips);
    QFETCH(QString, fontFamily);
    const std::unique_ptr<QDialog> window = makeWindow(nullptr);
    const QSize size(ui::twips(sizeInTwips.width()), ui::twips(sizeInTwips.height()));
    QCOMPARE(window->size(), size);
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
    QCOMPARE(window->windowType(), Qt::Dialog);
    QCOMPARE(window->font().family(), fontFamily);
    QCOMPARE(window->font().pointSize(), 8);
}

// Each window stands in the middle of the window that opened it whenever it is shown.
void SecondaryWindowsTest::centredOverOpenerWhenShown()
{
    QWidget opener;
    opener.setGeometry(100, 40, 600, 520);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    const std::unique_ptr<QDialog> window = makeWindow(&opener);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->frameGeometry().topLeft(), test::centredPosition(*window, opener));

    // Dragged aside by the user and closed, while the opener moved on: the next showing centres it anew.
    window->move(window->pos() + QPoint(40, 30));
    window->hide();
    opener.move(160, 60);
    QTRY_COMPARE(opener.frameGeometry().topLeft(), QPoint(160, 60));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->frameGeometry().topLeft(), test::centredPosition(*window, opener));
}

void SecondaryWindowsTest::keptInsideRule_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("inside stays") << QRect(100, 50, 605, 325) << QPoint(100, 50);
    QTest::newRow("past the left edge") << QRect(-9, 120, 605, 325) << QPoint(0, 120);
    QTest::newRow("past the right edge") << QRect(300, 120, 605, 325) << QPoint(195, 120);
    QTest::newRow("past the top and bottom") << QRect(10, -20, 400, 300) << QPoint(10, 0);
    QTest::newRow("past the bottom") << QRect(10, 450, 400, 300) << QPoint(10, 300);
    QTest::newRow("wider than the area keeps its left edge in") << QRect(-50, 10, 900, 300) << QPoint(0, 10);
}

void SecondaryWindowsTest::keptInsideRule()
{
    // A frame is moved as little as needed to lie in an 800 x 600 area; one too large keeps the area's left or top edge.
    QFETCH(QRect, frame);
    QFETCH(QPoint, placed);
    QCOMPARE(ui::keptInside(frame, QRect(0, 0, 800, 600)), placed);
}

// Opened over a window at an edge of the screen, each window stays whole inside the screen's available area.
void SecondaryWindowsTest::keptInsideTheScreen()
{
    QWidget opener;
    opener.resize(ui::twips(8730), ui::twips(8680)); // the main window's size
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    const QRect area = opener.screen()->availableGeometry();
    const std::unique_ptr<QDialog> window = makeWindow(&opener);
    const QList<QPoint> edges{area.topLeft(), {area.right() + 1 - opener.frameGeometry().width(), area.top()},
                              {area.left(), area.bottom() + 1 - opener.frameGeometry().height()},
                              {area.left() - 40, area.top() - 30}};
    for (const QPoint &edge : edges) {
        opener.move(edge);
        QTRY_COMPARE(opener.frameGeometry().topLeft(), edge);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect frame = window->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("opener at %1,%2: window at %3,%4 %5x%6")
                                                      .arg(edge.x()).arg(edge.y()).arg(frame.x()).arg(frame.y())
                                                      .arg(frame.width()).arg(frame.height())));
        // Where centring keeps it inside, the window stays centred on that axis.
        const QPoint centred = test::centredPosition(*window, opener);
        if (centred.x() >= area.left() && centred.x() + frame.width() <= area.right() + 1)
            QCOMPARE(frame.x(), centred.x());
        if (centred.y() >= area.top() && centred.y() + frame.height() <= area.bottom() + 1)
            QCOMPARE(frame.y(), centred.y());
        window->hide();
    }
}

// Every caption of every push button keeps a margin to the button's left and right edge.
void SecondaryWindowsTest::captionsFitTheirButtons()
{
    const std::unique_ptr<QDialog> window = makeWindow(nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    test::saveScreenshot(window.get(), QStringLiteral("buttons-") + QString::fromLatin1(QTest::currentDataTag()));
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text().isEmpty())
            continue;
        const QString problem = test::captionMarginProblem(button);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

// Enter on a focused button presses that button, whichever the window's default button is.
void SecondaryWindowsTest::enterPressesTheFocusedButton()
{
    const std::unique_ptr<QDialog> window = makeWindow(nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (!button->isVisibleTo(window.get()) || !button->isEnabled() || button->focusPolicy() == Qt::NoFocus)
            continue;
        // Only the press is watched; what the button would start stays out of the test.
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        QSignalSpy pressed(button, &QPushButton::clicked);
        button->setFocus();
        QVERIFY2(button->hasFocus(), qPrintable(button->objectName()));
        QTest::keyClick(button, Qt::Key_Return);
        QVERIFY2(pressed.count() == 1, qPrintable(button->objectName()));
        QVERIFY(window->isVisible());
    }
}

// Each window carries the program's icon.
void SecondaryWindowsTest::programIcon()
{
    const std::unique_ptr<QDialog> window = makeWindow(nullptr);
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->windowIcon().pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32),
             FuxLogo(32, 32).convertToFormat(QImage::Format_ARGB32));
}

// Escape closes the shown window as cancelled.
void SecondaryWindowsTest::escapeCloses()
{
    const std::unique_ptr<QDialog> window = makeWindow(nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Rejected));
}

// Escape ends the window's modal run as cancelled.
void SecondaryWindowsTest::escapeEndsModalRun()
{
    const std::unique_ptr<QDialog> window = makeWindow(nullptr);
    QWidget *modal = nullptr;
    bool closedByEscape = false;
    test::onNextModal([&](QWidget *shown) {
        modal = shown;
        QTest::keyClick(shown, Qt::Key_Escape);
        closedByEscape = !shown->isVisible();
        // A window that ignored Escape would keep the test waiting for ever.
        if (!closedByEscape)
            window->done(QDialog::Accepted);
    });
    QCOMPARE(window->exec(), int(QDialog::Rejected));
    QCOMPARE(modal, static_cast<QWidget *>(window.get()));
    QVERIFY(closedByEscape);
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(SecondaryWindowsTest)
#include "tst_secondarywindows.moc"
