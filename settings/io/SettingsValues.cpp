#include "settings/io/SettingsValues.h"

#include "data/ServerProtocol.h"

#include <algorithm>
#include <QUrl>
#include <limits>

namespace fux {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// from..to of text are 1 to maxDigits decimal digits and nothing else.
bool allDigits(const QString &text, qsizetype from, qsizetype maxDigits)
{
    const qsizetype digits = text.size() - from;
    if (digits < 1 || digits > maxDigits)
        return false;
    for (qsizetype i = from; i < text.size(); ++i) {
        if (!isDigit(text.at(i)))
            return false;
    }
    return true;
}

bool isHostNameCharacter(QChar c)
{
    return isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// A name or IPv4 address: letters, digits, dots and hyphens, beginning and ending with a letter or digit.
bool isHostName(QStringView name)
{
    if (name.isEmpty() || !isHostNameCharacter(name.front()) || !isHostNameCharacter(name.back()))
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return isHostNameCharacter(c) || c == QLatin1Char('.') || c == QLatin1Char('-');
    });
}

// A bracketed IPv6 address: "[" hexadecimal digits, colons and dots "]".
bool isBracketedAddress(QStringView name)
{
    if (name.size() < 3 || name.front() != QLatin1Char('[') || name.back() != QLatin1Char(']'))
        return false;
    return std::all_of(name.begin() + 1, name.end() - 1, [](QChar c) {
        return isDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
               || c == QLatin1Char(':') || c == QLatin1Char('.');
    });
}

} // namespace

int settingToInt(const QString &text, int defaultValue, int minimum, int maximum)
{
    // Optional "-", then 1 to 10 digits, nothing else.
    const qsizetype from = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (!allDigits(text, from, 10))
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
    // The port is what follows the last colon after the name or the closing bracket.
    const qsizetype bracket = host.lastIndexOf(QLatin1Char(']'));
    const qsizetype colon = host.indexOf(QLatin1Char(':'), bracket < 0 ? 0 : bracket);
    const QStringView name = QStringView(host).left(colon < 0 ? host.size() : colon);
    if (!isHostName(name) && !isBracketedAddress(name))
        return false;
    if (colon >= 0) {
        const QString port = host.mid(colon + 1);
        if (!allDigits(port, 0, 5) || port.toInt() < 1 || port.toInt() > 65535)
            return false;
    }
    // The checks let through what only looks like an address ("[::::11]");
    // the address the client builds from it must hold.
    const QUrl url(ServerAddress(host), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

QString readServerHost(const SettingsStore &store)
{
    const QString host = store.ReadSetting(SettingsSection::Server, KeyServerHost, DefaultServerHost).trimmed();
    return isUsableServerHost(host) ? host : DefaultServerHost;
}

TableKind readTableKind(const SettingsStore &store, int league)
{
    return TableKindFromKey(store.ReadSetting(SettingsSection::Start, tableKindKey(league))).value_or(TableKind::Overall);
}

bool writeTableKind(SettingsStore &store, int league, TableKind kind)
{
    return store.WriteSetting(SettingsSection::Start, tableKindKey(league), TableKindKey(kind));
}

} // namespace fux
