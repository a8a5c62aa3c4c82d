/*
 * Moves options between the settings store, a StoredOptions value and the run-time settings.
 * ReadStoredOptions turns stored texts into typed options with defaults. WriteStoredOptions puts
 * them back in their normal stored form, writing only the keys whose text differs, and
 * ApplyStoredOptions copies them into RuntimeSettingsData. LoadRuntimeSettings runs
 * ReadStampsAndIdentifier before these steps because the write step also stores settings.Id; in
 * the other order, an Id not yet read from the store would be written over the stored one.
 */
#include "settings/io/StoredOptions.h"

#include "data/Coding.h"
#include "settings/ProxyPort.h"
#include "settings/RuntimeSettings.h"
#include "settings/TimeoutTable.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"

#include <limits>
#include <optional>

namespace fux {

namespace {

// Normal stored form of a flag; readFlagSetting ticks only on the number 1, so "1" and "0" read
// back as written.
QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A start-up that finds the store in order writes nothing: every write is a
// durable commit.
void addIfChanged(QList<SettingsValue> &changed, const SettingsStore &store, SettingsSection section,
                  const QString &key, const QString &value)
{
    // No key is ever written with this value, so getting it back means absent.
    const QString absent = QStringLiteral("\x01absent");
    // The comparison is on text, so a value in another form counts as changed: a stored timeout
    // "01" reads as position 1, is written back as "1", and is rewritten in normal form.
    if (store.ReadSetting(section, key, absent) != value)
        changed.append({section, key, value});
}

} // namespace

StoredOptions ReadStoredOptions(const SettingsStore &store)
{
    StoredOptions options;
    options.ProxyEnabled = readFlagSetting(store, SettingsSection::Proxy, KeyProxyEnabled, false);
    options.AutoDownload = readFlagSetting(store, SettingsSection::Start, KeyAutoDownload, true);
    options.AutoUpdateCheck = readFlagSetting(store, SettingsSection::Start, KeyAutoUpdate, true);
    options.ProxyAddress = store.ReadSetting(SettingsSection::Proxy, KeyProxyAddress);
    options.ProxyPort = store.ReadSetting(SettingsSection::Proxy, KeyProxyPort);
    options.ProxyUser = store.ReadSetting(SettingsSection::Proxy, KeyProxyUser);
    // The password is stored scrambled; options hold the text after ScrambleText, and
    // WriteStoredOptions passes it through ScrambleText again before storing.
    options.ProxyPassword = ScrambleText(store.ReadSetting(SettingsSection::Proxy, KeyProxyPassword));
    // A stored position outside 0..TimeoutEntryCount - 1, such as -1, gives
    // DefaultTimeoutPosition, so the position can index the time-out list and the window's combo
    // box.
    options.TimeoutPosition =
        readIntSetting(store, SettingsSection::Server, KeyTimeout, DefaultTimeoutPosition, 0, TimeoutEntryCount - 1);
    return options;
}

bool WriteStoredOptions(SettingsStore &store, const StoredOptions &options, const RuntimeSettingsData &settings)
{
    QList<SettingsValue> changed;
    addIfChanged(changed, store, SettingsSection::Start, KeyAutoDownload, flagText(options.AutoDownload));
    addIfChanged(changed, store, SettingsSection::Start, KeyAutoUpdate, flagText(options.AutoUpdateCheck));
    // The Id comes from settings, not options: ReadStampsAndIdentifier reads it, and it is stored
    // again here in scrambled form.
    addIfChanged(changed, store, SettingsSection::Start, KeyId, ScrambleText(settings.Id));
    addIfChanged(changed, store, SettingsSection::Proxy, KeyProxyEnabled, flagText(options.ProxyEnabled));
    addIfChanged(changed, store, SettingsSection::Proxy, KeyProxyAddress, options.ProxyAddress);
    addIfChanged(changed, store, SettingsSection::Proxy, KeyProxyPort, options.ProxyPort);
    addIfChanged(changed, store, SettingsSection::Proxy, KeyProxyUser, options.ProxyUser);
    addIfChanged(changed, store, SettingsSection::Proxy, KeyProxyPassword, ScrambleText(options.ProxyPassword));
    addIfChanged(changed, store, SettingsSection::Server, KeyTimeout, QString::number(options.TimeoutPosition));
    // One transaction: the options are stored together or not at all.
    return changed.isEmpty() || store.WriteSettings(changed);
}

void ApplyStoredOptions(const StoredOptions &options, RuntimeSettingsData &settings)
{
    // A port text that ParseProxyPort rejects leaves settings.ProxyPort at its previous value,
    // while the typed text is still stored and shown.
    if (const std::optional<int> port = ParseProxyPort(options.ProxyPort))
        settings.ProxyPort = *port;
    settings.ProxyAddress = options.ProxyAddress;
    settings.ProxyUser = options.ProxyUser;
    settings.ProxyPassword = options.ProxyPassword;
    settings.ProxyEnabled = options.ProxyEnabled;
    settings.AutoDownload = options.AutoDownload;
    settings.AutoUpdateCheck = options.AutoUpdateCheck;
    settings.ServerTimeoutMs = TimeoutMilliseconds(options.TimeoutPosition);
}

void ReadStampsAndIdentifier(const SettingsStore &store, RuntimeSettingsData &settings)
{
    // One stamp per LeagueId 0..5; any 32-bit value is kept, and a missing or non-numeric stamp
    // gives 0.
    for (int league = 0; league < 6; ++league) {
        settings.UpdateStamp[league] =
            readIntSetting(store, SettingsSection::Data, updateStampKey(league), 0,
                           std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
    settings.Id = ScrambleText(store.ReadSetting(SettingsSection::Start, KeyId));
    settings.Id0 = ScrambleText(store.ReadSetting(SettingsSection::Start, KeyId0));
    // An unreadable third part counts as unknown, so the start-up obtains it anew.
    const QString id1 = store.ReadSetting(SettingsSection::Start, KeyId1);
    // Id1 is -1 when the key is empty or when its unscrambled text is no number in the int16_t
    // range, for example "40000".
    settings.Id1 = int16_t(id1.isEmpty() ? -1
                                         : settingToInt(ScrambleText(id1), -1, std::numeric_limits<int16_t>::min(),
                                                        std::numeric_limits<int16_t>::max()));
}

void LoadRuntimeSettings(SettingsStore &store, RuntimeSettingsData &settings)
{
    ReadStampsAndIdentifier(store, settings);
    const StoredOptions options = ReadStoredOptions(store);
    // The write result is ignored: if the store refuses, ApplyStoredOptions still gives the run
    // the options until the program ends.
    WriteStoredOptions(store, options, settings);
    ApplyStoredOptions(options, settings);
}

} // namespace fux
