#pragma once

#include "dataserver_export.h"

namespace dataserver {

class ContentFiles;
class Market;

// Adds the company tables' files to the content files:
//   FLBJ\Account\StatisticsData.Dat                  recent performance (StatisticsFiles.h)
//   KTLV\MyStock\MainTrace\MainTrace.dat             shareholders (MyStockFiles.h)
//   KTLV\MyStock\PerformPredict\PerformPredict.dat   earnings forecasts
//   KTLV\MyStock\ZorInvestRate.dat                   ratings
// Each is made for the clock's trading day when first asked for that day and
// shared until the day changes. The market must outlive the files.
DATASERVER_EXPORT void addCompanyFiles(ContentFiles& files, const Market& market);

}  // namespace dataserver
