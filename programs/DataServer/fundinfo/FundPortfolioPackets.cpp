/*
 * Builds the packets about what a fund holds: its holdings, their changes since the period before,
 * its asset allocation, and the history of one share in it. Each makes the fund's net values first
 * and gets from them the book of a period, whose holdings are then listed. Where periods are
 * compared, holdings are matched by value and their share counts worked out afterwards from the
 * closes of the days. Money stays in whole fen until the rows are filled.
 */
#include "DataServer/fundinfo/FundPages.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/fundinfo/FundHoldings.h"
#include "DataServer/fundinfo/FundPackets.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/MarketType.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// Quarterly reports give the share ratios of the ten largest holdings only;
// the others' ratio cells hold the percent sign alone.
constexpr std::size_t fundHoldingsWithRatios = 10;
// The accounts on show this many days after a quarter's end report that quarter.
constexpr int fundDaysUntilReported = 31;

// The cast comes first so that odd lots survive: 12,345 shares give 1.2345.
double tenThousandShares(qint64 shares)
{
    return double(shares) / 10'000;
}

QString fundRatioText(qint64 shares, qint64 of)
{
    // 1,500 of 200,000 shares give "0.75%". A total of 0 leaves the percent sign alone, the same
    // cell as for a holding outside the first ten.
    return (of > 0 ? QString::number(double(shares) * 100 / double(of), 'f', 2) : QString()) + u'%';
}

qint64 fundTotalSharesAt(const FundContext& fund, const Security& stock, QDate period)
{
    // Looks past the quarter's end so that its report is already out: for 30 June the accounts on
    // show on 31 July are read.
    const std::optional<CompanyAccounts> accounts =
        companyAccounts(fund.market, stock, period.addDays(fundDaysUntilReported));
    // No accounts give 0, which fundRatioText shows as a bare percent sign.
    return accounts ? accounts->totalShares : 0;
}

// The book of a period; every listed period has one, and an empty one stands
// for a period before the first net value.
FundBook fundBookOf(const FundContext& fund, const FundNetValues& values, QDate period)
{
    // The empty book still carries its period, because callers such as fundHoldingChanges read the
    // date from the book.
    FundBook empty;
    empty.period = period;
    return fundBook(fund, values, period).value_or(empty);
}

// A holding's figures in two periods; the shares of a period it was not held
// in are 0.
struct HoldingChange {
    // Also the key by which the two periods are matched, so a stock must be the same Security
    // object in both books.
    const Security* stock = nullptr;
    // Index 0 is the earlier period and 1 the later one, in shares as well; the sort and the rows
    // rely on this order.
    std::array<qint64, 2> value{};   // before, now
    std::array<qint64, 2> shares{};
};

// Merges the holdings of two books into one entry a stock, then turns both values into shares. A
// null before means there is no earlier book.
std::vector<HoldingChange> fundHoldingChanges(const FundContext& fund, const FundBook* before, const FundBook& now)
{
    std::vector<HoldingChange> changes;
    // Holds indexes and not pointers into changes, since push_back may move the entries.
    QHash<const Security*, std::size_t> byStock;
    const auto note = [&](const FundBook& book, std::size_t side) {
        for (const FundHolding& holding : fundHoldingValues(fund, book)) {
            const auto found = byStock.constFind(holding.stock);
            // The size of the vector doubles as the mark for a stock not seen yet, and is the
            // index its new entry will get.
            const std::size_t at = found != byStock.cend() ? *found : changes.size();
            if (at == changes.size()) {
                byStock.insert(holding.stock, at);
                changes.push_back({holding.stock, {}, {}});
            }
            changes[at].value[side] = holding.value;
        }
    };
    // The earlier book goes first, so its stocks lead the list and new ones follow. Without it
    // every value[0] stays 0 and each holding counts as new.
    if (before)
        note(*before, 0);
    note(now, 1);
    // Two dates in any case, so that closes[0] and closes[1] both exist. With no earlier book the
    // present period stands in, and the value on that side is 0.
    const std::vector<QDate> dates{before ? before->period : now.period, now.period};
    for (HoldingChange& change : changes) {
        const std::vector<qint64> closes = stockClosesOn(fund.market, *change.stock, dates);
        for (std::size_t side = 0; side < 2; ++side)
            change.shares[side] = sharesAt(*change.stock, change.value[side], closes[side]);
    }
    return changes;
}

QString holdingChangeKind(const HoldingChange& change)
{
    // The two tests for a value of 0 come first, so that a holding that is new or sold off is not
    // reported as merely increased or reduced. The rest compares shares and not values: 10,000
    // shares in both periods are unchanged even if the price rose.
    if (change.value[0] == 0)
        return QStringLiteral("新增");
    if (change.value[1] == 0)
        return QStringLiteral("清仓");
    if (change.shares[1] == change.shares[0])
        return QStringLiteral("不变");
    return change.shares[1] > change.shares[0] ? QStringLiteral("增持") : QStringLiteral("减持");
}

// A row's label with the member of the book it shows, so that one loop can serve all the items.
struct FundAllocationItem {
    QString name;
    qint64 FundBook::*amount;
};

// The order here is the order of the rows and of the arrays fundAllocationShares returns. A
// further item also needs those arrays and the sum in that function widened.
const std::array<FundAllocationItem, 4> fundAllocationItems{{
    {QStringLiteral("股票"), &FundBook::stocks},
    {QStringLiteral("债券"), &FundBook::bonds},
    {QStringLiteral("银行存款及清算备付金"), &FundBook::cash},
    {QStringLiteral("其他资产净额"), &FundBook::otherNet},
}};

// Each item's share of the net assets in hundredths of a percent, the rounding
// left over given to the largest, so that the shares add up to 100 %.
std::array<qint64, 4> fundAllocationShares(const FundBook& book)
{
    std::array<qint64, 4> shares{};
    std::size_t largest = 0;
    for (std::size_t i = 0; i < fundAllocationItems.size(); ++i) {
        const qint64 amount = book.*(fundAllocationItems[i].amount);
        shares[i] = hundredthsOfPercent(amount, book.netAssets);
        // The strict comparison keeps the first of equal amounts as the largest.
        if (amount > book.*(fundAllocationItems[largest].amount))
            largest = i;
    }
    // Amounts of 3, 3, 3 and 0 out of 9 give 3,333 three times, together 9,999; the missing 1 goes
    // to the first, which becomes 3,334.
    shares[largest] += 10'000 - (shares[0] + shares[1] + shares[2] + shares[3]);
    return shares;
}

QString fundAllocationChange(qint64 before, qint64 now, bool hadBefore)
{
    // An amount that goes from 0 to below 0 is not new but falls through to the comparison and
    // counts as a decrease. Amounts are compared, not their part of the net assets.
    if (!hadBefore || (before == 0 && now > 0))
        return QStringLiteral("新增");
    if (now == before)
        return QStringLiteral("不变");
    return now > before ? QStringLiteral("增加") : QStringLiteral("减少");
}

}  // namespace

QByteArray fundHoldingsPacket(const FundContext& fund, QDate period)
{
    const FundBook book = fundBookOf(fund, FundNetValues::of(fund), period);
    std::vector<QVariantList> rows;
    for (const FundHolding& holding : fundHoldings(fund, book)) {
        // The rows filled so far are the rank of this holding, so ranks 0 to 9 get ratios. This
        // needs fundHoldings to give the largest first. For the others the accounts are not looked
        // up at all.
        const bool ratios = rows.size() < fundHoldingsWithRatios;
        const Security& stock = *holding.stock;
        const QString percentSign = QStringLiteral("%");
        rows.push_back({stock.code, stock.name, tenThousandYuanOfFen(holding.value),
                        percentOf(holding.value, book.netAssets), tenThousandShares(holding.shares),
                        ratios ? fundRatioText(holding.shares, stock.circulatingShares) : percentSign,
                        ratios ? fundRatioText(holding.shares, fundTotalSharesAt(fund, stock, period)) : percentSign});
    }
    return fundTablePacket({{QStringLiteral("代码"), FieldType::String, 6},
                            {QStringLiteral("持仓名称"), FieldType::String},
                            {QStringLiteral("市值(万元)"), FieldType::Float},
                            {QStringLiteral("占净值比例%"), FieldType::Float},
                            {QStringLiteral("持仓数(万股/张)"), FieldType::Float},
                            {QStringLiteral("占流通盘(A股)比例"), FieldType::String},
                            {QStringLiteral("占总股本比例"), FieldType::String}},
                           rows);
}

QByteArray fundHoldingChangesPacket(const FundContext& fund, QDate period)
{
    const FundNetValues values = FundNetValues::of(fund);
    const FundBook now = fundBookOf(fund, values, period);
    const std::optional<QDate> previous = previousPeriod(fundQuarterEnds(fund), period);
    // Calls fundBook itself and not fundBookOf, so that a period without a book stays distinct
    // from an empty one and is passed on as null.
    const std::optional<FundBook> before = previous ? fundBook(fund, values, *previous) : std::nullopt;
    std::vector<HoldingChange> changes = fundHoldingChanges(fund, before ? &*before : nullptr, now);
    // The largest gain in value first, the largest loss last. The stable sort leaves equal changes
    // in the order fundHoldingChanges found them.
    std::stable_sort(changes.begin(), changes.end(), [](const HoldingChange& a, const HoldingChange& b) {
        return a.value[1] - a.value[0] > b.value[1] - b.value[0];
    });
    // Without an earlier book the values before are 0 as well, so hundredthsOfPercent is asked for
    // 0 of 0 and has to cope with that.
    const qint64 netBefore = before ? before->netAssets : 0;
    std::vector<QVariantList> rows;
    for (const HoldingChange& change : changes) {
        const qint64 sharesChange = change.shares[1] - change.shares[0];
        // A holding with no shares before has no base to divide by, so its cell stays empty. From
        // 20,000 to 25,000 shares the change is 5,000 of 20,000, or 25.
        const QVariant changePercent =
            change.shares[0] == 0 ? QVariant() : QVariant(percentOf(sharesChange, change.shares[0]));
        // The last cell subtracts whole hundredths and divides once: 5.12 % after 4.87 % is 512 -
        // 487 = 25, written 0.25.
        rows.push_back({change.stock->code, change.stock->name, holdingChangeKind(change),
                        tenThousandShares(sharesChange), changePercent,
                        tenThousandYuanOfFen(change.value[1] - change.value[0]),
                        double(hundredthsOfPercent(change.value[1], now.netAssets)
                               - hundredthsOfPercent(change.value[0], netBefore))
                            / 100});
    }
    return fundTablePacket({{QStringLiteral("证券代码"), FieldType::String, 6},
                            {QStringLiteral("证券简称"), FieldType::String},
                            {QStringLiteral("变动类型"), FieldType::String},
                            {QStringLiteral("增减变动(万股/张)"), FieldType::Float},
                            {QStringLiteral("增减幅度"), FieldType::Float},
                            {QStringLiteral("市值变动(万元)"), FieldType::Float},
                            {QStringLiteral("净值占比变动"), FieldType::Float}},
                           rows);
}

QByteArray fundAllocationPacket(const FundContext& fund, QDate period)
{
    const FundNetValues values = FundNetValues::of(fund);
    const FundBook now = fundBookOf(fund, values, period);
    const std::optional<QDate> previous = previousPeriod(fundQuarterEnds(fund), period);
    const std::optional<FundBook> before = previous ? fundBook(fund, values, *previous) : std::nullopt;
    // Lets the loop read earlier amounts without a test in each row. It must outlive was, which
    // may refer to it.
    const FundBook none;
    const FundBook& was = before ? *before : none;
    const std::array<qint64, 4> sharesNow = fundAllocationShares(now);
    // With no earlier book these are zeros, so the change shown is the whole present ratio: 6,250
    // now gives 62.5.
    const std::array<qint64, 4> sharesBefore = before ? fundAllocationShares(*before) : std::array<qint64, 4>{};
    std::vector<QVariantList> rows;
    for (std::size_t i = 0; i < fundAllocationItems.size(); ++i) {
        const qint64 amountNow = now.*(fundAllocationItems[i].amount);
        const qint64 amountBefore = was.*(fundAllocationItems[i].amount);
        rows.push_back({fundAllocationItems[i].name, double(sharesNow[i]) / 100, tenThousandYuanOfFen(amountNow),
                        fundAllocationChange(amountBefore, amountNow, before.has_value()),
                        double(sharesNow[i] - sharesBefore[i]) / 100, tenThousandYuanOfFen(amountNow - amountBefore)});
    }
    return fundTablePacket({{QStringLiteral("项目"), FieldType::String},
                            {QStringLiteral("占资产净值比例"), FieldType::Float},
                            {QStringLiteral("总值(万元)"), FieldType::Float},
                            {QStringLiteral("持仓变动"), FieldType::String},
                            {QStringLiteral("占资产净值比例变动"), FieldType::Float},
                            {QStringLiteral("总值变动(万元)"), FieldType::Float}},
                           rows);
}

std::optional<QByteArray> fundStockQuantitiesPacket(const FundContext& fund, QStringView stockCode)
{
    const Security* stock = infoCompany(fund.market, stockCode);
    // Nothing is returned for a code that names no A share. An A share the fund never held gives a
    // table without rows instead.
    if (!stock || !market_type::isAShare(stock->marketType))
        return std::nullopt;
    // Made once and passed to every period's book, as the loop below needs one for each quarter.
    const FundNetValues values = FundNetValues::of(fund);
    std::vector<QDate> held;
    std::vector<qint64> heldValues;
    std::vector<QDate> periods = fundQuarterEnds(fund);
    std::reverse(periods.begin(), periods.end());
    for (const QDate period : periods) {
        for (const FundHolding& holding : fundHoldingValues(fund, fundBookOf(fund, values, period))) {
            // Compares addresses, so the holdings must point to the same Security objects that
            // infoCompany returns.
            if (holding.stock == stock) {
                held.push_back(period);
                heldValues.push_back(holding.value);
            }
        }
    }
    // One call fetches the closes of all the days held. The dates, values and closes are matched
    // by index, so the first two must always grow together.
    const std::vector<qint64> closes = stockClosesOn(fund.market, *stock, held);
    std::vector<QVariantList> rows;
    for (std::size_t i = 0; i < held.size(); ++i)
        rows.push_back({held[i], tenThousandShares(sharesAt(*stock, heldValues[i], closes[i]))});
    return fundTablePacket({{QStringLiteral("日期"), FieldType::DateTime},
                            {QStringLiteral("持仓数(万股/张)"), FieldType::Float}},
                           rows);
}

}  // namespace dataserver
