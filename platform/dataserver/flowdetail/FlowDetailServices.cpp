#include "dataserver/flowdetail/FlowDetailServices.h"

namespace dataserver {

FlowDetailServices::FlowDetailServices(DataServer&, const Market&, const MarketQuotes&) {}

}  // namespace dataserver
