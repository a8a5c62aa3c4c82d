#include "core/OwnResults.h"
#include "core/Season.h"
#include "data/io/DataServerClient.h"
#include "data/io/OwnResultsStore.h"
#include "paint/Colours.h"
#include "testsupport/MainWindowRig.h"
#include "testsupport/Screenshot.h"

#include <QLineEdit>
#include "ui/components/ctrStatusProgressBar.h"
#include <QPushButton>
#include <QTest>

using namespace fux;
using fux::test::MainWindowRig;

namespace {

QLineEdit *box(MainWindowRig &rig, int index)
{
    return rig.control<QLineEdit>(QStringLiteral("txtResults_%1").arg(index));
}

QColor boxColour(MainWindowRig &rig, int index)
{
    return box(rig, index)->palette().color(QPalette::Base);
}

// The first matchday of the 1. Bundesliga whose first match has no result yet.
int firstOpenMatchday(MainWindowRig &rig)
{
    for (int day = 1; day <= 34; ++day) {
        if (!rig.session().season()(0, 0, day - 1).Played)
            return day;
    }
    return 0;
}

// Types home:away into the boxes of the first match of the shown matchday and applies them.
void applyFirstMatch(MainWindowRig &rig, Qt::Key home, Qt::Key away)
{
    box(rig, 0)->setFocus();
    box(rig, 0)->selectAll();
    QTest::keyClick(box(rig, 0), home);
    box(rig, 1)->setFocus();
    box(rig, 1)->selectAll();
    QTest::keyClick(box(rig, 1), away);
    QTest::keyClick(box(rig, 1), Qt::Key_Return);
}

} // namespace

class MainWindowOwnTest final : public QObject
{
    Q_OBJECT

private slots:
    void typedResultIsMarked_data();
    void typedResultIsMarked();
    void statusTellsTheTableRestsOnOwnResults();
};

void MainWindowOwnTest::typedResultIsMarked_data()
{
    QTest::addColumn<bool>("played");
    QTest::newRow("open match") << false;
    QTest::newRow("played match") << true;
}

void MainWindowOwnTest::typedResultIsMarked()
{
    // A typed result colours both boxes of its match yellow and says in a tool tip what the match really holds.
    QFETCH(bool, played);
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    const int open = firstOpenMatchday(rig);
    QVERIFY(open > 1);
    const int day = played ? 1 : open;
    window.ShowMatchday(0, int16_t(day));
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());
    const Match before = rig.session().season()(0, 0, day - 1);
    QCOMPARE(before.Played, played);
    QVERIFY(box(rig, 0)->toolTip().isEmpty());
    QCOMPARE(boxColour(rig, 2), ColourFromNumber(0xC8D0D4));

    // 9:8 is a result no match of the season holds.
    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);
    QCOMPARE(OwnResultCount(rig.client().store(), 0), 1);

    const QString tip = played ? QStringLiteral("Eigenes Ergebnis (echtes Ergebnis: %1:%2)")
                                     .arg(before.HomeGoals)
                                     .arg(before.AwayGoals)
                               : QStringLiteral("Eigenes Ergebnis (noch nicht gespielt)");
    QCOMPARE(box(rig, 0)->toolTip(), tip);
    QCOMPARE(box(rig, 1)->toolTip(), tip);
    QVERIFY(box(rig, 2)->toolTip().isEmpty());
    QCOMPARE(window.focusWidget(), box(rig, 1));
    QCOMPARE(boxColour(rig, 0), ColourFromNumber(0xC0F8FF));
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0x66E6FF));
    QCOMPARE(boxColour(rig, 2), ColourFromNumber(0xC8D0D4));
    box(rig, 2)->setFocus();
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0xC0F8FF));
    QCOMPARE(boxColour(rig, 2), QColor(Qt::white));
    box(rig, 0)->setFocus();
    QCOMPARE(boxColour(rig, 0), ColourFromNumber(0x66E6FF));
    if (played)
        test::saveScreenshot(&window, QStringLiteral("frmMain-own-result"));

    // Another matchday has no marked match; coming back marks it again.
    window.ShowMatchday(0, int16_t(day + 1));
    QVERIFY(box(rig, 0)->toolTip().isEmpty());
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0xC8D0D4));
    window.ShowMatchday(0, int16_t(day));
    QCOMPARE(box(rig, 1)->toolTip(), tip);
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0xC0F8FF));

    // Clearing the boxes brings back the match and drops the marking.
    box(rig, 0)->clear();
    box(rig, 1)->clear();
    rig.control<QPushButton>(QStringLiteral("cmdUpdateTable"))->click();
    QCOMPARE(OwnResultCount(rig.client().store(), 0), 0);
    QVERIFY(box(rig, 0)->toolTip().isEmpty());
    QCOMPARE(boxColour(rig, 1), ColourFromNumber(0xC8D0D4));
}

void MainWindowOwnTest::statusTellsTheTableRestsOnOwnResults()
{
    // The status bar counts the own results of the shown matchday and those before it; without any it says "Fertig".
    MainWindowRig rig;
    QVERIFY2(rig.startServer(), qPrintable(rig.serverError));
    ui::frmMain &window = rig.start();
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Fertig"));
    window.ToggleDayMenu();
    QTRY_VERIFY(window.isDayMenuOpen());

    window.ShowMatchday(0, 4);
    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));
    window.ShowMatchday(0, 2);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Fertig"));
    applyFirstMatch(rig, Qt::Key_9, Qt::Key_8);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));

    window.ShowMatchday(0, 3);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 1 eigenen Ergebnis"));
    window.ShowMatchday(0, 5);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 2 eigenen Ergebnissen"));
    window.ShowMatchday(0, 1);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Fertig"));
    window.ShowMatchday(0, 4);
    QCOMPARE(window.statusBar()->text(), QStringLiteral("Tabelle mit 2 eigenen Ergebnissen"));
}

QTEST_MAIN(MainWindowOwnTest)
#include "tst_mainwindow_own.moc"
