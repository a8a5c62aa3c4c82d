/*
 * Builds the Debian package once with cpack, lists its regular files with dpkg-deb and unpacks it
 * with dpkg -x into a temporary root. Most later tests read that listing (m_contents) or the
 * unpacked tree through unpacked(), so initTestCase must succeed before anything else means
 * anything. The checks cover control fields and dependencies, installed files and modes, file
 * placement, shipped seasons, the absence of build paths, icons, the desktop entry, metainfo, man
 * pages and the systemd user unit. The unpacked tools, server and program are then run against
 * each other. External programs all go through runProgram, which collects exit code, stdout and
 * stderr.
 */
#include "core/AppInfo.h"
#include "data/ServerProtocol.h"
#include "testsupport/DataServerProcess.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

using namespace fux;

namespace {

// This is the base name of the desktop entry, metainfo and icon files, and the value expected in
// their Icon, id and launchable fields.
const QString AppId = QStringLiteral("example.fux_rasenschau.fux0809");

// exitCode stays -1 when the program could not start, timed out or crashed, so a check for 0 fails
// in each of those cases.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Input is written and stdin closed before waiting, so a program that reads stdin sees its end
// instead of blocking until the timeout.
Run runProgram(const QString &program, const QStringList &args,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), const QByteArray &input = {})
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    Run run;
    if (!process.waitForStarted(30000)) {
        run.err = process.errorString();
        return run;
    }
    process.write(input);
    process.closeWriteChannel();
    // After 120 s the child is killed and given 5 s to go. The result then carries "timed out" and
    // no output.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        run.err = QStringLiteral("timed out");
        return run;
    }
    // A crash yields -1 even if the process left a status behind.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A missing or unreadable file yields an empty array, which callers check against when they need
// content.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    // Any "[...]" line switches groups, so keys are only taken while inside [Desktop Entry]. The
    // key is the text before the first '=' and the value is all the rest, so "Exec=a=b" gives Exec
    // -> "a=b". A repeated key keeps its last value.
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString &line : QString::fromUtf8(fileBytes(path)).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

} // namespace

// The Debian package made by cpack, looked at with dpkg's tools and run from
// a temporary root it is unpacked into.
class PackageTest final : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests and builds the package every other test looks at.
    void initTestCase();
    // Any Qt warning during a test fails it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void controlFields_data();
    void controlFields();
    void dependsOnTheRuntime_data();
    void dependsOnTheRuntime();
    void holdsTheInstalledFiles_data();
    void holdsTheInstalledFiles();
    void everythingLiesBelowUsr();
    void shipsTheRealSeasons();
    void namesNoBuildTree();
    void iconsHaveTheirSizes_data();
    void iconsHaveTheirSizes();
    void desktopEntryIsValid();
    void metainfoIsValid();
    void manPagesCoverTheirTool_data();
    void manPagesCoverTheirTool();
    void userUnitRunsTheServerOnTheDefaultAddress();
    void userUnitPassesSystemdAnalyze();
    void unpackedToolsAnswerHelpAndVersion_data();
    void unpackedToolsAnswerHelpAndVersion();
    void unpackedServerFindsItsSeasons();
    void unpackedToolDownloadsTheRealTable();
    void unpackedProgramLoadsEveryLeague();

private:
    // Maps a package path such as "usr/bin/fuxctl" into the temporary root the package was
    // unpacked into.
    QString unpacked(const QString &path) const { return m_root.filePath(path); }

    // The .deb is written into m_out and unpacked into m_root; both directories are removed with
    // the test object.
    QTemporaryDir m_out;
    QTemporaryDir m_root;
    QString m_deb;
    QStringList m_contents; // "./usr/..." paths of regular files
};

void PackageTest::initTestCase()
{
    // cpack builds the package into a temporary folder, which dpkg -x unpacks into a temporary root.
    QVERIFY(m_out.isValid() && m_root.isValid());
    // The architecture is part of the .deb file name cpack produces.
    const Run arch = runProgram(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    QCOMPARE(arch.exitCode, 0);
    const Run cpack = runProgram(QStringLiteral(FUX_CPACK_COMMAND),
                                 {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                  QStringLiteral(FUX_CPACK_CONFIG), QStringLiteral("-B"), m_out.path()});
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.out + cpack.err));
    // Gives fux0809_<version>_<arch>.deb; trimmed() drops dpkg's trailing newline.
    m_deb = m_out.filePath(QStringLiteral("fux0809_%1_%2.deb").arg(ProgramVersion, arch.out.trimmed()));
    QVERIFY2(QFile::exists(m_deb), qPrintable(cpack.out));

    const Run list = runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_deb});
    QCOMPARE(list.exitCode, 0);
    // The listing is tar-like, and only lines whose mode starts with '-' (regular files) are kept,
    // taking the last space-separated field as the path. Directories and links are left out.
    for (const QString &line : list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('-')))
            m_contents << line.section(QLatin1Char(' '), -1);
    }
    const Run unpack = runProgram(QStringLiteral("dpkg"), {QStringLiteral("-x"), m_deb, m_root.path()});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.err));
}

void PackageTest::controlFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("Package") << QStringLiteral("Package") << QStringLiteral("^fux0809$");
    QTest::newRow("Version") << QStringLiteral("Version")
                             << QStringLiteral("^%1$").arg(QRegularExpression::escape(ProgramVersion));
    QTest::newRow("Architecture") << QStringLiteral("Architecture")
                                  << QStringLiteral("^(amd64|arm64|i386|armhf|ppc64el|s390x|riscv64)$");
    QTest::newRow("Maintainer") << QStringLiteral("Maintainer") << QStringLiteral("^.+ <.+@.+>$");
    QTest::newRow("Section") << QStringLiteral("Section") << QStringLiteral("^\\S+$");
    QTest::newRow("Description in German") << QStringLiteral("Description") << QStringLiteral("Fußball");
    QTest::newRow("Installed-Size") << QStringLiteral("Installed-Size") << QStringLiteral("^[1-9][0-9]*$");
}

void PackageTest::controlFields()
{
    // dpkg-deb reads the control fields the package must carry.
    QFETCH(QString, field);
    QFETCH(QString, pattern);
    const Run run = runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_deb, field});
    QCOMPARE(run.exitCode, 0);
    // The patterns are anchored where the whole value must match. The German description only has
    // to contain the word.
    const QString value = run.out.trimmed();
    QVERIFY2(QRegularExpression(pattern).match(value).hasMatch(), qPrintable(field + QStringLiteral(": ") + value));
}

void PackageTest::dependsOnTheRuntime_data()
{
    QTest::addColumn<QString>("package");
    // Found by dpkg-shlibdeps in the programs.
    for (const char *library : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6",
                                "libqt6sql6", "libqt6printsupport6", "libqt6httpserver6"})
        QTest::newRow(library) << QString::fromLatin1(library);
    // Loaded by Qt at run time or drawn with; no linker sees them.
    for (const char *plugin : {"libqt6sql6-sqlite", "qt6-qpa-plugins", "fonts-liberation"})
        QTest::newRow(plugin) << QString::fromLatin1(plugin);
}

void PackageTest::dependsOnTheRuntime()
{
    // Depends names every library the programs link and every plugin and font they load.
    QFETCH(QString, package);
    const Run run =
        runProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_deb, QStringLiteral("Depends")});
    QCOMPARE(run.exitCode, 0);
    // Entries are split on ", " and match either exactly or with a version constraint, so "libc6
    // (>= 2.34)" counts for "libc6".
    const QStringList depends = run.out.trimmed().split(QStringLiteral(", "));
    const bool found = std::any_of(depends.begin(), depends.end(), [&](const QString &entry) {
        return entry == package || entry.startsWith(package + QStringLiteral(" ("));
    });
    QVERIFY2(found, qPrintable(run.out));
}

void PackageTest::holdsTheInstalledFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    for (const char *program : {"fux0809", "fuxctl", "fux-dataserver"})
        QTest::newRow(program) << QStringLiteral("usr/bin/%1").arg(QLatin1String(program)) << true;
    for (int league : {0, 1})
        QTest::addRow("season %d", league)
            << QStringLiteral("usr/share/fux0809/seasons/league%1.txt").arg(league) << false;
    QTest::newRow("desktop entry") << QStringLiteral("usr/share/applications/%1.desktop").arg(AppId) << false;
    QTest::newRow("metainfo") << QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(AppId) << false;
    QTest::newRow("user unit") << QStringLiteral("usr/lib/systemd/user/fux-dataserver.service") << false;
    for (const char *page : {"fuxctl", "fux-dataserver"})
        QTest::addRow("man page %s", page)
            << QStringLiteral("usr/share/man/man1/%1.1.gz").arg(QLatin1String(page)) << false;
}

void PackageTest::holdsTheInstalledFiles()
{
    // The package lists the file, and it is unpacked with the right mode.
    QFETCH(QString, path);
    QFETCH(bool, executable);
    // The listing writes paths as "./usr/...", hence the prefix.
    QVERIFY2(m_contents.contains(QStringLiteral("./") + path), qPrintable(m_contents.join(QLatin1Char('\n'))));
    const QFileInfo info(unpacked(path));
    QVERIFY(info.isFile());
    QVERIFY(info.size() > 0);
    // The executable bit must match both ways: programs have it and data files do not.
    QCOMPARE(info.isExecutable(), executable);
}

void PackageTest::everythingLiesBelowUsr()
{
    // No file of the package lands outside /usr.
    QVERIFY(!m_contents.isEmpty());
    for (const QString &path : std::as_const(m_contents))
        QVERIFY2(path.startsWith(QStringLiteral("./usr/")), qPrintable(path));
}

void PackageTest::shipsTheRealSeasons()
{
    // The seasons in the package are the server's own real seasons, byte for byte.
    for (int league : {0, 1}) {
        const QByteArray shipped = fileBytes(test::realSeasonsDir() + QStringLiteral("/league%1.txt").arg(league));
        QVERIFY(!shipped.isEmpty());
        QCOMPARE(fileBytes(unpacked(QStringLiteral("usr/share/fux0809/seasons/league%1.txt").arg(league))), shipped);
    }
}

void PackageTest::namesNoBuildTree()
{
    // No installed file names the source or build folder: the programs find their data relative to themselves.
#ifdef FUX_PACKAGE_KEEPS_SOURCE_PATHS
    QSKIP("debug and sanitizer builds keep source file names in the programs");
#endif
    // Both folders come from the build as byte strings, since binaries are searched as raw bytes.
    const QList<QByteArray> folders{QByteArrayLiteral(FUX_SOURCE_DIR), QByteArrayLiteral(FUX_BINARY_DIR)};
    QDirIterator files(m_root.path(), QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        // Compressed man pages are read as empty, because their bytes would not show a plain path
        // anyway.
        const QByteArray bytes = path.endsWith(QStringLiteral(".gz")) ? QByteArray() : fileBytes(path);
        for (const QByteArray &folder : folders)
            QVERIFY2(!bytes.contains(folder), qPrintable(path + QStringLiteral(" names ") + QString::fromUtf8(folder)));
        ++seen;
    }
    // The count ties the walk of the unpacked tree to the number of regular files in the listing.
    QCOMPARE(seen, int(m_contents.size()));
}

void PackageTest::iconsHaveTheirSizes_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void PackageTest::iconsHaveTheirSizes()
{
    // The hicolor theme holds the program's icon as a PNG of each size.
    QFETCH(int, size);
    // %1 occurs twice and both take the size, so for 32 the path reads
    // ".../32x32/apps/<AppId>.png".
    QImageReader reader(unpacked(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId)));
    QCOMPARE(reader.format(), QByteArrayLiteral("png"));
    QCOMPARE(reader.size(), QSize(size, size));
    const QImage icon = reader.read();
    QVERIFY(!icon.isNull());
    // An opaque centre pixel means the icon is not blank there.
    QCOMPARE(icon.pixelColor(size / 2, size / 2).alpha(), 255);
}

void PackageTest::desktopEntryIsValid()
{
    // desktop-file-validate finds nothing to say; name and comment are German, the category Sports, icon and program are in the package.
    const QString path = unpacked(QStringLiteral("usr/share/applications/%1.desktop").arg(AppId));
    const Run run = runProgram(QStringLiteral("desktop-file-validate"), {path});
    QCOMPARE(run.exitCode, 0);
    // Any output from the validator, even with status 0, counts as a finding.
    QCOMPARE(run.out + run.err, QString());

    const QMap<QString, QString> entry = desktopEntry(path);
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Name")), ProgramShortName);
    QVERIFY(entry.value(QStringLiteral("Comment")).contains(QStringLiteral("Fußballligen")));
    QVERIFY(entry.value(QStringLiteral("Categories")).split(QLatin1Char(';')).contains(QStringLiteral("Sports")));
    // Exec is taken as a file name under usr/bin, so it must be a bare program name without
    // arguments or a path.
    QVERIFY(QFileInfo(unpacked(QStringLiteral("usr/bin/") + entry.value(QStringLiteral("Exec")))).isExecutable());
    QCOMPARE(entry.value(QStringLiteral("Icon")), AppId);
}

void PackageTest::metainfoIsValid()
{
    // appstreamcli accepts the metainfo without warnings; it carries the release, a captioned screenshot and the desktop entry.
    const QString path = unpacked(QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(AppId));
    const Run run =
        runProgram(QStringLiteral("appstreamcli"),
                   {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--no-color"), path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    // Lines starting "W: " or "E: " are warnings and errors, which fail the test even when the
    // exit status is 0.
    static const QRegularExpression complaint(QStringLiteral("^[WE]: "), QRegularExpression::MultilineOption);
    QVERIFY2(!complaint.match(run.out + run.err).hasMatch(), qPrintable(run.out + run.err));

    QXmlStreamReader xml(fileBytes(path));
    QStringList releases, captions, launchables;
    QString id;
    // Only start elements are looked at. An id element read later overwrites an earlier one.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("id"))
            id = xml.readElementText();
        else if (xml.name() == QLatin1String("release"))
            releases << xml.attributes().value(QStringLiteral("version")).toString();
        else if (xml.name() == QLatin1String("caption"))
            captions << xml.readElementText();
        else if (xml.name() == QLatin1String("launchable"))
            launchables << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(id, AppId);
    // Exactly one release must be listed, and it must carry the program's version.
    QCOMPARE(releases, QStringList{ProgramVersion});
    QCOMPARE(captions.size(), 1);
    QVERIFY(!captions.first().trimmed().isEmpty());
    QCOMPARE(launchables, QStringList{AppId + QStringLiteral(".desktop")});
    QVERIFY(QFile::exists(unpacked(QStringLiteral("usr/share/applications/") + launchables.first())));
}

void PackageTest::manPagesCoverTheirTool_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("entry"); // how --help names an entry the page must mention
    // fuxctl's --help lists commands after two spaces and "fuxctl". fux-dataserver's lists long
    // options, optionally after a short one. Group 1 takes the name.
    QTest::newRow("fuxctl") << QStringLiteral("fuxctl") << QStringLiteral("^  fuxctl (\\S+)");
    QTest::newRow("fux-dataserver") << QStringLiteral("fux-dataserver") << QStringLiteral("^  (?:-\\w, )?(--[\\w-]+)");
}

void PackageTest::manPagesCoverTheirTool()
{
    // man renders the page without a warning, and it mentions every command or option the tool's --help lists.
    QFETCH(QString, tool);
    QFETCH(QString, entry);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed locale and page width make man's rendering and warnings independent of the machine
    // running the test.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("100"));
    const Run page = runProgram(QStringLiteral("man"),
                                {QStringLiteral("--warnings"), QStringLiteral("-l"),
                                 unpacked(QStringLiteral("usr/share/man/man1/%1.1.gz").arg(tool))},
                                env);
    QCOMPARE(page.exitCode, 0);
    // With --warnings, anything on stderr is a formatting complaint.
    QCOMPARE(page.err, QString());
    QVERIFY(page.out.contains(QStringLiteral("fux0809 ") + ProgramVersion));

    const Run help = runProgram(unpacked(QStringLiteral("usr/bin/") + tool), {QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    QRegularExpressionMatchIterator entries =
        QRegularExpression(entry, QRegularExpression::MultilineOption).globalMatch(help.out);
    int count = 0;
    while (entries.hasNext()) {
        const QString name = entries.next().captured(1);
        // The name must stand as a word bounded by whitespace, a comma or a line edge, so "--port"
        // is not found inside "--ports".
        QVERIFY2(page.out.contains(
                     QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|,|$)").arg(QRegularExpression::escape(name)),
                                        QRegularExpression::MultilineOption)),
                 qPrintable(name));
        ++count;
    }
    // At least five entries must be found, so a pattern that stopped matching --help cannot pass
    // with nothing checked.
    QVERIFY(count >= 5);
}

void PackageTest::userUnitRunsTheServerOnTheDefaultAddress()
{
    // The systemd user unit starts the installed server on the port the program asks by default.
    const QString unit =
        QString::fromUtf8(fileBytes(unpacked(QStringLiteral("usr/lib/systemd/user/fux-dataserver.service"))));
    const QRegularExpressionMatch exec =
        QRegularExpression(QStringLiteral("^ExecStart=(\\S+) (.*)$"), QRegularExpression::MultilineOption).match(unit);
    QVERIFY2(exec.hasMatch(), qPrintable(unit));
    QCOMPARE(exec.captured(1), QStringLiteral("/usr/bin/fux-dataserver"));
    // "." + "/usr/bin/fux-dataserver" gives the listing's "./usr/bin/..." form.
    QVERIFY(m_contents.contains(QStringLiteral(".") + exec.captured(1)));
    QCOMPARE(exec.captured(2), QStringLiteral("--port %1").arg(DefaultServerPort));
    // This ties the program's default host to the port the unit passes.
    QCOMPARE(DefaultServerHost, QStringLiteral("127.0.0.1:%1").arg(DefaultServerPort));
    QVERIFY(unit.contains(QStringLiteral("\nWantedBy=default.target\n")));
}

void PackageTest::userUnitPassesSystemdAnalyze()
{
    // systemd-analyze verify --user finds nothing to say about the unit, its command and its man page taken from the unpacked package.
    QTemporaryDir units, runtime;
    QVERIFY(units.isValid() && runtime.isValid());
    QString unit = QString::fromUtf8(fileBytes(unpacked(QStringLiteral("usr/lib/systemd/user/fux-dataserver.service"))));
    // Pointing ExecStart into the unpacked root makes verify check the packaged binary rather than
    // a path under the system's /usr.
    unit.replace(QStringLiteral("ExecStart=/usr/"), QStringLiteral("ExecStart=%1/usr/").arg(m_root.path()));
    QFile copy(units.filePath(QStringLiteral("fux-dataserver.service")));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(unit.toUtf8());
    copy.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fresh runtime directory keeps the user-mode verify away from the running session's one.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // MANPATH points at the unpacked pages, so the man page the unit names can be found.
    env.insert(QStringLiteral("MANPATH"), unpacked(QStringLiteral("usr/share/man")));
    const Run run = runProgram(QStringLiteral("systemd-analyze"),
                               {QStringLiteral("verify"), QStringLiteral("--user"), copy.fileName()}, env);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out + run.err, QString());
}

void PackageTest::unpackedToolsAnswerHelpAndVersion_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    for (const char *name : {"fuxctl", "fux-dataserver"}) {
        const QString tool = QString::fromLatin1(name);
        QTest::addRow("%s --version", name)
            << tool << QStringLiteral("--version") << tool + QLatin1Char(' ') + ProgramVersion;
        QTest::addRow("%s --help", name) << tool << QStringLiteral("--help") << QStringLiteral("--version");
    }
}

void PackageTest::unpackedToolsAnswerHelpAndVersion()
{
    // The unpacked command-line tools answer --help and --version on stdout with status 0.
    QFETCH(QString, tool);
    QFETCH(QString, option);
    QFETCH(QString, expected);
    const Run run = runProgram(unpacked(QStringLiteral("usr/bin/") + tool), {option});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(expected), qPrintable(run.out + run.err));
}

void PackageTest::unpackedServerFindsItsSeasons()
{
    // The unpacked server serves the real seasons that lie beside it, not those of the build tree.
    const Run run = runProgram(unpacked(QStringLiteral("usr/bin/fux-dataserver")), {QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    for (int league : {0, 1}) {
        // cleanPath matches the form in which the server prints the file it found.
        const QString file =
            QDir::cleanPath(unpacked(QStringLiteral("usr/share/fux0809/seasons/league%1.txt").arg(league)));
        QVERIFY2(run.out.contains(QStringLiteral("real 2008/09 results (%1)").arg(file)), qPrintable(run.out));
    }
    // Exactly four "generated season" mentions must appear in the help output.
    QCOMPARE(run.out.count(QStringLiteral("generated season")), 4);
}

void PackageTest::unpackedToolDownloadsTheRealTable()
{
    // The unpacked fuxctl downloads the 1. Bundesliga from the unpacked server: its report after matchday 34 shows the published table.
    test::TemporaryConfigHome home;
    test::DataServerProcess server;
    QVERIFY2(server.start(unpacked(QStringLiteral("usr/bin/fux-dataserver"))), qPrintable(server.errorText()));
    const QString fuxctl = unpacked(QStringLiteral("usr/bin/fuxctl"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment(); // holds the temporary home
    // A fixed day makes the tool treat the whole season as played.
    env.insert(QStringLiteral("FUX_TODAY"), QStringLiteral("2009-06-30"));
    const Run set = runProgram(
        fuxctl, {QStringLiteral("set"), QStringLiteral("Server"), QStringLiteral("Host"), server.hostAndPort()}, env);
    QCOMPARE(set.exitCode, 0);
    const Run download =
        runProgram(fuxctl, {QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("0")}, env);
    QVERIFY2(download.exitCode == 0, qPrintable(download.err));

    const Run report = runProgram(fuxctl,
                                  {QStringLiteral("report"), QStringLiteral("--league"), QStringLiteral("0"),
                                   QStringLiteral("--matchday"), QStringLiteral("34"), QStringLiteral("--table")},
                                  env);
    QVERIFY2(report.exitCode == 0, qPrintable(report.err));
    // A table row is rank, '.', the previous rank in brackets, then the rest of the line.
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\.\\(\\s*\\d+\\) .*$"),
                                        QRegularExpression::MultilineOption);
    QStringList shown;
    for (QRegularExpressionMatchIterator rows = row.globalMatch(report.out); rows.hasNext();)
        shown << rows.next().captured(0).simplified();
    const QStringList published =
        QString::fromUtf8(fileBytes(test::finalTablePath(0))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The published table has 18 rows, and the report must show the same number.
    QCOMPARE(published.size(), 18);
    QCOMPARE(shown.size(), published.size());
    for (int r = 0; r < published.size(); ++r) {
        // rank, club, name, played, won, drawn, lost, goals, goals against, difference, points
        const QStringList f = published.at(r).split(QLatin1Char('\t'));
        // f[1] is not used. QString::arg takes at most nine strings in one call, so %10 is filled
        // by a second arg().
        const QString expected = QStringLiteral("%1. %2 %3 %4 %5 %6 %7:%8 %9 %10")
                                     .arg(f[0], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9])
                                     .arg(f[10]);
        // The rank of the matchday before, in brackets, is not in the published table.
        static const QRegularExpression previousRank(QStringLiteral("^(\\d+)\\.\\(\\s*\\d+\\)"));
        // "3.( 5) X" becomes "3. X".
        const QString actual = QString(shown.at(r)).replace(previousRank, QStringLiteral("\\1."));
        QCOMPARE(actual, expected);
    }
}

void PackageTest::unpackedProgramLoadsEveryLeague()
{
    // The unpacked program starts against the unpacked server, loads all six leagues into its store and paints its window.
    test::TemporaryConfigHome home;
    test::DataServerProcess server;
    QVERIFY2(server.start(unpacked(QStringLiteral("usr/bin/fux-dataserver"))), qPrintable(server.errorText()));
    const QString fuxctl = unpacked(QStringLiteral("usr/bin/fuxctl"));
    // The default environment is passed, which holds the temporary home, so the host is written to
    // the store the program uses below.
    const Run set =
        runProgram(fuxctl, {QStringLiteral("set"), QStringLiteral("Server"), QStringLiteral("Host"), server.hostAndPort()});
    QCOMPARE(set.exitCode, 0);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window paint without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A fixed day within the season.
    env.insert(QStringLiteral("FUX_TODAY"), QStringLiteral("2008-11-01"));
    env.insert(QStringLiteral("FUX_EXIT_AFTER_PAINT"), QStringLiteral("main")); // quits once the window has painted
    const Run program = runProgram(unpacked(QStringLiteral("usr/bin/fux0809")), {}, env);
    QVERIFY2(program.exitCode == 0, qPrintable(program.err));
    // The program ends without tearing its windows down, but its store is
    // closed first: the downloads are merged into the database file itself,
    // no log of them is left beside it.
    const QString store = home.path() + QStringLiteral("/fux0809/settings.sqlite");
    QVERIFY(QFileInfo::exists(store));
    QVERIFY(!QFileInfo::exists(store + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(store + QStringLiteral("-shm")));

    for (int league = 0; league < 6; ++league) {
        const Run cache = runProgram(fuxctl, {QStringLiteral("cache"), QStringLiteral("--league"), QString::number(league)});
        QCOMPARE(cache.exitCode, 0);
        // More than 300 '|' separators show that a full season was stored, not a stub.
        QVERIFY(cache.out.count(QLatin1Char('|')) > 300);
        if (league == 0) // the real opening match of the season
            QVERIFY2(cache.out.startsWith(QStringLiteral("Wahr;15.08.08 20:30;2;2;Hamburger SV;Bayern M\u00fcnchen|")),
                     qPrintable(cache.out.left(80)));
    }
}

QTEST_GUILESS_MAIN(PackageTest)
#include "tst_package.moc"
