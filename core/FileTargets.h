#pragma once

#include <QByteArray>
#include <QString>

namespace fux {

// True when path exists and is no regular file (a device, a pipe, a socket,
// a folder), a symbolic link judged by what it names. Writing a file there
// would replace it or never end, so an export refuses such a target.
bool IsSpecialFile(const QString &path);

enum class FileWriteResult { Written, SpecialTarget, Failed };

// Writes bytes to path whole or not at all: beside the target, then renamed
// over it, so an existing file is either the old one or the complete new one.
// A special target (see IsSpecialFile) is refused and left untouched.
FileWriteResult WriteFileWhole(const QString &path, const QByteArray &bytes);

} // namespace fux
