#include "data/Windows1252.h"

namespace fux {

namespace windows1252 {

namespace {

constexpr std::array<int16_t, UnitsWithCode> makeCodes()
{
    std::array<int16_t, UnitsWithCode> codes{};
    codes.fill(-1);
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
    const QChar *in = text.constData();
    const QChar *const end = in + text.size();
    qsizetype written = 0;
    for (; in != end; ++in) {
        const char16_t unicode = in->unicode();
        if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF)) {
            out[written++] = char(unicode);
            continue;
        }
        // A character beyond the 16-bit range is one character: one "?".
        if (in->isHighSurrogate() && in + 1 != end && in[1].isLowSurrogate())
            ++in;
        const int code = Windows1252CodeOf(unicode);
        out[written++] = code < 0 ? '?' : char(code);
    }
    bytes.truncate(written);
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
