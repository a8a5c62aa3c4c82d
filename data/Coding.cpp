#include "data/Coding.h"

#include "data/Windows1252.h"

#include <cstdint>
#include <numeric>
#include <vector>

namespace fux {

const QString ScrambleKey = QStringLiteral("513kd$\u00A727)/p;W=H);!`4");

namespace {

// What ScrambleText XORs the code at position j with, (j & 0xFF) ^ ~key[j mod
// key length], for one whole period of j: the scrambling of a character is then
// two table look-ups.
const std::vector<uint8_t> &scrambleMasks()
{
    static const std::vector<uint8_t> masks = [] {
        const QByteArray key = toWindows1252(ScrambleKey);
        const size_t keyLength = size_t(key.size());
        const size_t period = std::lcm(size_t(256), keyLength);
        std::vector<uint8_t> all(period);
        for (size_t j = 0; j < period; ++j)
            all[j] = uint8_t((j & 0xFF) ^ ~uint8_t(key[qsizetype(j % keyLength)]));
        return all;
    }();
    return masks;
}

} // namespace

QString ScrambleText(const QString &text)
{
    if (text.isEmpty())
        return text;
    // toWindows1252, XorBytes and fromWindows1252 in one pass: the season
    // caches run through here at every start.
    const std::vector<uint8_t> &masks = scrambleMasks();
    const size_t period = masks.size();
    QString scrambled(text.size(), Qt::Uninitialized);
    QChar *out = scrambled.data();
    size_t m = 0; // position of the character in the period of the masks
    ForEachWindows1252Code(text, [&](uint8_t code) {
        *out++ = QChar(UnicodeOfWindows1252(uint8_t(code ^ masks[m])));
        if (++m == period)
            m = 0;
    });
    scrambled.truncate(out - scrambled.constData());
    return scrambled;
}

void XorBytes(QByteArray &bytes, const QString &key)
{
    const QByteArray keyBytes = toWindows1252(key);
    const qsizetype keyLength = keyBytes.size();
    const auto *keyData = reinterpret_cast<const unsigned char *>(keyBytes.constData());
    auto *data = reinterpret_cast<unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    if (keyLength == 0) {
        for (qsizetype j = 0; j < size; ++j)
            data[j] = static_cast<unsigned char>(~data[j] ^ (j & 0xFF));
        return;
    }
    for (qsizetype j = 0, k = 0; j < size; ++j) {
        data[j] = static_cast<unsigned char>(data[j] ^ (j & 0xFF) ^ ~keyData[k]);
        if (++k == keyLength)
            k = 0;
    }
}

QString FlipHighBits(const QString &text)
{
    return fromWindows1252(FlipHighBits(toWindows1252(text)));
}

QByteArray FlipHighBits(const QByteArray &bytes)
{
    QByteArray flipped(bytes.size(), Qt::Uninitialized);
    const char *in = bytes.constData();
    char *out = flipped.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(in[i] ^ char(0x80));
    return flipped;
}

} // namespace fux
