#pragma once

#include <QByteArray>
#include <QString>

namespace fux {

// Undoes an extension the save dialog added to one the user typed:
// "x.html.html" -> "x.html", "x.txt.txt" -> "x.txt", "x.htm.htm" -> "x.htm".
QString RepairDoubledExtension(const QString &fileName);

// Writes the export file whole or not at all (temporary file, then rename).
// False with a German message in problem when it cannot be written.
bool WriteHtmlExportFile(const QString &fileName, const QString &html, QString &problem);
// The same for any bytes, such as a fixtures calendar.
bool WriteWholeFile(const QString &fileName, const QByteArray &bytes, QString &problem);

} // namespace fux
