#include "settings/io/SqliteConnection.h"

#include <QLibrary>
#include <QPluginLoader>
#include <QSqlDriver>
#include <QSqlDriverPlugin>

namespace fux {

namespace {

const QString DriverName = QStringLiteral("QSQLITE");

#if defined(__SANITIZE_ADDRESS__)
constexpr bool DeepBindingAllowed = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool DeepBindingAllowed = false;
#else
constexpr bool DeepBindingAllowed = true;
#endif
#else
constexpr bool DeepBindingAllowed = true;
#endif

// SQLite reaches its own functions through its symbol table, some 1,600
// references. Loaded as Qt's plugin loader does it, each is looked up through
// every library of the program before SQLite itself; bound to the driver and
// its own libraries first, the driver loads in half the time. The address
// sanitizer cannot follow that binding: its builds load the usual way.
QSqlDriverPlugin *loadDriverPlugin()
{
    QPluginLoader loader(QStringLiteral("sqldrivers/qsqlite"));
    if (DeepBindingAllowed)
        loader.setLoadHints(QLibrary::DeepBindHint);
    return qobject_cast<QSqlDriverPlugin *>(loader.instance());
}

} // namespace

QSqlDatabase AddSqliteConnection(const QString &connectionName)
{
    // Loaded once and kept for the run, as Qt keeps the plugins it loads.
    static QSqlDriverPlugin *const plugin = loadDriverPlugin();
    if (plugin) {
        if (QSqlDriver *driver = plugin->create(DriverName))
            return QSqlDatabase::addDatabase(driver, connectionName);
    }
    // A driver under another file name: Qt finds it by its key.
    return QSqlDatabase::addDatabase(DriverName, connectionName);
}

} // namespace fux
