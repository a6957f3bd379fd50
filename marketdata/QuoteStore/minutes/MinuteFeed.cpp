/*
 * Requests today's minute series and call auction figures and puts the replies into the store's
 * stock and index objects. A request is first written as text with fields parted by a bar; the
 * handler attached to its role later splits that text into message fields. Some securities are
 * served by a file instead, whose content goes to the store rather than through the reply handlers
 * here. A reply is checked, matched to its security, converted as a whole, set on the object's
 * minute data and then announced with PostChange.
 */
#include "QuoteStore/minutes/detail/MinuteFeed.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/markets/detail/MultiMarketFeed.h"
#include "QuoteStore/minutes/detail/MinuteReplies.h"
#include "QuoteStore/minutes/detail/ReplyValues.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/wire/detail/FileRoles.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorShare100/TradeTime.h"

#include <QStringList>

#include <stdexcept>

namespace QuoteStore {

namespace {

const QString MinuteRole = QStringLiteral("QPL_L1_HQ_REALEX");
const QString AuctionRole = QStringLiteral("QPL_HQ_AggregateAuction");

// The names must equal MinuteRole and AuctionRole, by which the handlers are attached and the
// requests sent.
const TDataRoleDef MinuteRoles[] = {
    {.name = "QPL_L1_HQ_REALEX", .service = "L1_DIST", .messageId = 67028, .typeName = "REQ_L1_HQ_REALEX",
     .modelFile = "L1_DIST.xml"},
    {.name = "QPL_HQ_AggregateAuction", .service = "L1_DIST", .messageId = 67038,
     .typeName = "SUB_HQ_L1STOCKCALLAUCTION", .modelFile = "L1_DIST.xml|Dist_Share.xml"},
};


QString HourMinute(QTime time)
{
    return time.toString(QStringLiteral("hhmm"));
}

}  // namespace

// The attached handlers hold a bare pointer to this object, so they must not run after it is gone;
// StopEvents shuts off both the roles and the file receiver.
TMinuteFeed::TMinuteFeed(TQuoteStore& store)
    : store_(store), realFiles_(MakeFileRole(QStringLiteral("ZX_DscReal"))), roles_(MinuteRoles)
{
    AttachHandlers();
    AttachDscReceiver(
        *realFiles_,
        [this](const QString& serverFile, const QString& localFile, const QByteArray& stream, bool isStream) {
            store_.ReciveDscMinuteData(serverFile, localFile, stream, isStream);
        },
        true);
}

TMinuteFeed::~TMinuteFeed() = default;

void TMinuteFeed::StopEvents()
{
    roles_.StopEvents();
    StopFileRoleEvents(*realFiles_);
}

// Each role gets a pair of handlers: one fills the message from the request text, the other takes
// the reply. The layout of the text is thus a contract between the RequestText and RequestFields
// methods and has to change in both.
void TMinuteFeed::AttachHandlers()
{
    roles_.Attach(
        MinuteRole, [this](qpl::TDMessage& msg, const QString& params) { msg = MinuteRequestFields(params); },
        [this](const qpl::TDMessage& reply) { OnMinuteReply(reply); });
    roles_.Attach(
        AuctionRole, [this](qpl::TDMessage& msg, const QString& params) { msg = CallAuctionRequestFields(params); },
        [this](const qpl::TDMessage& reply) { OnCallAuctionReply(reply); });
}

// A negative type means the caller does not know it and the store is asked. A type already
// resolved passes through unchanged, so resolving twice does no harm.
int TMinuteFeed::KnownMarketType(int codeNum, int marketType) const
{
    return marketType < 0 ? store_.GetMarketType(codeNum) : marketType;
}

QString TMinuteFeed::RequestKey(int codeNum, int marketType) const
{
    return MakeRequestKey(KnownMarketType(codeNum, marketType), IntCodeNumToStr(codeNum));
}

// An empty result means that the security has no such file and is requested through the minute
// role.
std::optional<TMinuteFileRequest> TMinuteFeed::MultiMarketMinuteFile(int marketType, const QString& shortCode)
{
    return DscFileOf(marketType, shortCode, QStringLiteral("Minute\\Latest\\"));
}

// Gives key|start|end, with times such as 0930, covering the active session from its morning start
// to its afternoon end. Without an active session it throws, so SendMinuteData leaves before
// anything is sent.
QString TMinuteFeed::MinuteRequestText(int codeNum, int marketType) const
{
    const ZorShare100::TAnceTradeTime* session = ZorShare100::GTradeTimeFactory().GetActiveTradeTime();
    if (!session)
        throw std::logic_error("no active trading session");
    return RequestKey(codeNum, marketType) + u'|' + HourMinute(session->GetAMStart()) + u'|' +
           HourMinute(session->GetPMEnd());
}

// The series runs from 930 up to the composite index's own moment. While that index has no moment
// yet the text is empty, which SendMultStockMinuteData takes as nothing to ask for.
QString TMinuteFeed::MultStockMinuteRequestText(int codeNum, int marketType) const
{
    const std::int32_t moment = store_.GetIndexData(CompositeIndex)->GetMoment();
    if (moment <= 0)
        return {};
    return RequestKey(codeNum, marketType) + QStringLiteral("|930|") + QString::number(moment);
}

// The order is command type, date, security key; CallAuctionRequestFields picks the parts by these
// positions, though it adds them to the message in another order.
QString TMinuteFeed::CallAuctionRequestText(int codeNum, int marketType) const
{
    return QStringLiteral("0|") + QString::number(store_.GetRecDate()) + u'|' + RequestKey(codeNum, marketType);
}

qpl::TDFieldSet TMinuteFeed::MinuteRequestFields(const QString& text) const
{
    // Part 0 is the security key, 1 the begin and 2 the end. QStringList::value gives an empty
    // string for a part that is not there, where at() would need the index to be valid.
    const QStringList parts = text.split(u'|');
    qpl::TDFieldSet fields;
    AddRequestSecurity(fields, parts.value(0), store_);
    fields.AddInt32(QStringLiteral("BeginTime"), RequestNumber(parts.value(1), "begin time"));
    fields.AddInt32(QStringLiteral("EndTime"), RequestNumber(parts.value(2), "end time"));
    return fields;
}

qpl::TDFieldSet TMinuteFeed::CallAuctionRequestFields(const QString& text) const
{
    const QStringList parts = text.split(u'|');
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("OpenDate"), static_cast<std::uint32_t>(RequestNumber(parts.value(1), "open date")));
    AddRequestSecurity(fields, parts.value(2), store_);
    fields.AddUInt32(QStringLiteral("CommandType"),
                     static_cast<std::uint32_t>(RequestNumber(parts.value(0), "command type")));
    return fields;
}

void TMinuteFeed::SendMinuteData(int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendMinuteData"), [&] {
        // The type is settled first because the choice between file and role depends on it. The
        // file branch needs no trading session, since MinuteRequestText is not reached.
        const int type = KnownMarketType(codeNum, marketType);
        if (const auto file = MultiMarketMinuteFile(type, store_.GetCodeCNum(codeNum))) {
            SendDscFile(*realFiles_, *file);
            return;
        }
        roles_.Send(MinuteRole, MinuteRequestText(codeNum, type));
    });
}

void TMinuteFeed::SendMultStockMinuteData(int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendMultStockMinuteData"), [&] {
        const QString text = MultStockMinuteRequestText(codeNum, marketType);
        if (!text.isEmpty())
            roles_.Send(MinuteRole, text);
    });
}

void TMinuteFeed::SendJHJJData(int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendJHJJData"), [&] {
        // The former auction subscription is let go before the new request goes out. A late reply
        // for another security is still dropped in OnCallAuctionReply.
        roles_.Role(AuctionRole).Unsubscribe(0);
        roles_.Send(AuctionRole, CallAuctionRequestText(codeNum, marketType));
    });
}

// Sorts a reply by its market type: 9 and 19 are indexes, the rest go the way of stocks. An error
// code or an unreadable security leaves the optional empty and ends the work here. The receivers
// are called outside this guard as they bring their own, with their own routine names.
void TMinuteFeed::OnMinuteReply(const qpl::TDFieldSet& reply)
{
    std::optional<TReplySecurity> security;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_L1_HQ_REALEXEndDataUpdate"), [&] {
        if (reply.GetUInt32(QStringLiteral("ErrCode")) == 0)
            security = ReadReplySecurity(reply, store_);
    });
    if (!security)
        return;
    const int codeNum = Level1CodeNum(*security);
    if (security->marketType == 9 || security->marketType == 19)
        ReceiveQPLIndexMinuteData(codeNum, reply);
    else
        ReceiveQPLStockMinuteData(codeNum, reply);
}

void TMinuteFeed::ReceiveQPLStockMinuteData(int codeNum, const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReceiveStockMinuteData"), [&] {
        // Code number 0 stands for no security and is not looked up. An object of another type
        // fails the cast and is passed over like a missing one.
        const auto stock = codeNum != 0 ? std::dynamic_pointer_cast<TStockData>(store_.StockList.LookUp(codeNum))
                                        : nullptr;
        if (!stock)
            return;
        std::optional<TStockMinuteDataItems> items;
        // A failed conversion is reported under its own routine name and ends without a change
        // notice. As the series is built in full before SetDataItem, a bad entry halfway leaves
        // the held series as it was.
        try {
            items = ConvertQPLToStockMinData(reply);
        } catch (const std::exception& error) {
            ReportReadError(QStringLiteral("ConvertStreamToStockMinData"), QString::fromUtf8(error.what()));
            return;
        }
        // A reply without the list keeps the held series, while an empty list replaces it with an
        // empty one. The change is posted in both cases.
        if (items)
            stock->GetMinuteData()->SetDataItem(std::make_shared<const TStockMinuteDataItems>(std::move(*items)));
        PostChange(ZorCommandKey::CKStockData, codeNum);
    });
}

// Works like its stock counterpart, on the index list. The error code is tested again because
// TQuoteStore also calls this method directly, without passing through OnMinuteReply.
void TMinuteFeed::ReceiveQPLIndexMinuteData(int codeNum, const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReceiveIndexMinuteData"), [&] {
        const auto index = codeNum != 0 ? std::dynamic_pointer_cast<TIndexData>(store_.IndexList.LookUp(codeNum))
                                        : nullptr;
        if (!index || reply.GetUInt32(QStringLiteral("ErrCode")) != 0)
            return;
        std::optional<TIndexMinuteDataItems> items;
        try {
            items = ConvertQPLToIndexMinData(reply);
        } catch (const std::exception& error) {
            ReportReadError(QStringLiteral("ConvertStreamToIndexMinData"), QString::fromUtf8(error.what()));
            return;
        }
        if (items)
            index->GetMinuteData()->SetDataItem(std::make_shared<const TIndexMinuteDataItems>(std::move(*items)));
        PostChange(ZorCommandKey::CKIndexData, codeNum);
    });
}

void TMinuteFeed::OnCallAuctionReply(const qpl::TDFieldSet& reply)
{
    // Stays 0 when the reply carries an error or its security does not read, so the test below
    // drops it.
    int codeNum = 0;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_HQ_AggregateAuctionEndDataUpdate"), [&] {
        if (reply.GetUInt32(QStringLiteral("ErrCode")) != 0)
            return;
        codeNum = Level1CodeNum(ReadReplySecurity(reply, store_));
    });
    // Auction figures are kept for the security currently shown as the store's current code; a
    // reply for one the user has left is ignored.
    if (codeNum != 0 && ParseCodeNum(store_.GetCurCodeNum()) == codeNum)
        ReceiveQPLCompetePriceData(codeNum, reply);
}

void TMinuteFeed::ReceiveQPLCompetePriceData(int codeNum, const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReceiveQPLCompetePriceData"), [&] {
        const auto stock = std::dynamic_pointer_cast<TStockData>(store_.StockList.LookUp(codeNum));
        if (!stock)
            return;
        // Unlike the minute series, a reply without its list gives an empty series here, and that
        // replaces the held one. A conversion error leaves through the guard before anything is
        // set.
        auto items = std::make_shared<const TStockJHJJData>(ConvertQPLToStockJHJJData(reply));
        stock->GetMinuteData()->SetJHJJDataItems(std::move(items));
        PostChange(ZorCommandKey::CK_CALLAUCTION, codeNum);
    });
}

}  // namespace QuoteStore
