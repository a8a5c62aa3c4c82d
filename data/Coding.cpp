#include "data/Coding.h"

#include "data/Windows1252.h"

namespace fux {

const QString ScrambleKey = QStringLiteral("513kd$\u00A727)/p;W=H);!`4");

QString ScrambleText(const QString &text)
{
    if (text.isEmpty())
        return text;
    QByteArray bytes = toWindows1252(text);
    XorBytes(bytes, ScrambleKey);
    return fromWindows1252(bytes);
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
