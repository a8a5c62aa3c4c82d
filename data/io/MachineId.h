#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace fux {

QString GetAdapterAddress();   // "00-1A-2B-3C-4D-5E", the zero address when none
QString GetComputerNameText(); // at most 15 characters, otherwise empty
int16_t GetOsCode();           // operating system code

// One network interface as the platform lists it; hardwareAddress as Qt gives
// it ("00:1A:2B:3C:4D:5E"). A virtual interface is one the system makes up
// (bridge, tunnel, container link...), with no network card behind it.
struct NetworkAdapter
{
    bool loopback = false;
    QString hardwareAddress;
    QString name;
    bool up = true;
    bool isVirtual = false;
};
// The address of the adapter that stands for the machine, or the zero
// address. Only adapters other than loopback with a six-byte, non-zero
// address count; a card that is up comes first, then a card that is down,
// then virtual ones that are up, then the rest, and among equals the name
// decides: the same adapter from boot to boot, whatever order the system
// lists them in.
QString AdapterAddressFrom(const QList<NetworkAdapter> &adapters);
// The interfaces of this machine, virtual ones told by where the system's
// device tree under sysfsNetDir ("/sys/class/net" on Linux) puts them.
QList<NetworkAdapter> MachineAdapters(const QString &sysfsNetDir = QStringLiteral("/sys/class/net"));
// Whether the interface name lies in the device tree's virtual part; false
// where sysfsNetDir does not know it.
bool IsVirtualAdapter(const QString &sysfsNetDir, const QString &name);
// The name when it has at most 15 characters (up to a NUL), otherwise empty.
QString ComputerNameFrom(const QString &hostName);

// Removes blanks, tabs and NUL characters at both ends.
QString TrimWhite(const QString &text);

// The platform's version record that GetOsCode decides on.
struct OsVersionRecord
{
    bool readable = true;
    int platformKind = 0;
    int major = 0;
    int minor = 0;
    QString serviceText;
    int productType = 0; // 1 = workstation
    int suiteFlags = 0;
};
int16_t OsCodeFor(const OsVersionRecord &record);

} // namespace fux
