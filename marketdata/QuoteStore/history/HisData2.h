#pragma once

// The per-security history container: the day, week, month and minute-period
// K-line arrays of one security, their history-state records and the base
// bars that fold the live day into the running week and month.

#include "QuoteStore/history/detail/FundsFlowItems.h"
#include "QuoteStore_export.h"
#include "sharedtypes/Structure.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace QuoteStore {

// A history array shared by reference: replaced whole, never changed in place
// once published, so a holder may read it without a lock.
using THisDataRef = std::shared_ptr<const THisData>;

// The first item of a day series dated NoOlderDataMark + yyyymmdd says that no
// older data exists.
inline constexpr std::uint32_t NoOlderDataMark = 100000000;

#pragma pack(push, 1)

// History state of one period; the same 12 bytes head the week, month and
// minute-period files.
struct THisDataInfo {
    bool NoOlderData;
    std::uint8_t Unused1[3];
    std::int32_t LoadYear;
    bool UpToDate;
    std::uint8_t Unused2[3];
};

// Kept for callers; nothing here interprets it.
struct THisDataMemoryInfo {
    std::int32_t Values[4];
};

// A week or month bar with eight bytes that are only ever copied along.
struct TWMHisDataItem {
    THisDataItem Bar;
    std::uint8_t Reserved[8];
};

#pragma pack(pop)

static_assert(sizeof(THisDataInfo) == 12);
static_assert(sizeof(THisDataMemoryInfo) == 16);
static_assert(sizeof(TWMHisDataItem) == 36);

// State of one history file of a quote object, an entry of THisDataInfoEX.
struct THisDataInfoEntry {
    bool HaveLoadAllData = false;    // every item of the file is in memory, or no usable file
    std::int32_t FileIndex = -1;     // index of the oldest item read so far; -1 before the first read
    bool IsTheFirstLoad = false;     // the last read was the first (newest) page
    std::int32_t FileLastDate = 0;   // date of the newest item in the file
    bool NeedSaveToFile = false;     // memory holds items the file lacks
    std::uint32_t Changes = 0;       // how often memory gained such items

    void MarkChanged()
    {
        NeedSaveToFile = true;
        ++Changes;
    }
    // After a save of what memory held when Changes read changesSeen: items
    // that arrived while it was written keep the save due.
    void MarkSaved(std::uint32_t changesSeen)
    {
        if (Changes == changesSeen)
            NeedSaveToFile = false;
    }
};
// A class rather than an alias so that headers may declare it ahead.
struct THisDataInfoEX : std::array<THisDataInfoEntry, 5> {};
// The entries of THisDataInfoEX: the day file, then the level-2 day files of
// order statistics, DDE, main-force and disperse holdings.
struct THisType {
    static constexpr std::size_t DayHis = 0;
    static constexpr std::size_t L2Para = 1;
    static constexpr std::size_t DDE = 2;
    static constexpr std::size_t MainHold = 3;
    static constexpr std::size_t DispHold = 4;
};

// Fixed point with four decimals: a count of ten-thousandths.
using TCurrency = std::int64_t;

// The history container as its holders see it. Array getters return
// independent copies (or a counted reference); array setters take the
// caller's copy (or a moved-in array).
class QUOTESTORE_EXPORT IHisData2 {
public:
    virtual ~IHisData2() = default;

    virtual void SetCurCodeNum(std::int32_t codeNum) = 0;
    virtual std::int32_t GetCurCodeNum() const = 0;
    virtual void SetCurMarketType(std::int32_t marketType) = 0;
    virtual std::int32_t GetCurMarketType() const = 0;
    virtual void SetCirculation(float circulation) = 0;
    virtual void SetLastReqTime(double time) = 0;
    virtual double GetLastReqTime() const = 0;
    virtual void SetPeriod(THistoryPeriod period) = 0;
    virtual THistoryPeriod GetPeriod() const = 0;

    virtual void SetDayLoaded(bool loaded) = 0;
    virtual bool GetDayLoaded() const = 0;
    virtual void SetWeekLoaded(bool loaded) = 0;
    virtual bool GetWeekLoaded() const = 0;
    virtual void SetMonthLoaded(bool loaded) = 0;
    virtual bool GetMonthLoaded() const = 0;
    virtual void SetMinLoaded(bool loaded) = 0;
    virtual bool GetMinLoaded() const = 0;

    virtual void SetDayHisData(THisData data) = 0;
    virtual THisData GetDayHisData() const = 0;
    virtual void SetWeekHisData(THisData data) = 0;
    virtual THisData GetWeekHisData() const = 0;
    virtual void SetWeekHis(std::int32_t index, const THisDataItem& item) = 0;
    // A zeroed item for an index outside the week array.
    virtual THisDataItem GetWeekHis(std::int32_t index) const = 0;
    virtual void SetLastWeekData(const TWMHisDataItem& bar) = 0;
    virtual TWMHisDataItem GetLastWeekData() const = 0;
    virtual void SetMonthHisData(THisData data) = 0;
    virtual THisData GetMonthHisData() const = 0;
    virtual void SetMinHisData(THisData data) = 0;
    virtual THisData GetMinHisData() const = 0;

    virtual void SetDayHisInfo(const THisDataInfo& info) = 0;
    virtual THisDataInfo GetDayHisInfo() const = 0;
    virtual void SetDayHisMemoryInfo(const THisDataMemoryInfo& info) = 0;
    virtual THisDataMemoryInfo GetDayHisMemoryInfo() const = 0;
    virtual void SetWeekHisInfo(const THisDataInfo& info) = 0;
    virtual THisDataInfo GetWeekHisInfo() const = 0;
    virtual void SetMonthHisInfo(const THisDataInfo& info) = 0;
    virtual THisDataInfo GetMonthHisInfo() const = 0;
    virtual void SetMinHisInfo(const THisDataInfo& info) = 0;
    virtual THisDataInfo GetMinHisInfo() const = 0;

    virtual void SetNeedMergeZjFlowsHis(bool value) = 0;
    virtual bool GetNeedMergeZjFlowsHis() const = 0;
    virtual void SetHaveL2ZjFlowsHis(bool value) = 0;
    virtual bool GetHaveL2ZjFlowsHis() const = 0;
    virtual void SetL2ZjFlowsHisItems(TStockFinaItemnDays items) = 0;
    virtual TStockFinaItemnDays GetL2ZjFlowsHisItems() const = 0;
    virtual void SetL2GGMinHisItems(TStockOneFinaItems items) = 0;
    virtual TStockOneFinaItems GetL2GGMinHisItems() const = 0;
    virtual void SetL2GGNowRealItem(const TStockOneFinaItem& item) = 0;
    virtual TStockOneFinaItem GetL2GGNowRealItem() const = 0;
    virtual void SetFundFlowHisItems(TStockFinaItemnDays items) = 0;
    virtual TStockFinaItemnDays GetFundFlowHisItems() const = 0;
    virtual void SetAreaFundHisItems(TStockFinaItemnDays items) = 0;
    virtual TStockFinaItemnDays GetAreaFundHisItems() const = 0;

    // Sums over the selected array's items dated fromDate..toDate, both included.
    virtual TCurrency GetTotalClose(std::int32_t fromDate, std::int32_t toDate) const = 0;
    virtual TCurrency GetTotalVolume(std::int32_t fromDate, std::int32_t toDate) const = 0;
    // GetTotalClose times the circulating shares.
    virtual TCurrency GetCirculation(std::int32_t fromDate, std::int32_t toDate) const = 0;

    // Copies the other container's array of its period and selects that period.
    virtual void AssignFrom(const IHisData2& other) = 0;
    // Resizes the selected array; new items are zero.
    virtual void SetLength(std::int32_t length) = 0;
    virtual std::int32_t IndexOf(const THisData& data, std::uint32_t date) const = 0;
    // The selected array as it is now; ask again to see later changes.
    virtual THisDataRef GetHisData() const = 0;

    // Fold the live quote into the selected array as the running day, week or month bar.
    virtual void UpdateNowToHisData(std::int32_t date, float open, float high, float low,
                                    float close, float amount, float volume) = 0;
    virtual void UpdateNowToWeekHisData(std::int32_t date, float open, float high, float low,
                                        float close, float amount, float volume) = 0;
    virtual void UpdateNowToMonthHisData(std::int32_t date, float open, float high, float low,
                                         float close, float amount, float volume) = 0;
    // Rebuild the running day's five-minute bars from the minute series.
    virtual void UpdateMinuteToHisData(std::int32_t date, std::int32_t moment,
                                       const TLocadStockNowData& now,
                                       std::span<const TStockMinuteDataItem> minutes) = 0;
    virtual void UpdateMinuteToHisData(std::int32_t date, std::int32_t moment,
                                       const TLocadIndexNowData& now,
                                       std::span<const TIndexMinuteDataItem> minutes) = 0;
    virtual void UpdateAHMinuteToHisData(std::int32_t date, std::int32_t moment,
                                         const TLocadIndexNowData& now,
                                         std::span<const TIndexMinuteDataItem> minutes) = 0;
    virtual void UpdateL2CurZjFlowsToHisData(const TStockOneFinaItem& item) = 0;
};

using IHisData2Ptr = std::shared_ptr<IHisData2>;

class QUOTESTORE_EXPORT THisData2 : public IHisData2 {
public:
    THisData2();

    // Binary search over data[max(low, 0)..min(high, size-1)]: true with the item's
    // index, or false with the index at which the date would be inserted.
    static bool QuickFind(const THisData& data, std::uint32_t date, std::int32_t& position,
                          std::int32_t high, std::int32_t low);
    // A date-ordered union of the two series; inside the new series' date span
    // the new items win. dropLastOld drops the old series' last item first.
    static THisData MargeHisData(const THisData& oldData, const THisData& newData, bool dropLastOld);

    void SetCurCodeNum(std::int32_t codeNum) override;
    std::int32_t GetCurCodeNum() const override;
    void SetCurMarketType(std::int32_t marketType) override;
    std::int32_t GetCurMarketType() const override;
    void SetCirculation(float circulation) override;
    void SetLastReqTime(double time) override;
    double GetLastReqTime() const override;
    void SetPeriod(THistoryPeriod period) override;
    THistoryPeriod GetPeriod() const override;

    void SetDayLoaded(bool loaded) override;
    bool GetDayLoaded() const override;
    void SetWeekLoaded(bool loaded) override;
    bool GetWeekLoaded() const override;
    void SetMonthLoaded(bool loaded) override;
    bool GetMonthLoaded() const override;
    void SetMinLoaded(bool loaded) override;
    bool GetMinLoaded() const override;

    void SetDayHisData(THisData data) override;
    THisData GetDayHisData() const override;
    void SetWeekHisData(THisData data) override;
    THisData GetWeekHisData() const override;
    void SetWeekHis(std::int32_t index, const THisDataItem& item) override;
    THisDataItem GetWeekHis(std::int32_t index) const override;
    void SetLastWeekData(const TWMHisDataItem& bar) override;
    TWMHisDataItem GetLastWeekData() const override;
    void SetMonthHisData(THisData data) override;
    THisData GetMonthHisData() const override;
    void SetMinHisData(THisData data) override;
    THisData GetMinHisData() const override;

    void SetDayHisInfo(const THisDataInfo& info) override;
    THisDataInfo GetDayHisInfo() const override;
    void SetDayHisMemoryInfo(const THisDataMemoryInfo& info) override;
    THisDataMemoryInfo GetDayHisMemoryInfo() const override;
    void SetWeekHisInfo(const THisDataInfo& info) override;
    THisDataInfo GetWeekHisInfo() const override;
    void SetMonthHisInfo(const THisDataInfo& info) override;
    THisDataInfo GetMonthHisInfo() const override;
    void SetMinHisInfo(const THisDataInfo& info) override;
    THisDataInfo GetMinHisInfo() const override;

    void SetNeedMergeZjFlowsHis(bool value) override;
    bool GetNeedMergeZjFlowsHis() const override;
    void SetHaveL2ZjFlowsHis(bool value) override;
    bool GetHaveL2ZjFlowsHis() const override;
    void SetL2ZjFlowsHisItems(TStockFinaItemnDays items) override;
    TStockFinaItemnDays GetL2ZjFlowsHisItems() const override;
    void SetL2GGMinHisItems(TStockOneFinaItems items) override;
    TStockOneFinaItems GetL2GGMinHisItems() const override;
    void SetL2GGNowRealItem(const TStockOneFinaItem& item) override;
    TStockOneFinaItem GetL2GGNowRealItem() const override;
    void SetFundFlowHisItems(TStockFinaItemnDays items) override;
    TStockFinaItemnDays GetFundFlowHisItems() const override;
    void SetAreaFundHisItems(TStockFinaItemnDays items) override;
    TStockFinaItemnDays GetAreaFundHisItems() const override;

    TCurrency GetTotalClose(std::int32_t fromDate, std::int32_t toDate) const override;
    TCurrency GetTotalVolume(std::int32_t fromDate, std::int32_t toDate) const override;
    TCurrency GetCirculation(std::int32_t fromDate, std::int32_t toDate) const override;

    void AssignFrom(const IHisData2& other) override;
    void SetLength(std::int32_t length) override;
    std::int32_t IndexOf(const THisData& data, std::uint32_t date) const override;
    THisDataRef GetHisData() const override;

    void UpdateNowToHisData(std::int32_t date, float open, float high, float low, float close,
                            float amount, float volume) override;
    void UpdateNowToWeekHisData(std::int32_t date, float open, float high, float low, float close,
                                float amount, float volume) override;
    void UpdateNowToMonthHisData(std::int32_t date, float open, float high, float low, float close,
                                 float amount, float volume) override;
    void UpdateMinuteToHisData(std::int32_t date, std::int32_t moment, const TLocadStockNowData& now,
                               std::span<const TStockMinuteDataItem> minutes) override;
    void UpdateMinuteToHisData(std::int32_t date, std::int32_t moment, const TLocadIndexNowData& now,
                               std::span<const TIndexMinuteDataItem> minutes) override;
    void UpdateAHMinuteToHisData(std::int32_t date, std::int32_t moment, const TLocadIndexNowData& now,
                                 std::span<const TIndexMinuteDataItem> minutes) override;
    void UpdateL2CurZjFlowsToHisData(const TStockOneFinaItem& item) override;

protected:
    // The lock that guards the arrays, for the arrays a subclass adds.
    std::recursive_mutex& ContainerLock() const { return lock_; }

private:
    // Which array field the selected period addresses.
    enum class ArrayKind : std::uint8_t { Day, Week, Month, Min };

    // The array a period addresses; none for 9 and above.
    static std::optional<ArrayKind> arrayKindOf(THistoryPeriod period);
    THisDataRef& arrayOf(ArrayKind kind);
    const THisDataRef& arrayOf(ArrayKind kind) const;
    THisDataRef current() const;
    // Publishes a new selected array under the lock.
    void replaceCurrent(THisData data);
    void replace(ArrayKind kind, THisData data);
    THisDataRef snapshot(ArrayKind kind) const;
    // A field guarded by the lock, stored or read whole.
    template <typename T>
    void store(T& field, T value);
    template <typename T>
    T load(const T& field) const;
    // Folds the running day into the last week or month bar of the selected array.
    void updateRunningBucket(TWMHisDataItem& base, bool (*sameBucket)(std::uint32_t, std::uint32_t),
                             const THisDataItem& quote);
    // Rebuilds the running day's five-minute bars of the selected array from an index minute series.
    void rebuildIndexBars(std::int32_t date, const TLocadIndexNowData& now,
                          std::span<const TIndexMinuteDataItem> minutes, std::size_t slotCount,
                          int (*slotMoment)(int));

    // Guards the arrays, the selection, the base bars and the state records;
    // the scalar fields are atomic.
    mutable std::recursive_mutex lock_;

    std::atomic<std::int32_t> curCodeNum_ = 0;
    std::atomic<std::int32_t> curMarketType_ = 0;
    ArrayKind current_ = ArrayKind::Day;
    std::atomic<float> circulation_ = 0;
    std::atomic<double> lastReqTime_ = 0;
    THistoryPeriod period_ = THistoryPeriod::Day;
    std::atomic<bool> dayLoaded_ = false;
    std::atomic<bool> weekLoaded_ = false;
    std::atomic<bool> monthLoaded_ = false;
    THisDataRef dayHisData_;
    THisDataRef weekHisData_;
    TWMHisDataItem lastWeekData_{};
    TWMHisDataItem lastMonthData_{};
    THisDataRef monthHisData_;
    THisDataInfo dayHisInfo_{};
    THisDataInfo weekHisInfo_{};
    THisDataInfo monthHisInfo_{};
    THisDataMemoryInfo dayHisMemoryInfo_{};
    std::atomic<bool> minLoaded_ = false;
    THisDataRef minHisData_;
    THisDataInfo minHisInfo_{};
    std::atomic<bool> needMergeZjFlowsHis_ = false;
    std::atomic<bool> haveL2ZjFlowsHis_ = false;
    TStockFinaItemnDays l2ZjFlowsHisItems_;
    TStockOneFinaItems l2GGMinHisItems_;
    TStockOneFinaItem l2GGNowRealItem_{};
    TStockFinaItemnDays fundFlowHisItems_;
    TStockFinaItemnDays areaFundHisItems_;
};

// One item of the data module's list of securities whose day history waits
// to be saved.
class QUOTESTORE_EXPORT TCodeHisDataInfo {
public:
    explicit TCodeHisDataInfo(std::int32_t codeNo) : codeNo_(codeNo) {}

    void InitData();

    std::int32_t GetCodeNo() const { return codeNo_; }
    void SetCodeNo(std::int32_t value) { codeNo_ = value; }
    std::int32_t GetFileIndex() const { return fileIndex_; }
    void SetFileIndex(std::int32_t value) { fileIndex_ = value; }
    std::int32_t GetFileLastDate() const { return fileLastDate_; }
    void SetFileLastDate(std::int32_t value) { fileLastDate_ = value; }
    bool GetNeedSaveToFile() const { return needSaveToFile_; }
    void SetNeedSaveToFile(bool value) { needSaveToFile_ = value; }
    bool GetHaveLoadAllData() const { return haveLoadAllData_; }
    void SetHaveLoadAllData(bool value) { haveLoadAllData_ = value; }
    bool GetIsTheFirstLoad() const { return isTheFirstLoad_; }
    void SetIsTheFirstLoad(bool value) { isTheFirstLoad_ = value; }
    bool GetIsNewCode() const { return isNewCode_; }
    void SetIsNewCode(bool value) { isNewCode_ = value; }

private:
    std::int32_t codeNo_;
    std::int32_t fileIndex_ = 0;
    std::int32_t fileLastDate_ = 0;
    bool needSaveToFile_ = false;
    bool haveLoadAllData_ = false;
    bool isTheFirstLoad_ = false;
    bool isNewCode_ = false;
};

}  // namespace QuoteStore
