/*
 * Qt Test cases for the options window frmOptions, which reads a SettingsStore, shows the options
 * in its controls and fills a RuntimeSettingsData run-time copy. init gives each test a fresh
 * TemporaryConfigHome, a new default SettingsStore and a reset m_settings; cleanup releases them
 * again. SettingsLoad fills the controls and the run-time copy from the store and writes the
 * loaded values back. OK (Command1) then saves, while Escape, Abbrechen and the close box discard
 * the changes. Modal tests queue their actions with test::onNextModal before showModal, which
 * blocks until the window closes and returns the dialog result.
 */
#include "settings/ui/frmOptions.h"

#include "data/Coding.h"
#include "settings/RuntimeSettings.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/ModalDriver.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/Screenshot.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/WindowChecks.h"
#include "ui/components/WidgetGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace fux;

namespace {
// Grey is the base colour of a disabled proxy field and White that of an enabled one; tests
// compare both the palette and grabbed pixels against these values.
const QColor Grey(212, 208, 200);
const QColor White(255, 255, 255);
// The four proxy text fields that the proxy box enables and greys as a group.
const QStringList ProxyFields = {QStringLiteral("txtProxyServer"), QStringLiteral("txtProxyPort"),
                                 QStringLiteral("txtProxyUser"), QStringLiteral("txtProxyPassword")};

// Store keys that SettingsSave writes, with section.
struct StoredKey
{
    SettingsSection section;
    // Latin-1 key name, turned into a QString with QString::fromLatin1 each time it is used.
    const char *key;
};
// storedValuesFillWindowAndSettings snapshots these nine keys before loading and compares them
// afterwards, which shows that the saving load rewrites them unchanged.
const StoredKey SavedKeys[] = {{SettingsSection::Start, "autodl"}, {SettingsSection::Start, "autoup"},
                               {SettingsSection::Start, "id"},     {SettingsSection::Proxy, "en"},
                               {SettingsSection::Proxy, "Address"}, {SettingsSection::Proxy, "Port"},
                               {SettingsSection::Proxy, "User"},   {SettingsSection::Proxy, "Pass"},
                               {SettingsSection::Server, "Timeout"}};
// Passed as the default to ReadSetting, so an absent key reads as this marker and can be told
// apart from a key that was written empty.
const QString Missing = QStringLiteral("<missing>");
} // namespace

class FrmOptionsTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void timeoutEntries();
    void tabOrder();
    void emptyStoreShowsDefaultsAndWritesThem();
    void okOnEmptyStoreWritesDefaults();
    void okOnRefusingStoreSaysSo();
    void storedValuesFillWindowAndSettings();
    void storedNumbers_data();
    void storedNumbers();
    void proxyBoxEnablesAndGreysFields();
    void portText_data();
    void portText();
    void sixtySecondsAndOk();
    void closingWithoutOk_data();
    void closingWithoutOk();
    void enterSavesAndCloses();
    void passwordMaskedAndScrambled();
    void tabbingIntoPasswordSelectsWholeText();
    void clickingIntoFieldSelectsWholeText();
    void startupLoadNeverShowsWindow();

private:
    // Reads one key from the current test's store; gives Missing when the store lacks the key.
    QString stored(SettingsSection section, const char *key) const
    {
        return m_store->ReadSetting(section, QString::fromLatin1(key), Missing);
    }

    // Temporary configuration home for one test, created in init and released in cleanup after the
    // store.
    std::unique_ptr<test::TemporaryConfigHome> m_home;
    std::unique_ptr<SettingsStore> m_store;
    // Run-time copy that each window takes by reference and writes into; tests read the results
    // from it.
    RuntimeSettingsData m_settings;
};

void FrmOptionsTest::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_home = std::make_unique<test::TemporaryConfigHome>();
    m_store = std::make_unique<SettingsStore>();
    // Reset so that run-time values left by an earlier test cannot satisfy this test's checks.
    m_settings = RuntimeSettingsData();
}

void FrmOptionsTest::cleanup()
{
    // The store is released before the temporary home, so it is no longer held open when the home
    // goes away.
    m_store.reset();
    m_home.reset();
}

void FrmOptionsTest::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("twipsGeometry");

    // Each row is named after its control and holds the object name, the parent's object name, the
    // shown text and the rectangle in twips.
    auto row = [](const char *name, const char *parent, const QString &text, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << text
                            << QRect(l, t, w, h);
    };
    row("Frame2", "frmOptions", QStringLiteral("Programmstart"), 120, 120, 3255, 1455);
    row("chkAutoDownload", "Frame2", QStringLiteral("Daten automatisch aus dem Internet herunterladen"), 240, 360, 2775, 495);
    row("chkAutoUpdate", "Frame2", QStringLiteral("Automatisch auf Updates prüfen"), 240, 960, 2775, 255);
    row("Frame3", "frmOptions", QStringLiteral("Servereinstellungen"), 120, 1680, 3255, 1455);
    row("Label1_4", "Frame3", QStringLiteral("Maximale Zeit, die auf den Server gewartet werden soll (Timeout):"),
        120, 360, 1575, 855);
    // The combo box matches none of the casts in layout, so its expected text is empty.
    row("cmbServerTimeout", "Frame3", QString(), 1800, 480, 1335, 315);
    row("Frame1", "frmOptions", QStringLiteral("Proxyeinstellungen"), 3600, 120, 4335, 2775);
    row("chkUsingProxy", "Frame1", QStringLiteral("Proxyserver verwenden"), 240, 480, 2175, 255);
    row("Label1_0", "Frame1", QStringLiteral("Adresse:"), 480, 960, 855, 255);
    row("txtProxyServer", "Frame1", QString(), 1440, 960, 2535, 285);
    row("Label1_1", "Frame1", QStringLiteral("Port:"), 480, 1320, 855, 255);
    row("txtProxyPort", "Frame1", QString(), 1440, 1320, 855, 285);
    row("Label1_2", "Frame1", QStringLiteral("User:"), 480, 1920, 855, 255);
    row("txtProxyUser", "Frame1", QString(), 1440, 1920, 2535, 285);
    row("Label1_3", "Frame1", QStringLiteral("Passwort:"), 480, 2280, 855, 255);
    row("txtProxyPassword", "Frame1", QString(), 1440, 2280, 2535, 285);
    row("Command1", "frmOptions", QStringLiteral("OK"), 4920, 3000, 1455, 315);
    row("Command2", "frmOptions", QStringLiteral("Abbrechen"), 6480, 3000, 1455, 315);
}

// Every control sits in its frame at its place with its text, laid out in twips.
void FrmOptionsTest::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QString, text);
    QFETCH(QRect, twipsGeometry);
    frmOptions window(*m_store, m_settings);
    QWidget *widget = test::control<QWidget>(window, name);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    // The rectangle from the data row is given in twips and compared only after conversion by
    // ui::twipsRect.
    QCOMPARE(widget->geometry(), ui::twipsRect(twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(),
                                               twipsGeometry.height()));
    // Chooses the shown text by widget kind: label text, button or check box text, group box
    // title, then line edit text; any other kind compares as empty.
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        shown = button->text();
    else if (auto *frame = qobject_cast<QGroupBox *>(widget))
        shown = frame->title();
    else if (auto *field = qobject_cast<QLineEdit *>(widget))
        shown = field->text();
    QCOMPARE(shown, text);
    // OK must be the default button, so that Enter triggers it (see enterSavesAndCloses) and
    // Abbrechen must not be.
    QVERIFY(test::control<QPushButton>(window, QStringLiteral("Command1"))->isDefault());
    QVERIFY(!test::control<QPushButton>(window, QStringLiteral("Command2"))->isDefault());
}

// The time-out list offers twelve entries from 5 to 60 seconds and allows no typing.
void FrmOptionsTest::timeoutEntries()
{
    frmOptions window(*m_store, m_settings);
    auto *list = test::control<QComboBox>(window, QStringLiteral("cmbServerTimeout"));
    QVERIFY(!list->isEditable());
    // Item i shows and carries (i + 1) * 5 seconds: index 0 is 5, index 5 is 30, index 11 is 60.
    QCOMPARE(list->count(), 12);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(list->itemText(i), QStringLiteral("%1 Sekunden").arg((i + 1) * 5));
        QCOMPARE(list->itemData(i).toInt(), (i + 1) * 5);
    }
}

// Tab walks the controls in their order: start-up boxes, time-out, proxy box and fields, OK, Abbrechen.
void FrmOptionsTest::tabOrder()
{
    // With the proxy on in the store, the proxy fields are enabled after loading and so take part
    // in Tab order.
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("en"), QStringLiteral("1"));
    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QStringList order = {QStringLiteral("chkAutoDownload"), QStringLiteral("chkAutoUpdate"),
                               QStringLiteral("cmbServerTimeout"), QStringLiteral("chkUsingProxy"),
                               QStringLiteral("txtProxyServer"),   QStringLiteral("txtProxyPort"),
                               QStringLiteral("txtProxyUser"),     QStringLiteral("txtProxyPassword"),
                               QStringLiteral("Command1"),         QStringLiteral("Command2"),
                               QStringLiteral("chkAutoDownload")};
    // Focus starts on the first control and Tab is pressed ten times; the last entry repeats the
    // first, which shows that focus wraps from Abbrechen back to the start.
    test::control<QWidget>(window, order.first())->setFocus(Qt::OtherFocusReason);
    QStringList visited = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, order);
}

// An empty store: proxy off with grey empty fields, both start-up boxes ticked, 30 seconds; the load writes the defaults.
void FrmOptionsTest::emptyStoreShowsDefaultsAndWritesThem()
{
    // Non-default run-time values set beforehand show which fields the load overwrites and which
    // it leaves alone.
    m_settings.ProxyPort = 1;
    m_settings.ServerTimeoutMs = 1;
    m_settings.UpdateStamp.fill(7);
    m_settings.Id1 = 5;
    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();

    QVERIFY(!test::control<QCheckBox>(window, QStringLiteral("chkUsingProxy"))->isChecked());
    QVERIFY(test::control<QCheckBox>(window, QStringLiteral("chkAutoDownload"))->isChecked());
    QVERIFY(test::control<QCheckBox>(window, QStringLiteral("chkAutoUpdate"))->isChecked());
    QCOMPARE(test::control<QComboBox>(window, QStringLiteral("cmbServerTimeout"))->currentText(), QStringLiteral("30 Sekunden"));
    for (const QString &name : ProxyFields) {
        auto *field = test::control<QLineEdit>(window, name);
        QVERIFY2(!field->isEnabled(), qPrintable(name));
        QCOMPARE(field->palette().color(QPalette::Base), Grey);
        QCOMPARE(field->text(), QString());
    }

    // The default index 5 gives (5 + 1) * 5000 = 30000 ms, matching "30 Sekunden".
    QCOMPARE(m_settings.ServerTimeoutMs, 30000);
    QCOMPARE(m_settings.UpdateStamp, (std::array<int32_t, 6>{0, 0, 0, 0, 0, 0}));
    QCOMPARE(m_settings.Id1, int16_t(-1));
    QCOMPARE(m_settings.Id, QString());
    QCOMPARE(m_settings.Id0, QString());
    QCOMPARE(m_settings.ProxyPort, 1); // an empty port text changes nothing
    QVERIFY(!m_settings.ProxyEnabled);
    QVERIFY(m_settings.AutoDownload);
    QVERIFY(m_settings.AutoUpdateCheck);

    QCOMPARE(stored(SettingsSection::Start, "autodl"), QStringLiteral("1"));
    QCOMPARE(stored(SettingsSection::Start, "autoup"), QStringLiteral("1"));
    QCOMPARE(stored(SettingsSection::Proxy, "en"), QStringLiteral("0"));
    // The store holds the list index, not the seconds: "5" stands for 30 seconds.
    QCOMPARE(stored(SettingsSection::Server, "Timeout"), QStringLiteral("5"));
    for (const char *key : {"Address", "Port", "User", "Pass"})
        QCOMPARE(stored(SettingsSection::Proxy, key), QString());
    // The id key is written back empty, while id0, id1 and the data keys below stay absent.
    QCOMPARE(stored(SettingsSection::Start, "id"), QString());
    // The load writes nothing else.
    QCOMPARE(stored(SettingsSection::Start, "id0"), Missing);
    QCOMPARE(stored(SettingsSection::Start, "id1"), Missing);
    QCOMPARE(stored(SettingsSection::Start, "liga"), Missing);
    QCOMPARE(stored(SettingsSection::Data, "08u0"), Missing);
}

// OK on a window opened with an empty store writes autodl 1, autoup 1, en 0 and Timeout 5.
void FrmOptionsTest::okOnEmptyStoreWritesDefaults()
{
    // The test does not call SettingsLoad before showModal; OK must still write the default values
    // for an empty store.
    frmOptions window(*m_store, m_settings);
    test::onNextModal([&](QWidget *) { test::control<QPushButton>(window, QStringLiteral("Command1"))->click(); });
    // Clicking OK must end the modal run with Accepted.
    QCOMPARE(window.showModal(), int(QDialog::Accepted));
    QCOMPARE(stored(SettingsSection::Start, "autodl"), QStringLiteral("1"));
    QCOMPARE(stored(SettingsSection::Start, "autoup"), QStringLiteral("1"));
    QCOMPARE(stored(SettingsSection::Proxy, "en"), QStringLiteral("0"));
    QCOMPARE(stored(SettingsSection::Server, "Timeout"), QStringLiteral("5"));
}

// OK on a store that refuses the options says so; the run-time copy holds them until the program ends.
void FrmOptionsTest::okOnRefusingStoreSaysSo()
{
    // A separate store file in the same directory as the default store; a first write to it must
    // succeed.
    const QString path = QFileInfo(SettingsStore::defaultPath()).absolutePath() + QStringLiteral("/verweigert.sqlite");
    QVERIFY(SettingsStore(path).WriteSetting(SettingsSection::Server, QStringLiteral("Timeout"), QStringLiteral("2")));
    // A directory takes the name the store's SQLite write-ahead log file would use, and the test
    // expects the store to fail saving after that.
    QVERIFY(QDir().mkpath(path + QStringLiteral("-wal")));
    SettingsStore refusing(path);
    test::RecordingPrompts prompts;
    frmOptions window(refusing, m_settings);
    window.setPrompts(&prompts);
    test::onNextModal([&](QWidget *) {
        // Index 11 is 60 seconds, so the run-time copy gets 60000 ms even though saving fails.
        test::control<QComboBox>(window, QStringLiteral("cmbServerTimeout"))->setCurrentIndex(11);
        test::control<QPushButton>(window, QStringLiteral("Command1"))->click();
    });
    QCOMPARE(window.showModal(), int(QDialog::Accepted));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral(
                                  "Die Einstellungen konnten nicht gespeichert werden; sie gelten nur, bis das Programm "
                                  "beendet wird. Bitte überprüfen Sie die Zugriffsrechte und den freien Speicherplatz "
                                  "für die gespeicherten Einstellungen.")});
    // The failure is reported once, with an exclamation icon.
    QCOMPARE(prompts.shown.first().icon, MessageIcon::Exclamation);
    QCOMPARE(m_settings.ServerTimeoutMs, 60000);
    // Removing the directory and reopening the file shows Timeout still at "2", so the failed save
    // wrote nothing.
    QVERIFY(QDir().rmdir(path + QStringLiteral("-wal")));
    QCOMPARE(SettingsStore(path).ReadSetting(SettingsSection::Server, QStringLiteral("Timeout")), QStringLiteral("2"));
}

// Stored options fill the window and the run-time copy; the saving load leaves them as they were.
void FrmOptionsTest::storedValuesFillWindowAndSettings()
{
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("en"), QStringLiteral("1"));
    m_store->WriteSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    m_store->WriteSetting(SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("1"));
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("Address"), QStringLiteral("proxy.example.invalid"));
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("Port"), QStringLiteral("8080"));
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("User"), QStringLiteral("jürgen"));
    // The password and the three ids are stored through ScrambleText; the load must hand back the
    // plain texts.
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("Pass"), ScrambleText(QStringLiteral("geheim°1")));
    // Timeout index 2 gives (2 + 1) * 5000 = 15000 ms, as checked below.
    m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Timeout"), QStringLiteral("2"));
    m_store->WriteSetting(SettingsSection::Start, QStringLiteral("id"), ScrambleText(QStringLiteral("00A0C9123456")));
    m_store->WriteSetting(SettingsSection::Start, QStringLiteral("id0"), ScrambleText(QStringLiteral("RECHNER")));
    // The scrambled text "-1234" must load into the int16_t Id1 as -1234.
    m_store->WriteSetting(SettingsSection::Start, QStringLiteral("id1"), ScrambleText(QStringLiteral("-1234")));
    // Keys 08u0 to 08u5 hold 1000 * n + 7, that is 7, 1007 up to 5007, which the load puts into
    // UpdateStamp in key order.
    for (int n = 0; n < 6; ++n)
        m_store->WriteSetting(SettingsSection::Data, QStringLiteral("08u%1").arg(n), QString::number(1000 * n + 7));
    QMap<QString, QString> before;
    for (const StoredKey &k : SavedKeys)
        before.insert(QString::fromLatin1(k.key), stored(k.section, k.key));

    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();

    QVERIFY(test::control<QCheckBox>(window, QStringLiteral("chkUsingProxy"))->isChecked());
    QVERIFY(!test::control<QCheckBox>(window, QStringLiteral("chkAutoDownload"))->isChecked());
    QVERIFY(test::control<QCheckBox>(window, QStringLiteral("chkAutoUpdate"))->isChecked());
    QCOMPARE(test::control<QLineEdit>(window, QStringLiteral("txtProxyServer"))->text(), QStringLiteral("proxy.example.invalid"));
    QCOMPARE(test::control<QLineEdit>(window, QStringLiteral("txtProxyPort"))->text(), QStringLiteral("8080"));
    QCOMPARE(test::control<QLineEdit>(window, QStringLiteral("txtProxyUser"))->text(), QStringLiteral("jürgen"));
    QCOMPARE(test::control<QLineEdit>(window, QStringLiteral("txtProxyPassword"))->text(), QStringLiteral("geheim°1"));
    // Stored index "2" selects the third entry, 15 Sekunden.
    QCOMPARE(test::control<QComboBox>(window, QStringLiteral("cmbServerTimeout"))->currentIndex(), 2);
    // With the proxy on, all four fields come up enabled with a white background.
    for (const QString &name : ProxyFields) {
        QVERIFY(test::control<QLineEdit>(window, name)->isEnabled());
        QCOMPARE(test::control<QLineEdit>(window, name)->palette().color(QPalette::Base), White);
    }

    QVERIFY(m_settings.ProxyEnabled);
    QVERIFY(!m_settings.AutoDownload);
    QVERIFY(m_settings.AutoUpdateCheck);
    QCOMPARE(m_settings.ProxyAddress, QStringLiteral("proxy.example.invalid"));
    QCOMPARE(m_settings.ProxyPort, 8080);
    QCOMPARE(m_settings.ProxyUser, QStringLiteral("jürgen"));
    QCOMPARE(m_settings.ProxyPassword, QStringLiteral("geheim°1"));
    QCOMPARE(m_settings.ServerTimeoutMs, 15000);
    QCOMPARE(m_settings.Id, QStringLiteral("00A0C9123456"));
    QCOMPARE(m_settings.Id0, QStringLiteral("RECHNER"));
    QCOMPARE(m_settings.Id1, int16_t(-1234));
    QCOMPARE(m_settings.UpdateStamp, (std::array<int32_t, 6>{7, 1007, 2007, 3007, 4007, 5007}));

    for (const StoredKey &k : SavedKeys)
        QCOMPARE(stored(k.section, k.key), before.value(QString::fromLatin1(k.key)));
}

void FrmOptionsTest::storedNumbers_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Sections go in as int because the data column is typed int; storedNumbers turns them back
    // with SettingsSection(section).
    QTest::addColumn<QString>("savedAs"); // what the load writes back; empty: key not saved

    const int proxy = int(SettingsSection::Proxy);
    const int start = int(SettingsSection::Start);
    const int server = int(SettingsSection::Server);
    // For en, no value other than "1" turns the proxy on; each of these rows loads as off and
    // writes "0" back.
    QTest::newRow("en 2 keeps the proxy off") << proxy << "en" << "2" << "0";
    QTest::newRow("en -1 keeps the proxy off") << proxy << "en" << "-1" << "0";
    QTest::newRow("en text falls back to off") << proxy << "en" << "ja" << "0";
    QTest::newRow("autodl 0") << start << "autodl" << "0" << "0";
    QTest::newRow("autodl 2 unticks") << start << "autodl" << "2" << "0";
    QTest::newRow("autodl text falls back to ticked") << start << "autodl" << "Wahr" << "1";
    QTest::newRow("autoup 99999 falls back to ticked") << start << "autoup" << "99999" << "1";
    // Timeout indices 0 to 11 are kept as stored; 12, -1, text and an empty text fall back to
    // index 5.
    QTest::newRow("Timeout 11") << server << "Timeout" << "11" << "11";
    QTest::newRow("Timeout 0") << server << "Timeout" << "0" << "0";
    QTest::newRow("Timeout 12 falls back to 5") << server << "Timeout" << "12" << "5";
    QTest::newRow("Timeout -1 falls back to 5") << server << "Timeout" << "-1" << "5";
    QTest::newRow("Timeout text falls back to 5") << server << "Timeout" << "lang" << "5";
    QTest::newRow("Timeout empty falls back to 5") << server << "Timeout" << "" << "5";
}

// Hand-edited numbers: only 1 ticks a box, a number that is out of range or no number gives the key's default.
void FrmOptionsTest::storedNumbers()
{
    QFETCH(int, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, savedAs);
    m_store->WriteSetting(SettingsSection(section), key, value);
    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();
    // After the load each tested key holds savedAs, the value the load settled on.
    QCOMPARE(m_store->ReadSetting(SettingsSection(section), key), savedAs);

    if (key == QLatin1String("en")) {
        // No en row enables the proxy, so every row expects it off with the address field
        // disabled.
        QVERIFY(!m_settings.ProxyEnabled);
        QVERIFY(!test::control<QLineEdit>(window, QStringLiteral("txtProxyServer"))->isEnabled());
    } else if (key == QLatin1String("autodl")) {
        QCOMPARE(m_settings.AutoDownload, savedAs == QLatin1String("1"));
    } else if (key == QLatin1String("autoup")) {
        QCOMPARE(m_settings.AutoUpdateCheck, savedAs == QLatin1String("1"));
    } else {
        // savedAs is the kept index, so the time-out is (index + 1) * 5000 ms: "0" gives 5000, the
        // fallback "5" gives 30000, "11" gives 60000.
        QCOMPARE(m_settings.ServerTimeoutMs, (savedAs.toInt() + 1) * 5000);
    }
}

// Ticking the proxy box enables the four fields in white; unticking greys them and keeps their texts.
void FrmOptionsTest::proxyBoxEnablesAndGreysFields()
{
    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();
    auto *box = test::control<QCheckBox>(window, QStringLiteral("chkUsingProxy"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    test::saveScreenshot(&window, QStringLiteral("frmOptions-empty-store"));
    // What the user sees: the background in the middle of each empty field.
    auto centrePixel = [](QWidget *field) {
        const QImage picture = field->grab().toImage();
        return picture.pixelColor(picture.width() / 2, picture.height() / 2);
    };
    for (const QString &name : ProxyFields)
        QCOMPARE(centrePixel(test::control<QLineEdit>(window, name)), Grey);
    // A real mouse click on the box, which needs the window shown and exposed as done above.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    for (const QString &name : ProxyFields) {
        auto *field = test::control<QLineEdit>(window, name);
        QVERIFY(field->isEnabled());
        QCOMPARE(field->palette().color(QPalette::Base), White);
        QCOMPARE(centrePixel(field), White);
        // Texts are typed while the fields are enabled, to show later that unticking keeps them
        // and OK still saves them.
        field->setText(name + QStringLiteral(" text"));
    }
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->isChecked());
    for (const QString &name : ProxyFields) {
        auto *field = test::control<QLineEdit>(window, name);
        QVERIFY(!field->isEnabled());
        QCOMPARE(field->palette().color(QPalette::Base), Grey);
        QCOMPARE(field->text(), name + QStringLiteral(" text"));
    }

    // The texts are saved with the proxy off.
    test::control<QPushButton>(window, QStringLiteral("Command1"))->click();
    // The box was unticked last, so en is saved as "0" while the field texts are saved as well.
    QCOMPARE(stored(SettingsSection::Proxy, "en"), QStringLiteral("0"));
    QCOMPARE(stored(SettingsSection::Proxy, "Address"), QStringLiteral("txtProxyServer text"));
    QCOMPARE(stored(SettingsSection::Proxy, "User"), QStringLiteral("txtProxyUser text"));
    // Applying ScrambleText to the stored text gives back the typed password; the tests use the
    // same function to scramble and to unscramble.
    QCOMPARE(ScrambleText(stored(SettingsSection::Proxy, "Pass")), QStringLiteral("txtProxyPassword text"));
}

void FrmOptionsTest::portText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("port");

    QTest::newRow("3128") << "3128" << 3128;
    // 4711 is the port set before OK, so an expected 4711 means the run-time port was left
    // unchanged; "40000" shows that values above 32767 are accepted.
    QTest::newRow("x1 leaves the port") << "x1" << 4711;
    QTest::newRow("40000 beyond 16 bits") << "40000" << 40000;
    QTest::newRow("65535") << "65535" << 65535;
    QTest::newRow("70000 leaves the port") << "70000" << 4711;
    QTest::newRow("8080.5 leaves the port") << "8080.5" << 4711;
    QTest::newRow("empty leaves the port") << "" << 4711;
}

// The port is stored as typed; only a whole number 0..65535 changes the run-time port.
void FrmOptionsTest::portText()
{
    QFETCH(QString, typed);
    QFETCH(int, port);
    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();
    // Set after SettingsLoad, so that the load cannot overwrite the marker value 4711.
    m_settings.ProxyPort = 4711;
    test::control<QCheckBox>(window, QStringLiteral("chkUsingProxy"))->setChecked(true);
    test::control<QLineEdit>(window, QStringLiteral("txtProxyPort"))->setText(typed);
    test::control<QPushButton>(window, QStringLiteral("Command1"))->click();
    // The store keeps the typed text even when it is no valid port.
    QCOMPARE(stored(SettingsSection::Proxy, "Port"), typed);
    QCOMPARE(m_settings.ProxyPort, port);

    // Read back at the next start: the field shows the text as stored.
    RuntimeSettingsData next;
    frmOptions reopened(*m_store, next);
    reopened.SettingsLoad();
    QCOMPARE(test::control<QLineEdit>(reopened, QStringLiteral("txtProxyPort"))->text(), typed);
    // A fresh run-time copy is loaded from the store; where the stored text is no valid port, the
    // test expects 0 and not 4711.
    QCOMPARE(next.ProxyPort, port == 4711 ? 0 : port);
}

// Choosing "60 Sekunden" and OK stores position 11 and 60000 ms.
void FrmOptionsTest::sixtySecondsAndOk()
{
    frmOptions window(*m_store, m_settings);
    test::onNextModal([&](QWidget *) {
        auto *list = test::control<QComboBox>(window, QStringLiteral("cmbServerTimeout"));
        list->setFocus();
        // End moves the non-editable list to its last entry, 60 Sekunden; Space on the OK button
        // then presses it.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(test::control<QPushButton>(window, QStringLiteral("Command1")), Qt::Key_Space);
    });
    QCOMPARE(window.showModal(), int(QDialog::Accepted));
    QCOMPARE(test::control<QComboBox>(window, QStringLiteral("cmbServerTimeout"))->currentText(), QStringLiteral("60 Sekunden"));
    // The stored value is the list index 11, not 60.
    QCOMPARE(stored(SettingsSection::Server, "Timeout"), QStringLiteral("11"));
    QCOMPARE(m_settings.ServerTimeoutMs, 60000);
}

void FrmOptionsTest::closingWithoutOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Abbrechen") << "cancel";
    QTest::newRow("close box") << "close";
}

// Closing without OK after changes stores nothing; reopening shows the old values.
void FrmOptionsTest::closingWithoutOk()
{
    QFETCH(QString, how);
    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();
    // Snapshot taken after loading, so any change to m_settings made while closing without OK
    // would show up.
    const RuntimeSettingsData before = m_settings;

    test::onNextModal([&](QWidget *) {
        test::control<QCheckBox>(window, QStringLiteral("chkUsingProxy"))->setChecked(true);
        test::control<QCheckBox>(window, QStringLiteral("chkAutoDownload"))->setChecked(false);
        test::control<QLineEdit>(window, QStringLiteral("txtProxyServer"))->setText(QStringLiteral("neu"));
        test::control<QLineEdit>(window, QStringLiteral("txtProxyPort"))->setText(QStringLiteral("3128"));
        test::control<QComboBox>(window, QStringLiteral("cmbServerTimeout"))->setCurrentIndex(0);
        if (how == QLatin1String("escape"))
            QTest::keyClick(test::control<QLineEdit>(window, QStringLiteral("txtProxyServer")), Qt::Key_Escape);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(test::control<QPushButton>(window, QStringLiteral("Command2")), Qt::LeftButton);
        else
            window.close();
    });
    // Each of the three ways of closing must end the modal run with Rejected.
    QCOMPARE(window.showModal(), int(QDialog::Rejected));
    QVERIFY(!window.isVisible());

    // The store still holds only what the earlier SettingsLoad wrote for an empty store: proxy
    // off, download ticked, empty address and port, index 5.
    QCOMPARE(stored(SettingsSection::Proxy, "en"), QStringLiteral("0"));
    QCOMPARE(stored(SettingsSection::Start, "autodl"), QStringLiteral("1"));
    QCOMPARE(stored(SettingsSection::Proxy, "Address"), QString());
    QCOMPARE(stored(SettingsSection::Proxy, "Port"), QString());
    QCOMPARE(stored(SettingsSection::Server, "Timeout"), QStringLiteral("5"));
    QCOMPARE(m_settings.ProxyEnabled, before.ProxyEnabled);
    QCOMPARE(m_settings.AutoDownload, before.AutoDownload);
    QCOMPARE(m_settings.ProxyPort, before.ProxyPort);
    QCOMPARE(m_settings.ServerTimeoutMs, before.ServerTimeoutMs);

    // The same window opened again shows the stored values, not the discarded ones.
    window.SettingsLoad();
    QVERIFY(!test::control<QCheckBox>(window, QStringLiteral("chkUsingProxy"))->isChecked());
    QVERIFY(test::control<QCheckBox>(window, QStringLiteral("chkAutoDownload"))->isChecked());
    QCOMPARE(test::control<QLineEdit>(window, QStringLiteral("txtProxyServer"))->text(), QString());
    // Index 5, 30 seconds, is the stored default; the discarded index 0 must not come back.
    QCOMPARE(test::control<QComboBox>(window, QStringLiteral("cmbServerTimeout"))->currentIndex(), 5);
    QVERIFY(!test::control<QLineEdit>(window, QStringLiteral("txtProxyServer"))->isEnabled());
}

// Enter presses the default button OK, which saves and closes.
void FrmOptionsTest::enterSavesAndCloses()
{
    frmOptions window(*m_store, m_settings);
    test::onNextModal([&](QWidget *) {
        test::control<QCheckBox>(window, QStringLiteral("chkAutoUpdate"))->setChecked(false);
        // Return pressed in the combo box reaches the default button OK.
        QTest::keyClick(test::control<QComboBox>(window, QStringLiteral("cmbServerTimeout")), Qt::Key_Return);
    });
    QCOMPARE(window.showModal(), int(QDialog::Accepted));
    QCOMPARE(stored(SettingsSection::Start, "autoup"), QStringLiteral("0"));
    // The run-time copy takes the unticked box along with the store.
    QVERIFY(!m_settings.AutoUpdateCheck);
}

// The password shows as "#" characters and is stored scrambled, the run-time copy plain.
void FrmOptionsTest::passwordMaskedAndScrambled()
{
    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();
    test::control<QCheckBox>(window, QStringLiteral("chkUsingProxy"))->setChecked(true);
    auto *password = test::control<QLineEdit>(window, QStringLiteral("txtProxyPassword"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    password->setFocus();
    QTest::keyClicks(password, QStringLiteral("Pa55w"));
    password->insert(QStringLiteral("ö")); // typed through the input method
    QTest::keyClicks(password, QStringLiteral("rt"));
    QCOMPARE(password->text(), QStringLiteral("Pa55wört"));
    // The eight characters of the password show as eight '#' characters, whatever characters were
    // typed.
    QCOMPARE(password->displayText(), QStringLiteral("########"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // The other fields show their text.
    QCOMPARE(test::control<QLineEdit>(window, QStringLiteral("txtProxyUser"))->echoMode(), QLineEdit::Normal);

    test::control<QPushButton>(window, QStringLiteral("Command1"))->click();
    QCOMPARE(stored(SettingsSection::Proxy, "Pass"), ScrambleText(QStringLiteral("Pa55wört")));
    // The stored text must differ from the plain password.
    QVERIFY(stored(SettingsSection::Proxy, "Pass") != QStringLiteral("Pa55wört"));
    // Only the stored copy is scrambled; the run-time copy keeps the plain text.
    QCOMPARE(m_settings.ProxyPassword, QStringLiteral("Pa55wört"));
}

// Tabbing from the user field into the password field selects its whole masked text.
void FrmOptionsTest::tabbingIntoPasswordSelectsWholeText()
{
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("en"), QStringLiteral("1"));
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("User"), QStringLiteral("benutzer"));
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("Pass"), ScrambleText(QStringLiteral("geheim")));
    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *user = test::control<QLineEdit>(window, QStringLiteral("txtProxyUser"));
    auto *password = test::control<QLineEdit>(window, QStringLiteral("txtProxyPassword"));
    user->setFocus(Qt::OtherFocusReason);
    // The cursor is placed inside the text with nothing selected, so any selection afterwards
    // comes from the focus change.
    password->setCursorPosition(2);
    QVERIFY(!password->hasSelectedText());
    QTest::keyClick(user, Qt::Key_Tab);
    test::saveScreenshot(&window, QStringLiteral("frmOptions-proxy-password-focused"));
    QCOMPARE(QApplication::focusWidget(), password);
    QCOMPARE(password->selectionStart(), 0);
    // "geheim" has six characters, so a selection from 0 with length 6 covers the whole text.
    QCOMPARE(password->selectionLength(), 6);
    QCOMPARE(password->displayText(), QStringLiteral("######"));
}

// A field that gets the focus in any other way selects its whole text as well.
void FrmOptionsTest::clickingIntoFieldSelectsWholeText()
{
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("en"), QStringLiteral("1"));
    m_store->WriteSetting(SettingsSection::Proxy, QStringLiteral("Address"), QStringLiteral("proxy.example.invalid"));
    frmOptions window(*m_store, m_settings);
    window.SettingsLoad();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *address = test::control<QLineEdit>(window, QStringLiteral("txtProxyServer"));
    // Focus set with a reason other than Tab must still select the whole address.
    address->setFocus(Qt::OtherFocusReason);
    QCOMPARE(address->selectedText(), QStringLiteral("proxy.example.invalid"));
}

// The start-up load fills the run-time options from the store without ever showing the window.
void FrmOptionsTest::startupLoadNeverShowsWindow()
{
    m_store->WriteSetting(SettingsSection::Server, QStringLiteral("Timeout"), QStringLiteral("0"));
    m_store->WriteSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("0"));
    m_store->WriteSetting(SettingsSection::Data, QStringLiteral("08u5"), QStringLiteral("123456789"));
    // Counts top-level widgets before and after; the static LoadRuntimeSettings must add none, so
    // it cannot have built or shown a window.
    const int windowsBefore = int(QApplication::topLevelWidgets().size());
    frmOptions::LoadRuntimeSettings(*m_store, m_settings);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
    // Timeout index 0 gives (0 + 1) * 5000 = 5000 ms.
    QCOMPARE(m_settings.ServerTimeoutMs, 5000);
    QVERIFY(!m_settings.AutoDownload);
    QVERIFY(m_settings.AutoUpdateCheck);
    // Key 08u5 fills the last slot of UpdateStamp.
    QCOMPARE(m_settings.UpdateStamp[5], 123456789);
    // autoup was absent from the store, so the start-up load writes its default "1" and ticks
    // AutoUpdateCheck.
    QCOMPARE(stored(SettingsSection::Start, "autoup"), QStringLiteral("1"));
}

QTEST_MAIN(FrmOptionsTest)
#include "tst_frmoptions.moc"
