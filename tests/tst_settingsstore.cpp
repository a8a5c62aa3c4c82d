/*
 * Tests SettingsStore and its helpers: section names, the default path under XDG_CONFIG_HOME,
 * exact round trips of values, persistence across stores and processes, damaged or unopenable
 * database files, all-or-nothing multi-key writes, refused writes, and the parsing of integer,
 * flag and server-host settings. init installs a message handler that records every warning, and
 * cleanup fails the test if any was logged. main doubles as a helper program: started with
 * --settings-generations or --settings-writer it becomes a child process that writes settings,
 * which the kill and concurrency tests launch from this same binary. Some tests also start the
 * separate fuxctl program, whose path comes from FUXCTL_PATH, to read or write the store from
 * another process.
 */
#include "data/Coding.h"
#include "data/Windows1252.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "testsupport/CodeTexts.h"
#include "testsupport/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace fux;

namespace {

// Holds every non-debug, non-info message logged between init and cleanup.
QStringList g_warnings;

// Installed by init; debug and info messages are dropped, all other types are kept for cleanup to
// check.
void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

// Both ends are inclusive, so rangeText(0x00, 0x1F) gives 32 characters, one per code.
QString rangeText(int from, int to)
{
    QString text;
    for (int code = from; code <= to; ++code)
        text.append(QChar(char16_t(code)));
    return text;
}

// Counts the stored rows through a connection of its own.
int storedRowCount(const QString &path)
{
    // Stays -1 when the file cannot be opened or the query fails, which never equals a real row
    // count.
    int count = -1;
    {
        // The handle lives in this block so it is destroyed before removeDatabase; otherwise Qt
        // warns that the connection is still in use, and the recorded warning would fail the test
        // in cleanup.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT count(*) FROM settings")) && query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return count;
}

QStringList damagedCopies(const QString &path)
{
    const QFileInfo info(path);
    // Matches names of the form "<store file>.damaged-*" in the store's folder; System is added to
    // AllEntries so entries of any kind are counted.
    return info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::AllEntries | QDir::System);
}

// Writer mode of this binary, run as a second process: count keys of its own
// plus one shared key, each write checked.
// Writes generation after generation of thirteen values until killed.
int runGenerations()
{
    // Opens the store at its default path, the same path the parent test reads after killing this
    // process.
    SettingsStore store;
    for (int generation = 0;; ++generation) {
        // A zero-padded eight-digit tag, for example generation 42 gives "00000042"; the parent
        // compares only these first eight characters of each value.
        const QString tag = QStringLiteral("%1").arg(generation, 8, 10, QLatin1Char('0'));
        QList<SettingsValue> values;
        for (int key = 0; key < 13; ++key)
            values.append({SettingsSection::Data, QStringLiteral("k%1").arg(key), tag + QString(key < 6 ? 30000 : 10, QLatin1Char('v'))});
        // A failed write ends the process with code 1; otherwise the loop runs until the process
        // is killed.
        if (!store.WriteSettings(values))
            return 1;
    }
}

int runWriter(const QString &name, int count)
{
    SettingsStore store;
    // The bulk makes each private value 20000 characters longer than its key.
    const QString bulk(20000, QLatin1Char('x'));
    for (int i = 0; i < count; ++i) {
        // For example name "A" and i 7 give the key and value prefix "A_7".
        const QString mine = QStringLiteral("%1_%2").arg(name).arg(i);
        // Two separate writes: a private key in Data, then the shared key in Start, which ends
        // holding whatever the last writer of either process stored.
        if (!store.WriteSetting(SettingsSection::Data, mine, mine + bulk)
            || !store.WriteSetting(SettingsSection::Start, QStringLiteral("shared"), mine))
            return 1;
    }
    return 0;
}

} // namespace

class SettingsStoreTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sectionNames_data();
    void sectionNames();
    void defaultPathFollowsXdg_data();
    void defaultPathFollowsXdg();

    void missingKeyGivesDefaultAndCreatesNothing();
    void valuesComeBackExactly_data();
    void valuesComeBackExactly();
    void writeReplacesAndSectionsAreSeparate();
    void storesAreIndependentConnections();
    void closeLeavesTheFileWholeAndReopens();
    void writeIsVisibleToAnotherProcess();

    void damagedDatabaseIsMovedAside_data();
    void damagedDatabaseIsMovedAside();
    void secondDamageKeepsBothCopies();
    void healthyStoreThatCannotBeOpenedStays_data();
    void healthyStoreThatCannotBeOpenedStays();
    void multiKeyWriteIsOneTransaction();
    void multiKeyWriteSurvivesKills();
    void refusedWriteIsReported();
    void emptyFileIsAnEmptyStore();
    void unwritablePlaceReportsFailure();

    void twoProcessesWriteAtOnce();
    void lastWriteWinsAcrossProcesses();

    void settingToInt_data();
    void settingToInt();
    void readIntSettingFallsBack_data();
    void readIntSettingFallsBack();
    void readFlagSetting_data();
    void readFlagSetting();
    void serverHost_data();
    void serverHost();

private:
    std::unique_ptr<test::TemporaryConfigHome> m_home;
};

void SettingsStoreTest::init()
{
    g_warnings.clear();
    // Installed after clearing, so only this test's messages are collected.
    qInstallMessageHandler(recordWarnings);
    m_home = std::make_unique<test::TemporaryConfigHome>();
}

void SettingsStoreTest::cleanup()
{
    m_home.reset();
    // The handler is removed before the comparison, so messages from tearing down the home are
    // still counted but a failing comparison logs normally.
    qInstallMessageHandler(nullptr);
    QCOMPARE(g_warnings, QStringList());
}

void SettingsStoreTest::sectionNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << QStringLiteral("HTML");
    QTest::newRow("1") << 1 << QStringLiteral("Start");
    QTest::newRow("2") << 2 << QStringLiteral("Data");
    QTest::newRow("3") << 3 << QStringLiteral("Proxy");
    QTest::newRow("4") << 4 << QStringLiteral("Server");
    QTest::newRow("5") << 5 << QStringLiteral("Own");
    // Out-of-range indices on both sides must give an empty name.
    QTest::newRow("6 is none") << 6 << QString();
    QTest::newRow("-1 is none") << -1 << QString();
}

void SettingsStoreTest::sectionNames()
{
    // Each section index has its name and the name leads back to the index; others have none.
    QFETCH(int, index);
    QFETCH(QString, name);
    // The cast also produces values outside the enumeration, which is how the rows for 6 and -1
    // are tested.
    QCOMPARE(SectionName(SettingsSection(index)), name);
    // Starts from a known section so the check below sees whether SectionFromName changed it.
    SettingsSection section = SettingsSection::Server;
    QCOMPARE(SectionFromName(name, section), !name.isEmpty());
    if (!name.isEmpty()) {
        QCOMPARE(int(section), index);
        // Names must match exactly; for example "Data" becomes "datax" and must be rejected.
        QVERIFY(!SectionFromName(name.toLower() + QLatin1Char('x'), section));
    }
}

void SettingsStoreTest::defaultPathFollowsXdg_data()
{
    QTest::addColumn<QString>("xdg");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << QStringLiteral("/tmp/cfg") << QStringLiteral("/tmp/cfg/fux0809/settings.sqlite");
    QTest::newRow("empty") << QString() << QDir::homePath() + QStringLiteral("/.config/fux0809/settings.sqlite");
    QTest::newRow("relative is ignored") << QStringLiteral("cfg")
                                         << QDir::homePath() + QStringLiteral("/.config/fux0809/settings.sqlite");
}

void SettingsStoreTest::defaultPathFollowsXdg()
{
    // The store lives below $XDG_CONFIG_HOME, or ~/.config when that is unset or invalid.
    QFETCH(QString, xdg);
    QFETCH(QString, expected);
    // The empty row sets the variable to an empty value, and the relative row sets one that is not
    // an absolute path; both fall back to ~/.config.
    qputenv("XDG_CONFIG_HOME", xdg.toLocal8Bit());
    QCOMPARE(SettingsStore::defaultPath(), expected);
    // A store made without a path uses the same default path.
    QCOMPARE(SettingsStore().path(), expected);
}

void SettingsStoreTest::missingKeyGivesDefaultAndCreatesNothing()
{
    // Reading keys that do not exist yields the defaults and leaves no file and no key behind.
    const QString path = SettingsStore::defaultPath();
    {
        const SettingsStore store;
        QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("0")),
                 QStringLiteral("0"));
        QCOMPARE(store.ReadSetting(SettingsSection::Proxy, QStringLiteral("Address")), QString());
    }
    QVERIFY(!QFileInfo::exists(path));
    // Reading must not even create the configuration folder.
    QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));

    SettingsStore store;
    QVERIFY(store.WriteSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("1")));
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("4")),
             QStringLiteral("4"));
    // The same key in another section is not found, so the default comes back.
    QCOMPARE(store.ReadSetting(SettingsSection::HTML, QStringLiteral("autodl"), QStringLiteral("d")),
             QStringLiteral("d"));
    // Only the one written key is a row; reads of missing keys added none.
    QCOMPARE(storedRowCount(path), 1);
}

void SettingsStoreTest::valuesComeBackExactly_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("plain") << QStringLiteral("Hamburger SV");
    QTest::newRow("umlauts and euro") << QStringLiteral("M\u00FCnchen \u00C4\u00D6\u00DC\u00DF \u20AC \u00A7");
    // textOfUnits builds a string from raw UTF-16 code units, so NULs and lone surrogates can be
    // stored.
    QTest::newRow("NUL alone") << test::textOfUnits({0x0000});
    QTest::newRow("NUL inside and at the end") << test::textOfUnits({u'a', 0x0000, u'b', 0x0000});
    QTest::newRow("C0 controls") << rangeText(0x00, 0x1F);
    QTest::newRow("C1 controls") << rangeText(0x80, 0x9F);
    QTest::newRow("blanks and line ends kept") << QStringLiteral("  x \r\n\t ");
    // All 256 byte codes decoded as Windows-1252, then scrambled the way cached data is.
    QTest::newRow("scrambled 256 codes") << ScrambleText(fromWindows1252(test::allByteCodes()));
    // One character outside 16 bits, stored as two UTF-16 units.
    QTest::newRow("beyond 16 bits") << QStringLiteral("\U0001F600");
    // A low surrogate with no high surrogate before it, which is not valid UTF-16 yet must read
    // back unchanged.
    QTest::newRow("lone surrogate") << test::textOfUnits({u'a', 0xDC00, u'b'});
    // The 12-character pattern repeated 8334 times gives 100008 characters, cut to 100000.
    QTest::newRow("100,000 characters") << ScrambleText(QStringLiteral("Bayern;Wahr;").repeated(8334).left(100000));
    // 256 codes repeated 1172 times gives 300032 characters.
    QTest::newRow("300,000 characters") << rangeText(0x00, 0xFF).repeated(1172);
}

void SettingsStoreTest::valuesComeBackExactly()
{
    // A written value reads back unchanged, at once and from a new store after a restart.
    QFETCH(QString, value);
    {
        SettingsStore store;
        QVERIFY(store.WriteSetting(SettingsSection::Data, QStringLiteral("080"), value));
        const QString read = store.ReadSetting(SettingsSection::Data, QStringLiteral("080"), QStringLiteral("?"));
        // Comparing sizes first shows truncation, for example a value cut at an embedded NUL.
        QCOMPARE(read.size(), value.size());
        QVERIFY(read == value);
    }
    // A second store opened after the first is gone shows the value was stored, not just held in
    // memory.
    const SettingsStore restarted;
    const QString read = restarted.ReadSetting(SettingsSection::Data, QStringLiteral("080"), QStringLiteral("?"));
    QCOMPARE(read.size(), value.size());
    QVERIFY(read == value);
}

void SettingsStoreTest::writeReplacesAndSectionsAreSeparate()
{
    // A second write replaces the first; the same key in another section is another value.
    SettingsStore store;
    QVERIFY(store.WriteSetting(SettingsSection::Start, QStringLiteral("k"), QStringLiteral("first")));
    QVERIFY(store.WriteSetting(SettingsSection::Start, QStringLiteral("k"), QStringLiteral("second")));
    QVERIFY(store.WriteSetting(SettingsSection::Proxy, QStringLiteral("k"), QStringLiteral("proxy")));
    // Keys are case-sensitive: "K" is a row of its own next to "k".
    QVERIFY(store.WriteSetting(SettingsSection::Start, QStringLiteral("K"), QStringLiteral("upper")));
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("k")), QStringLiteral("second"));
    QCOMPARE(store.ReadSetting(SettingsSection::Proxy, QStringLiteral("k")), QStringLiteral("proxy"));
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("K")), QStringLiteral("upper"));
    QCOMPARE(store.ReadSetting(SettingsSection::HTML, QStringLiteral("k"), QStringLiteral("none")),
             QStringLiteral("none"));
    QVERIFY(store.WriteSetting(SettingsSection::Start, QStringLiteral("k"), QString()));
    // An empty value is stored as an empty value, so the default "gone" is not returned.
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("k"), QStringLiteral("gone")), QString());
    // Start "k", Proxy "k" and Start "K" make three rows; writing the empty value kept its row.
    QCOMPARE(storedRowCount(store.path()), 3);
}

void SettingsStoreTest::closeLeavesTheFileWholeAndReopens()
{
    // Closed, the store is its database file alone: the log of the writes is
    // merged back and removed. The next read or write opens it again.
    SettingsStore store;
    QVERIFY(store.WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("3")));
    // After a write the database keeps its write-ahead log beside the file.
    QVERIFY(QFileInfo::exists(store.path() + QStringLiteral("-wal")));
    store.close();
    QVERIFY(!QFileInfo::exists(store.path() + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(store.path() + QStringLiteral("-shm")));
    QCOMPARE(storedRowCount(store.path()), 1);
    // Reading after close reopens the store on its own.
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("3"));
    QVERIFY(store.WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("4")));
    store.close();
    store.close(); // closing a closed store changes nothing
    // A new store sees the value written after the reopen, so the second close also committed it.
    QCOMPARE(SettingsStore().ReadSetting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("4"));
}

void SettingsStoreTest::storesAreIndependentConnections()
{
    // Two stores in one process see each other's writes and outlive each other.
    auto first = std::make_unique<SettingsStore>();
    SettingsStore second;
    QVERIFY(first->WriteSetting(SettingsSection::HTML, QStringLiteral("fav3"), QStringLiteral("-1")));
    QCOMPARE(second.ReadSetting(SettingsSection::HTML, QStringLiteral("fav3")), QStringLiteral("-1"));
    // Destroying one store must leave the other's connection working.
    first.reset();
    QVERIFY(second.WriteSetting(SettingsSection::HTML, QStringLiteral("fav3"), QStringLiteral("7")));
    QCOMPARE(second.ReadSetting(SettingsSection::HTML, QStringLiteral("fav3")), QStringLiteral("7"));
}

void SettingsStoreTest::writeIsVisibleToAnotherProcess()
{
    // What WriteSetting stored is on disk for another program the moment it returns.
    SettingsStore store;
    // Non-ASCII text plus 50000 characters makes a value that is large and must survive the UTF-8
    // output of the other program.
    const QString value = QStringLiteral("gr\u00FC\u00DFe ") + QString(50000, QLatin1Char('z'));
    QVERIFY(store.WriteSetting(SettingsSection::Server, QStringLiteral("Timeout"), value));
    QProcess reader;
    // fuxctl is given a section name and a key and prints the value on standard output.
    reader.start(QStringLiteral(FUXCTL_PATH), {QStringLiteral("get"), QStringLiteral("Server"), QStringLiteral("Timeout")});
    QVERIFY(reader.waitForFinished(30000));
    QCOMPARE(reader.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()), value);
}

void SettingsStoreTest::damagedDatabaseIsMovedAside_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("garbage file") << QStringLiteral("garbage");
    QTest::newRow("truncated in the header") << QStringLiteral("header");
    QTest::newRow("truncated in the middle") << QStringLiteral("middle");
}

void SettingsStoreTest::damagedDatabaseIsMovedAside()
{
    // A store the database finds damaged is kept under another name, a fresh store takes its place, the user hears it once.
    QFETCH(QString, damage);
    const QString path = SettingsStore::defaultPath();
    // The folder must exist before a damaged file can be placed in it.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (damage == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else if (damage == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray garbage;
        // 8192 bytes from a fixed formula, the same on every run, that do not form a database.
        for (int i = 0; i < 8192; ++i)
            garbage.append(char((i * 7919 + 13) % 251));
        file.write(garbage);
    } else {
        {
            // Twelve values of 30000 characters each make a real database larger than 100000
            // bytes; the block closes the store before the file is cut.
            SettingsStore filled;
            for (int i = 0; i < 12; ++i)
                QVERIFY(filled.WriteSetting(SettingsSection::Data, QStringLiteral("08%1").arg(i),
                                            QString(30000, QChar(u'a' + i))));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 100000);
        // "header" leaves only the first 60 bytes; "middle" keeps the first half of the file.
        QVERIFY(file.resize(damage == QLatin1String("header") ? 60 : file.size() / 2));
    }
    // The damaged bytes are read before the store opens, to compare with the copy it keeps.
    QByteArray original;
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        original = file.readAll();
    }

    SettingsStore store;
    // The first read is what finds the damage; it still returns the default.
    QCOMPARE(store.ReadSetting(SettingsSection::Data, QStringLiteral("080"), QStringLiteral("default")),
             QStringLiteral("default"));
    const QStringList copies = damagedCopies(path);
    QCOMPARE(copies.size(), 1);
    const QString copy = QFileInfo(path).dir().filePath(copies.first());
    QFile kept(copy);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), original);
    // The notice names the copy with native separators.
    QCOMPARE(store.takeNotice(), QStringLiteral("Die gespeicherten Einstellungen waren beschädigt und wurden unter ")
                                     + QDir::toNativeSeparators(copy) + QStringLiteral(" gesichert."));
    // takeNotice hands the notice out once and then gives an empty string.
    QCOMPARE(store.takeNotice(), QString());
    // After the fresh store replaced the damaged one, the store is usable, not unreadable.
    QVERIFY(!store.isUnreadable());

    QVERIFY(store.WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("2")));
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("2"));
    QCOMPARE(SettingsStore().ReadSetting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("2"));
    // Reopening the fresh store moves nothing aside again.
    QCOMPARE(damagedCopies(path).size(), 1);
}

void SettingsStoreTest::secondDamageKeepsBothCopies()
{
    // Damage found twice within a second leaves two kept copies, neither overwritten.
    const QString path = SettingsStore::defaultPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Each pass writes a different garbage file and lets a new store find it; both passes run well
    // within a second, so the two kept copies still need distinct names.
    for (const QByteArray &garbage : {QByteArray(4096, 'x'), QByteArray(4096, 'y')}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
        file.close();
        // A write, not just a read, also works on the fresh store that replaced the damaged one.
        QVERIFY(SettingsStore().WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("1")));
    }
    const QStringList copies = damagedCopies(path);
    QCOMPARE(copies.size(), 2);
    QSet<QByteArray> contents;
    for (const QString &copy : copies) {
        QFile kept(QFileInfo(path).dir().filePath(copy));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        contents.insert(kept.readAll());
    }
    // A set is compared because the order of the directory listing is not fixed.
    QCOMPARE(contents, (QSet<QByteArray>{QByteArray(4096, 'x'), QByteArray(4096, 'y')}));
    QCOMPARE(SettingsStore().ReadSetting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("1"));
}

void SettingsStoreTest::healthyStoreThatCannotBeOpenedStays_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("folder where -wal belongs") << QStringLiteral("-wal");
    QTest::newRow("no permission") << QStringLiteral("mode 000");
}

void SettingsStoreTest::healthyStoreThatCannotBeOpenedStays()
{
    // A healthy store the program cannot open stays where it is, unchanged; the user hears why, once; nothing is written.
    QFETCH(QString, obstacle);
    // Permissions do not stop root, so this row cannot fail to open as root.
    if (obstacle == QLatin1String("mode 000") && geteuid() == 0)
        QSKIP("root reads any file whatever its mode");
    const QString path = SettingsStore::defaultPath();
    {
        SettingsStore filled;
        QVERIFY(filled.WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("3")));
    }
    // The filled store was closed cleanly, so no log file is in the way before the obstacle is
    // added.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    // Either every permission is removed from the file, or a folder is made where the -wal file
    // would go.
    if (obstacle == QLatin1String("mode 000"))
        QVERIFY(file.setPermissions({}));
    else
        QVERIFY(QDir().mkpath(path + obstacle));

    {
        SettingsStore store;
        QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("0")),
                 QStringLiteral("0"));
        // Unlike a damaged store, this one is flagged unreadable and left in place.
        QVERIFY(store.isUnreadable());
        const QString notice = store.takeNotice();
        QVERIFY2(notice.startsWith(QStringLiteral("Die gespeicherten Einstellungen in \u201E") + path
                                   + QStringLiteral("\u201C können nicht gelesen werden (")),
                 qPrintable(notice));
        if (obstacle.startsWith(QLatin1Char('-')))
            QVERIFY2(notice.contains(path + obstacle + QStringLiteral("\u201C ist ein Ordner")), qPrintable(notice));
        QCOMPARE(store.takeNotice(), QString());
        // Both single and multi-key writes are refused while the store cannot be opened.
        QVERIFY(!store.WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("0")));
        QVERIFY(!store.WriteSettings({{SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("1")}}));
        // refusedAnyWrite records that at least one write was refused.
        QVERIFY(store.refusedAnyWrite());
    }
    // A healthy but unopenable store is never moved aside.
    QVERIFY(damagedCopies(path).isEmpty());
    // The obstacle is removed so the file can be read again and compared with its original bytes.
    if (obstacle == QLatin1String("mode 000"))
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    else
        QVERIFY(QDir().rmdir(path + obstacle));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), original);
    file.close();
    // The value written before the obstacle is still there.
    QCOMPARE(SettingsStore().ReadSetting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("3"));
}

void SettingsStoreTest::multiKeyWriteIsOneTransaction()
{
    // Several values written at once all arrive; an empty text stays an empty text.
    SettingsStore store;
    QVERIFY(store.WriteSettings({{SettingsSection::Data, QStringLiteral("080"), QString(30000, QLatin1Char('a'))},
                                 {SettingsSection::Proxy, QStringLiteral("Address"), QString()},
                                 {SettingsSection::Proxy, QStringLiteral("Port"), QStringLiteral("3128")}}));
    QCOMPARE(store.ReadSetting(SettingsSection::Data, QStringLiteral("080")), QString(30000, QLatin1Char('a')));
    // An empty text is stored as empty, so the default "none" does not come back.
    QCOMPARE(store.ReadSetting(SettingsSection::Proxy, QStringLiteral("Address"), QStringLiteral("none")), QString());
    QCOMPARE(SettingsStore().ReadSetting(SettingsSection::Proxy, QStringLiteral("Port")), QStringLiteral("3128"));
    // The flag stays false when every write succeeded.
    QVERIFY(!store.refusedAnyWrite());
}

void SettingsStoreTest::multiKeyWriteSurvivesKills()
{
    // A writer killed at any moment of a thirteen-value write leaves all thirteen of one generation.
    const QString self = QCoreApplication::applicationFilePath();
    // Twelve rounds, each killing the writer after a different delay.
    for (int round = 0; round < 12; ++round) {
        QProcess writer;
        writer.start(self, {QStringLiteral("--settings-generations")});
        QVERIFY(writer.waitForStarted());
        // Delays run from 40 to 199 ms; for example round 0 waits 40 ms and round 5 waits 40 + 185
        // % 160 = 65 ms.
        QTest::qWait(40 + (round * 37) % 160);
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        // Read through a fresh store after the writer is gone; if no generation was committed yet,
        // every key is missing and all give the same empty prefix.
        const SettingsStore store;
        QSet<QString> generations;
        for (int key = 0; key < 13; ++key)
            generations.insert(store.ReadSetting(SettingsSection::Data, QStringLiteral("k%1").arg(key)).left(8));
        // On failure the message lists the differing generation tags.
        QVERIFY2(generations.size() == 1, qPrintable(QStringList(generations.values()).join(QLatin1Char(','))));
    }
}

void SettingsStoreTest::refusedWriteIsReported()
{
    // With the disk full (a file size limit) a large write reports failure and the old values stay.
    SettingsStore store;
    QVERIFY(store.WriteSetting(SettingsSection::Data, QStringLiteral("080"), QStringLiteral("alt")));
    // The current limit is saved so it can be put back.
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // With SIGXFSZ ignored, growing the file past the limit makes the write fail with an error
    // instead of ending the process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, to 64 KiB, well below the 200000-character value written
    // next.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool stored = store.WriteSettings({{SettingsSection::Data, QStringLiteral("080"), QString(200000, QLatin1Char('n'))},
                                             {SettingsSection::Data, QStringLiteral("081"), QStringLiteral("neu")}});
    // The limit and handler are restored before any check, so a failing check, which returns at
    // once, cannot leave them in place.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &previous), 0);
    signal(SIGXFSZ, oldHandler);
    QVERIFY(!stored);
    QVERIFY(store.refusedAnyWrite());
    // The old value survives, and the second key of the same call is absent too, so the failed
    // call stored neither value.
    QCOMPARE(SettingsStore().ReadSetting(SettingsSection::Data, QStringLiteral("080")), QStringLiteral("alt"));
    QCOMPARE(SettingsStore().ReadSetting(SettingsSection::Data, QStringLiteral("081"), QStringLiteral("none")),
             QStringLiteral("none"));
}

void SettingsStoreTest::emptyFileIsAnEmptyStore()
{
    // A zero-byte file is an empty store, used as it is and not moved aside.
    const QString path = SettingsStore::defaultPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Opening for writing and closing leaves a zero-byte file.
    file.close();
    SettingsStore store;
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("0")), QStringLiteral("0"));
    QVERIFY(store.WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("5")));
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("5"));
    QVERIFY(damagedCopies(path).isEmpty());
}

void SettingsStoreTest::unwritablePlaceReportsFailure()
{
    // When the configuration directory cannot be created, a write says so and reads give defaults.
    QFile blocker(m_home->path() + QStringLiteral("/fux0809"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore store;
    QVERIFY(!store.WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("1")));
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("0")), QStringLiteral("0"));
    // The blocking file is left as it was, not replaced or moved.
    QVERIFY(QFileInfo(blocker.fileName()).isFile());
}

void SettingsStoreTest::twoProcessesWriteAtOnce()
{
    // Two processes writing keys of their own and one shared key at the same time lose nothing.
    constexpr int Count = 60;
    QProcess first;
    QProcess second;
    const QString self = QCoreApplication::applicationFilePath();
    // Both writers start before either is waited on, so their writes overlap.
    first.start(self, {QStringLiteral("--settings-writer"), QStringLiteral("A"), QString::number(Count)});
    second.start(self, {QStringLiteral("--settings-writer"), QStringLiteral("B"), QString::number(Count)});
    QVERIFY(first.waitForFinished(120000));
    QVERIFY(second.waitForFinished(120000));
    // Empty standard error shows the children logged no warnings.
    QCOMPARE(first.readAllStandardError(), QByteArray());
    QCOMPARE(second.readAllStandardError(), QByteArray());
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    const SettingsStore store;
    const QString bulk(20000, QLatin1Char('x'));
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")}) {
        for (int i = 0; i < Count; ++i) {
            const QString key = QStringLiteral("%1_%2").arg(name).arg(i);
            QCOMPARE(store.ReadSetting(SettingsSection::Data, key), key + bulk);
        }
    }
    const QString shared = store.ReadSetting(SettingsSection::Start, QStringLiteral("shared"));
    // The shared key holds the last value of one of the two writers, index Count - 1.
    QVERIFY2(shared == QStringLiteral("A_%1").arg(Count - 1) || shared == QStringLiteral("B_%1").arg(Count - 1),
             qPrintable(shared));
    // 60 private keys for each of the two writers plus the one shared key give 121 rows.
    QCOMPARE(storedRowCount(store.path()), 2 * Count + 1);
}

void SettingsStoreTest::lastWriteWinsAcrossProcesses()
{
    // Many fuxctl processes started together each store their key; a later write of a key replaces it.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 8; ++i) {
        auto writer = std::make_unique<QProcess>();
        // Eight fuxctl processes started together store fav0 to fav7 with the values 0, 3, ... 21.
        writer->start(QStringLiteral(FUXCTL_PATH), {QStringLiteral("set"), QStringLiteral("HTML"),
                                                     QStringLiteral("fav%1").arg(i), QString::number(i * 3)});
        writers.push_back(std::move(writer));
    }
    for (auto &writer : writers) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->readAllStandardError(), QByteArray());
        QCOMPARE(writer->exitCode(), 0);
    }
    SettingsStore store;
    for (int i = 0; i < 8; ++i)
        QCOMPARE(store.ReadSetting(SettingsSection::HTML, QStringLiteral("fav%1").arg(i)), QString::number(i * 3));
    // The store writes fav0 itself, then another process overwrites it.
    QVERIFY(store.WriteSetting(SettingsSection::HTML, QStringLiteral("fav0"), QStringLiteral("mine")));
    QProcess later;
    later.start(QStringLiteral(FUXCTL_PATH), {QStringLiteral("set"), QStringLiteral("HTML"), QStringLiteral("fav0"),
                                              QStringLiteral("theirs")});
    QVERIFY(later.waitForFinished(60000));
    QCOMPARE(later.exitCode(), 0);
    // The open store reads the other process's later value, not its own earlier one.
    QCOMPARE(store.ReadSetting(SettingsSection::HTML, QStringLiteral("fav0")), QStringLiteral("theirs"));
}

void SettingsStoreTest::settingToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected");
    // Each row passes -7 as the default, so -7 marks every rejected text.
    QTest::newRow("in range") << QStringLiteral("5") << 0 << 11 << 5;
    QTest::newRow("lowest") << QStringLiteral("0") << 0 << 11 << 0;
    QTest::newRow("highest") << QStringLiteral("11") << 0 << 11 << 11;
    QTest::newRow("above") << QStringLiteral("12") << 0 << 11 << -7;
    QTest::newRow("negative allowed") << QStringLiteral("-1") << -1 << 19 << -1;
    QTest::newRow("below") << QStringLiteral("-2") << -1 << 19 << -7;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 0 << 11 << 7;
    QTest::newRow("empty") << QString() << 0 << 11 << -7;
    QTest::newRow("letters") << QStringLiteral("abc") << 0 << 11 << -7;
    QTest::newRow("digits then letters") << QStringLiteral("5a") << 0 << 11 << -7;
    QTest::newRow("blank inside") << QStringLiteral("1 1") << 0 << 11 << -7;
    QTest::newRow("blanks around") << QStringLiteral(" 5 ") << 0 << 11 << -7;
    QTest::newRow("plus sign") << QStringLiteral("+5") << 0 << 11 << -7;
    QTest::newRow("decimal point") << QStringLiteral("5.0") << 0 << 11 << -7;
    // The text does not fit in 32 bits, so even the full int range rejects it.
    QTest::newRow("beyond 32 bits") << QStringLiteral("99999999999") << INT_MIN << INT_MAX << -7;
    QTest::newRow("32-bit stamp") << QStringLiteral("2147483647") << INT_MIN << INT_MAX << INT_MAX;
    // 40000 is above the 16-bit maximum of 32767 given as the range.
    QTest::newRow("beyond 16 bits") << QStringLiteral("40000") << -32768 << 32767 << -7;
    // A digit from another script is not accepted as decimal text.
    QTest::newRow("arabic digits") << QStringLiteral("\u0665") << 0 << 11 << -7;
}

void SettingsStoreTest::settingToInt()
{
    // Only decimal text within the range is a number; everything else is the default.
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, expected);
    QCOMPARE(fux::settingToInt(text, -7, minimum, maximum), expected);
}

void SettingsStoreTest::readIntSettingFallsBack_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected");
    QTest::newRow("Timeout stored") << QStringLiteral("Timeout") << QStringLiteral("3") << 5 << 0 << 11 << 3;
    QTest::newRow("Timeout missing") << QStringLiteral("Timeout") << QString() << 5 << 0 << 11 << 5;
    QTest::newRow("Timeout out of range") << QStringLiteral("Timeout") << QStringLiteral("12") << 5 << 0 << 11 << 5;
    QTest::newRow("Timeout hand-edited") << QStringLiteral("Timeout") << QStringLiteral("dreissig") << 5 << 0 << 11 << 5;
    // 6 lies outside 0 to 5, so the key's default 0 is returned.
    QTest::newRow("liga out of range") << QStringLiteral("liga") << QStringLiteral("6") << 0 << 0 << 5 << 0;
    QTest::newRow("liga empty") << QStringLiteral("liga") << QStringLiteral("") << 0 << 0 << 5 << 0;
    QTest::newRow("fav no team") << QStringLiteral("fav3") << QStringLiteral("-1") << 0 << -1 << 19 << -1;
    // Garbage gives the default 0, not the -1 that the range also allows.
    QTest::newRow("fav garbage") << QStringLiteral("fav3") << QStringLiteral("x") << 0 << -1 << 19 << 0;
}

void SettingsStoreTest::readIntSettingFallsBack()
{
    // A stored number is read as such; a missing, unreadable or out-of-range one gives the key's default.
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, defaultValue);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, expected);
    SettingsStore store;
    // A null stored text means the key is never written, the missing case.
    if (!stored.isNull())
        QVERIFY(store.WriteSetting(SettingsSection::Server, key, stored));
    QCOMPARE(readIntSetting(store, SettingsSection::Server, key, defaultValue, minimum, maximum), expected);
}

void SettingsStoreTest::readFlagSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1 ticked") << QStringLiteral("1") << false << true;
    QTest::newRow("0 not ticked") << QStringLiteral("0") << true << false;
    QTest::newRow("2 is not 1") << QStringLiteral("2") << true << false;
    QTest::newRow("-1 is not 1") << QStringLiteral("-1") << true << false;
    QTest::newRow("missing gives default on") << QString() << true << true;
    QTest::newRow("missing gives default off") << QString() << false << false;
    QTest::newRow("words give default") << QStringLiteral("Wahr") << true << true;
    // A number too large for the parser counts like text, so the default is returned.
    QTest::newRow("too large gives default") << QStringLiteral("65537") << false << false;
}

void SettingsStoreTest::readFlagSetting()
{
    // Only the number 1 turns a flag on; a text that is no number gives the key's default.
    QFETCH(QString, stored);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    SettingsStore store;
    if (!stored.isNull())
        QVERIFY(store.WriteSetting(SettingsSection::Proxy, QStringLiteral("en"), stored));
    QCOMPARE(fux::readFlagSetting(store, SettingsSection::Proxy, QStringLiteral("en"), defaultValue), expected);
}

void SettingsStoreTest::serverHost_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // With nothing stored the default host and port are returned.
    QTest::newRow("missing") << QString() << QStringLiteral("127.0.0.1:8809");
    QTest::newRow("address and port") << QStringLiteral("127.0.0.1:9000") << QStringLiteral("127.0.0.1:9000");
    QTest::newRow("name without port") << QStringLiteral("localhost") << QStringLiteral("localhost");
    QTest::newRow("blanks trimmed") << QStringLiteral(" localhost:8810 ") << QStringLiteral("localhost:8810");
    QTest::newRow("IPv6") << QStringLiteral("[::1]:8809") << QStringLiteral("[::1]:8809");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("127.0.0.1:8809");
    QTest::newRow("blank inside") << QStringLiteral("local host") << QStringLiteral("127.0.0.1:8809");
    QTest::newRow("path") << QStringLiteral("localhost/fux") << QStringLiteral("127.0.0.1:8809");
    QTest::newRow("port too large") << QStringLiteral("localhost:65536") << QStringLiteral("127.0.0.1:8809");
    QTest::newRow("port zero") << QStringLiteral("localhost:0") << QStringLiteral("127.0.0.1:8809");
    QTest::newRow("scheme") << QStringLiteral("http://localhost") << QStringLiteral("127.0.0.1:8809");
    // Brackets are accepted only around a valid IPv6 address.
    QTest::newRow("brackets that hold no IPv6 address") << QStringLiteral("[::::11]:80") << QStringLiteral("127.0.0.1:8809");
}

void SettingsStoreTest::serverHost()
{
    // "Server"/"Host" names the data server; unusable values give the bundled server.
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    SettingsStore store;
    if (!stored.isNull())
        QVERIFY(store.WriteSetting(SettingsSection::Server, KeyServerHost, stored));
    QCOMPARE(readServerHost(store), expected);
}

int main(int argc, char *argv[])
{
    // The writer runs without an application object, as a library user may.
    if (argc == 2 && qstrcmp(argv[1], "--settings-generations") == 0)
        return runGenerations();
    if (argc == 4 && qstrcmp(argv[1], "--settings-writer") == 0)
        return runWriter(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    QCoreApplication app(argc, argv);
    SettingsStoreTest test;
    // Without a helper flag the arguments go to QTest as a normal test run.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsstore.moc"
