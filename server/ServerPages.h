#pragma once

#include <QByteArray>
#include <QString>

namespace fux {

// Texts and pages of the data server, as Windows-1252 bytes.

// The news line when none is given on the command line.
extern const QString DefaultNewsText;

// The version history, newest first, every line ending in a line feed alone.
// A newest version other than the program's own gets an entry of its own.
QByteArray VersionHistoryText(const QString &latestVersion);

// The program's home page, its download page and its error report page.
QByteArray HomePage(const QString &latestVersion);
QByteArray DownloadPage(const QString &latestVersion);
QByteArray ReportPage();

// Every unknown address and every malformed request gets this page; the
// program recognises it by NotFoundText.
QByteArray NotFoundPage();

} // namespace fux
