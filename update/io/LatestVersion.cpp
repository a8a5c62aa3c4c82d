/*
 * Fetches the newest version from the server's download script and keeps only the first trimmed
 * line of the answer.
 */
#include "update/io/LatestVersion.h"

#include "update/Version.h"
#include "core/AppInfo.h"
#include "data/io/DataServerClient.h"

namespace fux {

QString GetLatestVersion(DataServerClient &client)
{
    return LatestVersionFromAnswer(client.HttpGet(LatestVersionPath, true, ConnectionFailedText));
}

} // namespace fux
