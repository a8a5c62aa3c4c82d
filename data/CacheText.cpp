#include "data/CacheText.h"

#include <QStringList>
#include <array>
#include <cstring>
#include <vector>

namespace fux {

namespace {

constexpr int CacheRecords = MatchdaySlots * MatchSlots;

bool isLeague(LeagueId league)
{
    return league >= 0 && league < LeagueCount;
}

constexpr int FieldsPerRecord = 6;

// Splits the record that starts at next into its first six fields (fields
// beyond the sixth are not looked at) and returns where the record after it
// starts; nullptr when the record has fewer than six. Records are parted by
// "|", fields by ";". One pass, no allocation.
const QChar *splitRecord(const QChar *next, const QChar *const end, std::array<QStringView, FieldsPerRecord> &fields)
{
    const QChar *start = next;
    int field = 0;
    for (const QChar *at = next;; ++at) {
        if (at == end || *at == QLatin1Char('|')) {
            if (field < FieldsPerRecord - 1)
                return nullptr;
            if (field == FieldsPerRecord - 1)
                fields[size_t(field)] = QStringView(start, at);
            return at == end ? end : at + 1;
        }
        if (*at == QLatin1Char(';') && field < FieldsPerRecord) {
            fields[size_t(field++)] = QStringView(start, at);
            start = at + 1;
        }
    }
}

// A goal count: the cache holds plain decimals, which are read here directly;
// anything else is read as QString reads a short.
int16_t goalsOf(QStringView field, bool *ok)
{
    const qsizetype size = field.size();
    const bool negative = size > 1 && field.front() == QLatin1Char('-');
    const qsizetype first = negative ? 1 : 0;
    if (size == 0 || size - first > 4)
        return field.toShort(ok);
    int value = 0;
    for (qsizetype i = first; i < size; ++i) {
        const char16_t digit = field[i].unicode();
        if (digit < u'0' || digit > u'9')
            return field.toShort(ok);
        value = value * 10 + (digit - u'0');
    }
    *ok = true;
    return int16_t(negative ? -value : value);
}

// Each distinct text of a cache kept once and shared: a club plays some thirty
// matches, a kick-off time holds for several. Open addressing; each slot keeps
// its text's hash, so that texts are compared only where the hashes agree.
class SharedTexts
{
public:
    SharedTexts() : m_slots(InitialSlots) {}

    const QString &get(QStringView text)
    {
        const uint32_t hash = hashOf(text);
        const size_t mask = m_slots.size() - 1;
        size_t slot = hash & mask;
        for (; !m_slots[slot].text.isNull(); slot = (slot + 1) & mask) {
            const Slot &entry = m_slots[slot];
            if (entry.hash == hash && entry.text.size() == text.size()
                && std::memcmp(entry.text.constData(), text.data(), size_t(text.size()) * sizeof(QChar)) == 0)
                return entry.text;
        }
        if (2 * (m_count + 1) > m_slots.size()) {
            grow();
            return get(text);
        }
        ++m_count;
        // A null slot is a free one; an empty field is kept as an empty, non-null text.
        m_slots[slot] = Slot{text.isEmpty() ? QString(QLatin1String("")) : text.toString(), hash};
        return m_slots[slot].text;
    }

private:
    static constexpr size_t InitialSlots = 256;

    struct Slot
    {
        QString text;
        uint32_t hash = 0;
    };

    // Four characters at a time: the texts are a dozen characters or two.
    static uint32_t hashOf(QStringView text)
    {
        const QChar *at = text.data();
        qsizetype left = text.size();
        uint64_t hash = uint64_t(left) * 0x9E3779B97F4A7C15ull;
        const auto mix = [&hash](uint64_t word) {
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        };
        for (; left >= 4; left -= 4, at += 4) {
            uint64_t word;
            std::memcpy(&word, at, 8);
            mix(word);
        }
        if (left > 0) {
            // The last one to three characters.
            uint64_t word = 0;
            for (qsizetype i = 0; i < left; ++i)
                word |= uint64_t(at[i].unicode()) << (16 * i);
            mix(word);
        }
        return uint32_t(hash);
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (Slot &entry : old) {
            if (entry.text.isNull())
                continue;
            size_t slot = entry.hash & mask;
            while (!m_slots[slot].text.isNull())
                slot = (slot + 1) & mask;
            m_slots[slot] = std::move(entry);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

} // namespace

QString BuildCacheText(const SeasonData &season, LeagueId league)
{
    QString text;
    text.reserve(CacheRecords * 48);
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot) {
            const Match &match = season(slot, league, day);
            if (day != 0 || slot != 0)
                text.append(QLatin1Char('|'));
            text.append(match.Played ? QLatin1String("Wahr;") : QLatin1String("Falsch;"));
            text.append(match.KickOff).append(QLatin1Char(';'));
            text.append(QString::number(match.AwayGoals)).append(QLatin1Char(';'));
            text.append(QString::number(match.HomeGoals)).append(QLatin1Char(';'));
            text.append(match.Away).append(QLatin1Char(';')).append(match.Home);
        }
    }
    return text;
}

std::optional<LeagueMatches> ParseLeagueCacheText(const QString &text)
{
    // Views into text: only the three texts a match keeps are copied.
    const QChar *next = text.constData();
    const QChar *const end = next + text.size();
    std::optional<LeagueMatches> matches(std::in_place, CacheRecords);
    std::array<QStringView, FieldsPerRecord> fields;
    SharedTexts texts;
    for (int record = 0; record < CacheRecords; ++record) {
        // An empty record (or none left) has too few fields.
        next = splitRecord(next, end, fields);
        if (!next)
            return std::nullopt;
        bool awayOk = false;
        bool homeOk = false;
        Match &match = (*matches)[size_t(record)];
        match.Played = fields.at(0) == QLatin1String("Wahr");
        match.KickOff = texts.get(fields.at(1));
        match.AwayGoals = goalsOf(fields.at(2), &awayOk);
        match.HomeGoals = goalsOf(fields.at(3), &homeOk);
        match.Away = texts.get(fields.at(4));
        match.Home = texts.get(fields.at(5));
        if (!awayOk || !homeOk)
            return std::nullopt;
    }
    return matches;
}

void PutLeague(SeasonData &season, LeagueId league, LeagueMatches &&matches)
{
    for (int day = 0; day < MatchdaySlots; ++day) {
        for (int slot = 0; slot < MatchSlots; ++slot)
            season(slot, league, day) = std::move(matches[size_t(day * MatchSlots + slot)]);
    }
}

std::optional<SeasonData> ParseCacheText(const QString &text, LeagueId league)
{
    if (!isLeague(league))
        return std::nullopt;
    std::optional<LeagueMatches> matches = ParseLeagueCacheText(text);
    if (!matches)
        return std::nullopt;
    std::optional<SeasonData> season(std::in_place);
    PutLeague(*season, league, std::move(*matches));
    return season;
}

} // namespace fux
