/*
 * Translates operations on a security or code list into a role name and a parameter text, and
 * hands both to the sink. Security settles the market type and writes the text; RolesOf,
 * SubscribeOne or a fixed name then gives the role, and Resubscribe ends its former subscription
 * before sending the new text. The only state that changes between calls is RepeatRequest, which
 * SendL2NowDataEx reads, so it must be set before that ask.
 */
#include "L2QuoteStore/wire/L2Requests.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

namespace L2QuoteStore {

namespace {

constexpr int CompositeIndex = 1;
constexpr int DealListCount = 30;

enum TPage { DealsPage = 1, MinutesPage = 2, BigDealsPage = 3, MultiDayPage = 5 };
enum TQueueKind { OrderQueues = 0, CancelledOrders = 1, BigOrderQueues = 2 };

// Adds command 0 as the CommandType part: "10600000" becomes "0|10600000".
QString Subscription(const QString& text)
{
    return QStringLiteral("0|") + text;
}

QString Role(const char* name)
{
    return QString::fromLatin1(name);
}

int CodeNumOf(const QString& text)
{
    return QuoteStore::ParseCodeNum(text).value_or(0);
}

const char ShanghaiNow[] = "QPL_HQ_L2Now";
const char ShenzhenNow[] = "QPL_SZHQ_L2Now";
const char ShanghaiRanking[] = "QPL_HQ_SORTL2";
const char ShenzhenRanking[] = "QPL_SZHQ_SORTL2";

}  // namespace

struct TL2Requests::TSecurity {
    int codeNum;
    int marketType;
    QString text;
};

// One row per market, so that SendL2NowDataEx and DeleteL2ReCommandList run the same steps for
// both. The rows are filled by position: a new field needs its value at the same place in both.
struct TL2Requests::TMarketRoles {
    const char* now;
    const char* ticks;
    const char* bigDeals;
    const char* cancelledOrders;
    const char* buyQueue;
    const char* sellQueue;
    const char* bigBuyQueue;
    const char* bigSellQueue;
    const char* realMin;
    int mainIndex;
    int mainIndexType;
    // A repeated ask keeps the tick and order-queue subscriptions.
    bool keepsOnRepeat;
};

// Answers null for a type of neither market; a caller must test for it or pass a type that has a
// row.
const TL2Requests::TMarketRoles* TL2Requests::RolesOf(int marketType)
{
    static const TMarketRoles shanghai{ShanghaiNow,
                                       "QPL_HQ_DEALL2",
                                       "QPL_HQ_BIGDEALL2",
                                       "QPL_HQ_LEAVEORDERL2",
                                       "QPL_HQ_ORDERQUEUELB2",
                                       "QPL_HQ_ORDERQUEUELS2",
                                       "QPL_HQ_ORDERQUEUELBIGB2",
                                       "QPL_HQ_ORDERQUEUELBIGS2",
                                       "QPL_HQ_L2RealMin",
                                       CompositeIndex,
                                       19,
                                       true};
    static const TMarketRoles shenzhen{ShenzhenNow,
                                       "QPL_SZHQ_DEALL2",
                                       "QPL_SZHQ_BIGDEALL2",
                                       "QPL_SZHQ_LEAVEORDERL2",
                                       "QPL_SZHQ_ORDERQUEUELB2",
                                       "QPL_SZHQ_ORDERQUEUELS2",
                                       "QPL_SZHQ_ORDERQUEUELBIGB2",
                                       "QPL_SZHQ_ORDERQUEUELBIGS2",
                                       "QPL_SZHQ_L2RealMin",
                                       1399001,
                                       9,
                                       false};
    if (QuoteStore::IsShByType(marketType))
        return &shanghai;
    if (QuoteStore::IsSzByType(marketType))
        return &shenzhen;
    return nullptr;
}

TL2Requests::TL2Requests(QuoteStore::TQuoteStore& store, IL2RequestSink& sink, TIsL2Stock isL2Stock)
    : store_(store), sink_(sink), isL2Stock_(std::move(isL2Stock))
{
}

// Only a negative type is looked up; 0 and above are taken as given, even if they contradict the
// code. Type 10 with code 600000 gives "10600000".
TL2Requests::TSecurity TL2Requests::Security(int codeNum, int marketType) const
{
    const int type = marketType < 0 ? store_.GetMarketType(codeNum) : marketType;
    return {codeNum, type, QuoteStore::MakeRequestKey(type, QuoteStore::IntCodeNumToStr(codeNum))};
}

void TL2Requests::Resubscribe(const char* role, const QString& params, bool flag)
{
    // Comes first: the other way round it would end the subscription just asked for.
    sink_.Unsubscribe(Role(role));
    sink_.Send(Role(role), params, flag);
}

// Another market matches neither branch, so nothing is sent and no former subscription is ended.
void TL2Requests::SubscribeOne(const char* shanghaiRole, const char* shenzhenRole, int codeNum, int marketType)
{
    const TSecurity security = Security(codeNum, marketType);
    if (QuoteStore::IsShByType(security.marketType))
        Resubscribe(shanghaiRole, Subscription(security.text));
    else if (QuoteStore::IsSzByType(security.marketType))
        Resubscribe(shenzhenRole, Subscription(security.text));
}

void TL2Requests::SendL2NowData(const QString& codeNum, int marketType)
{
    const TSecurity security = Security(CodeNumOf(codeNum), marketType);
    // Both are ended because the security asked for before may belong to the other market. For a
    // security of neither market the call does no more than this.
    sink_.Unsubscribe(Role(ShanghaiNow));
    sink_.Unsubscribe(Role(ShenzhenNow));
    if (const TMarketRoles* roles = RolesOf(security.marketType))
        sink_.Send(Role(roles->now), Subscription(security.text), false);
}

void TL2Requests::SendL2NowDataEx(const QString& codeNum, int marketType, int queueKind, int page, int count)
{
    const TSecurity security = Security(CodeNumOf(codeNum), marketType);
    // Securities of other markets skip this block but still reach the level-1 page requests at the
    // end.
    if (const TMarketRoles* roles = RolesOf(security.marketType)) {
        if (!isL2Stock_(security.codeNum))
            return;
        // Read once, so the tick and queue steps agree even if RepeatRequest changes meanwhile.
        // The Shenzhen row has keepsOnRepeat false, so a repeat there subscribes anew.
        const bool keep = roles->keepsOnRepeat && RepeatRequest;
        const QString countText = QString::number(count);
        // With count 50 and "10600000" the tick text is "0|50|10600000"; big deals below take
        // "50|10600000", as their form has no command part.
        if (!keep)
            Resubscribe(roles->ticks, Subscription(countText + u'|' + security.text));
        if (page == BigDealsPage)
            sink_.Send(Role(roles->bigDeals), countText + u'|' + security.text, false);
        // Asks for the market's main index, not the security: 1 with type 19 for Shanghai, 1399001
        // with type 9 for Shenzhen.
        if (page == MultiDayPage)
            sink_.SendMultStockMinutes(roles->mainIndex, roles->mainIndexType);
        // The text is the command alone and names no security; keep plays no part, so a repeat
        // renews it.
        if (queueKind == CancelledOrders)
            Resubscribe(roles->cancelledOrders, QStringLiteral("0"));
        if (queueKind == OrderQueues && !keep) {
            Resubscribe(roles->buyQueue, Subscription(security.text));
            Resubscribe(roles->sellQueue, Subscription(security.text));
        }
        // Both queues are ended before either is asked for again, on a repeat too.
        if (queueKind == BigOrderQueues) {
            sink_.Unsubscribe(Role(roles->bigBuyQueue));
            sink_.Unsubscribe(Role(roles->bigSellQueue));
            sink_.Send(Role(roles->bigBuyQueue), Subscription(security.text), false);
            sink_.Send(Role(roles->bigSellQueue), Subscription(security.text), false);
        }
    }
    // The list length is the fixed 30, not count, and the type goes out as -1 instead of the
    // resolved one.
    if (page == DealsPage)
        sink_.SendStockDealEx(security.codeNum, DealListCount, -1);
    if (page == MinutesPage) {
        if (store_.IsAHCode(security.codeNum))
            sink_.SendAHMinutes(security.codeNum, security.marketType);
        else
            sink_.SendMinutes(security.codeNum, security.marketType);
    }
}

void TL2Requests::SendParaOneL2Data(int codeNum, int marketType)
{
    const TSecurity security = Security(codeNum, marketType);
    // A type that is not level-2 also leaves the former subscription running, as the test precedes
    // SubscribeOne.
    if (store_.IsLevel2ByType(security.marketType))
        SubscribeOne("QPL_HQ_OREDERSTATL2", "QPL_SZHQ_OREDERSTATL2", codeNum, security.marketType);
}

void TL2Requests::SendHQ_DDerStatL2Data(int codeNum, int marketType)
{
    SubscribeOne("QPL_HQ_DDERSTATL2", "QPL_SZHQ_DDERSTATL2", codeNum, marketType);
}

void TL2Requests::SendHQ_L2MainHoldStatData(int codeNum, int marketType)
{
    SubscribeOne("QPL_HQ_MAINHOLDSTATL2", "QPL_SZHQ_MAINHOLDSTATL2", codeNum, marketType);
}

void TL2Requests::SendHQ_L2DisperseHoldStatData(int codeNum, int marketType)
{
    SubscribeOne("QPL_HQ_DISPERSEHOLDStatL2", "QPL_SZHQ_DISPERSEHOLDStatL2", codeNum, marketType);
}

// This list and the two below have one role each, so no market is chosen: a Shanghai security goes
// to the same role under its own type.
void TL2Requests::SendSZ_OrderDATABUY(const QString& codeNum, int marketType)
{
    Resubscribe("QPL_HQ_ORDERDATABUY", Subscription(Security(CodeNumOf(codeNum), marketType).text));
}

void TL2Requests::SendSZ_OrderDATASELL(const QString& codeNum, int marketType)
{
    Resubscribe("QPL_HQ_ORDERDATASELL", Subscription(Security(CodeNumOf(codeNum), marketType).text));
}

void TL2Requests::SendSZ_OrderDATACANCEL(const QString& codeNum, int marketType)
{
    Resubscribe("QPL_HQ_ORDERDATACXL", Subscription(Security(CodeNumOf(codeNum), marketType).text));
}

void TL2Requests::SendSZPreName(const QString& codes)
{
    // Tested before Resubscribe, so a blank list leaves the former subscription in place. The text
    // itself goes out untrimmed.
    if (!codes.trimmed().isEmpty())
        Resubscribe("QPL_SZ_HQ_STOCKPRENAME", Subscription(codes), true);
}

void TL2Requests::SendSZ_STOCKPRENAMELIST(const QString& codes)
{
    if (!codes.trimmed().isEmpty())
        Resubscribe("QPL_SZHQ_STOCKPRENAMELIST", Subscription(codes));
}

void TL2Requests::SendHQ_DealL2EXData(int codeNum, int marketType)
{
    Resubscribe("QPL_HQ_L2DealEx", Security(codeNum, marketType).text);
}

// The end time is the composite's moment without its last two digits: 101530 and "10600000" give
// "930|1015|10600000". A moment of 0 or less sends nothing.
void TL2Requests::SendMinuteStatistics(const char* role, const TSecurity& security)
{
    const std::int32_t moment = store_.GetIndexData(CompositeIndex)->GetMoment();
    if (moment > 0)
        sink_.Send(Role(role), QStringLiteral("930|") + QString::number(moment / 100) + u'|' + security.text, false);
}

void TL2Requests::SendHQ_L2RealMinData(int codeNum, int marketType)
{
    const TSecurity security = Security(codeNum, marketType);
    const TMarketRoles* roles = RolesOf(security.marketType);
    if (roles && store_.LookUp(codeNum))
        SendMinuteStatistics(roles->realMin, security);
}

void TL2Requests::SendHQ_L2IndexRealMinData(int codeNum, int marketType)
{
    // A code that is no index is recognised by the store's nil object, not by null. One role
    // serves both markets, hence no RolesOf here.
    if (store_.GetIndexData(codeNum) != store_.NilIndexData())
        SendMinuteStatistics("QPL_HQ_L2IndexRealMin", Security(codeNum, marketType));
}

void TL2Requests::SendL2StockChartData(int marker)
{
    // Comes before the marker test, so a marker other than 0 and 10 just ends both rankings. The
    // marker is also the market type in the text: "0|10" for Shanghai.
    UnsubL2StockChartData();
    if (marker == 0 || marker == 10)
        sink_.Send(Role(marker == 0 ? ShenzhenRanking : ShanghaiRanking),
                   QStringLiteral("0|") + QString::number(marker), false);
}

// The caller gives the six page fields; the added command makes them the seven parts of the
// sort-page form.
void TL2Requests::SendHQ_L2DDEData(const QString& params)
{
    Resubscribe("QPL_HQ_L2DDEDATA", Subscription(params));
}

void TL2Requests::SendHQ_BigTYPESORT(const QString& params)
{
    Resubscribe("QPL_HQ_BigSort", Subscription(params));
}

void TL2Requests::SendHQ_L2DDEDataTypeData(const QString& codes)
{
    Resubscribe("QPL_HQ_L2DDEDATATYPE", Subscription(codes));
}

void TL2Requests::SendBigGridDataList(const QString& codes)
{
    Resubscribe("QPL_HQ_BigNow", Subscription(codes));
}

// The one-line methods here end one fixed role each and take no market type, so the caller must
// choose the one for the right market.
void TL2Requests::UnsubHQ_BigNow() { sink_.Unsubscribe(Role("QPL_HQ_BigNow")); }
void TL2Requests::UnsubHQ_BigSort() { sink_.Unsubscribe(Role("QPL_HQ_BigSort")); }
void TL2Requests::UnsubHQ_DEALL2() { sink_.Unsubscribe(Role("QPL_HQ_DEALL2")); }
void TL2Requests::UnsubSZHQ_DEALL2() { sink_.Unsubscribe(Role("QPL_SZHQ_DEALL2")); }
void TL2Requests::UnsubHQ_L2DDEDATATYPE() { sink_.Unsubscribe(Role("QPL_HQ_L2DDEDATATYPE")); }
void TL2Requests::UnsubHQ_LEAVEORDERL2() { sink_.Unsubscribe(Role("QPL_HQ_LEAVEORDERL2")); }
void TL2Requests::UnsubHQ_ORDERQUEUELB2() { sink_.Unsubscribe(Role("QPL_HQ_ORDERQUEUELB2")); }
void TL2Requests::UnsubHQ_ORDERQUEUELS2() { sink_.Unsubscribe(Role("QPL_HQ_ORDERQUEUELS2")); }
void TL2Requests::UnsubHQ_ORDERQUEUELBIGB2() { sink_.Unsubscribe(Role("QPL_HQ_ORDERQUEUELBIGB2")); }
void TL2Requests::UnsubHQ_ORDERQUEUELBIGS2() { sink_.Unsubscribe(Role("QPL_HQ_ORDERQUEUELBIGS2")); }
void TL2Requests::UnsubSZHQ_ORDERQUEUELB2() { sink_.Unsubscribe(Role("QPL_SZHQ_ORDERQUEUELB2")); }
void TL2Requests::UnsubSZHQ_ORDERQUEUELS2() { sink_.Unsubscribe(Role("QPL_SZHQ_ORDERQUEUELS2")); }
void TL2Requests::UnsubSZ_STOCKPRENAMELIST() { sink_.Unsubscribe(Role("QPL_SZHQ_STOCKPRENAMELIST")); }

void TL2Requests::UnsubSZHQ_L2Now()
{
    sink_.Unsubscribe(Role(ShenzhenNow));
    sink_.Unsubscribe(Role(ShanghaiNow));
}

void TL2Requests::UnsubL2StockChartData()
{
    sink_.Unsubscribe(Role(ShanghaiRanking));
    sink_.Unsubscribe(Role(ShenzhenRanking));
}

void TL2Requests::DeleteL2ReCommandList(int marketType, bool keep)
{
    if (keep)
        return;
    // A type that is not Shanghai's, even a negative one, becomes 0 and picks the Shenzhen row, so
    // roles is not null. Unlike in Security, nothing is looked up from a code.
    const TMarketRoles* roles = RolesOf(QuoteStore::IsShByType(marketType) ? marketType : 0);
    for (const char* role : {roles->now, roles->ticks, roles->cancelledOrders, roles->buyQueue, roles->sellQueue})
        sink_.Unsubscribe(Role(role));
    sink_.Unsubscribe(Role(FundsFlowDetailRole));
}

}  // namespace L2QuoteStore
