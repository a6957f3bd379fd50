#pragma once

#include "dataserver_export.h"

namespace dataserver {

class ContentFiles;
class Market;

// The company tables' files: statistics, main trace, forecasts and ratings.
DATASERVER_EXPORT void addCompanyFiles(ContentFiles& files, const Market& market);

}  // namespace dataserver
