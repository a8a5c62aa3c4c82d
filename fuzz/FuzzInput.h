#pragma once

#include "core/League.h"
#include "data/Windows1252.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fux::fuzz {

// The bytes as the program meets them: one Windows-1252 character each.
inline QString textOf(const uint8_t *data, size_t size)
{
    return fromWindows1252(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
}

// The first byte picks the league, the rest is the text; the seeds carry the
// league in their first byte.
struct LeagueAndText
{
    LeagueId league = 0;
    QString text;
};

inline LeagueAndText leagueAndText(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    return {LeagueId(data[0] % LeagueCount), textOf(data + 1, size - 1)};
}

// An oracle that does not hold: libFuzzer keeps the input as a crash.
inline void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "oracle failed: %s\n", what);
        std::abort();
    }
}

} // namespace fux::fuzz
