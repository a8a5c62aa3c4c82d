/*
 * Turns a file name from the save dialog into a usable one and writes export bytes to it,
 * converting the outcome of WriteFileWhole into true or into a German message for the user.
 */
#include "reports/HtmlExportFile.h"

#include "reports/HtmlExport.h"

#include "core/FileTargets.h"


namespace fux {

// The number of characters removed is the length of one extension with its dot: 5 for ".html", 4
// for ".txt" or ".htm". Any other name is returned unchanged.
QString RepairDoubledExtension(const QString &fileName)
{
    if (fileName.endsWith(QStringLiteral(".html.html")))
        return fileName.left(fileName.size() - 5);
    if (fileName.endsWith(QStringLiteral(".txt.txt")) || fileName.endsWith(QStringLiteral(".htm.htm")))
        return fileName.left(fileName.size() - 4);
    return fileName;
}

bool WriteHtmlExportFile(const QString &fileName, const QString &html, QString &problem)
{
    // HtmlExportFileBytes does the Windows-1252 encoding and adds the final CR LF before the
    // shared write path.
    return WriteWholeFile(fileName, HtmlExportFileBytes(html), problem);
}

bool WriteWholeFile(const QString &fileName, const QByteArray &bytes, QString &problem)
{
    switch (WriteFileWhole(fileName, bytes)) {
    case FileWriteResult::Written:
        return true;
    case FileWriteResult::SpecialTarget:
        // A device or pipe of that name would be replaced by a regular file.
        problem = QStringLiteral("\"") + fileName
                  + QStringLiteral("\" ist keine gewöhnliche Datei und wird nicht überschrieben. Bitte wählen Sie "
                                   "einen anderen Dateinamen.");
        return false;
    case FileWriteResult::Failed:
        problem = QStringLiteral("Die Datei \"") + fileName
                  + QStringLiteral("\" konnte nicht geschrieben werden.\r\n\r\nBitte prüfen Sie, ob der Ordner "
                                   "existiert, ob Sie dort schreiben dürfen und ob genug Speicherplatz frei ist.");
        return false;
    }
    // Reached only for a result value outside the three handled cases; it counts as failure and
    // leaves problem as it was.
    return false;
}

} // namespace fux
