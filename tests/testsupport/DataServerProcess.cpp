#include "testsupport/DataServerProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace fux::test {

DataServerProcess::~DataServerProcess()
{
    stop();
}

bool DataServerProcess::start(const QString &program, const QStringList &args)
{
    stop();
    m_process.setProgram(program);
    m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + args);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    static const QRegularExpression ready(QStringLiteral("listening on (127\\.0\\.0\\.1:\\d+)"));
    QByteArray output;
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        // Waits at least 1 ms, so an almost expired deadline never passes 0; output accumulates,
        // so a line split over several reads still matches.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        output += m_process.readAllStandardOutput();
        const QRegularExpressionMatch match = ready.match(QString::fromUtf8(output));
        if (match.hasMatch()) {
            m_hostAndPort = match.captured(1);
            return true;
        }
    }
    // Standard error is added to show why the server did not report an address.
    m_error = QStringLiteral("no address reported: ") + QString::fromUtf8(output + m_process.readAllStandardError());
    stop();
    return false;
}

void DataServerProcess::stop()
{
    // Kills rather than asking the process to end, and waits up to 5 s for it to finish before a
    // new start.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    m_hostAndPort.clear();
}

} // namespace fux::test
