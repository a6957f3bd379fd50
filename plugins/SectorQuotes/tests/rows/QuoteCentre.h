#pragma once

// A level-2 data centre with a few securities, published as QuoteStore5,
// CodeNumServices and L2QuoteStoreModule for as long as it lives.

#include "ServiceFakes.h"

#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"

#include <memory>

namespace rowstest {

inline constexpr int Pufa = 600000;          // Shanghai A share, market type 10
inline constexpr int PingAn = 1000001;       // Shenzhen A share, market type 0
inline constexpr int ShanghaiB = 900901;     // Shanghai B share (US dollars), market type 11
inline constexpr int ShenzhenB = 1200002;    // Shenzhen B share (Hong Kong dollars), market type 1
inline constexpr int ShenzhenFund = 1159901;  // market type 2
inline constexpr int Composite = 1;          // Shanghai composite index, market type 19
inline constexpr int AHPair = 3000939;       // an A+H code, market type 30

// Every security of the markets 0 to 19 gets a level-2 object.
class TLevel2Store : public L2QuoteStore::TL2QuoteStore {
public:
    std::shared_ptr<QuoteStore::TStockData> CreateStockDataObj(int marketType, int codeNum) override
    {
        if (marketType < 20)
            return std::make_shared<L2QuoteStore::TL2StockData>();
        return TL2QuoteStore::CreateStockDataObj(marketType, codeNum);
    }
};

class QuoteCentre {
public:
    QuoteCentre()
    {
        store->AddSecurity(10, Pufa, QStringLiteral("PFYH"), QStringLiteral("浦发银行"), 10.0F, 0, 2000);
        store->AddSecurity(0, PingAn, QStringLiteral("PAYH"), QStringLiteral("平安银行"), 12.0F, 0, 3000);
        store->AddSecurity(11, ShanghaiB, QStringLiteral("DZB"), QStringLiteral("大众B股"), 0.5F, 0, 100);
        store->AddSecurity(1, ShenzhenB, QStringLiteral("WKB"), QStringLiteral("万科B"), 8.0F, 0, 100);
        store->AddSecurity(2, ShenzhenFund, QStringLiteral("JJ"), QStringLiteral("基金"), 1.0F, 0, 100);
        store->AddSecurity(19, Composite, QStringLiteral("SZZS"), QStringLiteral("上证指数"), 3000.0F, 0, 5);
        store->AddSecurity(30, AHPair, QStringLiteral("ZSYH"), QStringLiteral("招商银行"), 40.0F, 0, 100);
    }

    std::shared_ptr<L2QuoteStore::TL2StockData> level2Stock(int codeNum) const
    {
        return L2QuoteStore::FindL2Stock(*store, codeNum);
    }

    const std::shared_ptr<TLevel2Store> store = std::make_shared<TLevel2Store>();

private:
    servicefakes::Assigned<QuoteStore::TQuoteStore> quoteStore_{QuoteStore::QuoteStore5, store};
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes_{ZorPlugInterface::CodeNumServices, store};
    servicefakes::Assigned<L2QuoteStore::TL2QuoteStore> level2_{L2QuoteStore::L2QuoteStoreModule, store};
};

}  // namespace rowstest
