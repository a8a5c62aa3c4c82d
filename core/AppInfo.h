#pragma once

#include "core/AppVersion.h"

#include <QString>

namespace fux {

// Fixed texts of the program that several windows and formats share.
inline const QString ProgramShortName = QStringLiteral("FUX 08/09");
inline const QString ProgramVersion = QString::fromLatin1(ProgramVersionText);
// "FUX 08/09 v2.0.0" for version 2.0.0.
inline const QString ProgramTitle = ProgramShortName + QStringLiteral(" v") + ProgramVersion;
inline const QString ReleaseDate = QStringLiteral("15.07.2008");
inline const QString SeasonLong = QStringLiteral("2008/2009");
inline const QString SeasonShort = QStringLiteral("08/09");
inline const QString Tagline = QStringLiteral("FUX - Die Rasenschau der Saison 2008/2009!");
// Returned by every data server request that fails; callers compare with it.
inline const QString ConnectionFailedText = QStringLiteral("Verbindung konnte nicht hergestellt werden.");
// Title of every message box of the program.
inline const QString MessageTitle = ProgramShortName;
// Where users who still have a problem may write to.
inline const QString SupportAddress = QStringLiteral("support@fux-rasenschau.example");

// "Caption  -  FUX 08/09 v2.0.0", the title form of every secondary window.
inline QString windowTitle(const QString &ownName)
{
    return ownName + QStringLiteral("  -  ") + ProgramTitle;
}

} // namespace fux
