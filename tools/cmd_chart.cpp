// fuxctl chart: the statistics chart of one club as a PNG, from the cached season.
#include "tools/Command.h"
#include "tools/ConsolePrompts.h"

#include "core/Session.h"
#include "core/League.h"
#include "core/RankHistory.h"
#include "core/Season.h"
#include "core/StatusProgress.h"
#include "data/io/SeasonCache.h"
#include "settings/io/SettingsStore.h"
#include "core/Twips.h"
#include "paint/ChartPainter.h"
#include "core/StatsChart.h"

#include <QImage>
#include <QSaveFile>

namespace fuxctl {

namespace {
// A club by its index in the league's list or by its exact name; -1 when neither.
int clubOf(fux::LeagueId league, const QString &text)
{
    // Text that parses as a number is tried only as an index, so a club name made of digits is
    // never matched by name; an out-of-range number gives -1.
    bool ok = false;
    const int index = text.toInt(&ok);
    if (ok)
        return index >= 0 && index < fux::TeamCount(league) ? index : -1;
    for (int club = 0; club < fux::TeamCount(league); ++club) {
        if (fux::ClubName(league, club) == text)
            return club;
    }
    return -1;
}

// --league, --club and --png are required and --today is optional. Any other leftover word is
// rejected before the session or the store is touched.
int runChart(const QStringList &arguments)
{
    QStringList args = arguments;
    QString leagueText, clubText, todayText, pngPath;
    if (!takeOption(args, QStringLiteral("--league"), leagueText) || !takeOption(args, QStringLiteral("--club"), clubText)
        || !takeOption(args, QStringLiteral("--png"), pngPath))
        return usageError(QStringLiteral("chart braucht --league, --club und --png"));
    const bool hasToday = takeOption(args, QStringLiteral("--today"), todayText);
    if (!args.isEmpty())
        return usageError(QStringLiteral("unbekanntes Argument \"%1\"").arg(args.first()));

    bool ok = false;
    const fux::LeagueId league = leagueText.toInt(&ok);
    if (!ok || league < 0 || league >= fux::LeagueCount)
        return usageError(QStringLiteral("--league erwartet eine Liga 0 bis 5"));
    const int club = clubOf(league, clubText);
    if (club < 0)
        return usageError(QStringLiteral("unbekannte Mannschaft \"%1\" in %2").arg(clubText, fux::LeagueName(league, false)));
    const std::unique_ptr<fux::Session> session = newSession();
    // --today overrides the session's today; today is then read back from the session, so a fixed
    // date and the default are handled alike.
    if (hasToday) {
        const QDate today = QDate::fromString(todayText, Qt::ISODate);
        if (!today.isValid())
            return usageError(QStringLiteral("--today erwartet ein Datum YYYY-MM-DD"));
        session->setFixedToday(today);
    }
    const QDate today = session->today();

    fux::SettingsStore store;
    ConsolePrompts prompts;
    fux::SilentStatusProgress status;
    if (!fux::LoadCache(store, prompts, status, *session, league)) {
        printErr(QStringLiteral("fuxctl: keine gespeicherten Daten für %1").arg(fux::LeagueName(league, false)));
        return 1;
    }
    fux::RankHistoryTable history;
    fux::BuildRankHistory(session->season(), history);

    // The size comes from fux::twips on fixed values, and Format_RGB32 gives an opaque image for
    // the chart to paint on.
    QImage image(fux::twips(8775), fux::twips(3855), QImage::Format_RGB32);
    fux::ChartPainter painter(image);
    fux::StatsChart chart(painter, session->zoneColours(), history);
    // The result of Draw for this league, club and chart state at today is run by painter.execute,
    // which paints into image.
    painter.execute(chart.Draw(league, club, fux::ChartStateFor(session->season(), league, today)));

    // QSaveFile writes to a temporary file and replaces pngPath only on commit. A failed open,
    // encode or commit therefore leaves an earlier file at pngPath as it was.
    QSaveFile file(pngPath);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        printErr(QStringLiteral("fuxctl: %1 kann nicht geschrieben werden").arg(pngPath));
        return 1;
    }
    return 0;
}
} // namespace

// This is a painting command because the chart draws text into a QImage, which needs the offscreen
// GUI application.
FUXCTL_PAINTING_COMMAND(chart, "chart --league L --club C [--today YYYY-MM-DD] --png FILE", runChart);

} // namespace fuxctl
