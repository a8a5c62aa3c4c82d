#include "core/AppInfo.h"
#include "core/League.h"
#include "data/ServerProtocol.h"
#include "server/DataServer.h"
#include "server/ServerPages.h"
#include "server/ServerReplies.h"
#include "server/ServerSeasons.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostAddress>
#include <QTcpServer>

#include <cstdio>

using namespace fux;

namespace {

// Every start failure goes through here, so each one prints with the same prefix and returns the
// same exit code 2 from main.
int failStart(const QString &message)
{
    std::fprintf(stderr, "fux-dataserver: %s\n", qPrintable(message));
    return 2;
}

// The real seasons shipped with the server, found from where the executable
// lies: the same relative path holds in the build tree and in an installation.
QString shippedSeasonsDir()
{
    // cleanPath collapses the relative steps, so the result can be compared with QFileInfo paths
    // in seasonOverview.
    const QDir programDir(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(programDir.filePath(QStringLiteral(FUX_SEASONS_FROM_BIN)));
}

// What --help says about the season of every league.
QString seasonOverview(const SeasonSource &seasons, const QString &shippedDir)
{
    QString text = QStringLiteral("Seasons:\n");
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        const QString file = seasons.seasonFile(league);
        QString origin;
        // An empty path means no leagueN.txt was found in either directory, so the league gets the
        // built-in season.
        if (file.isEmpty())
            origin = QStringLiteral("generated season");
        else if (QFileInfo(file).absolutePath() == QFileInfo(shippedDir).absoluteFilePath())
            origin = QStringLiteral("real 2008/09 results (%1)").arg(file);
        else
            origin = QStringLiteral("season file %1").arg(file);
        // The field width of -26 left-aligns the league name, so the origins line up in one
        // column.
        text += QStringLiteral("  league %1  %2  %3\n").arg(league).arg(LeagueName(league, true), -26).arg(origin);
    }
    text += QStringLiteral("With --season-dir DIR, DIR/leagueN.txt takes the place of league N's season.");
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    // Badges and the logo are drawn with fonts, which need a GUI application;
    // the server needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fux-dataserver"));
    QCoreApplication::setApplicationVersion(ProgramVersion);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                        QStringLiteral("N"), QString::number(DefaultServerPort));
    const QCommandLineOption modeOption(QStringLiteral("mode"),
                                        QStringLiteral("normal, unavailable (league requests answer \"1\") "
                                                       "or overloaded (they answer \"2\")."),
                                        QStringLiteral("MODE"), QStringLiteral("normal"));
    const QCommandLineOption newsOption(QStringLiteral("news"), QStringLiteral("The news line."),
                                        QStringLiteral("TEXT"), DefaultNewsText);
    const QCommandLineOption latestVersionOption(QStringLiteral("latest-version"),
                                                 QStringLiteral("The newest program version on offer."),
                                                 QStringLiteral("TEXT"), ProgramVersion);
    const QCommandLineOption seasonDirOption(QStringLiteral("season-dir"),
                                             QStringLiteral("Serve DIR/leagueN.txt (N = 0..5) where present."),
                                             QStringLiteral("DIR"));
    const QCommandLineOption todayOption(QStringLiteral("today"),
                                         QStringLiteral("Withhold results of matches from this day on."),
                                         QStringLiteral("YYYY-MM-DD"));
    parser.addOptions({portOption, modeOption, newsOption, latestVersionOption, seasonDirOption, todayOption});
    // --help names the files this very call would serve, so --season-dir is
    // read before the options are processed.
    parser.parse(QCoreApplication::arguments());
    const QString shippedDir = shippedSeasonsDir();
    const QString seasonDir = parser.value(seasonDirOption);
    // This SeasonSource has no today, since the help text only needs to know where each league's
    // file comes from.
    parser.setApplicationDescription(QStringLiteral("The data server of FUX 08/09 on 127.0.0.1.\n\n")
                                     + seasonOverview(SeasonSource({seasonDir, shippedDir}), shippedDir));
    // process acts on --help and --version and rejects unknown options, which is why the
    // description has to be set before this call.
    parser.process(app);
    // The directory is only checked when --season-dir was given; an empty value still goes into
    // the directory list at 201.
    if (!seasonDir.isEmpty() && !QDir(seasonDir).exists())
        return failStart(QStringLiteral("season directory %1 does not exist").arg(seasonDir));

    bool portOk = false;
    // toUInt refuses signs and non-digits. Port 0 passes and lets listen pick a free port, whose
    // real number is printed at 209.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535)
        return failStart(QStringLiteral("--port needs a number 0..65535"));

    ServerOptions options;
    const QString mode = parser.value(modeOption);
    // Matching is exact and case-sensitive. With "normal", options.mode keeps the value
    // ServerOptions gives it.
    if (mode == QLatin1String("unavailable"))
        options.mode = ServiceMode::Unavailable;
    else if (mode == QLatin1String("overloaded"))
        options.mode = ServiceMode::Overloaded;
    else if (mode != QLatin1String("normal"))
        return failStart(QStringLiteral("--mode is normal, unavailable or overloaded"));
    options.news = parser.value(newsOption);
    options.latestVersion = parser.value(latestVersionOption);

    QDate today;
    // Without --today, today stays an invalid QDate, and SeasonSource then withholds no results.
    if (parser.isSet(todayOption)) {
        today = QDate::fromString(parser.value(todayOption), Qt::ISODate);
        if (!today.isValid())
            return failStart(QStringLiteral("--today needs a date YYYY-MM-DD"));
    }
    // seasonDir comes before shippedDir, so the user's leagueN.txt wins over the shipped one for
    // the same league.
    const SeasonSource seasons({seasonDir, shippedDir}, today);
    const ServerReplies replies(seasons, options);
    DataServer server(replies);
    // Because the listener's parent is the server, the listener is destroyed together with it,
    // including on the early return below.
    auto *listener = new QTcpServer(&server);
    if (!listener->listen(QHostAddress::LocalHost, quint16(port)))
        return failStart(QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(port).arg(listener->errorString()));
    server.bind(listener);

    std::printf("fux-dataserver listening on 127.0.0.1:%u\n", unsigned(listener->serverPort()));
    // The flush lets a process reading stdout through a pipe see the port before the event loop
    // takes over.
    std::fflush(stdout);
    return app.exec();
}
