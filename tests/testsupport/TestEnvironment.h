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

// The real 2008/09 seasons of leagues 0 and 1 that the data server ships.
QString realSeasonsDir();
// The whole text of league N's real season file; empty when it cannot be read.
QString realSeasonText(int league);
// The published final table of real league N (tests/data/final-leagueN.tsv):
// rank, club index, name, played, won, drawn, lost, goals for, goals against,
// goal difference, points, tab-separated, one line per rank.
QString finalTablePath(int league);

} // namespace fux::test
