/*
 * Carries snapshot and grid replies into the store's stock and index objects and builds the quote
 * table from them. A handler converts the reply, finds the object by its code number, skips it
 * when the store answers with its nil object, and posts changes for what was updated. Single
 * snapshots are written under the object's own lock, grid replies under ModuleLock for the whole
 * batch. ModuleLock also protects the lists kept here; the code number lists are constant vectors
 * replaced as a whole, so a table can be built from one after the lock is released.
 */
#include "QuoteStore/snapshots/SnapshotFeed.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/snapshots/detail/SnapshotReply.h"

#include "ZorPlugInterface/contract/Guard.h"

#include "qpl/FieldSet.h"

#include <algorithm>
#include <mutex>

namespace QuoteStore {

namespace {

using ZorCommandKey::CKIndexData;
using ZorCommandKey::CKStockData;


constexpr int ShenzhenIndexType = 9;
constexpr int ShanghaiIndexType = 19;
// Keeps equal digits of the two exchanges apart: Shenzhen 000001 becomes 1000001, while Shanghai
// 000001 stays 1.
constexpr int ShenzhenPrefix = 1000000;

// Runs a body under the module's guard, labelled with this unit and the routine's name. A return
// inside such a body leaves the body alone, not the method around it.
template <typename Body>
void Guarded(const QString& routine, Body&& body)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), routine, std::forward<Body>(body));
}

// The code number a snapshot reply stands for: Shenzhen codes (market types
// 0 to 9) behind their prefix, every other code as it is; 0, which no object
// has, for a text that is no code.
int SnapshotCodeNum(const TSnapshotSecurity& security)
{
    if (!IsCodeText(security.code))
        return 0;
    const int code = security.code.toInt();
    const bool shenzhen = security.marketType >= 0 && security.marketType <= ShenzhenIndexType;
    return shenzhen ? ShenzhenPrefix + code : code;
}

bool IsIndexType(int marketType)
{
    return marketType == ShenzhenIndexType || marketType == ShanghaiIndexType;
}

bool IsMainIndex(int codeNum)
{
    return std::ranges::find(TSnapshotFeed::MainIndexes, codeNum) != std::end(TSnapshotFeed::MainIndexes);
}

bool HasNoError(const qpl::TDFieldSet& reply)
{
    return qpl::GetUInt32Optional(reply, QStringLiteral("ErrCode")) == 0;
}

// A price-to-book ratio and an earnings multiple for a grid row, from the
// stock's financial figures; 0 for a stock without them.
void FillFinancialColumns(TStockGridDataItem& row, TStockData& stock, const TCurrencyRates& rates)
{
    auto* financed = dynamic_cast<TNStockData*>(&stock);
    if (!financed) {
        row.MarketNetRate = 0;
        row.PE = 0;
        return;
    }
    TAccountInfo& account = financed->GetAccountInfo();
    // Before the first trade the current price is 0, so the previous close stands in and the ratio
    // still has a meaning.
    const double price = row.NowPrice < 0.0001F ? row.PrevClose : row.NowPrice;
    const TCurrency netAssets = account.GetNetAssetPS();
    // Net assets are stored multiplied by CurrencyUnit, and the factor undoes that: a price of 12
    // over net assets of 3 gives 4. Zero net assets give 0 instead of a division by zero.
    row.MarketNetRate = netAssets == 0 ? 0 : static_cast<float>(price / double(netAssets) * CurrencyUnit);
    row.PE = static_cast<float>(double(account.GetPE()) / CurrencyUnit * rates.RateOf(stock.MarketType));
}

}  // namespace

// A snapshot reaches the stock or the index receiver by its security's market
// type, whichever role it came on; the reply is walked once for the usual one.
void TSnapshotFeed::OnStockNowReply(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("QPL_HQ_NowEndDataUpdate"), [&] {
        const TStockNowReply now(reply);
        const TSnapshotSecurity security = now.Security();
        // A failed reply writes no quote but still posts a change for its code; the index handler
        // below ends silently in the same case.
        if (!now.Succeeded())
            PostChange(CKStockData, GetIntegratedCodeNum(security.marketType, security.code));
        else if (IsIndexType(security.marketType))
            ReceiveIndexNow(SnapshotCodeNum(security), TIndexNowReply(reply));
        else
            ReceiveStockNow(SnapshotCodeNum(security), now);
    });
}

void TSnapshotFeed::OnIndexNowReply(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("QPL_HQ_INDEXNOWEndDataUpdate"), [&] {
        const TIndexNowReply now(reply);
        const TSnapshotSecurity security = now.Security();
        if (!now.Succeeded())
            return;
        if (IsIndexType(security.marketType))
            ReceiveIndexNow(SnapshotCodeNum(security), now);
        else
            ReceiveStockNow(SnapshotCodeNum(security), TStockNowReply(reply));
    });
}

// The rows are applied before the table's change is posted, so a listener finds them in place. A
// reply with a stock list is taken as a stock reply even if it has an index list too; one with
// neither still posts the change.
void TSnapshotFeed::OnTypeGridReply(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("QPL_HQ_TypeGridEndDataUpdate"), [&] {
        if (!HasNoError(reply))
            return;
        if (reply.IsHasField(QStringLiteral("StockGridDataList")))
            ReceiveQPLStockGridDataForHQType(reply);
        else if (reply.IsHasField(QStringLiteral("IndexGridDataList")))
            ReceiveQPLIndexGridData(reply);
        PostChange(ZorCommandKey::CKGridData, -1);
    });
}

// Stamps the reply's time on the main indexes the store holds. No change is posted from here;
// momentField names the field the time is read from.
void TSnapshotFeed::OnMomentReply(const qpl::TDFieldSet& reply, const QString& momentField)
{
    Guarded(QStringLiteral("QPL_HQ_MOMENTEndDataUpdate"), [&] {
        if (!HasNoError(reply))
            return;
        const std::int32_t moment = static_cast<std::int32_t>(ReplyMoment(reply, momentField));
        for (const int codeNum : MainIndexes) {
            const auto index = store_.GetIndexData(codeNum);
            if (index != store_.NilIndexData())
                index->SetMoment(moment);
        }
    });
}

// The caller has already chosen the object by code number, so there is no rerouting by market type
// as in the reply handlers.
void TSnapshotFeed::ReceiveQPLStockNowData(int codeNum, const qpl::TDFieldSet& reply, int /*marketType*/)
{
    ReceiveStockNow(codeNum, TStockNowReply(reply));
}

void TSnapshotFeed::ReceiveQPLIndexNowData(int codeNum, const qpl::TDFieldSet& reply, int /*marketType*/)
{
    ReceiveIndexNow(codeNum, TIndexNowReply(reply));
}

void TSnapshotFeed::ReceiveStockNow(int codeNum, const TStockNowReply& reply)
{
    Guarded(QStringLiteral("ReceiveStockNowData"), [&] {
        const auto stock = store_.GetStockData(codeNum);
        if (stock == store_.NilStockData())
            return;
        // Converted before the lock is taken, which keeps the locked stretch down to the updates
        // themselves.
        const TStockNowData snapshot = reply.Converted();
        {
            // One lock spans all the updates, so a reader that takes it too, as the quote table's
            // row functions do, gets the record from before or after the snapshot and never a
            // mixture.
            std::lock_guard lock(stock->ObjectLock());
            stock->SetMoment(static_cast<std::int32_t>(snapshot.Moment));
            stock->SetPrevClose(snapshot.PrevClose);
            stock->NowToBaseNow(snapshot);
            stock->NowToBaseMinute(snapshot);
            stock->NowToBaseDeal(snapshot);
            stock->SetDeltaVolume();
        }
        // Posted after the lock is released and the snapshot is complete.
        PostChange(CKStockData, codeNum);
    });
}

void TSnapshotFeed::ReceiveIndexNow(int codeNum, const TIndexNowReply& reply)
{
    Guarded(QStringLiteral("ReceiveIndexNowData"), [&] {
        // 0 is what SnapshotCodeNum gives for a text that is no code.
        if (codeNum == 0)
            return;
        const auto index = store_.GetIndexData(codeNum);
        if (index == store_.NilIndexData())
            return;
        const TIndexNowData snapshot = reply.Converted();
        {
            std::lock_guard lock(index->ObjectLock());
            index->SetMoment(static_cast<std::int32_t>(snapshot.Moment));
            index->SetPrevClose(snapshot.PrevClose);
            // The minute data is updated before the now record here; a stock takes them in the
            // opposite order.
            index->NowToBaseMinute(snapshot);
            index->NowToBaseNow(snapshot);
        }
        PostChange(CKIndexData, codeNum);
    });
}

void TSnapshotFeed::ReceiveQPLStockGridData(const qpl::TDFieldSet& reply)
{
    ReceiveStockGridRows(reply, false);
}

void TSnapshotFeed::ReceiveQPLStockGridDataForHQType(const qpl::TDFieldSet& reply)
{
    ReceiveStockGridRows(reply, true);
}

// Serves both kinds of stock grid reply; forHQType chooses the conversion and the matching input
// method, which have to go together.
void TSnapshotFeed::ReceiveStockGridRows(const qpl::TDFieldSet& reply, bool forHQType)
{
    Guarded(QStringLiteral("ReceiveStockGridData"), [&] {
        TStockGridData rows = ConvertQPLToStockGridData(reply, forHQType);
        // Rates and index slot are fetched once, ahead of the lock, and serve the whole batch.
        const TCurrencyRates rates = store_.CurrencyRates();
        const int indexSlot = CompositeIndexSlot();
        std::lock_guard lock(store_.ModuleLock);
        for (TStockGridDataItem& row : rows) {
            const auto stock = store_.GetStockData(row.CodeNum);
            if (stock == store_.NilStockData())
                continue;
            // Has to come before the input calls, as it writes the two financial columns into the
            // row they are given.
            FillFinancialColumns(row, *stock, rates);
            if (forHQType)
                stock->InputGridDataForHQType(row, indexSlot);
            else
                stock->InputGridData(row, indexSlot);
        }
        // One post with the fixed number 1 stands for the whole batch instead of one for each row.
        PostChange(CKStockData, 1);
    });
}

// Unlike the stock rows, index rows are announced one by one, and just for the main indexes. The
// numbers are collected under ModuleLock and posted after it is released.
void TSnapshotFeed::ReceiveQPLIndexGridData(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("ReceiveIndexGridData"), [&] {
        const TIndexGridData rows = ConvertQPLToIndexGridData(reply);
        std::vector<int> updated;
        {
            std::lock_guard lock(store_.ModuleLock);
            for (const TIndexGridDataItem& row : rows) {
                const auto index = store_.GetIndexData(row.CodeNum);
                if (index == store_.NilIndexData())
                    continue;
                index->InputGridData(row);
                updated.push_back(+row.CodeNum);  // a copy: the record is packed
            }
        }
        PostMainIndexes(updated);
    });
}

void TSnapshotFeed::ReceiveQPLStockSortGridData(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("ReceiveStockSortGridData"), [&] {
        const TStockGridDataEx rows = ConvertQPLToStockSortGridData(reply);
        // One slot per row, starting at 0, so that positions keep matching the reply's order: if
        // the second of three codes is unknown, the list reads first code, 0, third code.
        std::vector<int> codeNums(rows.size(), 0);
        std::lock_guard lock(store_.ModuleLock);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const TStockGridDataItemEx& row = rows[k];
            const auto stock = store_.GetStockData(row.CodeNum);
            if (stock == store_.NilStockData())
                continue;
            codeNums[k] = row.CodeNum;
            stock->SetPrevClose(row.PrevClose);
            stock->InputGridData(row);
        }
        // Replaces the list instead of editing it, so a holder of the earlier pointer keeps an
        // unchanged list.
        typeSortCodeNums_ = std::make_shared<const std::vector<int>>(std::move(codeNums));
        PostChange(CKStockData, 1);
    });
}

// Stores its order in the same list as the stock variant, so whichever sorted reply came last
// determines what GetGridTypeSortCodeNumList returns.
void TSnapshotFeed::ReceiveQPLIndexSortGridData(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("ReceiveIndexSortGridData"), [&] {
        const TIndexGridDataEx rows = ConvertQPLToIndexSortGridData(reply);
        std::vector<int> codeNums(rows.size(), 0);
        std::vector<int> updated;
        {
            std::lock_guard lock(store_.ModuleLock);
            for (std::size_t k = 0; k < rows.size(); ++k) {
                const TIndexGridDataItemEx& row = rows[k];
                const auto index = store_.GetIndexData(row.CodeNum);
                if (index == store_.NilIndexData())
                    continue;
                codeNums[k] = row.CodeNum;
                index->InputGridData(row);
                updated.push_back(+row.CodeNum);  // a copy: the record is packed
            }
            typeSortCodeNums_ = std::make_shared<const std::vector<int>>(std::move(codeNums));
        }
        PostMainIndexes(updated);
    });
}

// Expects numbers whose index was found in the store, since the lookup below is not compared with
// the nil object; both callers collect them that way. The minute data is brought up to date before
// the change is posted.
void TSnapshotFeed::PostMainIndexes(const std::vector<int>& codeNums) const
{
    for (const int codeNum : codeNums) {
        if (!IsMainIndex(codeNum))
            continue;
        store_.GetIndexData(codeNum)->LNowToBaseMinute();
        PostChange(CKIndexData, codeNum);
    }
}

void TSnapshotFeed::SetGridCodeNumList(std::vector<int> codeNums)
{
    // Built before the lock is taken, so that under it there is just a pointer to exchange.
    auto list = std::make_shared<const std::vector<int>>(std::move(codeNums));
    std::lock_guard lock(store_.ModuleLock);
    gridCodeNums_ = std::move(list);
}

// Fills the table's list from a market type. 3 and 13 each stand for a group of four types, 80 for
// the store's index list, and any other value for itself.
void TSnapshotFeed::SetGridMarketType(int marketType)
{
    std::vector<int> codeNums;
    switch (marketType) {
    case 3:
        codeNums = store_.GetCodeListByMarketTypes({3, 4, 5, 6});
        break;
    case 13:
        codeNums = store_.GetCodeListByMarketTypes({13, 14, 15, 16});
        break;
    case 80:
        codeNums = store_.IndexList.GetCodeNumList();
        break;
    default:
        codeNums = store_.GetCodeListByMarketType(marketType);
        break;
    }
    SetGridCodeNumList(std::move(codeNums));
}

std::vector<int> TSnapshotFeed::GridCodeNumList() const
{
    std::lock_guard lock(store_.ModuleLock);
    // Returns a copy made under the lock. The pointer is followed without a check, so it must
    // never be null; an empty list is an empty vector.
    return *gridCodeNums_;
}

// The feed's list and the store's current sort list are set under one lock, so that they change
// together.
void TSnapshotFeed::SetGridTypeSortStockList(const QStringList& codes)
{
    std::lock_guard lock(store_.ModuleLock);
    typeSortStocks_ = codes;
    store_.SetCurSortList(codes);
}

std::vector<int> TSnapshotFeed::GetGridTypeSortCodeNumList() const
{
    std::lock_guard lock(store_.ModuleLock);
    return *typeSortCodeNums_;
}

QStringList TSnapshotFeed::GetGridTypeSortStockList() const
{
    std::lock_guard lock(store_.ModuleLock);
    return typeSortStocks_;
}

// Clears the feed's texts alone; the sorted code numbers and the store's current sort list stay as
// they are.
void TSnapshotFeed::EmptyGridTypeSortStockList()
{
    std::lock_guard lock(store_.ModuleLock);
    typeSortStocks_.clear();
}

// Holds the lock just long enough to take a share of the list. Building the rows can then go on
// without it, even if SetGridCodeNumList installs another list meanwhile.
TRawGridData TSnapshotFeed::MakeGridData(const TCurrencyRates& rates) const
{
    TCodeNumsPtr codeNums;
    {
        std::lock_guard lock(store_.ModuleLock);
        codeNums = gridCodeNums_;
    }
    return MakeGridData(*codeNums, rates, QStringLiteral("MakeGridData"));
}

TRawGridData TSnapshotFeed::MakeGridData(const std::vector<int>& codeNums, const TCurrencyRates& rates,
                                         const QString& routine) const
{
    TRawGridData grid;
    if (codeNums.empty())
        return grid;
    // The first code settles the kind of the whole table, header included. In a list that starts
    // with an index, every later number is looked up as an index too, so lists shouldn't mix the
    // two.
    const bool indexes = store_.IsIndexCode(codeNums.front());
    grid.Header = indexes ? DefaultIndexGridDataHeader() : DefaultStockGridDataHeader();
    const std::size_t columns = grid.Header.size();
    grid.Line.reserve(codeNums.size());
    for (const int codeNum : codeNums) {
        TGridLine line;
        Guarded(routine, [&] {
            if (indexes) {
                const auto index = store_.GetIndexData(codeNum);
                if (index != store_.NilIndexData())
                    line = IndexNowToGridDataEx(*index);
            } else {
                const auto stock = store_.GetStockData(codeNum);
                if (stock != store_.NilStockData())
                    line = StockNowToGridDataEx(*stock, rates);
            }
        });
        // A code without an object still gets a row, of blank texts, so that row k belongs to code
        // k and has as many cells as the header.
        if (line.empty())
            line.resize(columns);
        grid.Line.push_back(std::move(line));
    }
    return grid;
}

}  // namespace QuoteStore
