/*
 * Sends deal requests through the data role table and puts the replies into the stock objects. A
 * request travels as text, which the role's first callback turns into message fields. The reply
 * arrives at OnDealReply, which checks the server's market type and code, builds the code number
 * and goes on to ReceiveQPLStockDealData. The extended form starts with a code number its caller
 * already knows. Both end by setting the stock's deals and then posting the change, inside a
 * guard.
 */
#include "QuoteStore/feed/detail/DealFeed.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/feed/detail/AHDealReply.h"
#include "QuoteStore/feed/detail/DealReply.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "qpl/FieldSet.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace QuoteStore {

namespace {


// Compares with ASCII digits because QChar::isDigit would also accept the digits of other scripts.
// Six of them keep the number below 1000000, so the Shenzhen offset added to it cannot run into
// the code.
bool IsSixDigits(const QString& code)
{
    return code.size() == 6 &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool IsShenzhenType(int marketType)
{
    return marketType >= 0 && marketType <= 9;
}

const QString DealRole = QStringLiteral("QPL_HQ_DEALEX");

const TDataRoleDef DealRoles[] = {
    {.name = "QPL_HQ_DEALEX", .service = "L1_DIST", .messageId = 67011, .typeName = "REQ_HQ_DEALEX",
     .modelFile = "L1_DIST.xml|Dist_Share.xml"},
};

}  // namespace

TDealFeed::TDealFeed(TQuoteStore& store) : store_(store), roles_(DealRoles)
{
    roles_.Attach(
        DealRole, [this](qpl::TDMessage& msg, const QString& params) { msg = DealRequestFields(params); },
        [this](const qpl::TDMessage& reply) { OnDealReply(reply); });
}

void TDealFeed::StopEvents()
{
    roles_.StopEvents();
}

void TDealFeed::SendStockDealExData(int codeNum, int count, int marketType)
{
    roles_.Send(DealRole, DealRequestText(codeNum, count, marketType));
}

// Type 0 is a real market, so only a negative number can mean that the store has to be asked.
int TDealFeed::KnownMarketType(int codeNum, int marketType) const
{
    return marketType < 0 ? store_.GetMarketType(codeNum) : marketType;
}

QString TDealFeed::DealRequestText(int codeNum, int count, int marketType) const
{
    // DealRequestFields depends on this layout: it splits at '|' and takes the key from the first
    // part and the count from the second.
    return MakeRequestKey(KnownMarketType(codeNum, marketType), IntCodeNumToStr(codeNum)) + u'|' +
           QString::number(count);
}

qpl::TDFieldSet TDealFeed::DealRequestFields(const QString& text) const
{
    const QStringList parts = text.split(u'|');
    const TRequestKey key = SplitRequestKey(parts.value(0));
    bool isNumber = false;
    const int marketType = key.marketType.toInt(&isNumber);
    // toInt gives 0 for text that is no number, and 0 is a Shenzhen type, so the flag has to be
    // tested besides the sign.
    if (!isNumber || marketType < 0)
        throw std::invalid_argument("deal request without a market type: " + text.toStdString());
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), key.code);
    fields.AddUInt32(QStringLiteral("MarketType"),
                     static_cast<std::uint32_t>(store_.ConvertZORtoQPLMarketType(marketType)));
    // Without a '|' the second part is an empty string, which toInt also turns into 0.
    fields.AddInt32(QStringLiteral("DealCount"), parts.value(1).toInt());
    return fields;
}

void TDealFeed::OnDealReply(const qpl::TDFieldSet& reply)
{
    // Stays 0 until the whole head of the reply has been checked, and so tells the code below the
    // guard whether there is a stock to update.
    int codeNum = 0;
    int marketType = 0;
    const bool read = ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_HQ_DEALEXEndDataUpdate"), [&] {
        // Leaves only the lambda, not the method: the guard still counts this as a normal end.
        if (reply.GetUInt32(QStringLiteral("ErrCode")) != 0)
            return;
        const std::uint32_t serverType = reply.GetUInt32(QStringLiteral("MarketType"));
        // A larger number would change its value in the casts to int below.
        if (serverType > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
            throw std::range_error("server market type out of range: " + std::to_string(serverType));
        // An unknown server type converts to 0, a Shenzhen type: only a type
        // that converts back to itself names a market.
        marketType = store_.ConvertQPLtoZORMarketType(static_cast<int>(serverType));
        if (store_.ConvertZORtoQPLMarketType(marketType) != static_cast<int>(serverType))
            throw std::range_error("unknown server market type: " + std::to_string(serverType));
        const QString code = reply.GetAscii(QStringLiteral("CodeNum"));
        if (!IsSixDigits(code))
            throw std::invalid_argument("deal reply for a code that is none: " + code.toStdString());
        // Shenzhen code numbers lie from 1000000 up: code 000001 of type 0 becomes 1000001, while
        // 600000 of type 10 stays 600000.
        codeNum = (IsShenzhenType(marketType) ? 1000000 : 0) + code.toInt();
    });
    // Both tests are needed: read is false after an exception, and codeNum is 0 after an error
    // code.
    if (read && codeNum != 0)
        ReceiveQPLStockDealData(codeNum, reply, marketType);
}

void TDealFeed::ReceiveQPLStockDealData(int codeNum, const qpl::TDFieldSet& reply, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReceiveQPLStockDealData"), [&] {
        const int type = KnownMarketType(codeNum, marketType);
        // The cast gives nullptr both for a code without an object and for an object that is no
        // TStockData.
        const auto stock = std::dynamic_pointer_cast<TStockData>(store_.StockList.LookUp(codeNum));
        if (!stock)
            return;
        // The reply is converted before SetDealData runs, so an exception from the conversion
        // leaves the old list in place.
        stock->SetDealData(IsAHCodeByType(type) ? ConvertQPLToAHStockDealData(reply) : ConvertQPLToStockDealData(reply));
        // Posted after the deals are set, so that whoever reacts to it finds the new list.
        PostChange(ZorCommandKey::CKStockData, codeNum);
    });
}

void TDealFeed::ReceiveQPLStockDealDataEX(int codeNum, const qpl::TDFieldSet& reply, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReceiveQPLStockDealDataEX"), [&] {
        // Held over look-up, conversion, setting and posting, to the end of the lambda.
        std::lock_guard lock(store_.ModuleLock);
        const int type = KnownMarketType(codeNum, marketType);
        const auto stock = std::dynamic_pointer_cast<TStockData>(store_.LookUp(codeNum));
        if (!stock)
            return;
        stock->SetDealData(IsAHCodeByType(type) ? ConvertQPLToAHStockDealDataEX(reply)
                                                : ConvertQPLToStockDealDataEX(reply));
        PostChange(ZorCommandKey::CKStockData, codeNum);
    });
}

}  // namespace QuoteStore
