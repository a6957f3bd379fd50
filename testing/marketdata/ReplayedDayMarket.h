#pragma once

// A data module against the stand-in market replaying a whole trading day
// (see feed/ReplayedMarket.h), holding a Shanghai and a Shenzhen stock.
//
//   class DealFeedLiveTest : public QuoteStore::storetest::ReplayedDayMarket {};
//
// Include it as "../support/ReplayedDayMarket.h" from tests/<area>/. A
// fixture that adds securities extends SetUp, calling this one first.
#include "LiveMarket.h"

#include "ReplayedMarket.h"

namespace QuoteStore::storetest {

class ReplayedDayMarket : public LiveMarket {
protected:
    static constexpr int Shanghai = 600000;
    static constexpr int Shenzhen = 1000001;

    void AdjustServer(dataserver::ServerConfig& config) override { ReplayWholeDay(config); }

    void SetUp() override
    {
        LiveMarket::SetUp();
        Store().AddSecurity(10, Shanghai, QStringLiteral("600000"), QStringLiteral("浦发银行"));
        Store().AddSecurity(0, Shenzhen, QStringLiteral("000001"), QStringLiteral("平安银行"));
    }
};

}  // namespace QuoteStore::storetest
