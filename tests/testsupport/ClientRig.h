#pragma once

#include "core/AppInfo.h"
#include "data/io/DataServerClient.h"
#include "settings/RuntimeSettings.h"
#include "settings/io/SettingsStore.h"
#include "testsupport/RecordingPrompts.h"
#include "testsupport/TestEnvironment.h"

namespace fux::test {

// A data server client on a private settings store, with recorded message
// boxes and fresh run-time options (a short time-out), for the windows that
// talk to the data server.
struct ClientRig
{
    ClientRig() { settings.ServerTimeoutMs = 5000; }

    // Points "Server"/"Host" at host ("127.0.0.1:PORT").
    void useHost(const QString &host) { store.WriteSetting(SettingsSection::Server, QStringLiteral("Host"), host); }

    TemporaryConfigHome home; // first: the store opens below it
    SettingsStore store;
    RecordingPrompts prompts;
    RuntimeSettingsData settings;
    DataServerClient client{store, prompts, settings};
};

} // namespace fux::test
