#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace fux {

// The in-memory copy of the options; the session holds the program's one.
struct RuntimeSettingsData
{
    bool ProxyEnabled = false;
    QString ProxyAddress;
    int32_t ProxyPort = 0; // 0..65535
    QString ProxyUser;
    QString ProxyPassword; // plain text
    int32_t ServerTimeoutMs = 30000;
    bool AutoDownload = true;
    bool AutoUpdateCheck = true;
    std::array<int32_t, 6> UpdateStamp{};
    QString Id;
    QString Id0;
    int16_t Id1 = -1; // -1: not yet known
};

} // namespace fux
