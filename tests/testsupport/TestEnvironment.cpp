/*
 * Redirects XDG_CONFIG_HOME to a temporary directory while a TemporaryConfigHome exists, and
 * restores or unsets it afterwards. The other functions build test data paths from build-time
 * macros and read a real season file whole.
 */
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
    // A variable that was set but empty is restored as empty, not unset.
    if (m_hadPrevious)
        qputenv("XDG_CONFIG_HOME", m_previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString realSeasonsDir()
{
    return QStringLiteral(FUX_REAL_SEASONS);
}

QString finalTablePath(int league)
{
    return QStringLiteral(FUX_TEST_DATA "/final-league%1.tsv").arg(league);
}

QString realSeasonText(int league)
{
    QFile file(realSeasonsDir() + QStringLiteral("/league%1.txt").arg(league));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The season files hold digits and separators only.
    return QString::fromLatin1(file.readAll()).trimmed();
}

} // namespace fux::test
