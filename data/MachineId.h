#pragma once

#include <QString>
#include <cstdint>

namespace fux {

QString GetAdapterAddress();   // "00-1A-2B-3C-4D-5E", the zero address when none
QString GetComputerNameText(); // at most 15 characters, otherwise empty
int16_t GetOsCode();           // operating system code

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
