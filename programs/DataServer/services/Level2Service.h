#pragma once

// The two level-2 services, each answering for its own exchange's securities,
// and the sequence their requests name securities in.
#include "DataServer/SharedCap.h"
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

// What one client may keep of each level-2 message's pushed items over all
// its channels: the rows and charts of a few quote tables, not a whole market
// on many channels, which would cost every push round for its channels alone.
inline constexpr SharedCap itemCap{20'000, 2'000, 200};

inline bool servesExchangeOf(const QString& service, const Security& security)
{
    return service == shanghai() ? market_type::isShanghai(security.marketType)
                                 : market_type::isShenzhen(security.marketType);
}

}  // namespace dataserver::level2_service
