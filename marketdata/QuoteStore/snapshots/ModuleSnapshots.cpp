/*
 * Gives the module's public snapshot calls their bodies, nearly all of them by handing over to two
 * helpers: requests go out through snapshotRequests_, while replies and the lists behind the quote
 * table go to snapshotFeed_. The ranking file is the exception and is handled here: it is decoded,
 * merged into the sort tables under ModuleLock, saved from a copy and then announced. The currency
 * rates the table needs are also gathered here and passed along.
 */
#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/files/detail/SortData.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/snapshots/SnapshotFeed.h"
#include "QuoteStore/snapshots/detail/RankingFile.h"
#include "QuoteStore/snapshots/detail/SnapshotRequests.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include "classlib/Gbk.h"

#include <cstring>
#include <optional>

namespace QuoteStore {

namespace {

// Counted in GBK bytes, so four Chinese characters fill it.
constexpr qsizetype RankedNameBytes = 8;

// Clears the field first, so that a shorter text leaves no remains of the previous one behind it.
// A text as long as the field or longer is cut and gets no terminating zero.
void CopyBytes(char* target, std::size_t size, const QByteArray& bytes)
{
    std::memset(target, 0, size);
    std::memcpy(target, bytes.constData(), std::min(size, std::size_t(bytes.size())));
}

// A group of the ranking file into its sort group: the entries of codes with a
// stock object; the others keep what they held. The caller holds ModuleLock.
void FillRankingGroup(const TQuoteStore& store, TSortGroup& group, const TRankingGroup& ranked)
{
    CopyBytes(group.GroupName, sizeof(group.GroupName), ranked.Name);
    group.GroupValue = ranked.Value;
    for (std::size_t k = 0; k < ranked.Entries.size(); ++k) {
        const TRankingEntry& entry = ranked.Entries[k];
        const auto stock = store.GetStockData(entry.CodeNum);
        if (stock == store.NilStockData())
            continue;
        // Rank k of the file is rank k of the table. A skipped code therefore leaves a gap holding
        // the earlier entry; the later ones don't move up.
        TSortEntry& target = group.Entries[k];
        target.CodeNum = entry.CodeNum;
        // Converted before it is cut, because the limit counts bytes and not characters.
        CopyBytes(target.CodeName, sizeof(target.CodeName) - 1,
                  classlib::truncateGbk(classlib::toGbk(stock->CodeName), RankedNameBytes));
        // The copy above was told to stop one byte short and did not clear this one, so the
        // terminator has to be set by hand.
        target.CodeName[sizeof(target.CodeName) - 1] = 0;
        target.Value1 = entry.Value1;
        target.Value2 = entry.Value2;
        // The file carries no previous close; it is taken from the stock's own record.
        target.PrevClose = stock->GetNowData().PrevClose;
    }
}

}  // namespace

void TQuoteStore::SendNowData(int /*spare*/, const QString& codes, int marketType, bool keepSubscription)
{
    snapshotRequests_->SendNowData(codes, marketType, keepSubscription);
}

void TQuoteStore::SendNowDataEx(int /*spare*/, const QString& codes, const QString& command, bool withAccount)
{
    snapshotRequests_->SendNowDataEx(codes, command, withAccount);
}

// Does nothing while offline. Otherwise it adds to the snapshot request the minute data of two
// indexes, code 1 of market type 19 and code 399001 of market type 9. SendIdxNowData is the bare
// request, without the check and without the minute data.
void TQuoteStore::SendIndexNowData(int spare, const QString& codes)
{
    if (!OnlineFlag)
        return;
    SendIdxNowData(spare, codes);
    SendMultStockMinuteData(1, 19);
    SendMultStockMinuteData(399001, 9);
}

void TQuoteStore::SendIdxNowData(int /*spare*/, const QString& codes)
{
    snapshotRequests_->SendIndexNowData(codes);
}

void TQuoteStore::SendGridDataList(int /*spare*/, const QString& codes)
{
    snapshotRequests_->SendGridDataList(codes);
}

void TQuoteStore::SendDataList(const QString& codes)
{
    snapshotRequests_->SendDataList(codes);
}

void TQuoteStore::SendStockChartData()
{
    snapshotRequests_->SendStockChartData();
}

void TQuoteStore::UnsubNowData()
{
    snapshotRequests_->UnsubNowData();
}

void TQuoteStore::UnsubGridDatalist()
{
    snapshotRequests_->UnsubGridDatalist();
}

// The code number alone picks the stock; the feed accepts marketType but does not use it.
void TQuoteStore::ReceiveQPLStockNowData(int codeNum, const qpl::TDFieldSet& msg, int marketType)
{
    snapshotFeed_->ReceiveQPLStockNowData(codeNum, msg, marketType);
}

void TQuoteStore::ReceiveQPLIndexNowData(int codeNum, const qpl::TDFieldSet& msg, int marketType)
{
    snapshotFeed_->ReceiveQPLIndexNowData(codeNum, msg, marketType);
}

void TQuoteStore::ReceiveQPLStockGridData(const qpl::TDFieldSet& msg)
{
    snapshotFeed_->ReceiveQPLStockGridData(msg);
}

void TQuoteStore::ReceiveQPLStockGridDataForHQType(const qpl::TDFieldSet& msg)
{
    snapshotFeed_->ReceiveQPLStockGridDataForHQType(msg);
}

void TQuoteStore::ReceiveQPLIndexGridData(const qpl::TDFieldSet& msg)
{
    snapshotFeed_->ReceiveQPLIndexGridData(msg);
}

void TQuoteStore::ReceiveQPLStockSortGridData(const qpl::TDFieldSet& msg)
{
    snapshotFeed_->ReceiveQPLStockSortGridData(msg);
}

void TQuoteStore::ReceiveQPLIndexSortGridData(const qpl::TDFieldSet& msg)
{
    snapshotFeed_->ReceiveQPLIndexSortGridData(msg);
}

// An empty stream is ignored quietly, whereas one of the wrong size raises an exception inside the
// guard before any table is touched.
void TQuoteStore::ReceiveStockChartData(const QByteArray& stream)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("QuoteStoreUnit"),
                                 QStringLiteral("ReceiveStockChartData"), [&] {
        if (stream.isEmpty())
            return;
        const std::optional<TRankingFile> file = ReadRankingFile(stream);
        if (!file)
            throw std::runtime_error("the ranking file has " + std::to_string(stream.size()) + " bytes");
        // The file is written from a copy of the tables, after the lock.
        std::optional<TAllSortData> filled;
        {
            // FillRankingGroup relies on this lock, and holding it over both loops keeps others
            // that take it from meeting half-filled tables.
            std::lock_guard lock(ModuleLock);
            for (int t = 0; t < TRankingFile::TableCount; ++t) {
                TSortTable& table = *sortData_->GetSortDatas(t);
                for (int g = 0; g < TRankingFile::GroupCount; ++g)
                    FillRankingGroup(*this, table.Groups[g], file->Tables[std::size_t(t)][std::size_t(g)]);
            }
            // The optional lets the copy be made inside the locked block and outlive it.
            filled.emplace(*sortData_);
        }
        filled->SaveSortData();
        // Comes last, so an exception earlier in the body means that no change is announced.
        PostChange(ZorCommandKey::CKSortData, -1);
    });
}

void TQuoteStore::SetGridCodeNumList(const std::vector<int>& codeNums)
{
    snapshotFeed_->SetGridCodeNumList(codeNums);
}

void TQuoteStore::SetGridMarketType(int marketType)
{
    snapshotFeed_->SetGridMarketType(marketType);
}

void TQuoteStore::SetGridTypeSortStockList(const QStringList& codes)
{
    snapshotFeed_->SetGridTypeSortStockList(codes);
}

std::vector<int> TQuoteStore::GetGridTypeSortCodeNumList() const
{
    return snapshotFeed_->GetGridTypeSortCodeNumList();
}

QStringList TQuoteStore::GetGridTypeSortStockList() const
{
    return snapshotFeed_->GetGridTypeSortStockList();
}

TRawGridData TQuoteStore::MakeGridData() const
{
    return snapshotFeed_->MakeGridData(CurrencyRates());
}

// Filled by position, US dollar first. Both fields have the same type, so swapping them would
// still compile and give B shares the wrong rate.
TCurrencyRates TQuoteStore::CurrencyRates() const
{
    return {USDRate, HKDRate};
}

}  // namespace QuoteStore
