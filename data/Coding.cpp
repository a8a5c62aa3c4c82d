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
    for (qsizetype j = 0; j < bytes.size(); ++j) {
        const auto position = static_cast<unsigned char>(j & 0xFF);
        const auto byte = static_cast<unsigned char>(bytes.at(j));
        unsigned char mixed;
        if (keyLength > 0) {
            const auto keyByte = static_cast<unsigned char>(keyBytes.at(j % keyLength));
            mixed = byte ^ position ^ static_cast<unsigned char>(~keyByte);
        } else {
            mixed = static_cast<unsigned char>(~byte) ^ position;
        }
        bytes[j] = char(mixed);
    }
}

QString FlipHighBits(const QString &text)
{
    return fromWindows1252(FlipHighBits(toWindows1252(text)));
}

QByteArray FlipHighBits(const QByteArray &bytes)
{
    QByteArray flipped(bytes);
    for (char &byte : flipped)
        byte = char(static_cast<unsigned char>(byte) ^ 0x80);
    return flipped;
}

} // namespace fux
