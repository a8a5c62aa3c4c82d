#pragma once

#include <QDate>
#include <QDateTime>

namespace fux::Clock {

// "Now" and "today" of the program. Tests fix them; the program uses the
// system clock. The environment variable FUX_TODAY (YYYY-MM-DD) fixes today
// for end-to-end tests of the real executables.
QDateTime now();
QDate today();

void setFixedNow(const QDateTime &now);
void clearFixedNow();

} // namespace fux::Clock
