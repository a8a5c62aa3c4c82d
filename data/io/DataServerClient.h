#pragma once

#include "core/League.h"
#include "core/Prompts.h"
#include "core/Standings.h"
#include "core/StatusProgress.h"
#include "data/ServerProtocol.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace fux {

class SettingsStore;
struct RuntimeSettingsData;

// What a failed league download tells the user (exclamation icon).
extern const QString NoConnectionMessage;   // no connection, overloaded, unusable reply
extern const QString BlockedRequestMessage; // software between program and server
extern const QString UnavailableMessage;    // service switched off for now

// Bodies larger than this are no reply of the data server.
inline constexpr qint64 MaxReplyBytes = 4 * 1024 * 1024;

// What a league download came to.
enum class LeagueDownloadResult {
    NewData,   // the reply's data is parsed into the season, its stamp stored
    Unchanged, // the server has nothing newer than the stamp sent
    Failed,    // nothing changed; any message is already shown
};

// Seconds from 1970-01-01 00:00:00 to the local date and time d, minus 7200.
int32_t UnixTime(const QDateTime &d);

// Every exchange with the data server: one GET per call on the host stored
// under "Server"/"Host", with the proxy, time-out and identifiers of settings.
// Network failures never reach the caller; they give the caller's fallback.
class DataServerClient
{
public:
    DataServerClient(SettingsStore &store, Prompts &prompts, RuntimeSettingsData &settings);

    // The time the agent text carries: the system clock unless a test fixes it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    bool IsOnline() const;
    QString HttpGet(const QString &path, bool firstLineOnly, const QString &fallback);

    // A run of requests that share one time-out, such as the start-up's: each
    // waits at most for what is left of it, and once one has not reached the
    // server (refused, unknown host, timed out, or the time used up) the rest
    // give their fallback at once. A league download that fails so shows no
    // message of its own: whoever opened the run tells the user once.
    void beginSharedTimeout();
    // Ends the run; true when a request of it did not reach the server.
    bool endSharedTimeout();
    // Within a run: a request did not reach the server, the rest are skipped.
    bool hasGivenUp() const;

    // The first line of the league data reply as received.
    QString RequestLeagueData(StatusProgress &status, LeagueId league, int32_t stamp);

    LeagueDownloadResult DownloadLeague(SeasonData &season, Standings &table, StatusProgress &status,
                                        LeagueId league, int32_t stamp);

    QString host() const;       // "Server"/"Host", default DefaultServerHost
    QString baseAddress() const; // ServerAddress(host())

    SettingsStore &store() const { return m_store; }
    Prompts &prompts() const { return m_prompts; }

private:
    void giveUpWhenShared();

    SettingsStore &m_store;
    Prompts &m_prompts;
    RuntimeSettingsData &m_settings;
    std::function<QDateTime()> m_clock;
    std::optional<QDeadlineTimer> m_shared;
    bool m_sharedGaveUp = false;
};

} // namespace fux
