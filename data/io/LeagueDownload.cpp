/*
 * Carries out one league download. It builds the league query, sends it through HttpGet and
 * classifies the first reply line with ClassifyLeagueReply. It then either tells the user why
 * nothing changed, or records the reply's stamp and parses the data into the season.
 */
#include "core/AppInfo.h"
#include "data/io/DataServerClient.h"
#include "data/LeagueReply.h"
#include "data/SeasonParser.h"
#include "settings/RuntimeSettings.h"
#include "settings/io/SettingsStore.h"
#include "settings/io/SettingsValues.h"

namespace fux {

const QString NoConnectionMessage = QStringLiteral(
    "Konnte keine Verbindung zum Server herstellen.\n\n"
    "Bitte prüfen Sie ihre aktuellen Interneteinstellungen.\n"
    "Zu Stoßzeiten (wie z.B. bei endenden Spieltagen am Wochenende) kann es vorkommen, dass der Server "
    "überlastet ist und damit nicht erreichbar ist. Bitte haben Sie daher Verständnis.");

const QString BlockedRequestMessage = QStringLiteral(
    "Sie benutzen eine Software (wie bspw. Steganos Internet Anonym, WebWasher, SaferSurf, BlueCoat, u.A.), "
    "die den direkten Kontakt mit dem Datenserver verhindert. Um dieses problem zu umgehen, deaktivieren Sie "
    "bitte etwaige Software. Sollte das Problem weiterhin bestehen oder haben Sie weitere Fragen, schreiben "
    "Sie uns bitte eine E-Mail an ") + SupportAddress + QLatin1Char('.');

const QString UnavailableMessage = QStringLiteral(
    "Die Seite ist zur Zeit nicht erreichbar.\n\n"
    "Bitte versuchen Sie es zu einem späteren Zeitpunkt.");

QString DataServerClient::RequestLeagueData(StatusProgress &status, LeagueId league, int32_t stamp)
{
    status.setText(QStringLiteral("Download..."));
    // The server counts leagues from 1 while LeagueId starts at 0, so league 2 with stamp 0 asks
    // for "l=3&ui=0".
    const QString path = LeagueDataPath + QLatin1Char('?') + LeagueQueryItem + QLatin1Char('=')
                         + QString::number(league + 1) + QLatin1Char('&') + StampQueryItem + QLatin1Char('=')
                         + QString::number(stamp);
    // Only the first line counts, and a failed request gives ConnectionFailedText, so there is
    // always a line to classify.
    return HttpGet(path, true, ConnectionFailedText);
}

LeagueDownloadResult DataServerClient::DownloadLeague(SeasonData &season, Standings &table, StatusProgress &status,
                                                      LeagueId league, int32_t stamp)
{
    // An out-of-range league would build a wrong query and index UpdateStamp out of bounds, so it
    // fails without any message.
    if (league < 0 || league >= LeagueCount)
        return LeagueDownloadResult::Failed;

    const LeagueReply reply = ClassifyLeagueReply(RequestLeagueData(status, league, stamp));
    switch (reply.kind) {
    case LeagueReplyKind::Unchanged:
        return LeagueDownloadResult::Unchanged;
    case LeagueReplyKind::Refused:
        m_prompts.message(BlockedRequestMessage, MessageIcon::Exclamation);
        return LeagueDownloadResult::Failed;
    case LeagueReplyKind::Unavailable:
        m_prompts.message(UnavailableMessage, MessageIcon::Exclamation);
        return LeagueDownloadResult::Failed;
    case LeagueReplyKind::NoConnection:
        // Checked after the request, so if this very request ended a shared run, the run's opener
        // reports it once instead of this call.
        if (!hasGivenUp())
            m_prompts.message(NoConnectionMessage, MessageIcon::Exclamation);
        return LeagueDownloadResult::Failed;
    // An overloaded server shows the no-connection text even inside a shared run.
    case LeagueReplyKind::Busy:
        m_prompts.message(NoConnectionMessage, MessageIcon::Exclamation);
        return LeagueDownloadResult::Failed;
    case LeagueReplyKind::Data:
        break;
    }

    // A reply without a single usable entry (a proxy's error page, say) or
    // one that broke off must neither empty the league nor move its stamp.
    if (!IsUsableLeagueData(reply, league)) {
        m_prompts.message(NoConnectionMessage, MessageIcon::Exclamation);
        return LeagueDownloadResult::Failed;
    }
    // A reply without a stamp keeps the old one. The stamp is written both in memory and to the
    // store, so the next request sends it.
    if (reply.stamp) {
        m_settings.UpdateStamp[size_t(league)] = *reply.stamp;
        m_store.WriteSetting(SettingsSection::Data, updateStampKey(league),
                             QString::number(*reply.stamp));
    }
    // ParseSeason resets the league first, so the new data replaces the old rather than merging
    // with it.
    ParseSeason(season, table, reply.data, status, league);
    return LeagueDownloadResult::NewData;
}

} // namespace fux
