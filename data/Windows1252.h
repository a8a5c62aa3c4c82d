#pragma once

#include <QByteArray>
#include <QString>

namespace fux {

// The one 8-bit conversion of the program: server texts, cache, data file and
// HTML file. Codes 128..159 map to their Windows-1252 characters; the five
// undefined ones (129, 141, 143, 144, 157) to the control characters of the
// same number, so every code 0..255 round-trips. A character outside
// Windows-1252 becomes "?".
QByteArray toWindows1252(const QString &text);
QString fromWindows1252(const QByteArray &bytes);

} // namespace fux
