#include "settings/io/SettingsValues.h"

#include "data/ServerProtocol.h"

#include <QRegularExpression>
#include <QUrl>
#include <limits>

namespace fux {

int settingToInt(const QString &text, int defaultValue, int minimum, int maximum)
{
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,10}$"));
    if (!decimal.match(text).hasMatch())
        return defaultValue;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < minimum || value > maximum)
        return defaultValue;
    return int(value);
}

int readIntSetting(const SettingsStore &store, SettingsSection section, const QString &key, int defaultValue,
                   int minimum, int maximum)
{
    const QString text = store.ReadSetting(section, key, QString::number(defaultValue));
    return settingToInt(text, defaultValue, minimum, maximum);
}

bool readFlagSetting(const SettingsStore &store, SettingsSection section, const QString &key, bool defaultValue)
{
    const int value = readIntSetting(store, section, key, defaultValue ? 1 : 0, std::numeric_limits<int16_t>::min(),
                                     std::numeric_limits<int16_t>::max());
    return value == 1;
}

bool isUsableServerHost(const QString &host)
{
    // A name or IPv4 address, or a bracketed IPv6 address, then an optional port.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = pattern.match(host);
    if (!match.hasMatch())
        return false;
    const QString port = match.captured(1);
    if (!port.isEmpty() && (port.toInt() < 1 || port.toInt() > 65535))
        return false;
    // The pattern lets through what only looks like an address ("[::::11]");
    // the address the client builds from it must hold.
    const QUrl url(ServerAddress(host), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

QString readServerHost(const SettingsStore &store)
{
    const QString host = store.ReadSetting(SettingsSection::Server, KeyServerHost, DefaultServerHost).trimmed();
    return isUsableServerHost(host) ? host : DefaultServerHost;
}

} // namespace fux
