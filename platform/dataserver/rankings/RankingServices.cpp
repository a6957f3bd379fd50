#include "dataserver/rankings/RankingServices.h"

namespace dataserver {

RankingServices::RankingServices(DataServer&, const Market&, const MarketQuotes&) {}

}  // namespace dataserver
