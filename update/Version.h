#pragma once

#include "core/AppInfo.h"
#include "data/ServerProtocol.h"

#include <QString>

namespace fux {

// The three requests to the download script of the data server.
inline const QString DownloadAddressPath = PageRequest(DownloadScriptPath, DownloadAddressPage);
inline const QString VersionHistoryPath = PageRequest(DownloadScriptPath, VersionHistoryPage);
inline const QString LatestVersionPath = PageRequest(DownloadScriptPath, LatestVersionPage);

// Shown instead of the newest version when the server could not be asked.
inline const QString UnknownVersionText = QStringLiteral("???");

inline const QString NewVersionNotice = QStringLiteral("Eine neue Version des Programms ist verfügbar.");
inline const QString VersionCheckFailedWarning =
    QStringLiteral("Konnte keine Verbindung zum Internet herstellen, um die aktuellste Version zu prüfen.");

// The first line of a version answer without white space (CR included) at its ends.
QString LatestVersionFromAnswer(const QString &answer);

// Versions compare as plain texts, character code by character code:
// "2.0.10" < "2.0.9" and "10.0.0" < "2.0.0". Negative, 0 or positive.
int CompareVersionTexts(const QString &a, const QString &b);

// The four sentences of the update window; the value is the index of the
// sentence's label.
enum class UpdateSituation { UpToDate = 0, NewerAvailable = 1, Unreachable = 2, TestVersion = 3 };

// What the update window shows as newest version for an answer of GetLatestVersion.
QString ShownLatestVersion(const QString &latest);
// installed and shownNewest as the update window shows them ("???" when unreachable).
UpdateSituation DecideUpdateSituation(const QString &installed, const QString &shownNewest);

// What the start-up check tells the user about an answer of GetLatestVersion.
enum class StartupUpdateNotice { Nothing, NewVersion, Unreachable };
StartupUpdateNotice DecideStartupUpdateNotice(const QString &latest,
                                              const QString &installed = ProgramVersion);

// What of an answer of the download request goes to the desktop: the answer
// without white space (a line break included) at its ends, when the answer
// has three characters or more and that is an http or https address; empty
// otherwise. The answer arrives unchecked over plain HTTP, so nothing else is
// ever opened.
QString DownloadAddressToOpen(const QString &answer);

// Every line feed not already preceded by a carriage return becomes CR LF.
QString LineFeedsToCrLf(const QString &text);

// The change log built into the program: CR LF between lines, an empty line
// between versions, no line break at the end.
QString BuiltInChangeLog();

} // namespace fux
