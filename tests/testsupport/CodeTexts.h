#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>

namespace fux::test {

// The bytes 0..255 in order.
inline QByteArray allByteCodes()
{
    QByteArray bytes;
    for (int code = 0; code < 256; ++code)
        bytes.append(char(code));
    return bytes;
}

// A text of the given UTF-16 units, NUL and lone surrogates included.
inline QString textOfUnits(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text.append(QChar(unit));
    return text;
}

} // namespace fux::test
