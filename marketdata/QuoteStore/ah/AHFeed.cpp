/*
 * Asks for and takes in the quotes of AH securities, over one set of roles for Shanghai and one
 * for Shenzhen. A Send method gives a parameter text to a role; the handler set by AttachHandlers
 * turns it into request fields, and the role's reply handler works out the code number and passes
 * the data to the store or the stock. Sending and decoding run inside RunGuarded, so a failure is
 * reported under a routine name. Grid data and Hong Kong day files enter through Receive methods
 * that no handler here calls.
 */
#include "QuoteStore/ah/detail/AHFeed.h"

#include "QuoteStore/ah/detail/AHReplies.h"
#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/minutes/detail/MinuteReplies.h"
#include "QuoteStore/minutes/detail/MultDayStore.h"
#include "QuoteStore/minutes/detail/ReplyValues.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/wire/ParamBuilders.h"

#include "ZorPlugInterface/contract/Guard.h"

#include <QStringList>

#include <stdexcept>

namespace QuoteStore {

namespace {

const QString SequenceName = QStringLiteral("AH_SECUCODESEQ");

constexpr const char* AHNow = "QPL_HQ_AHNOW";
constexpr const char* SZAHNow = "QPL_HQ_SZAHNOW";
constexpr const char* AHReal = "QPL_HQ_AHREAL";
constexpr const char* SZAHReal = "QPL_HQ_SZAHREAL";
constexpr const char* AHDeal = "QPL_HQ_AHDEAL";
constexpr const char* SZAHDeal = "QPL_HQ_SZAHDEAL";
constexpr const char* AHDealEx = "QPL_HQ_AHDEALEX";
constexpr const char* SZAHDealEx = "QPL_HQ_SZAHDEALEX";
constexpr const char* AHType = "QPL_HQ_AHTYPE";
constexpr const char* SZAHType = "QPL_HQ_SZAHTYPE";

constexpr const char* Shanghai = "AH_SH_DIST";
constexpr const char* Shenzhen = "AH_SZ_DIST";
constexpr const char* SubscriptionModel = "AH_DIST.xml|Dist_Share.xml";
constexpr const char* RequestModel = "AH_DIST.xml";

// The two rows of a pair differ only in name and service, so one set of handlers fits both; a new
// message id, type or model belongs in both rows. Subscriptions name two model files, requests
// one.
const TDataRoleDef AHRoles[] = {
    {.name = AHNow, .service = Shanghai, .messageId = 60004, .typeName = "SUB_HQ_AHNOW", .modelFile = SubscriptionModel},
    {.name = SZAHNow, .service = Shenzhen, .messageId = 60004, .typeName = "SUB_HQ_AHNOW", .modelFile = SubscriptionModel},
    {.name = AHReal, .service = Shanghai, .messageId = 60013, .typeName = "REQ_HQ_AHREAL", .modelFile = RequestModel},
    {.name = SZAHReal, .service = Shenzhen, .messageId = 60013, .typeName = "REQ_HQ_AHREAL", .modelFile = RequestModel},
    {.name = AHDeal, .service = Shanghai, .messageId = 60017, .typeName = "REQ_HQ_AHDEAL", .modelFile = RequestModel},
    {.name = SZAHDeal, .service = Shenzhen, .messageId = 60017, .typeName = "REQ_HQ_AHDEAL", .modelFile = RequestModel},
    {.name = AHDealEx, .service = Shanghai, .messageId = 60009, .typeName = "REQ_HQ_AHDEALEX", .modelFile = RequestModel},
    {.name = SZAHDealEx, .service = Shenzhen, .messageId = 60009, .typeName = "REQ_HQ_AHDEALEX",
     .modelFile = RequestModel},
    {.name = AHType, .service = Shanghai, .messageId = 60002, .typeName = "SUB_HQ_AHTYPE", .modelFile = SubscriptionModel},
    {.name = SZAHType, .service = Shenzhen, .messageId = 60002, .typeName = "SUB_HQ_AHTYPE",
     .modelFile = SubscriptionModel},
};

}  // namespace

TAHFeed::TAHFeed(TQuoteStore& store, TMultDayStore& multDay)
    : store_(store), multDay_(multDay), roles_(AHRoles)
{
    // Done in the constructor, so that no request goes out before its text can be turned into
    // fields. The handlers capture this and use store_, so both must exist for as long as events
    // can arrive.
    AttachHandlers();
}

TAHFeed::~TAHFeed() = default;

void TAHFeed::StopEvents()
{
    roles_.StopEvents();
}

void TAHFeed::AttachHandlers()
{
    // This form takes "command|codes", dealExRequest below the codes alone. Both have the store
    // convert the market types to the server's.
    const auto subscription = [this](qpl::TDMessage& msg, const QString& params) {
        QPLAPPParamEvent(msg, params, SequenceName,
                         [this](int marketType) { return store_.ConvertZORtoQPLMarketType(marketType); });
    };
    const auto dealExRequest = [this](qpl::TDMessage& msg, const QString& params) {
        QPL_REQ_APPParamEvent(msg, params, SequenceName,
                              [this](int marketType) { return store_.ConvertZORtoQPLMarketType(marketType); });
    };
    // Both sides share the Shanghai role's events.
    for (const char* role : {AHNow, SZAHNow})
        roles_.Attach(QString::fromLatin1(role), subscription, [this](const qpl::TDMessage& r) { OnAHNowReply(r); });
    // Here and for the deals the assignment replaces the whole message, so nothing put into msg
    // earlier survives.
    for (const char* role : {AHReal, SZAHReal})
        roles_.Attach(
            QString::fromLatin1(role),
            [this](qpl::TDMessage& msg, const QString& params) { msg = AHMinuteRequestFields(params); },
            [this](const qpl::TDMessage& r) { OnAHMinuteReply(r); });
    for (const char* role : {AHDeal, SZAHDeal})
        roles_.Attach(
            QString::fromLatin1(role),
            [this](qpl::TDMessage& msg, const QString& params) { msg = AHDealRequestFields(params); },
            [this](const qpl::TDMessage& r) { OnAHDealReply(r); });
    for (const char* role : {AHDealEx, SZAHDealEx})
        roles_.Attach(QString::fromLatin1(role), dealExRequest, [this](const qpl::TDMessage& r) { OnAHDealExReply(r); });
}

int TAHFeed::KnownMarketType(int codeNum, int marketType) const
{
    return marketType < 0 ? store_.GetMarketType(codeNum) : marketType;
}

QString TAHFeed::RequestKey(int codeNum, int marketType) const
{
    return MakeRequestKey(KnownMarketType(codeNum, marketType), IntCodeNumToStr(codeNum));
}

// The side follows from the code number alone: a market type given by the caller changes the
// request key but not the role. Whatever is not on the Shanghai side goes to Shenzhen.
QString TAHFeed::SideRole(int codeNum, const char* shanghaiRole, const char* shenzhenRole) const
{
    return QString::fromLatin1(store_.IsSHAH(codeNum) ? shanghaiRole : shenzhenRole);
}

QString TAHFeed::AHMinuteRequestText(int codeNum, int marketType) const
{
    // The empty text tells SendAHMinuteData to send nothing: before the composite index has its
    // first moment, or for a code missing from StockList.
    if (store_.GetIndexData(CompositeIndex)->GetMoment() <= 0 || !store_.StockList.LookUp(codeNum))
        return {};
    return RequestKey(codeNum, marketType) + QStringLiteral("|930|1600");
}

QString TAHFeed::AHDealRequestText(int codeNum, int marketType) const
{
    // The 0 is the file id, which AHDealRequestFields reads back as part 0; the two methods must
    // agree on this order.
    return QStringLiteral("0|") + RequestKey(codeNum, marketType);
}

QString TAHFeed::AHDealExRequestText(int codeNum, int marketType) const
{
    return RequestKey(codeNum, marketType);
}

qpl::TDFieldSet TAHFeed::AHMinuteRequestFields(const QString& text) const
{
    // value() answers an empty string for a missing part, so a short text reaches the parsing
    // calls instead of reading past the list.
    const QStringList parts = text.split(u'|');
    qpl::TDFieldSet fields;
    AddRequestSecurity(fields, parts.value(0), store_);
    fields.AddUInt32(QStringLiteral("BeginTime"), static_cast<std::uint32_t>(RequestNumber(parts.value(1), "begin time")));
    fields.AddUInt32(QStringLiteral("EndTime"), static_cast<std::uint32_t>(RequestNumber(parts.value(2), "end time")));
    return fields;
}

qpl::TDFieldSet TAHFeed::AHDealRequestFields(const QString& text) const
{
    const QStringList parts = text.split(u'|');
    qpl::TDFieldSet fields;
    // The security stands second in the text but is added first: "0|key" gives the fields of key,
    // then FileID 0.
    AddRequestSecurity(fields, parts.value(1), store_);
    fields.AddUInt32(QStringLiteral("FileID"), static_cast<std::uint32_t>(RequestNumber(parts.value(0), "file id")));
    return fields;
}

void TAHFeed::SendNow(const QString& role, const QString& codes, bool keepSubscription)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendAHNowData"), [&] {
        // Ending the subscription first makes the new list replace the old one; with
        // keepSubscription the new list is sent without that.
        if (!keepSubscription)
            roles_.Role(role).Unsubscribe(0);
        roles_.Send(role, QStringLiteral("0|") + codes);
    });
}

void TAHFeed::SendAHNowData(const QString& codes, bool keepSubscription)
{
    SendNow(QString::fromLatin1(AHNow), codes, keepSubscription);
}

void TAHFeed::SendSZAHNowData(const QString& codes, bool keepSubscription)
{
    SendNow(QString::fromLatin1(SZAHNow), codes, keepSubscription);
}

void TAHFeed::SendAHMinuteData(int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendAHMinuteData"), [&] {
        const QString text = AHMinuteRequestText(codeNum, marketType);
        if (!text.isEmpty())
            roles_.Send(SideRole(codeNum, AHReal, SZAHReal), text);
    });
}

// Unlike the minutes, deals are asked for without testing the index moment or StockList.
void TAHFeed::SendAHStockDealData(int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendAHStockDealData"), [&] {
        roles_.Send(SideRole(codeNum, AHDeal, SZAHDeal), AHDealRequestText(codeNum, marketType));
    });
}

void TAHFeed::SendAHStockDealExData(int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendAHStockDealExData"), [&] {
        roles_.Send(SideRole(codeNum, AHDealEx, SZAHDealEx), AHDealExRequestText(codeNum, marketType));
    });
}

void TAHFeed::CloseAHData()
{
    UnsubHQ_AHType();
    UnsubAHNowData();
}

void TAHFeed::UnsubAHNowData()
{
    roles_.Role(QString::fromLatin1(AHNow)).Unsubscribe(0);
}

void TAHFeed::UnsubSZAHNowData()
{
    roles_.Role(QString::fromLatin1(SZAHNow)).Unsubscribe(0);
}

void TAHFeed::UnsubHQ_AHType()
{
    roles_.Role(QString::fromLatin1(AHType)).Unsubscribe(0);
}

// Common start of the now, deal and deal-list replies: answers the AH code number, or 0 for a
// reply with an error code or one that cannot be read, which callers then skip. The guard reports
// a failed read; an error code passes silently. marketType is written only once the security has
// been read.
int TAHFeed::ReplyCodeNum(const qpl::TDFieldSet& reply, const QString& handler, int& marketType)
{
    int codeNum = 0;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), handler, [&] {
        if (reply.GetUInt32(QStringLiteral("ErrCode")) != 0)
            return;
        const TReplySecurity security = ReadReplySecurity(reply, store_);
        marketType = security.marketType;
        // Set last, so that a failure above leaves 0. Code 700 gives AHCodeNumBase + 700.
        codeNum = AHCodeNumBase + security.code;
    });
    return codeNum;
}

void TAHFeed::OnAHNowReply(const qpl::TDFieldSet& reply)
{
    int marketType = 0;
    if (const int codeNum = ReplyCodeNum(reply, QStringLiteral("QPL_HQ_AHNOWEndDataUpdate"), marketType))
        store_.ReceiveQPLStockNowData(codeNum, reply, marketType);
}

void TAHFeed::OnAHMinuteReply(const qpl::TDFieldSet& reply)
{
    // Starts false, so a reply whose ErrCode cannot be read counts as not answered.
    bool answered = false;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_HQ_AHREALEndDataUpdate"),
                                 [&] { answered = reply.GetUInt32(QStringLiteral("ErrCode")) == 0; });
    if (!answered)
        return;
    // The grid is told of every answer, also one that gave no series.
    ReceiveQPLAHStockMinuteData(reply);
    // Reached even when the conversion failed, because ReceiveQPLAHStockMinuteData reports its
    // errors itself instead of throwing them.
    PostChange(ZorCommandKey::CKGridData, -1);
}

void TAHFeed::OnAHDealReply(const qpl::TDFieldSet& reply)
{
    int marketType = 0;
    if (const int codeNum = ReplyCodeNum(reply, QStringLiteral("QPL_HQ_AHDEALEndDataUpdate"), marketType))
        store_.ReceiveQPLStockDealData(codeNum, reply, marketType);
}

void TAHFeed::OnAHDealExReply(const qpl::TDFieldSet& reply)
{
    int marketType = 0;
    if (const int codeNum = ReplyCodeNum(reply, QStringLiteral("QPL_HQ_AHDEALEXEndDataUpdate"), marketType))
        store_.ReceiveQPLStockDealDataEX(codeNum, reply, marketType);
}

void TAHFeed::ReceiveQPLAHStockMinuteData(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReceiveStockMinuteData"), [&] {
        const int codeNum = AHCodeNumBase + ReadSixDigitCode(reply);
        // The cast also gives null for an entry that is no TStockData, so such codes are dropped
        // like unknown ones.
        const auto stock = std::dynamic_pointer_cast<TStockData>(store_.StockList.LookUp(codeNum));
        if (!stock)
            return;
        std::optional<TAHMinuteSeries> series;
        // Caught here and not left to the outer guard, so that the report names the conversion.
        // The stock is still untouched and keeps its former series.
        try {
            series = ConvertQPLToAHStockMinData(reply);
        } catch (const std::exception& error) {
            ReportReadError(QStringLiteral("ConvertStreamToStockMinData"), QString::fromUtf8(error.what()));
            return;
        }
        if (!series)
            return;
        // The items go into a new const object that is set as a whole, so whoever still shares the
        // former one does not see it change. Moving them leaves series->moment intact for the next
        // line.
        stock->GetMinuteData()->SetDataItem(std::make_shared<const TStockMinuteDataItems>(std::move(series->items)));
        stock->SetMoment(series->moment);
        // Posted last, so that listeners find the new series and moment in place.
        PostChange(ZorCommandKey::CKStockData, codeNum);
    });
}

void TAHFeed::ReceiveQPLAHStockGridData(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReceiveAHStockGridData"), [&] {
        TStockGridData rows;
        // The whole reply is converted before the lock is taken: a bad one changes no stock, and
        // ModuleLock is not held while parsing. False means the failure has been reported.
        if (!ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ConvertStreamToAHStockGridData"),
                                          [&] { rows = ConvertQPLToAHStockGridData(reply); }))
            return;
        const int indexSlot = CompositeIndexSlot();
        // Held until the lambda ends, so the rows go in as one step for others that take
        // ModuleLock, and the change is posted while it is still held.
        std::lock_guard lock(store_.ModuleLock);
        for (const TStockGridDataItem& row : rows) {
            // The unary plus passes a copy of the value, so no reference is bound to the row's
            // field. A row without a matching stock is skipped and the rest still go in.
            if (const auto stock = std::dynamic_pointer_cast<TStockData>(store_.StockList.LookUp(+row.CodeNum)))
                stock->InputGridData(row, indexSlot);
        }
        PostChange(ZorCommandKey::CKGridData, 1);
    });
}

void TAHFeed::ReceiveAHMultMinuteStockData(int codeNum, int date, QByteArrayView stream)
{
    // An empty stream or code 0 is dropped without a report.
    if (stream.isEmpty() || codeNum == 0)
        return;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ReceiveMultMinuteStockData"), [&] {
        const std::optional<THKDayFileSlots> day = ReadHongKongDayFile(stream);
        // Throwing inside the guard turns an unreadable file into a report, and multDay_ is not
        // called for that day.
        if (!day)
            throw std::runtime_error("the Hong Kong day file does not read");
        multDay_.ReceiveHongKongDay(codeNum, date, *day);
    });
}

}  // namespace QuoteStore
