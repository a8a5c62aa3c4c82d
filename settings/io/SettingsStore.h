#pragma once

#include <QString>
#include <memory>

namespace fux {

enum class SettingsSection { HTML = 0, Start = 1, Data = 2, Proxy = 3, Server = 4, Own = 5 };

// "HTML", "Start", "Data", "Proxy", "Server", "Own"; empty for any other value.
QString SectionName(SettingsSection section);
// The section of a name, false when the name is none of the six.
bool SectionFromName(const QString &name, SettingsSection &section);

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

    QString path() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace fux
