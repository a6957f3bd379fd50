#include "dataserver/moneyflow/MoneyFlowServices.h"

namespace dataserver {

MoneyFlowServices::MoneyFlowServices(DataServer&, const Market&, const MarketQuotes&) {}

}  // namespace dataserver
