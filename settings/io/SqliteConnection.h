#pragma once

#include <QSqlDatabase>
#include <QString>

namespace fux {

// Adds a connection to an SQLite database under the given name (Qt's
// "QSQLITE" driver), loading the driver on first use.
QSqlDatabase AddSqliteConnection(const QString &connectionName);

} // namespace fux
