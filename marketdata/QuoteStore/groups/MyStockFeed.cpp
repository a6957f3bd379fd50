/*
 * Asks the server for its copy of the OptionalStock group and sends it additions and deletions
 * through three named message roles. Callers pass comma-separated parameter texts; the builder
 * attached to each role turns such a text into the fields of its request. A list reply is first
 * read completely into a TServerStockList, and only a list that was read without an error is
 * applied to the local group and announced to the rest of the program. Replies to additions and
 * deletions change nothing here.
 */
#include "QuoteStore/groups/detail/MyStockFeed.h"

#include "QuoteStore/groups/GroupLines.h"
#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/QuoteContext.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "qpl/FieldSet.h"

#include <QStringList>

#include <stdexcept>

namespace QuoteStore {
namespace {


// The same three texts stand in MyStockRoles, so a name changed here has to change there too.
const QString ListRole = QStringLiteral("QPL_MystockList");
const QString AddRole = QStringLiteral("QPL_AddMyStockList");
const QString DeleteRole = QStringLiteral("QPL_DeleteMyStockList");

const TDataRoleDef MyStockRoles[] = {
    {.name = "QPL_MystockList", .service = "IMDATA_DIST", .messageId = 19009, .typeName = "GetStockList",
     .modelFile = "IMSVC.xml"},
    {.name = "QPL_AddMyStockList", .service = "IMDATA_DIST", .messageId = 19005, .typeName = "AddStockInfo",
     .modelFile = "imsvc.xml"},
    {.name = "QPL_DeleteMyStockList", .service = "IMDATA_DIST", .messageId = 19007, .typeName = "DelStockInfo",
     .modelFile = "imsvc.xml"},
};

// Blanks around the number are allowed, so " 15 " gives 15. Empty, negative or too large text
// gives 0, which cannot be told from a real 0 afterwards.
std::uint32_t UInt32Of(const QString& text)
{
    bool isNumber = false;
    const std::uint32_t value = text.trimmed().toUInt(&isNumber);
    return isNumber ? value : 0;
}

// The value read is not used. The read is made for its failure, which RunGuarded handles under the
// name of the given routine.
void ReadErrno(const qpl::TDFieldSet& reply, const QString& routine)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), routine, [&] { reply.GetUInt32(QStringLiteral("Errno")); });
}

QString DebugListLine(std::uint32_t stockNum, const std::vector<int>& codeNums)
{
    QString line = QStringLiteral("自选股列表:StockNum:") + QString::number(stockNum);
    for (int codeNum : codeNums)
        line += u',' + QString::number(codeNum);
    return line;
}

}  // namespace

TMyStockFeed::TMyStockFeed(TQuoteStore& store) : store_(store), roles_(MyStockRoles)
{
    // The list request is built from its text alone, while both change requests need store_ to
    // convert the market type and therefore capture this.
    roles_.Attach(
        ListRole, [](qpl::TDMessage& msg, const QString& params) { msg = ListRequestFields(params); },
        [this](const qpl::TDMessage& reply) { OnListReply(reply); });
    roles_.Attach(
        AddRole, [this](qpl::TDMessage& msg, const QString& params) { msg = ChangeRequestFields(params); },
        [](const qpl::TDMessage& reply) { ReadErrno(reply, QStringLiteral("QPL_AddMyStockListEndDataUpdate")); });
    roles_.Attach(
        DeleteRole, [this](qpl::TDMessage& msg, const QString& params) { msg = ChangeRequestFields(params); },
        [](const qpl::TDMessage& reply) { ReadErrno(reply, QStringLiteral("QPL_DeleteMyStockListEndDataUpdate")); });
}

void TMyStockFeed::StopEvents()
{
    roles_.StopEvents();
}

void TMyStockFeed::SendMystockList(const QString& params)
{
    roles_.Send(ListRole, params);
}

void TMyStockFeed::SendAddMyStock(const QString& params)
{
    roles_.Send(AddRole, params);
}

void TMyStockFeed::SendDeleteMyStock(const QString& params)
{
    roles_.Send(DeleteRole, params);
}

// The order of the names is the order of the values in the text. Values missing at the end become
// 0: "8001,1" gives UIN 8001, GroupID 1, MainCmd 0 and SubCmd 0.
qpl::TDFieldSet TMyStockFeed::ListRequestFields(const QString& text)
{
    const QStringList values = text.split(u',');
    qpl::TDFieldSet fields;
    int at = 0;
    for (const char* name : {"UIN", "GroupID", "MainCmd", "SubCmd"})
        fields.AddUInt32(QString::fromLatin1(name), UInt32Of(values.value(at++)));
    return fields;
}

// The positions differ from the list request: code and market type come second and third, so
// GroupID is value 3 here and value 1 there.
qpl::TDFieldSet TMyStockFeed::ChangeRequestFields(const QString& text) const
{
    const QStringList values = text.split(u',');
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("UIN"), UInt32Of(values.value(0)));
    fields.AddAscii(QStringLiteral("StockCode"), values.value(1));
    // The text carries the module's own market type; the message needs the server's, so the number
    // is converted on the way out and back again in ReadServerList.
    const int marketType = static_cast<int>(UInt32Of(values.value(2)));
    fields.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(store_.ConvertZORtoQPLMarketType(marketType)));
    fields.AddUInt32(QStringLiteral("GroupID"), UInt32Of(values.value(3)));
    fields.AddUInt32(QStringLiteral("MainCmd"), UInt32Of(values.value(4)));
    fields.AddUInt32(QStringLiteral("SubCmd"), UInt32Of(values.value(5)));
    return fields;
}

std::optional<TServerStockList> TMyStockFeed::ReadServerList(const qpl::TDFieldSet& reply) const
{
    if (reply.GetUInt32(QStringLiteral("Errno")) != 0)
        return std::nullopt;
    TServerStockList list;
    list.StockNum = reply.GetUInt32(QStringLiteral("StockNum"));
    // CodeNums stays absent here, which OnListReply treats as nothing to do. A CodeList without
    // entries gives an empty vector instead, and that still posts the change.
    if (!reply.IsHasField(QStringLiteral("CodeList")))
        return list;
    const qpl::TDSequence entries = reply.GetSequence(QStringLiteral("CodeList"));
    // Fewer entries than announced are accepted: with StockNum 3, two entries pass and four throw.
    if (static_cast<std::uint32_t>(entries.Size()) > list.StockNum)
        throw std::range_error("more list entries than StockNum");
    std::vector<int> codeNums;
    for (const qpl::TDFieldSet& entry : entries.entries()) {
        const int serverType = static_cast<int>(entry.GetUInt32(QStringLiteral("MarketType")));
        const QString code = entry.GetAscii(QStringLiteral("StockCode"));
        const int codeNum = CodeNumOfServerListCode(code, store_.ConvertQPLtoZORMarketType(serverType));
        // One unusable code rejects the whole list, because a shortened list would overwrite the
        // local group and drop securities from it.
        if (codeNum == 0)
            throw std::invalid_argument("list entry with a code that is none: " + code.toStdString());
        codeNums.push_back(codeNum);
    }
    list.CodeNums = std::move(codeNums);
    return list;
}

void TMyStockFeed::OnListReply(const qpl::TDFieldSet& reply)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_MystockListEndDataUpdate"), [&] {
        const std::optional<TServerStockList> list = ReadServerList(reply);
        if (!list || !list->CodeNums)
            return;
        // An empty list leaves the local group and the stored server codes as they were; only the
        // change below is posted.
        if (!list->CodeNums->empty()) {
            TStockGroup& group = store_.StockGroup();
            group.SetServerCodes(*list->CodeNums);
            // Passing false keeps the codes from being sent back to the server they came from. The
            // save may leave out codes the store does not know, while SetServerCodes has taken the
            // full list.
            group.SaveOneGroup(TStockGroup::OptionalStock, *list->CodeNums, false);
            ZorPlugInterface::WriteDebug(DebugListLine(list->StockNum, *list->CodeNums));
        }
        PostChange(ZorCommandKey::CKMyStock, static_cast<std::int32_t>(list->StockNum));
    });
}

}  // namespace QuoteStore
