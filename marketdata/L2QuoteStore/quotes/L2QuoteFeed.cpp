/*
 * Applies level-2 replies to the quote objects and announces the change. Inside RunL2Handler a
 * handler drops unsuccessful replies, works out the code number, converts the reply to a record,
 * writes it to the object and posts last. Where the module lock and an object lock are both taken,
 * the module lock comes first; new code must keep that order to avoid a deadlock. A handler that
 * returns early posts nothing.
 */
#include "L2QuoteStore/quotes/L2QuoteFeed.h"

#include "L2QuoteStore/quotes/L2NowReplies.h"
#include "L2QuoteStore/quotes/L2QuoteData.h"
#include "L2QuoteStore/streams/detail/L2ReplyFields.h"
#include "L2QuoteStore/wire/L2CodeNumbers.h"

#include "QuoteStore/module/QuoteStore.h"

#include <mutex>

namespace L2QuoteStore {

namespace {

using ZorCommandKey::CKIndexData;
using ZorCommandKey::CKL2RealMin;
using ZorCommandKey::CKL2StockNowData;


// Replaces the record's previous close with the given one and derives the change from it: 10 and a
// price of 10.5 give 0.5 and 5 percent. If either price is zero or negative both results are 0,
// which also avoids a division by zero.
void SetPriceChange(TLocadStockNowData& now, float prevClose)
{
    now.PrevClose = prevClose;
    const bool priced = now.PrevClose > 0 && now.NowPrice > 0;
    now.DeltaPrice = priced ? now.NowPrice - now.PrevClose : 0;
    now.DeltaPercent = priced ? (now.NowPrice - now.PrevClose) / now.PrevClose * 100 : 0;
}

}  // namespace

void TL2QuoteFeed::OnL2NowReply(const qpl::TDFieldSet& reply)
{
    RunL2Handler("ReceiveL2StockNowData", [&] {
        if (!Succeeded(reply))
            return;
        const int codeNum = StockCodeNum(store_, reply);
        TL2LocadStockNowData record = ConvertDMessageToL2StockNowData(reply, store_);
        std::lock_guard moduleLock(store_.ModuleLock);
        const auto stock = codeNum == 0 ? nullptr : FindL2Stock(store_, codeNum);
        if (!stock)
            return;
        if (record.Moment != 0) {
            // One lock spans all the updates, so a reader holding it sees both levels from the
            // same reply.
            std::lock_guard objectLock(stock->ObjectLock());
            // Has to come before the two calls below, which take the change from the record;
            // later, they would store the zeros the converter left there.
            SetPriceChange(record.NowData, stock->PrevClose);
            stock->SetL2NowData(record);
            stock->L2NowToBaseNow(record.NowData);
            stock->L2NowToBaseMinute(record);
        }
        // Also reached for a record of moment 0, although the object is then unchanged.
        PostChange(CKL2StockNowData, codeNum);
    });
}

void TL2QuoteFeed::OnL2IndexNowReply(const qpl::TDFieldSet& reply)
{
    RunL2Handler("ReceiveL2INdexNowData", [&] {
        if (!Succeeded(reply))
            return;
        const int codeNum = PlainCodeNum(reply);
        const TIndexNowData record = ConvertQPLMessageToL2IndexNowData(reply, store_);
        std::lock_guard moduleLock(store_.ModuleLock);
        // Looks up the general index object, so an index with only a level-1 object is updated
        // too.
        const auto index = store_.GetIndexData(codeNum);
        if (codeNum == 0 || index == store_.NilIndexData())
            return;
        {
            std::lock_guard objectLock(index->ObjectLock());
            index->NowToBaseMinute(record);
            // The converter has already refused moments beyond the signed 32-bit range, so the
            // cast keeps the value.
            index->SetMoment(static_cast<std::int32_t>(record.Moment));
            index->NowToBaseNow(record);
        }
        PostChange(CKIndexData, codeNum);
    });
}

void TL2QuoteFeed::OnL2RealMinReply(const qpl::TDFieldSet& reply)
{
    RunL2Handler("ReceiveHQ_L2RealMin", [&] {
        if (!Succeeded(reply))
            return;
        const int codeNum = ExchangeCodeNum(store_, reply);
        // Found before the conversion, so minutes for a stock without a level-2 object are not
        // read at all.
        const auto stock = codeNum == 0 ? nullptr : FindL2Stock(store_, codeNum);
        if (!stock)
            return;
        const TL2StockRealMinSlots minutes = ConvertL2StockRealMin(reply);
        {
            std::lock_guard objectLock(stock->ObjectLock());
            stock->L2MinuteData()->SetL2StockRealMinInfos(minutes);
        }
        PostChange(CKL2RealMin, codeNum);
    });
}

void TL2QuoteFeed::OnL2IndexRealMinReply(const qpl::TDFieldSet& reply)
{
    RunL2Handler("HQ_L2IndexRealMinDownDataRoleEndDataUpdate", [&] {
        if (!Succeeded(reply))
            return;
        const int codeNum = ReplyCodeNum(TReplyCodeRule::ShanghaiIndexOnly, ReplyMarketType(store_, reply),
                                         reply.GetAscii(QStringLiteral("CodeNum")));
        const TL2IndexRealMinSlots minutes = ConvertL2IndexRealMin(reply);
        std::lock_guard moduleLock(store_.ModuleLock);
        const auto index = codeNum == 0 ? nullptr : FindL2Index(store_, codeNum);
        if (!index)
            return;
        index->L2MinuteData()->SetL2IndexRealMinInfos(minutes);
        // The same key as for a stock's minutes; the code number tells them apart.
        PostChange(CKL2RealMin, codeNum);
    });
}

}  // namespace L2QuoteStore
