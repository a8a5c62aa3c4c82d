#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace fux::test {

TemporaryConfigHome::TemporaryConfigHome()
    : m_previous(qgetenv("XDG_CONFIG_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
}

TemporaryConfigHome::~TemporaryConfigHome()
{
    if (m_hadPrevious)
        qputenv("XDG_CONFIG_HOME", m_previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString sharedSeasonsDir()
{
#ifdef FUX_SHARED_SEASONS
    const QString dir = QStringLiteral(FUX_SHARED_SEASONS);
#else
    const QString dir;
#endif
    return QDir(dir).exists(QStringLiteral("league0.txt")) ? QDir(dir).absolutePath() : QString();
}

QString realSeasonText(int league)
{
    const QString dir = sharedSeasonsDir();
    if (dir.isEmpty())
        return {};
    QFile file(dir + QStringLiteral("/league%1.txt").arg(league));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The season files hold digits and separators only.
    return QString::fromLatin1(file.readAll()).trimmed();
}

} // namespace fux::test
