/*
 * Tests the data server executable from outside and its season helpers from inside. ServerProcess
 * starts the executable as a child process and learns its port from the ready line. get() makes
 * one blocking HTTP request, and decodeLeagueReply, parseServerForm and roundRobinProblem turn a
 * league reply back into fixtures and check them. One server, started in initTestCase and checked
 * by cleanup after every test, serves the tests that need no options; tests needing --mode,
 * --today, --season-dir or similar start their own. The last group calls BuiltInFixtures,
 * ServerFormText, WithholdResults and SeasonStamp directly, without a server.
 */
#include "core/AppInfo.h"
#include "paint/ClubBadge.h"
#include "core/League.h"
#include "data/Coding.h"
#include "data/ServerProtocol.h"
#include "data/Windows1252.h"
#include "server/ServerPages.h"
#include "server/ServerReplies.h"
#include "server/ServerSeasons.h"
#include "testsupport/TestEnvironment.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

using namespace fux;

namespace {

// A fux-dataserver process on 127.0.0.1 for the lifetime of the object.
class ServerProcess final
{
public:
    // A server that is still running is killed so no child process outlives the test, then given
    // up to five seconds to end; a server that already exited is left alone.
    ~ServerProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Starts the server with the arguments and waits for its ready line.
    bool start(const QStringList &arguments)
    {
        // FUX_DATASERVER_PATH is a macro holding the executable's path. start only launches the
        // process, so readiness is judged below from its stdout.
        m_process.start(QStringLiteral(FUX_DATASERVER_PATH), arguments);
        if (!m_process.waitForStarted(10000))
            return false;
        // The ready line carries the port actually bound, and with --port 0 it is the only way to
        // learn it. The pattern is static, so it is compiled once for every start.
        static const QRegularExpression readyLine(
            QStringLiteral("^fux-dataserver listening on 127\\.0\\.0\\.1:(\\d+)$"));
        QElapsedTimer timer;
        timer.start();
        // Polls for up to 15 seconds. It drains every complete stdout line, returns false as soon
        // as the process has ended, and otherwise waits at most 200 ms for more output before
        // looking again. Lines that do not match are skipped.
        while (timer.elapsed() < 15000) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                const QRegularExpressionMatch match = readyLine.match(line);
                if (match.hasMatch()) {
                    m_port = quint16(match.captured(1).toUInt());
                    // A captured port of 0 counts as a failed start, because every address is
                    // later built from m_port.
                    return m_port != 0;
                }
            }
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(200);
        }
        return false;
    }

    // Starts with the default port 0 and the given options.
    bool startOnFreePort(const QStringList &options = {})
    {
        // Port 0 is passed so that no fixed port has to be free; the port in use comes back
        // through the ready line that start() parses. Extra options are appended after it.
        return start(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + options);
    }

    // Stays 0 until start() has read a ready line.
    quint16 port() const { return m_port; }
    QString url(const QString &pathAndQuery) const
    {
        // The absolute address comes from ServerAddress, given the loopback host with the learned
        // port and the path with its query.
        return ServerAddress(QStringLiteral("127.0.0.1:%1").arg(m_port), pathAndQuery);
    }
    QProcess &process() { return m_process; }
    // Only the Running state counts, so a process still starting is reported as not running.
    bool isRunning() const { return m_process.state() == QProcess::Running; }

private:
    // Owned child process; the destructor body kills it before the member itself is destroyed.
    QProcess m_process;
    quint16 m_port = 0;
};

// Outcome of one DataServerTest::get call. The defaults (answered false, status 0) stand for a
// request that never got an HTTP answer.
struct HttpReply
{
    bool answered = false;
    int status = 0;
    // Raw header bytes, compared byte for byte with expected values including the charset part.
    QByteArray contentType;
    QByteArray body;
};

// The User-Agent of the program: the toggled agent text.
QByteArray programAgent()
{
    // The text is encoded as Windows-1252 first and then passed through FlipHighBits, so the
    // header carries the flipped bytes rather than the readable text. The text includes one
    // character outside ASCII. refusedMarkerForForeignAgents shows the unflipped text being turned
    // away.
    return FlipHighBits(toWindows1252(QStringLiteral("FUX0809-1229000000") + QStringLiteral("4711")
                                      + QStringLiteral("AB12CD") + QChar(0xB0) + QStringLiteral("99")));
}

// Result of decodeLeagueReply and fetchSeason. Callers check problem first; an empty problem means
// both parts and the stamp were read.
struct DecodedSeason
{
    QString text;
    // Stays 0 when the reply could not be split; otherwise it holds the number after "<>".
    qint64 stamp = 0;
    QString problem; // empty when the reply was a well-formed data reply
};

// Undoes the transport form of a league data reply: toggled, one line, "<>" and stamp.
DecodedSeason decodeLeagueReply(const QByteArray &body)
{
    DecodedSeason decoded;
    // A data reply must be a single line. A CR or LF anywhere rejects it before decoding, which
    // also keeps CR LF status words such as "1\r\n" from passing as data.
    if (body.contains('\n') || body.contains('\r')) {
        decoded.problem = QStringLiteral("reply is not one line");
        return decoded;
    }
    // Flips the high bits back, decodes Windows-1252 and splits at "<>". Example: a body that
    // flips back to "1|1508082030|0|3|2|2<>123" gives the parts "1|1508082030|0|3|2|2" and "123".
    // A marker without "<>" gives one part and is rejected.
    const QStringList parts = fromWindows1252(FlipHighBits(body)).split(QStringLiteral("<>"));
    if (parts.size() != 2) {
        decoded.problem = QStringLiteral("reply has %1 parts").arg(parts.size());
        return decoded;
    }
    bool ok = false;
    // The stamp must read as an integer from 1 to INT32_MAX; text, 0, negatives and larger numbers
    // all set a problem.
    decoded.stamp = parts.at(1).toLongLong(&ok);
    if (!ok || decoded.stamp <= 0 || decoded.stamp > std::numeric_limits<int32_t>::max())
        decoded.problem = QStringLiteral("stamp '%1' is no positive 32-bit number").arg(parts.at(1));
    // The text is kept even when the stamp was rejected, so a failing comparison can still show
    // it.
    decoded.text = parts.at(0);
    return decoded;
}

// Reads the server form with the carry rules of empty matchday and kick-off fields.
std::optional<QList<SeasonFixture>> parseServerForm(const QString &text, QString *problem)
{
    QList<SeasonFixture> fixtures;
    // day and kick carry over between entries: an empty field reuses the previous entry's value.
    // The first entry has no predecessor, so an empty matchday there means 1, and an empty
    // kick-off stays empty and fails the validity check below.
    int day = 1;
    QString kick;
    // Entries are separated by ';' with no trailing separator. An empty text still splits into one
    // empty entry, which fails the six-field check, so empty input yields nullopt with a problem.
    const QStringList entries = text.split(QLatin1Char(';'));
    for (const QString &entry : entries) {
        const QStringList fields = entry.split(QLatin1Char('|'));
        // Exactly six '|' fields are needed: matchday, kick-off, home, away, home goals and away
        // goals. A five-field entry is an error here, even though WithholdResults leaves such
        // entries untouched.
        if (fields.size() != 6) {
            *problem = QStringLiteral("entry '%1' has %2 fields").arg(entry).arg(fields.size());
            return std::nullopt;
        }
        // toInt gives 0 for a matchday that is not a number, and roundRobinProblem then rejects
        // the fixture because matchdays start at 1.
        if (!fields.at(0).isEmpty())
            day = fields.at(0).toInt();
        if (!fields.at(1).isEmpty())
            kick = fields.at(1);
        SeasonFixture fixture;
        fixture.matchday = day;
        // The kick-off is ddMMyyHHmm with a two-digit year, so "20" is inserted after the month to
        // make four digits. Example: "1508082030" becomes "150820082030", read as 15 August 2008,
        // 20:30.
        fixture.kickOff = QDateTime::fromString(kick.left(4) + QStringLiteral("20") + kick.mid(4),
                                                QStringLiteral("ddMMyyyyHHmm"));
        fixture.home = fields.at(2).toInt();
        fixture.away = fields.at(3).toInt();
        // An empty goal field means no result yet and is stored as -1. The two goal fields are
        // read independently of each other.
        fixture.homeGoals = fields.at(4).isEmpty() ? -1 : fields.at(4).toInt();
        fixture.awayGoals = fields.at(5).isEmpty() ? -1 : fields.at(5).toInt();
        // An unreadable kick-off in any entry rejects the whole text instead of skipping that
        // entry.
        if (!fixture.kickOff.isValid()) {
            *problem = QStringLiteral("entry '%1' has no readable kick-off").arg(entry);
            return std::nullopt;
        }
        fixtures.append(fixture);
    }
    return fixtures;
}

// The first way in which fixtures fail to be a double round robin of the
// league with mirrored halves, or an empty text.
QString roundRobinProblem(const QList<SeasonFixture> &fixtures, LeagueId league)
{
    // The club count, matchday count and matches per matchday all come from the league helpers, so
    // no numbers are fixed here.
    const int clubs = TeamCount(league);
    const int days = MatchdayCount(league);
    const int half = days / 2;
    // The total is checked first, so the set checks below can rely on the fixture count being
    // right.
    if (fixtures.size() != days * MatchesPerMatchday(league))
        return QStringLiteral("%1 matches").arg(fixtures.size());
    // Pairs are ordered (home, away), so a match and its return match are different pairs. QSet
    // drops a repeated pair, and the size checks below then catch it.
    QList<QSet<QPair<int, int>>> pairsOfDay(days);
    QSet<QPair<int, int>> allPairs;
    int previousDay = 1;
    for (const SeasonFixture &fixture : fixtures) {
        // Matchdays must not decrease, must start at 1 or later and must stay within the league's
        // count. A matchday of 0 fails because previousDay starts at 1.
        if (fixture.matchday < previousDay || fixture.matchday > days)
            return QStringLiteral("matchday %1 out of order").arg(fixture.matchday);
        previousDay = fixture.matchday;
        // Clubs are 0-based indices below the club count, and no club may play itself.
        if (fixture.home < 0 || fixture.home >= clubs || fixture.away < 0 || fixture.away >= clubs
            || fixture.home == fixture.away)
            return QStringLiteral("clubs %1 and %2").arg(fixture.home).arg(fixture.away);
        pairsOfDay[fixture.matchday - 1].insert({fixture.home, fixture.away});
        allPairs.insert({fixture.home, fixture.away});
    }
    for (int day = 0; day < days; ++day) {
        QSet<int> playing;
        for (const auto &pair : std::as_const(pairsOfDay[day]))
            playing << pair.first << pair.second;
        // If every club appears and there are clubs / 2 distinct pairs, every club plays exactly
        // once that day. Example with 18 clubs: 9 pairs covering 18 distinct clubs leave no room
        // for a club to play twice.
        if (playing.size() != clubs || pairsOfDay[day].size() != clubs / 2)
            return QStringLiteral("matchday %1: not every club plays once").arg(day + 1);
    }
    // Each ordered pair must occur, which for 18 clubs means 18 × 17 = 306 pairs. Fewer distinct
    // pairs mean some club hosted the same opponent twice.
    if (allPairs.size() != clubs * (clubs - 1))
        return QStringLiteral("some clubs meet twice at the same ground");
    // Matchday d + half must hold exactly the matches of matchday d with home and away swapped.
    // Example with 34 matchdays: half is 17, so matchday 18 mirrors matchday 1 and matchday 34
    // mirrors matchday 17.
    for (int day = 0; day < half; ++day) {
        QSet<QPair<int, int>> swapped;
        for (const auto &pair : std::as_const(pairsOfDay[day]))
            swapped.insert({pair.second, pair.first});
        if (swapped != pairsOfDay[day + half])
            return QStringLiteral("matchday %1 does not mirror matchday %2").arg(day + half + 1).arg(day + 1);
    }
    // An empty string means no problem, and the tests compare the result with QString().
    return {};
}

QString leagueQuery(int l, qint64 stamp)
{
    // l is the 1-based league parameter and ui the stamp the client already holds, 0 when it holds
    // none.
    return QStringLiteral("/fux/ud/gd0809.php?l=%1&ui=%2").arg(l).arg(stamp);
}

} // namespace

// Qt Test runs the private slots in declaration order, and each slot ending in _data supplies the
// rows for the slot of the same name. Tests that need no special server options share m_server.
class DataServerTest final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void listensOnTheGivenPort();
    void refusesToStartWithBadOptions_data();
    void refusesToStartWithBadOptions();
    void refusesToStartOnABusyPort();

    void helpAndVersion_data();
    void helpAndVersion();
    void helpNamesTheSeasonOfEveryLeague();

    void leagueRepliesDecodeToTheDefaultSeason_data();
    void leagueRepliesDecodeToTheDefaultSeason();
    void unchangedMarkerOnlyForTheCurrentStamp_data();
    void unchangedMarkerOnlyForTheCurrentStamp();
    void refusedMarkerForForeignAgents_data();
    void refusedMarkerForForeignAgents();
    void serviceModesAnswerStatusWords_data();
    void serviceModesAnswerStatusWords();
    void newsLineIsToggled_data();
    void newsLineIsToggled();
    void downloadScriptAnswers_data();
    void downloadScriptAnswers();
    void downloadAddressLeadsToAPage();
    void sitePages_data();
    void sitePages();
    void pictures_data();
    void pictures();
    void badRequestsGetTheNotFoundPage_data();
    void badRequestsGetTheNotFoundPage();
    void malformedRequestsDoNotStopTheServer_data();
    void malformedRequestsDoNotStopTheServer();

    void seasonDirectoryOverridesPerLeague();
    void todayWithholdsResults_data();
    void todayWithholdsResults();
    void changedFileGetsNewStamp();

    void builtInSeasonIsDoubleRoundRobin_data();
    void builtInSeasonIsDoubleRoundRobin();
    void builtInSeasonKicksOffOnUsualDays_data();
    void builtInSeasonKicksOffOnUsualDays();
    void builtInSeasonHasHomeAdvantage_data();
    void builtInSeasonHasHomeAdvantage();
    void serverFormWritesOnlyChangedFields();
    void withholdResults_data();
    void withholdResults();
    void stampFollowsText_data();
    void stampFollowsText();

private:
    HttpReply get(const QString &url, const QByteArray &userAgent = programAgent(),
                  const QByteArray &verb = QByteArrayLiteral("GET"));
    // Requests league l with the given ui stamp and decodes the reply; any status other than 200
    // becomes the problem text.
    DecodedSeason fetchSeason(const ServerProcess &server, int l, qint64 stamp = 0);

    QNetworkAccessManager m_network;
    // Shared by the tests and stopped by its destructor when the test object goes away.
    ServerProcess m_server;
};

void DataServerTest::initTestCase()
{
    m_network.setProxy(QNetworkProxy::NoProxy);
    // Started once for the whole run; a test that needs other options starts its own ServerProcess
    // instead of restarting this one.
    QVERIFY(m_server.startOnFreePort());
}

// Qt Test calls this after each test function for every data row, so a crash is pinned to the row
// that caused it.
void DataServerTest::cleanup()
{
    // Nothing a test sends may bring the shared server down.
    QVERIFY(m_server.isRunning());
}

HttpReply DataServerTest::get(const QString &url, const QByteArray &userAgent, const QByteArray &verb)
{
    // The verb goes through sendCustomRequest, so POST and other methods take the same path as
    // GET, with no body.
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("User-Agent", userAgent);
    // AlwaysNetwork bypasses the cache, so a repeated request, such as the same league fetched
    // twice, reaches the server every time.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // With manual redirects, a 3xx answer keeps its own status instead of being followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, verb));
    QEventLoop loop;
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop ends at whichever comes first, the finished signal or 15 seconds. The timer is tied
    // to the loop as its context, so it does nothing once the loop is gone.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    // The reply may already have finished, and exec would then wait for a signal that was already
    // emitted.
    if (!reply->isFinished())
        loop.exec();
    HttpReply result;
    // A timed-out request returns the defaults: answered false, status 0.
    if (!reply->isFinished())
        return result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A finished reply without an HTTP status, such as a refused connection, also counts as not
    // answered.
    result.answered = result.status != 0;
    result.contentType = reply->rawHeader("Content-Type");
    result.body = reply->readAll();
    return result;
}

DecodedSeason DataServerTest::fetchSeason(const ServerProcess &server, int l, qint64 stamp)
{
    // Uses get's default program agent, so a refused marker can only come from the server treating
    // that agent as foreign.
    const HttpReply reply = get(server.url(leagueQuery(l, stamp)));
    // Example: a 404 gives the problem "status 404", with empty text and stamp 0.
    if (reply.status != 200) {
        DecodedSeason failed;
        failed.problem = QStringLiteral("status %1").arg(reply.status);
        return failed;
    }
    return decodeLeagueReply(reply.body);
}

void DataServerTest::listensOnTheGivenPort()
{
    // With --port N the server listens on exactly that port and says so.
    quint16 port = 0;
    {
        // The probe asks for a free port and is closed at the end of this block, so the port is
        // released before the server is started on it.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    ServerProcess server;
    QVERIFY(server.start({QStringLiteral("--port"), QString::number(port)}));
    // The port parsed from the ready line must be the requested one, and the site must be served
    // there.
    QCOMPARE(server.port(), port);
    QCOMPARE(get(server.url(QStringLiteral("/fux/"))).status, 200);
}

void DataServerTest::refusesToStartWithBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown mode") << QStringList{QStringLiteral("--mode"), QStringLiteral("fast")};
    QTest::newRow("impossible date") << QStringList{QStringLiteral("--today"), QStringLiteral("2009-13-40")};
    // 70000 is above 65535, the largest TCP port; the other rows are an unknown mode, an
    // impossible date, a non-numeric port and a missing directory.
    QTest::newRow("port too large") << QStringList{QStringLiteral("--port"), QStringLiteral("70000")};
    QTest::newRow("port not a number") << QStringList{QStringLiteral("--port"), QStringLiteral("abc")};
    QTest::newRow("missing season directory")
        << QStringList{QStringLiteral("--season-dir"), QStringLiteral("/nonexistent/fux-seasons")};
}

void DataServerTest::refusesToStartWithBadOptions()
{
    // A bad option stops the server before it listens, with a message and exit code 2.
    QFETCH(QStringList, arguments);
    QProcess process;
    process.start(QStringLiteral(FUX_DATASERVER_PATH), arguments);
    // The process must end on its own within 15 seconds; a server that went on to listen would
    // still be running and fail here.
    QVERIFY(process.waitForFinished(15000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    // Nothing on stdout announces listening, and stderr carries a message prefixed with the
    // program name and a colon.
    QVERIFY(!process.readAllStandardOutput().contains("listening"));
    QVERIFY(process.readAllStandardError().contains("fux-dataserver:"));
}

void DataServerTest::refusesToStartOnABusyPort()
{
    // A port that another program holds is reported instead of served.
    QTcpServer holder;
    // The holder keeps the port bound for the whole test, so the server cannot take it.
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    QProcess process;
    process.start(QStringLiteral(FUX_DATASERVER_PATH), {QStringLiteral("--port"), QString::number(holder.serverPort())});
    QVERIFY(process.waitForFinished(15000));
    QCOMPARE(process.exitCode(), 2);
    // The error message on stderr must name the busy port number.
    QVERIFY(process.readAllStandardError().contains(QByteArray::number(holder.serverPort())));
}

void DataServerTest::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("Usage: ");
    QTest::newRow("-h") << QStringLiteral("-h") << QStringLiteral("--season-dir <DIR>");
    QTest::newRow("--version") << QStringLiteral("--version") << QStringLiteral("fux-dataserver ") + ProgramVersion;
    QTest::newRow("-v") << QStringLiteral("-v") << QStringLiteral("fux-dataserver ") + ProgramVersion;
    // --help-all must also list the command-line options Qt adds itself, checked here through the
    // window title option.
    QTest::newRow("--help-all") << QStringLiteral("--help-all") << QStringLiteral("--qwindowtitle <title>");
}

void DataServerTest::helpAndVersion()
{
    // --help and --version answer on stdout and end the server with status 0 before it listens.
    QFETCH(QString, option);
    QFETCH(QString, expected);
    QProcess process;
    process.start(QStringLiteral(FUX_DATASERVER_PATH), {option});
    QVERIFY(process.waitForFinished(15000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(out.contains(expected), qPrintable(out));
    // Help and version are printed and the process exits before any listening line.
    QVERIFY(!out.contains(QStringLiteral("listening")));
}

void DataServerTest::helpNamesTheSeasonOfEveryLeague()
{
    // --help tells which league serves the shipped real results, which a season file and which a generated season.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only league 3 gets a file, so the help text must name that file for league 3 and keep the
    // default source for the other leagues.
    QFile own(dir.filePath(QStringLiteral("league3.txt")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write(BuiltInSeasonText(3).toLatin1());
    own.close();
    QProcess process;
    process.start(QStringLiteral(FUX_DATASERVER_PATH), {QStringLiteral("--season-dir"), dir.path(), QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(15000));
    QCOMPARE(process.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Indexed by league id: leagues 0 and 1 name the shipped results, league 3 the file, and the
    // rest a generated season. LeagueCount must not exceed these six entries.
    const QStringList expected{QStringLiteral("real 2008/09 results"), QStringLiteral("real 2008/09 results"),
                               QStringLiteral("generated season"), QStringLiteral("season file ") + own.fileName(),
                               QStringLiteral("generated season"), QStringLiteral("generated season")};
    for (LeagueId league = 0; league < LeagueCount; ++league) {
        // Each league's help line starts with two spaces, its id, two spaces and its name. The
        // line is found by that prefix and then checked for the expected source.
        const QString prefix = QStringLiteral("  league %1  %2").arg(league).arg(LeagueName(league, true));
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.startsWith(prefix); });
        QVERIFY2(line != lines.end(), qPrintable(prefix));
        QVERIFY2(line->contains(expected[league]), qPrintable(*line));
    }
}

void DataServerTest::leagueRepliesDecodeToTheDefaultSeason_data()
{
    QTest::addColumn<int>("league");
    // One row per league, named by LeagueName; several later test functions reuse these rows.
    for (int league = 0; league < LeagueCount; ++league)
        QTest::newRow(qPrintable(LeagueName(league, false))) << league;
}

void DataServerTest::leagueRepliesDecodeToTheDefaultSeason()
{
    // l = league + 1 with stamp 0 gives the toggled season, one line, its stamp after "<>": the real one in the 1. and 2. Bundesliga, the built-in one elsewhere.
    QFETCH(int, league);
    // l is the league id plus 1, and ui 0 says the client holds no data yet.
    const HttpReply reply = get(m_server.url(leagueQuery(league + 1, 0)));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArrayLiteral("text/plain; charset=windows-1252"));
    const DecodedSeason season = decodeLeagueReply(reply.body);
    QCOMPARE(season.problem, QString());
    // Leagues 0 and 1 must equal the shipped real text and the others the built-in text, and the
    // stamp must be SeasonStamp of exactly that text.
    QCOMPARE(season.text, league < 2 ? test::realSeasonText(league) : BuiltInSeasonText(league));
    QCOMPARE(season.stamp, qint64(SeasonStamp(season.text)));

    QString problem;
    // The decoded text must also parse and form a valid double round robin.
    const auto fixtures = parseServerForm(season.text, &problem);
    QVERIFY2(fixtures, qPrintable(problem));
    QCOMPARE(roundRobinProblem(*fixtures, league), QString());
    // The shared server runs without --today, so every result must be present.
    for (const SeasonFixture &fixture : *fixtures)
        QVERIFY(fixture.homeGoals >= 0 && fixture.awayGoals >= 0);
}

void DataServerTest::unchangedMarkerOnlyForTheCurrentStamp_data()
{
    QTest::addColumn<int>("stampOffset"); // added to the current stamp; 0 sends the current one
    QTest::addColumn<bool>("sendZero");
    QTest::addColumn<bool>("unchanged");
    // With a current stamp of 1000, "older stamp" sends 999 and "other stamp" sends 13345, and
    // both get full data. "no data yet" ignores the offset and sends 0.
    QTest::newRow("current stamp") << 0 << false << true;
    QTest::newRow("older stamp") << -1 << false << false;
    QTest::newRow("other stamp") << 12345 << false << false;
    QTest::newRow("no data yet") << 0 << true << false;
}

void DataServerTest::unchangedMarkerOnlyForTheCurrentStamp()
{
    // The unchanged marker comes exactly when ui is the league's current stamp; ui 0 always gets data.
    QFETCH(int, stampOffset);
    QFETCH(bool, sendZero);
    QFETCH(bool, unchanged);
    // League l = 3 is first fetched with ui 0 to learn its current stamp, and only then is the
    // stamp under test sent.
    const DecodedSeason current = fetchSeason(m_server, 3);
    QCOMPARE(current.problem, QString());
    const qint64 sent = sendZero ? 0 : current.stamp + stampOffset;
    const HttpReply reply = get(m_server.url(leagueQuery(3, sent)));
    QCOMPARE(reply.status, 200);
    if (unchanged) {
        // The marker is the whole body, compared as plain Latin-1 bytes without any flipping.
        QCOMPARE(reply.body, UnchangedMarker.toLatin1());
    } else {
        const DecodedSeason again = decodeLeagueReply(reply.body);
        QCOMPARE(again.problem, QString());
        // A stamp that is not current never changes the data: the stamp and text stay those of the
        // current season.
        QCOMPARE(again.stamp, current.stamp);
        QCOMPARE(again.text, current.text);
    }
}

void DataServerTest::refusedMarkerForForeignAgents_data()
{
    QTest::addColumn<QByteArray>("agent");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the program") << programAgent() << false;
    // Each refused row breaks one part of the accepted form: the text not flipped, a flipped
    // prefix cut before the hyphen, a flipped prefix with other digits, and an ordinary browser
    // agent.
    QTest::newRow("agent text not toggled") << QByteArrayLiteral("FUX0809-12290000004711AB12CD") << true;
    QTest::newRow("toggled, prefix without hyphen") << FlipHighBits(QByteArrayLiteral("FUX0809")) << true;
    QTest::newRow("toggled, other program") << FlipHighBits(QByteArrayLiteral("FUX0708-1229000000")) << true;
    QTest::newRow("browser") << QByteArrayLiteral("Mozilla/5.0 (X11; Linux x86_64)") << true;
}

void DataServerTest::refusedMarkerForForeignAgents()
{
    // A User-Agent that does not toggle back to "FUX0809-..." gets the refused marker, plain.
    QFETCH(QByteArray, agent);
    QFETCH(bool, refused);
    const HttpReply reply = get(m_server.url(leagueQuery(1, 0)), agent);
    // Refusal is not an HTTP error: the status stays 200 and only the body differs.
    QCOMPARE(reply.status, 200);
    if (refused)
        QCOMPARE(reply.body, RefusedMarker.toLatin1());
    else
        QCOMPARE(decodeLeagueReply(reply.body).problem, QString());
}

void DataServerTest::serviceModesAnswerStatusWords_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("answer");
    // Status words end in CR LF, unlike the single-line data replies.
    QTest::newRow("unavailable") << QStringLiteral("unavailable") << QByteArrayLiteral("1\r\n");
    QTest::newRow("overloaded") << QStringLiteral("overloaded") << QByteArrayLiteral("2\r\n");
}

void DataServerTest::serviceModesAnswerStatusWords()
{
    // In a service mode league requests get the status word and CR LF; the rest is served as ever.
    QFETCH(QString, mode);
    QFETCH(QByteArray, answer);
    ServerProcess server;
    QVERIFY(server.startOnFreePort({QStringLiteral("--mode"), mode}));
    // Every valid l gets the status word. An out-of-range l is still rejected with 404, and the
    // news line is served as usual.
    for (int l = 1; l <= LeagueCount; ++l) {
        const HttpReply reply = get(server.url(leagueQuery(l, 0)));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.body, answer);
    }
    QCOMPARE(get(server.url(leagueQuery(7, 0))).status, 404);
    // The expected news body is DefaultNewsText encoded as Windows-1252 and flipped, the same
    // transport form as the data replies.
    QCOMPARE(get(server.url(QStringLiteral("/fux/ud/news0809.php"))).body,
             FlipHighBits(toWindows1252(DefaultNewsText)));
}

void DataServerTest::newsLineIsToggled_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("news");
    QTest::newRow("default") << QStringList() << DefaultNewsText;
    // The custom text has umlauts and an en dash, which Windows-1252 encodes above 127, so the
    // flipping of high bytes is actually exercised.
    const QString custom = QStringLiteral("Heute Derby in München – Anpfiff 15:30 Uhr, Einlass ab 13:00!");
    QTest::newRow("umlauts and dash") << QStringList{QStringLiteral("--news"), custom} << custom;
}

void DataServerTest::newsLineIsToggled()
{
    // The news line arrives high-bit toggled in Windows-1252 and toggles back to the text.
    QFETCH(QStringList, options);
    QFETCH(QString, news);
    ServerProcess server;
    QVERIFY(server.startOnFreePort(options));
    const HttpReply reply = get(server.url(QStringLiteral("/fux/ud/news0809.php")));
    QCOMPARE(reply.status, 200);
    // The raw body must differ from the plain Windows-1252 text and match it only after flipping
    // back, so an unflipped reply fails.
    QVERIFY(reply.body != toWindows1252(news));
    QCOMPARE(fromWindows1252(FlipHighBits(reply.body)), news);
}

void DataServerTest::downloadScriptAnswers_data()
{
    QTest::addColumn<QString>("latestVersion"); // empty: the default
    QTest::addColumn<QString>("expectedVersion");
    // Without --latest-version the newest version is 2.0.0; the option replaces it.
    QTest::newRow("default version") << QString() << QStringLiteral("2.0.0");
    QTest::newRow("newer version on offer") << QStringLiteral("2.0.1") << QStringLiteral("2.0.1");
}

void DataServerTest::downloadScriptAnswers()
{
    // s=2 gives the newest version, s=1 the history with bare line feeds, s=0 an address on this server.
    QFETCH(QString, latestVersion);
    QFETCH(QString, expectedVersion);
    ServerProcess server;
    QVERIFY(server.startOnFreePort(latestVersion.isEmpty()
                                       ? QStringList()
                                       : QStringList{QStringLiteral("--latest-version"), latestVersion}));

    const HttpReply version = get(server.url(QStringLiteral("/fux/dl/de0809.php?s=2")));
    QCOMPARE(version.status, 200);
    // s=2 returns the version followed by a single LF and nothing else.
    QCOMPARE(version.body, expectedVersion.toLatin1() + '\n');

    const HttpReply history = get(server.url(QStringLiteral("/fux/dl/de0809.php?s=1")));
    QCOMPARE(history.status, 200);
    // The history is Windows-1252 with LF line ends only and starts with the newest version's
    // entry, so a version given by option heads the list.
    QVERIFY(!history.body.contains('\r'));
    QVERIFY(history.body.endsWith("\n"));
    const QString text = fromWindows1252(history.body);
    QVERIFY(text.contains(QStringLiteral("v2.0.0 (15.07.2008)\n- 2 zusätzliche Ligen (3. Bundesliga und Regionalliga West)\n")));
    QVERIFY(text.contains(QStringLiteral("\nv1.2.0 (28.06.2006)\n")));
    QCOMPARE(text.startsWith(QStringLiteral("v%1").arg(expectedVersion)), true);

    const HttpReply address = get(server.url(QStringLiteral("/fux/dl/de0809.php?s=0")));
    QCOMPARE(address.status, 200);
    // The s=0 body must begin with this server's own site address.
    QVERIFY2(address.body.startsWith(server.url(QStringLiteral("/fux/")).toLatin1()), address.body.constData());
}

void DataServerTest::downloadAddressLeadsToAPage()
{
    // The download address is served by the server itself and names the newest version.
    ServerProcess server;
    QVERIFY(server.startOnFreePort({QStringLiteral("--latest-version"), QStringLiteral("2.1.0")}));
    const HttpReply address = get(server.url(QStringLiteral("/fux/dl/de0809.php?s=0")));
    // The s=0 body is used as the next URL as it stands. The page it leads to must be HTML,
    // mention the version given by option and not be the not-found page.
    const HttpReply page = get(QString::fromLatin1(address.body));
    QCOMPARE(page.status, 200);
    QVERIFY(page.contentType.startsWith("text/html"));
    QVERIFY(page.body.contains("2.1.0"));
    QVERIFY(!page.body.contains("Seite nicht gefunden"));
}

void DataServerTest::sitePages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("home page") << QStringLiteral("/fux/") << QStringLiteral("Die Rasenschau der Saison 2008/2009");
    QTest::newRow("error report") << QStringLiteral("/fux/?s=report") << QStringLiteral("Fehler melden");
    // The report page is checked twice, once for its heading and once for SupportAddress.
    QTest::newRow("error report names the address") << QStringLiteral("/fux/?s=report") << SupportAddress;
    QTest::newRow("download") << QStringLiteral("/fux/?s=download") << QStringLiteral("Download FUX 08/09");
}

void DataServerTest::sitePages()
{
    // The web site's pages are German HTML in Windows-1252 and never look like the not-found page.
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // A browser agent is sent, so pages must be served whatever the User-Agent is.
    const HttpReply reply = get(m_server.url(path), QByteArrayLiteral("Mozilla/5.0"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArrayLiteral("text/html; charset=windows-1252"));
    const QString page = fromWindows1252(reply.body);
    QVERIFY(page.contains(expected));
    QVERIFY(page.contains(QStringLiteral("lang=\"de\"")));
    QVERIFY(!page.contains(QStringLiteral("Seite nicht gefunden")));
}

void DataServerTest::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QImage>("expected");
    // Three arrow pictures, four club badges fetched by logo number, and the logo. Each expected
    // image comes straight from the painting function with the sizes given here.
    QTest::newRow("rank kept") << QStringLiteral("/fux/i/n.gif") << RankChangeArrow(0, 10);
    QTest::newRow("rank better") << QStringLiteral("/fux/i/p.gif") << RankChangeArrow(1, 10);
    QTest::newRow("rank worse") << QStringLiteral("/fux/i/m.gif") << RankChangeArrow(-1, 10);
    QTest::newRow("Bayern München") << QStringLiteral("/fux/i/t/a/222.gif") << ClubBadge(0, 0, 20);
    QTest::newRow("TuS Koblenz") << QStringLiteral("/fux/i/t/a/2905.gif") << ClubBadge(1, 9, 20);
    QTest::newRow("Stuttgarter Kickers") << QStringLiteral("/fux/i/t/a/240.gif") << ClubBadge(2, 19, 20);
    QTest::newRow("SV Wehen Wiesbaden II") << QStringLiteral("/fux/i/t/a/9813.gif") << ClubBadge(5, 14, 20);
    QTest::newRow("logo") << QStringLiteral("/fux/img/fux_logo.png") << FuxLogo(88, 31);
}

void DataServerTest::pictures()
{
    // Arrows, club badges by logo number and the logo are our painter's pictures, as PNG.
    QFETCH(QString, path);
    QFETCH(QImage, expected);
    const HttpReply reply = get(m_server.url(path), QByteArrayLiteral("Mozilla/5.0"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArrayLiteral("image/png"));
    // PNG data begins with the PNG signature, whatever the .gif names in the paths suggest.
    QVERIFY(reply.body.startsWith("\x89PNG"));
    const QImage image = QImage::fromData(reply.body, "PNG");
    // QImage equality also takes the format into account, so the decoded picture is converted to
    // premultiplied ARGB32 before the comparison.
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

void DataServerTest::badRequestsGetTheNotFoundPage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("verb");
    // Every row uses GET except the posted league request.
    const QByteArray get = QByteArrayLiteral("GET");
    QTest::newRow("root") << QStringLiteral("/") << get;
    QTest::newRow("site without slash") << QStringLiteral("/fux") << get;
    QTest::newRow("unknown page") << QStringLiteral("/fux/index.php") << get;
    QTest::newRow("unknown site query") << QStringLiteral("/fux/?s=admin") << get;
    QTest::newRow("league: no query") << QStringLiteral("/fux/ud/gd0809.php") << get;
    QTest::newRow("league: no ui") << QStringLiteral("/fux/ud/gd0809.php?l=1") << get;
    QTest::newRow("league: no l") << QStringLiteral("/fux/ud/gd0809.php?ui=0") << get;
    QTest::newRow("league: l 0") << QStringLiteral("/fux/ud/gd0809.php?l=0&ui=0") << get;
    QTest::newRow("league: l 7") << QStringLiteral("/fux/ud/gd0809.php?l=7&ui=0") << get;
    QTest::newRow("league: l negative") << QStringLiteral("/fux/ud/gd0809.php?l=-1&ui=0") << get;
    // 4294967297 is 2^32 + 1 and would read as 1 if cut to 32 bits; the row still expects 404.
    QTest::newRow("league: l huge") << QStringLiteral("/fux/ud/gd0809.php?l=4294967297&ui=0") << get;
    QTest::newRow("league: l text") << QStringLiteral("/fux/ud/gd0809.php?l=eins&ui=0") << get;
    // %20 is an escaped space in front of the 1.
    QTest::newRow("league: l with blank") << QStringLiteral("/fux/ud/gd0809.php?l=%201&ui=0") << get;
    QTest::newRow("league: ui text") << QStringLiteral("/fux/ud/gd0809.php?l=1&ui=abc") << get;
    QTest::newRow("league: ui empty") << QStringLiteral("/fux/ud/gd0809.php?l=1&ui=") << get;
    QTest::newRow("league: ui decimal point") << QStringLiteral("/fux/ud/gd0809.php?l=1&ui=1.5") << get;
    QTest::newRow("league: posted") << QStringLiteral("/fux/ud/gd0809.php?l=1&ui=0") << QByteArrayLiteral("POST");
    QTest::newRow("download: no s") << QStringLiteral("/fux/dl/de0809.php") << get;
    QTest::newRow("download: s 3") << QStringLiteral("/fux/dl/de0809.php?s=3") << get;
    QTest::newRow("picture: unknown arrow") << QStringLiteral("/fux/i/x.gif") << get;
    // Logo number 0 and an unknown logo number are rejected just like a non-numeric one.
    QTest::newRow("picture: logo number 0") << QStringLiteral("/fux/i/t/a/0.gif") << get;
    QTest::newRow("picture: unknown logo number") << QStringLiteral("/fux/i/t/a/99999.gif") << get;
    QTest::newRow("picture: logo number text") << QStringLiteral("/fux/i/t/a/abc.gif") << get;
    QTest::newRow("picture: other logo") << QStringLiteral("/fux/img/other.png") << get;
    QTest::newRow("old season script") << QStringLiteral("/fux/ud/gd0708.php?l=1&ui=0") << get;
}

void DataServerTest::badRequestsGetTheNotFoundPage()
{
    // Unknown addresses and malformed queries get status 404 and the German not-found page.
    QFETCH(QString, path);
    QFETCH(QByteArray, verb);
    // The program agent is sent, so only the path, query and verb make these requests bad.
    const HttpReply reply = get(m_server.url(path), programAgent(), verb);
    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.contentType, QByteArrayLiteral("text/html; charset=windows-1252"));
    // The not-found page is Windows-1252 HTML with the German heading, the same content type as
    // the site pages.
    QVERIFY(reply.body.contains("Seite nicht gefunden"));
}

void DataServerTest::malformedRequestsDoNotStopTheServer_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("garbage line") << QByteArrayLiteral("HELLO SERVER\r\n\r\n");
    QTest::newRow("header without colon")
        << QByteArrayLiteral("GET /fux/ HTTP/1.1\r\nHost 127.0.0.1\r\nBroken\r\n\r\n");
    // The request line holds 200000 characters.
    QTest::newRow("overlong request line") << "GET /" + QByteArray(200000, 'a') + " HTTP/1.1\r\n\r\n";
    QByteArray noise;
    // 4096 bytes from (i × 37 + 11) mod 256, the same on every run: i = 0 gives 11, i = 1 gives 48
    // and i = 2 gives 85.
    for (int i = 0; i < 4096; ++i)
        noise.append(char((i * 37 + 11) & 0xFF));
    QTest::newRow("binary noise") << noise;
    // The request stops in the middle of a header name, without the blank line that ends the head.
    QTest::newRow("request cut off")
        << QByteArrayLiteral("GET /fux/ud/gd0809.php?l=1&ui=0 HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Ag");
    QTest::newRow("bad escapes") << QByteArrayLiteral("GET /fux/%zz%/gd0809.php?l=%ff&ui=%%% HTTP/1.1\r\n\r\n");
    QTest::newRow("high-bit path") << QByteArrayLiteral("GET /fux/\xe4\xf6\xfc HTTP/1.1\r\nHost: x\r\n\r\n");
    // The markup in Host must not come back in any answer; this is checked in the test body.
    QTest::newRow("host with markup")
        << QByteArrayLiteral("GET /fux/dl/de0809.php?s=0 HTTP/1.1\r\nHost: <script>\r\n\r\n");
}

void DataServerTest::malformedRequestsDoNotStopTheServer()
{
    // Whatever arrives on the socket, the server keeps running and answers the next request.
    QFETCH(QByteArray, request);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_server.port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write(request);
    // Writing and reading wait for bounded times only, so a server that answers nothing within a
    // second still passes as long as it keeps running.
    socket.waitForBytesWritten(5000);
    socket.waitForReadyRead(1000);
    const QByteArray answer = socket.readAll();
    // Any complete HTTP head in the answer must begin with an HTTP/1.1 status line; partial or
    // empty answers are accepted.
    QVERIFY2(!answer.contains("\r\n\r\n") || answer.startsWith("HTTP/1.1 "), answer.left(80).constData());
    // Nothing the request sent as markup may be echoed in the answer.
    QVERIFY(!answer.contains("<script>"));
    // The connection is aborted, not closed gracefully, so no further bytes are exchanged.
    socket.abort();
    QVERIFY(m_server.isRunning());
    // A normal league request right afterwards shows the server is still serving.
    QCOMPARE(fetchSeason(m_server, 1).problem, QString());
}

void DataServerTest::seasonDirectoryOverridesPerLeague()
{
    // --season-dir serves leagueN.txt where present; the other leagues keep the real or built-in season.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The files hold built-in seasons with results withheld from different dates, so each file
    // differs from what the server would serve without it.
    const QString ownFirst = WithholdResults(BuiltInSeasonText(0), QDate(2008, 9, 1));
    const QString ownThird = WithholdResults(BuiltInSeasonText(2), QDate(2009, 3, 1));
    for (const auto &[league, text] : {std::pair{0, ownFirst}, std::pair{2, ownThird}}) {
        // File names use the 0-based league id, so league0.txt overrides l = 1.
        QFile file(dir.filePath(QStringLiteral("league%1.txt").arg(league)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
    }
    ServerProcess server;
    QVERIFY(server.startOnFreePort({QStringLiteral("--season-dir"), dir.path()}));
    // Leagues 0 and 2 come from the files, league 1 keeps the shipped real season, and leagues 3
    // to 5 keep the built-in one.
    const QStringList expected{ownFirst, test::realSeasonText(1), ownThird,
                               BuiltInSeasonText(3), BuiltInSeasonText(4), BuiltInSeasonText(5)};
    for (int league = 0; league < LeagueCount; ++league) {
        const DecodedSeason season = fetchSeason(server, league + 1);
        QCOMPARE(season.problem, QString());
        QCOMPARE(season.text, expected[league]);
        QCOMPARE(season.stamp, qint64(SeasonStamp(expected[league])));
        QString problem;
        const auto fixtures = parseServerForm(season.text, &problem);
        QVERIFY2(fixtures, qPrintable(problem));
        QCOMPARE(roundRobinProblem(*fixtures, league), QString());
    }
}

void DataServerTest::todayWithholdsResults_data()
{
    QTest::addColumn<int>("league");
    QTest::addColumn<QDate>("today");
    // Dates before, inside and after each season, for built-in and for shipped leagues.
    QTest::newRow("built-in, winter break") << 4 << QDate(2009, 1, 1);
    QTest::newRow("built-in 3. Bundesliga, spring") << 2 << QDate(2009, 4, 4);
    QTest::newRow("built-in, before the season") << 5 << QDate(2008, 7, 1);
    QTest::newRow("built-in, after the season") << 3 << QDate(2009, 6, 30);
    QTest::newRow("real, autumn") << 0 << QDate(2008, 10, 1);
    QTest::newRow("real, 1 November 2008") << 0 << QDate(2008, 11, 1);
    QTest::newRow("real 2. Bundesliga, on a matchday") << 1 << QDate(2009, 3, 15);
    QTest::newRow("real, after the season") << 1 << QDate(2009, 6, 30);
}

void DataServerTest::todayWithholdsResults()
{
    // --today keeps the fixtures but drops the results of matches kicked off on or after that day.
    QFETCH(int, league);
    QFETCH(QDate, today);
    ServerProcess server;
    QVERIFY(server.startOnFreePort({QStringLiteral("--today"), today.toString(Qt::ISODate)}));
    const DecodedSeason season = fetchSeason(server, league + 1);
    QCOMPARE(season.problem, QString());
    QString problem;
    const auto fixtures = parseServerForm(season.text, &problem);
    QVERIFY2(fixtures, qPrintable(problem));
    QCOMPARE(roundRobinProblem(*fixtures, league), QString());
    int played = 0;
    for (const SeasonFixture &fixture : *fixtures) {
        // A fixture keeps its result exactly when its kick-off date is strictly before today;
        // matches on today itself lose theirs.
        const bool before = fixture.kickOff.date() < today;
        QCOMPARE(fixture.homeGoals >= 0, before);
        QCOMPARE(fixture.awayGoals >= 0, before);
        played += before ? 1 : 0;
    }
    const QString full = league < 2 ? test::realSeasonText(league) : BuiltInSeasonText(league);
    // The stamp equals that of the full season exactly when nothing was withheld, so any withheld
    // result shows in the stamp.
    QCOMPARE(season.stamp == SeasonStamp(full), played == fixtures->size());
}

void DataServerTest::changedFileGetsNewStamp()
{
    // A season file changed on disk is served at once under a new stamp; a removed one gives way to the shipped real season.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("league0.txt"));
    // Rewrites the file from the start on each call. A failing QVERIFY inside the lambda returns
    // only from the lambda.
    auto writeFile = [&path](const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // Two entries: the first has a result, the second carries matchday 1 over and has empty goal
    // fields.
    writeFile("1|1508082030|0|3|2|2;|1608081530|14|1||");
    ServerProcess server;
    QVERIFY(server.startOnFreePort({QStringLiteral("--season-dir"), dir.path()}));

    const DecodedSeason first = fetchSeason(server, 1);
    QCOMPARE(first.problem, QString());
    QCOMPARE(first.text, QStringLiteral("1|1508082030|0|3|2|2;|1608081530|14|1||"));
    // Sending back the stamp just received must give the unchanged marker, which shows that the
    // stamp is current.
    QCOMPARE(get(server.url(leagueQuery(1, first.stamp))).body, UnchangedMarker.toLatin1());

    // The result comes in; the file is written with line breaks between entries.
    writeFile("1|1508082030|0|3|2|2;\r\n|1608081530|14|1|2|2\n");
    // The old stamp is sent as ui, so data comes back only because the changed file has a new
    // stamp.
    const DecodedSeason second = fetchSeason(server, 1, first.stamp);
    QCOMPARE(second.problem, QString());
    // The line breaks written to the file are absent from the served text.
    QCOMPARE(second.text, QStringLiteral("1|1508082030|0|3|2|2;|1608081530|14|1|2|2"));
    QVERIFY(second.stamp != first.stamp);
    QCOMPARE(get(server.url(leagueQuery(1, second.stamp))).body, UnchangedMarker.toLatin1());

    // Once the file is gone, league 0 falls back to the shipped real season and its stamp, even
    // though the previous stamp was sent.
    QVERIFY(QFile::remove(path));
    const DecodedSeason shipped = fetchSeason(server, 1, second.stamp);
    QCOMPARE(shipped.text, test::realSeasonText(0));
    QCOMPARE(shipped.stamp, qint64(SeasonStamp(test::realSeasonText(0))));
}

void DataServerTest::builtInSeasonIsDoubleRoundRobin_data()
{
    // Same rows, one per league.
    leagueRepliesDecodeToTheDefaultSeason_data();
}

void DataServerTest::builtInSeasonIsDoubleRoundRobin()
{
    // Every club plays once per matchday, meets every other club home and away, and the halves mirror.
    QFETCH(int, league);
    // Works on BuiltInFixtures directly, without going through the server.
    const QList<SeasonFixture> fixtures = BuiltInFixtures(league);
    QCOMPARE(roundRobinProblem(fixtures, league), QString());
    QString problem;
    // Writing with ServerFormText and reading back with parseServerForm must reproduce every
    // field, including -1 goal values.
    const auto parsed = parseServerForm(ServerFormText(fixtures), &problem);
    QVERIFY2(parsed, qPrintable(problem));
    QCOMPARE(parsed->size(), fixtures.size());
    for (qsizetype i = 0; i < fixtures.size(); ++i) {
        QCOMPARE(parsed->at(i).matchday, fixtures.at(i).matchday);
        QCOMPARE(parsed->at(i).kickOff, fixtures.at(i).kickOff);
        QCOMPARE(parsed->at(i).home, fixtures.at(i).home);
        QCOMPARE(parsed->at(i).away, fixtures.at(i).away);
        QCOMPARE(parsed->at(i).homeGoals, fixtures.at(i).homeGoals);
        QCOMPARE(parsed->at(i).awayGoals, fixtures.at(i).awayGoals);
    }
    // League ids outside 0 to LeagueCount - 1 give no fixtures and no text.
    QVERIFY(BuiltInFixtures(LeagueCount).isEmpty());
    QVERIFY(BuiltInFixtures(-1).isEmpty());
    QVERIFY(BuiltInSeasonText(LeagueCount).isEmpty());
}

void DataServerTest::builtInSeasonKicksOffOnUsualDays_data()
{
    leagueRepliesDecodeToTheDefaultSeason_data();
}

void DataServerTest::builtInSeasonKicksOffOnUsualDays()
{
    // Matchdays are weekends from August 2008 to late May 2009 with a winter break, in order, at usual times.
    QFETCH(int, league);
    const QList<SeasonFixture> fixtures = BuiltInFixtures(league);
    // The first kick-off is in August 2008 and the last between 15 and 31 May 2009.
    QCOMPARE(fixtures.first().kickOff.date().month(), 8);
    QCOMPARE(fixtures.first().kickOff.date().year(), 2008);
    QVERIFY(fixtures.last().kickOff.date() >= QDate(2009, 5, 15));
    QVERIFY(fixtures.last().kickOff.date() <= QDate(2009, 5, 31));
    QDateTime previous;
    QDate weekendFriday;
    int day = 0;
    for (const SeasonFixture &fixture : fixtures) {
        const QDate date = fixture.kickOff.date();
        const QTime time = fixture.kickOff.time();
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so Friday, Saturday, Sunday and Monday
        // are allowed.
        QVERIFY2(date.dayOfWeek() >= 5 || date.dayOfWeek() == 1, qPrintable(date.toString()));
        QVERIFY(time >= QTime(13, 0) && time <= QTime(20, 30));
        QCOMPARE(time.minute() % 15, 0);
        // No match from 16 December 2008 to 15 January 2009, both days included.
        QVERIFY(date < QDate(2008, 12, 16) || date > QDate(2009, 1, 15));
        // Kick-offs never go backwards across the whole list, so matchdays are also in time order.
        QVERIFY(!previous.isValid() || fixture.kickOff >= previous);
        previous = fixture.kickOff;
        if (fixture.matchday != day) {
            day = fixture.matchday;
            // The weekend's Friday is taken from the first fixture of each matchday: (dayOfWeek +
            // 2) % 7 is 0 for Friday up to 3 for Monday. Example: Sunday 17 August 2008 gives 9 %
            // 7 = 2, so the Friday is 15 August.
            weekendFriday = date.addDays(-((date.dayOfWeek() + 2) % 7));
        }
        // Every fixture of the matchday must fall between that Friday and the following Monday.
        QVERIFY2(weekendFriday.daysTo(date) <= 3, qPrintable(date.toString()));
    }
}

void DataServerTest::builtInSeasonHasHomeAdvantage_data()
{
    leagueRepliesDecodeToTheDefaultSeason_data();
}

void DataServerTest::builtInSeasonHasHomeAdvantage()
{
    // Home sides score more and win more often than away sides; every score is a plausible one.
    QFETCH(int, league);
    int homeGoals = 0;
    int awayGoals = 0;
    int homeWins = 0;
    int awayWins = 0;
    for (const SeasonFixture &fixture : BuiltInFixtures(league)) {
        // Scores from 0 to 9 on each side count as plausible.
        QVERIFY(fixture.homeGoals >= 0 && fixture.homeGoals <= 9);
        QVERIFY(fixture.awayGoals >= 0 && fixture.awayGoals <= 9);
        homeGoals += fixture.homeGoals;
        awayGoals += fixture.awayGoals;
        homeWins += fixture.homeGoals > fixture.awayGoals ? 1 : 0;
        awayWins += fixture.homeGoals < fixture.awayGoals ? 1 : 0;
    }
    // Summed over the season, home goals and home wins must exceed the away figures; the message
    // shows both totals.
    QVERIFY2(homeGoals > awayGoals, qPrintable(QStringLiteral("%1:%2").arg(homeGoals).arg(awayGoals)));
    QVERIFY2(homeWins > awayWins, qPrintable(QStringLiteral("%1/%2").arg(homeWins).arg(awayWins)));
}

void DataServerTest::serverFormWritesOnlyChangedFields()
{
    // Matchday and kick-off fields are written where they change and left empty where they repeat.
    QList<SeasonFixture> fixtures;
    const QDateTime friday(QDate(2008, 8, 15), QTime(20, 30));
    const QDateTime saturday(QDate(2008, 8, 16), QTime(15, 30));
    // Fields in order: matchday, kick-off, home, away, home goals, away goals; -1 means no result
    // yet.
    fixtures.append({1, friday, 0, 3, 2, 2});
    fixtures.append({1, saturday, 14, 1, -1, -1});
    fixtures.append({1, saturday, 13, 16, 0, 3});
    fixtures.append({2, saturday.addDays(7), 7, 13, 10, 0});
    // Trace: the first entry writes every field. The second repeats matchday 1, so its first field
    // is empty, and its -1 goals become empty fields. The third repeats both matchday and
    // kick-off. The fourth starts matchday 2 on 23 August and writes both; its 10 goals are
    // written in full.
    QCOMPARE(ServerFormText(fixtures),
             QStringLiteral("1|1508082030|0|3|2|2;|1608081530|14|1||;||13|16|0|3;2|2308081530|7|13|10|0"));
    // An empty list gives an empty text, not a lone separator.
    QCOMPARE(ServerFormText({}), QString());
}

void DataServerTest::withholdResults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected");
    // Two matches on 1 and 2 August 2008; each row gives the day from which results are removed.
    const QString two = QStringLiteral("1|0108082030|0|1|2|1;|0208081530|2|3|0|0");
    QTest::newRow("the later match") << two << QDate(2008, 8, 2)
                                     << QStringLiteral("1|0108082030|0|1|2|1;|0208081530|2|3||");
    QTest::newRow("both") << two << QDate(2008, 8, 1) << QStringLiteral("1|0108082030|0|1||;|0208081530|2|3||");
    QTest::newRow("none") << two << QDate(2008, 8, 3) << two;
    // A null date withholds nothing.
    QTest::newRow("no day given") << two << QDate() << two;
    // The second entry has no kick-off of its own and inherits 2 August from the first, so both
    // lose their results.
    QTest::newRow("kick-off carried over") << QStringLiteral("1|0208081530|0|1|2|1;||2|3|1|1")
                                           << QDate(2008, 8, 2) << QStringLiteral("1|0208081530|0|1||;||2|3||");
    // An entry with five fields is left as it is even though its date is on or after today, while
    // the six-field entry after it is still handled.
    QTest::newRow("five fields kept") << QStringLiteral("1|0208081530|0|1|2;|0208081530|2|3|1|1")
                                      << QDate(2008, 8, 1)
                                      << QStringLiteral("1|0208081530|0|1|2;|0208081530|2|3||");
    // An entry whose kick-off cannot be read keeps its result.
    QTest::newRow("unreadable kick-off kept") << QStringLiteral("1|02x8081530|0|1|2|1") << QDate(2008, 8, 1)
                                              << QStringLiteral("1|02x8081530|0|1|2|1");
    QTest::newRow("empty text") << QString() << QDate(2008, 8, 1) << QString();
}

void DataServerTest::withholdResults()
{
    // Results of matches on or after today are removed; everything else stays as it was.
    QFETCH(QString, text);
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    QCOMPARE(WithholdResults(text, today), expected);
}

void DataServerTest::stampFollowsText_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    const QString season = BuiltInSeasonText(0);
    QTest::newRow("same text") << season << QString(season) << true;
    QString oneGoal = season;
    // The last character is the away goal digit of the final fixture. It becomes 2 if it was 1 and
    // 1 otherwise, so the text certainly differs.
    oneGoal[oneGoal.size() - 1] = oneGoal.back() == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
    QTest::newRow("one goal differs") << season << oneGoal << false;
    // Withholding results from 20 May 2009 on must change the stamp.
    QTest::newRow("result withheld") << season << WithholdResults(season, QDate(2009, 5, 20)) << false;
    // Even the empty text must get a positive stamp, different from that of a one-entry text.
    QTest::newRow("empty and one entry") << QString() << QStringLiteral("1|1508082030|0|3|2|2") << false;
    QTest::newRow("other league") << season << BuiltInSeasonText(1) << false;
}

void DataServerTest::stampFollowsText()
{
    // Stamps are positive 32-bit numbers, equal for equal texts and different for changed ones.
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    // Stamps must be positive for every input, the empty text included.
    QVERIFY(SeasonStamp(a) > 0);
    QVERIFY(SeasonStamp(b) > 0);
    QCOMPARE(SeasonStamp(a) == SeasonStamp(b), same);
}

QTEST_MAIN(DataServerTest)
#include "tst_dataserver.moc"
