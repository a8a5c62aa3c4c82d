#pragma once

#include <QChar>
#include <QString>

namespace fux {

// "/" separates folders everywhere; "\" only on Windows, elsewhere it is a
// character like any other in a file or folder name.
constexpr bool IsFolderSeparator(QChar c)
{
#ifdef Q_OS_WIN
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
#else
    return c == QLatin1Char('/');
#endif
}

// The separator the program puts after a folder: "\" on Windows, "/" elsewhere.
constexpr QChar NativeFolderSeparator()
{
#ifdef Q_OS_WIN
    return QLatin1Char('\\');
#else
    return QLatin1Char('/');
#endif
}

// Where the last folder separator of path stands; -1 when it has none.
inline qsizetype LastFolderSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (IsFolderSeparator(path.at(i)))
            return i;
    }
    return -1;
}

} // namespace fux
