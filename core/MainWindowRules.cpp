/*
 * Pure rules behind the main window: reading the stored league, choosing rank-change pictures,
 * stepping the matchday menu's slide animation and wording the German notices shown when data is
 * missing.
 */
#include "core/MainWindowRules.h"

#include <cmath>
#include <numbers>

namespace fux {

LeagueId LeagueFromSetting(const QString &text)
{
    bool ok = false;
    const int league = text.trimmed().toInt(&ok);
    return ok && league >= 0 && league < LeagueCount ? league : 0;
}

RankChange RankChangeOf(int16_t day, int16_t rankNow, int16_t rankBefore)
{
    if (day == 1 || rankNow == rankBefore)
        return RankChange::Same;
    // A smaller rank number is a better place, so moving from rank 5 to rank 3 is Up.
    return rankNow < rankBefore ? RankChange::Up : RankChange::Down;
}

double DayMenuNextTop(bool opening, double top, int counter)
{
    constexpr double step = 137.0;
    // The easing term: at counter 30, sin(30°) = 0.5, so a tick moves 137 - 97.5 = 39.5 twips.
    const double eased = step - 195.0 * std::sin(counter * std::numbers::pi / 180.0);
    // Opening moves the top upward to smaller values: full 137-twip steps until the top reaches
    // DayMenuOpenEasing, eased steps after it; closing mirrors this downward past
    // DayMenuCloseEasing.
    if (opening)
        return top <= DayMenuOpenEasing ? top - eased : top - step;
    return top >= DayMenuCloseEasing ? top + eased : top + step;
}

bool DayMenuArrived(bool opening, double newTop)
{
    return opening ? newTop <= DayMenuOpenTop : newTop >= DayMenuClosedTop;
}

QString ServerUnreachableNotice(const QStringList &emptyLeagues)
{
    QString text = QStringLiteral(
        "Der Datenserver ist nicht erreichbar.\n\n"
        "Bitte prüfen Sie ihre aktuellen Interneteinstellungen. Angezeigt werden die zuletzt gespeicherten "
        "Daten; mit \"Aktuellste Daten aus dem Internet laden\" können Sie es später erneut versuchen.");
    if (!emptyLeagues.isEmpty())
        text += QStringLiteral("\n\nNoch ohne Daten: ") + emptyLeagues.join(QStringLiteral(", ")) + QLatin1Char('.');
    return text;
}

QString NoDataTableText(LeagueId league)
{
    return QStringLiteral("Für die %1 sind noch keine Daten vorhanden.\n\n"
                          "Bitte laden Sie sie mit \"Aktuellste Daten aus dem Internet laden\", "
                          "sobald der Datenserver erreichbar ist.")
        .arg(LeagueName(league, false));
}

} // namespace fux
