/*
 * Fetches the red-green markers of one A share at a time and puts them into its stock object. A
 * send starts three things for the same code: a history request, a subscription that replaces the
 * held one, and a request for a forecast file. Replies and pushes are read into markers and merged
 * into the stock, while the file yields a single forecast marker that is set apart from those.
 * After either, a change notice is posted for the stock's code number. Market types are local
 * inside the module and are converted on the way out and on the way in.
 */
#include "QuoteStore/redgreen/detail/RedGreenFeed.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/markets/detail/MultiMarketFeed.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/quotes/QuoteContext.h"
#include "QuoteStore/wire/detail/FileRoles.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/ClientDataSet.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace QuoteStore {

namespace {

const QString HistoryRole = QStringLiteral("QPL_HQ_REDGREENHIS");
const QString SubscriptionRole = QStringLiteral("QPL_HQ_REDGREEN");
const QString MarkerList = QStringLiteral("RedGreenDataList");

// The names must match HistoryRole and SubscriptionRole, by which the handlers are attached and
// the requests sent. Only the second role is marked for unsubscribing; the history is a single
// request.
const TDataRoleDef RedGreenRoles[] = {
    {.name = "QPL_HQ_REDGREENHIS", .service = "TENDENCY_DIST", .messageId = 67043, .typeName = "REQ_HQ_REDGREENHIS",
     .modelFile = "L1_Dist_TradeTrend.xml"},
    {.name = "QPL_HQ_REDGREEN", .service = "TENDENCY_DIST", .messageId = 67047, .typeName = "SUB_HQ_REDGREEN",
     .modelFile = "L1_Dist_TradeTrend.xml|Dist_Share.xml", .unsubscribe = true},
};


bool IsSixDigits(const QString& code)
{
    // Compares with '0' to '9' and not with QChar::isDigit, which also accepts the digits of other
    // scripts.
    return code.size() == 6 && std::ranges::all_of(code, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Both marker readers pass their code through here, so a marker they return has a six-digit code.
QString SixDigitText(const QString& code)
{
    if (!IsSixDigits(code))
        throw std::invalid_argument("a red-green marker for a code that is none: " + code.toStdString());
    return code;
}

// The request text's market type and code.
struct TRequestParts {
    int marketType;
    QString code;
};

// Takes apart the text that SendRedGreen joins: "2|000001" gives 2 and "000001". The type -1 is
// refused, so it has to be resolved before the text is made. The code itself is not checked here.
TRequestParts SplitRequest(const QString& text)
{
    const QStringList parts = text.split(u'|');
    bool isNumber = false;
    const int marketType = parts.value(0).toInt(&isNumber);
    if (parts.size() != 2 || !isNumber || marketType < 0)
        throw std::invalid_argument("red-green request that is not \"marketType|code\": " + text.toStdString());
    // at(1) is within the list only because the size was checked above.
    return {marketType, parts.at(1)};
}

// The one number that identifies a marker's security, used to compare markers, look up the stock
// and address the change notice.
int CodeNumOf(const TRedGreenTriangle& marker)
{
    return GetIntegratedCodeNum(marker.MarketType, marker.CodeNum);
}


}  // namespace

TRedGreenTriangle ReadRedGreenMarker(const qpl::TDFieldSet& fields, const TToLocalMarketType& toLocal)
{
    TRedGreenTriangle marker;
    marker.CodeNum = SixDigitText(fields.GetAscii(QStringLiteral("CodeNum")));
    const std::uint32_t serverType = fields.GetUInt32(QStringLiteral("MarketType"));
    // Checked before the cast, as a value above 2147483647 does not fit an int and would turn
    // negative.
    if (serverType > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
        throw std::range_error("server market type out of range: " + std::to_string(serverType));
    marker.MarketType = toLocal(static_cast<int>(serverType));
    marker.TriggerPrice = static_cast<float>(fields.GetDecimal(QStringLiteral("TriggerPrice")));
    marker.TriggerVolume = static_cast<float>(GetDecimalOptional(fields, QStringLiteral("TriggerVolume")));
    marker.TriggerDateTime = fields.GetUInt64(QStringLiteral("TriggerDateTime"));
    marker.TradeFlag = fields.GetUInt32(QStringLiteral("TradeFlag"));
    // The condition text is optional; without the field the marker keeps its default.
    if (fields.IsHasField(QStringLiteral("TriggerCondition")))
        marker.TriggerCondition = fields.GetUtf8(QStringLiteral("TriggerCondition"));
    return marker;
}

// Only the first row of the packet counts, and an empty packet gives nullopt. Price and volume are
// not read here, so they keep the defaults of the marker.
std::optional<TRedGreenTriangle> ReadForecastMarker(QByteArrayView packet, const TToLocalMarketType& toLocal,
                                                    int recDate, int lastRecDate)
{
    classlib::ClientDataSet data;
    data.loadFromPacket(packet);
    if (data.isEmpty())
        return std::nullopt;
    data.first();
    TRedGreenTriangle marker;
    marker.CodeNum = SixDigitText(data.fieldByName(QStringLiteral("CodeNum")).asString());
    marker.MarketType = toLocal(data.fieldByName(QStringLiteral("MarketType")).asInteger());
    bool isNumber = false;
    const QString stamp = data.fieldByName(QStringLiteral("TriggerDateTime")).asString();
    marker.TriggerDateTime = stamp.toULongLong(&isNumber);
    if (!isNumber)
        throw std::invalid_argument("a forecast stamp that is no number: " + stamp.toStdString());
    marker.TradeFlag = static_cast<std::uint32_t>(data.fieldByName(QStringLiteral("TradeFlag")).asInteger());
    marker.TriggerCondition = data.fieldByName(QStringLiteral("ForeCont")).asString();
    const std::int64_t day = RedGreenDay(marker.TriggerDateTime);
    // A forecast for neither of the two record days loses its stamp but is still returned. With
    // recDate 20 and lastRecDate 19, a stamp of day 18 becomes 0, while one of day 19 stays.
    if (day != recDate && day != lastRecDate)
        marker.TriggerDateTime = 0;
    return marker;
}

TRedGreenFeed::TRedGreenFeed(TQuoteStore& store)
    : store_(store), forecastFiles_(MakeFileRole(QStringLiteral("ZX_RedGreenFore"))), roles_(RedGreenRoles)
{
    // For each role the first function makes the fields from the request text given to Send, the
    // second takes the reply.
    roles_.Attach(
        HistoryRole, [this](qpl::TDMessage& msg, const QString& params) { msg = HistoryFields(params); },
        [this](const qpl::TDMessage& reply) { OnMarkerHistory(reply); });
    roles_.Attach(
        SubscriptionRole, [this](qpl::TDMessage& msg, const QString& params) { msg = SubscriptionFields(params); },
        [this](const qpl::TDMessage& reply) { OnPushedMarker(reply); });
    // Success and failure share one handler, because OnForecastFile looks only at whether the
    // local file is there. After a failed transfer a copy that is already on disk is still read.
    const auto onFile = [this](auto*, const QString&, const QString& localFile, auto) { OnForecastFile(localFile); };
    forecastFiles_->SetOnReciveAFile(onFile);
    forecastFiles_->SetOnReciveAFileFail(onFile);
}

TRedGreenFeed::~TRedGreenFeed() = default;

// The handlers of the roles and of the file role all capture this feed, so both sources have to be
// stopped.
void TRedGreenFeed::StopEvents()
{
    roles_.StopEvents();
    StopFileRoleEvents(*forecastFiles_);
}

void TRedGreenFeed::SendRedGreen(const QString& code, int marketType)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SendRedGreen"), [&] {
        QString codeText = code;
        // With -1 the code is read as a code number, and the store supplies the market type and
        // the code text for it. Otherwise the two are used as given. A security that is no A share
        // returns before anything is sent, so the held subscription stays.
        if (marketType == -1) {
            const std::optional<int> codeNum = ParseCodeNum(code);
            if (!codeNum || !store_.IsAStock(*codeNum))
                return;
            marketType = store_.GetMarketType(*codeNum);
            codeText = store_.GetCodeCNum(*codeNum);
        } else if (!store_.IsAStock(GetIntegratedCodeNum(marketType, code))) {
            return;
        }
        const QString request = QString::number(marketType) + u'|' + codeText;
        roles_.Send(HistoryRole, request);
        // Ends the held subscription before the new one is sent, so that pushes for the previous
        // code do not go on beside it.
        roles_.Role(SubscriptionRole).Unsubscribe(0);
        roles_.Send(SubscriptionRole, request);
        // The file is named by the integrated code number, not by the code text, so it is built
        // from the resolved type and code.
        const int fileCode = GetIntegratedCodeNum(marketType, codeText);
        forecastFiles_->SendCommand(QStringLiteral("KTLV\\SSJY\\YC\\%1.dat").arg(fileCode), 0, 0);
    });
}

// Ends only the pushes; markers already merged into a stock are not touched.
void TRedGreenFeed::UnsubRedGreen()
{
    roles_.Role(SubscriptionRole).Unsubscribe(0);
}

qpl::TDFieldSet TRedGreenFeed::SubscriptionFields(const QString& text) const
{
    const TRequestParts parts = SplitRequest(text);
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("MarketType"),
                    static_cast<std::uint32_t>(store_.ConvertZORtoQPLMarketType(parts.marketType)));
    entry.AddAscii(QStringLiteral("CodeNum"), parts.code);
    // The subscription takes its codes as a sequence, which here holds a single entry.
    qpl::TDSequence codes;
    codes.AddEntry(entry);
    qpl::TDFieldSet fields;
    fields.AddSequence(QStringLiteral("L1_CodeNumList"), codes);
    fields.AddUInt32(QStringLiteral("CommandID"), 0);
    fields.AddUInt32(QStringLiteral("CommandType"), 0);
    fields.AddUInt32(QStringLiteral("RecDate"), static_cast<std::uint32_t>(store_.GetRecDate()));
    return fields;
}

qpl::TDFieldSet TRedGreenFeed::HistoryFields(const QString& text) const
{
    const TRequestParts parts = SplitRequest(text);
    qpl::TDFieldSet fields;
    // Unlike in the subscription, code and market type stand directly in the request and not in a
    // sequence.
    fields.AddAscii(QStringLiteral("CodeNum"), parts.code);
    fields.AddUInt32(QStringLiteral("MarketType"),
                     static_cast<std::uint32_t>(store_.ConvertZORtoQPLMarketType(parts.marketType)));
    fields.AddUInt32(QStringLiteral("CommandID"), 0);
    fields.AddUInt32(QStringLiteral("BeginDate"), 0);
    fields.AddUInt32(QStringLiteral("EndDate"), 0);
    return fields;
}

int TRedGreenFeed::ToLocalMarketType(int serverType) const
{
    // An unknown server type converts to 0, a Shenzhen type: only a type that
    // converts back to itself names a market.
    const int marketType = store_.ConvertQPLtoZORMarketType(serverType);
    // If the server sends an unknown type 99, it converts to 0, and 0 converts back to another
    // number than 99, so it throws. The server type that really belongs to 0 comes back unchanged
    // and passes.
    if (store_.ConvertZORtoQPLMarketType(marketType) != serverType)
        throw std::range_error("unknown server market type: " + std::to_string(serverType));
    return marketType;
}

void TRedGreenFeed::OnPushedMarker(const qpl::TDFieldSet& reply)
{
    std::optional<TRedGreenTriangle> marker;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_HQ_RedGreenEndDataUpdate"), [&] {
        // A reply with an error code or without a trigger time carries no marker and is passed
        // over without an exception.
        if (reply.GetUInt32(QStringLiteral("ErrCode")) != 0 || !reply.IsHasField(QStringLiteral("TriggerDateTime")))
            return;
        marker = ReadRedGreenMarker(reply, [this](int type) { return ToLocalMarketType(type); });
    });
    if (marker)
        MergeIntoStock({*marker});
}

void TRedGreenFeed::OnMarkerHistory(const qpl::TDFieldSet& reply)
{
    TRedGreenTriangles markers;
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("QPL_HQ_RedGreenHisEndDataUpdate"), [&] {
        if (reply.GetUInt32(QStringLiteral("ErrCode")) != 0 || !reply.IsHasField(MarkerList))
            return;
        const qpl::TDSequence list = reply.GetSequence(MarkerList);
        // Read into a local list first; markers is filled only at the end, so one unreadable entry
        // means that nothing of the reply is merged.
        TRedGreenTriangles read;
        for (const qpl::TDFieldSet& entry : list.entries())
            read.push_back(ReadRedGreenMarker(entry, [this](int type) { return ToLocalMarketType(type); }));
        if (read.empty())
            return;
        // The last entry decides the security, and entries of others are dropped, because
        // MergeIntoStock looks up one stock for the whole list. For entries of A, B, A, B only the
        // two of B remain.
        const int codeNum = CodeNumOf(read.back());
        std::erase_if(read, [codeNum](const TRedGreenTriangle& marker) { return CodeNumOf(marker) != codeNum; });
        markers = std::move(read);
    });
    if (!markers.empty())
        MergeIntoStock(markers);
}

// The list must not be empty and must hold markers of one security, since the code number is taken
// from its last marker.
void TRedGreenFeed::MergeIntoStock(const TRedGreenTriangles& markers)
{
    const int codeNum = CodeNumOf(markers.back());
    // Number 0 is not looked up, and an object that is no TStockData casts to null; in both cases
    // the markers are dropped without a notice.
    const auto stock = codeNum != 0 ? std::dynamic_pointer_cast<TStockData>(store_.StockList.LookUp(codeNum))
                                    : nullptr;
    if (!stock)
        return;
    stock->MergeRedGreenTriangle(markers);
    // Posted after the merge, so that whoever reacts to the notice finds the new markers in the
    // stock.
    PostChange(ZorCommandKey::CKRedGreen, codeNum);
}

void TRedGreenFeed::OnForecastFile(const QString& localFile)
{
    ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("ZX_RedGreenForeReciveAFile"), [&] {
        // This also ends a failed transfer that left no file, without an exception; a file that is
        // there but cannot be read throws below.
        if (!QFileInfo(localFile).isFile())
            return;
        const std::optional<QByteArray> content = DscReceivedContent(localFile, {}, false);
        if (!content)
            throw std::runtime_error("cannot read " + localFile.toStdString());
        const std::optional<TRedGreenTriangle> marker =
            ReadForecastMarker(*content, [this](int type) { return ToLocalMarketType(type); },
                               store_.GetRecDate(), store_.GetLastRecDate());
        if (!marker)
            return;
        // Looked up by market type and code text, where MergeIntoStock uses the integrated number.
        const auto stock = std::dynamic_pointer_cast<TStockData>(
            store_.StockList.LookUp(QString::number(marker->MarketType), marker->CodeNum));
        if (!stock)
            return;
        stock->SetForecastMarker(*marker);
        PostChange(ZorCommandKey::CKRedGreen, CodeNumOf(*marker));
    });
}

}  // namespace QuoteStore
