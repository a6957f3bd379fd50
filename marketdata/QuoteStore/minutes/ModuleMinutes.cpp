// The data module's operations of the minute series, the multi-day caches,
// the call auction and the A+H feed: each forwards to its area's object.

#include "QuoteStore/module/QuoteStore.h"

#include "QuoteStore/ah/detail/AHFeed.h"
#include "QuoteStore/minutes/detail/MinuteFeed.h"
#include "QuoteStore/minutes/detail/MultDayStore.h"

namespace QuoteStore {

namespace {

using TKind = TMultDayStore::TKind;

// Code numbers in the store's integer form, asked for by InitIndexMinData.
constexpr int ShanghaiComposite = 1;
constexpr int ShenzhenComponent = 1399001;

}  // namespace

// Asks for today's minutes by the feed that serves the security, and does nothing while offline.
// The type is resolved here, before the branch, because a negative one could not be told apart as
// A+H or not.
void TQuoteStore::ReqMinuteData(int codeNum, int marketType)
{
    if (!GetIsOnline())
        return;
    const int type = marketType < 0 ? GetMarketType(codeNum) : marketType;
    if (IsAHCodeByType(type))
        SendAHMinuteData(codeNum, type);
    else
        SendMinuteData(codeNum, type);
}

void TQuoteStore::SendMinuteData(int codeNum, int marketType)
{
    minuteFeed_->SendMinuteData(codeNum, marketType);
}

void TQuoteStore::SendMultStockMinuteData(int codeNum, int marketType)
{
    minuteFeed_->SendMultStockMinuteData(codeNum, marketType);
}

// Goes straight to SendMinuteData, so the online test and the A+H branch of ReqMinuteData do not
// apply. The -1 lets the feed look up each market type.
void TQuoteStore::InitIndexMinData()
{
    SendMinuteData(ShanghaiComposite, -1);
    SendMinuteData(ShenzhenComponent, -1);
}

void TQuoteStore::SendJHJJData(int codeNum, int marketType)
{
    minuteFeed_->SendJHJJData(codeNum, marketType);
}

// Reserves a block of past days for the security and at once fills it from the saved file, if
// there is one. Days the file lacks stay marked as not loaded until a reply brings them.
void TQuoteStore::AddMultStockMinuteDate(int codeNum)
{
    multDay_->AddDays(TKind::Stock, codeNum, *TradingDays(), GetRecDate());
}

void TQuoteStore::AddMultIndexMinuteDate(int codeNum)
{
    multDay_->AddDays(TKind::Index, codeNum, *TradingDays(), GetRecDate());
}

// Uses the same selection as AddDays, so the dates given are those the cache reserves for the same
// trading days and record date.
std::vector<int> TQuoteStore::MultDayDates()
{
    return TMultDayStore::PastDays(*TradingDays(), GetRecDate());
}

// Needs the days reserved beforehand: records are placed by code and date, and those without a
// matching entry are left out. False covers a missing file as well as a rejected one.
bool TQuoteStore::LoadMultstockMinuteDate(int codeNum)
{
    return multDay_->Load(TKind::Stock, codeNum);
}

bool TQuoteStore::LoadMultIndexMinuteDate(int codeNum)
{
    return multDay_->Load(TKind::Index, codeNum);
}

// Writes the security's records as they stand in the cache. If it holds none, the file on disk is
// left alone.
void TQuoteStore::SaveMultMinuteStockData(int codeNum)
{
    multDay_->Save(TKind::Stock, codeNum);
}

void TQuoteStore::SaveMultMinuteIndexData(int codeNum)
{
    multDay_->Save(TKind::Index, codeNum);
}

// The length counts single day records, not securities; a shorter length cuts records off the end.
void TQuoteStore::SetMultMinuteStockDataLength(int length)
{
    multDay_->SetLength(TKind::Stock, length);
}

void TQuoteStore::SetMultMinuteIndexDataLength(int length)
{
    multDay_->SetLength(TKind::Index, length);
}

// Empties the one cache that fits the current security's market type and leaves the other with its
// content. The files on disk are not touched.
void TQuoteStore::InitMultMinuteData()
{
    multDay_->SetLength(IsIndexCodeByType(GetCurMarketType()) ? TKind::Index : TKind::Stock, 0);
}

// Hands out a copy of the whole cache, which stays valid after later changes.
// ReadMultStockMinuteData spares the copy.
TMultDayStockData TQuoteStore::MultStockMinuteData() const
{
    return multDay_->StockDays();
}

TMultDayIndexData TQuoteStore::MultIndexMinuteData() const
{
    return multDay_->IndexDays();
}

// The body runs under the module lock and must not keep the reference it gets, as the cache may
// change once it returns. It should be short, since other users of the lock wait for it.
void TQuoteStore::ReadMultStockMinuteData(const std::function<void(const TMultDayStockData&)>& body) const
{
    multDay_->ReadStockDays(body);
}

void TQuoteStore::ReadMultIndexMinuteData(const std::function<void(const TMultDayIndexData&)>& body) const
{
    multDay_->ReadIndexDays(body);
}

// An entry for callers that already know the code number; the feed's own replies arrive through
// OnMinuteReply, which reads it from the message.
void TQuoteStore::ReceiveQPLStockMinuteData(int codeNum, const qpl::TDMessage& msg)
{
    minuteFeed_->ReceiveQPLStockMinuteData(codeNum, msg);
}

void TQuoteStore::ReceiveQPLIndexMinuteData(int codeNum, const qpl::TDMessage& msg)
{
    minuteFeed_->ReceiveQPLIndexMinuteData(codeNum, msg);
}

void TQuoteStore::ReceiveQPLMultMinuteStockData(int codeNum, int date, const qpl::TDMessage& msg)
{
    multDay_->ReceiveQPLDay(TKind::Stock, codeNum, date, msg);
}

void TQuoteStore::ReceiveQPLMultMinuteIndexData(int codeNum, int date, const qpl::TDMessage& msg)
{
    multDay_->ReceiveQPLDay(TKind::Index, codeNum, date, msg);
}

// Takes a compressed day file, where ReceiveQPLMultMinuteStockData takes a message. Both end in
// the same cache and the same saved file.
void TQuoteStore::ReceiveMultMinuteStockData(int codeNum, int date, QByteArrayView stream)
{
    multDay_->ReceiveDayFile(TKind::Stock, codeNum, date, stream);
}

void TQuoteStore::ReceiveMultMinuteIndexData(int codeNum, int date, QByteArrayView stream)
{
    multDay_->ReceiveDayFile(TKind::Index, codeNum, date, stream);
}

// Does nothing while offline. The unnamed parameters have no effect on the request.
void TQuoteStore::SendAHNowData(int /*spare*/, const QString& codes, int /*marketType*/, bool keepSubscription)
{
    if (OnlineFlag)
        ahFeed_->SendAHNowData(codes, keepSubscription);
}

void TQuoteStore::SendSZAHNowData(int /*spare*/, const QString& codes, int /*marketType*/, bool keepSubscription)
{
    if (OnlineFlag)
        ahFeed_->SendSZAHNowData(codes, keepSubscription);
}

// Has no online test of its own; ReqMinuteData makes it before coming here.
void TQuoteStore::SendAHMinuteData(int codeNum, int marketType)
{
    ahFeed_->SendAHMinuteData(codeNum, marketType);
}

void TQuoteStore::SendAHStockDealData(int codeNum, int marketType)
{
    ahFeed_->SendAHStockDealData(codeNum, marketType);
}

void TQuoteStore::SendAHStockDealExData(int codeNum, int marketType)
{
    ahFeed_->SendAHStockDealExData(codeNum, marketType);
}

void TQuoteStore::CloseAHData(int /*spare*/)
{
    ahFeed_->CloseAHData();
}

void TQuoteStore::UnsubAHNowData()
{
    ahFeed_->UnsubAHNowData();
}

void TQuoteStore::UnsubSZAHNowData()
{
    ahFeed_->UnsubSZAHNowData();
}

void TQuoteStore::UnsubHQ_AHType()
{
    ahFeed_->UnsubHQ_AHType();
}

// The code number is not passed on, so the feed has just the message to go by.
void TQuoteStore::ReceiveQPLAHStockMinuteData(int /*codeNum*/, const qpl::TDMessage& msg)
{
    ahFeed_->ReceiveQPLAHStockMinuteData(msg);
}

void TQuoteStore::ReceiveQPLAHStockGridData(const qpl::TDMessage& msg)
{
    ahFeed_->ReceiveQPLAHStockGridData(msg);
}

void TQuoteStore::ReceiveAHMultMinuteStockData(int codeNum, int date, QByteArrayView stream)
{
    ahFeed_->ReceiveAHMultMinuteStockData(codeNum, date, stream);
}

}  // namespace QuoteStore
