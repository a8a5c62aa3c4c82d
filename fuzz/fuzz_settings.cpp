// The readers of stored settings: a number within its range or the default,
// a league 0..5, a usable host or the bundled server.
#include "FuzzInput.h"

#include "core/MainWindowRules.h"
#include "data/ServerProtocol.h"
#include "settings/ProxyPort.h"
#include "settings/io/SettingsValues.h"

#include <QUrl>
#include <limits>

using namespace fux;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::textOf(data, size);

    // The default -7 lies outside -1..11, so a fallback cannot be mistaken for a parsed value.
    const int value = settingToInt(text, -7, -1, 11);
    fuzz::require(value == -7 || (value >= -1 && value <= 11), "a number outside its range");
    // Over the full int range with default 0, any non-zero result must be the text's own number; a
    // zero may be the default, so it is not checked.
    const int wide = settingToInt(text, 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (wide != 0)
        fuzz::require(text.toLongLong() == wide, "a number that is not the text");

    // Any text, however malformed, must map to one of the leagues.
    const LeagueId league = LeagueFromSetting(text);
    fuzz::require(league >= 0 && league < LeagueCount, "a league outside 0..5");

    // Only a port the parser accepts is checked.
    if (const std::optional<int> port = ParseProxyPort(text))
        fuzz::require(*port >= 0 && *port <= 65535, "a proxy port outside 0..65535");

    // A host accepted as usable must give, through ServerAddress, a strictly valid URL that has a
    // host and no path, query or user information.
    if (isUsableServerHost(text)) {
        const QUrl url(ServerAddress(text), QUrl::StrictMode);
        fuzz::require(url.isValid() && !url.host().isEmpty(), "a usable host that gives no address");
        fuzz::require(url.path().isEmpty() && !url.hasQuery() && url.userInfo().isEmpty(),
                      "a host that adds a path, query or user");
    }
    return 0;
}
