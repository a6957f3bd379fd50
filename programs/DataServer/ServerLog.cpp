/*
 * Defines the log category under the name "dataserver", used for filtering.
 */
#include "DataServer/ServerLog.h"

namespace dataserver {

Q_LOGGING_CATEGORY(serverLog, "dataserver")

}  // namespace dataserver
