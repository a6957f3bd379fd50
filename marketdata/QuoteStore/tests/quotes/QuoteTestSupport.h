/*
 * Gives the quote tests a scope guard that swaps the process-wide trading-time settings and puts
 * them back when it is destroyed, and two builders for a stock object and a deal record.
 */
#pragma once

#include "QuoteStore/quotes/BaseData.h"

#include "ZorShare100/TradeTime.h"

#include <memory>

namespace QuoteStore::storetest {

// Switches the active trading day to one district for a test's lifetime.
class ActiveDistrict {
public:
    // The old values are read in the initializer list, before the body overwrites them; nested
    // guards must therefore end in reverse order of creation.
    explicit ActiveDistrict(ZorShare100::TTradeDistType district)
        : cate_(factory().TradeTimeCate.load()), district_(factory().TradeDistType.load())
    {
        factory().TradeTimeCate = ZorShare100::ttcOrigin;
        factory().TradeDistType = district;
    }
    ~ActiveDistrict()
    {
        factory().TradeTimeCate = cate_;
        factory().TradeDistType = district_;
    }
    ActiveDistrict(const ActiveDistrict&) = delete;
    ActiveDistrict& operator=(const ActiveDistrict&) = delete;

private:
    static ZorShare100::TTradeTimeFactory& factory() { return ZorShare100::GTradeTimeFactory(); }
    ZorShare100::TTradeTimeCate cate_;
    ZorShare100::TTradeDistType district_;
};

// With the default previous close of 10, a last price of 11 is a rise of 1, or 10 percent.
inline std::shared_ptr<TNStockData> MakeStock(int marketType, float prevClose = 10, int codeNum = 600000)
{
    auto stock = std::make_shared<TNStockData>();
    stock->SetCodeNum(codeNum);
    stock->SetMarketType(marketType);
    stock->SetPrevClose(prevClose);
    return stock;
}

inline TDealDataItem Deal(std::uint32_t flagMoment, float price, float volume)
{
    return {flagMoment, price, volume, 1};
}

}  // namespace QuoteStore::storetest
