/*
 * Gathers what identifies the machine: a network card's hardware address, the host name as a short
 * computer name, and a number for the operating system. The address comes from Qt's interface
 * list, with virtual interfaces also recognised by their place in the sysfs device tree. One
 * candidate is then chosen by a fixed ranking, so the result does not depend on listing order. The
 * OS number comes from a version record run through a table of platform kinds; the record
 * GetOsCode builds names no Windows kind, so it always gives 18.
 */
#include "data/io/MachineId.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>

namespace fux {

namespace {

const QString ZeroAddress = QStringLiteral("00-00-00-00-00-00");
constexpr int MaxComputerNameLength = 15;

// Windows' platform kinds; anything else is a platform of its own.
constexpr int PlatformWin32s = 0;
constexpr int PlatformWindows = 1;
constexpr int PlatformNt = 2;
constexpr int PlatformOther = -1;

constexpr int ProductWorkstation = 1;
constexpr int SuiteEnterprise = 2;
constexpr int SuiteDatacenter = 128;
constexpr int SuitePersonal = 512;

// "00-1A-2B-3C-4D-5E" from a six-byte address, empty from anything else.
QString formatAdapterAddress(const QString &hardwareAddress)
{
    // Qt gives the address colon-separated; anything that is not six parts, such as a longer
    // address, yields empty and so no candidate.
    const QStringList parts = hardwareAddress.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return {};
    QStringList bytes;
    bool allZero = true;
    for (const QString &part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        // The length check rejects parts like "0001" that would otherwise parse to 1.
        if (!ok || part.size() > 2 || value > 0xFF)
            return {};
        allZero = allZero && value == 0;
        // Each byte becomes two upper-case digits, so "a" turns into "0A".
        bytes.append(QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
    }
    // An all-zero address counts as none, so it can never win over a real one.
    return allZero ? QString() : bytes.join(QLatin1Char('-'));
}

bool isTrimmedCharacter(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QChar(0);
}

int16_t windowsFamilyCode(const OsVersionRecord &record)
{
    // Trimmed and upper-cased, so " a " matches "A".
    const QString service = TrimWhite(record.serviceText).toUpper();
    switch (record.minor) {
    case 0:
        if (service == QLatin1String("A"))
            return 1;
        if (service == QLatin1String("B") || service == QLatin1String("C"))
            return 2;
        return 3;
    case 10:
        return service == QLatin1String("A") ? 4 : 5;
    case 90:
        return 6;
    default:
        return 99;
    }
}

int16_t ntFamilyCode(const OsVersionRecord &record)
{
    const bool workstation = record.productType == ProductWorkstation;
    switch (record.major) {
    case 3:
        return 7;
    case 4: {
        const QString service = TrimWhite(record.serviceText);
        // For major 4 only the last character of the service text decides: "Service Pack 6" gives
        // 8 or 9 by product type, and an empty text gives 10.
        const QChar last = service.isEmpty() ? QChar() : service.back();
        if (last >= QLatin1Char('6') && last <= QLatin1Char('9'))
            return workstation ? 8 : 9;
        return 10;
    }
    case 5:
        if (record.minor == 0) {
            if (workstation)
                return 11;
            // The enterprise bit is tested before the datacenter bit, so a record with both gives
            // 12.
            if (record.suiteFlags & SuiteEnterprise)
                return 12;
            return (record.suiteFlags & SuiteDatacenter) ? 13 : 14;
        }
        if (record.minor == 1 && workstation)
            return (record.suiteFlags & SuitePersonal) ? 15 : 16;
        return 17;
    default:
        return 18;
    }
}

} // namespace

QString AdapterAddressFrom(const QList<NetworkAdapter> &adapters)
{
    struct Candidate
    {
        int rank;
        QString name;
        QString address;
    };
    QList<Candidate> candidates;
    for (const NetworkAdapter &adapter : adapters) {
        if (adapter.loopback)
            continue;
        const QString address = formatAdapterAddress(adapter.hardwareAddress);
        if (!address.isEmpty())
            candidates.append({(adapter.isVirtual ? 2 : 0) + (adapter.up ? 0 : 1), adapter.name, address});
    }
    if (candidates.isEmpty())
        return ZeroAddress;
    const auto best = std::min_element(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        // Equal ranks fall to the smaller name, e.g. "eth0" before "eth1".
        return a.rank != b.rank ? a.rank < b.rank : a.name < b.name;
    });
    return best->address;
}

bool IsVirtualAdapter(const QString &sysfsNetDir, const QString &name)
{
    if (name.isEmpty())
        return false;
    // canonicalFilePath follows the sysfs link and is empty for an unknown name, so such a name is
    // not virtual.
    const QString device = QFileInfo(QDir(sysfsNetDir).filePath(name)).canonicalFilePath();
    return device.contains(QLatin1String("/devices/virtual/"));
}

QList<NetworkAdapter> MachineAdapters(const QString &sysfsNetDir)
{
    QList<NetworkAdapter> adapters;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = networkInterface.flags();
        const bool isVirtual = networkInterface.type() == QNetworkInterface::Virtual
                               || IsVirtualAdapter(sysfsNetDir, networkInterface.name());
        adapters.append({flags.testFlag(QNetworkInterface::IsLoopBack), networkInterface.hardwareAddress(),
                         networkInterface.name(), flags.testFlag(QNetworkInterface::IsUp), isVirtual});
    }
    return adapters;
}

QString ComputerNameFrom(const QString &hostName)
{
    const qsizetype nul = hostName.indexOf(QChar(0));
    // The name is cut at the first NUL before the length check, so a 22-character host name gives
    // empty rather than a truncated name.
    const QString name = nul < 0 ? hostName : hostName.left(nul);
    return name.size() <= MaxComputerNameLength ? name : QString();
}

QString GetAdapterAddress()
{
    return AdapterAddressFrom(MachineAdapters());
}

QString GetComputerNameText()
{
    return ComputerNameFrom(QSysInfo::machineHostName());
}

int16_t GetOsCode()
{
    // Not Windows: the table's code for any other platform kind.
    OsVersionRecord record;
    record.platformKind = PlatformOther;
    return OsCodeFor(record);
}

QString TrimWhite(const QString &text)
{
    qsizetype end = text.size();
    // All-blank text ends with end at 0, so the result is empty.
    while (end > 0 && isTrimmedCharacter(text.at(end - 1)))
        --end;
    qsizetype start = 0;
    while (start < end && isTrimmedCharacter(text.at(start)))
        ++start;
    return text.mid(start, end - start);
}

int16_t OsCodeFor(const OsVersionRecord &record)
{
    // An unreadable record gives 99, the same number as an unknown minor version on
    // PlatformWindows.
    if (!record.readable)
        return 99;
    switch (record.platformKind) {
    case PlatformWin32s:
        return 0;
    case PlatformWindows:
        return windowsFamilyCode(record);
    case PlatformNt:
        return ntFamilyCode(record);
    default:
        return 18;
    }
}

} // namespace fux
