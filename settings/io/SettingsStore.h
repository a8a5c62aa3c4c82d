#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace fux {

enum class SettingsSection { HTML = 0, Start = 1, Data = 2, Proxy = 3, Server = 4, Own = 5 };

// "HTML", "Start", "Data", "Proxy", "Server", "Own"; empty for any other value.
QString SectionName(SettingsSection section);
// The section of a name, false when the name is none of the six.
bool SectionFromName(const QString &name, SettingsSection &section);

// One value of a multi-key write.
struct SettingsValue
{
    SettingsSection section;
    QString key;
    QString value;
};

// The per-user key/value store under the application key "FUX0809": one
// SQLite database below the XDG configuration directory. Values come back
// exactly as written; a write is durable when WriteSetting returns.
class SettingsStore
{
public:
    // The database at path; defaultPath() when path is empty.
    explicit SettingsStore(const QString &path = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    static QString defaultPath(); // $XDG_CONFIG_HOME (or ~/.config)/fux0809/settings.sqlite

    QString ReadSetting(SettingsSection section, const QString &key, const QString &defaultValue = {}) const;
    // False when the value could not be stored (the disk refused it).
    bool WriteSetting(SettingsSection section, const QString &key, const QString &value);
    // Every value in one transaction: all are stored, or (false) none is,
    // also when the process dies half-way.
    bool WriteSettings(const QList<SettingsValue> &values);

    // What the user must hear about the store, once: that a damaged store
    // was kept aside, or why an existing store cannot be read. Empty when
    // there is nothing (more) to tell. While the store cannot be read every
    // write is refused, so defaults never overwrite the user's values.
    QString takeNotice();
    bool isUnreadable() const;
    // True when any write of this store object was refused: lets a command
    // that writes in several places report failure instead of success.
    bool refusedAnyWrite() const;

    QString path() const;

    // Closes the database, its write-ahead log merged back into the file;
    // the next read or write opens it again.
    void close();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace fux
