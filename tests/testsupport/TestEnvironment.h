#pragma once

#include <QString>
#include <QTemporaryDir>

namespace fux::test {

// A private XDG configuration directory for the lifetime of the object, so no
// test touches the user's settings store.
class TemporaryConfigHome
{
public:
    TemporaryConfigHome();
    ~TemporaryConfigHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

// The directory of the real 2008/09 seasons beside the repository, or empty
// when it is absent (tests that need it skip).
QString sharedSeasonsDir();
// The whole text of league N's real season file, as text; empty when absent.
QString realSeasonText(int league);

} // namespace fux::test
