/*
 * Turns the '|' separated parameter text of the ranking roles into request field sets, and their
 * replies into plain values. The sort requests read their text by position and take an unreadable
 * number as 0, while the requests for related securities throw when the text has no '|' or its
 * date is no number. Where a reply entry carries a market type, it is converted by the function
 * passed in before a code number is built from it. No state is kept here, and the readers fill
 * local containers, so a throw half way hands the caller no partial result.
 */
#include "QuoteStore/rankings/detail/RankingReplies.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/minutes/detail/ReplyValues.h"
#include "QuoteStore/module/detail/StoreNames.h"

#include <QStringList>

#include <stdexcept>

namespace QuoteStore {

namespace {


// A sort parameter that is no unsigned number is sent as 0.
std::uint32_t SortNumber(const QString& text)
{
    bool ok = false;
    // Spaces around the number are dropped. An empty text, a negative number or one past 32 bits
    // fails the conversion and so gives 0.
    const std::uint32_t value = text.trimmed().toUInt(&ok);
    return ok ? value : 0;
}

// Stricter than SortNumber: a text that does not read throws, so a bad date is not passed on as 0.
std::uint32_t RecordDate(const QString& text)
{
    bool ok = false;
    const std::uint32_t value = text.trimmed().toUInt(&ok);
    if (!ok)
        throw std::invalid_argument("record date '" + text.toStdString() + "' is no number");
    return value;
}

// "RecDate|codes" split at the first '|'.
std::pair<QString, QString> DateAndCodes(const QString& params)
{
    const qsizetype bar = params.indexOf(u'|');
    if (bar < 0)
        throw std::invalid_argument("parameter text lacks its codes");
    // Later bars stay in the codes: "5|a|b" gives "5" and "a|b". A text that ends at the bar,
    // "5|", gives empty codes and does not throw here.
    return {params.left(bar), params.mid(bar + 1)};
}

// The code number of a reply entry's "MarketType" and "CodeNum".
int EntryCodeNum(const qpl::TDFieldSet& entry, int marketType)
{
    const QString code = entry.GetAscii(QStringLiteral("CodeNum"));
    const std::optional<int> number = ParseCodeNum(code);
    // The sign needs its own test, because a text such as "-12345" has only six characters and
    // passes the length limit.
    if (!number || code.size() > 6 || *number < 0)
        throw std::invalid_argument("code '" + code.toStdString() + "' is no code");
    return GetIntegratedCodeNum(marketType, code);
}

}  // namespace

qpl::TDFieldSet SortPageRequest(const QString& params, const QString& columnField)
{
    // "8|7|3|X|0|20|1" gives command 8, column 7, PID 3, CID "X", FromPos 0, CurStockCount 20 and
    // UpDown 1. value() returns an empty text past the end of the list, so a short text is no
    // error.
    const QStringList elements = params.split(u'|');
    qpl::TDFieldSet fields;
    fields.AddUInt32(columnField, SortNumber(elements.value(1)));
    fields.AddUInt32(QStringLiteral("PID"), SortNumber(elements.value(2)));
    fields.AddAscii(QStringLiteral("CID"), elements.value(3));
    fields.AddUInt32(QStringLiteral("FromPos"), SortNumber(elements.value(4)));
    fields.AddUInt32(QStringLiteral("CurStockCount"), SortNumber(elements.value(5)));
    fields.AddUInt32(QStringLiteral("UpDown"), SortNumber(elements.value(6)));
    fields.AddUInt32(QStringLiteral("CommandType"), SortNumber(elements.value(0)));
    return fields;
}

qpl::TDFieldSet TypeStockListRequest(const QString& params)
{
    // Elements 0, 4 and 5 are skipped but must keep their places in the text, since UpDown is
    // still read from position 6.
    const QStringList elements = params.split(u'|');
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("ColID"), SortNumber(elements.value(1)));
    fields.AddUInt32(QStringLiteral("PID"), SortNumber(elements.value(2)));
    fields.AddAscii(QStringLiteral("CID"), elements.value(3));
    fields.AddUInt32(QStringLiteral("UpDown"), SortNumber(elements.value(6)));
    return fields;
}

qpl::TDFieldSet RelatedCodesRequest(const QString& params, const TToServerMarketType& toServer)
{
    const auto [date, codes] = DateAndCodes(params);
    qpl::TDFieldSet fields;
    fields.AddUInt32(QStringLiteral("RecDate"), RecordDate(date));
    QPL_REQ_APPParamEvent(fields, codes, level1CodeSequence(), toServer);
    return fields;
}

qpl::TDFieldSet RelatedIndustryRequest(const QString& params, const TToServerMarketType& toServer)
{
    const auto [date, codes] = DateAndCodes(params);
    const std::uint32_t recDate = RecordDate(date);
    qpl::TDFieldSet fields;
    // The added "0|" fills the command's place: "7|k1,k2" is passed on as "0|k1,k2", and the 7
    // goes only into RecDate below.
    QPLAPPParamEvent(fields, QStringLiteral("0|") + codes, level1CodeSequence(), toServer);
    fields.AddUInt32(QStringLiteral("RecDate"), recDate);
    return fields;
}

std::vector<TUpSpeedEntry> ReadUpSpeedList(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal)
{
    const QString listName = QStringLiteral("UpSpeedList");
    std::vector<TUpSpeedEntry> entries;
    if (!reply.IsHasField(listName))
        return entries;
    const qpl::TDSequence list = reply.GetSequence(listName);
    entries.reserve(std::size_t(list.Size()));
    for (const qpl::TDFieldSet& entry : list.entries()) {
        TUpSpeedEntry read;
        read.marketType = toLocal(static_cast<int>(entry.GetUInt32(QStringLiteral("MarketType"))));
        // The market type must be set first, since the code number is built from the local type
        // and not from the server's.
        read.codeNum = EntryCodeNum(entry, read.marketType);
        read.upSpeed = entry.GetInt32(QStringLiteral("UpSpeed"));
        entries.push_back(read);
    }
    return entries;
}

std::optional<TIndustryIndexes> ReadIndustrySortList(const qpl::TDFieldSet& reply, const TToLocalMarketType& toLocal)
{
    const QString listName = QStringLiteral("IndustrySortList");
    // The caller can tell a reply without the list (nullopt) from a list without entries, which
    // gives an empty page.
    if (!reply.IsHasField(listName))
        return std::nullopt;
    const qpl::TDSequence list = reply.GetSequence(listName);
    TIndustryIndexes page;
    page.reserve(std::size_t(list.Size()));
    for (const qpl::TDFieldSet& entry : list.entries()) {
        const int marketType = toLocal(static_cast<int>(entry.GetUInt32(QStringLiteral("MarketType"))));
        // Value-initialised, so a member that is not read below is zero and not left undefined.
        TIndustryIndex industry{};
        industry.CodeNum = EntryCodeNum(entry, marketType);
        industry.NowValue = RequiredSignedSingle(entry, QStringLiteral("NowValue"));
        industry.DeltaPercent = RequiredSignedSingle(entry, QStringLiteral("DeltaPercent"));
        industry.ChangeRate = RequiredSignedSingle(entry, QStringLiteral("ChangeRate"));
        industry.UpSpeed = RequiredSignedSingle(entry, QStringLiteral("UpSpeed"));
        industry.AvePrice = RequiredSignedSingle(entry, QStringLiteral("AvePrice"));
        industry.MarketRatio = RequiredSignedSingle(entry, QStringLiteral("MarketRatio"));
        industry.PE = RequiredSignedSingle(entry, QStringLiteral("PE"));
        industry.UpNum = entry.GetInt32(QStringLiteral("UpNum"));
        industry.DownNum = entry.GetInt32(QStringLiteral("DownNum"));
        industry.SameNum = entry.GetInt32(QStringLiteral("SameNum"));
        page.push_back(industry);
    }
    return page;
}

std::optional<QStringList> ReadTypeStockList(const qpl::TDFieldSet& reply)
{
    const QString listName = QStringLiteral("StockList");
    if (!reply.IsHasField(listName))
        return std::nullopt;
    const qpl::TDSequence list = reply.GetSequence(listName);
    // The texts are kept as they arrive: they are not checked as codes, and duplicates stay in.
    QStringList codes;
    codes.reserve(list.Size());
    for (const qpl::TDFieldSet& entry : list.entries())
        codes << entry.GetAscii(QStringLiteral("CodeNum"));
    return codes;
}

}  // namespace QuoteStore
