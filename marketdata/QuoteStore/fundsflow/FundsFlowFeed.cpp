/*
 * Asks the service for the funds-flow boards, markets, stocks and rankings and puts the replies
 * into the store. A request travels as text with fields parted by '|'; the field table of its role
 * turns that text into a typed message when the role sends it. A reply is read first and stored
 * second, inside RunGuarded, and a change notice follows only when the store was filled. The kinds
 * of a ranking pair share one role, so the function number in the reply decides which ranking it
 * fills. Handlers are attached in the constructor, before a request can be sent.
 */
#include "QuoteStore/fundsflow/detail/FundsFlowFeed.h"

#include "QuoteStore/fundsflow/detail/FundsFlowReplies.h"
#include "QuoteStore/fundsflow/detail/FundsFlowStore.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/QuoteContext.h"

#include "ZorCommandKey/NoticeKeyType.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QStringList>

#include <span>
#include <stdexcept>
#include <string>

namespace QuoteStore {

namespace {


// The same names stand in FundsFlowRoles below and key the sending, the handlers and the
// unsubscribing, so a name has to change in both places.
const QString BoardRole = QStringLiteral("QPL_HQ_L2BKFINADATA");
const QString StockRole = QStringLiteral("QPL_HQ_L2GGFINADATA");
const QString NetFlowRole = QStringLiteral("QPL_HQ_ZF_ZJLR");
const QString StrengthRole = QStringLiteral("QPL_HQ_ZF_LRLD");
const QString MainForceRole = QStringLiteral("QPL_HQ_ZF_ZLZC");
const QString ContinuousRole = QStringLiteral("QPL_HQ_ZF_LXZC");
const QString PositionRole = QStringLiteral("QPL_HQ_ZF_GGPose");
const QString MarketRole = QStringLiteral("QPL_HQ_ZF_DPFX");

// The position role alone is not marked for unsubscribing: AskPosition sends a single question,
// while Subscribe and SubscribeBoards end the running subscription of the others first.
const TDataRoleDef FundsFlowRoles[] = {
    {.name = "QPL_HQ_L2BKFINADATA", .service = "FINADATA_DIST", .messageId = 66001, .typeName = "SUB_HQ_L2BKFINADATA",
     .modelFile = "FINADATA_DIST.xml|Dist_Share.xml", .unsubscribe = true},
    {.name = "QPL_HQ_L2GGFINADATA", .service = "FINADATA_DIST", .messageId = 66003, .typeName = "SUB_HQ_L2GGFINADATA",
     .modelFile = "FINADATA_DIST.XML|Dist_Share.xml", .unsubscribe = true},
    {.name = "QPL_HQ_ZF_ZJLR", .service = "FINADATA_DIST", .messageId = 66005, .typeName = "SUB_HQ_L2TTLNETFINADATA",
     .modelFile = "FINADATA_DIST.xml|Dist_Share.xml", .unsubscribe = true},
    {.name = "QPL_HQ_ZF_LRLD", .service = "FINADATA_DIST", .messageId = 66007,
     .typeName = "SUB_HQ_L2TTLPERCENTFINADATA", .modelFile = "FINADATA_DIST.xml|Dist_Share.xml", .unsubscribe = true},
    {.name = "QPL_HQ_ZF_ZLZC", .service = "FINADATA_DIST", .messageId = 66009, .typeName = "SUB_HQ_L2ZLZCFINADATA",
     .modelFile = "FINADATA_DIST.XML|Dist_Share.xml", .unsubscribe = true},
    {.name = "QPL_HQ_ZF_LXZC", .service = "FINADATA_DIST", .messageId = 66011, .typeName = "SUB_HQ_L2LXZCFINADATA",
     .modelFile = "FINADATA_DIST.xml|Dist_Share.xml", .unsubscribe = true},
    {.name = "QPL_HQ_ZF_GGPose", .service = "FINADATA_DIST", .messageId = 66015,
     .typeName = "REQ_HQ_L2GGFINADATAFIND", .modelFile = "FINADATA_DIST.xml"},
    {.name = "QPL_HQ_ZF_DPFX", .service = "FINADATA_DIST", .messageId = 66019, .typeName = "SUB_HQ_L2DPFINADATA",
     .modelFile = "FINADATA_DIST.xml|Dist_Share.xml", .unsubscribe = true},
};

// One request field: the element of the request text it comes from.
enum class TFieldType { UInt32, Int32, Text };
// The element is the zero-based place in the text split at '|'. A field without a type is read as
// an unsigned number.
struct TRequestField {
    int element;
    const char* name;
    TFieldType type = TFieldType::UInt32;
};

// Element 0 is the "0" that SubscribeBoards puts in front. Its params must hold six elements, so
// that topParams lands on 7 and 8: "0|1|2|3|0|20|1|4|1" gives SortedField 3, ShowRows 20 and
// Top10SortedField 4.
constexpr TRequestField BoardFields[] = {
    {1, "DateType"},  {2, "InduType"},   {3, "SortedField"},      {4, "BeginPos"},      {5, "ShowRows"},
    {6, "SortedType"}, {7, "Top10SortedField"}, {8, "Top10SortType"}, {0, "CommandType"},
};
constexpr TRequestField MarketFields[] = {{1, "DateType"}, {0, "CommandType"}};
constexpr TRequestField StockFields[] = {
    {1, "DateType"},   {2, "MarketType"}, {3, "HYParID"},  {4, "HYSubBH", TFieldType::Text}, {5, "SortedField"},
    {6, "BeginPos"},   {7, "ShowRows"},   {8, "SortedType"}, {0, "CommandType"},
};
// Serves the net-flow and the strength role alike. DirType is signed and comes last here, after
// the paging fields.
constexpr TRequestField NetFlowFields[] = {
    {1, "Function_ID"}, {2, "DateType"}, {3, "MarketType"}, {4, "SortedField"},
    {5, "BeginPos"},    {6, "ShowRows"}, {7, "DirType", TFieldType::Int32}, {0, "CommandType"},
};
// Unlike the net-flow text, DirType stands before BeginPos here, so a text made for one role
// misplaces values in the other without an error.
constexpr TRequestField MainForceFields[] = {
    {1, "Function_ID"}, {2, "DateType"}, {3, "MarketType"}, {4, "SortedField"}, {5, "DirType", TFieldType::Int32},
    {6, "BeginPos"},    {7, "ShowRows"}, {8, "SortedType"}, {0, "CommandType"},
};
constexpr TRequestField ContinuousFields[] = {
    {1, "Function_ID"}, {2, "MarketType"}, {3, "SortedField"}, {4, "DirType", TFieldType::Int32},
    {5, "BeginPos"},    {6, "ShowRows"},   {7, "SortedType"},  {0, "CommandType"},
};
// This text has no command in front, so element 0 is already DateType. "1|0|12|A01|3|600000|-1"
// gives MarketType 0, CodeNum "600000" and SortedType -1.
constexpr TRequestField PositionFields[] = {
    {0, "DateType"}, {5, "CodeNum", TFieldType::Text}, {1, "MarketType"}, {2, "HYParID"},
    {3, "HYSubBH", TFieldType::Text}, {4, "SortedField"}, {6, "SortedType", TFieldType::Int32},
};

// Only the first 20 characters of the bad text are quoted, which keeps the message short whatever
// was passed.
std::invalid_argument NoNumber(const char* name, const QString& text)
{
    return std::invalid_argument(std::string(name) + " is no number: " + text.left(20).toStdString());
}

// Fields are added in table order, not text order, and elements beyond those the table names are
// ignored. A missing element or a bad number throws, so no half-filled request is returned.
qpl::TDFieldSet RequestFields(const QString& text, std::span<const TRequestField> fields)
{
    const QStringList elements = text.split(u'|');
    qpl::TDFieldSet request;
    for (const TRequestField& field : fields) {
        // An empty text still splits into one empty element, so element 0 exists and fails later
        // as no number; this check catches the texts that are too short.
        if (field.element >= elements.size())
            throw std::invalid_argument(std::string("the request has no ") + field.name);
        const QString& element = elements[field.element];
        const QString name = QString::fromLatin1(field.name);
        bool isNumber = false;
        switch (field.type) {
        // Text goes in as it stands, even when empty; only the number types are checked.
        case TFieldType::Text:
            request.AddAscii(name, element);
            break;
        case TFieldType::Int32: {
            const int value = element.toInt(&isNumber);
            if (!isNumber)
                throw NoNumber(field.name, element);
            request.AddInt32(name, value);
            break;
        }
        // toUInt refuses a minus sign, so "-1" throws here, while an Int32 field takes it.
        case TFieldType::UInt32: {
            const uint value = element.toUInt(&isNumber);
            if (!isNumber)
                throw NoNumber(field.name, element);
            request.AddUInt32(name, value);
            break;
        }
        }
    }
    return request;
}

// The role that carries a kind's subscription: the two kinds of a ranking
// pair share one.
const QString& RoleOf(TZjFlowsKind kind)
{
    // There is no default case; a value outside the enumeration leaves the switch and throws. The
    // names are returned by reference, which holds because they live as long as the program.
    switch (kind) {
    case TZjFlowsKind::BKFX:
        return BoardRole;
    case TZjFlowsKind::DPFX:
        return MarketRole;
    case TZjFlowsKind::GGFX:
        return StockRole;
    case TZjFlowsKind::ZLZC:
    case TZjFlowsKind::ZLJC:
        return MainForceRole;
    case TZjFlowsKind::LXZC:
    case TZjFlowsKind::LXJC:
        return ContinuousRole;
    case TZjFlowsKind::ZJLR:
    case TZjFlowsKind::ZJLC:
        return NetFlowRole;
    case TZjFlowsKind::LRLD:
    case TZjFlowsKind::LCLD:
        return StrengthRole;
    }
    throw std::out_of_range("no funds-flow kind");
}

// Called for ranking kinds only, so the default stands for the net-flow and strength pairs, which
// share one notice.
ZorCommandKey::TChangeKey NoticeOf(TZjFlowsKind kind)
{
    switch (kind) {
    case TZjFlowsKind::ZLZC:
    case TZjFlowsKind::ZLJC:
        return ZorCommandKey::CKStockZLZCFinaData;
    case TZjFlowsKind::LXZC:
    case TZjFlowsKind::LXJC:
        return ZorCommandKey::CKStockLXZCFinaData;
    default:
        return ZorCommandKey::CKStockFinaExData;
    }
}

// The inverse of ZjFlowsKindOfFunction: ZLZC is 103 and each next enumerator one more, so the
// third ranking kind is 105. Reordering the ranking kinds would change the numbers in the notices.
int FunctionIdOf(TZjFlowsKind kind)
{
    constexpr int FirstRanking = 103;
    return FirstRanking + static_cast<int>(kind) - static_cast<int>(TZjFlowsKind::ZLZC);
}

// Gives RunGuarded a routine name per role, for example "QPL_HQ_ZF_ZJLREndDataUpdate".
QString ReplyRoutine(const QString& role)
{
    return role + QStringLiteral("EndDataUpdate");
}

}  // namespace

// The roles are made from the table first, since AttachHandlers looks each of them up by name.
TFundsFlowFeed::TFundsFlowFeed(TQuoteStore& store) : store_(store), roles_(FundsFlowRoles)
{
    AttachHandlers();
}

TFundsFlowFeed::~TFundsFlowFeed() = default;

void TFundsFlowFeed::StopEvents()
{
    roles_.StopEvents();
}

// Gives each role its request builder and its reply handler. The reply handlers capture this, so
// the feed has to outlive the events it gets.
void TFundsFlowFeed::AttachHandlers()
{
    // Wraps a builder into the form Attach takes. The inner lambda copies the function pointer, so
    // it stays valid after this method returns.
    const auto fields = [](qpl::TDFieldSet (*make)(const QString&)) {
        return [make](qpl::TDMessage& msg, const QString& params) { msg = make(params); };
    };
    roles_.Attach(BoardRole, fields(&BoardRequestFields), [this](const qpl::TDMessage& r) { OnBoardReply(r); });
    roles_.Attach(MarketRole, fields(&MarketRequestFields), [this](const qpl::TDMessage& r) { OnMarketReply(r); });
    roles_.Attach(StockRole, fields(&StockRequestFields), [this](const qpl::TDMessage& r) { OnStockReply(r); });
    roles_.Attach(PositionRole, fields(&PositionRequestFields),
                  [this](const qpl::TDMessage& r) { OnPositionReply(r); });
    // A ranking role is attached under the first kind of its pair. That kind only picks the row
    // layout; OnRankingReply takes the real one from the reply.
    roles_.Attach(MainForceRole, fields(&MainForceRequestFields),
                  [this](const qpl::TDMessage& r) { OnRankingReply(TZjFlowsKind::ZLZC, r); });
    roles_.Attach(ContinuousRole, fields(&ContinuousRequestFields),
                  [this](const qpl::TDMessage& r) { OnRankingReply(TZjFlowsKind::LXZC, r); });
    roles_.Attach(NetFlowRole, fields(&NetFlowRequestFields),
                  [this](const qpl::TDMessage& r) { OnRankingReply(TZjFlowsKind::ZJLR, r); });
    // The strength request has the same fields as the net-flow one, so it uses the same builder.
    roles_.Attach(StrengthRole, fields(&NetFlowRequestFields),
                  [this](const qpl::TDMessage& r) { OnRankingReply(TZjFlowsKind::LRLD, r); });
}

// Replaces the subscription on the kind's role. As a pair shares a role, subscribing ZLJC also
// ends a running ZLZC. The "0|" in front becomes CommandType and shifts the caller's first element
// to place 1.
void TFundsFlowFeed::Subscribe(TZjFlowsKind kind, const QString& params)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendZjFlowsData"), [&] {
        Unsubscribe(kind);
        roles_.Send(RoleOf(kind), QStringLiteral("0|") + params);
    });
}

// Boards need a method of their own because their text is joined from two parts, the list's and
// the top slots'.
void TFundsFlowFeed::SubscribeBoards(const QString& params, const QString& topParams)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendZjFlowsBKFXData"), [&] {
        Unsubscribe(TZjFlowsKind::BKFX);
        roles_.Send(BoardRole, QStringLiteral("0|") + params + u'|' + topParams);
    });
}

// Ends what the role carries, whichever kind of the pair asked for it. Called directly it is not
// guarded, so an exception reaches the caller.
void TFundsFlowFeed::Unsubscribe(TZjFlowsKind kind)
{
    roles_.Role(RoleOf(kind)).Unsubscribe(0);
}

// The text goes out without the "0|" that subscriptions get, because PositionFields starts with
// DateType at element 0.
void TFundsFlowFeed::AskPosition(const QString& params)
{
    roles_.Send(PositionRole, params);
}

// Takes a ranking's count that arrives apart from its rows. Numbers outside 103 to 110 belong to
// no ranking and are dropped without a notice.
void TFundsFlowFeed::ReceiveTotal(int functionId, std::int32_t count)
{
    const auto kind = ZjFlowsKindOfFunction(functionId);
    if (!kind)
        return;
    store_.ZjFlows().SetTotal(*kind, count);
    PostChange(ZorCommandKey::CKFinaCount, functionId);
}

// The builders are static, so AttachHandlers can pass them as plain function pointers.
qpl::TDFieldSet TFundsFlowFeed::BoardRequestFields(const QString& text)
{
    return RequestFields(text, BoardFields);
}

qpl::TDFieldSet TFundsFlowFeed::MarketRequestFields(const QString& text)
{
    return RequestFields(text, MarketFields);
}

qpl::TDFieldSet TFundsFlowFeed::StockRequestFields(const QString& text)
{
    return RequestFields(text, StockFields);
}

qpl::TDFieldSet TFundsFlowFeed::NetFlowRequestFields(const QString& text)
{
    return RequestFields(text, NetFlowFields);
}

qpl::TDFieldSet TFundsFlowFeed::MainForceRequestFields(const QString& text)
{
    return RequestFields(text, MainForceFields);
}

qpl::TDFieldSet TFundsFlowFeed::ContinuousRequestFields(const QString& text)
{
    return RequestFields(text, ContinuousFields);
}

qpl::TDFieldSet TFundsFlowFeed::PositionRequestFields(const QString& text)
{
    return RequestFields(text, PositionFields);
}

// All parts are read before SetBoards is called, so a bad entry throws while the old boards are
// still in place. A reply without the top list clears the top slots, and one without the row list
// empties the boards.
void TFundsFlowFeed::OnBoardReply(const qpl::TDFieldSet& reply)
{
    const bool applied = ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), ReplyRoutine(BoardRole), [&] {
        const QString topList = QStringLiteral("Toptrade_DataList");
        const auto top = reply.IsHasField(topList) ? ReadTopSlots(reply.GetSequence(topList))
                                                   : std::array<TToptradeFinaItem, TFundsFlowStore::TopCount>{};
        auto rows = ReadRows(reply, QStringLiteral("TtradeFina_DataList"), ReadBoardRow);
        store_.ZjFlows().SetBoards(top, rows.value_or(TtradeFinaRecords{}), ReadTotal(reply));
    });
    // The notice waits until the guarded part has succeeded, so listeners that read the store on
    // it find the new rows.
    if (applied)
        PostChange(ZorCommandKey::CKtradeFindData, 0);
}

// Passes a missing list on as nothing instead of as an empty list, because SetMarketRows treats
// the two differently.
void TFundsFlowFeed::OnMarketReply(const qpl::TDFieldSet& reply)
{
    const bool applied = ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), ReplyRoutine(MarketRole), [&] {
        store_.ZjFlows().SetMarketRows(ReadRows(reply, QStringLiteral("DPtrade_DataList"), ReadMarketRow));
    });
    if (applied)
        PostChange(ZorCommandKey::CKStockDPFXFinaData, 0);
}

void TFundsFlowFeed::OnStockReply(const qpl::TDFieldSet& reply)
{
    const bool applied = ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), ReplyRoutine(StockRole), [&] {
        // The row reader needs the store to work out the security of an entry, hence the lambda
        // around it.
        auto rows = ReadRows(reply, QStringLiteral("GGFINA_DataList"),
                             [this](const qpl::TDFieldSet& entry) { return ReadStockRow(entry, store_); });
        store_.ZjFlows().SetStockRows(std::move(rows), ReadTotal(reply));
    });
    if (applied)
        PostChange(ZorCommandKey::CKStockFinaData, 102);
}

// Keeps the position the service found for the security asked about with AskPosition.
void TFundsFlowFeed::OnPositionReply(const qpl::TDFieldSet& reply)
{
    const bool applied = ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), ReplyRoutine(PositionRole), [&] {
        const std::uint32_t position = reply.GetUInt32(QStringLiteral("Position"));
        // The store keeps a signed number, so 4294967295 is refused here instead of turning into
        // -1.
        if (position > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::range_error("position out of range: " + std::to_string(position));
        store_.ZjFlows().SetPosition(static_cast<std::int32_t>(position));
    });
    if (applied)
        PostChange(ZorCommandKey::CKStockFinaDataFind, 0);
}

// Fills one ranking of the pair whose role got the reply. The pair chooses the list name and row
// type, the reply's Function_ID the kind that is filled.
void TFundsFlowFeed::OnRankingReply(TZjFlowsKind pair, const qpl::TDFieldSet& reply)
{
    // The early returns below end the guarded part without an exception, so its result can't tell
    // whether rows were stored; this can.
    std::optional<TZjFlowsKind> filled;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), ReplyRoutine(RoleOf(pair)), [&] {
        // A reply with an error code leaves the ranking as it was and posts nothing.
        if (reply.GetUInt32(QStringLiteral("ErrCode")) != 0)
            return;
        const auto kind = ZjFlowsKindOfFunction(static_cast<int>(reply.GetUInt32(QStringLiteral("Function_ID"))));
        // Drops a function number that belongs to another role; its rows would otherwise be read
        // with the wrong layout and offered to the wrong arrays.
        if (!kind || RoleOf(*kind) != RoleOf(pair))
            return;
        // Binds the store to a row reader, since ReadRows calls its reader with the entry alone.
        const auto read = [this](auto readRow) {
            return [this, readRow](const qpl::TDFieldSet& entry) { return readRow(entry, store_); };
        };
        TFundsFlowStore& stores = store_.ZjFlows();
        // Read ahead of the switch, so an impossible total throws before a ranking is touched.
        const std::int32_t total = ReadTotal(reply);
        switch (pair) {
        case TZjFlowsKind::ZLZC:
            stores.SetRanking(*kind,
                              ReadRows(reply, QStringLiteral("PERCENTFINA_DataList"), read(ReadMainForceRow))
                                  .value_or(TStockZLZCFinaItems{}),
                              total, ReadMaxValue(reply));
            break;
        // This pair has no greatest value, so its SetRanking takes only rows and total.
        case TZjFlowsKind::LXZC:
            stores.SetRanking(*kind,
                              ReadRows(reply, QStringLiteral("L2LXZCFINA_DataList"), read(ReadContinuousRow))
                                  .value_or(TStockLXZCFinaItems{}),
                              total);
            break;
        // Covers the ZJLR and LRLD pairs, which share a row type and differ in the list name. The
        // strength list is named like the main-force one, but its rows are read with the net-flow
        // layout.
        default: {
            const QString list = pair == TZjFlowsKind::ZJLR ? QStringLiteral("TTLNETFINA_DataList")
                                                             : QStringLiteral("PERCENTFINA_DataList");
            stores.SetRanking(*kind, ReadRows(reply, list, read(ReadNetFlowRow)).value_or(TStockFinaExItems{}),
                              total, ReadMaxValue(reply));
            break;
        }
        }
        // Set last, so a throw in reading or storing leaves it empty and no notice goes out.
        filled = kind;
    });
    if (filled)
        PostChange(NoticeOf(*filled), FunctionIdOf(*filled));
}

}  // namespace QuoteStore
