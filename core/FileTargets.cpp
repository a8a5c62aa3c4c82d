#include "core/FileTargets.h"

#include <QFileInfo>

namespace fux {

bool IsSpecialFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

} // namespace fux
