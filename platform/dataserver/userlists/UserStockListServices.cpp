#include "dataserver/userlists/UserStockListServices.h"

namespace dataserver {

UserStockListServices::UserStockListServices(DataServer&, const Market&, const MarketQuotes&) {}

}  // namespace dataserver
