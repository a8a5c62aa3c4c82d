// The two codecs are their own inverse, and Windows-1252 text keeps every byte.
#include "FuzzInput.h"

#include "data/Coding.h"

using namespace fux;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fromRawData wraps the fuzzer's buffer without copying it.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = fromWindows1252(bytes);
    fuzz::require(toWindows1252(text) == bytes, "Windows-1252 round trip");

    const QString scrambled = ScrambleText(text);
    fuzz::require(scrambled.size() == text.size(), "scrambling changed the length");
    fuzz::require(ScrambleText(scrambled) == text, "scrambling is not its own inverse");

    const QString flipped = FlipHighBits(text);
    fuzz::require(FlipHighBits(flipped) == text, "flipping is not its own inverse");
    // Flipping the bytes must equal flipping the text and then encoding it.
    fuzz::require(FlipHighBits(bytes) == toWindows1252(flipped), "byte and text flipping disagree");

    QByteArray xored = bytes;
    // The copy shares the fuzzer's raw buffer; detach gives it its own storage before XorBytes
    // writes into it.
    xored.detach();
    XorBytes(xored, ScrambleKey);
    XorBytes(xored, ScrambleKey);
    fuzz::require(xored == bytes, "XorBytes is not its own inverse");
    return 0;
}
