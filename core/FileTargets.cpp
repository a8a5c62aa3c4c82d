/*
 * Guards exports against non-regular targets and writes through QSaveFile, so a target is replaced
 * only once all bytes have reached a temporary file.
 */
#include "core/FileTargets.h"

#include <QFileInfo>
#include <QSaveFile>

namespace fux {

bool IsSpecialFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

FileWriteResult WriteFileWhole(const QString &path, const QByteArray &bytes)
{
    if (IsSpecialFile(path))
        return FileWriteResult::SpecialTarget;
    QSaveFile file(path);
    // An uncommitted QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return FileWriteResult::Failed;
    return FileWriteResult::Written;
}

} // namespace fux
