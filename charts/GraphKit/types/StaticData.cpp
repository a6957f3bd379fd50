/*
 * Fills a slot with what the chart needs to know about one security and finds its live quote
 * objects. SetCodeNum drives it: the code gives the market type, the type gives the flags, and the
 * flags decide whether figures come from an index or a stock object. Names and previous close are
 * copied at that moment, while the getters go back to the quote store on each call and give null
 * when the store or object is absent.
 */
#include "GraphKit/types/StaticData.h"

#include "GraphKit/types/detail/Level2Figures.h"

#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/DataFields.h"

#include <algorithm>
#include <mutex>

namespace GraphKit {

using QuoteStore::QuoteStore5;
using ZorPlugInterface::CodeNumServices;

namespace {

// Covers the market types from first to last, both included. The rows do not overlap, so their
// order does not matter. IsSZ and IsSH are left out here because MarketTypeFlags works them out
// from the number.
struct TMarketTypeRow {
    std::int32_t first;
    std::int32_t last;
    TMarketTypeFlags flags;
};

// Every market type outside these rows sets none of the flags.
constexpr TMarketTypeRow MarketTypeRows[] = {
    {0, 1, {.IsSZCode = true}},
    {2, 2, {.IsFund = true}},
    {3, 6, {.IsBond = true}},
    {8, 8, {.IsWarrant = true}},
    {9, 9, {.IsSZCode = true, .IsIndex = true}},
    {10, 11, {.IsSHCode = true}},
    {12, 12, {.IsFund = true}},
    {13, 15, {.IsBond = true}},
    {18, 18, {.IsWarrant = true}},
    {19, 19, {.IsSHCode = true, .IsIndex = true}},
    {30, 30, {.IsAHCode = true, .IsSHAH = true}},
    {31, 31, {.IsHCode = true}},
    {32, 32, {.IsIndex = true, .IsHIndex = true, .IsHIndexCode = true, .IsHCode = true}},
    {33, 33, {.IsAHCode = true, .IsSZAH = true}},
    {40, 40, {.IsForiegnExchange = true}},
    {50, 54, {.IsFuture = true}},
    {60, 62, {.IsIndex = true, .IsInternationIndex = true}},
};

// The markets whose stock objects keep no ex-rights list.
bool KeepsNoQuan(std::int32_t marketType)
{
    return (marketType >= 30 && marketType <= 33) || marketType == 40 || (marketType >= 50 && marketType <= 54) ||
           marketType == 60;
}

std::shared_ptr<QuoteStore::TStockData> StockDataOf(std::int32_t codeNum)
{
    const auto store = QuoteStore5.get();
    return store ? store->GetStockData(codeNum) : nullptr;
}

std::shared_ptr<QuoteStore::TIndexData> IndexDataOf(std::int32_t codeNum)
{
    const auto store = QuoteStore5.get();
    return store ? store->GetIndexData(codeNum) : nullptr;
}

// Text that is empty, not a number or too large for 32 bits gives 0, and the lookups then go ahead
// with code 0. Leading zeros are dropped: "000001" gives 1.
std::int32_t NumberOrZero(const QString& code)
{
    bool ok = false;
    const std::int32_t number = code.toInt(&ok);
    return ok ? number : 0;
}

}  // namespace

TMarketTypeFlags MarketTypeFlags(std::int32_t marketType)
{
    const auto row = std::ranges::find_if(
        MarketTypeRows, [marketType](const TMarketTypeRow& r) { return marketType >= r.first && marketType <= r.last; });
    TMarketTypeFlags flags = row == std::end(MarketTypeRows) ? TMarketTypeFlags{} : row->flags;
    flags.IsSZ = std::uint32_t(marketType) <= 9;
    flags.IsSH = std::uint32_t(marketType) - 10 <= 9;
    return flags;
}

// The order matters: MarketType must be known before the flags, and IsIndex before
// CopyQuoteFigures, which branches on it. The flags are written directly rather than through
// SetIsIndex and SetIsLevel2, so loading a code fires no change event.
void TStaticData::SetCodeNum(const QString& code)
{
    CodeNum = code;
    const auto codes = CodeNumServices.get();
    MarketType = codes ? codes->GetMarketType(code) : -1;
    // Assigns the whole flag base at once, so no flag of the previous code survives.
    static_cast<TMarketTypeFlags&>(*this) = MarketTypeFlags(MarketType);
    if (codes) {
        IsLevel2Index = codes->IsLevel2Index(code);
        IsLevel2 = codes->IsLevel2(code);
        IsAStock = codes->IsAStock(code);
        IsBStock = codes->IsBStock(code);
        CodeName = codes->GetCodeName(code);
    }
    PreName = Level2PreName(NumberOrZero(code));
    CopyQuoteFigures();
}

void TStaticData::CopyQuoteFigures()
{
    if (IsIndex) {
        const auto index = GetIndexData(CodeNum);
        if (index) {
            const std::lock_guard lock(index->ObjectLock());
            PreClose = index->PrevClose;
        }
        // An index has no shares, and the slot may have held a stock before, so both figures are
        // cleared.
        Circulation = 0;
        TotalStockAmount = 0;
        return;
    }
    const auto stock = GetStockData();
    if (!stock)
        return;
    {
        // Both figures are read under one lock, so a writer that takes the same lock cannot change
        // one between the two reads.
        const std::lock_guard lock(stock->ObjectLock());
        PreClose = stock->PrevClose;
        Circulation = stock->Circulation;
    }
    const auto full = std::dynamic_pointer_cast<QuoteStore::TNStockData>(stock);
    // The total is kept in units of 10,000 shares: 2,000,000,000 shares give 200,000. A stock
    // object without account data gives 0.
    TotalStockAmount =
        full ? float(classlib::currencyToDouble(full->GetAccountInfo().GetTotalStockAmount()) / 10000.0) : 0;
}

// Unlike NumberOrZero, this lets the caller tell a code that is no number from code 0.
std::optional<std::int32_t> TStaticData::CodeNumber() const
{
    bool ok = false;
    const std::int32_t number = CodeNum.toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// Anything that is neither an index nor a Shenzhen code gets the Shanghai index. That includes a
// Shenzhen fund, type 2, which has IsSZ but not IsSZCode.
std::int32_t TStaticData::PIndexCodeNum() const
{
    if (IsIndex)
        return NumberOrZero(CodeNum);
    return IsSZCode ? ShenzhenComponentIndex : ShanghaiCompositeIndex;
}

std::shared_ptr<QuoteStore::TStockData> TStaticData::GetStockData() const
{
    return StockDataOf(NumberOrZero(CodeNum));
}

QuoteStore::TStockMinuteData2Ptr TStaticData::GetStockMinuteData() const
{
    const auto stock = GetStockData();
    return stock ? stock->GetMinuteData() : nullptr;
}

// The stock, its minute data and the items are looked up in turn, and a null at any step is passed
// on as null.
QuoteStore::TStockMinuteItemsPtr TStaticData::GetStockMinuteDataItems() const
{
    const auto minutes = GetStockMinuteData();
    return minutes ? minutes->GetDataItem() : nullptr;
}

QuoteStore::TStockJHJJDataPtr TStaticData::GetStockJHJJData() const
{
    const auto minutes = GetStockMinuteData();
    return minutes ? minutes->GetJHJJDataItems() : nullptr;
}

std::shared_ptr<QuoteStore::TIndexData> TStaticData::GetIndexData(const QString& code)
{
    return IndexDataOf(NumberOrZero(code));
}

QuoteStore::TIndexMinuteData2Ptr TStaticData::GetIndexMinuteData(const QString& code)
{
    const auto index = GetIndexData(code);
    return index ? index->GetMinuteData() : nullptr;
}

QuoteStore::TIndexMinuteItemsPtr TStaticData::GetIndexMinuteDataItems(const QString& code)
{
    const auto minutes = GetIndexMinuteData(code);
    return minutes ? minutes->GetDataItem() : nullptr;
}

std::shared_ptr<QuoteStore::TIndexData> TStaticData::GetPIndexData() const
{
    return GetIndexData(QString::number(PIndexCodeNum()));
}

QuoteStore::TIndexMinuteData2Ptr TStaticData::GetPIndexMinuteData() const
{
    return GetIndexMinuteData(QString::number(PIndexCodeNum()));
}

QuoteStore::TIndexMinuteItemsPtr TStaticData::GetPIndexMinuteDataItems() const
{
    return GetIndexMinuteDataItems(QString::number(PIndexCodeNum()));
}

// An index keeps its history in its index object; the stock object of its
// code number is another security's or an empty one.
QuoteStore::IHisData2Ptr TStaticData::GetHisData(THistoryPeriod period) const
{
    if (IsIndex) {
        const auto index = GetIndexData(CodeNum);
        return index ? index->GetHistoryData(period) : nullptr;
    }
    const auto stock = GetStockData();
    return stock ? stock->GetHistoryData(period) : nullptr;
}

// Looks only at IsSZCode, not at IsIndex, so an index slot gets its market's main index here and
// not its own history. A Shanghai index of type 19 gets the Shanghai composite.
QuoteStore::IHisData2Ptr TStaticData::GetIndexHisData(THistoryPeriod period) const
{
    const auto index = IndexDataOf(IsSZCode ? ShenzhenComponentIndex : ShanghaiCompositeIndex);
    return index ? index->GetHistoryData(period) : nullptr;
}

// Leaves quan as the caller passed it when the market keeps no list or the stock object is of
// another type, so the caller must give it a sensible starting value.
void TStaticData::GetQuan(TQuanData& quan) const
{
    if (KeepsNoQuan(MarketType))
        return;
    if (const auto stock = std::dynamic_pointer_cast<QuoteStore::TNStockData>(GetStockData()))
        quan = stock->GetQuan();
}

std::int32_t TStaticData::GetRecDate()
{
    const auto codes = CodeNumServices.get();
    return codes ? codes->GetRecDate() : 0;
}

std::shared_ptr<const std::vector<std::int32_t>> TStaticData::GetDateArray()
{
    const auto store = QuoteStore5.get();
    return store ? store->TradingDays() : nullptr;
}

// The period is ignored: one series is held whatever its period, and a later call replaces it.
// GetHisData reads the store, not this field.
void TStaticData::SetHisData(THistoryPeriod, QuoteStore::IHisData2Ptr hisData)
{
    HisData = std::move(hisData);
}

void TStaticData::SetIndexHisData(THistoryPeriod, QuoteStore::IHisData2Ptr hisData)
{
    IndexHisData = std::move(hisData);
}

void TStaticData::SetIsIndex(bool value)
{
    ChangeFlag(IsIndex, value, OnIndexChangEvent);
}

void TStaticData::SetIsLevel2(bool value)
{
    ChangeFlag(IsLevel2, value, OnLevelChangEvent);
}

// The flag is stored before the event fires, so a handler that reads the slot sees the new value.
// Setting the same value again does nothing. The event is tested first because calling an empty
// std::function throws.
void TStaticData::ChangeFlag(bool& flag, bool value, const std::function<void(TStaticData*, bool)>& event)
{
    if (flag == value)
        return;
    flag = value;
    if (event)
        event(this, value);
}

}  // namespace GraphKit
