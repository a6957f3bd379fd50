#pragma once

#include "GraphKit_export.h"

#include "GraphKit/types/ChartEvents.h"

#include "L2QuoteStore/streams/L2StreamRecords.h"
#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/quotes/BaseData.h"

#include "sharedtypes/Structure.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace GraphKit {

// The code numbers of the markets' main indexes.
inline constexpr std::int32_t ShenzhenComponentIndex = 1399001;
inline constexpr std::int32_t ShanghaiCompositeIndex = 1;

// The classification flags a market type gives a security.
struct TMarketTypeFlags {
    bool IsSZCode = false;
    bool IsSHCode = false;
    bool IsFund = false;
    bool IsBond = false;
    bool IsWarrant = false;
    bool IsIndex = false;
    bool IsHIndex = false;
    bool IsHIndexCode = false;
    bool IsHCode = false;
    bool IsAHCode = false;
    bool IsSHAH = false;
    bool IsSZAH = false;
    bool IsForiegnExchange = false;
    bool IsFuture = false;
    bool IsInternationIndex = false;
    bool IsSZ = false;  // market types 0 to 9
    bool IsSH = false;  // market types 10 to 19

    friend bool operator==(const TMarketTypeFlags&, const TMarketTypeFlags&) = default;
};

GRAPHKIT_EXPORT TMarketTypeFlags MarketTypeFlags(std::int32_t marketType);

// The facts of one security a chart page shows, copied from the data centres
// when its code is set, and the quote objects the chart data module caches
// for it. Main thread only.
class GRAPHKIT_EXPORT TStaticData : public TMarketTypeFlags {
public:
    // Fills the slot for a code number text (see the data module's ChangCodeNum).
    void SetCodeNum(const QString& code);

    // The code text's number; nothing when it is no decimal number.
    std::optional<std::int32_t> CodeNumber() const;
    // The code number of the slot's own index, or of its market's main index.
    std::int32_t PIndexCodeNum() const;

    // Looked up in the data centre at each call; the data centre's empty
    // objects for a code it does not hold (or no code number), nullptr
    // without a data centre.
    std::shared_ptr<QuoteStore::TStockData> GetStockData() const;
    std::shared_ptr<QuoteStore::TStockData> GetPStockData() const { return GetStockData(); }
    QuoteStore::TStockMinuteData2Ptr GetStockMinuteData() const;
    QuoteStore::TStockMinuteData2Ptr GetPStockMinuteData() const { return GetStockMinuteData(); }
    QuoteStore::TStockMinuteItemsPtr GetStockMinuteDataItems() const;
    QuoteStore::TStockMinuteItemsPtr GetPStockMinuteDataItems() const { return GetStockMinuteDataItems(); }
    QuoteStore::TStockJHJJDataPtr GetStockJHJJData() const;
    static std::shared_ptr<QuoteStore::TIndexData> GetIndexData(const QString& code);
    static QuoteStore::TIndexMinuteData2Ptr GetIndexMinuteData(const QString& code);
    static QuoteStore::TIndexMinuteItemsPtr GetIndexMinuteDataItems(const QString& code);
    std::shared_ptr<QuoteStore::TIndexData> GetPIndexData() const;
    QuoteStore::TIndexMinuteData2Ptr GetPIndexMinuteData() const;
    QuoteStore::TIndexMinuteItemsPtr GetPIndexMinuteDataItems() const;
    QuoteStore::IHisData2Ptr GetHisData(THistoryPeriod period) const;
    // The main index's history, whatever the slot holds.
    QuoteStore::IHisData2Ptr GetIndexHisData(THistoryPeriod period) const;
    // Leaves quan alone for the markets without ex-rights lists and for a
    // quote object that keeps none.
    void GetQuan(TQuanData& quan) const;
    static std::int32_t GetRecDate();
    static std::shared_ptr<const std::vector<std::int32_t>> GetDateArray();

    void SetHisData(THistoryPeriod period, QuoteStore::IHisData2Ptr hisData);
    void SetIndexHisData(THistoryPeriod period, QuoteStore::IHisData2Ptr hisData);
    // Store the value; when it changes, fire the event with it.
    void SetIsIndex(bool value);
    void SetIsLevel2(bool value);
    void SetIsHIndex(bool value) { IsHIndex = value; }
    void SetLastOffset(std::int32_t value) { LastOffset = value; }
    void SetOnIndexChangEvent(TOnIndexChangEvent event) { OnIndexChangEvent = std::move(event); }
    void SetOnLevelChangEvent(TOnLevelChangEvent event) { OnLevelChangEvent = std::move(event); }

    QString CodeNum;
    bool IsLevel2 = false;
    std::int32_t MarketType = 0;
    QuoteStore::IHisData2Ptr HisData;
    float PreClose = 0;
    QuoteStore::TStockMinuteData2Ptr StockMinuteData;
    QuoteStore::TIndexMinuteData2Ptr IndexMinuteData;
    std::int32_t LastOffset = 0;
    std::shared_ptr<QuoteStore::TIndexData> IndexData;
    std::shared_ptr<QuoteStore::TStockData> StockData;
    TOnIndexChangEvent OnIndexChangEvent;
    TOnLevelChangEvent OnLevelChangEvent;
    // Handed out by the data module; nothing stores into them yet.
    L2QuoteStore::TL2LeaveOrderItemsArray L2LeaveOrderItems;
    L2QuoteStore::TL2OrderQueueItemsArray OrderBBigList;
    bool IsLevel2Index = false;
    QString CodeName;
    QuoteStore::IHisData2Ptr IndexHisData;
    std::int32_t LastPersonHold = 0;
    float LastMajorHold = 0;
    THistoryPeriod Period = THistoryPeriod::Default;
    bool IsBStock = false;
    bool IsAStock = false;
    float Circulation = 0;
    QString PreName;
    // In units of 10,000 shares.
    float TotalStockAmount = 0;

private:
    void CopyQuoteFigures();
    void ChangeFlag(bool& flag, bool value, const std::function<void(TStaticData*, bool)>& event);
};

}  // namespace GraphKit
