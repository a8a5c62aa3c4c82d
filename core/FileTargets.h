#pragma once

#include <QString>

namespace fux {

// True when path exists and is no regular file (a device, a pipe, a socket,
// a folder), a symbolic link judged by what it names. Writing a file there
// would replace it or never end, so an export refuses such a target.
bool IsSpecialFile(const QString &path);

} // namespace fux
