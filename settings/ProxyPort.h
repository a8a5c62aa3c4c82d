#pragma once

#include <QString>
#include <optional>

namespace fux {

// A port text as typed in the options window: a whole number 0..65535,
// blanks around it allowed; anything else gives nothing.
std::optional<int> ParseProxyPort(const QString &text);

} // namespace fux
