#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace fux {

QString GetAdapterAddress();   // "00-1A-2B-3C-4D-5E", the zero address when none
QString GetComputerNameText(); // at most 15 characters, otherwise empty
int16_t GetOsCode();           // operating system code

// One network interface as the platform lists it; hardwareAddress as Qt gives
// it ("00:1A:2B:3C:4D:5E").
struct NetworkAdapter
{
    bool loopback = false;
    QString hardwareAddress;
};
// The address of the first non-loopback adapter that has a six-byte one, or the zero address.
QString AdapterAddressFrom(const QList<NetworkAdapter> &adapters);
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
