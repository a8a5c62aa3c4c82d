#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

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

namespace windows1252 {

// The character of every code, as a table: texts are converted a character at
// a time, and scrambled ones are full of codes 128..159.
constexpr std::array<char16_t, 256> makeCharacters()
{
    std::array<char16_t, 256> characters{};
    for (int code = 0; code < 256; ++code)
        characters[size_t(code)] = code >= 0x80 && code <= 0x9F ? Windows1252HighRange[size_t(code - 0x80)] : char16_t(code);
    return characters;
}
inline constexpr std::array<char16_t, 256> Characters = makeCharacters();

// The code of every UTF-16 unit up to the code page's last character (U+2122),
// -1 where the code page lacks it: the character table turned round.
inline constexpr char16_t UnitsWithCode = 0x2123;
extern const std::array<int16_t, UnitsWithCode> Codes;

} // namespace windows1252

// The character of code.
constexpr char16_t UnicodeOfWindows1252(unsigned char code)
{
    return windows1252::Characters[code];
}

// The code of unicode; -1 when the code page lacks the character.
inline int Windows1252CodeOf(char16_t unicode)
{
    return unicode < windows1252::UnitsWithCode ? windows1252::Codes[unicode] : -1;
}

// Hands the code of each character of text, in order, to take: "?" for one the
// code page lacks, and one "?" for a character beyond the 16-bit range.
template <typename Take>
void ForEachWindows1252Code(const QString &text, Take &&take)
{
    const QChar *in = text.constData();
    const QChar *const end = in + text.size();
    for (; in != end; ++in) {
        int code = Windows1252CodeOf(in->unicode());
        if (code < 0) {
            // A surrogate pair is one character.
            if (in->isHighSurrogate() && in + 1 != end && in[1].isLowSurrogate())
                ++in;
            code = '?';
        }
        take(uint8_t(code));
    }
}

} // namespace fux
