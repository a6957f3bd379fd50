/*
 * Requests rankings, related codes and board lists, and turns the replies into updated stock and
 * index objects, published lists and change notices. AttachHandlers ties each role to its reply
 * handler, and the feed's own roles also to a request builder; a Send method then starts the
 * exchange. Reply handlers check ErrCode before they use any rows. Stored lists are swapped as
 * whole shared pointers under the store's ModuleLock, so a reader can keep an older one. The store
 * and the two borrowed role sets are held by reference and must outlive the feed.
 */
#include "QuoteStore/rankings/detail/RankingFeed.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/rankings/detail/RankingReplies.h"
#include "QuoteStore/snapshots/SnapshotFeed.h"
#include "QuoteStore/snapshots/detail/SnapshotReply.h"

#include "ZorCommandKey/NoticeKeyType.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <mutex>

namespace QuoteStore {

namespace {

using ZorCommandKey::CKGridData;
using ZorCommandKey::CKINDUSTRYSORT;
using ZorCommandKey::CKInduGridData;
using ZorCommandKey::CKTypeSort;
using ZorCommandKey::CKUpSpeed;

const QString AHSequence = QStringLiteral("AH_SECUCODESEQ");

// Roles are looked up by these names, so each has to match its entry in RankingRoleDefs exactly,
// including case.
const QString UpSpeed = QStringLiteral("QPL_HQ_UPSPEED");
const QString InduUpSpeed = QStringLiteral("QPL_HQ_UPSPEED_INDU");
const QString TypeSort = QStringLiteral("QPL_HQ_TYPESORT");
const QString IndustrySort = QStringLiteral("QPL_HQ_INDUSTRYSORT");
const QString TypeStockList = QStringLiteral("QPL_HQ_TypeStockList");
const QString Rela = QStringLiteral("QPL_HQ_RELA");
const QString RelaIndu = QStringLiteral("QPL_HQ_RELA_INDU");
// Borrowed from the snapshot and the A+H feeds.
const QString TypeGrid = QStringLiteral("QPL_HQ_TYPE");
const QString BlockType = QStringLiteral("QPL_HQ_BlockType");
const QString AHType = QStringLiteral("QPL_HQ_AHTYPE");
const QString SZAHType = QStringLiteral("QPL_HQ_SZAHTYPE");

constexpr char SharedModel[] = "L1_DIST.xml|Dist_Share.xml";

const TDataRoleDef RankingRoleDefs[] = {
    {.name = "QPL_HQ_UPSPEED", .service = "L1_DIST", .messageId = 67013, .typeName = "SUB_HQ_UPSPEED",
     .modelFile = SharedModel},
    {.name = "QPL_HQ_UPSPEED_INDU", .service = "L1_DIST", .messageId = 67034, .typeName = "SUB_HQ_UPSPEED_INDU",
     .modelFile = SharedModel},
    {.name = "QPL_HQ_TYPESORT", .service = "TYPESORT_DIST", .messageId = 69010, .typeName = "SUB_HQ_TYPESORT",
     .modelFile = "TypeSort_DIST.xml|Dist_Share.xml"},
    {.name = "QPL_HQ_INDUSTRYSORT", .service = "TYPESORT_DIST", .messageId = 69012,
     .typeName = "SUB_HQ_INDUSTRYSORT", .modelFile = "TypeSort_Dist.xml|Dist_Share.xml"},
    {.name = "QPL_HQ_TypeStockList", .service = "TYPE_DIST", .messageId = 69014, .typeName = "REQ_HQ_TYPESTOCKLIST",
     .modelFile = "TypeStock_dist.xml"},
    {.name = "QPL_HQ_RELA", .service = "L1_DIST", .messageId = 67004, .typeName = "REQ_HQ_RELA",
     .modelFile = "L1_DIST.xml"},
    {.name = "QPL_HQ_RELA_INDU", .service = "L1_DIST", .messageId = 67032, .typeName = "SUB_HQ_RELA_INDU",
     .modelFile = SharedModel},
};

bool Succeeded(const qpl::TDFieldSet& reply)
{
    return qpl::GetUInt32Optional(reply, QStringLiteral("ErrCode")) == 0;
}

template <typename Body>
bool Guarded(const QString& routine, Body&& body)
{
    return ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), routine, std::forward<Body>(body));
}

}  // namespace

TRankingFeed::TRankingFeed(TQuoteStore& store, TDataRoles& typeRoles, TDataRoles& ahRoles)
    : store_(store), typeRoles_(typeRoles), ahRoles_(ahRoles), roles_(RankingRoleDefs)
{
    AttachHandlers();
}

TRankingFeed::~TRankingFeed() = default;

void TRankingFeed::StopEvents()
{
    // Only the feed's own role set is stopped; the borrowed type and A+H sets are left to whoever
    // passed them in.
    roles_.StopEvents();
}

void TRankingFeed::AttachHandlers()
{
    // The callbacks built here capture this, so the feed must stay alive and at the same address
    // for as long as a role can call them.
    const auto toServer = [this](int marketType) { return store_.ConvertZORtoQPLMarketType(marketType); };
    const auto subscription = [this](qpl::TDMessage& msg, const QString& params) {
        store_.QPLAPPParamEvent(msg, params, level1CodeSequence());
    };
    // Turns a member function into the callback form that the roles take, so the handlers can stay
    // ordinary methods that see only the field set.
    const auto reply = [this](void (TRankingFeed::*handler)(const qpl::TDFieldSet&)) {
        return [this, handler](const qpl::TDMessage& r) { (this->*handler)(r); };
    };
    roles_.Attach(UpSpeed, subscription, reply(&TRankingFeed::OnUpSpeedReply));
    roles_.Attach(InduUpSpeed, subscription, reply(&TRankingFeed::OnInduUpSpeedReply));
    // Both sort pages use the same request builder and differ in the name of the column field:
    // ColID here, FieldID for the industry page.
    roles_.Attach(
        TypeSort, [](qpl::TDMessage& msg, const QString& params) { msg = SortPageRequest(params, QStringLiteral("ColID")); },
        reply(&TRankingFeed::OnTypeSortReply));
    roles_.Attach(
        IndustrySort,
        [](qpl::TDMessage& msg, const QString& params) { msg = SortPageRequest(params, QStringLiteral("FieldID")); },
        reply(&TRankingFeed::OnIndustrySortReply));
    roles_.Attach(
        TypeStockList, [](qpl::TDMessage& msg, const QString& params) { msg = TypeStockListRequest(params); },
        reply(&TRankingFeed::OnTypeStockListReply));
    roles_.Attach(
        Rela, [toServer](qpl::TDMessage& msg, const QString& params) { msg = RelatedCodesRequest(params, toServer); },
        reply(&TRankingFeed::OnRelaReply));
    roles_.Attach(
        RelaIndu,
        [toServer](qpl::TDMessage& msg, const QString& params) { msg = RelatedIndustryRequest(params, toServer); },
        reply(&TRankingFeed::OnRelaInduReply));
    // The role belongs to the borrowed set and gets only a reply handler here, with no request
    // builder.
    typeRoles_.Attach(BlockType, reply(&TRankingFeed::OnBlockTypeReply));
    const auto ahSubscription = [this](qpl::TDMessage& msg, const QString& params) {
        store_.QPLAPPParamEvent(msg, params, AHSequence);
    };
    // The two A+H roles share one request builder and one handler, because their replies are
    // treated alike.
    for (const QString& role : {AHType, SZAHType})
        ahRoles_.Attach(role, ahSubscription, reply(&TRankingFeed::OnAHTypeReply));
}

void TRankingFeed::Resubscribe(TDataRoles& roles, const QString& role, const QString& params)
{
    // The old subscription ends before the new one starts, so replies for the earlier params do
    // not keep arriving beside the new ones.
    roles.Role(role).Unsubscribe(0);
    roles.Send(role, params);
}

void TRankingFeed::SendHQ_UpSpeedData(const QString& codes)
{
    // Codes "600000" go out as "0|600000". The related-code requests put the trading date in front
    // of the bar instead.
    Resubscribe(roles_, UpSpeed, QStringLiteral("0|") + codes);
}

void TRankingFeed::SendHQ_UpSpeedInduData(const QString& codes)
{
    Resubscribe(roles_, InduUpSpeed, QStringLiteral("0|") + codes);
}

void TRankingFeed::SendHQ_TypeSort(const QString& params)
{
    // Starting a sort page ends the type grid too, so that the two do not stream side by side.
    // This is why Resubscribe, which handles a single role, is not enough here.
    roles_.Role(TypeSort).Unsubscribe(0);
    typeRoles_.Role(TypeGrid).Unsubscribe(0);
    roles_.Send(TypeSort, QStringLiteral("0|") + params);
}

void TRankingFeed::SendIndustrySort(const QString& params)
{
    Resubscribe(roles_, IndustrySort, QStringLiteral("0|") + params);
}

void TRankingFeed::SendHQ_RelaData(const QString& codes)
{
    roles_.Send(Rela, QString::number(store_.GetRecDate()) + u'|' + codes);
}

void TRankingFeed::SendHQ_RelaInduData(const QString& codes)
{
    Resubscribe(roles_, RelaIndu, QString::number(store_.GetRecDate()) + u'|' + codes);
}

void TRankingFeed::SendHQ_AhType(const QString& codes, bool shenzhen)
{
    // Both roles are ended whatever the flag says, since the previous call may have used the other
    // one. The type grid and the type sort are ended below for the same reason: the A+H page takes
    // their place.
    ahRoles_.Role(SZAHType).Unsubscribe(0);
    ahRoles_.Role(AHType).Unsubscribe(0);
    ahRoles_.Send(shenzhen ? SZAHType : AHType, QStringLiteral("0|") + codes);
    typeRoles_.Role(TypeGrid).Unsubscribe(0);
    roles_.Role(TypeSort).Unsubscribe(0);
}

void TRankingFeed::UnsubHQ_UpSpeedData()
{
    roles_.Role(UpSpeed).Unsubscribe(0);
}

void TRankingFeed::UnsubHQ_UpSpeedInduData()
{
    roles_.Role(InduUpSpeed).Unsubscribe(0);
}

void TRankingFeed::UnsubIndustrySort()
{
    roles_.Role(IndustrySort).Unsubscribe(0);
}

void TRankingFeed::UnsubHQ_RelaInduData()
{
    roles_.Role(RelaIndu).Unsubscribe(0);
}

void TRankingFeed::UnsubHQ_BlockType()
{
    typeRoles_.Role(BlockType).Unsubscribe(0);
}

void TRankingFeed::UnsubHQ_TYPESORT()
{
    // Ends the type grid and an A+H subscription along with the sort, so one call is enough when
    // leaving any of these pages.
    roles_.Role(TypeSort).Unsubscribe(0);
    typeRoles_.Role(TypeGrid).Unsubscribe(0);
    ahRoles_.Role(AHType).Unsubscribe(0);
}

void TRankingFeed::OnUpSpeedReply(const qpl::TDFieldSet& reply)
{
    ReceiveUpSpeeds(reply, QStringLiteral("QPL_HQ_UPSPEEDEndDataUpdate"), &TBaseData::UpSpeed);
}

void TRankingFeed::OnInduUpSpeedReply(const qpl::TDFieldSet& reply)
{
    ReceiveUpSpeeds(reply, QStringLiteral("QPL_HQ_UPSPEED_INDUEndDataUpdate"), &TBaseData::InduUpSpeed);
}

// The two rise-speed replies differ only in the field they fill, so that field comes in as a
// pointer to member and the parsing, locking and notice are shared.
void TRankingFeed::ReceiveUpSpeeds(const qpl::TDFieldSet& reply, const QString& routine,
                                   std::int32_t TBaseData::*figure)
{
    if (!Succeeded(reply))
        return;
    Guarded(routine, [&] {
        // The reply is parsed before ModuleLock is taken, which keeps the locked part down to
        // lookups and assignments.
        const std::vector<TUpSpeedEntry> entries =
            ReadUpSpeedList(reply, [this](int serverType) { return store_.ConvertQPLtoZORMarketType(serverType); });
        {
            std::lock_guard lock(store_.ModuleLock);
            for (const TUpSpeedEntry& entry : entries) {
                // The market type decides which list is searched, because a code number alone does
                // not tell a stock from an index. Entries that the list does not know are skipped.
                const TStockDataList& list =
                    store_.IsIndexCodeByType(entry.marketType) ? store_.IndexList : store_.StockList;
                if (const TBaseDataPtr object = list.LookUp(entry.codeNum))
                    (*object).*figure = entry.upSpeed;
            }
        }
        // Posted once the inner block has released ModuleLock, so that a receiver reading the
        // store does not run into a lock held here.
        PostChange(CKUpSpeed, 0);
    });
}

template <typename StockRows, typename IndexRows>
void TRankingFeed::RouteGridRows(const qpl::TDFieldSet& reply, const QString& routine, StockRows stockRows,
                                 IndexRows indexRows, ZorCommandKey::TChangeKey key, int value)
{
    Guarded(routine, [&] {
        if (!Succeeded(reply))
            return;
        // Only one kind of row is handled, and stock rows win if both fields are present. The
        // notice goes out even when neither is there, as long as the reply succeeded.
        if (reply.IsHasField(QStringLiteral("StockGridDataList")))
            stockRows(reply);
        else if (reply.IsHasField(QStringLiteral("IndexGridDataList")))
            indexRows(reply);
        PostChange(key, value);
    });
}

void TRankingFeed::OnTypeSortReply(const qpl::TDFieldSet& reply)
{
    RouteGridRows(
        reply, QStringLiteral("QPL_HQ_TYPESORTEndDataUpdate"),
        [this](const qpl::TDFieldSet& r) { store_.ReceiveQPLStockSortGridData(r); },
        [this](const qpl::TDFieldSet& r) { store_.ReceiveQPLIndexSortGridData(r); }, CKTypeSort, -1);
}

void TRankingFeed::OnRelaReply(const qpl::TDFieldSet& reply)
{
    RouteGridRows(
        reply, QStringLiteral("QPL_HQ_RELAEndDataUpdate"),
        [this](const qpl::TDFieldSet& r) { store_.ReceiveQPLStockGridData(r); },
        [this](const qpl::TDFieldSet& r) { store_.ReceiveQPLIndexGridData(r); }, CKGridData, -1);
}

// A reply may carry the members' rows and the industry index's row together.
void TRankingFeed::OnRelaInduReply(const qpl::TDFieldSet& reply)
{
    if (!Succeeded(reply))
        return;
    // Two separate tests rather than an else, so that neither kind of row hides the other. Each
    // receiver runs under its own guard, and the single notice follows after both.
    if (reply.IsHasField(QStringLiteral("StockGridDataList")))
        ReceiveQPLInduStockGridData(reply);
    if (reply.IsHasField(QStringLiteral("IndexGridDataList")))
        ReceiveQPLInduIndexGridData(reply);
    PostChange(CKInduGridData, -1);
}

void TRankingFeed::ReceiveQPLInduStockGridData(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("ReceiveInduStockGridData"), [&] {
        const TStockGridData rows = ConvertQPLToStockGridData(reply, false);
        // ModuleLock is taken first and the stock's own lock second, inside InputGridData. Code
        // that needs both has to keep this order, or two threads could block each other.
        std::lock_guard lock(store_.ModuleLock);
        for (const TStockGridDataItem& row : rows) {
            const auto stock = store_.GetStockData(row.CodeNum);
            // An unknown code yields the shared nil stock. Without this test the rows of all such
            // codes would be written into that one object.
            if (stock != store_.NilStockData())
                stock->InputGridData(row);
        }
    });
}

void TRankingFeed::ReceiveQPLInduIndexGridData(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("ReceiveInduIndexGridData"), [&] {
        const TIndexGridData rows = ConvertQPLToIndexGridData(reply);
        std::lock_guard lock(store_.ModuleLock);
        for (const TIndexGridDataItem& row : rows) {
            const auto index = store_.GetIndexData(row.CodeNum);
            // The nil index is shared in the same way as the nil stock and must not take on a
            // row's figures.
            if (index != store_.NilIndexData())
                index->InputGridData(row);
        }
    });
}

void TRankingFeed::OnAHTypeReply(const qpl::TDFieldSet& reply)
{
    if (!Succeeded(reply))
        return;
    store_.ReceiveQPLAHStockGridData(reply);
    PostChange(CKGridData, -1);
}

void TRankingFeed::OnBlockTypeReply(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("QPL_HQ_BlockTypeEndDataUpdate"), [&] {
        if (!Succeeded(reply))
            return;
        // Converted before the lock, into a const list that serves twice: the loop reads it to
        // update the stocks, and the pointer is then published without copying the rows.
        auto rows = std::make_shared<const TStockGridData>(ConvertQPLToStockGridData(reply, true));
        {
            std::lock_guard lock(store_.ModuleLock);
            for (const TStockGridDataItem& row : *rows) {
                const auto stock = store_.GetStockData(row.CodeNum);
                if (stock != store_.NilStockData())
                    stock->InputGridDataForHQType(row);
            }
            // Published under the same lock as the stock updates, so a reader holding ModuleLock
            // sees the grid and the stocks from one reply.
            blockTypeGrid_ = std::move(rows);
        }
        PostChange(CKGridData, 2);
    });
}

void TRankingFeed::OnIndustrySortReply(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("QPL_HQ_INDUSTRYSORTEndDataUpdate"), [&] {
        if (!Succeeded(reply))
            return;
        std::optional<TIndustryIndexes> page =
            ReadIndustrySortList(reply, [this](int serverType) { return store_.ConvertQPLtoZORMarketType(serverType); });
        // A page that cannot be read leaves the previous industry list in place; the notice is
        // posted all the same.
        if (page) {
            auto items = std::make_shared<const TIndustryIndexes>(std::move(*page));
            std::lock_guard lock(store_.ModuleLock);
            industrySort_ = std::move(items);
        }
        PostChange(CKINDUSTRYSORT, 0);
    });
}

void TRankingFeed::OnTypeStockListReply(const qpl::TDFieldSet& reply)
{
    Guarded(QStringLiteral("QPL_HQ_TypeStockListEndDataUpdate"), [&] {
        // A failed reply empties the list instead of leaving the codes of an earlier request, and
        // a reply without a readable list has the same result below.
        if (!Succeeded(reply)) {
            store_.SnapshotFeed().EmptyGridTypeSortStockList();
            return;
        }
        store_.SetGridTypeSortStockList(ReadTypeStockList(reply).value_or(QStringList()));
    });
}

std::shared_ptr<const TIndustryIndexes> TRankingFeed::IndustrySortItems() const
{
    // The lock covers only the copying of the pointer; the caller reads the list itself without
    // it.
    std::lock_guard lock(store_.ModuleLock);
    return industrySort_;
}

void TRankingFeed::ClearIndustrySortItems()
{
    // An empty list is published rather than null, so readers need no extra test, and those
    // holding the earlier list keep it.
    auto empty = std::make_shared<const TIndustryIndexes>();
    std::lock_guard lock(store_.ModuleLock);
    industrySort_ = std::move(empty);
}

std::shared_ptr<const TStockGridData> TRankingFeed::BlockTypeGridData() const
{
    std::lock_guard lock(store_.ModuleLock);
    return blockTypeGrid_;
}

void TRankingFeed::SetInduGridCodeNumList(std::vector<int> codeNums)
{
    // The list is built before the lock is taken, which leaves only a pointer swap inside it.
    auto list = std::make_shared<const std::vector<int>>(std::move(codeNums));
    std::lock_guard lock(store_.ModuleLock);
    induGridCodeNums_ = std::move(list);
}

std::shared_ptr<const std::vector<int>> TRankingFeed::InduGridCodeNumList() const
{
    std::lock_guard lock(store_.ModuleLock);
    return induGridCodeNums_;
}

TRawGridData TRankingFeed::InduMakeGridData() const
{
    // InduGridCodeNumList releases ModuleLock before MakeGridData starts. Its temporary pointer
    // lives until the whole expression ends, so the codes stay valid even if another thread sets a
    // new list meanwhile.
    return store_.SnapshotFeed().MakeGridData(*InduGridCodeNumList(), store_.CurrencyRates(),
                                              QStringLiteral("InduMakeGridData"));
}

}  // namespace QuoteStore
