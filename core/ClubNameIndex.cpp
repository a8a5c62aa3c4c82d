/*
 * Builds each league's name index once: every slot name is stored and filed by hash into a bucket,
 * and of() hands out the shared per-league copies.
 */
#include "core/ClubNameIndex.h"

#include <array>

namespace fux {

ClubNameIndex::ClubNameIndex(LeagueId league)
{
    for (int slot = 0; slot < ClubSlots; ++slot) {
        m_names[slot] = ClubName(league, slot);
        // Empty names stay out of the buckets, since hashing reads a first character; slotsNamed
        // answers them from this mask instead.
        if (m_names[slot].isEmpty()) {
            m_emptySlots |= 1u << slot;
            continue;
        }
        Bucket &bucket = m_buckets[hash(m_names[slot])];
        bucket.members[bucket.count++] = int8_t(slot);
    }
}

const ClubNameIndex *ClubNameIndex::of(LeagueId league)
{
    static const std::array<ClubNameIndex, LeagueCount> indexes = {
        ClubNameIndex(0), ClubNameIndex(1), ClubNameIndex(2),
        ClubNameIndex(3), ClubNameIndex(4), ClubNameIndex(5),
    };
    if (league < 0 || league >= LeagueCount)
        return nullptr;
    return &indexes[league];
}

} // namespace fux
