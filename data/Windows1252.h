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

// The code of every character below U+0100, -1 where the code page has another
// character at that code.
constexpr std::array<int16_t, 256> makeLowCodes()
{
    std::array<int16_t, 256> codes{};
    for (int unicode = 0; unicode < 256; ++unicode)
        codes[size_t(unicode)] = int16_t(unicode);
    for (int code = 0x80; code <= 0x9F; ++code) {
        if (Windows1252HighRange[size_t(code - 0x80)] != code)
            codes[size_t(code)] = -1;
    }
    return codes;
}
inline constexpr std::array<int16_t, 256> LowCodes = makeLowCodes();

// The characters above U+00FF in a table of 64 slots, found by a hash the
// compiler picks so that no two share a slot.
struct HighSlot
{
    char16_t unicode = 0;
    uint8_t code = 0;
};
inline constexpr int HighShift = 10;

constexpr unsigned highSlotOf(char16_t unicode, unsigned multiplier)
{
    return ((unsigned(unicode) * multiplier) >> HighShift) & 63u;
}

constexpr unsigned findHighMultiplier()
{
    for (unsigned multiplier = 1; multiplier < 100000; ++multiplier) {
        std::array<bool, 64> taken{};
        bool clash = false;
        for (const char16_t unicode : Windows1252HighRange) {
            if (unicode < 0x100)
                continue;
            const unsigned slot = highSlotOf(unicode, multiplier);
            clash = clash || taken[slot];
            taken[slot] = true;
        }
        if (!clash)
            return multiplier;
    }
    return 0;
}
inline constexpr unsigned HighMultiplier = findHighMultiplier();
static_assert(HighMultiplier != 0, "no clash-free slot hash for the Windows-1252 characters");

constexpr std::array<HighSlot, 64> makeHighSlots()
{
    std::array<HighSlot, 64> table{};
    for (int code = 0x80; code <= 0x9F; ++code) {
        const char16_t unicode = Windows1252HighRange[size_t(code - 0x80)];
        if (unicode >= 0x100)
            table[highSlotOf(unicode, HighMultiplier)] = HighSlot{unicode, uint8_t(code)};
    }
    return table;
}
inline constexpr std::array<HighSlot, 64> HighSlots = makeHighSlots();

} // namespace windows1252

// The character of code.
constexpr char16_t UnicodeOfWindows1252(unsigned char code)
{
    return windows1252::Characters[code];
}

// The code of unicode; -1 when the code page lacks the character.
constexpr int Windows1252CodeOf(char16_t unicode)
{
    if (unicode < 0x100)
        return windows1252::LowCodes[unicode];
    const windows1252::HighSlot &slot = windows1252::HighSlots[windows1252::highSlotOf(unicode, windows1252::HighMultiplier)];
    return slot.unicode == unicode ? slot.code : -1;
}

} // namespace fux
