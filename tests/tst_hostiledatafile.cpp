/*
 * Robustness tests for data-file import. A valid file is built from a store holding three league
 * caches and seven settings. It is then damaged, given hostile fields, swapped for odd paths, or
 * imported under a file-size limit or while the importing process is killed. ReadDataFileFields
 * must either refuse a file or return thirteen fields that join back into its text and hold
 * well-formed caches, flags and port. ImportDataFile must either store the whole file and report
 * success, or leave unchanged what state() captured. main also runs as the child process that
 * imports in a loop.
 */
#include "core/Standings.h"
#include "data/Coding.h"
#include "data/io/DataServerClient.h"
#include "data/io/SeasonCache.h"
#include "data/SeasonParser.h"
#include "data/Windows1252.h"
#include "exchange/io/DataFile.h"
#include "server/ServerSeasons.h"
#include "core/Session.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"
#include "testsupport/HostileInput.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace fux;
using fux::test::Mutator;
using fux::test::RoundBudget;

namespace {

// Prompt texts expected verbatim. The format message is for damaged or misshapen content, the read
// message for paths that cannot be read as a file, and the store message for a failed write to the
// settings store.
const QString FormatMessage = QStringLiteral(
    "Importdatei konnte nicht geladen werden. Die Datei hat ein falsches Format oder ist fehlerhaft.");
const QString ReadMessage = QStringLiteral(
    "Importdatei konnte nicht gelesen werden. Bitte überprüfen Sie den Dateinamen und die Zugriffsrechte.");
const QString StoreRefusedMessage = QStringLiteral(
    "Die importierten Daten konnten nicht gespeichert werden; es wurde nichts geändert. Bitte überprüfen Sie die "
    "Zugriffsrechte und den freien Speicherplatz für die gespeicherten Einstellungen.");
// The file's field separator as bytes, plus the record and field separators of the caches inside
// the league fields.
const QList<QByteArray> FileSeparators{QByteArrayLiteral("YS\\(a"), QByteArrayLiteral("|"), QByteArrayLiteral(";")};

// True only if the file opens and every byte is written.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Fills store with the caches of the built-in seasons of leagues and the seven settings of a data file.
void fillStore(SettingsStore &store, const QList<LeagueId> &leagues, const QString &proxyAddress)
{
    auto season = std::make_unique<SeasonData>();
    Standings table;
    SilentStatusProgress status;
    for (const LeagueId league : leagues) {
        ParseSeason(*season, table, BuiltInSeasonText(league), status, league);
        SaveCache(store, *season, league);
    }
    store.WriteSetting(SettingsSection::Start, KeyAutoDownload, QStringLiteral("1"));
    store.WriteSetting(SettingsSection::Start, KeyAutoUpdate, QStringLiteral("0"));
    store.WriteSetting(SettingsSection::Proxy, KeyProxyEnabled, QStringLiteral("0"));
    store.WriteSetting(SettingsSection::Proxy, KeyProxyAddress, proxyAddress);
    store.WriteSetting(SettingsSection::Proxy, KeyProxyPort, QStringLiteral("3128"));
    store.WriteSetting(SettingsSection::Proxy, KeyProxyUser, QStringLiteral("jürgen"));
    // The password is stored scrambled, as the import will meet it.
    store.WriteSetting(SettingsSection::Proxy, KeyProxyPassword, ScrambleText(QStringLiteral("geheim")));
}

// Why the fields of a file read as well-formed are not; empty when they are.
QString fieldsProblem(const QStringList &fields, const QByteArray &bytes)
{
    if (fields.size() != DataFileFieldCount)
        return QStringLiteral("%1 fields").arg(fields.size());
    // Joining the fields with the separator must give the decoded file text exactly, so nothing
    // was dropped, added or altered.
    if (fields.join(DataFileSeparator) != fromWindows1252(bytes))
        return QStringLiteral("the fields are not the file's text");
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        // An empty league field is allowed and means that league has no cache.
        if (fields.at(league).isEmpty())
            continue;
        // League fields hold scrambled cache text, so they are unscrambled and parsed for that
        // same league.
        const std::optional<SeasonData> season = ParseCacheText(ScrambleText(fields.at(league)), league);
        if (!season)
            return QStringLiteral("league %1 is no cache").arg(league);
        for (int day = 0; day < MatchdaySlots; ++day) {
            for (int slot = 0; slot < MatchSlots; ++slot) {
                const Match &m = (*season)(slot, league, day);
                // Goals may be -1 only in matches not marked played. No value below -1 is allowed
                // anywhere.
                if (m.HomeGoals < -1 || m.AwayGoals < -1 || (m.Played && (m.HomeGoals < 0 || m.AwayGoals < 0)))
                    return QStringLiteral("league %1 holds goals %2:%3").arg(league).arg(m.HomeGoals).arg(m.AwayGoals);
            }
        }
    }
    // Fields 6 to 8 are the AutoDownload, AutoUpdate and ProxyEnabled flags, each empty, "0" or
    // "1".
    for (int i = 6; i < 9; ++i) {
        if (!QStringList{QString(), QStringLiteral("0"), QStringLiteral("1")}.contains(fields.at(i)))
            return QStringLiteral("flag %1").arg(fields.at(i));
    }
    // The port field, index 10, must be empty or something toLongLong accepts; its range is not
    // checked here.
    bool ok = fields.at(10).isEmpty();
    if (!ok)
        fields.at(10).toLongLong(&ok);
    return ok ? QString() : QStringLiteral("port %1").arg(fields.at(10));
}

bool sameSeasons(const SeasonData &a, const SeasonData &b)
{
    for (LeagueId league = 0; league < LeagueCount; ++league)
        for (int day = 0; day < MatchdaySlots; ++day)
            for (int slot = 0; slot < MatchSlots; ++slot)
                if (!(a(slot, league, day) == b(slot, league, day)))
                    return false;
    return true;
}

// The thirteen values as the store holds them, in file order.
QStringList storedFields(const SettingsStore &store)
{
    QStringList values;
    for (LeagueId league = 0; league < LeagueCount; ++league)
        values << store.ReadSetting(SettingsSection::Data, seasonCacheKey(league));
    values << store.ReadSetting(SettingsSection::Start, KeyAutoDownload)
           << store.ReadSetting(SettingsSection::Start, KeyAutoUpdate)
           << store.ReadSetting(SettingsSection::Proxy, KeyProxyEnabled)
           << store.ReadSetting(SettingsSection::Proxy, KeyProxyAddress)
           << store.ReadSetting(SettingsSection::Proxy, KeyProxyPort)
           << store.ReadSetting(SettingsSection::Proxy, KeyProxyUser)
           << store.ReadSetting(SettingsSection::Proxy, KeyProxyPassword);
    return values;
}

} // namespace

class HostileDataFileTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void mutatedFilesRead();
    void hostileFields();
    void mutatedFilesImported();
    void unusualFiles_data();
    void unusualFiles();
    void proxyTexts_data();
    void proxyTexts();
    void refusedStoreWriteIsNoSuccess();
    void killedImportIsAllOrNothing();

private:
    // What an import may change, as one comparable snapshot.
    struct State
    {
        QStringList storedFields;
        QString stamp;
        RuntimeSettingsData runtime;
        // Held by pointer so that the snapshot carries its own full copy of the season.
        std::unique_ptr<SeasonData> season;
    };
    State state() const;
    bool importFile(const QString &path, test::RecordingPrompts &prompts);

    // Holds the source store and the files written for import, for the whole test case.
    QTemporaryDir m_dir;
    QByteArray m_valid;
    std::unique_ptr<test::TemporaryConfigHome> m_home;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Session> m_session;
    // Started in initTestCase; its host and port become the server address of every fresh store.
    test::ScriptedHttpServer m_closed;
    QString m_deadHost;
};

void HostileDataFileTest::initTestCase()
{
    SettingsStore source(m_dir.filePath(QStringLiteral("source.sqlite")));
    // Only leagues 0, 2 and 5 have caches, so m_valid also carries empty league fields.
    fillStore(source, {0, 2, 5}, QStringLiteral("proxy.example"));
    m_valid = BuildDataFileContent(source);
    // Baseline: the unmutated file must be readable.
    QVERIFY(ReadDataFileFields(m_valid));
    // A loopback port nobody listens on: leagues without a cache cannot be downloaded.
    QVERIFY(m_closed.listen());
    m_deadHost = m_closed.hostAndPort();
}

void HostileDataFileTest::init()
{
    m_home = std::make_unique<test::TemporaryConfigHome>();
    m_store = std::make_unique<SettingsStore>(m_home->path() + QStringLiteral("/settings.sqlite"));
    // Every test starts with only league 1 cached and the proxy address "vorher", which the checks
    // look for afterwards.
    fillStore(*m_store, {1}, QStringLiteral("vorher"));
    // An update stamp for league 1, so state() can show whether an import touched it.
    m_store->WriteSetting(SettingsSection::Data, updateStampKey(1), QStringLiteral("4711"));
    m_store->WriteSetting(SettingsSection::Server, KeyServerHost, m_deadHost);
    m_session = std::make_unique<Session>();
    m_session->settings().ProxyAddress = QStringLiteral("vorher");
    // A short timeout for the DataServerClient that importFile builds from these settings.
    m_session->settings().ServerTimeoutMs = 2000;
    // A marker in the session's season, to show whether an import changed it.
    m_session->season()(0, 1, 0).Home = QStringLiteral("unverändert");
}

void HostileDataFileTest::cleanup()
{
    m_store.reset();
    m_home.reset();
}

HostileDataFileTest::State HostileDataFileTest::state() const
{
    // Captures the stored fields, league 1's stamp, a copy of the runtime settings and a copy of
    // the season.
    return {storedFields(*m_store), m_store->ReadSetting(SettingsSection::Data, updateStampKey(1)), m_session->settings(),
            std::make_unique<SeasonData>(m_session->season())};
}

bool HostileDataFileTest::importFile(const QString &path, test::RecordingPrompts &prompts)
{
    // A fresh client for each import, bound to the same store, prompts and session settings.
    DataServerClient client(*m_store, prompts, m_session->settings());
    SilentStatusProgress status;
    return ImportDataFile(*m_store, prompts, client, *m_session, status, path);
}

void HostileDataFileTest::mutatedFilesRead()
{
    // Cut, flipped and re-separated data files are refused, or read into thirteen well-formed fields.
    int read = 0;
    int refused = 0;
    RoundBudget rounds(400, 1500);
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        const QByteArray bytes = random.mutate(m_valid, FileSeparators);
        const std::optional<QStringList> fields = ReadDataFileFields(bytes);
        if (!fields) {
            ++refused;
            continue;
        }
        ++read;
        const QString problem = fieldsProblem(*fields, bytes);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(rounds.round()).arg(problem)));
    }
    QVERIFY2(read > 0 && refused > 0, qPrintable(QStringLiteral("%1 read, %2 refused").arg(read).arg(refused)));
}

void HostileDataFileTest::hostileFields()
{
    // One field replaced by an extreme number, a long text, random bytes or a cache of the wrong league.
    const QStringList valid = fromWindows1252(m_valid).split(DataFileSeparator);
    QCOMPARE(valid.size(), DataFileFieldCount);
    RoundBudget rounds(300, 1000);
    while (rounds.next()) {
        Mutator random(quint32(rounds.round()));
        QStringList changed = valid;
        // Any of the thirteen fields, league or setting, may be the one replaced.
        const int which = random.below(DataFileFieldCount);
        switch (random.below(4)) {
        case 0:
            changed[which] = fux::test::extremeNumbers().at(random.below(int(fux::test::extremeNumbers().size())));
            break;
        case 1:
            changed[which] = QString(random.below(100000), QLatin1Char('1'));
            break;
        case 2:
            changed[which] = fromWindows1252(random.randomBytes(200));
            break;
        default:
            // A cache of a random league goes into the chosen field. This can put another league's
            // cache in a league field, or a cache in a setting field.
            changed[which] = valid.at(random.below(LeagueCount));
            break;
        }
        const QByteArray bytes = toWindows1252(changed.join(DataFileSeparator));
        // A refusal is acceptable; only what is read is checked.
        if (const std::optional<QStringList> read = ReadDataFileFields(bytes)) {
            const QString problem = fieldsProblem(*read, bytes);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(rounds.round()).arg(problem)));
        }
    }
}

void HostileDataFileTest::mutatedFilesImported()
{
    // Importing a damaged file changes nothing at all; a file that is read arrives whole.
    const QString path = m_dir.filePath(QStringLiteral("import.fux"));
    int imported = 0;
    int refused = 0;
    RoundBudget rounds(60, 1500);
    while (rounds.next()) {
        // Calling init directly gives each round the starting store and session; replacing the
        // pointers releases the previous ones.
        init();
        Mutator random(quint32(7000 + rounds.round()));
        // Half the rounds damage only the settings, which are small, so that some files are still read.
        QByteArray bytes = m_valid;
        if (random.percent(50)) {
            // The first field separator followed by "1" and another separator marks the
            // AutoDownload flag that fillStore set to 1. Everything from there on is mutated, and
            // the league caches before it stay intact.
            const qsizetype settingsAt = m_valid.indexOf("YS\\(a1YS\\(a");
            QVERIFY(settingsAt > 0);
            bytes = m_valid.left(settingsAt) + random.mutate(m_valid.mid(settingsAt), FileSeparators);
        } else {
            bytes = random.mutate(m_valid, FileSeparators);
        }
        QVERIFY(writeAll(path, bytes));
        const State before = state();
        test::RecordingPrompts prompts;
        const bool accepted = importFile(path, prompts);
        const QString round = QStringLiteral("round %1").arg(rounds.round());
        // The import must succeed exactly when the file's fields can be read.
        QCOMPARE(accepted, bool(ReadDataFileFields(bytes)));
        if (accepted) {
            ++imported;
            QCOMPARE(prompts.texts().last(), QStringLiteral("Daten wurden erfolgreich importiert."));
            // After a successful import, the store holds every field of the file, in file order.
            QVERIFY2(storedFields(*m_store) == fromWindows1252(bytes).split(DataFileSeparator), qPrintable(round));
            continue;
        }
        ++refused;
        QCOMPARE(prompts.texts(), QStringList{FormatMessage});
        const State after = state();
        QVERIFY2(after.storedFields == before.storedFields, qPrintable(round));
        QCOMPARE(after.stamp, before.stamp);
        // Only these runtime settings are compared.
        QVERIFY2(after.runtime.ProxyAddress == before.runtime.ProxyAddress
                     && after.runtime.AutoDownload == before.runtime.AutoDownload
                     && after.runtime.ProxyPort == before.runtime.ProxyPort,
                 qPrintable(round));
        QVERIFY2(sameSeasons(*after.season, *before.season), qPrintable(round));
    }
    QVERIFY2(imported > 0 && refused > 0, qPrintable(QStringLiteral("%1 imported, %2 refused").arg(imported).arg(refused)));
}

void HostileDataFileTest::unusualFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // written when name is not empty and does not end in "/"
    QTest::addColumn<QString>("message");
    QTest::newRow("no such file") << QStringLiteral("fehlt.fux") << QByteArray() << ReadMessage;
    QTest::newRow("a directory") << QStringLiteral("ordner/") << QByteArray() << ReadMessage;
    // One byte over MaxDataFileBytes is refused as a format error.
    QTest::newRow("one byte over the limit") << QStringLiteral("riesig.fux")
                                             << QByteArray(MaxDataFileBytes + 1, 'a') << FormatMessage;
    QByteArray separators;
    // 100000 separators in a row, giving a huge number of empty fields.
    for (int i = 0; i < 100000; ++i)
        separators += "YS\\(a";
    QTest::newRow("only separators") << QStringLiteral("trenner.fux") << separators << FormatMessage;
    QTest::newRow("NUL bytes") << QStringLiteral("null.fux") << QByteArray(4096, '\0') << FormatMessage;
    // Absolute device paths: QDir::filePath returns an absolute name unchanged, so these are used
    // as they stand.
    QTest::newRow("endless zeros") << QStringLiteral("/dev/zero") << QByteArray() << ReadMessage;
    QTest::newRow("endless random bytes") << QStringLiteral("/dev/urandom") << QByteArray() << ReadMessage;
    // "<fifo>" marks the row that creates a named pipe instead of writing content.
    QTest::newRow("pipe without writer") << QStringLiteral("rohr.fux") << QByteArray("<fifo>") << ReadMessage;
}

void HostileDataFileTest::unusualFiles()
{
    // Paths that are no readable data file, and files far from the form, leave everything as it was.
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(name);
    if (name.endsWith(QLatin1Char('/')))
        QVERIFY(QDir().mkpath(path));
    else if (content == "<fifo>")
        QVERIFY(QFileInfo::exists(path) || mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (!content.isEmpty())
        QVERIFY(writeAll(path, content));
    const State before = state();
    test::RecordingPrompts prompts;
    QVERIFY(!importFile(path, prompts));
    QCOMPARE(prompts.texts(), QStringList{message});
    QCOMPARE(storedFields(*m_store), before.storedFields);
    QVERIFY(sameSeasons(m_session->season(), *before.season));
    QCOMPARE(m_session->settings().ProxyAddress, QStringLiteral("vorher"));
}

void HostileDataFileTest::proxyTexts_data()
{
    QTest::addColumn<int>("field"); // 0-based
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // 255 characters pass and 256 fail, the boundary of the length limit.
    QTest::newRow("address of 255 characters") << 9 << QString(255, QLatin1Char('a')) << true;
    QTest::newRow("address of 256 characters") << 9 << QString(256, QLatin1Char('a')) << false;
    QTest::newRow("address of 15 MB") << 9 << QString(15 * 1000 * 1000, QLatin1Char('a')) << false;
    QTest::newRow("address with CR LF") << 9 << QStringLiteral("proxy.example\r\nX-Evil: 1") << false;
    QTest::newRow("address with a C1 control") << 9 << QStringLiteral("proxy\u0081example") << false;
    QTest::newRow("port with a line feed") << 10 << QStringLiteral("3128\n") << false;
    QTest::newRow("user with a tab") << 11 << QStringLiteral("jü\trgen") << false;
    QTest::newRow("user of 300 characters") << 11 << QString(300, QLatin1Char('u')) << false;
    QTest::newRow("user with umlauts") << 11 << QStringLiteral("jürgen") << true;
}

void HostileDataFileTest::proxyTexts()
{
    // A proxy address, port or user with control characters or over 255 characters makes the file a damaged one.
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QStringList fields = fromWindows1252(m_valid).split(DataFileSeparator);
    fields[field] = text;
    const QByteArray bytes = toWindows1252(fields.join(DataFileSeparator));
    QCOMPARE(bool(ReadDataFileFields(bytes)), accepted);
    // An accepted text needs no import check.
    if (accepted)
        return;
    const QString path = m_dir.filePath(QStringLiteral("proxy.fux"));
    QVERIFY(writeAll(path, bytes));
    const State before = state();
    test::RecordingPrompts prompts;
    QVERIFY(!importFile(path, prompts));
    QCOMPARE(prompts.texts(), QStringList{FormatMessage});
    QCOMPARE(storedFields(*m_store), before.storedFields);
    QCOMPARE(m_session->settings().ProxyAddress, QStringLiteral("vorher"));
}

void HostileDataFileTest::refusedStoreWriteIsNoSuccess()
{
    // With the disk full, the import says it stored nothing, and store, options and data are as before.
    const QString path = m_dir.filePath(QStringLiteral("voll.fux"));
    QVERIFY(writeAll(path, m_valid));
    const State before = state();
    qint64 largest = 0;
    for (const QString &suffix : {QString(), QStringLiteral("-wal")})
        largest = std::max(largest, QFileInfo(m_store->path() + suffix).size());
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // SIGXFSZ is ignored so that going over the limit makes writes fail instead of ending the test
    // process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit full = previous;
    // The limit is 16 KiB above the largest file. For example, a 200000-byte WAL gives a limit of
    // 216384 bytes.
    full.rlim_cur = rlim_t(largest + 16 * 1024);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    test::RecordingPrompts prompts;
    const bool imported = importFile(path, prompts);
    // The limit and the handler are restored before any check, so a failing check cannot leave
    // them in place.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &previous), 0);
    signal(SIGXFSZ, oldHandler);
    QVERIFY(!imported);
    QCOMPARE(prompts.texts(), QStringList{StoreRefusedMessage});
    QCOMPARE(prompts.shown.first().icon, MessageIcon::Exclamation);
    // A fresh SettingsStore on the same path reads back what actually reached the disk.
    QCOMPARE(storedFields(SettingsStore(m_store->path())), before.storedFields);
    QCOMPARE(m_session->settings().ProxyAddress, QStringLiteral("vorher"));
    QVERIFY(sameSeasons(m_session->season(), *before.season));
}

void HostileDataFileTest::killedImportIsAllOrNothing()
{
    // An import killed at any moment leaves the store as before, or holding the whole file.
    const QString fileA = m_dir.filePath(QStringLiteral("a.fux"));
    const QString fileB = m_dir.filePath(QStringLiteral("b.fux"));
    {
        SettingsStore a(m_dir.filePath(QStringLiteral("a.sqlite")));
        fillStore(a, {0, 1, 2, 3, 4, 5}, QStringLiteral("proxy-a"));
        QVERIFY(writeAll(fileA, BuildDataFileContent(a)));
        SettingsStore b(m_dir.filePath(QStringLiteral("b.sqlite")));
        fillStore(b, {0, 1, 2, 3, 4, 5}, QStringLiteral("proxy-b"));
        // Every field of b differs from a's.
        auto season = std::make_unique<SeasonData>();
        Standings table;
        SilentStatusProgress status;
        for (LeagueId league = 0; league < LeagueCount; ++league) {
            // Each league's first match is set to 9:9 and marked played, so b's caches differ from
            // a's.
            ParseSeason(*season, table, BuiltInSeasonText(league), status, league);
            (*season)(0, league, 0).HomeGoals = 9;
            (*season)(0, league, 0).AwayGoals = 9;
            (*season)(0, league, 0).Played = true;
            SaveCache(b, *season, league);
        }
        b.WriteSetting(SettingsSection::Start, KeyAutoDownload, QStringLiteral("0"));
        b.WriteSetting(SettingsSection::Start, KeyAutoUpdate, QStringLiteral("1"));
        b.WriteSetting(SettingsSection::Proxy, KeyProxyEnabled, QStringLiteral("1"));
        b.WriteSetting(SettingsSection::Proxy, KeyProxyPort, QStringLiteral("8080"));
        b.WriteSetting(SettingsSection::Proxy, KeyProxyUser, QStringLiteral("b"));
        b.WriteSetting(SettingsSection::Proxy, KeyProxyPassword, ScrambleText(QStringLiteral("b")));
        QVERIFY(writeAll(fileB, BuildDataFileContent(b)));
    }
    // Field lists of both files, rebuilt from their stores, to compare with what the killed child
    // leaves behind.
    const QStringList a = fromWindows1252(BuildDataFileContent(SettingsStore(m_dir.filePath(QStringLiteral("a.sqlite")))))
                              .split(DataFileSeparator);
    const QStringList b = fromWindows1252(BuildDataFileContent(SettingsStore(m_dir.filePath(QStringLiteral("b.sqlite")))))
                              .split(DataFileSeparator);
    for (int i = 0; i < DataFileFieldCount; ++i)
        QVERIFY2(a.at(i) != b.at(i), qPrintable(QString::number(i)));

    const QString storePath = m_store->path();
    const QStringList before = storedFields(*m_store);
    // Closes this process's store before the child process writes to the same file.
    m_store.reset();
    const QString self = QCoreApplication::applicationFilePath();
    int whole = 0;
    for (int round = 0; round < 24; ++round) {
        QProcess importer;
        // Runs this same executable with --import-loop, which main sends to runImportLoop.
        importer.start(self, {QStringLiteral("--import-loop"), storePath, fileA, fileB});
        QVERIFY(importer.waitForStarted());
        // Waits 20 to 219 ms, varying by round: round 4 waits 20 + (212 mod 200) = 32 ms.
        QTest::qWait(20 + (round * 53) % 200);
        // On Unix QProcess::kill sends SIGKILL, so the child gets no chance to finish a write.
        importer.kill();
        QVERIFY(importer.waitForFinished(10000));
        const QStringList stored = storedFields(SettingsStore(storePath));
        // After each kill the store holds the earlier fields, all of a or all of b, never a mix.
        QVERIFY2(stored == before || stored == a || stored == b, qPrintable(QStringLiteral("round %1").arg(round)));
        whole += stored != before ? 1 : 0;
    }
    // At least one kill must have come after an import was complete.
    QVERIFY(whole > 0);
}

// Imports a and b in turn into the store at storePath until killed.
int runImportLoop(const QString &storePath, const QString &a, const QString &b)
{
    SettingsStore store(storePath);
    auto session = std::make_unique<Session>();
    test::RecordingPrompts prompts;
    DataServerClient client(store, prompts, session->settings());
    SilentStatusProgress status;
    // Alternates between a and b without end, returning 1 only if an import fails.
    for (int round = 0;; ++round) {
        if (!ImportDataFile(store, prompts, client, *session, status, round % 2 == 0 ? a : b))
            return 1;
    }
}

int main(int argc, char *argv[])
{
    // Exactly five arguments: the program, the flag, the store path and the two files.
    if (argc == 5 && qstrcmp(argv[1], "--import-loop") == 0) {
        QCoreApplication app(argc, argv);
        return runImportLoop(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                             QString::fromLocal8Bit(argv[4]));
    }
    // Otherwise an ordinary QTest run, which is why this file has its own main instead of
    // QTEST_MAIN.
    QCoreApplication app(argc, argv);
    HostileDataFileTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hostiledatafile.moc"
