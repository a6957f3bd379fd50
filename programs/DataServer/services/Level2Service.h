#pragma once

// The two level-2 services, each answering for its own exchange's securities,
// and the sequence their requests name securities in.
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"

#include <QString>

namespace dataserver::level2_service {

inline QString shanghai()
{
    return QStringLiteral("L2_SH_DIST");
}

inline QString shenzhen()
{
    return QStringLiteral("L2_SZ_DIST");
}

// {"CodeNum", "MarketType"} entries.
inline QString codeSequence()
{
    return QStringLiteral("L2_SECUCODESEQ");
}

inline bool servesExchangeOf(const QString& service, const Security& security)
{
    return service == shanghai() ? market_type::isShanghai(security.marketType)
                                 : market_type::isShenzhen(security.marketType);
}

}  // namespace dataserver::level2_service
