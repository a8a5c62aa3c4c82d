/*
 * The digits are checked one by one before toInt, so signs and inner blanks are refused. At most
 * five digits keeps the number small enough that only the 65535 check is left.
 */
#include "settings/ProxyPort.h"

namespace fux {

std::optional<int> ParseProxyPort(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int port = digits.toInt();
    if (port > 65535)
        return std::nullopt;
    return port;
}

} // namespace fux
