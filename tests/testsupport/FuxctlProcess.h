#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace fux::test {

// What one run of fuxctl left: exit status (-1 after a crash, -2 when it did
// not finish) and its two outputs as UTF-8 text.
struct FuxctlRun
{
    int exitCode = -2;
    QString out;
    QString err;
};

// Runs the fuxctl at path with args and waits for it, 30 s at most.
inline FuxctlRun RunFuxctlAt(const QString &path, const QStringList &args)
{
    QProcess process;
    process.start(path, args);
    FuxctlRun run;
    if (!process.waitForStarted(30000) || !process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace fux::test
