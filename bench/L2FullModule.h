#pragma once

// The level-2 data centre as a level-2 user has it: 5,000 level-2 stocks,
// half of Shanghai (market type 10, code numbers from 600000) and half of
// Shenzhen (market type 0, code numbers from 1000001), and the Shanghai
// composite index with its level-2 data; its trading date set, published as
// the package publishes its module: level-2 module, level-1 module and code
// services. The histories are empty: a bench that needs held days gives them.
#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QDate>
#include <QString>

#include <memory>

namespace l2bench {

inline constexpr int level2Stocks = 5000;
inline constexpr int composite = 1;
inline const QDate tradingDate(2024, 6, 14);  // a Friday

inline int StockCodeNum(int i)
{
    return i % 2 == 0 ? 600000 + i / 2 : 1000001 + i / 2;
}

inline int StockMarketType(int codeNum)
{
    return codeNum >= 1000000 ? 0 : 10;
}

// The six digits of the code as the wire and the code tables write it.
inline QString CodeText(int codeNum)
{
    return QString::number(codeNum % 1000000).rightJustified(6, u'0');
}

// The level-2 right on, for both exchanges' data: the module then makes
// level-2 objects for their stocks and for the main indexes.
inline void GrantLevel2(QuoteStore::TQuoteStore& store)
{
    QuoteStore::IsLevel2Power = true;
    store.SetSysMaker(20);
}

inline void AddLevel2Stocks(QuoteStore::TQuoteStore& store)
{
    for (int i = 0; i < level2Stocks; ++i) {
        const int codeNum = StockCodeNum(i);
        store.AddSecurity(StockMarketType(codeNum), codeNum, CodeText(codeNum), QStringLiteral("证券%1").arg(i),
                          10.0F + float(i % 50));
    }
}

// A level-2 module with the level-2 right and the trading date, without
// securities, published as the package's module while it lives.
class PublishedLevel2Module {
public:
    PublishedLevel2Module()
    {
        GrantLevel2(*store);
        L2QuoteStore::L2QuoteStoreModule.set(store);
        QuoteStore::QuoteStore5.set(store);
        ZorPlugInterface::CodeNumServices.set(store);
        store->SetRecDate(tradingDate.toString(u"yyyyMMdd").toInt());
    }
    ~PublishedLevel2Module()
    {
        ZorPlugInterface::CodeNumServices.reset();
        QuoteStore::QuoteStore5.reset();
        L2QuoteStore::L2QuoteStoreModule.reset();
        QuoteStore::IsLevel2Power = false;
    }
    PublishedLevel2Module(const PublishedLevel2Module&) = delete;
    PublishedLevel2Module& operator=(const PublishedLevel2Module&) = delete;

    const std::shared_ptr<L2QuoteStore::TL2QuoteStore> store = std::make_shared<L2QuoteStore::TL2QuoteStore>();
};

// The full module, published as the package's module while it lives.
class FullLevel2Module : public PublishedLevel2Module {
public:
    FullLevel2Module()
    {
        AddLevel2Stocks(*store);
        store->AddSecurity(19, composite, CodeText(composite), QStringLiteral("上证指数"), 3000.0F);
    }

    // Whether every stock and the index got its level-2 object.
    bool AllLevel2() const
    {
        for (int i = 0; i < level2Stocks; ++i)
            if (!L2QuoteStore::FindL2Stock(*store, StockCodeNum(i)))
                return false;
        return L2QuoteStore::FindL2Index(*store, composite) != nullptr;
    }
};

}  // namespace l2bench
