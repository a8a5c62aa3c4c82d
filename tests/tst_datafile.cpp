/*
 * Tests the round trip between the settings store and the exported data file. A store is filled
 * with season caches and settings, ExportDataFile or BuildDataFileContent turns it into one byte
 * string of fields split by a fixed separator, and ImportDataFile reads such a file back into a
 * second store and the live Session. The tests cover the exact bytes for an empty store, which
 * keys survive a round trip, many damaged files that must leave everything untouched, and export
 * targets that are missing, special or links. The last test drives the fuxctl command-line tool as
 * a child process and checks its exit codes and error output.
 */
#include "core/Standings.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/io/SeasonCache.h"
#include "data/Windows1252.h"
#include "exchange/io/DataFile.h"
#include "core/Session.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/RecordingPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <qplatformdefs.h>
#include <sys/stat.h>

using namespace fux;

namespace {

// Every row of malformedFilesAreRefused expects exactly this one message, shown with the
// Exclamation icon.
const QString FormatMessage = QStringLiteral(
    "Importdatei konnte nicht geladen werden. Die Datei hat ein falsches Format oder ist fehlerhaft.");

// A season for league with a few played matches, so that the cache is not trivial.
SeasonData sampleSeason(LeagueId league)
{
    // Only the first MatchdayCount × MatchesPerMatchday cells are filled, so any further slots
    // keep their default values. Home and away step through the clubs by slot and day: slot 1 on
    // day 3 in an 18-team league gives clubs 5 and 6. The day of the month is 10 + day % 18, so it
    // stays between 10 and 27. Matchdays 0–4 count as played, and unplayed matches carry -1 goals.
    SeasonData season;
    for (int day = 0; day < MatchdayCount(league); ++day) {
        for (int slot = 0; slot < MatchesPerMatchday(league); ++slot) {
            Match &m = season(slot, league, day);
            m.Home = ClubName(league, (slot * 2 + day) % TeamCount(league));
            m.Away = ClubName(league, (slot * 2 + 1 + day) % TeamCount(league));
            m.KickOff = QStringLiteral("%1.09.08 15:30").arg(10 + day % 18);
            m.Played = day < 5;
            m.HomeGoals = m.Played ? int16_t(slot % 4) : int16_t(-1);
            m.AwayGoals = m.Played ? int16_t(day % 3) : int16_t(-1);
        }
    }
    return season;
}

// An unopenable or missing file reads as empty, so comparing with an empty array cannot tell "no
// file" from "empty file".
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Succeeds only if every byte was written, so a short write fails the QVERIFY that wraps it.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class DataFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyStoreExportsSixtyFourBytes();
    void roundTripCarriesCachesAndSettingsOnly();
    void malformedFilesAreRefused_data();
    void malformedFilesAreRefused();
    void exportReplacesALongerFileWhole();
    void exportIntoMissingDirectoryWritesNothing();
    void kickOffForms_data();
    void kickOffForms();
    void exportOntoSpecialFiles_data();
    void exportOntoSpecialFiles();
    void exportThroughSymbolicLink();
    void exportFromUnreadableStore();
    void directoryPart_data();
    void directoryPart();
    void fuxctlExportAndImport();

private:
    // One temporary directory serves every test function, so each test picks its own file names to
    // avoid meeting another test's store or output.
    QTemporaryDir m_dir;
    std::unique_ptr<Session> m_session;
};

void DataFileTest::init()
{
    // QtTest calls init before each test function, so every test starts with a fresh Session and
    // cannot see changes an earlier import made.
    m_session = std::make_unique<Session>();
}

void DataFileTest::emptyStoreExportsSixtyFourBytes()
{
    // A store without any of the thirteen keys exports the empty fields and the "0" defaults.
    SettingsStore store(m_dir.filePath(QStringLiteral("empty.sqlite")));
    test::RecordingPrompts prompts;
    const QString path = m_dir.filePath(QStringLiteral("leer.fux"));
    QVERIFY(ExportDataFile(store, prompts, path));
    // Twelve 5-byte separators plus four "0" fields make 64 bytes (12 × 5 + 4). That gives
    // thirteen fields: six empty, three "0", one empty, one "0" and two empty.
    const QByteArray expected = "YS\\(aYS\\(aYS\\(aYS\\(aYS\\(aYS\\(a0YS\\(a0YS\\(a0YS\\(aYS\\(a0YS\\(aYS\\(a";
    QCOMPARE(expected.size(), 64);
    QCOMPARE(readAll(path), expected);
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Die Daten wurden erfolgreich exportiert.")});
    QCOMPARE(prompts.shown.first().icon, MessageIcon::Information);
}

void DataFileTest::roundTripCarriesCachesAndSettingsOnly()
{
    // Export from one installation and import into another: caches and the seven settings arrive, nothing else.
    SettingsStore source(m_dir.filePath(QStringLiteral("source.sqlite")));
    // Every league gets a cache, so the import must carry all of them and not just the first.
    for (LeagueId league = 0; league < LeagueCount; ++league)
        SaveCache(source, sampleSeason(league), league);
    source.WriteSetting(SettingsSection::Start, QStringLiteral("autodl"), QStringLiteral("1"));
    source.WriteSetting(SettingsSection::Start, QStringLiteral("autoup"), QStringLiteral("0"));
    source.WriteSetting(SettingsSection::Proxy, QStringLiteral("en"), QStringLiteral("1"));
    source.WriteSetting(SettingsSection::Proxy, QStringLiteral("Address"), QStringLiteral("proxy.example"));
    source.WriteSetting(SettingsSection::Proxy, QStringLiteral("Port"), QStringLiteral("3128"));
    source.WriteSetting(SettingsSection::Proxy, QStringLiteral("User"), QStringLiteral("jürgen"));
    source.WriteSetting(SettingsSection::Proxy, QStringLiteral("Pass"), ScrambleText(QStringLiteral("geheim§1")));
    source.WriteSetting(SettingsSection::Data, QStringLiteral("08u0"), QStringLiteral("4711"));
    source.WriteSetting(SettingsSection::HTML, QStringLiteral("fav0"), QStringLiteral("3"));
    source.WriteSetting(SettingsSection::Server, QStringLiteral("Timeout"), QStringLiteral("11"));

    test::RecordingPrompts prompts;
    const QString path = m_dir.filePath(QStringLiteral("daten.fux"));
    QVERIFY(ExportDataFile(source, prompts, path));

    SettingsStore target(m_dir.filePath(QStringLiteral("target.sqlite")));
    DataServerClient client(target, prompts, m_session->settings());
    SilentStatusProgress status;
    int refreshed = 0;
    QVERIFY(ImportDataFile(target, prompts, client, *m_session, status, path, [&] { ++refreshed; }));
    // The refresh callback must run exactly once after a successful import.
    QCOMPARE(refreshed, 1);
    QCOMPARE(prompts.texts().last(), QStringLiteral("Daten wurden erfolgreich importiert."));

    for (LeagueId league = 0; league < LeagueCount; ++league) {
        const QString key = QStringLiteral("08%1").arg(league);
        QCOMPARE(target.ReadSetting(SettingsSection::Data, key), source.ReadSetting(SettingsSection::Data, key));
        const SeasonData expected = sampleSeason(league);
        // The loop also walks slots that sampleSeason leaves at default values, so those must
        // match too.
        for (int day = 0; day < MatchdaySlots; ++day)
            for (int slot = 0; slot < MatchSlots; ++slot)
                QCOMPARE(m_session->season()(slot, league, day).Home, expected(slot, league, day).Home);
    }
    const struct { SettingsSection section; const char *key; } carried[] = {
        {SettingsSection::Start, "autodl"}, {SettingsSection::Start, "autoup"}, {SettingsSection::Proxy, "en"},
        {SettingsSection::Proxy, "Address"}, {SettingsSection::Proxy, "Port"}, {SettingsSection::Proxy, "User"},
        {SettingsSection::Proxy, "Pass"}};
    for (const auto &c : carried)
        QCOMPARE(target.ReadSetting(c.section, QString::fromLatin1(c.key)),
                 source.ReadSetting(c.section, QString::fromLatin1(c.key)));
    // The "none" default tells a missing key apart from one that was imported as empty.
    QCOMPARE(target.ReadSetting(SettingsSection::Data, QStringLiteral("08u0"), QStringLiteral("none")), QStringLiteral("none"));
    QCOMPARE(target.ReadSetting(SettingsSection::HTML, QStringLiteral("fav0"), QStringLiteral("none")), QStringLiteral("none"));
    QCOMPARE(target.ReadSetting(SettingsSection::Server, QStringLiteral("Timeout"), QStringLiteral("none")), QStringLiteral("none"));

    QVERIFY(m_session->settings().AutoDownload);
    QVERIFY(!m_session->settings().AutoUpdateCheck);
    QVERIFY(m_session->settings().ProxyEnabled);
    QCOMPARE(m_session->settings().ProxyAddress, QStringLiteral("proxy.example"));
    QCOMPARE(m_session->settings().ProxyPort, 3128);
    QCOMPARE(m_session->settings().ProxyUser, QStringLiteral("jürgen"));
    QCOMPARE(m_session->settings().ProxyPassword, QStringLiteral("geheim§1"));
}

void DataFileTest::malformedFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");

    SettingsStore store(m_dir.filePath(QStringLiteral("valid.sqlite")));
    SaveCache(store, sampleSeason(0), 0);
    // Holds only league 0's cache, so every damaged row below starts from a file the importer
    // would accept.
    const QByteArray valid = BuildDataFileContent(store);
    const QByteArray separator = "YS\\(a";

    QTest::newRow("empty file") << QByteArray();
    // Cutting at the last separator drops it and the field after it, leaving one field fewer.
    QTest::newRow("12 fields") << valid.left(valid.lastIndexOf(separator));
    QTest::newRow("14 fields") << valid + separator;
    QByteArray truncated = valid;
    const qsizetype firstSeparator = valid.indexOf(separator);
    // Both edits land inside the first field: if it is 400 bytes long, the truncation removes
    // bytes 200–299 and the flip changes byte 133.
    truncated.remove(firstSeparator / 2, firstSeparator / 4);
    QTest::newRow("truncated season") << truncated;
    QByteArray flipped = valid;
    flipped[firstSeparator / 3] = char(flipped[firstSeparator / 3] ^ 0x40);
    QTest::newRow("bit-flipped season") << flipped;
    QByteArray badFlag = valid;
    // Only the cache differs from the 64-byte layout, so the last "0", separator, "0", separator,
    // "0" run is the three "0" fields, and its first "0" becomes "7".
    badFlag.replace(valid.lastIndexOf("0" + separator + "0" + separator + "0"), 1, "7");
    QTest::newRow("flag 7") << badFlag;
    QByteArray badPort = BuildDataFileContent(store);
    // Finds the last "0" that stands alone between two separators and skips the separator, so the
    // "0" becomes "80a".
    const qsizetype portAt = badPort.lastIndexOf(separator + "0" + separator) + separator.size();
    badPort.replace(portAt, 1, "80a");
    QTest::newRow("port 80a") << badPort;

    // A cache whose kick-off texts are not of the form the program writes.
    for (const QString &kickOff : {QStringLiteral("1x.09.08 15:30"), QStringLiteral("100.09.08 15:30"),
                                   QStringLiteral("10.09.08-15:30"), QStringLiteral("10.09.08 15:30:00")}) {
        // qHash gives each kick-off text its own store file inside the shared directory.
        SettingsStore odd(m_dir.filePath(QStringLiteral("odd-%1.sqlite").arg(qHash(kickOff))));
        SeasonData season = sampleSeason(0);
        // Only one match gets the odd kick-off, so a single bad cell must be enough to refuse the
        // whole file.
        season(3, 0, 2).KickOff = kickOff;
        SaveCache(odd, season, 0);
        QTest::newRow(qPrintable(QStringLiteral("kick-off ") + kickOff)) << BuildDataFileContent(odd);
    }
}

void DataFileTest::malformedFilesAreRefused()
{
    // A file that is not a complete, well-formed data file changes nothing at all.
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("kaputt.fux"));
    QVERIFY(writeAll(path, content));

    SettingsStore store(m_dir.filePath(QStringLiteral("untouched.sqlite")));
    SaveCache(store, sampleSeason(1), 1);
    store.WriteSetting(SettingsSection::Proxy, QStringLiteral("Address"), QStringLiteral("vorher"));
    // This content serves as a fingerprint of the store, compared after the failed import to show
    // nothing was written.
    const QByteArray before = BuildDataFileContent(store);
    // The Session is seeded with known values so that any partial import into memory would show
    // up.
    m_session->season()(0, 1, 0).Home = QStringLiteral("unverändert");
    m_session->settings().ProxyAddress = QStringLiteral("vorher");

    test::RecordingPrompts prompts;
    DataServerClient client(store, prompts, m_session->settings());
    SilentStatusProgress status;
    bool refreshed = false;
    QVERIFY(!ImportDataFile(store, prompts, client, *m_session, status, path, [&] { refreshed = true; }));
    QCOMPARE(prompts.texts(), QStringList{FormatMessage});
    QCOMPARE(prompts.shown.first().icon, MessageIcon::Exclamation);
    QCOMPARE(BuildDataFileContent(store), before);
    QCOMPARE(m_session->season()(0, 1, 0).Home, QStringLiteral("unverändert"));
    QCOMPARE(m_session->settings().ProxyAddress, QStringLiteral("vorher"));
    QVERIFY(!refreshed);
}

void DataFileTest::exportReplacesALongerFileWhole()
{
    // Exporting over an existing longer file leaves no trace of the old content.
    const QString path = m_dir.filePath(QStringLiteral("alt.fux"));
    QVERIFY(writeAll(path, QByteArray(100000, 'x')));
    SettingsStore store(m_dir.filePath(QStringLiteral("over.sqlite")));
    test::RecordingPrompts prompts;
    QVERIFY(ExportDataFile(store, prompts, path));
    QCOMPARE(readAll(path), BuildDataFileContent(store));
}

void DataFileTest::exportIntoMissingDirectoryWritesNothing()
{
    // A target whose directory does not exist (or is a file) gets the "Zielpfad" message and no file.
    SettingsStore store(m_dir.filePath(QStringLiteral("missing.sqlite")));
    const QString blocker = m_dir.filePath(QStringLiteral("eine-datei"));
    QVERIFY(writeAll(blocker, "x"));
    // The first path names a missing directory and the second names a path below a regular file.
    // Both must fail the same way.
    for (const QString &path : {m_dir.filePath(QStringLiteral("fehlt/daten.fux")), blocker + QStringLiteral("/daten.fux")}) {
        test::RecordingPrompts prompts;
        QVERIFY(!ExportDataFile(store, prompts, path));
        QCOMPARE(prompts.texts(),
                 QStringList{QStringLiteral("Der Zielpfad konnte nicht gefunden werden. Bitte überprüfen Sie Ihre Eingabe.")});
        QVERIFY(!QFile::exists(path));
    }
    // Checks that no leftover .tmp file is left in the shared directory after the refused exports.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList{});
}

void DataFileTest::kickOffForms_data()
{
    QTest::addColumn<QString>("kickOff");
    QTest::newRow("whole") << QStringLiteral("15.08.08 20:30");
    // The short forms ".. :" and "15.08.0 :" must be read just like a whole date and time.
    QTest::newRow("none yet") << QStringLiteral(".. :");
    QTest::newRow("short") << QStringLiteral("15.08.0 :");
    QTest::newRow("empty") << QString();
}

void DataFileTest::kickOffForms()
{
    // Kick-off texts as the parser writes them, whole or in short pieces, are read from a data file.
    QFETCH(QString, kickOff);
    SettingsStore store(m_dir.filePath(QStringLiteral("kick-%1.sqlite").arg(QTest::currentDataTag())));
    SeasonData season = sampleSeason(0);
    season(3, 0, 2).KickOff = kickOff;
    SaveCache(store, season, 0);
    // Only parsing is checked here: the content must split into valid fields.
    QVERIFY(ReadDataFileFields(BuildDataFileContent(store)));
}

void DataFileTest::exportOntoSpecialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << QStringLiteral("fifo");
    QTest::newRow("link to a pipe") << QStringLiteral("link");
    QTest::newRow("folder") << QStringLiteral("folder");
}

void DataFileTest::exportOntoSpecialFiles()
{
    // A target that exists and is no regular file is refused with a message and stays what it was.
    QFETCH(QString, kind);
    SettingsStore store(m_dir.filePath(QStringLiteral("special.sqlite")));
    const QString fifo = m_dir.filePath(QStringLiteral("rohr-") + kind);
    QString target = fifo;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(fifo));
    } else {
        // Opening a FIFO for writing under POSIX waits for a reader, so this case would hang if
        // the export opened the pipe instead of refusing it.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (kind == QLatin1String("link")) {
            target = m_dir.filePath(QStringLiteral("verweis.fux"));
            QVERIFY(QFile::link(fifo, target));
        }
    }
    test::RecordingPrompts prompts;
    QVERIFY(!ExportDataFile(store, prompts, target));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Das Ziel ist keine gewöhnliche Datei und wird nicht "
                                                         "überschrieben. Bitte wählen Sie einen anderen Dateinamen.")});
    QCOMPARE(prompts.shown.first().icon, MessageIcon::Exclamation);
    QT_STATBUF info;
    // lstat does not follow links, so this checks the pipe or folder itself still exists with the
    // same type.
    QCOMPARE(QT_LSTAT(QFile::encodeName(fifo).constData(), &info), 0);
    QVERIFY(kind == QLatin1String("folder") ? S_ISDIR(info.st_mode) : S_ISFIFO(info.st_mode));
    // For the link case the link itself must also still exist as a link.
    if (kind == QLatin1String("link"))
        QVERIFY(QFileInfo(target).isSymLink());
}

void DataFileTest::exportThroughSymbolicLink()
{
    // A symbolic link to a regular file is written through: the link stays, the file it names gets the data.
    SettingsStore store(m_dir.filePath(QStringLiteral("link.sqlite")));
    const QString file = m_dir.filePath(QStringLiteral("ziel.fux"));
    QVERIFY(writeAll(file, "alt"));
    const QString link = m_dir.filePath(QStringLiteral("verweis-datei.fux"));
    QVERIFY(QFile::link(file, link));
    test::RecordingPrompts prompts;
    QVERIFY(ExportDataFile(store, prompts, link));
    QVERIFY(QFileInfo(link).isSymLink());
    // The export must write through the link into the regular file, replacing its old "alt"
    // content.
    QCOMPARE(readAll(file), BuildDataFileContent(store));
}

void DataFileTest::exportFromUnreadableStore()
{
    // A store that cannot be read exports nothing rather than a file of defaults.
    const QString path = m_dir.filePath(QStringLiteral("unlesbar.sqlite"));
    {
        // The inner scope closes this store before its files are blocked.
        SettingsStore filled(path);
        QVERIFY(filled.WriteSetting(SettingsSection::Proxy, QStringLiteral("Address"), QStringLiteral("proxy.example")));
    }
    // A directory at the name SQLite uses for the write-ahead log makes the store unreadable when
    // it is opened again.
    QVERIFY(QDir().mkpath(path + QStringLiteral("-wal")));
    SettingsStore store(path);
    const QString target = m_dir.filePath(QStringLiteral("unlesbar.fux"));
    test::RecordingPrompts prompts;
    QVERIFY(!ExportDataFile(store, prompts, target));
    QCOMPARE(prompts.texts(), QStringList{QStringLiteral(
                                  "Die gespeicherten Einstellungen können nicht gelesen werden; es wurde nichts exportiert.")});
    QVERIFY(!QFile::exists(target));
    // rmdir succeeds only on an empty directory, so this also shows the export created nothing
    // inside it.
    QVERIFY(QDir().rmdir(path + QStringLiteral("-wal")));
}

void DataFileTest::directoryPart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("directory");
    // A path with a directory keeps its trailing separator, and a bare name comes back unchanged.
    QTest::newRow("unix path") << "/home/fan/daten.fux" << "/home/fan/";
    QTest::newRow("bare name") << "daten.fux" << "daten.fux";
#ifdef Q_OS_WIN
    QTest::newRow("windows path") << "C:\\Daten\\fux.fux" << "C:\\Daten\\";
    QTest::newRow("short name") << "C:" << "C:\\";
#else
    // Outside Windows a backslash is part of a name.
    QTest::newRow("backslash in a name") << "/home/fan/abc\\daten.fux" << "/home/fan/";
    QTest::newRow("backslash without slash") << "abc\\daten.fux" << "abc\\daten.fux";
    // A two-character name gets a separator appended instead of being cut.
    QTest::newRow("short name") << "ab" << "ab/";
#endif
}

void DataFileTest::directoryPart()
{
    // The directory of a path is everything up to its last separator.
    QFETCH(QString, path);
    QFETCH(QString, directory);
    QCOMPARE(DirectoryPart(path), directory);
}

void DataFileTest::fuxctlExportAndImport()
{
    // fuxctl export writes the user's data file; fuxctl import refuses a damaged one with exit 1.
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    const auto run = [&](const QStringList &args, QByteArray *errors) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(FUXCTL_PATH), args);
        // Waits up to 30 seconds; the exit code is read after that either way.
        process.waitForFinished(30000);
        if (errors)
            *errors = process.readAllStandardError();
        return process.exitCode();
    };
    const QString path = m_dir.filePath(QStringLiteral("cli.fux"));
    // A fresh store exports the same 64 bytes as emptyStoreExportsSixtyFourBytes.
    QCOMPARE(run({QStringLiteral("export"), path}, nullptr), 0);
    QCOMPARE(readAll(path).size(), 64);

    // A file holding one separator has only two fields and gets exit code 1 with the format
    // message.
    QVERIFY(writeAll(path, "YS\\(a"));
    QByteArray errors;
    QCOMPARE(run({QStringLiteral("import"), path}, &errors), 1);
    QVERIFY2(errors.contains("falsches Format"), errors.constData());
    // Calling import without a path gives exit code 2, unlike a refused file.
    QCOMPARE(run({QStringLiteral("import")}, nullptr), 2);

    // A store that refuses the import's write: exit 1 with the message, the store untouched.
    SettingsStore source(m_dir.filePath(QStringLiteral("cli-source.sqlite")));
    SaveCache(source, sampleSeason(0), 0);
    QVERIFY(writeAll(path, BuildDataFileContent(source)));
    const QString store = home.path() + QStringLiteral("/fux0809/settings.sqlite");
    QVERIFY(SettingsStore(store).WriteSetting(SettingsSection::Proxy, QStringLiteral("Address"), QStringLiteral("vorher")));
    // Blocking the write-ahead log path makes the store refuse the import's write.
    QVERIFY(QDir().mkpath(store + QStringLiteral("-wal")));
    QCOMPARE(run({QStringLiteral("import"), path}, &errors), 1);
    QVERIFY2(errors.contains("konnten nicht gespeichert werden"), errors.constData());
    QVERIFY2(errors.contains("nicht gelesen werden"), errors.constData());
    QVERIFY2(!errors.contains("erfolgreich"), errors.constData());
    QVERIFY(QDir().rmdir(store + QStringLiteral("-wal")));
    // After the block is removed, neither the cache key nor the proxy address has changed.
    QCOMPARE(SettingsStore(store).ReadSetting(SettingsSection::Data, QStringLiteral("080"), QStringLiteral("none")),
             QStringLiteral("none"));
    QCOMPARE(SettingsStore(store).ReadSetting(SettingsSection::Proxy, QStringLiteral("Address")), QStringLiteral("vorher"));
}

// Runs the tests with QCoreApplication only; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(DataFileTest)
#include "tst_datafile.moc"
