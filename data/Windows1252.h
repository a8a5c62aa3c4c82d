#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace fux {

// The one 8-bit conversion of the program: server texts, cache, data file and
// HTML file. Codes 128..159 map to their Windows-1252 characters; the five
// undefined ones (129, 141, 143, 144, 157) to the control characters of the
// same number, so every code 0..255 round-trips. A character outside
// Windows-1252 becomes "?".
QByteArray toWindows1252(const QString &text);
QString fromWindows1252(const QByteArray &bytes);

// Unicode of the codes 128..159. The five codes the code page leaves
// undefined keep their own number, so every byte survives a round trip.
inline constexpr std::array<char16_t, 32> Windows1252HighRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// The character of code.
inline char16_t UnicodeOfWindows1252(unsigned char code)
{
    if (code >= 0x80 && code <= 0x9F)
        return Windows1252HighRange[code - 0x80];
    return char16_t(code);
}

// The code of unicode; -1 when the code page lacks the character. A switch, not a search of the
// table: scrambled texts are full of these characters.
inline int Windows1252CodeOf(char16_t unicode)
{
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return int(unicode);
    switch (unicode) {
    case 0x20AC: return 0x80;
    case 0x0081: return 0x81;
    case 0x201A: return 0x82;
    case 0x0192: return 0x83;
    case 0x201E: return 0x84;
    case 0x2026: return 0x85;
    case 0x2020: return 0x86;
    case 0x2021: return 0x87;
    case 0x02C6: return 0x88;
    case 0x2030: return 0x89;
    case 0x0160: return 0x8A;
    case 0x2039: return 0x8B;
    case 0x0152: return 0x8C;
    case 0x008D: return 0x8D;
    case 0x017D: return 0x8E;
    case 0x008F: return 0x8F;
    case 0x0090: return 0x90;
    case 0x2018: return 0x91;
    case 0x2019: return 0x92;
    case 0x201C: return 0x93;
    case 0x201D: return 0x94;
    case 0x2022: return 0x95;
    case 0x2013: return 0x96;
    case 0x2014: return 0x97;
    case 0x02DC: return 0x98;
    case 0x2122: return 0x99;
    case 0x0161: return 0x9A;
    case 0x203A: return 0x9B;
    case 0x0153: return 0x9C;
    case 0x009D: return 0x9D;
    case 0x017E: return 0x9E;
    case 0x0178: return 0x9F;
    default: return -1;
    }
}

} // namespace fux
