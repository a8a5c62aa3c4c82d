// The data file: a file that is read gives thirteen fields that are its text,
// whose season caches load and whose settings are of their form.
#include "FuzzInput.h"

#include "data/CacheText.h"
#include "data/Coding.h"
#include "exchange/io/DataFile.h"

using namespace fux;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Wraps the fuzzer's buffer without copying it.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QStringList> fields = ReadDataFileFields(bytes);
    if (!fields)
        return 0;
    fuzz::require(fields->size() == DataFileFieldCount, "not thirteen fields");
    // The fields joined again must give back the decoded text exactly, so the reader neither drops
    // nor changes a character.
    fuzz::require(fields->join(DataFileSeparator) == fromWindows1252(bytes), "fields are not the file's text");
    // Fields 0 to 5 hold the leagues' caches in scrambled form, so a non-empty one must parse for
    // its league once unscrambled.
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        if (!fields->at(league).isEmpty())
            fuzz::require(ParseCacheText(ScrambleText(fields->at(league)), league).has_value(), "a cache that does not load");
    }
    // Fields 6 to 8 are flags and fields 9 to 11 proxy texts; field 12 is not checked here.
    for (int i = 6; i < 9; ++i) {
        const QString &flag = fields->at(i);
        fuzz::require(flag.isEmpty() || flag == QLatin1String("0") || flag == QLatin1String("1"), "a flag of another form");
    }
    for (int i = 9; i < 12; ++i) {
        const QString &text = fields->at(i);
        fuzz::require(text.size() <= 255, "a proxy text over 255 characters");
        for (const QChar c : text)
            fuzz::require(c.category() != QChar::Other_Control, "a control character in a proxy text");
    }
    return 0;
}
