#pragma once

#include <QString>
#include <QtGlobal>

namespace fux {

// What the program and its data server have to agree on to the byte: the
// addresses, the query items, the status words and markers of the league
// reply. Client and server both take them from here; the server sends the
// texts as bytes (all of them are ASCII).

// The bundled data server listens on 127.0.0.1 at this port unless told
// otherwise, and the program asks it there when the user has chosen no host.
inline constexpr quint16 DefaultServerPort = 8809;
inline const QString DefaultServerHost = QStringLiteral("127.0.0.1:") + QString::number(DefaultServerPort);

// Every address of the data server: path ("/fux/...") on host ("name" or
// "name:port"); an empty path gives the host's base address.
inline QString ServerAddress(const QString &host, const QString &path = {})
{
    return QStringLiteral("http://") + host + path;
}

// The query item that selects what the download script and the web site show.
inline const QString PageQueryItem = QStringLiteral("s");

// path?s=page
inline QString PageRequest(const QString &path, const QString &page)
{
    return path + QLatin1Char('?') + PageQueryItem + QLatin1Char('=') + page;
}

// The league data: l is the league 1..6, ui the stamp of the data the
// program holds (0 when it holds none).
inline const QString LeagueDataPath = QStringLiteral("/fux/ud/gd0809.php");
inline const QString LeagueQueryItem = QStringLiteral("l");
inline const QString StampQueryItem = QStringLiteral("ui");

// The news line of the main window.
inline const QString NewsPath = QStringLiteral("/fux/ud/news0809.php");

// The download script answers s=0 with the download address of the newest
// version, s=1 with the version history and s=2 with the newest version number.
inline const QString DownloadScriptPath = QStringLiteral("/fux/dl/de0809.php");
inline const QString DownloadAddressPage = QStringLiteral("0");
inline const QString VersionHistoryPage = QStringLiteral("1");
inline const QString LatestVersionPage = QStringLiteral("2");

// The program's web site: its home page, and s=report and s=download.
inline const QString WebSitePath = QStringLiteral("/fux/");
inline const QString ReportSitePage = QStringLiteral("report");
inline const QString DownloadSitePage = QStringLiteral("download");

// The program's web site on the data server host.
inline QString webSiteAddress(const QString &serverHost)
{
    return ServerAddress(serverHost, WebSitePath);
}

// Pictures that exported HTML shows: below PicturesPath the rank-change
// arrows and the club badges BadgePicturesFolder + logo number + PictureSuffix.
inline const QString PicturesPath = QStringLiteral("/fux/i/");
inline const QString RankUpPicture = QStringLiteral("p.gif");
inline const QString RankKeptPicture = QStringLiteral("n.gif");
inline const QString RankDownPicture = QStringLiteral("m.gif");
inline const QString BadgePicturesFolder = QStringLiteral("t/a/");
inline const QString PictureSuffix = QStringLiteral(".gif");
inline const QString LogoPath = QStringLiteral("/fux/img/fux_logo.png");

// The server keeps league data from any User-Agent that, toggled back, does
// not start with this.
inline const QString AgentPrefix = QStringLiteral("FUX0809-");

// League replies other than data, each on a line of its own: the two status
// words (the service is switched off; the server is overloaded) and the two
// markers (the request came from something other than the program; the
// program's stamp is the current one).
inline const QString UnavailableStatusWord = QStringLiteral("1");
inline const QString BusyStatusWord = QStringLiteral("2");
inline const QString RefusedMarker = QStringLiteral("k71e9p/)=QRt");
inline const QString UnchangedMarker = QStringLiteral("(*hQV(+m3wk)=%+");

// Between the league data and its stamp in a data reply.
inline const QString StampSeparator = QStringLiteral("<>");

// Every page that is no reply the program asked for carries this text, and
// the program takes any reply that holds it for a failed request.
inline const QString NotFoundText = QStringLiteral("Seite nicht gefunden");

} // namespace fux
