#pragma once

#include "core/Prompts.h"
#include "core/StatusProgress.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace fux {

class DataServerClient;
class Session;
class SettingsStore;

// Joins the 13 fields of a data file; five characters: Y, S, backslash, "(", a.
inline const QString DataFileSeparator = QStringLiteral("YS\\(a");
inline constexpr int DataFileFieldCount = 13;
// A data file holds six season caches of some 30 kB each; anything far larger is no data file.
inline constexpr qint64 MaxDataFileBytes = 16 * 1024 * 1024;

// Fields 1-6: the stored season caches of leagues 0..5, scrambled as stored.
QString BuildDataFields(const SettingsStore &store);
// Fields 7-13: the start and proxy settings.
QString BuildSettingsFields(const SettingsStore &store);
// The whole file's bytes (Windows-1252, no line end).
QByteArray BuildDataFileContent(const SettingsStore &store);

// The 13 fields of a data file's bytes when every field is well-formed:
// season fields empty or a readable cache, flags "0", "1" or empty, the port
// a number or empty. Nothing otherwise.
std::optional<QStringList> ReadDataFileFields(const QByteArray &bytes);

// Everything up to and including the last "/" or "\"; a path without either
// is its own directory (with "\" appended when shorter than 3 characters).
QString DirectoryPart(const QString &path);
// True when a new file can be created in dir; probes with a fresh unique name
// and never touches an existing file.
bool IsWritableDirectory(const QString &dir);
// True when path names an existing file (not a directory).
bool FileExists(const QString &path);

// Writes the data file at path and reports the outcome to the user; true on success.
bool ExportDataFile(SettingsStore &store, Prompts &prompts, const QString &path);

// Reads and checks the whole file first; only a well-formed file changes the
// store, the session's options and season data (every league reloaded from its
// cache, falling back to the data server). updateData then refreshes the
// main window. Reports the outcome to the user; true on success.
bool ImportDataFile(SettingsStore &store, Prompts &prompts, DataServerClient &client, Session &session,
                    StatusProgress &status, const QString &path, const std::function<void()> &updateData = {});

} // namespace fux
