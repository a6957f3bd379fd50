#pragma once

// A data centre with a few securities, published where the chart base looks
// for it for as long as it lives; with or without the level-2 module.

#include "ServiceFakes.h"

#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"

#include <memory>
#include <optional>

namespace graphkittest {

inline constexpr int Pufa = 600000;             // Shanghai A share, market type 10
inline constexpr int PingAn = 1000001;          // Shenzhen A share, market type 0
inline constexpr int ShenzhenFund = 1159901;    // market type 2
inline constexpr int Composite = 1;             // Shanghai composite, market type 19
inline constexpr int ComponentIndex = 1399001;  // Shenzhen component, market type 9

// Every stock of the markets 0 to 19 gets a level-2 object, whatever the rights.
class TLevel2Store : public L2QuoteStore::TL2QuoteStore {
public:
    std::shared_ptr<QuoteStore::TStockData> CreateStockDataObj(int marketType, int codeNum) override
    {
        if (marketType < 20)
            return std::make_shared<L2QuoteStore::TL2StockData>();
        return TL2QuoteStore::CreateStockDataObj(marketType, codeNum);
    }
};

class DataCentre {
public:
    explicit DataCentre(bool withLevel2)
        : store(withLevel2 ? std::make_shared<TLevel2Store>() : std::make_shared<QuoteStore::TQuoteStore>()),
          quoteStore_(QuoteStore::QuoteStore5, store),
          codes_(ZorPlugInterface::CodeNumServices, store)
    {
        if (withLevel2)
            level2_.emplace(L2QuoteStore::L2QuoteStoreModule, std::static_pointer_cast<TLevel2Store>(store));
        store->AddSecurity(10, Pufa, QStringLiteral("PFYH"), QStringLiteral("浦发银行"), 10.5F, 0, 2000);
        store->AddSecurity(0, PingAn, QStringLiteral("PAYH"), QStringLiteral("平安银行"), 12.0F, 0, 3000);
        store->AddSecurity(2, ShenzhenFund, QStringLiteral("JJ"), QStringLiteral("基金"), 1.0F, 0, 100);
        store->AddSecurity(19, Composite, QStringLiteral("SZZS"), QStringLiteral("上证指数"), 3000.0F, 0, 5);
        store->AddSecurity(9, ComponentIndex, QStringLiteral("SZCZ"), QStringLiteral("深证成指"), 9000.0F, 0, 7);
    }

    std::shared_ptr<L2QuoteStore::TL2StockData> level2Stock(int codeNum) const
    {
        return L2QuoteStore::FindL2Stock(*store, codeNum);
    }

    const std::shared_ptr<QuoteStore::TQuoteStore> store;

private:
    servicefakes::Assigned<QuoteStore::TQuoteStore> quoteStore_;
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes_;
    std::optional<servicefakes::Assigned<L2QuoteStore::TL2QuoteStore>> level2_;
};

}  // namespace graphkittest
