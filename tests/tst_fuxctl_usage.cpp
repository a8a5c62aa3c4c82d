/*
 * Runs fuxctl with help, version, no command and an unknown command, and checks the exit status
 * and how stdout and stderr begin. Any Qt warning during a row fails it.
 */
#include "testsupport/FuxctlProcess.h"
#include "core/AppInfo.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// Runs the fuxctl this test was built with.
fux::test::FuxctlRun fuxctl(const QStringList &args)
{
    return fux::test::RunFuxctlAt(QStringLiteral(FUXCTL_PATH), args);
}

} // namespace

class FuxctlUsageTest final : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every row. The ".*" pattern turns any warning into a failure.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void answersLikeACommandLineTool_data();
    void answersLikeACommandLineTool();
};

void FuxctlUsageTest::answersLikeACommandLineTool_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out"); // the start of stdout
    QTest::addColumn<QString>("err"); // the start of stderr
    const QString usage = QStringLiteral("Aufruf: fuxctl BEFEHL [OPTIONEN]\n");
    // The expected version line is built from the program's own ProgramVersion, so it follows the
    // build.
    const QString version = QStringLiteral("fuxctl ") + fux::ProgramVersion + QLatin1Char('\n');
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0 << usage << QString();
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0 << version << QString();
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << 0 << version << QString();
    QTest::newRow("nothing") << QStringList{} << 2 << QString() << usage;
    QTest::newRow("unknown command") << QStringList{QStringLiteral("tabelle")} << 2 << QString()
                                     << QStringLiteral("fuxctl: unbekannter Befehl \"tabelle\"\n") + usage;
}

void FuxctlUsageTest::answersLikeACommandLineTool()
{
    // --help and --version answer on stdout with status 0; no or an unknown command gets the overview on stderr and status 2.
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const fux::test::FuxctlRun run = fuxctl(args);
    QCOMPARE(run.exitCode, exitCode);
    // An empty expectation means the stream must be empty; otherwise the stream only has to start
    // with it.
    QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), qPrintable(run.out));
    QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err), qPrintable(run.err));
    // Only --help is checked for every command's indented usage line, ending with the help/version
    // line; -h only has to start with the usage line.
    if (args.value(0) == QLatin1String("--help")) {
        for (const char *command : {"cache", "chart", "download", "export", "import", "own", "table"})
            QVERIFY2(run.out.contains(QStringLiteral("\n  fuxctl %1 ").arg(QLatin1String(command))), command);
        QVERIFY(run.out.endsWith(QStringLiteral("\n  fuxctl --help | --version\n")));
    }
}

QTEST_GUILESS_MAIN(FuxctlUsageTest)
#include "tst_fuxctl_usage.moc"
