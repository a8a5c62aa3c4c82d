#pragma once

#include <QString>

namespace fux {

class DataServerClient;

// The newest version on offer, or ConnectionFailedText.
QString GetLatestVersion(DataServerClient &client);

} // namespace fux
