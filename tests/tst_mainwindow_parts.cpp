#include "core/MainWindowRules.h"
#include "core/Season.h"
#include "core/Standings.h"
#include "paint/Colours.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/SeasonBuilder.h"
#include "testsupport/WindowChecks.h"
#include "ui/components/WidgetElidedLabel.h"
#include "ui/components/WidgetGeometry.h"
#include "ui/main/CommandColumn.h"
#include "ui/main/DayMenuPanel.h"
#include "ui/main/MainTableView.h"
#include "ui/main/MatchdayView.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <memory>
#include <vector>

using namespace fux;
using fux::test::PutMatch;
using fux::ui::CommandColumn;
using fux::ui::DayMenuPanel;
using fux::ui::MainTableView;
using fux::ui::MatchdayView;

namespace {

using ColumnSignal = void (CommandColumn::*)();
// In the order of the column's buttons.
const ColumnSignal ColumnSignals[] = {
    &CommandColumn::infoClicked,
    &CommandColumn::reportBugClicked,
    &CommandColumn::preferencesClicked,
    &CommandColumn::exportClicked,
    &CommandColumn::updateProgramClicked,
    &CommandColumn::htmlExportClicked,
    &CommandColumn::currentTableClicked,
    &CommandColumn::downloadClicked,
    &CommandColumn::printTableClicked,
    &CommandColumn::statisticsClicked,
};

// Matchday 1 of the 1. Bundesliga with a played match in slot 0 and an open one in slot 1.
SeasonData firstMatchday()
{
    SeasonData season;
    PutMatch(season, 0, 0, 0, 0, 1, 2, 1, QStringLiteral("15.08.08 20:30"));
    PutMatch(season, 0, 0, 1, 2, 3, -1, -1, QStringLiteral("16.08.08 15:30"));
    return season;
}

// The table of firstMatchday after its matchday 1.
Standings tableAfterFirstMatchday()
{
    Standings table;
    int16_t day = 1;
    CalcTable(firstMatchday(), table, 0, day, QDate(2008, 8, 20));
    return table;
}

QLineEdit *box(QWidget &part, int index)
{
    return part.findChild<QLineEdit *>(QStringLiteral("txtResults_%1").arg(index));
}

} // namespace

class MainWindowPartsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void columnReportsItsClicks_data();
    void columnReportsItsClicks();
    void columnRestsWhileTheMenuIsOpen();
    void columnShowsTheMatchday_data();
    void columnShowsTheMatchday();
    void matchdayViewHandsOnTypedResults();
    void panelOpensClosesAndAppliesThroughTheView();
    void panelMarksPendingResults();
    void tableViewShowsTheFigures();
    void matchLinesStandLeftOfTheirBoxes_data();
    void matchLinesStandLeftOfTheirBoxes();
    void tableViewSaysWhenThereIsNoData();
    void elidedLabel_data();
    void elidedLabel();
};

void MainWindowPartsTest::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void MainWindowPartsTest::columnReportsItsClicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("signal");
    const char *const buttons[] = {"cmdInfo", "cmdReportBug", "cmdPreferences", "cmdExport", "cmdUpdateProgram",
                                   "cmdHTMLExport", "cmdShowCurTable", "cmdDownloadDays_0", "cmdPrintTable",
                                   "cmdStatistics"};
    for (int i = 0; i < int(std::size(buttons)); ++i)
        QTest::newRow(buttons[i]) << QString::fromLatin1(buttons[i]) << i;
}

void MainWindowPartsTest::columnReportsItsClicks()
{
    // A click on one of the column's buttons raises that button's signal and no other.
    QFETCH(QString, button);
    QFETCH(int, signal);
    CommandColumn column;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (ColumnSignal each : ColumnSignals)
        spies.push_back(std::make_unique<QSignalSpy>(&column, each));

    column.findChild<QPushButton *>(button)->click();

    for (int i = 0; i < int(spies.size()); ++i)
        QCOMPARE(spies[i]->count(), i == signal ? 1 : 0);
}

void MainWindowPartsTest::columnRestsWhileTheMenuIsOpen()
{
    // With the menu open the lists and table commands are off and three buttons leave the Tab order; closing undoes it.
    CommandColumn column;
    QSignalSpy currentTable(&column, &CommandColumn::currentTableClicked);
    const char *const resting[] = {"cmbLiga_1", "cmbDays_1", "cmdShowCurTable", "cmdPrintTable", "cmdStatistics"};
    const char *const untabbed[] = {"cmdInfo", "cmdPreferences", "cmdUpdateProgram"};

    for (bool open : {true, false}) {
        column.setDayMenuOpen(open);
        for (const char *name : resting)
            QVERIFY2(column.findChild<QWidget *>(QString::fromLatin1(name))->isEnabled() == !open, name);
        for (const char *name : untabbed) {
            auto *button = column.findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(button->isEnabled(), name);
            QVERIFY2(bool(button->focusPolicy() & Qt::TabFocus) == !open, name);
        }
        QCOMPARE(column.findChild<QPushButton *>(QStringLiteral("cmdShowCurTable"))->isDefault(), !open);
        QCOMPARE(column.clickDefaultButton(), !open);
    }
    QCOMPARE(currentTable.count(), 1);
}

void MainWindowPartsTest::columnShowsTheMatchday_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("shown");
    QTest::newRow("matchday 7") << 7 << QStringLiteral("<-  7. Spieltag  ");
    QTest::newRow("matchday 34") << 34 << QStringLiteral("<-  34. Spieltag  ");
    QTest::newRow("before the season") << 0 << QString();
}

void MainWindowPartsTest::columnShowsTheMatchday()
{
    // The label under the commands names the table's matchday, and nothing before the season.
    QFETCH(int, day);
    QFETCH(QString, shown);
    CommandColumn column;
    column.showMatchdayNumber(int16_t(day));
    QCOMPARE(column.findChild<QLabel *>(QStringLiteral("lblCurDay"))->text(), shown);
}

void MainWindowPartsTest::matchdayViewHandsOnTypedResults()
{
    // Digits typed into a box and Enter hand on all twenty box texts; the season shown stays as it was.
    const SeasonData season = firstMatchday();
    MatchdayView view;
    view.showMatchday(season, 0, 1);
    // The controls are made on first showing, with what the view was given: no edit of the user's.
    QSignalSpy madeEdits(&view, &MatchdayView::resultsEdited);
    QVERIFY(!box(view, 0));
    view.show();
    QCOMPARE(madeEdits.count(), 0);
    QCOMPARE(box(view, 0)->text(), QStringLiteral("2"));
    QCOMPARE(box(view, 1)->text(), QStringLiteral("1"));
    QVERIFY(box(view, 2)->text().isEmpty());
    QVERIFY(!box(view, 17)->isHidden());
    QVERIFY(box(view, 18)->isHidden());
    QVERIFY(view.findChild<QLabel *>(QStringLiteral("Label4_9"))->isHidden());
    QCOMPARE(view.findChild<QTextEdit *>(QStringLiteral("txtDays"))->toPlainText().split(QLatin1Char('\n')).size(), 9);
    QSignalSpy edited(&view, &MatchdayView::resultsEdited);
    QSignalSpy entered(&view, &MatchdayView::resultsEntered);

    QTest::keyClicks(box(view, 2), QStringLiteral("3x"));
    QTest::keyClick(box(view, 3), Qt::Key_0);
    QTest::keyClick(box(view, 3), Qt::Key_Return);

    QCOMPARE(edited.count(), 2);
    QCOMPARE(entered.count(), 1);
    const QStringList texts = entered.first().first().toStringList();
    QCOMPARE(texts.size(), 20);
    QCOMPARE(texts.mid(0, 5), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"),
                                           QStringLiteral("0"), QString()}));
    QVERIFY(!season(1, 0, 0).Played);
}

void MainWindowPartsTest::panelOpensClosesAndAppliesThroughTheView()
{
    // The panel reports each finished movement; open, its apply button hands the view's texts on.
    DayMenuPanel panel;
    const SeasonData season = firstMatchday();
    panel.matchdayView()->showMatchday(season, 0, 1);
    QSignalSpy toggled(&panel, &DayMenuPanel::toggled);
    QSignalSpy entered(panel.matchdayView(), &MatchdayView::resultsEntered);
    auto *apply = panel.findChild<QPushButton *>(QStringLiteral("cmdUpdateTable"));
    QVERIFY(!panel.clickDefaultButton());

    panel.toggle();
    QTRY_VERIFY(panel.isOpen());
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.first().first().toBool(), true);
    QCOMPARE(panel.top(), double(DayMenuOpenTop));
    QVERIFY(panel.findChild<QFrame *>(QStringLiteral("fraDays"))->isEnabled());
    QVERIFY(apply->isDefault());
    // The window decides about the download button.
    QVERIFY(!panel.findChild<QPushButton *>(QStringLiteral("cmdDownloadDays_1"))->isEnabled());
    apply->click();
    QVERIFY(panel.clickDefaultButton());
    QCOMPARE(entered.count(), 2);
    QCOMPARE(entered.first().first().toStringList().value(0), QStringLiteral("2"));

    panel.toggle();
    QTRY_VERIFY(!panel.isOpen());
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.last().first().toBool(), false);
    QCOMPARE(panel.top(), double(DayMenuClosedTop));
    QVERIFY(!apply->isEnabled());
    QVERIFY(!apply->isDefault());
}

void MainWindowPartsTest::panelMarksPendingResults()
{
    // Typing into a result box shows the apply button's face in exactly &HC0E0FF until the window clears the mark.
    DayMenuPanel panel;
    auto *apply = panel.findChild<QPushButton *>(QStringLiteral("cmdUpdateTable"));
    panel.toggle();
    QTRY_VERIFY(panel.isOpen());
    // Without pending results the face is the style's own.
    const QColor normal = test::shownFaceColour(apply);
    QVERIFY(normal != ColourFromNumber(0xC0E0FF));

    box(panel, 4)->setText(QStringLiteral("5"));
    QCOMPARE(test::shownFaceColour(apply), ColourFromNumber(0xC0E0FF));
    panel.setUpdatePending(false);
    QCOMPARE(test::shownFaceColour(apply), normal);
}

void MainWindowPartsTest::tableViewShowsTheFigures()
{
    // After matchday 1 the winner leads with 3 points, every row shows a dot, and the marker goes where it is sent.
    const Standings table = tableAfterFirstMatchday();
    MainTableView view;
    view.showLeague(0, table, LeagueZoneColours());
    view.showTable(0, 1, table, Standings());

    using Cell = MainTableView::Cell;
    QCOMPARE(view.cellText(0, Cell::lblTeam), ClubName(0, 0));
    QCOMPARE(view.cellText(0, Cell::lblTPoints), QStringLiteral("3"));
    QCOMPARE(view.cellText(0, Cell::lblTGoalDiff), QStringLiteral("1"));
    QCOMPARE(view.cellText(17, Cell::lblTeam), ClubName(0, 1));
    for (int row = 0; row < 18; ++row) {
        QVERIFY(view.rowShown(row));
        QCOMPARE(view.rankChange(row), RankChange::Same);
    }
    QVERIFY(!view.rowShown(18));
    QVERIFY(view.findChild<QLabel *>(QStringLiteral("lblMinusPoints"))->isHidden());

    view.moveRowMarker(4);
    QCOMPARE(view.findChild<QFrame *>(QStringLiteral("Shape1"))->y(),
             ui::twips(TableRowTop(4) - MainTableView::Top));
}

void MainWindowPartsTest::matchLinesStandLeftOfTheirBoxes_data()
{
    QTest::addColumn<LeagueId>("league");
    for (LeagueId league = 0; league < LeagueCount; ++league)
        QTest::newRow(qPrintable(LeagueName(league, false))) << league;
}

void MainWindowPartsTest::matchLinesStandLeftOfTheirBoxes()
{
    // Every club pair of the league, after every weekday's kick-off, reads in full on one line left of its result boxes.
    QFETCH(LeagueId, league);
    SeasonData season;
    // A double round robin holds every ordered pair of the league's clubs once.
    test::GenerateFullSeason(season, league, 1);
    const int days = MatchdayCount(league);
    for (int day = 0; day < days; ++day) {
        // The weekday changes from matchday to matchday; all digits are as wide as "0".
        const QString kickOff = QDate(2008, 8, 11).addDays(day).toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" 20:30");
        for (int slot = 0; slot < MatchesPerMatchday(league); ++slot)
            season(slot, league, day).KickOff = kickOff;
    }
    MatchdayView view;
    view.createControls();
    auto *text = view.findChild<QTextEdit *>(QStringLiteral("txtDays"));
    const int textLeft = text->viewport()->mapTo(&view, QPoint(0, 0)).x();
    int pairs = 0;
    for (int day = 1; day <= days; ++day) {
        view.showMatchday(season, league, int16_t(day));
        QTextBlock block = text->document()->begin();
        for (int m = 0; m < MatchesPerMatchday(league); ++m, block = block.next()) {
            QVERIFY(block.isValid());
            const QTextLayout *layout = block.layout();
            const QString line = block.text();
            QVERIFY2(layout->lineCount() == 1, qPrintable(line));
            const qreal right = textLeft + layout->position().x() + layout->lineAt(0).naturalTextWidth();
            const int boxLeft = box(view, 2 * m)->x();
            // A few pixels stay free before the home team's box.
            QVERIFY2(right + 3 <= boxLeft, qPrintable(QStringLiteral("%1: ends at %2, box at %3").arg(line).arg(right).arg(boxLeft)));
            // The names start at the same place in every line, whatever the weekday.
            const qreal namesAt = layout->lineAt(0).cursorToX(int(line.indexOf(QLatin1Char('\t'))) + 1);
            QCOMPARE(namesAt, text->tabStopDistance());
            ++pairs;
        }
    }
    QCOMPARE(pairs, TeamCount(league) * (TeamCount(league) - 1));
}

void MainWindowPartsTest::tableViewSaysWhenThereIsNoData()
{
    // The notice covers the rows until the next table takes its place again.
    const Standings table = tableAfterFirstMatchday();
    MainTableView view;
    view.show();
    view.showNoData(QStringLiteral("Keine Daten für diese Liga"));
    auto *notice = view.findChild<QLabel *>(QStringLiteral("lblNoData"));
    QVERIFY(notice && notice->isVisible());
    QVERIFY(view.showsNoData());
    QCOMPARE(notice->text(), QStringLiteral("Keine Daten für diese Liga"));
    QVERIFY(notice->geometry().contains(MainTableView::bandRect(0)));
    QVERIFY(notice->geometry().contains(MainTableView::bandRect(19)));

    view.showLeague(0, table, LeagueZoneColours());
    view.showTable(0, 1, table, Standings());
    QVERIFY(!view.showsNoData());
    QVERIFY(notice->isHidden());
}

void MainWindowPartsTest::elidedLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fits: as it is") << "Anpfiff um 15:30" << 400 << "Anpfiff um 15:30";
    QTest::newRow("too long: cut after a whole word") << "Anpfiff um 15:30 in München" << 0 << "";
    QTest::newRow("one long word: cut inside it") << "Fußballbundesligatabellenrechner" << 60 << "";
}

void MainWindowPartsTest::elidedLabel()
{
    // A text wider than the label ends in "…", after a whole word where there is a blank; the tool tip is the whole text.
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, shown);
    ui::WidgetElidedLabel label;
    const QFontMetrics metrics = label.fontMetrics();
    // 0: as wide as "Anpfiff um 15" needs, so that "15:30" does not fit whole.
    const int room = width > 0 ? width : metrics.horizontalAdvance(QStringLiteral("Anpfiff um 15") + QChar(0x2026));
    label.resize(room, 20);
    label.setFullText(text);

    QCOMPARE(label.toolTip(), text);
    QVERIFY(metrics.horizontalAdvance(label.text()) <= room);
    if (!shown.isEmpty()) {
        QCOMPARE(label.text(), shown);
        return;
    }
    QVERIFY2(label.text().endsWith(QChar(0x2026)), qPrintable(label.text()));
    const QString kept = label.text().chopped(1);
    QVERIFY(!kept.isEmpty());
    QVERIFY(text.startsWith(kept));
    if (text.contains(QLatin1Char(' ')))
        QCOMPARE(text.at(kept.size()), QLatin1Char(' '));
}

QTEST_MAIN(MainWindowPartsTest)
#include "tst_mainwindow_parts.moc"
