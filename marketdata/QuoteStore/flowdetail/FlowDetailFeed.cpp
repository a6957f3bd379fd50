/*
 * Asks the distribution services for flow details, five-point series and day and minute histories,
 * and stores the replies in a security's history container or a fixed index item. Tables drive it:
 * the constructor attaches a parameter builder and a reply method to each role, a Send method
 * gives a role its '|'-separated text, the builder turns that into request fields, and the reply
 * method parses and stores the answer. A detail and a day history can arrive in either order, so
 * both replies can fold the detail into the days, under the module lock.
 */
#include "QuoteStore/flowdetail/FlowDetailFeed.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/minutes/detail/ReplyValues.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>

namespace QuoteStore {

namespace {

// Passed to the store's parameter events for the day-count roles and the range roles alike.
const QString HisDataSequence = QStringLiteral("HISDATA_SECUCODESEQ");

// The address number that stands for no page: PageName turns it into an empty name without asking
// the address service.
constexpr int NoPage = -2;
// Between a subscription and the next command of a page.
constexpr std::chrono::milliseconds SubscriptionPause{10};

// The two macros differ in what is fixed: here the service is fixed and the model file given per
// role, below it is the other way round. Both make roles that can be unsubscribed.
#define FINADATA_ROLE(roleName, id, type, model) \
    {.name = roleName, .service = "FINADATA_DIST", .messageId = id, .typeName = type, .modelFile = model, \
     .unsubscribe = true}
#define HISDATA_ROLE(roleName, svc, id, type) \
    {.name = roleName, .service = svc, .messageId = id, .typeName = type, .modelFile = "HISDATA_DIST.xml", \
     .unsubscribe = true}

// Roles that share a message id, such as the four with 66013, are told apart by name, so each is
// subscribed and unsubscribed on its own. A role added here needs a row in Handling too, or
// AttachHandlers gives it neither a parameter builder nor a reply method.
const TDataRoleDef FlowDetailRoles[] = {
    FINADATA_ROLE("QPL_HQ_ZF_NowReal", 66013, "SUB_HQ_L2GGFINADETAIL", "FINADATA_DIST.xml|Dist_Share.xml"),
    FINADATA_ROLE("QPL_HQ_ZF_NowReal_FundFlow", 66013, "SUB_HQ_L2GGFINADETAIL", "FINADATA_DIST.xml|Dist_Share.xml"),
    FINADATA_ROLE("QPL_HQ_ZF_NowReal_FundFlowStat", 66013, "SUB_HQ_L2GGFINADETAIL",
                  "FINADATA_DIST.xml|Dist_Share.xml"),
    FINADATA_ROLE("QPL_DPFX_NowReal", 66013, "SUB_HQ_L2GGFINADETAIL", "FINADATA_DIST.xml|Dist_Share.xml"),
    FINADATA_ROLE("QPL_HQ_ZF_MinHisFive", 66017, "SUB_HQ_L2GGFINADATAFIVE", "FinaData_Dist.xml|Dist_Share.xml"),
    FINADATA_ROLE("QPL_DPFX_MinHisFive", 66017, "SUB_HQ_L2GGFINADATAFIVE", "FinaData_Dist.xml|Dist_Share.xml"),
    HISDATA_ROLE("QPL_HQ_Zf_DayHis", "HISDATA_SH_L2_DIST", 65047, "REQ_HQ_L2GGFINAHIS"),
    HISDATA_ROLE("QPL_SZHQ_Zf_DayHis", "HISDATA_SZ_L2_DIST", 65047, "REQ_HQ_L2GGFINAHIS"),
    HISDATA_ROLE("QPL_HQ_Zf_DayHis_DAYCOUNT", "HISDATA_SH_L2_DIST", 65053, "REQ_HQ_L2GGFINAHIS_DAYCOUNT"),
    HISDATA_ROLE("QPL_SZHQ_Zf_DayHis_DAYCOUNT", "HISDATA_SZ_L2_DIST", 65053, "REQ_HQ_L2GGFINAHIS_DAYCOUNT"),
    HISDATA_ROLE("QPL_HQ_Zf_MinHis", "HISDATA_SH_L2_DIST", 65048, "REQ_HQ_L2GGFINAMINHIS"),
    // The Shenzhen range role asks the Shenzhen service by range, as its parameters are a range.
    HISDATA_ROLE("QPL_SZHQ_Zf_MinHis", "HISDATA_SZ_L2_DIST", 65048, "REQ_HQ_L2GGFINAMINHIS"),
    HISDATA_ROLE("QPL_HQ_Zf_MinHis_DAYCOUNT", "HISDATA_SH_L2_DIST", 65054, "REQ_HQ_L2GGFINAMINHIS_DAYCOUNT"),
    HISDATA_ROLE("QPL_SZHQ_Zf_MinHis_DAYCOUNT", "HISDATA_SZ_L2_DIST", 65054, "REQ_HQ_L2GGFINAMINHIS_DAYCOUNT"),
    HISDATA_ROLE("QPL_DPFX_ShDayHis", "HISDATA_SH_L2_DIST", 65053, "REQ_HQ_L2GGFINAHIS_DAYCOUNT"),
    HISDATA_ROLE("QPL_DPFX_SzDayHis", "HISDATA_SZ_L2_DIST", 65053, "REQ_HQ_L2GGFINAHIS_DAYCOUNT"),
    HISDATA_ROLE("QPL_SH_FundStat", "HISDATA_SH_L2_DIST", 65053, "REQ_HQ_L2GGFINAHIS_DAYCOUNT"),
    HISDATA_ROLE("QPL_SZ_FundStat", "HISDATA_SZ_L2_DIST", 65053, "REQ_HQ_L2GGFINAHIS_DAYCOUNT"),
    HISDATA_ROLE("QPL_TYPE_FundStat", "HISDATA_L1_DIST", 65053, "REQ_HQ_L2GGFINAHIS_DAYCOUNT"),
    HISDATA_ROLE("QPL_SH_AreaFund", "HISDATA_SH_L2_DIST", 65047, "REQ_HQ_L2GGFINAHIS"),
    HISDATA_ROLE("QPL_SZ_AreaFund", "HISDATA_SZ_L2_DIST", 65047, "REQ_HQ_L2GGFINAHIS"),
    HISDATA_ROLE("QPL_TYPE_AreaFund", "HISDATA_L1_DIST", 65047, "REQ_HQ_L2GGFINAHIS"),
};

#undef FINADATA_ROLE
#undef HISDATA_ROLE

// Chooses who builds a role's request fields: this class for Detail and FivePoints, the store's
// parameter events for DayCount and Range.
enum class TParams { Detail, FivePoints, DayCount, Range };

struct TRoleHandling {
    const char* role;
    TParams params;
    // A member pointer, so that one loop can wire every row; it is called on the feed that
    // attached the role.
    void (TFlowDetailFeed::*onReply)(const qpl::TDFieldSet&);
};

// A reply names its own security, so the Shanghai and Shenzhen roles of a pair can share one reply
// method. The params value must fit the text the senders build: a day-count text has a negative
// number as its second field, a range text has the later of two dates there.
const TRoleHandling Handling[] = {
    {"QPL_HQ_ZF_NowReal", TParams::Detail, &TFlowDetailFeed::OnDetailReply},
    {"QPL_HQ_ZF_NowReal_FundFlow", TParams::Detail, &TFlowDetailFeed::OnDetailReply},
    {"QPL_HQ_ZF_NowReal_FundFlowStat", TParams::Detail, &TFlowDetailFeed::OnDetailReply},
    {"QPL_DPFX_NowReal", TParams::Detail, &TFlowDetailFeed::OnFixIndexDetailReply},
    {"QPL_HQ_ZF_MinHisFive", TParams::FivePoints, &TFlowDetailFeed::OnFivePointReply},
    {"QPL_DPFX_MinHisFive", TParams::FivePoints, &TFlowDetailFeed::OnFixIndexFivePointReply},
    {"QPL_HQ_Zf_DayHis", TParams::Range, &TFlowDetailFeed::OnDayHistoryReply},
    {"QPL_SZHQ_Zf_DayHis", TParams::Range, &TFlowDetailFeed::OnDayHistoryReply},
    {"QPL_HQ_Zf_DayHis_DAYCOUNT", TParams::DayCount, &TFlowDetailFeed::OnDayHistoryReply},
    {"QPL_SZHQ_Zf_DayHis_DAYCOUNT", TParams::DayCount, &TFlowDetailFeed::OnDayHistoryReply},
    {"QPL_HQ_Zf_MinHis", TParams::Range, &TFlowDetailFeed::OnMinuteHistoryReply},
    {"QPL_SZHQ_Zf_MinHis", TParams::Range, &TFlowDetailFeed::OnMinuteHistoryReply},
    {"QPL_HQ_Zf_MinHis_DAYCOUNT", TParams::DayCount, &TFlowDetailFeed::OnMinuteHistoryReply},
    {"QPL_SZHQ_Zf_MinHis_DAYCOUNT", TParams::DayCount, &TFlowDetailFeed::OnMinuteHistoryReply},
    {"QPL_DPFX_ShDayHis", TParams::DayCount, &TFlowDetailFeed::OnFixIndexDayReply},
    {"QPL_DPFX_SzDayHis", TParams::DayCount, &TFlowDetailFeed::OnFixIndexDayReply},
    {"QPL_SH_FundStat", TParams::DayCount, &TFlowDetailFeed::OnFundStatReply},
    {"QPL_SZ_FundStat", TParams::DayCount, &TFlowDetailFeed::OnFundStatReply},
    {"QPL_TYPE_FundStat", TParams::DayCount, &TFlowDetailFeed::OnFundStatReply},
    {"QPL_SH_AreaFund", TParams::Range, &TFlowDetailFeed::OnAreaFundReply},
    {"QPL_SZ_AreaFund", TParams::Range, &TFlowDetailFeed::OnAreaFundReply},
    {"QPL_TYPE_AreaFund", TParams::Range, &TFlowDetailFeed::OnAreaFundReply},
};

// The order within a trio is fixed: the type role first, then Shanghai, then Shenzhen. RoleOf
// picks one by the market route.
const TRoleTrio FundStatRoles{"QPL_TYPE_FundStat", "QPL_SH_FundStat", "QPL_SZ_FundStat"};
const TRoleTrio AreaFundRoles{"QPL_TYPE_AreaFund", "QPL_SH_AreaFund", "QPL_SZ_AreaFund"};
// The first role is empty because SendZjFlowsDayHisData returns on the Index route before it looks
// a role up.
const TRoleTrio DayHistoryRoles{"", "QPL_HQ_Zf_DayHis_DAYCOUNT", "QPL_SZHQ_Zf_DayHis_DAYCOUNT"};

const QString FivePointRole = QStringLiteral("QPL_HQ_ZF_MinHisFive");
const QString FixIndexFivePointRole = QStringLiteral("QPL_DPFX_MinHisFive");
const QString FixIndexDetailRole = QStringLiteral("QPL_DPFX_NowReal");

// The fixed indexes' day history asks Shanghai first, then Shenzhen.
std::optional<QString> FixIndexDayRole(int marketType)
{
    if (IsShByType(marketType))
        return QStringLiteral("QPL_DPFX_ShDayHis");
    if (IsSzByType(marketType))
        return QStringLiteral("QPL_DPFX_SzDayHis");
    // For a market of neither exchange the caller sends no request, although the merge flag has
    // been set by then.
    return std::nullopt;
}

// Sets a fixed index's need-merge flag; whether its day history has arrived.
bool MarkFixIndexMerge(TQuoteStore& store, int codeNum, bool needMerge)
{
    // The item is copied out, changed and written back as a whole. Without the lock, points stored
    // by a reply in between would be overwritten by the older copy.
    std::lock_guard lock(store.ModuleLock);
    TFixIndexOneItem item = store.GetL2FixIndexOne(codeNum);
    item.NeedMerge = needMerge;
    store.SetL2FixIndexOne(codeNum, item);
    return item.HaveDayItems;
}

// A security's history container; none for a code without a quote object of the list.
IHisData2Ptr SecurityHistory(const TQuoteStore& store, int codeNum, bool index)
{
    // Code number 0 means no code and is not looked up. The index flag decides which of the two
    // lists is searched, so an index number is not found among the stocks by mistake.
    const TBaseDataPtr security = codeNum == 0 ? nullptr
                                  : index      ? store.IndexList.LookUp(codeNum)
                                               : store.StockList.LookUp(codeNum);
    return security ? security->GetHisData2() : nullptr;
}

IHisData2Ptr StockHistory(const TQuoteStore& store, int codeNum)
{
    return SecurityHistory(store, codeNum, false);
}

std::uint32_t UnsignedElement(const QStringList& elements, int index, const char* what)
{
    // A negative number must be refused before the cast: as an unsigned value, -1 would go out as
    // 4294967295.
    const int value = RequestNumber(elements.value(index), what);
    if (value < 0)
        throw std::range_error(std::string(what) + " is negative");
    return static_cast<std::uint32_t>(value);
}

// Details, five-point series and day histories, of stocks and of fixed indexes, are all announced
// with this one key, so a listener cannot tell from it which of them changed.
void PostDetail(int codeNum)
{
    PostChange(ZorCommandKey::CKL2GGFINADetail, codeNum);
}

// A detail point arrived when it carries a date: folding a detail that never
// came would zero today's figures.
bool HasArrived(const TStockOneFinaItem& detail)
{
    return detail.Moment != 0;
}

TStockFinaItemnDays SharedDays(std::vector<TStockFinaItemnDay> days)
{
    // The list becomes immutable shared data: whoever still holds the earlier pointer keeps an
    // unchanged list when a reply stores a new one.
    return std::make_shared<const std::vector<TStockFinaItemnDay>>(std::move(days));
}

TStockOneFinaItems SharedPoints(std::vector<TStockOneFinaItem> points)
{
    return std::make_shared<const std::vector<TStockOneFinaItem>>(std::move(points));
}

std::vector<TStockOneFinaItem> PointsOf(const TStockOneFinaItems& points)
{
    // A copy for merging, as the stored points are const. A null pointer, the state before points
    // have come, counts as an empty series.
    return points ? *points : std::vector<TStockOneFinaItem>{};
}

}  // namespace

// The pacer gets Run as its callback, so a command handed to Execute comes back to Run when its
// turn arrives. The handlers are attached in the body, when all members exist, because they
// capture this.
TFlowDetailFeed::TFlowDetailFeed(TQuoteStore& store, TForeignUnsubscribe foreignUnsubscribe)
    : store_(store),
      foreignUnsubscribe_(std::move(foreignUnsubscribe)),
      roles_(FlowDetailRoles),
      pacer_(SubscriptionPause, [this](const TRoleCommand& command) { Run(command); })
{
    AttachHandlers();
}

TFlowDetailFeed::~TFlowDetailFeed() = default;

// The attached handlers hold a pointer to the feed, so no event may run once its members are being
// destroyed.
void TFlowDetailFeed::StopEvents()
{
    roles_.StopEvents();
}

void TFlowDetailFeed::AttachHandlers()
{
    for (const TRoleHandling& handling : Handling) {
        TParamHandler onParams;
        switch (handling.params) {
        case TParams::Detail:
            // The built fields replace the whole message, whereas the store's events in the cases
            // below are handed the message itself.
            onParams = [this](qpl::TDMessage& msg, const QString& text) { msg = DetailRequestFields(text); };
            break;
        case TParams::FivePoints:
            onParams = [this](qpl::TDMessage& msg, const QString& text) { msg = FivePointRequestFields(text); };
            break;
        case TParams::DayCount:
            onParams = [this](qpl::TDMessage& msg, const QString& text) {
                store_.HISDATA_DATALIST_APPParamEvent(msg, text, HisDataSequence);
            };
            break;
        case TParams::Range:
            onParams = [this](qpl::TDMessage& msg, const QString& text) {
                store_.HISDATA_APPParamEventEX(msg, text, HisDataSequence);
            };
            break;
        }
        // The capture copies the row's member pointer, and the call passes the message on as the
        // field set that the reply methods take.
        roles_.Attach(QString::fromLatin1(handling.role), std::move(onParams),
                      [this, onReply = handling.onReply](const qpl::TDMessage& reply) { (this->*onReply)(reply); });
    }
}

QString TFlowDetailFeed::PageName(int addressNo)
{
    if (addressNo == NoPage)
        return {};
    // Without the address service the name is empty, just as for no page, and the callers go on
    // with that empty name.
    const auto addresses = ZorPlugInterface::AddressServices.get();
    return addresses ? addresses->GetAddressNameByNo(addressNo) : QString();
}

// A negative market type means that the caller does not know it, so the store is asked; 0 and
// above are taken as given.
int TFlowDetailFeed::KnownMarketType(int codeNum, int marketType) const
{
    return marketType < 0 ? store_.GetMarketType(codeNum) : marketType;
}

// Accepts a resolved market type as well as -1, since KnownMarketType leaves a known type as it
// is.
QString TFlowDetailFeed::RequestKey(int codeNum, int marketType) const
{
    return MakeRequestKey(KnownMarketType(codeNum, marketType), IntCodeNumToStr(codeNum));
}

// Page commands take this way through the pacer. The other requests call roles_.Send directly and
// are not held back by its pause.
void TFlowDetailFeed::Execute(const TRoleCommands& commands)
{
    pacer_.Execute(commands);
}

void TFlowDetailFeed::Run(const TRoleCommand& command)
{
    if (!roles_.Contains(command.role)) {
        // A role that is not in the feed's table belongs elsewhere: its unsubscription is passed
        // on when a callback was given, and a send to it is dropped.
        if (foreignUnsubscribe_ && command.action == TRoleCommand::TAction::Unsubscribe)
            foreignUnsubscribe_(command.role);
        return;
    }
    if (command.action == TRoleCommand::TAction::Unsubscribe)
        roles_.Role(command.role).Unsubscribe(0);
    else
        roles_.Send(command.role, command.text);
}

// Requests ------------------------------------------------------------------

void TFlowDetailFeed::SendZjFlowsNowRealData(int addressNo, int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendZjFlowsNowRealData"), [&] {
        // The store's last code is taken as the stock shown before, and -1 makes RequestKey look
        // up its market type. When there is none, the number is 0 and the previous key stays
        // empty.
        const int previous = store_.GetLastCodeNum();
        const QString previousKey = previous != 0 ? RequestKey(previous, -1) : QString();
        Execute(DetailSubscription(DetailPageOf(PageName(addressNo)), RequestKey(codeNum, marketType), previousKey));
    });
}

void TFlowDetailFeed::SendCloseZjFlowsData(int addressNo, unsigned mask)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendCloseZjFlowsData"), [&] {
        // The mask is passed through unread; PageClosing turns it into the commands.
        Execute(PageClosing(DetailPageOf(PageName(addressNo)), mask));
    });
}

void TFlowDetailFeed::UnsubZjFlowsNowRealData(int addressNo)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("UnsubZjFlowsNowRealData"), [&] {
        const QString role = DetailRoleOf(DetailPageOf(PageName(addressNo)));
        // Queued rather than run at once, so it keeps its place behind commands that are still
        // waiting. The text is empty because Run does not use it for an unsubscription.
        Execute({{TRoleCommand::TAction::Unsubscribe, role, {}}});
    });
}

void TFlowDetailFeed::SendZjFlowsDayHisData(int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendZjFlowsDayHisData"), [&] {
        const int type = KnownMarketType(codeNum, marketType);
        const auto route = MarketRouteOf(type);
        const IHisData2Ptr history = StockHistory(store_, codeNum);
        // Nothing is sent for a market without a route, for an index, or for a code that has no
        // stock object to store the reply in.
        if (!route || *route == TMarketRoute::Index || !history)
            return;
        // Set before the early return below, so that detail replies are folded into the days
        // whether the history is already held or still to come.
        history->SetNeedMergeZjFlowsHis(true);
        // Days that are held are not asked for again: posting the change is enough to have them
        // shown.
        if (history->GetHaveL2ZjFlowsHis()) {
            PostDetail(codeNum);
            return;
        }
        roles_.Send(DayHistoryRoles.RoleOf(*route), QString::number(store_.GetRecDate()) + QStringLiteral("|-20|") +
                                                        RequestKey(codeNum, type));
    });
}

void TFlowDetailFeed::SendZjFlowsMinHisData(int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendZjFlowsMinHisData"), [&] {
        const int type = KnownMarketType(codeNum, marketType);
        const IHisData2Ptr history = StockHistory(store_, codeNum);
        // Index types are turned away here, since the reply method would drop their points anyway.
        if (IsIndexCodeByType(type) || !history)
            return;
        // One role serves all stocks, so the earlier subscription ends before the new one is sent.
        roles_.Role(FivePointRole).Unsubscribe(0);
        // With the flag off, OnDetailReply still stores each detail but leaves the day history
        // alone.
        history->SetNeedMergeZjFlowsHis(false);
        const TStockOneFinaItems stored = history->GetL2GGMinHisItems();
        // Goes on from the last point held: if its Moment is 103000, the request begins at 103000
        // and the reply is merged into the series. An empty or absent series begins at
        // FirstFivePointMoment.
        const std::uint32_t begin = stored && !stored->empty() ? stored->back().Moment : FirstFivePointMoment;
        // The order of the fields is command, code, market type, begin; FivePointRequestFields
        // reads them by position.
        roles_.Send(FivePointRole, QStringLiteral("0|%1|%2|%3").arg(IntCodeNumToStr(codeNum)).arg(type).arg(begin));
    });
}

void TFlowDetailFeed::SendZjFlowsDPFXHisData(int kind, int codeNum, int serverMarketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendZjFlowsDPFXHisData"), [&] {
        // The caller gives the server's market type, but the role choice and the texts below use
        // the store's own. FivePointRequestFields converts it back for the request.
        const int type = store_.ConvertQPLtoZORMarketType(serverMarketType);
        const QString code = IntCodeNumToStr(codeNum);
        // Kind 1 subscribes to the five-point series, 2 asks for the day history and 3 subscribes
        // to the detail; another kind does nothing.
        switch (kind) {
        case 1:
            MarkFixIndexMerge(store_, codeNum, false);
            roles_.Role(FixIndexFivePointRole).Unsubscribe(0);
            // Begins at 93000 on every call, unlike the stock request, which goes on from its last
            // point; the reply is merged into the held points all the same.
            roles_.Send(FixIndexFivePointRole, QStringLiteral("0|%1|%2|93000").arg(code).arg(type));
            return;
        case 2:
            // The flag is set in either case. True means that the days are held, so the change is
            // posted and no request goes out.
            if (MarkFixIndexMerge(store_, codeNum, true))
                PostDetail(codeNum);
            else if (const auto role = FixIndexDayRole(type))
                roles_.Send(*role, QString::number(store_.GetRecDate()) + QStringLiteral("|-20|") +
                                       MakeRequestKey(type, code));
            return;
        // Leaves NeedMerge as kind 1 or 2 last set it, so the details subscribed to here are
        // folded into the days only if the day history was chosen last.
        case 3:
            roles_.Role(FixIndexDetailRole).Unsubscribe(0);
            roles_.Send(FixIndexDetailRole, QStringLiteral("0|") + MakeRequestKey(type, code));
            return;
        default:
            return;
        }
    });
}

void TFlowDetailFeed::SendFundFlowStat(int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendFundFlowStat"), [&] {
        const int type = KnownMarketType(codeNum, marketType);
        // An index is not turned away here, unlike in the stock day history. Held statistics are
        // not checked for either, so each call with a routed market sends a request.
        if (const auto route = MarketRouteOf(type))
            roles_.Send(FundStatRoles.RoleOf(*route), QString::number(store_.GetRecDate()) +
                                                          QStringLiteral("|-100|") + RequestKey(codeNum, type));
    });
}

void TFlowDetailFeed::SendAreaFundStat(int dateA, int dateB, int codeNum, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendAreaFundStat"), [&] {
        const int type = KnownMarketType(codeNum, marketType);
        // The dates may come in either order: 20 and 10 give "10|20|" followed by the key.
        const QString text = QStringLiteral("%1|%2|").arg(std::min(dateA, dateB)).arg(std::max(dateA, dateB)) +
                             RequestKey(codeNum, type);
        if (const auto route = MarketRouteOf(type))
            roles_.Send(AreaFundRoles.RoleOf(*route), text);
    });
}

// Request fields --------------------------------------------------------------

qpl::TDFieldSet TFlowDetailFeed::DetailRequestFields(const QString& text) const
{
    // The text is "command|key". An element that is missing reads as empty here instead of
    // failing.
    const QStringList elements = text.split(u'|');
    qpl::TDFieldSet fields;
    AddRequestSecurity(fields, elements.value(1), store_);
    bool isNumber = false;
    const int command = elements.value(0).toInt(&isNumber);
    // Refused because the field is unsigned. A first element that is no number at all is let
    // through and becomes command 0 below.
    if (isNumber && command < 0)
        throw std::range_error("command type is negative");
    fields.AddUInt32(QStringLiteral("CommandType"), isNumber ? static_cast<std::uint32_t>(command) : 0);
    return fields;
}

qpl::TDFieldSet TFlowDetailFeed::FivePointRequestFields(const QString& text) const
{
    // Read by position: 0 is the command, 1 the code, 2 the market type and 3 the begin moment.
    const QStringList elements = text.split(u'|');
    // Checked before the number is read, so that a text such as "0|code||93000" fails with a
    // message that names the missing market type.
    if (elements.value(2).isEmpty())
        throw std::invalid_argument("QPL_HQ_ZF_MinHisFive 市场类型为空");
    qpl::TDFieldSet fields;
    fields.AddAscii(QStringLiteral("CodeNum"), elements.value(1));
    const int type = RequestNumber(elements.value(2), "market type");
    fields.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(store_.ConvertZORtoQPLMarketType(type)));
    fields.AddUInt32(QStringLiteral("BeginMoment"), UnsignedElement(elements, 3, "begin moment"));
    fields.AddUInt32(QStringLiteral("CommandType"), UnsignedElement(elements, 0, "command type"));
    return fields;
}

// Replies -----------------------------------------------------------------------

std::optional<int> TFlowDetailFeed::StockReplyCodeNum(const qpl::TDFieldSet& reply) const
{
    // A failed reply gives no code number, and neither does an index below; the handlers then drop
    // the reply. An index must not pass, as they look the number up among the stocks.
    if (reply.GetUInt32(QStringLiteral("ErrCode")) != 0)
        return std::nullopt;
    const TReplySecurity security = ReadReplySecurity(reply, store_);
    if (IsIndexCodeByType(security.marketType))
        return std::nullopt;
    return Level1CodeNum(security);
}

void TFlowDetailFeed::OnDetailReply(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_HQ_ZF_NowRealEndDataUpdate"), [&] {
        const std::optional<int> codeNum = StockReplyCodeNum(reply);
        const IHisData2Ptr history = codeNum ? StockHistory(store_, *codeNum) : nullptr;
        if (!history)
            return;
        // Parsed before the lock is taken, so a reply that cannot be read changes nothing and the
        // lock is held just for storing.
        const TStockOneFinaItem detail = ReadFlowDetail(reply);
        {
            // Keeps the fold from interleaving with a day history being stored.
            std::lock_guard lock(store_.ModuleLock);
            // Stored even when no merge is wanted, because ReceiveDayHistory folds this held
            // detail into the days once they arrive.
            history->SetL2GGNowRealItem(detail);
            if (history->GetNeedMergeZjFlowsHis())
                history->UpdateL2CurZjFlowsToHisData(detail);
        }
        PostDetail(*codeNum);
    });
}

void TFlowDetailFeed::OnFivePointReply(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_HQ_ZF_MinHisFiveEndDataUpdate"), [&] {
        const std::optional<int> codeNum = StockReplyCodeNum(reply);
        const IHisData2Ptr history = codeNum ? StockHistory(store_, *codeNum) : nullptr;
        if (!history)
            return;
        // Nothing may come back from the reading; the held series then stays as it is, while the
        // change is posted all the same.
        const auto received = ReadFivePoints(reply);
        // Covers reading, merging and storing the series. Two replies merging at once would
        // otherwise start from the same old points, and one would lose what it added.
        std::lock_guard lock(store_.ModuleLock);
        if (received)
            history->SetL2GGMinHisItems(SharedPoints(MergeFivePoints(PointsOf(history->GetL2GGMinHisItems()), *received)));
        PostDetail(*codeNum);
    });
}

void TFlowDetailFeed::OnDayHistoryReply(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_HQ_Zf_DayHisEndDataUpdate"), [&] {
        if (const std::optional<int> codeNum = StockReplyCodeNum(reply))
            ReceiveDayHistory(*codeNum, reply);
    });
}

void TFlowDetailFeed::ReceiveDayHistory(int codeNum, const qpl::TDFieldSet& reply)
{
    const IHisData2Ptr history = StockHistory(store_, codeNum);
    if (!history)
        return;
    auto days = ReadFlowDays(reply, TFlowDateForm::WithStopFlag);
    // Without days the held list and its flag stay untouched, so a later SendZjFlowsDayHisData can
    // ask again if none are held.
    if (!days)
        return;
    {
        std::lock_guard lock(store_.ModuleLock);
        history->SetL2ZjFlowsHisItems(SharedDays(TQuoteStore::ChangeStockFinaItemnDaysOrder(std::move(*days))));
        // The new list has just replaced any day into which a detail was folded, so the held
        // detail is folded in again, after the store and whatever the merge flag says.
        const TStockOneFinaItem detail = history->GetL2GGNowRealItem();
        if (HasArrived(detail))
            history->UpdateL2CurZjFlowsToHisData(detail);
        // Set last, when the list is complete: from now on SendZjFlowsDayHisData answers from it
        // without a request.
        history->SetHaveL2ZjFlowsHis(true);
    }
    PostDetail(codeNum);
}

void TFlowDetailFeed::OnMinuteHistoryReply(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_HQ_Zf_MinHisEndDataUpdate"), [&] {
        const std::optional<int> codeNum = StockReplyCodeNum(reply);
        const IHisData2Ptr history = codeNum ? StockHistory(store_, *codeNum) : nullptr;
        if (!history)
            return;
        if (auto points = ReadFlowDayPoints(reply)) {
            std::lock_guard lock(store_.ModuleLock);
            // Replaces the whole series, which five-point replies only merge into, and posts no
            // change.
            history->SetL2GGMinHisItems(SharedPoints(std::move(*points)));
        }
    });
}

// The fixed indexes' replies key their item by the code alone.
namespace {

bool IsSuccessReply(const qpl::TDFieldSet& reply)
{
    return reply.GetUInt32(QStringLiteral("ErrCode")) == 0;
}

// The key of a successful reply; nothing for a failed one. Throws for one
// that names no code: it would land on another item.
std::optional<int> FixIndexKey(const qpl::TDFieldSet& reply)
{
    // A failed reply is dropped quietly by the callers, before its code is looked at.
    if (!IsSuccessReply(reply))
        return std::nullopt;
    if (const std::optional<int> key = ParseCodeNum(reply.GetAscii(QStringLiteral("CodeNum"))))
        return key;
    throw std::invalid_argument("CodeNum names no code");
}

}  // namespace

void TFlowDetailFeed::OnFixIndexFivePointReply(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_DPFX_MinHisFiveEndDataUpdate"), [&] {
        const std::optional<int> key = FixIndexKey(reply);
        if (!key)
            return;
        const auto received = ReadFivePoints(reply);
        std::lock_guard lock(store_.ModuleLock);
        if (received) {
            // This is a copy, so the merged points reach the store only through SetL2FixIndexOne;
            // the lock keeps other writers out until then.
            TFixIndexOneItem item = store_.GetL2FixIndexOne(*key);
            item.MinItems = SharedPoints(MergeFivePoints(PointsOf(item.MinItems), *received));
            store_.SetL2FixIndexOne(*key, item);
        }
        PostDetail(*key);
    });
}

void TFlowDetailFeed::OnFixIndexDetailReply(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_DPFX_NowRealEndDataUpdate"), [&] {
        const std::optional<int> key = FixIndexKey(reply);
        if (!key)
            return;
        const TStockOneFinaItem detail = ReadFlowDetail(reply);
        {
            std::lock_guard lock(store_.ModuleLock);
            TFixIndexOneItem item = store_.GetL2FixIndexOne(*key);
            item.NowItem = detail;
            // The fold works on the copy's days, which are then stored together with the new
            // detail in one step.
            if (item.NeedMerge)
                store_.UpdateL2CurZjFlowsDPFX_ToHisData(detail, item.DayItems);
            store_.SetL2FixIndexOne(*key, item);
        }
        PostDetail(*key);
    });
}

void TFlowDetailFeed::OnFixIndexDayReply(const qpl::TDFieldSet& reply)
{
    // Shenzhen day replies come through here too and run under this Shanghai name.
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_DPFX_ShDayHisEndDataUpdate"), [&] {
        const std::optional<int> key = FixIndexKey(reply);
        // Days can be present only when the key is, so the check below covers both and *key needs
        // none of its own.
        auto days = key ? ReadFlowDays(reply, TFlowDateForm::WithStopFlag) : std::nullopt;
        if (!days)
            return;
        {
            std::lock_guard lock(store_.ModuleLock);
            TFixIndexOneItem item = store_.GetL2FixIndexOne(*key);
            item.DayItems = SharedDays(TQuoteStore::ChangeStockFinaItemnDaysOrder(std::move(*days)));
            // Depends on an arrived detail and not on NeedMerge, so a detail that came before the
            // days is not lost to them.
            if (HasArrived(item.NowItem))
                store_.UpdateL2CurZjFlowsDPFX_ToHisData(item.NowItem, item.DayItems);
            // From here MarkFixIndexMerge reports the days as held, and kind 2 of
            // SendZjFlowsDPFXHisData stops asking for them.
            item.HaveDayItems = true;
            store_.SetL2FixIndexOne(*key, item);
        }
        PostDetail(*key);
    });
}

// Serves the type, Shanghai and Shenzhen statistics alike; false selects the fund-flow list and
// its change key.
void TFlowDetailFeed::OnFundStatReply(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_FundStatEndDataUpdate"),
                                 [&] { ReceiveStatistics(reply, false); });
}

// The same path for a chosen date range; true selects the area list and its own change key.
void TFlowDetailFeed::OnAreaFundReply(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_AreaFundEndDataUpdate"),
                                 [&] { ReceiveStatistics(reply, true); });
}

void TFlowDetailFeed::ReceiveStatistics(const qpl::TDFieldSet& reply, bool area)
{
    if (!IsSuccessReply(reply))
        return;
    const TReplySecurity security = ReadReplySecurity(reply, store_);
    const int codeNum = Level1CodeNum(security);
    // Indexes are welcome here, unlike in the stock replies, so the market type decides which list
    // is searched.
    const IHisData2Ptr history = SecurityHistory(store_, codeNum, IsIndexCodeByType(security.marketType));
    if (!history)
        return;
    // A reply without days stores an empty list, so that the days of an earlier request do not
    // remain. The dates are read as plain ones, without the stop flag of the day history.
    TStockFinaItemnDays days = SharedDays(ReadFlowDays(reply, TFlowDateForm::PlainDate).value_or(
        std::vector<TStockFinaItemnDay>{}));
    // The two lists are kept apart, so a range request does not disturb the general statistics. No
    // detail is folded into either of them.
    if (area) {
        history->SetAreaFundHisItems(std::move(days));
        PostChange(ZorCommandKey::CKL2FUNDSFLOWHISRANGE, codeNum);
    } else {
        history->SetFundFlowHisItems(std::move(days));
        PostChange(ZorCommandKey::CKL2FUNDSFLOWHIS, codeNum);
    }
}

}  // namespace QuoteStore
