#pragma once

#include "GraphKit_export.h"

#include "GraphKit/datamodule/DefineManager.h"
#include "GraphKit/types/ChartTypes.h"
#include "GraphKit/types/StaticData.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace GraphKit {

// The chart data module: one data slot per security the current chart page
// shows (slot 0 the page's, slot 1 the second K-line chart's), the answers to
// the graphs' and chart windows' questions about them, and the data centres'
// change notices turned into posts of the changed module kind to the chart
// window (Manager().Handle). Main thread only.
//
// Per-slot operations take the slot index first; an index without a slot
// raises std::out_of_range.
class GRAPHKIT_EXPORT TMinuteGraphDM : public QObject, public std::enable_shared_from_this<TMinuteGraphDM> {
public:
    // Follows the notices at once; slot 0 holds the Shanghai composite.
    TMinuteGraphDM();
    ~TMinuteGraphDM() override;

    // Puts a new slot for the code at index, keeping the period of the slot it
    // replaces, or slot 0's for a new slot at the end (index = SlotCount());
    // a larger index raises std::out_of_range.
    void ChangCodeNum(const QString& code, int index);
    // The index of a new empty slot at the end.
    int CreateNewCodeStaticData();
    int SlotCount() const { return int(slots_.size()); }
    TStaticData* GetStaticData(int index) const;

    // The code number; 600000 when the code text is no number.
    std::int32_t GetCodeNum(int index) const;
    QString GetCodeName(int index) const { return field(index, &TStaticData::CodeName); }
    QString GetPreName(int index) const { return field(index, &TStaticData::PreName); }
    std::int32_t GetMarkType(int index) const { return field(index, &TStaticData::MarketType); }
    float GetPreClose(int index) const { return field(index, &TStaticData::PreClose); }
    float GetCirculation(int index) const { return field(index, &TStaticData::Circulation); }
    float GetTotalStockAmount(int index) const { return field(index, &TStaticData::TotalStockAmount); }
    std::int32_t GetLastOffset(int index) const { return field(index, &TStaticData::LastOffset); }
    std::int32_t GetLastPersonHold(int index) const { return field(index, &TStaticData::LastPersonHold); }
    float GetLastMajorHold(int index) const { return field(index, &TStaticData::LastMajorHold); }
    THistoryPeriod GetPeriod(int index) const { return field(index, &TStaticData::Period); }
    TOnIndexChangEvent GetOnIndexChangEven(int index) const { return field(index, &TStaticData::OnIndexChangEvent); }
    TOnLevelChangEvent GetOnLevelChangEvent(int index) const { return field(index, &TStaticData::OnLevelChangEvent); }
    L2QuoteStore::TL2LeaveOrderItemsArray GetL2LeaveOrderItems(int index) const { return field(index, &TStaticData::L2LeaveOrderItems); }
    L2QuoteStore::TL2OrderQueueItemsArray GetOrderBBigList(int index) const { return field(index, &TStaticData::OrderBBigList); }

    bool GetIsIndex(int index) const { return field(index, &TStaticData::IsIndex); }
    bool GetIsAHCode(int index) const { return field(index, &TStaticData::IsAHCode); }
    bool GetISAStock(int index) const { return field(index, &TStaticData::IsAStock); }
    bool GetISBStock(int index) const { return field(index, &TStaticData::IsBStock); }
    bool GetIsBond(int index) const { return field(index, &TStaticData::IsBond); }
    bool GetIsFund(int index) const { return field(index, &TStaticData::IsFund); }
    bool GetIsFuture(int index) const { return field(index, &TStaticData::IsFuture); }
    bool GetIsWarrant(int index) const { return field(index, &TStaticData::IsWarrant); }
    bool GetIsForiegnExchange(int index) const { return field(index, &TStaticData::IsForiegnExchange); }
    bool GetIsHCode(int index) const { return field(index, &TStaticData::IsHCode); }
    bool GetIsHIndexCode(int index) const { return field(index, &TStaticData::IsHIndexCode); }
    bool GetIsInternationIndex(int index) const { return field(index, &TStaticData::IsInternationIndex); }
    bool GetIsSH(int index) const { return field(index, &TStaticData::IsSH); }
    bool GetIsSZ(int index) const { return field(index, &TStaticData::IsSZ); }
    bool GetIsSHCode(int index) const { return field(index, &TStaticData::IsSHCode); }
    bool GetIsSZCode(int index) const { return field(index, &TStaticData::IsSZCode); }
    bool GetIsLevel2Index(int index) const { return field(index, &TStaticData::IsLevel2Index); }
    bool GetIsLevle2Index(int index) const { return GetIsLevel2Index(index); }
    // The slot's level-2 flag while the user has the level-2 right.
    bool GetIsLevle2(int index) const;

    // Looked up in the data centre at each call. The index ones are of the
    // slot's own index, or of its market's main index for a stock.
    std::shared_ptr<QuoteStore::TStockData> GetStockData(int index) const;
    QuoteStore::TStockMinuteData2Ptr GetStockMinuteData(int index) const;
    QuoteStore::TStockMinuteItemsPtr GetStockMinuteDataItems(int index) const;
    std::shared_ptr<QuoteStore::TIndexData> GetIndexData(int index) const;
    QuoteStore::TIndexMinuteData2Ptr GetIndexMinuteData(int index) const;
    QuoteStore::TIndexMinuteItemsPtr GetIndexMinuteDataItems(int index) const;
    QuoteStore::IHisData2Ptr GetHisData(int index, THistoryPeriod period) const;
    // The main index's history, whatever the slot holds.
    QuoteStore::IHisData2Ptr GetIndexHisData(int index, THistoryPeriod period) const;
    void GetQuan(int index, TQuanData& quan) const;
    std::shared_ptr<const std::vector<std::int32_t>> GetDateArray(int index) const;
    static std::int32_t GetRecDate() { return TStaticData::GetRecDate(); }

    // One display type for every slot.
    TGraphDisplayType GetDisplayType() const { return displayType_; }
    void SetDisplayType(TGraphDisplayType type) { displayType_ = type; }

    void SetPeriod(int index, THistoryPeriod period);
    void SetPreClose(int index, float preClose);
    void SetStockData(int index, std::shared_ptr<QuoteStore::TStockData> stockData);
    void SetIndexData(int index, std::shared_ptr<QuoteStore::TIndexData> indexData);
    void SetHisData(int index, THistoryPeriod period, QuoteStore::IHisData2Ptr hisData);
    void SetIndexHisData(int index, THistoryPeriod period, QuoteStore::IHisData2Ptr hisData);
    void SetIsIndex(int index, bool value);
    void SetIsLevle2(int index, bool value);
    void SetOnIndexChangEven(int index, TOnIndexChangEvent event);
    void SetOnLevelChangEvent(int index, TOnLevelChangEvent event);

    // Refreshes the slot's cached quote objects for a display type: for the
    // minute display a stock slot takes its own and its main index's, an
    // index slot its own; for the history display an index slot takes its own
    // and the history of its period. Other cases change nothing.
    void GetData(int index, TGraphDisplayType type);

    TDefineMangerClass& Manager() { return manager_; }

    // While 1 the chart window owns slot 0: the graphs load no codes into it,
    // and the module outlives its last holder until the lock is cleared.
    std::uint8_t GetLock() const { return pinned_ ? 1 : 0; }
    void SetLock(std::uint8_t value);

private:
    struct TNoticeRow;
    std::shared_ptr<TMinuteGraphDM> pinned_;  // itself, while locked
    using THandler = void (TMinuteGraphDM::*)(std::int32_t value, TModeleTypeTag tag);

    void FollowNotices();
    void Follow(const TNoticeRow& row);
    void Post(TModeleTypeTag tag) const { manager_.SendNoticeMessage(tag); }
    // The slots whose code number is value, in slot order.
    std::vector<TStaticData*> SlotsOf(std::int32_t value) const;
    // The first slot whose code text is value's decimal text.
    TStaticData* SlotNamed(std::int32_t value) const;
    // The index or stock object's history of the slot's period.
    static QuoteStore::IHisData2Ptr HistoryOf(const TStaticData& slot);

    // The notice handlers; tag is the module kind their row names.
    void PostAtOnce(std::int32_t value, TModeleTypeTag tag);
    void QuoteChanged(std::int32_t value, TModeleTypeTag tag);
    void HistoryChanged(std::int32_t value, TModeleTypeTag tag);
    void MinutesChanged(std::int32_t value, TModeleTypeTag tag);
    void CallAuctionChanged(std::int32_t value, TModeleTypeTag tag);
    void PreNameChanged(std::int32_t value, TModeleTypeTag tag);
    void DisperseHoldChanged(std::int32_t value, TModeleTypeTag tag);
    void MainHoldChanged(std::int32_t value, TModeleTypeTag tag);

    template <typename Result, typename Read>
    Result read(int index, Read read) const
    {
        return Result(read(*GetStaticData(index)));
    }
    template <typename Change>
    void change(int index, Change change)
    {
        change(*GetStaticData(index));
    }
    // The slot's field (of the slot or of its market-type flags).
    template <typename Field, typename Holder>
    Field field(int index, Field Holder::*member) const
    {
        return read<Field>(index, [member](const TStaticData& slot) { return slot.*member; });
    }

    std::vector<std::unique_ptr<TStaticData>> slots_;
    TDefineMangerClass manager_;
    TGraphDisplayType displayType_ = TGraphDisplayType::gdtMinute;
};

// The module is shared by the graphs and chart windows of the chart pages:
// the first to acquire it makes it, and it goes when the last holder lets go,
// so that no graph frees it under another. Main thread only.
GRAPHKIT_EXPORT std::shared_ptr<TMinuteGraphDM> AcquireMinuteGraphDM();
// The module while anyone holds it, else nullptr; for code that reads it
// without keeping it.
GRAPHKIT_EXPORT TMinuteGraphDM* MinuteGraphDM();

}  // namespace GraphKit
