#pragma once

#include <QString>

namespace fux {

class SettingsStore;
struct RuntimeSettingsData;

// The options as the options window shows them after loading: each read from
// the store in its normal form, defaults for what is missing or unusable.
struct StoredOptions
{
    bool AutoDownload = true;
    bool AutoUpdateCheck = true;
    bool ProxyEnabled = false;
    QString ProxyAddress;
    QString ProxyPort; // as typed; used only when it is a port number
    QString ProxyUser;
    QString ProxyPassword; // plain text
    int TimeoutPosition = 0; // entry of the time-out list
};

StoredOptions ReadStoredOptions(const SettingsStore &store);

// Writes options (and the scrambled Id of settings) in their stored form;
// values the store already holds in that form are left alone. The changed
// ones go in one transaction; false when the store refused it.
bool WriteStoredOptions(SettingsStore &store, const StoredOptions &options, const RuntimeSettingsData &settings);

// The run-time copy of options, as saving the options window sets it.
void ApplyStoredOptions(const StoredOptions &options, RuntimeSettingsData &settings);

// The data version stamps and the three identifier parts into settings.
void ReadStampsAndIdentifier(const SettingsStore &store, RuntimeSettingsData &settings);

// The start-up's settings load: stamps, options and identifier parts into
// settings, and the options written back in their normal form, as loading the
// options window does, without building the window.
void LoadRuntimeSettings(SettingsStore &store, RuntimeSettingsData &settings);

} // namespace fux
