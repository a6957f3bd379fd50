#include "L2QuoteStore/lists/L2ListFeed.h"
#include "L2QuoteStore/wire/L2CodeNumbers.h"
#include "L2QuoteStore/wire/L2ReplyFields.h"

#include "L2QuoteStore/lists/detail/L2ListReplies.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ZorCommandKey/NoticeKeyType.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include "classlib/Gbk.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace L2QuoteStore {

namespace {

using ZorCommandKey::TChangeKey;

constexpr int ShanghaiMarket = 10;
constexpr int ShenzhenMarket = 0;
constexpr float ValueCap = 999900;
constexpr qsizetype RankedNameBytes = 8;

// Whether the reply reports success; an "ErrCode" that is no number is logged as the routine's failure.
bool ReportsSuccess(const qpl::TDFieldSet& reply, const QString& routine)
{
    bool succeeded = false;
    RunL2Handler(routine, [&] { succeeded = Succeeded(reply); });
    return succeeded;
}

// The text's GBK bytes, at most maxBytes of them, zero-filled to the end of target.
template <std::size_t Size>
void PutGbk(char (&target)[Size], QStringView text, qsizetype maxBytes)
{
    const QByteArray bytes = classlib::truncateGbk(classlib::toGbk(text), maxBytes);
    std::memset(target, 0, Size);
    std::memcpy(target, bytes.constData(), std::size_t(bytes.size()));
}

// Sort types that rank volumes, whose values the boards show capped.
bool IsVolumeRanking(int marketType, int sortType)
{
    if (marketType == ShanghaiMarket)
        return sortType == 0 || sortType == 5 || sortType == 8;
    return marketType == ShenzhenMarket && sortType == 0;
}

std::vector<std::int32_t> CodeNumsOf(const auto& rows)
{
    std::vector<std::int32_t> codeNums;
    codeNums.reserve(rows.size());
    for (const auto& row : rows)
        codeNums.push_back(+row.CodeNum);  // a value: the packed field cannot be bound
    return codeNums;
}

}  // namespace

TL2ListFeed::TL2ListFeed(QuoteStore::TQuoteStore& store, TL2QuoteObjectWriters writers)
    : store_(store), writers_(std::move(writers))
{
}

int TL2ListFeed::ToLocal(int serverType) const
{
    return store_.ConvertQPLtoZORMarketType(serverType);
}

void TL2ListFeed::OnSortReply(const qpl::TDFieldSet& reply)
{
    RunL2Handler(QStringLiteral("ReceiveQPL_HQ_SortL2"), [&] {
        if (const std::uint32_t error = ErrCode(reply)) {
            ZorPlugInterface::WriteDebug(store_.GetCurCodeNum() + QStringLiteral("数据返回错误:") +
                                         QString::number(error));
            return;
        }
        const TL2SortReply read = ReadSortReply(reply, [this](int type) { return ToLocal(type); });
        {
            std::lock_guard lock(store_.ModuleLock);
            sortData_.SetBlock(read.sortType, RankedBlock(read));
        }
        QuoteStore::PostChange(ZorCommandKey::CKL2SortData, 1);
    });
}

// Rows past the reply's entries are cleared: the ranking holds fewer securities.
TL2SortBlock TL2ListFeed::RankedBlock(const TL2SortReply& reply) const
{
    TL2SortBlock block = sortData_.Block(reply.sortType);
    const auto& captions = reply.marketType == ShanghaiMarket ? SortTypeNames : SZSortTypeNames;
    PutGbk(block.Caption, captions[std::size_t(reply.sortType)], sizeof(block.Caption) - 1);
    block.MarketType = reply.marketType;
    const bool capped = IsVolumeRanking(reply.marketType, reply.sortType);
    for (std::size_t i = 0; i < std::size(block.Rows); ++i) {
        TL2SortRow& row = block.Rows[i];
        if (i >= reply.entries.size()) {
            row = {};
            continue;
        }
        const TL2SortEntry& entry = reply.entries[i];
        row.CodeNum = ReplyCodeNum(TReplyCodeRule::ShenzhenPrefixed, reply.marketType, QuoteStore::SixDigitCode(entry.code));
        PutGbk(row.Name, store_.GetCodeName(row.CodeNum), RankedNameBytes);
        row.NowPrice = entry.nowPrice;
        row.Value = capped ? std::min(entry.value, ValueCap) : entry.value;
        if (const QuoteStore::TBaseDataPtr object = store_.LookUp(row.CodeNum)) {
            std::lock_guard objectLock(object->ObjectLock());
            row.PrevClose = object->PrevClose;
        }
    }
    return block;
}

void TL2ListFeed::OnBigSortReply(const qpl::TDFieldSet& reply)
{
    StoreBigOrderRows(reply, QStringLiteral("ReceiveBigSortStockDealData"), true);
}

void TL2ListFeed::OnBigNowReply(const qpl::TDFieldSet& reply)
{
    StoreBigOrderRows(reply, QStringLiteral("ReceiveBigStockDealData"), false);
}

// The notice follows a reply that did not read too, so that a table waiting for it stops waiting.
void TL2ListFeed::StoreBigOrderRows(const qpl::TDFieldSet& reply, const QString& routine, bool sortedPage)
{
    if (!ReportsSuccess(reply, routine))
        return;
    RunL2Handler(routine, [&] {
        auto rows = std::make_shared<const TL2BigOrderAnalysisItems>(
            ReadBigOrderRows(reply, [this](int type) { return ToLocal(type); }));
        std::lock_guard lock(store_.ModuleLock);
        bigOrderRows_ = std::move(rows);
    });
    QuoteStore::PostChange(sortedPage ? ZorCommandKey::CKBigOrderAnalysisSort : ZorCommandKey::CKBigOrderAnalysis, 0);
}

TStockDDEItems TL2ListFeed::ConvertDDERows(const qpl::TDFieldSet& reply) const
{
    TStockDDEItems rows;
    RunL2Handler(QStringLiteral("ConvertStreamToDDEStockGridData"), [&] {
        if (Succeeded(reply))
            rows = ReadDDERows(reply, [this](int type) { return ToLocal(type); });
    });
    return rows;
}

void TL2ListFeed::WriteDDERows(const TStockDDEItems& rows) const
{
    for (const TStockDDEItem& row : rows)
        writers_.setDDERow(row);
}

// A page that did not read empties the rows; its notice still ends the table's wait.
void TL2ListFeed::OnDDESortReply(const qpl::TDFieldSet& reply)
{
    const QString routine = QStringLiteral("ReceiveDDESortStockGridData");
    if (!ReportsSuccess(reply, routine))
        return;
    RunL2Handler(routine, [&] { StoreDDESortPage(ReadDDESortPage(reply)); });
    QuoteStore::PostChange(ZorCommandKey::CKL2DDEDATA, 1);
}

std::shared_ptr<const TStockDDEItems> TL2ListFeed::ReadDDESortPage(const qpl::TDFieldSet& reply) const
{
    auto page = std::make_shared<const TStockDDEItems>(ConvertDDERows(reply));
    // Pages come on one role and are handled one after the other, so each
    // security's row is written under its own object's lock, outside the module lock.
    WriteDDERows(*page);
    return page;
}

// The page replaced is freed after the lock.
void TL2ListFeed::StoreDDESortPage(std::shared_ptr<const TStockDDEItems> page)
{
    std::lock_guard lock(store_.ModuleLock);
    ddeRows_.swap(page);
}

void TL2ListFeed::OnDDETypeReply(const qpl::TDFieldSet& reply)
{
    const TStockDDEItems rows = ConvertDDERows(reply);
    RunL2Handler(QStringLiteral("ReceiveDDEStockGridData"), [&] { WriteDDERows(rows); });
    QuoteStore::PostChange(ZorCommandKey::CKL2DDEDATAType, 1);
}

void TL2ListFeed::OnPreNameReply(const qpl::TDFieldSet& reply)
{
    ReceivePreNames(reply, QStringLiteral("QPL_SZ_HQ_STOCKPRENAME"), false);
}

void TL2ListFeed::OnPreNameListReply(const qpl::TDFieldSet& reply)
{
    ReceivePreNames(reply, QStringLiteral("QPL_SZHQ_STOCKPRENAMELIST"), true);
}

// A previous name that is the security's name now is no previous name.
bool TL2ListFeed::IsCurrentName(int codeNum, const QString& name) const
{
    const auto stock = store_.GetStockData(codeNum);
    return stock && stock != store_.NilStockData() && !name.isEmpty() && name == stock->CodeName;
}

// A list entry names its security by its market's code number; a single
// reply's Shenzhen securities are prefixed whatever their kind.
void TL2ListFeed::ReceivePreNames(const qpl::TDFieldSet& reply, const QString& role, bool list)
{
    const QString routine = role + QStringLiteral("EndDataUpdate");
    const TCodeNumOf codeNumOf = [list](int marketType, const QString& code) {
        return ReplyCodeNum(list ? TReplyCodeRule::Integrated : TReplyCodeRule::ShenzhenPrefixed, marketType, code);
    };
    RunL2Handler(routine, [&] {
        if (const std::uint32_t error = ErrCode(reply)) {
            ZorPlugInterface::WriteDebug(routine + QStringLiteral("->") + store_.GetCurCodeNum() +
                                         QStringLiteral("数据返回错误:") + QString::number(error));
            return;
        }
        const std::vector<TPreName> names = ReadPreNames(reply, [this](int type) { return ToLocal(type); }, codeNumOf);
        // Each name is written under its own object's lock: a security's name
        // is fixed when its object is made, so the module lock guards nothing here.
        for (const TPreName& name : names)
            writers_.setPreName(name.codeNum, IsCurrentName(name.codeNum, name.name) ? QString() : name.name);
        QuoteStore::PostChange(list ? ZorCommandKey::CKSTOCKPRENAMELIST : ZorCommandKey::CKPRENAME,
                   names.empty() ? 0 : names.back().codeNum);
    });
}

std::vector<std::int32_t> TL2ListFeed::GetL2BigGridTypeSortCodeNumList() const
{
    std::shared_ptr<const TL2BigOrderAnalysisItems> rows;
    {
        std::lock_guard lock(store_.ModuleLock);
        rows = bigOrderRows_;
    }
    return CodeNumsOf(*rows);
}

std::optional<TL2BigOrderAnalysisItem> TL2ListFeed::GetL2BigDataItem(std::int32_t codeNum) const
{
    std::lock_guard lock(store_.ModuleLock);
    const auto found = std::ranges::find(*bigOrderRows_, codeNum, &TL2BigOrderAnalysisItem::CodeNum);
    if (found == bigOrderRows_->end())
        return std::nullopt;
    return *found;
}

std::vector<std::int32_t> TL2ListFeed::GetL2DDEGridTypeSortCodeNumList() const
{
    std::shared_ptr<const TStockDDEItems> rows;
    {
        std::lock_guard lock(store_.ModuleLock);
        rows = ddeRows_;
    }
    return CodeNumsOf(*rows);
}

void TL2ListFeed::SetL2ShortTrvItem(TL2ShortTrvListEx rows)
{
    auto list = std::make_shared<const TL2ShortTrvListEx>(std::move(rows));
    std::lock_guard lock(store_.ModuleLock);
    shortTrvRows_ = std::move(list);
}

TL2ShortTrvListEx TL2ListFeed::GetL2ShortTrvItem() const
{
    std::lock_guard lock(store_.ModuleLock);
    return *shortTrvRows_;
}

}  // namespace L2QuoteStore
