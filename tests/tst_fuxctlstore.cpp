/*
 * Drives fuxctl's scramble, flip, get and set commands as child processes, against a settings
 * store under a temporary config home that is fresh for each test. The byte commands must give
 * fixed outputs and must undo themselves over every byte value. set followed by get must
 * round-trip exactly, including stdin values. A missing key prints its default without creating
 * the store. The program's SettingsStore and fuxctl must see each other's writes, and misuse exits
 * with 2 without creating a store. Run as root, a check confirms that another user's failed access
 * leaves a root-owned store in place.
 */
#include "data/Coding.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/CodeTexts.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <unistd.h>

using namespace fux;

namespace {

// Outcome of one child run. exitCode stays -1 on a start or wait failure or a crash.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Unlike a plain run, this writes input to stdin before closing it, so the byte commands and "set
// ... -" can read it. Start and finish each wait at most 30 seconds.
Run fuxctl(const QStringList &args, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral(FUXCTL_PATH), args);
    Run run;
    if (!process.waitForStarted(30000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class FuxctlStoreTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void transforms_data();
    void transforms();
    void transformsUndoThemselves_data();
    void transformsUndoThemselves();
    void setThenGet_data();
    void setThenGet();
    void getMissingKey_data();
    void getMissingKey();
    void sharesTheProgramsStore();
    void badUsage_data();
    void badUsage();
    void storeOfAnotherOwnerStays();

private:
    std::unique_ptr<test::TemporaryConfigHome> m_home;
};

void FuxctlStoreTest::init()
{
    // A new home per test means each test starts without a store. cleanup drops it before the next
    // one.
    m_home = std::make_unique<test::TemporaryConfigHome>();
}

void FuxctlStoreTest::cleanup()
{
    m_home.reset();
}

void FuxctlStoreTest::transforms_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    // Expected bytes are given literally. The NUL row checks that a zero byte is written to stdout
    // rather than ending the output.
    QTest::newRow("scramble FUX") << QStringLiteral("scramble") << QByteArray("FUX") << QByteArray("\x8C\x9A\x96");
    QTest::newRow("scramble to NUL") << QStringLiteral("scramble") << QByteArray("\xCA") << QByteArray(1, '\0');
    QTest::newRow("scramble nothing") << QStringLiteral("scramble") << QByteArray() << QByteArray();
    QTest::newRow("flip digits") << QStringLiteral("flip") << QByteArray("0123") << QByteArray("\xB0\xB1\xB2\xB3");
    // The length argument keeps the leading NUL, which the char* constructor alone would stop at.
    QTest::newRow("flip NUL and 128") << QStringLiteral("flip") << QByteArray("\x00\x80", 2) << QByteArray("\x80\x00", 2);
}

void FuxctlStoreTest::transforms()
{
    // The bytes of stdin come out transformed on stdout.
    QFETCH(QString, command);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    const Run run = fuxctl({command}, input);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, output);
    QCOMPARE(run.err, QByteArray());
}

void FuxctlStoreTest::transformsUndoThemselves_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("scramble") << QStringLiteral("scramble");
    QTest::newRow("flip") << QStringLiteral("flip");
}

void FuxctlStoreTest::transformsUndoThemselves()
{
    // Every byte value, a thousand times over, survives two passes through the same command.
    QFETCH(QString, command);
    // Large input also exercises reading and writing through more than one pipe buffer.
    const QByteArray input = test::allByteCodes().repeated(1000);
    const Run once = fuxctl({command}, input);
    QCOMPARE(once.exitCode, 0);
    QCOMPARE(once.out.size(), input.size());
    // Rules out a command that copies its input unchanged, which would pass the round trip
    // trivially.
    QVERIFY(once.out != input);
    const Run twice = fuxctl({command}, once.out);
    QCOMPARE(twice.exitCode, 0);
    QVERIFY(twice.out == input);
}

void FuxctlStoreTest::setThenGet_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("fromStdin");
    QTest::newRow("argument") << QStringLiteral("Start") << QStringLiteral("liga") << QStringLiteral("3") << false;
    QTest::newRow("umlauts in argument") << QStringLiteral("Proxy") << QStringLiteral("User")
                                         << QStringLiteral("J\u00FCrgen") << false;
    QTest::newRow("server host") << QStringLiteral("Server") << QStringLiteral("Host")
                                 << QStringLiteral("127.0.0.1:9001") << false;
    QTest::newRow("stdin taken whole") << QStringLiteral("Data") << QStringLiteral("080")
                                       << QStringLiteral("Zeile 1\r\nZeile 2\n") << true;
    QTest::newRow("stdin with NUL and controls") << QStringLiteral("HTML") << QStringLiteral("fav1")
                                                 << QStringLiteral("a") + QChar(0) + QStringLiteral("\u0081\u00A7\u20AC") << true;
    QTest::newRow("stdin large") << QStringLiteral("Data") << QStringLiteral("085")
                                 << QStringLiteral("M\u00FCnchen;").repeated(20000) << true;
    QTest::newRow("stdin empty") << QStringLiteral("Proxy") << QStringLiteral("Pass") << QString() << true;
}

void FuxctlStoreTest::setThenGet()
{
    // A value set with fuxctl comes back byte for byte from fuxctl get.
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, fromStdin);
    // The value "-" makes set read the value from stdin, sent as UTF-8. The two-line and NUL rows
    // depend on stdin being taken whole.
    const Run set = fromStdin ? fuxctl({QStringLiteral("set"), section, key, QStringLiteral("-")}, value.toUtf8())
                              : fuxctl({QStringLiteral("set"), section, key, value});
    QCOMPARE(set.err, QByteArray());
    QCOMPARE(set.exitCode, 0);
    QCOMPARE(set.out, QByteArray());
    // The default "unset" differs from every row's value. The empty-stdin row therefore proves the
    // key was stored with an empty value.
    const Run get = fuxctl({QStringLiteral("get"), section, key, QStringLiteral("unset")});
    QCOMPARE(get.exitCode, 0);
    QVERIFY(get.out == value.toUtf8());
}

void FuxctlStoreTest::getMissingKey_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("with default") << QStringList{QStringLiteral("get"), QStringLiteral("Server"), QStringLiteral("Timeout"),
                                                 QStringLiteral("5")}
                                  << QByteArray("5");
    QTest::newRow("without default") << QStringList{QStringLiteral("get"), QStringLiteral("Start"), QStringLiteral("liga")}
                                     << QByteArray();
}

void FuxctlStoreTest::getMissingKey()
{
    // A key that was never set prints the default and leaves no store behind.
    QFETCH(QStringList, args);
    QFETCH(QByteArray, output);
    const Run run = fuxctl(args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, output);
    // A get, even one answered from its default, must not create the store file.
    QVERIFY(!QFileInfo::exists(SettingsStore::defaultPath()));
}

void FuxctlStoreTest::sharesTheProgramsStore()
{
    // fuxctl reads what the program wrote and the program reads what fuxctl wrote.
    SettingsStore store;
    // Stored scrambled, as the program stores a password. fuxctl get must print the stored text
    // unchanged, not unscrambled.
    const QString password = ScrambleText(QStringLiteral("geheim"));
    QVERIFY(store.WriteSetting(SettingsSection::Proxy, QStringLiteral("Pass"), password));
    const Run get = fuxctl({QStringLiteral("get"), QStringLiteral("Proxy"), QStringLiteral("Pass")});
    QCOMPARE(get.exitCode, 0);
    QCOMPARE(QString::fromUtf8(get.out), password);
    const Run set = fuxctl({QStringLiteral("set"), QStringLiteral("Start"), QStringLiteral("autodl"), QStringLiteral("0")});
    QCOMPARE(set.exitCode, 0);
    // The default "1" means only fuxctl's write can produce "0".
    QCOMPARE(store.ReadSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("1")), QStringLiteral("0"));
}

void FuxctlStoreTest::badUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("get unknown section") << QStringList{QStringLiteral("get"), QStringLiteral("Foo"), QStringLiteral("k")};
    // Section names are matched with case, so "start" is rejected although "Start" exists.
    QTest::newRow("get section in lower case") << QStringList{QStringLiteral("get"), QStringLiteral("start"), QStringLiteral("liga")};
    QTest::newRow("get without key") << QStringList{QStringLiteral("get"), QStringLiteral("Start")};
    QTest::newRow("get too many") << QStringList{QStringLiteral("get"), QStringLiteral("Start"), QStringLiteral("a"),
                                                 QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("set without value") << QStringList{QStringLiteral("set"), QStringLiteral("Start"), QStringLiteral("liga")};
    QTest::newRow("set unknown section") << QStringList{QStringLiteral("set"), QStringLiteral("Daten"), QStringLiteral("k"),
                                                        QStringLiteral("v")};
    QTest::newRow("scramble with argument") << QStringList{QStringLiteral("scramble"), QStringLiteral("x")};
    QTest::newRow("flip with argument") << QStringList{QStringLiteral("flip"), QStringLiteral("x")};
}

void FuxctlStoreTest::badUsage()
{
    // Wrong arguments exit with 2 and a message, and write nothing.
    QFETCH(QStringList, args);
    const Run run = fuxctl(args);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.startsWith("fuxctl: "));
    QCOMPARE(run.out, QByteArray());
    // Misuse is rejected before any store is created.
    QVERIFY(!QFileInfo::exists(SettingsStore::defaultPath()));
}

void FuxctlStoreTest::storeOfAnotherOwnerStays()
{
    // A healthy store another user owns (0600, written once with sudo) is read by nobody else, but stays and is named.
    if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to run fuxctl as another user");
    const QString path = SettingsStore::defaultPath();
    // The store is created by root and then narrowed to owner read and write, so the other user
    // cannot read it.
    QVERIFY(SettingsStore().WriteSetting(SettingsSection::Start, QStringLiteral("liga"), QStringLiteral("3")));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // The other user may create and rename files beside the store.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
                          | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(m_home->path(), everyone));
    QVERIFY(QFile::setPermissions(QFileInfo(path).absolutePath(), everyone));

    // setpriv sets the real and effective user and group to 65534 and clears supplementary groups
    // before starting fuxctl. Only the exit code and stderr are kept.
    const auto asNobody = [](const QStringList &args) {
        QStringList command{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups"), QStringLiteral(FUXCTL_PATH)};
        QProcess process;
        process.start(QStringLiteral("setpriv"), command + args);
        Run run;
        if (process.waitForFinished(30000)) {
            run.exitCode = process.exitCode();
            run.err = process.readAllStandardError();
        }
        return run;
    };
    const Run get = asNobody({QStringLiteral("get"), QStringLiteral("Start"), QStringLiteral("liga"), QStringLiteral("0")});
    QCOMPARE(get.exitCode, 1);
    // The message is the German text for missing read permission, in UTF-8, so the failure is
    // named.
    QVERIFY2(get.err.contains("k\xC3\xB6nnen nicht gelesen werden (keine Berechtigung zum Lesen)"), get.err.constData());
    const Run set = asNobody({QStringLiteral("set"), QStringLiteral("Start"), QStringLiteral("liga"), QStringLiteral("0")});
    QCOMPARE(set.exitCode, 1);

    const QFileInfo dir(QFileInfo(path).absolutePath());
    // No "*.damaged-*" entry beside the store, so the unreadable store was not moved aside as
    // damaged.
    QCOMPARE(QDir(dir.filePath()).entryList({QStringLiteral("*.damaged-*")}, QDir::AllEntries | QDir::System),
             QStringList());
    // Owner still root and value still 3: the other user's failed set replaced nothing.
    QCOMPARE(QFileInfo(path).ownerId(), uint(0));
    QCOMPARE(SettingsStore().ReadSetting(SettingsSection::Start, QStringLiteral("liga")), QStringLiteral("3"));
}

QTEST_GUILESS_MAIN(FuxctlStoreTest)
#include "tst_fuxctlstore.moc"
