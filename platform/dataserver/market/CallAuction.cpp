#include "dataserver/market/CallAuction.h"

#include "dataserver/market/DayPath.h"

namespace dataserver {

AuctionFigures callAuctionFigures(const Security&, const DayPath& path, QTime)
{
    return {path.previousClose(), 0, 0};
}

}  // namespace dataserver
