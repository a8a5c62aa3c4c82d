#include "settings/RuntimeSettings.h"

namespace fux {

RuntimeSettingsData RuntimeSettings;

} // namespace fux
