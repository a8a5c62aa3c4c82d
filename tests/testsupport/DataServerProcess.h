#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace fux::test {

// A fux-dataserver process on a free loopback port for the lifetime of the
// object.
class DataServerProcess
{
public:
    DataServerProcess() = default;
    ~DataServerProcess();
    DataServerProcess(const DataServerProcess &) = delete;
    DataServerProcess &operator=(const DataServerProcess &) = delete;

    // Starts program with "--port 0" and args and waits until it reports its
    // address; false when it does not come up.
    bool start(const QString &program, const QStringList &args = {});
    void stop();

    QString hostAndPort() const { return m_hostAndPort; } // "127.0.0.1:PORT"
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QString errorText() const { return m_error; }

private:
    QProcess m_process;
    QString m_hostAndPort;
    QString m_error;
};

} // namespace fux::test
