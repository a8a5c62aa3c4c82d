#pragma once

#include "core/League.h"

#include <QStringView>
#include <bit>
#include <cstdint>

namespace fux {

// Which slots of a league's club list carry a given name (exact,
// case-sensitive comparison), as a bit mask over slots 0..19. The two empty
// slots of an 18-club league share the empty name, so a mask can hold more
// than one bit. Built once per league: the table computations ask for every
// fixture's two names.
class ClubNameIndex
{
public:
    explicit ClubNameIndex(LeagueId league);

    uint32_t slotsNamed(QStringView name) const
    {
        if (name.isEmpty())
            return m_emptySlots;
        const Bucket &bucket = m_buckets[hash(name)];
        uint32_t found = 0;
        for (int i = 0; i < bucket.count; ++i) {
            const QStringView candidate = m_names[bucket.members[i]];
            if (candidate.size() == name.size()
                && (candidate.data() == name.data() || candidate == name))
                found |= 1u << bucket.members[i];
        }
        return found;
    }

    // Slots with an empty name.
    uint32_t emptySlots() const { return m_emptySlots; }

    // The one slot carrying name; -1 for an empty name, an unknown one, or
    // one that several slots carry.
    int onlySlotNamed(QStringView name) const
    {
        const uint32_t found = name.isEmpty() ? 0 : slotsNamed(name);
        return std::popcount(found) == 1 ? std::countr_zero(found) : -1;
    }

    // The index of a league 0..5; nullptr for any other value.
    static const ClubNameIndex *of(LeagueId league);

private:
    static constexpr int BucketCount = 64;
    struct Bucket
    {
        int8_t count = 0;
        int8_t members[ClubSlots] = {};
    };

    static unsigned hash(QStringView name)
    {
        const qsizetype size = name.size();
        return (unsigned(size) * 37u + name[0].unicode() * 5u + name[size - 1].unicode() * 3u
                + name[size / 2].unicode())
               % BucketCount;
    }

    QString m_names[ClubSlots];
    uint32_t m_emptySlots = 0;
    Bucket m_buckets[BucketCount];
};

} // namespace fux
