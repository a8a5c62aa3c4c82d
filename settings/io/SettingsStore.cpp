#include "settings/io/SettingsStore.h"

#include "settings/io/SqliteConnection.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

namespace fux {

namespace {

const QString ApplicationKey = QStringLiteral("FUX0809");

// Another copy of the program may hold the write lock for a moment; waiting is
// better than failing. Beyond the time-out a write is tried again a few times.
constexpr int BusyTimeoutMs = 5000;
constexpr int WriteAttempts = 6;

// Some locks SQLite reports at once instead of waiting in its busy handler
// (a fresh file switched to WAL by two processes together, say): the next
// attempt comes a little later each time.
void backOff(int attempt)
{
    QThread::msleep(20 * (attempt + 1));
}

// Primary SQLite result codes.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

int primaryCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xFF) : 0;
}

// Only the database itself saying so is damage. A file it cannot open (no
// permission, another owner, a folder where a companion file belongs) is
// healthy and must stay where it is.
bool isDamage(const QSqlError &error)
{
    const int code = primaryCode(error);
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

bool isBusy(const QSqlError &error)
{
    const int code = primaryCode(error);
    return code == SqliteBusy || code == SqliteLocked;
}

// Qt binds a null string as SQL NULL; the store keeps empty texts as text.
QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString uniqueConnectionName()
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("fux-settings-%1").arg(++counter);
}

// Beside the database: its journal and WAL files belong to it and go with it.
const QStringList CompanionSuffixes = {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                       QStringLiteral("-shm")};

QString quoted(const QString &path)
{
    return QStringLiteral("\u201E") + QDir::toNativeSeparators(path) + QStringLiteral("\u201C");
}

// What keeps a healthy store from being read, in the user's words.
QString unreadableReason(const QString &path, const QSqlError &error)
{
    for (const QString &suffix : CompanionSuffixes) {
        if (QFileInfo(path + suffix).isDir())
            return quoted(path + suffix) + QStringLiteral(" ist ein Ordner");
    }
    const QFileInfo info(path);
    if (info.exists() && !info.isReadable())
        return QStringLiteral("keine Berechtigung zum Lesen");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("keine Berechtigung zum Schreiben");
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("unbekannter Fehler") : text;
}

} // namespace

QString SectionName(SettingsSection section)
{
    switch (section) {
    case SettingsSection::HTML:
        return QStringLiteral("HTML");
    case SettingsSection::Start:
        return QStringLiteral("Start");
    case SettingsSection::Data:
        return QStringLiteral("Data");
    case SettingsSection::Proxy:
        return QStringLiteral("Proxy");
    case SettingsSection::Server:
        return QStringLiteral("Server");
    case SettingsSection::Own:
        return QStringLiteral("Own");
    }
    return {};
}

bool SectionFromName(const QString &name, SettingsSection &section)
{
    for (const SettingsSection candidate : {SettingsSection::HTML, SettingsSection::Start, SettingsSection::Data,
                                            SettingsSection::Proxy, SettingsSection::Server, SettingsSection::Own}) {
        if (SectionName(candidate) == name) {
            section = candidate;
            return true;
        }
    }
    return false;
}

class SettingsStore::Private
{
public:
    explicit Private(const QString &databasePath)
        : path(databasePath)
        , connectionName(uniqueConnectionName())
    {
    }

    ~Private() { close(); }

    enum class OpenResult { Ready, Absent, Failed };

    // create: a missing database is created; otherwise it stays absent.
    OpenResult open(bool create);
    void close();

    std::optional<QString> read(const QString &section, const QString &key);
    bool write(const QList<SettingsValue> &values);

    QString path;
    QString notice;          // told once, then cleared
    bool unreadable = false; // for the rest of the run: nothing is written over the store
    bool refusedWrite = false;

private:
    bool tryOpen(QSqlError &error);
    bool checkIntegrity(QSqlError &error);
    void markUnreadable(const QSqlError &error);
    void moveAside();
    void recoverFromDamage();

    QString connectionName;
    bool m_open = false;
    // Prepared once per opening: the start-up alone reads some fifty values.
    std::optional<QSqlQuery> m_readQuery;

public:
    QSqlError lastOpenError;
};

bool SettingsStore::Private::tryOpen(QSqlError &error)
{
    QSqlDatabase db = AddSqliteConnection(connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        error = db.lastError();
        return false;
    }
    QSqlQuery query(db);
    // UTF-16 text is stored as handed in: no conversion, NUL and every other
    // code survive. It only takes effect while the file is still empty.
    // WAL with FULL makes each commit durable with one sync, and readers
    // never wait for a writer.
    const QStringList setup = {
        QStringLiteral("PRAGMA encoding = \"UTF-16le\""),
        QStringLiteral("PRAGMA journal_mode = WAL"),
        QStringLiteral("PRAGMA synchronous = FULL"),
        QStringLiteral("PRAGMA cache_size = -64"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS settings ("
                       "app TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
                       "PRIMARY KEY (app, section, key))"),
    };
    for (const QString &statement : setup) {
        if (!query.exec(statement)) {
            error = query.lastError();
            return false;
        }
    }
    return checkIntegrity(error);
}

bool SettingsStore::Private::checkIntegrity(QSqlError &error)
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        error = query.lastError();
        return false;
    }
    if (query.next() && query.value(0).toString() == QLatin1String("ok"))
        return true;
    error = QSqlError(query.value(0).toString(), {}, QSqlError::StatementError, QString::number(SqliteCorrupt));
    return false;
}

void SettingsStore::Private::markUnreadable(const QSqlError &error)
{
    if (unreadable)
        return;
    unreadable = true;
    notice = QStringLiteral("Die gespeicherten Einstellungen in ") + quoted(path)
             + QStringLiteral(" können nicht gelesen werden (") + unreadableReason(path, error)
             + QStringLiteral("). Die Datei bleibt unverändert; bis der Fehler behoben ist, arbeitet das Programm "
                              "mit den Vorgaben und speichert keine Einstellungen.");
}

SettingsStore::Private::OpenResult SettingsStore::Private::open(bool create)
{
    if (m_open)
        return OpenResult::Ready;
    if (unreadable)
        return OpenResult::Failed;
    if (!create && !QFileInfo::exists(path))
        return OpenResult::Absent;
    if (create && !QDir().mkpath(QFileInfo(path).absolutePath()))
        return OpenResult::Failed;

    QSqlError &error = lastOpenError;
    error = QSqlError();
    if (tryOpen(error)) {
        m_open = true;
        return OpenResult::Ready;
    }
    close();
    if (!isDamage(error))
        return OpenResult::Failed;

    recoverFromDamage();
    if (!create && !QFileInfo::exists(path))
        return OpenResult::Absent;
    if (tryOpen(error)) {
        m_open = true;
        return OpenResult::Ready;
    }
    close();
    return OpenResult::Failed;
}

void SettingsStore::Private::recoverFromDamage()
{
    // Two copies of the program may find the damage at once; only one moves
    // the file, the other then sees the fresh store.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    const bool locked = lock.tryLock(BusyTimeoutMs);
    QSqlError error;
    const bool healthy = QFileInfo::exists(path) && tryOpen(error);
    close();
    if (!healthy && isDamage(error))
        moveAside();
    if (locked)
        lock.unlock();
}

void SettingsStore::Private::moveAside()
{
    const auto taken = [](const QString &base) {
        return std::any_of(CompanionSuffixes.begin(), CompanionSuffixes.end(),
                           [&base](const QString &suffix) { return QFileInfo::exists(base + suffix); });
    };
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; taken(target); ++n)
        target = path + QStringLiteral(".damaged-") + stamp + QStringLiteral("-%1").arg(n);
    QDir dir;
    bool moved = false;
    for (const QString &suffix : CompanionSuffixes) {
        if (QFileInfo::exists(path + suffix))
            moved = dir.rename(path + suffix, target + suffix) || moved;
    }
    if (moved) {
        notice = QStringLiteral("Die gespeicherten Einstellungen waren beschädigt und wurden unter ")
                 + QDir::toNativeSeparators(target) + QStringLiteral(" gesichert.");
    }
}

void SettingsStore::Private::close()
{
    m_open = false;
    m_readQuery.reset();
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

std::optional<QString> SettingsStore::Private::read(const QString &section, const QString &key)
{
    QSqlError failure;
    for (int attempt = 0; attempt < WriteAttempts; ++attempt) {
        const OpenResult opened = open(false);
        if (opened == OpenResult::Absent || unreadable)
            return std::nullopt;
        if (opened == OpenResult::Failed) {
            failure = lastOpenError;
            if (isBusy(failure)) {
                backOff(attempt);
                continue;
            }
            break;
        }
        if (!m_readQuery) {
            m_readQuery.emplace(QSqlDatabase::database(connectionName, false));
            m_readQuery->prepare(QStringLiteral("SELECT value FROM settings WHERE app = ? AND section = ? AND key = ?"));
        }
        QSqlQuery &query = *m_readQuery;
        query.bindValue(0, ApplicationKey);
        query.bindValue(1, notNull(section));
        query.bindValue(2, notNull(key));
        if (query.exec()) {
            // Finished at once: an open statement would hold a read lock.
            std::optional<QString> value;
            if (query.next())
                value = query.value(0).toString();
            query.finish();
            return value;
        }
        failure = query.lastError();
        query.finish();
        m_readQuery.reset();
        if (isDamage(failure)) {
            close();
            recoverFromDamage();
        } else if (!isBusy(failure)) {
            break;
        } else {
            backOff(attempt);
        }
    }
    // The store is there but gives nothing back: the caller's default stands
    // in, and the store is kept from being overwritten with it.
    close();
    markUnreadable(failure);
    return std::nullopt;
}

bool SettingsStore::Private::write(const QList<SettingsValue> &values)
{
    if (unreadable)
        return false;
    for (int attempt = 0; attempt < WriteAttempts; ++attempt) {
        const OpenResult opened = open(true);
        if (opened == OpenResult::Failed && isBusy(lastOpenError)) {
            backOff(attempt);
            continue;
        }
        if (opened != OpenResult::Ready) {
            // An existing store that will not open is left alone, and said so.
            if (lastOpenError.isValid() && QFileInfo::exists(path))
                markUnreadable(lastOpenError);
            return false;
        }
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        QSqlError error;
        {
            // IMMEDIATE takes the write lock up front, so two writers queue in
            // the busy handler instead of one of them failing at once.
            QSqlQuery begin(db);
            if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
                error = begin.lastError();
        }
        if (!error.isValid()) {
            bool stored = true;
            {
                QSqlQuery upsert(db);
                upsert.prepare(QStringLiteral("INSERT INTO settings (app, section, key, value) VALUES (?, ?, ?, ?) "
                                              "ON CONFLICT (app, section, key) DO UPDATE SET value = excluded.value"));
                for (const SettingsValue &value : values) {
                    upsert.bindValue(0, ApplicationKey);
                    upsert.bindValue(1, notNull(SectionName(value.section)));
                    upsert.bindValue(2, notNull(value.key));
                    upsert.bindValue(3, notNull(value.value));
                    if (!upsert.exec()) {
                        error = upsert.lastError();
                        stored = false;
                        break;
                    }
                }
                upsert.finish();
            }
            QSqlQuery end(db);
            if (stored && end.exec(QStringLiteral("COMMIT")))
                return true;
            if (stored)
                error = end.lastError();
            QSqlQuery rollback(db);
            rollback.exec(QStringLiteral("ROLLBACK"));
        }
        if (isDamage(error)) {
            db = QSqlDatabase();
            close();
            recoverFromDamage();
        } else if (!isBusy(error)) {
            return false;
        } else {
            backOff(attempt);
        }
    }
    return false;
}

SettingsStore::SettingsStore(const QString &path)
    : d(std::make_unique<Private>(path.isEmpty() ? defaultPath() : path))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is invalid by the XDG rules and is ignored.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/fux0809/settings.sqlite");
}

QString SettingsStore::ReadSetting(SettingsSection section, const QString &key, const QString &defaultValue) const
{
    return d->read(SectionName(section), key).value_or(defaultValue);
}

bool SettingsStore::WriteSetting(SettingsSection section, const QString &key, const QString &value)
{
    return WriteSettings({SettingsValue{section, key, value}});
}

bool SettingsStore::WriteSettings(const QList<SettingsValue> &values)
{
    const bool stored = d->write(values);
    d->refusedWrite = d->refusedWrite || !stored;
    return stored;
}

bool SettingsStore::refusedAnyWrite() const
{
    return d->refusedWrite;
}

void SettingsStore::close()
{
    d->close();
}

QString SettingsStore::takeNotice()
{
    return std::exchange(d->notice, QString());
}

bool SettingsStore::isUnreadable() const
{
    return d->unreadable;
}

QString SettingsStore::path() const
{
    return d->path;
}

} // namespace fux
