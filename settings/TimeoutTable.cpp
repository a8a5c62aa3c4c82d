/*
 * For example, position 5 gives (5 + 1) * 5, shown as "30 Sekunden".
 */
#include "settings/TimeoutTable.h"

namespace fux {

QString TimeoutText(int position)
{
    return QString::number(TimeoutSeconds(position)) + QStringLiteral(" Sekunden");
}

} // namespace fux
