/*
 * Declares the exported log category the server's sources write to.
 */
#pragma once

#include "dataserver_export.h"

#include <QLoggingCategory>

namespace dataserver {

DATASERVER_EXPORT Q_DECLARE_LOGGING_CATEGORY(serverLog)

}  // namespace dataserver
