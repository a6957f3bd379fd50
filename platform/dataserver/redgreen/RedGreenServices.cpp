#include "dataserver/redgreen/RedGreenServices.h"

namespace dataserver {

RedGreenServices::RedGreenServices(DataServer&, const Market&, const MarketQuotes&) {}

}  // namespace dataserver
