/*
 * Processes pending events only while a QCoreApplication instance exists.
 */
#include "core/StatusProgress.h"

#include <QCoreApplication>

namespace fux {

void SilentStatusProgress::letEventsThrough()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace fux
