#pragma once

#include <QByteArray>
#include <QString>

namespace fux {

// The key of ScrambleText, the same for every installation.
extern const QString ScrambleKey;

// Keyed, self-inverse scrambling of a text of Windows-1252 characters.
QString ScrambleText(const QString &text);
// The byte step of ScrambleText, in place.
void XorBytes(QByteArray &bytes, const QString &key);
// Toggles the top bit of every character's Windows-1252 code; self-inverse.
QString FlipHighBits(const QString &text);
QByteArray FlipHighBits(const QByteArray &bytes);

} // namespace fux
