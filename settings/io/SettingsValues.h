#pragma once

#include "core/TableKind.h"
#include "settings/io/SettingsStore.h"

#include <QString>

namespace fux {

// Key names of the store. n is a LeagueId 0..5.
inline const QString KeyLeague = QStringLiteral("liga");            // "Start"
inline const QString KeyAutoDownload = QStringLiteral("autodl");    // "Start"
inline const QString KeyAutoUpdate = QStringLiteral("autoup");      // "Start"
inline const QString KeyId = QStringLiteral("id");                  // "Start", scrambled
inline const QString KeyId0 = QStringLiteral("id0");                // "Start", scrambled
inline const QString KeyId1 = QStringLiteral("id1");                // "Start", scrambled
inline const QString KeyProxyEnabled = QStringLiteral("en");        // "Proxy"
inline const QString KeyProxyAddress = QStringLiteral("Address");   // "Proxy"
inline const QString KeyProxyPort = QStringLiteral("Port");         // "Proxy"
inline const QString KeyProxyUser = QStringLiteral("User");         // "Proxy"
inline const QString KeyProxyPassword = QStringLiteral("Pass");     // "Proxy", scrambled
inline const QString KeyTimeout = QStringLiteral("Timeout");        // "Server"
inline const QString KeyServerHost = QStringLiteral("Host");        // "Server"
inline QString seasonCacheKey(int league) { return QStringLiteral("08%1").arg(league); }   // "Data", scrambled
inline QString updateStampKey(int league) { return QStringLiteral("08u%1").arg(league); } // "Data"
inline const QString KeyExactRanks = QStringLiteral("exakt");    // "HTML": the statistics window computes exactly
inline QString tableKindKey(int league) { return QStringLiteral("art%1").arg(league); }  // "Start": gesamt, heim, ...
inline QString favouriteKey(int league) { return QStringLiteral("fav%1").arg(league); }   // "HTML"

// A stored number as decimal text: optional "-", digits, nothing else. A text
// that is no such number, or one outside minimum..maximum, gives defaultValue.
int settingToInt(const QString &text, int defaultValue, int minimum, int maximum);

// The number stored under section/key, falling back to defaultValue when the
// key is missing, not a number or out of range.
int readIntSetting(const SettingsStore &store, SettingsSection section, const QString &key, int defaultValue,
                   int minimum, int maximum);

// A check box state: only the number 1 is ticked; a text that is no 16-bit
// number gives defaultValue.
bool readFlagSetting(const SettingsStore &store, SettingsSection section, const QString &key, bool defaultValue);

// "Server"/"Host": a host name or address with an optional ":port"; the bundled
// data server when missing or unusable.
QString readServerHost(const SettingsStore &store);
bool isUsableServerHost(const QString &host);

// The table kind remembered for league; the overall table when none or an
// unknown one is stored.
TableKind readTableKind(const SettingsStore &store, int league);
bool writeTableKind(SettingsStore &store, int league, TableKind kind);

} // namespace fux
