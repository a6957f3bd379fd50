#pragma once

// The quote objects: one per security, shared by the feed handlers (framework
// threads) and the readers (main thread). The object lock guards the now
// record, the deal, hint and red-green lists and the folding of today into the
// history; the lists are published whole, so a reader keeps the array it took.

#include "QuoteStore_export.h"

#include "QuoteStore/exrights/detail/QuanData.h"
#include "QuoteStore/history/HisData2.h"
#include "QuoteStore/finance/detail/AccountInfo.h"
#include "QuoteStore/quotes/MinuteData.h"
#include "QuoteStore/quotes/detail/QuoteRecords.h"

#include "sharedtypes/Structure.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace QuoteStore {

using TDealDataListPtr = std::shared_ptr<const TDealDataList>;
using TRedGreenTrianglesPtr = std::shared_ptr<const TRedGreenTriangles>;

// The state of one hint area; kept for the displays, read by no routine here.
struct THintAreaState {
    std::uint8_t Shown = 0;
    std::int32_t Index = -1;
    std::uint8_t Hot = 0;
    std::uint8_t Down = 0;
};
inline constexpr int HintAreaStateCount = 5;

class QUOTESTORE_EXPORT TBaseData {
public:
    TBaseData();
    virtual ~TBaseData();
    TBaseData(const TBaseData&) = delete;
    TBaseData& operator=(const TBaseData&) = delete;

    virtual void SetCodeNum(std::int32_t codeNum);
    // Stores the market type and sets every classification flag from it.
    virtual void SetMarketType(std::int32_t marketType);
    virtual void SetPrevClose(float prevClose);

    void SetCirculation(float circulation);
    void SetPeriod(THistoryPeriod period);
    THistoryPeriod GetPeriod() const;
    IHisData2Ptr GetHisData2() const;
    void SetHisData2(IHisData2Ptr hisData);
    // The states of the security's history files.
    THisDataInfoEX GetHisDataInfo() const;
    void SetHisDataInfo(const THisDataInfoEX& info);
    // Reads, changes and stores the states in one step under the object lock.
    void ChangeHisDataInfo(const std::function<void(THisDataInfoEX&)>& change);
    // Loads the period's local history once, then selects the period.
    void LoadHisData(THistoryPeriod period);
    // Reads the period's local file into data, taking off and recording its
    // no-older-data mark; the number of items read.
    int ReadLocalHisData(THistoryPeriod period, THisData& data);

    void SetIsHavePriceMine(bool value) { HavePriceMine = value; }
    bool IsHavePriceMine() const { return HavePriceMine; }
    TCurMineInfo GetPriceMineHint() const;
    // Keeps the hint unless it ranks below the held one.
    void SetPriceMineHint(const TCurMineInfo& hint);
    TMineInfoItems GetMineHint(TMineArea area) const;
    // Merges the items into the area's list by HintTime and posts CKKLineMine.
    void SetMineHint(TMineArea area, TMineInfoItems items);
    void PriceMineHintClick(int kind, const QString& text);
    void MineHintClick(TMineArea area, int kind, const QString& key);

    // The object lock; re-entrant. Lock order: module lock, object lock, container lock.
    std::recursive_mutex& ObjectLock() const { return lock_; }
    // Held by the history file routines for the whole of a file's use.
    void FileLockEnter() { fileLock_.lock(); }
    void FileLockLeave() { fileLock_.unlock(); }

    std::int32_t CodeNum = 0;
    QString CodeCNum;  // short code (pinyin initials)
    QString CodeName;
    std::int32_t MarketType = 0;
    // The three figures change while readers run: written and read under the object lock.
    float PrevClose = 0;
    float Last5AV = 0;      // five-day average volume, 100 shares
    float Circulation = 0;  // 100 shares
    std::int32_t UpSpeed = 0;      // rise speed x 10000
    std::int32_t InduUpSpeed = 0;  // industry rise speed

    bool IsIndex = false;
    bool IsAStock = false;
    bool IsBStock = false;
    bool IsSh = false;
    bool IsShNoIdx = false;
    bool IsSz = false;
    bool IsSzNoIdx = false;
    bool IsFund = false;
    bool IsBond = false;
    bool IsShBond = false;
    bool IsWarrant = false;
    bool IsAHCode = false;
    bool IsSHAHCode = false;
    bool IsSZAHCode = false;
    bool IsMulMarket = false;
    bool IsHCode = false;
    bool IsHIndexCode = false;
    bool IsForiegnExchange = false;
    bool IsFuture = false;
    bool IsInternationalIndex = false;
    bool IsLevel2 = false;
    bool IsLevel2Index = false;

    std::array<THintAreaState, HintAreaStateCount> HintAreaStates{};
    std::atomic<bool> HavePriceMine{false};

protected:
    // Folds the live quote into the running day, week or month bar of periods 1 to 3.
    static void UpdateNowToPeriod(IHisData2& hisData, THistoryPeriod period, std::int32_t date, float open,
                                  float high, float low, float close, float amount, float volume);
    // The hint items ascending by HintTime.
    static void QuickSort(TMineInfoItems& items, int low, int high);

private:
    mutable std::recursive_mutex lock_;
    std::recursive_mutex fileLock_;
    IHisData2Ptr hisData_;
    THisDataInfoEX hisDataInfo_{};
    TCurMineInfo priceMine_;
    std::array<TMineInfoItems, MineAreaCount> mineHints_;
};

// What a stock and an index object hold alike: the now record, the minute
// series, the shape and the moment. The record, the series and the shape are
// guarded by the object lock.
template <typename TNowRecord, typename TMinuteData>
class QUOTESTORE_EXPORT TQuoteData : public TBaseData {
public:
    using TMinuteDataPtr = std::shared_ptr<TMinuteData>;

    void SetPrevClose(float prevClose) override
    {
        std::lock_guard lock(ObjectLock());
        TBaseData::SetPrevClose(prevClose);
        nowData_.PrevClose = prevClose;
    }

    void SetMoment(std::int32_t moment) { moment_ = moment; }
    std::int32_t GetMoment() const { return moment_; }
    void SetHaveData(bool value) { haveData_ = value; }
    bool GetHaveData() const { return haveData_; }

    void SetNowData(const TNowRecord& data)
    {
        std::lock_guard lock(ObjectLock());
        nowData_ = data;
    }
    TNowRecord GetNowData() const
    {
        std::lock_guard lock(ObjectLock());
        return nowData_;
    }
    // A stored record, keeping the object's previous close.
    void InputNowData(const TNowRecord& data)
    {
        std::lock_guard lock(ObjectLock());
        nowData_ = data;
        nowData_.PrevClose = PrevClose;
    }

    // No series stands for an empty one.
    void SetMinuteData(TMinuteDataPtr data)
    {
        std::lock_guard lock(ObjectLock());
        minuteData_ = data ? std::move(data) : std::make_shared<TMinuteData>();
    }
    TMinuteDataPtr GetMinuteData() const
    {
        std::lock_guard lock(ObjectLock());
        return minuteData_;
    }
    auto GetMinuteDataItems() const { return GetMinuteData()->GetDataItem(); }

    TStockShapeData GetShapeData() const
    {
        std::lock_guard lock(ObjectLock());
        return shapeData_;
    }
    void SetShapeData(TStockShapeData data)
    {
        std::lock_guard lock(ObjectLock());
        shapeData_ = std::move(data);
    }

    void SetHistoryData(THistoryPeriod /*period*/, IHisData2Ptr hisData) { SetHisData2(std::move(hisData)); }

protected:
    TNowRecord nowData_{};

private:
    std::atomic<std::int32_t> moment_{0};
    std::atomic<bool> haveData_{false};
    TMinuteDataPtr minuteData_ = std::make_shared<TMinuteData>();
    TStockShapeData shapeData_;
};

class QUOTESTORE_EXPORT TStockData : public TQuoteData<TLocadStockNowData, TStockMinuteData2> {
public:
    TStockData();
    ~TStockData() override;

    void SetCompetePriceData(TStockMinuteData2Ptr data) { SetMinuteData(std::move(data)); }
    TStockMinuteData2Ptr GetCompetePriceData() const { return GetMinuteData(); }

    // A snapshot into the now record (under the object lock).
    void NowToBaseNow(const TStockNowData& snapshot);
    // Derived fields of the now record from its own values.
    void InCalcStockNowData();
    // A snapshot into its minute slot.
    void NowToBaseMinute(const TStockNowData& snapshot);
    // The valid deals of a snapshot into LastSnapshotDeals and the deal list.
    void NowToBaseDeal(const TStockNowData& snapshot);
    // A deal reply replaces the deal list, keeping later snapshot deals.
    void SetDealData(const TDealDataList& list);
    void SetDeltaVolume();
    TDealDataListPtr GetDealData() const;
    TDealDataListPtr GetLastSnapshotDeals() const;

    // A grid row; indexSlot is the composite index's minute slot
    // (CompositeIndexSlot()), read once for the whole reply.
    void InputGridData(const TStockGridDataItem& row, int indexSlot);
    void InputGridDataForHQType(const TStockGridDataItem& row, int indexSlot);
    // The same, reading the composite index's slot for this row alone.
    void InputGridData(const TStockGridDataItem& row);
    void InputGridDataForHQType(const TStockGridDataItem& row);
    void InputGridData(const TStockGridDataItemEx& row);

    TRedGreenTriangle GetForecastMarker() const;
    void SetForecastMarker(const TRedGreenTriangle& marker);
    TRedGreenTrianglesPtr GetRedGreenList() const;
    // Inserts each marker by TriggerDateTime; an equal key replaces the held one.
    void MergeRedGreenTriangle(const TRedGreenTriangles& list);

    IHisData2Ptr GetHistoryData(THistoryPeriod period);

    // The security's previous name, as the level-2 feed last gave it.
    void SetPreName(const QString& name);
    QString GetPreName() const;

    // Merges New into Held: the list that starts earlier comes first and only
    // the other's later deals follow. Invalid deals are dropped.
    static void MergeDealData(const TDealDataList& newDeals, TDealDataList& held);

private:
    bool AppendSnapshotDeals(const TDealDataList& deals);
    void ReplaceDealList(TDealDataList list);

    // Handed out read-only; extended in place only while nobody else holds it.
    std::shared_ptr<TDealDataList> dealList_;
    // Every deal of dealList_ is valid, so that a merge would keep it whole.
    bool dealListValid_ = true;
    TDealDataListPtr lastSnapshotDeals_;
    TRedGreenTriangle forecastMarker_;
    TRedGreenTrianglesPtr redGreenList_;
    QString preName_;
};

// Every Shenzhen and Shanghai security that is not an index.
class QUOTESTORE_EXPORT TNStockData : public TStockData {
public:
    TNStockData();
    ~TNStockData() override;

    TAccountInfo& GetAccountInfo() { return *accountInfo_; }
    void SetEPS(TCurrency eps) { accountInfo_->SetEPS(eps); }
    TCurrency GetEPS() const { return accountInfo_->GetEPS(); }
    void SetQuanDate(std::int32_t date) { quanDate_ = date; }
    std::int32_t GetQuanDate() const { return quanDate_; }
    void SetQuan(const TQuanData& quan);
    TQuanData GetQuan() const;

private:
    std::unique_ptr<TAccountInfo> accountInfo_;
    std::atomic<std::int32_t> quanDate_{0};
    TQuanData quan_;
};

// A Hong Kong stock.
class QUOTESTORE_EXPORT THStockData : public TStockData {
public:
    std::int32_t Spare = 0;
};

// An A+H security.
class QUOTESTORE_EXPORT TAHStockData : public THStockData {};

class QUOTESTORE_EXPORT TIndexData : public TQuoteData<TLocadIndexNowData, TIndexMinuteData2> {
public:
    TIndexData();
    ~TIndexData() override;

    void NowToBaseNow(const TIndexNowData& snapshot);
    void NowToBaseMinute(const TIndexNowData& snapshot);
    // The held record into the slot of the object's own moment.
    void LNowToBaseMinute();
    void InputGridData(const TIndexGridDataItem& row);
    void InputGridData(const TIndexGridDataItemEx& row);

    IHisData2Ptr GetHistoryData(THistoryPeriod period);
};

}  // namespace QuoteStore
