/*
 * Tests the export window frmHTML against a session with a fixed current time and a generated full
 * season for each league. For each test function, init gives it a settings store file of its own
 * in a shared temporary directory, plus fresh recording prompts and scripted file dialogs. Tests
 * find widgets by object name, change the combo boxes and check boxes, then press buttons or keys.
 * The written file is compared with HtmlExportFileBytes of HtmlExportText, or with
 * FixturesCalendar, computed from the same season; the checks also cover save requests, prompts
 * and stored favourites. The constructor's last argument is the matchday index the window starts
 * on.
 */
#include "core/Session.h"
#include "reports/FixturesCalendar.h"
#include "reports/HtmlExport.h"
#include "reports/ui/frmHTML.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/GeneratedSeasons.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedFileDialogs.h"
#include "testsupport/Screenshot.h"
#include "core/clsCommonDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace fux;
using fux::ui::frmHTML;

namespace {
// Passed to every window and to every expected export text, so both sides render the same host.
const QString Host = QStringLiteral("127.0.0.1:8809");
// Label and pattern pairs separated by pipes. Rows pick entries by a one-based filter index: 1 is
// HTML, 2 is text, 3 is all files.
const QString HtmlFilter =
    QStringLiteral("HTML-Dateien (*.html)|*.html|Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");

// Returns the item texts in order; an empty box gives an empty list.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// An unreadable or missing file yields an empty array, so it fails the later comparison instead of
// aborting here.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each data-driven slot has a matching _data slot that supplies its rows.
class FrmHtmlTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensOnTheMainWindowsChoice();
    void otherLeagueChoosesItsCurrentMatchday();
    void matchdayListEndsAtMissingFixtures();
    void generateNeedsOneBlock_data();
    void generateNeedsOneBlock();
    void exportWritesFileAndRemembersFavourite_data();
    void exportWritesFileAndRemembersFavourite();
    void cancelledSaveKeepsWindowOpen();
    void calendarOfLeagueOrFavourite_data();
    void calendarOfLeagueOrFavourite();
    void exportUsesTheShownTableKind();
    void unwritableFileShownAsMessage();
    void dialogErrorShownAsMessage();
    void closesWithoutExport_data();
    void closesWithoutExport();

private:
    // One directory for the whole test case; the settings files inside it are told apart by test
    // function name.
    QTemporaryDir m_dir;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<SettingsStore> m_store;
    // Passed by reference to each window and reassigned in init, so recorded prompts and scripted
    // answers never carry over between functions.
    test::RecordingPrompts m_prompts;
    test::ScriptedFileDialogs m_dialogs;
};

void FrmHtmlTest::initTestCase()
{
}

void FrmHtmlTest::init()
{
    // Every Qt warning fails the test function that prints it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // The file name uses the function name only, so all rows of one data-driven function share a
    // file; the export rows each use a different league key, so they do not clash.
    m_store = std::make_unique<SettingsStore>(m_dir.filePath(QStringLiteral("settings-%1.sqlite")
                                                                 .arg(QTest::currentTestFunction())));
    m_prompts = test::RecordingPrompts();
    m_dialogs = test::ScriptedFileDialogs();
    m_session = std::make_unique<Session>();
    // Weekly kick-offs from 15.08.08: today 17.10.08 is matchday 10.
    m_session->setFixedNow(QDateTime(QDate(2008, 10, 17), QTime(12, 0)));
    for (LeagueId league = 0; league < LeagueCount; ++league)
        test::GenerateFullSeason(m_session->season(), league, unsigned(40 + league));
}

void FrmHtmlTest::cleanup()
{
    m_session.reset();
    // The session is released before the store.
    m_store.reset();
}

void FrmHtmlTest::opensOnTheMainWindowsChoice()
{
    // Opening takes the main window's league and shown matchday and the remembered favourite.
    m_session->setCurrentLeague(2);
    // The favourite is stored before the window opens, so the window must read it while it is
    // being built.
    m_store->WriteSetting(SettingsSection::HTML, QStringLiteral("fav2"), QStringLiteral("5"));
    // The last argument 23 selects the 24th matchday entry.
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 23);

    const auto *liga = window.findChild<QComboBox *>(QStringLiteral("cmbLiga"));
    QCOMPARE(itemsOf(liga), (QStringList{"1. Bundesliga", "2. Bundesliga", "3. Bundesliga", "Regionalliga Nord",
                                         "Regionalliga West", QStringLiteral("Regionalliga Süd")}));
    QCOMPARE(liga->currentIndex(), 2);
    const auto *day = window.findChild<QComboBox *>(QStringLiteral("cmbDay"));
    // The third league has 38 matchdays.
    QCOMPARE(day->count(), 38);
    QCOMPARE(day->itemText(0), QStringLiteral("1. Spieltag"));
    QCOMPARE(day->itemText(37), QStringLiteral("38. Spieltag"));
    QCOMPARE(day->currentIndex(), 23);
    const auto *teams = window.findChild<QComboBox *>(QStringLiteral("cmbTeams"));
    // 21 entries: "< Keine >" and then 20 clubs.
    QCOMPARE(teams->count(), 21);
    QCOMPARE(teams->itemText(0), QStringLiteral("< Keine >"));
    QCOMPARE(teams->itemText(1), QStringLiteral("Kickers Offenbach"));
    // Stored favourite 5 appears at entry 6, because entry 0 is "< Keine >": entry = club index +
    // 1.
    QCOMPARE(teams->currentIndex(), 6);

    const auto *table = window.findChild<QCheckBox *>(QStringLiteral("chkExportTable"));
    const auto *matchday = window.findChild<QCheckBox *>(QStringLiteral("chkExportDay"));
    QVERIFY(table->isChecked() && matchday->isChecked());
    QCOMPARE(table->text(), QStringLiteral("Tabelle exportieren"));
    QCOMPARE(matchday->text(), QStringLiteral("Spieltag exportieren"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Favorisierte Mannschaft:"));
    QCOMPARE(window.findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(), QStringLiteral("Einstellungen"));
    const auto *generate = window.findChild<QPushButton *>(QStringLiteral("cmdGenerate"));
    QCOMPARE(generate->text(), QStringLiteral("Exportieren"));
    // Being the default button lets Return trigger the export later on.
    QVERIFY(generate->isDefault() && generate->isEnabled());
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->text(), QStringLiteral("Abbrechen"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    test::saveScreenshot(&window, QStringLiteral("frmHTML"));
}

void FrmHtmlTest::otherLeagueChoosesItsCurrentMatchday()
{
    // Choosing another league lists its clubs, its remembered favourite (default the first club) and today's matchday.
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 30);
    auto *liga = window.findChild<QComboBox *>(QStringLiteral("cmbLiga"));
    const auto *day = window.findChild<QComboBox *>(QStringLiteral("cmbDay"));
    const auto *teams = window.findChild<QComboBox *>(QStringLiteral("cmbTeams"));
    // In the starting league the passed index 30 is kept.
    QCOMPARE(day->currentIndex(), 30);
    // Written after the window opened, yet it takes effect when league 3 is chosen, so favourites
    // are read on each league change.
    m_store->WriteSetting(SettingsSection::HTML, QStringLiteral("fav3"), QStringLiteral("-1"));

    liga->setCurrentIndex(1);
    QCOMPARE(day->count(), 34);
    // After switching leagues, the index is 9 (today's tenth matchday), not the 30 given at
    // opening.
    QCOMPARE(day->currentIndex(), 9);
    QCOMPARE(teams->count(), 19);
    QCOMPARE(teams->itemText(1), QStringLiteral("1. FC Nürnberg"));
    // League 1 has no stored favourite, so entry 1 (the first club) is chosen.
    QCOMPARE(teams->currentIndex(), 1);

    liga->setCurrentIndex(3);
    // The stored -1 maps to entry 0, "< Keine >".
    QCOMPARE(teams->currentIndex(), 0);
    QCOMPARE(teams->currentText(), QStringLiteral("< Keine >"));
}

void FrmHtmlTest::matchdayListEndsAtMissingFixtures()
{
    // The matchday list stops at the first matchday without a kick-off; a league without data lists none.
    for (int day = 20; day < MatchdaySlots; ++day)
        for (int slot = 0; slot < MatchSlots; ++slot)
            m_session->season()(slot, 4, day) = Match{};
    m_session->season().clearLeague(5);
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 0);
    auto *liga = window.findChild<QComboBox *>(QStringLiteral("cmbLiga"));
    const auto *day = window.findChild<QComboBox *>(QStringLiteral("cmbDay"));
    liga->setCurrentIndex(4);
    QCOMPARE(day->count(), 20);
    // Today's index 9 is still within the shortened list, so it stays selected.
    QCOMPARE(day->currentIndex(), 9);
    liga->setCurrentIndex(5);
    QCOMPARE(day->count(), 0);

    // With no matchdays, pressing export must show one message and never open the save dialog.
    window.findChild<QPushButton *>(QStringLiteral("cmdGenerate"))->click();
    QVERIFY(m_dialogs.saveRequests.isEmpty());
    QCOMPARE(m_prompts.texts(), QStringList{QStringLiteral("Für diese Liga sind keine Spieltage vorhanden.")});
}

void FrmHtmlTest::generateNeedsOneBlock_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("matchday");
    QTest::newRow("both") << true << true;
    QTest::newRow("table only") << true << false;
    QTest::newRow("matchday only") << false << true;
    QTest::newRow("none") << false << false;
}

void FrmHtmlTest::generateNeedsOneBlock()
{
    // "Exportieren" is enabled exactly while at least one block is chosen.
    QFETCH(bool, table);
    QFETCH(bool, matchday);
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tableBox = window.findChild<QCheckBox *>(QStringLiteral("chkExportTable"));
    auto *dayBox = window.findChild<QCheckBox *>(QStringLiteral("chkExportDay"));
    // Both boxes start checked, so only false columns need a click. The click lands near the left
    // edge at mid-height, on the indicator, so the button's state follows a real toggle.
    if (!table)
        QTest::mouseClick(tableBox, Qt::LeftButton, {}, QPoint(4, tableBox->height() / 2));
    if (!matchday)
        QTest::mouseClick(dayBox, Qt::LeftButton, {}, QPoint(4, dayBox->height() / 2));
    QCOMPARE(tableBox->isChecked(), table);
    QCOMPARE(dayBox->isChecked(), matchday);
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cmdGenerate"))->isEnabled(), table || matchday);
}

void FrmHtmlTest::exportWritesFileAndRemembersFavourite_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<int>("teamEntry");
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("matchday");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("written");

    // A typed name that already ends in .html stays as typed and gets no second extension.
    QTest::newRow("doubled html repaired") << 0 << 4 << true << true << "tabelle.html" << 1 << "tabelle.html";
    // The text filter appends .txt to a name without an extension.
    QTest::newRow("matchday only as text") << 1 << 2 << false << true << "spieltag" << 2 << "spieltag.txt";
    // The all-files filter leaves the name as typed.
    QTest::newRow("no favourite, all files") << 2 << 0 << true << false << "export" << 3 << "export";
}

void FrmHtmlTest::exportWritesFileAndRemembersFavourite()
{
    // The export writes the chosen blocks in Windows-1252 with CR LF, reports success, stores the favourite and closes.
    QFETCH(int, league);
    QFETCH(int, teamEntry);
    QFETCH(bool, table);
    QFETCH(bool, matchday);
    QFETCH(QString, typed);
    QFETCH(int, filterIndex);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // Scripts the next save dialog to answer with this path and filter index.
    m_dialogs.confirmFile(dir.filePath(typed), filterIndex);
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The league is set first, because changing the league resets the matchday and favourite set
    // below.
    window.findChild<QComboBox *>(QStringLiteral("cmbLiga"))->setCurrentIndex(league);
    window.findChild<QComboBox *>(QStringLiteral("cmbDay"))->setCurrentIndex(6);
    window.findChild<QComboBox *>(QStringLiteral("cmbTeams"))->setCurrentIndex(teamEntry);
    window.findChild<QCheckBox *>(QStringLiteral("chkExportTable"))->setChecked(table);
    window.findChild<QCheckBox *>(QStringLiteral("chkExportDay"))->setChecked(matchday);
    // Return reaches the default button cmdGenerate.
    QTest::keyClick(&window, Qt::Key_Return);

    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QCOMPARE(m_dialogs.saveRequests.constFirst().filter, PlatformFilter(HtmlFilter));
    // The dialog starts in the process's current directory.
    QCOMPARE(m_dialogs.saveRequests.constFirst().initialDirectory, QDir::currentPath());
    const QString path = dir.filePath(written);
    // teamEntry - 1 turns the combo entry into a club index, with -1 for no favourite.
    const QByteArray expected = HtmlExportFileBytes(HtmlExportText(m_session->season(), league, 6, teamEntry - 1, table,
                                                                   matchday, Host));
    QCOMPARE(readFile(path), expected);
    // Only the final name exists in the directory, so no file with the raw typed name was left
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(expected.endsWith("\r\n\r\n\r\n"));
    QCOMPARE(expected.contains("<!-- Tabelle START -->"), table);
    QCOMPARE(expected.contains("<!-- Spieltag START -->"), matchday);
    // The highlight colour appears only when a favourite is chosen.
    QCOMPARE(expected.contains("color:blue"), teamEntry > 0);

    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.constFirst().text,
             QStringLiteral("Daten erfolgreich nach \"") + path + QStringLiteral("\" exportiert."));
    QCOMPARE(m_prompts.shown.constFirst().icon, MessageIcon::Information);
    // The favourite is stored under "fav" plus the league index, as the club index, with -1 when
    // none is chosen.
    QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, QStringLiteral("fav%1").arg(league)),
             QString::number(teamEntry - 1));
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
}

void FrmHtmlTest::calendarOfLeagueOrFavourite_data()
{
    QTest::addColumn<int>("teamEntry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("events");
    // League 0 gives 34 matchdays of 9 matches each, so 306 events; a favourite alone plays 34.
    QTest::newRow("whole league, .ics added") << 0 << "spielplan" << "spielplan.ics" << 34 * 9;
    // A name that already ends in .ics is not extended again.
    QTest::newRow("favourite club") << 3 << "verein.ics" << "verein.ics" << 34;
}

void FrmHtmlTest::calendarOfLeagueOrFavourite()
{
    // "Spielplan als Kalender (.ics)" writes the fixtures of the league, or of
    // the favourite club when one is chosen, and says where; the window stays open.
    QFETCH(int, teamEntry);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(int, events);
    QTemporaryDir dir;
    m_dialogs.confirmFile(dir.filePath(typed), 1);
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QComboBox *>(QStringLiteral("cmbTeams"))->setCurrentIndex(teamEntry);
    auto *calendar = window.findChild<QPushButton *>(QStringLiteral("cmdCalendar"));
    QCOMPARE(calendar->text(), QStringLiteral("Spielplan als Kalender (.ics)"));
    calendar->click();

    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    const QString path = dir.filePath(written);
    const QByteArray bytes = readFile(path);
    // League 0 is used because the window opens on it; the calendar is built with the session's
    // current time.
    QCOMPARE(bytes, FixturesCalendar(m_session->season(), 0, teamEntry - 1, m_session->now()));
    QCOMPARE(int(bytes.count("BEGIN:VEVENT")), events);
    QCOMPARE(m_prompts.shown.size(), 1);
    QCOMPARE(m_prompts.shown.constFirst().text,
             QStringLiteral("Spielplan erfolgreich nach \"") + path + QStringLiteral("\" exportiert."));
    // Unlike the HTML export, the calendar export leaves the window open.
    QVERIFY(window.isVisible());
    test::saveScreenshot(&window, QStringLiteral("frmHTML-calendar"));
}

void FrmHtmlTest::exportUsesTheShownTableKind()
{
    // The table block is of the kind the main window shows for the league, named in its title row.
    m_session->setTableKind(0, TableKind::Home);
    QTemporaryDir dir;
    m_dialogs.confirmFile(dir.filePath(QStringLiteral("heim.html")), 1);
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 6);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // No favourite, so the expected text uses club index -1.
    window.findChild<QComboBox *>(QStringLiteral("cmbTeams"))->setCurrentIndex(0);
    window.findChild<QPushButton *>(QStringLiteral("cmdGenerate"))->click();
    const QByteArray bytes = readFile(dir.filePath(QStringLiteral("heim.html")));
    QCOMPARE(bytes, HtmlExportFileBytes(HtmlExportText(m_session->season(), 0, 6, -1, true, true, Host, TableKind::Home)));
    QVERIFY(bytes.contains("1. Bundesliga - Heimtabelle"));
    // The output must differ from the default kind's, so the comparison above cannot pass with
    // either kind.
    QVERIFY(bytes != HtmlExportFileBytes(HtmlExportText(m_session->season(), 0, 6, -1, true, true, Host)));
}

void FrmHtmlTest::cancelledSaveKeepsWindowOpen()
{
    // Cancelling the save dialog writes nothing, stores nothing and leaves the window open.
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // No answer is scripted, so the dialog is asked once and comes back cancelled.
    window.findChild<QComboBox *>(QStringLiteral("cmbTeams"))->setCurrentIndex(0);
    window.findChild<QPushButton *>(QStringLiteral("cmdGenerate"))->click();
    QCOMPARE(m_dialogs.saveRequests.size(), 1);
    QVERIFY(m_prompts.shown.isEmpty());
    QVERIFY(window.isVisible());
    // The default is returned only when the key is absent, proving nothing was written.
    QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, QStringLiteral("fav0"), QStringLiteral("unset")),
             QStringLiteral("unset"));
}

void FrmHtmlTest::unwritableFileShownAsMessage()
{
    // A file that cannot be written is reported in German; the window stays open and nothing is stored.
    m_dialogs.confirmFile(QStringLiteral("/nonexistent-fux-dir/tabelle.html"), 1);
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QPushButton *>(QStringLiteral("cmdGenerate"))->click();
    QCOMPARE(m_prompts.shown.size(), 1);
    // Only the start is fixed; the message may go on with more detail.
    QVERIFY(m_prompts.shown.constFirst().text.startsWith(
        QStringLiteral("Die Datei \"/nonexistent-fux-dir/tabelle.html\" konnte nicht geschrieben werden.")));
    QCOMPARE(m_prompts.shown.constFirst().icon, MessageIcon::Exclamation);
    QVERIFY(window.isVisible());
    QCOMPARE(m_store->ReadSetting(SettingsSection::HTML, QStringLiteral("fav0"), QStringLiteral("unset")),
             QStringLiteral("unset"));
}

void FrmHtmlTest::dialogErrorShownAsMessage()
{
    // A path too long for the name buffer ends in the dialog's error message and counts as cancelled.
    QTemporaryDir dir;
    // A 300-character file name inside an existing directory.
    m_dialogs.confirmFile(dir.filePath(QString(300, QLatin1Char('t'))), 1);
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QPushButton *>(QStringLiteral("cmdGenerate"))->click();
    QCOMPARE(m_prompts.shown.size(), 1);
    // The test only checks that the number appears in the message text.
    QVERIFY(m_prompts.shown.constFirst().text.contains(QStringLiteral("12291")));
    QVERIFY(window.isVisible());
    // Nothing may be created for the over-long name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void FrmHtmlTest::closesWithoutExport_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Abbrechen") << false;
    QTest::newRow("Escape") << true;
}

void FrmHtmlTest::closesWithoutExport()
{
    // "Abbrechen" and Escape close the window without asking for a file.
    QFETCH(bool, escape);
    frmHTML window(*m_session, *m_store, m_prompts, m_dialogs, Host, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Both ways must reject the dialog rather than accept it.
    if (escape)
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        window.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(m_dialogs.saveRequests.isEmpty());
    QVERIFY(m_prompts.shown.isEmpty());
}

// QTEST_MAIN supplies main; the moc include is needed for the Q_OBJECT class defined in this file.
QTEST_MAIN(FrmHtmlTest)
#include "tst_frmhtml.moc"
