/*
 * Converts between QString and Windows-1252 bytes. Encoding goes through the header's
 * per-character walk and the reverse table built here at compile time, and decoding goes through
 * the forward character table, one UTF-16 unit per byte.
 */
#include "data/Windows1252.h"

namespace fux {

namespace windows1252 {

namespace {

constexpr std::array<int16_t, UnitsWithCode> makeCodes()
{
    std::array<int16_t, UnitsWithCode> codes{};
    codes.fill(-1);
    // Each of the 256 codes writes its own character's slot, so every unit the table holds gets
    // its code and all other units stay -1.
    for (int code = 0; code < 256; ++code)
        codes[Characters[size_t(code)]] = int16_t(code);
    return codes;
}

} // namespace

constexpr std::array<int16_t, UnitsWithCode> Codes = makeCodes();

} // namespace windows1252

QByteArray toWindows1252(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    ForEachWindows1252Code(text, [&out](uint8_t code) { *out++ = char(code); });
    // A surrogate pair yields one byte for two units, so fewer bytes may have been written than
    // the buffer holds.
    bytes.truncate(out - bytes.constData());
    return bytes;
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(UnicodeOfWindows1252(in[i]));
    return text;
}

} // namespace fux
