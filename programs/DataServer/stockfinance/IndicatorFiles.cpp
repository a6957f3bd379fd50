// The financial indicator page's packets: eight groups of indicators, one
// record per report period.
#include "DataServer/stockfinance/StockFinanceKinds.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/files/DateFieldValue.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/DayHistory.h"
#include "DataServer/market/Market.h"
#include "DataServer/stockfinance/CompanyStatements.h"
#include "DataServer/stockfinance/Dividends.h"
#include "DataServer/stockfinance/FinancePackets.h"
#include "DataServer/stockfinance/ReportPeriods.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace dataserver {
// Names of this file alone: the library compiles its files in batches.
namespace indicator_files {
namespace {

using namespace finance_packets;
using classlib::FieldType;

// What the indicators of one report period are taken from: its statements,
// the accounts of the same quarter a year before, the cash dividend paid for
// the year (for a year's end) and the close on the period's last trading day.
// Money is in Currency values of yuan.
struct PeriodFigures {
    // Held by value, since the figures outlive the loop turn of periodFigures that made them. That
    // function fills this struct by position, so the order of the fields is part of the contract.
    CompanyStatements statements;
    CompanyAccounts yearBefore;
    qint64 dividendPerShare = 0;
    qint64 close = 0;  // 0 when the period ended before the market's history

    // Taken from the statements themselves rather than stored again, so ready-made figures and
    // statement items belong to the same report.
    const CompanyAccounts& accounts() const { return statements.accounts(); }
    qint64 item(StatementKind kind, std::string_view code) const { return statements.statement(kind).value(code); }
    qint64 balance(std::string_view code) const { return item(StatementKind::Balance, code); }
    // A Currency value counts ten-thousandths, and dividing by a plain number of shares keeps that
    // scale: 25,000,000 yuan is 250,000,000,000, over 100,000,000 shares 2,500, which is 0.25
    // yuan. The integer division cuts off toward zero, and a company without shares gives 0.
    qint64 perShare(qint64 money) const { return accounts().totalShares == 0 ? 0 : money / accounts().totalShares; }
    // A figure of the year so far as a whole year's.
    qint64 annualised(qint64 money) const { return money * 12 / accounts().reportEnd.month(); }
};

// Indicators are Currency values: a ratio of two figures, or it times 100 for
// a percent; 0, which the page shows as "-", when there is nothing to divide by.
qint64 ratio(qint64 numerator, qint64 denominator)
{
    // Both figures carry the same Currency scale, so it cancels in the quotient and
    // currencyFromDouble puts it back: 30000 over 20000 is 1.5, kept as 15000. Dividing the
    // integers directly would lose the fraction.
    return denominator == 0 ? 0 : classlib::currencyFromDouble(double(numerator) / double(denominator));
}

qint64 percent(qint64 numerator, qint64 denominator)
{
    // Multiplying by 100.0 first makes the product a double, so large sums of money don't overflow
    // qint64. For example 5000 over 20000 gives 25, a quarter as a percent.
    return denominator == 0 ? 0 : classlib::currencyFromDouble(100.0 * double(numerator) / double(denominator));
}

// Divides by the size of the earlier figure, not by the figure itself, so the sign tells the
// direction even after a loss: from -2 to 1 is 3 over 2, a growth of 150 percent, where dividing
// by -2 would show a fall. An earlier figure of 0 gives 0 through percent.
qint64 growth(qint64 now, qint64 before)
{
    return percent(now - before, std::llabs(before));
}

qint64 liabilities(const PeriodFigures& f)
{
    return f.balance("TotalLiabilities");
}

// One column of a group: its heading and the function that works out its value. The lambdas in the
// tables capture nothing, which lets them turn into plain function pointers and the tables be
// constexpr; whatever an indicator needs has to come in through PeriodFigures.
struct Indicator {
    const char16_t* name;
    // The result goes unchanged into a Currency field, so it has to be scaled already, as ratio
    // and percent return it.
    qint64 (*value)(const PeriodFigures& f);
};

// The order of a table's entries is the order of the packet's columns after the date, here and in
// the tables below.
constexpr Indicator perShareIndicators[] = {
    {u"每股收益(元)", [](const PeriodFigures& f) { return f.accounts().eps; }},
    {u"扣除非经常性损益每股收益(元)",
     [](const PeriodFigures& f) {
         // Net result outside operations; it is negative when the expenses exceed the income, and
         // taking it off then raises the profit.
         const qint64 nonOperating = f.item(StatementKind::Profit, "NonOperatingIncome")
                                     - f.item(StatementKind::Profit, "NonOperatingExpenses");
         // Three quarters of the net non-operating result come off the profit before it is spread
         // over the shares: a profit of 100 with 20 from outside operations leaves 100 - 15 = 85.
         // Multiplying before dividing keeps the rounding to less than one unit.
         return f.perShare(f.accounts().netProfit - nonOperating * 3 / 4);
     }},
    {u"每股净资产(元)", [](const PeriodFigures& f) { return f.accounts().netAssetPerShare; }},
    {u"每股资本公积金(元)", [](const PeriodFigures& f) { return f.accounts().accumulationFundPerShare; }},
    {u"每股未分配利润(元)", [](const PeriodFigures& f) { return f.accounts().undividedProfitPerShare; }},
    {u"每股经营活动产生的现金流量净额(元)", [](const PeriodFigures& f) { return f.accounts().operatingCashFlowPerShare; }},
    {u"每股营业收入(元)", [](const PeriodFigures& f) { return f.perShare(f.accounts().operatingIncome); }},
    {u"每股现金流量净额(元)",
     [](const PeriodFigures& f) { return f.perShare(f.item(StatementKind::CashFlow, "NetIncreaseInCash")); }},
};

// The first four are read ready-made from the accounts; the last two are worked out here from
// income and profit.
constexpr Indicator profitabilityIndicators[] = {
    {u"净资产收益率(%)", [](const PeriodFigures& f) { return f.accounts().returnOnEquity; }},
    {u"总资产净利率(%)", [](const PeriodFigures& f) { return f.accounts().returnOnAssets; }},
    {u"销售毛利率(%)", [](const PeriodFigures& f) { return f.accounts().grossMargin; }},
    {u"营业利润率(%)", [](const PeriodFigures& f) { return f.accounts().operatingMargin; }},
    {u"销售净利率(%)", [](const PeriodFigures& f) { return percent(f.accounts().netProfit, f.accounts().operatingIncome); }},
    {u"成本费用利润率(%)",
     [](const PeriodFigures& f) {
         // What lies between operating income and operating profit counts as the costs. With an
         // income of 500 and an operating profit of 100 the costs are 400, so a total profit of
         // 120 shows as 30 percent.
         const qint64 costs = f.accounts().operatingIncome - f.item(StatementKind::Profit, "OperatingProfit");
         return percent(f.accounts().totalProfit, costs);
     }},
};

constexpr Indicator solvencyIndicators[] = {
    {u"流动比率", [](const PeriodFigures& f) { return f.accounts().currentRatio; }},
    {u"速动比率", [](const PeriodFigures& f) { return f.accounts().quickRatio; }},
    {u"现金比率(%)",
     [](const PeriodFigures& f) {
         // Financial companies keep their cash under another balance sheet item than the others,
         // so the code to look up depends on the form of the statements.
         return percent(f.balance(cashItemCode(f.statements.financial())), f.balance("TotalCurrentLiabilities"));
     }},
    {u"资产负债率(%)", [](const PeriodFigures& f) { return f.accounts().debtToAssets; }},
    {u"产权比率(%)", [](const PeriodFigures& f) { return percent(liabilities(f), f.balance("TotalEquity")); }},
    {u"利息保障倍数",
     [](const PeriodFigures& f) {
         // Financial expenses stand in for the interest. They have already been deducted from the
         // total profit, so they are added back before dividing: a profit of 90 with 10 of
         // interest covers it 10 times. Without any interest the ratio is 0.
         const qint64 interest = f.item(StatementKind::Profit, "FinancialExpenses");
         return ratio(f.accounts().totalProfit + interest, interest);
     }},
};

// The last three compare with yearBefore, the same quarter one year earlier, so that figures
// running from the start of the year cover equally long stretches. The first two come from the
// accounts as they stand.
constexpr Indicator growthIndicators[] = {
    {u"主营业务收入增长率(%)", [](const PeriodFigures& f) { return f.accounts().mainIncomeGrowth; }},
    {u"净利润增长率(%)", [](const PeriodFigures& f) { return f.accounts().netProfitGrowth; }},
    {u"总资产增长率(%)", [](const PeriodFigures& f) { return growth(f.accounts().totalAssets, f.yearBefore.totalAssets); }},
    {u"净资产增长率(%)",
     [](const PeriodFigures& f) { return growth(f.accounts().shareholdersEquity, f.yearBefore.shareholdersEquity); }},
    {u"每股收益增长率(%)", [](const PeriodFigures& f) { return growth(f.accounts().eps, f.yearBefore.eps); }},
};

// The income and costs are those of the year so far, not annualised, over the balance at the
// period's end. The values therefore build up from the March period to the December one.
constexpr Indicator operationIndicators[] = {
    {u"总资产周转率(次)",
     [](const PeriodFigures& f) { return ratio(f.accounts().operatingIncome, f.accounts().totalAssets); }},
    {u"应收账款周转率(次)",
     [](const PeriodFigures& f) { return ratio(f.accounts().operatingIncome, f.balance("AccountsReceivable")); }},
    {u"存货周转率(次)",
     [](const PeriodFigures& f) {
         // Stock turns over at cost, so this one divides the operating costs where its neighbours
         // divide the income.
         return ratio(f.item(StatementKind::Profit, "OperatingCosts"), f.balance("Inventories"));
     }},
    {u"流动资产周转率(次)",
     [](const PeriodFigures& f) { return ratio(f.accounts().operatingIncome, f.balance("TotalCurrentAssets")); }},
    {u"固定资产周转率(次)",
     [](const PeriodFigures& f) { return ratio(f.accounts().operatingIncome, f.balance("FixedAssets")); }},
    {u"股东权益周转率(次)",
     [](const PeriodFigures& f) { return ratio(f.accounts().operatingIncome, f.accounts().shareholdersEquity); }},
};

// Dividends are decided for whole years: the other periods have none.
constexpr Indicator dividendIndicators[] = {
    {u"每股股利(元)", [](const PeriodFigures& f) { return f.dividendPerShare; }},
    {u"股利支付率(%)", [](const PeriodFigures& f) { return percent(f.dividendPerShare, f.accounts().eps); }},
    {u"留存盈余比率(%)",
     [](const PeriodFigures& f) {
         // The other periods carry a dividend of 0, which would show as 100 percent retained; they
         // get 0 instead. At a year's end, earnings of 1.00 and a dividend of 0.30 a share give 70
         // percent.
         const bool yearEnd = f.accounts().reportEnd.month() == 12;
         return yearEnd ? percent(f.accounts().eps - f.dividendPerShare, f.accounts().eps) : 0;
     }},
    {u"股息率(%)", [](const PeriodFigures& f) { return percent(f.dividendPerShare, f.close); }},
};

// The debt to assets ratio also stands among the solvency indicators; both entries read the same
// account figure, so the two pages agree.
constexpr Indicator capitalStructureIndicators[] = {
    {u"股东权益比率(%)", [](const PeriodFigures& f) { return f.accounts().equityToAssets; }},
    {u"资产负债率(%)", [](const PeriodFigures& f) { return f.accounts().debtToAssets; }},
    {u"长期负债比率(%)",
     [](const PeriodFigures& f) { return percent(f.balance("TotalNonCurrentLiabilities"), f.accounts().totalAssets); }},
    {u"流动负债占总负债比率(%)",
     [](const PeriodFigures& f) { return percent(f.balance("TotalCurrentLiabilities"), liabilities(f)); }},
    {u"固定资产比率(%)", [](const PeriodFigures& f) { return percent(f.balance("FixedAssets"), f.accounts().totalAssets); }},
    {u"股东权益与固定资产比率(%)",
     [](const PeriodFigures& f) { return percent(f.accounts().shareholdersEquity, f.balance("FixedAssets")); }},
};

// The period's last close against the year's figures a share; a loss or an
// operating cash outflow makes its ratio negative.
constexpr Indicator priceIndicators[] = {
    {u"市盈率", [](const PeriodFigures& f) { return ratio(f.close, annualisedEps(f.accounts())); }},
    {u"市净率", [](const PeriodFigures& f) { return ratio(f.close, f.accounts().netAssetPerShare); }},
    {u"市销率",
     [](const PeriodFigures& f) { return ratio(f.close, f.annualised(f.perShare(f.accounts().operatingIncome))); }},
    {u"市现率",
     [](const PeriodFigures& f) { return ratio(f.close, f.annualised(f.accounts().operatingCashFlowPerShare)); }},
};

// A page's caption with a view of its table. The span owns nothing, so the table has to live as
// long as the group, which the tables of this namespace do.
struct IndicatorGroup {
    const char16_t* caption;
    std::span<const Indicator> indicators;
};

// The makers keep references to these elements, so the array has to stay at namespace scope. Each
// caption is also the name its packet is requested by.
const IndicatorGroup indicatorGroups[] = {
    {u"每股指标", perShareIndicators},       {u"盈利能力", profitabilityIndicators},
    {u"偿债能力", solvencyIndicators},       {u"增长能力", growthIndicators},
    {u"运营能力", operationIndicators},      {u"分红能力", dividendIndicators},
    {u"资本结构", capitalStructureIndicators}, {u"价格比率", priceIndicators},
};

// The close of the last trading day of each period, newest period first, as
// Currency values of yuan; 0 before the history's first day.
std::vector<qint64> periodCloses(const Market& market, const Security& company, const std::vector<QDate>& periods)
{
    // One history, made for the newest period, serves the older periods too. Taking front() means
    // the caller must pass at least one period, with the newest first.
    const DayHistory history = DayHistory::make(company, periods.front(), market.seed(), market.calendar());
    const std::vector<DayBar>& days = history.days();
    std::vector<qint64> closes;
    for (const QDate period : periods) {
        // Finds the first bar dated after the period, so the one before it is the last trading day
        // on or before the period's end. For a period ending on Sunday 30 June, that is the bar of
        // Friday the 28th if the market traded then. The search relies on the bars being in date
        // order.
        const auto after = std::upper_bound(days.begin(), days.end(), period,
                                            [](QDate day, const DayBar& bar) { return day < bar.date; });
        // When even the first bar is later than the period there is no bar before it, and
        // std::prev must not be called.
        closes.push_back(after == days.begin() ? 0 : currencyOfTicks(company, std::prev(after)->close));
    }
    return closes;
}

// Gathers the figures of all periods or of none: one period without statements or without the
// accounts of the year before empties the whole result, and the page then gets a packet with its
// columns but no records.
std::vector<PeriodFigures> periodFigures(const Market& market, const Security& company, QDate tradingDay)
{
    const std::vector<QDate> periods = financePeriods(tradingDay);
    const std::vector<qint64> closes = periodCloses(market, company, periods);
    std::vector<PeriodFigures> figures;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const QDate period = periods[i];
        std::optional<CompanyStatements> statements = CompanyStatements::make(market, company, period);
        // Going back a year from a quarter's end lands on a quarter's end again, as none of them
        // falls on 29 February.
        const std::optional<CompanyAccounts> yearBefore = reportedAccounts(market, company, period.addYears(-1));
        if (!statements || !yearBefore)
            return {};
        // A year's dividend is paid in the year after it: for 31 December 2023 the search runs
        // from 1 January to 31 December 2024, cut short at the trading day so that no later
        // payment shows.
        const qint64 dividend =
            period.month() == 12
                ? cashDividendsBetween(market, company, period.addDays(1), std::min(period.addYears(1), tradingDay))
                : 0;
        // The statements are moved, so nothing may read them after this line. closes has one entry
        // per period in the same order, which makes the index i fit both.
        figures.push_back({std::move(*statements), *yearBefore, dividend, closes[i]});
    }
    return figures;
}

// <group caption>\<code>: a record per period, newest first: the period's
// end, then each indicator, named as the page shows it.
InfoMaker groupMaker(const IndicatorGroup& group)
{
    // The group is captured by reference and used long after groupMaker returns, so only groups of
    // static storage may be passed in.
    return [&group](const Market& market, const InfoRequest& request) -> std::optional<QByteArray> {
        if (request.items.size() != 1)
            return std::nullopt;
        const Security* company = infoCompany(market, request.items[0]);
        if (!company)
            return std::nullopt;
        // Columns and values are built by the same walk over group.indicators, which keeps each
        // value under its heading.
        QList<classlib::FieldDef> fields{field(QStringLiteral("截止日期"), FieldType::DateTime)};
        for (const Indicator& indicator : group.indicators)
            fields << field(QString::fromUtf16(indicator.name), FieldType::Currency);
        std::vector<QVariantList> rows;
        for (const PeriodFigures& figures : periodFigures(market, *company, request.tradingDay)) {
            QVariantList row{dateFieldValue(figures.accounts().reportEnd)};
            for (const Indicator& indicator : group.indicators)
                row << indicator.value(figures);
            rows.push_back(std::move(row));
        }
        return packet(std::move(fields), std::move(rows));
    };
}

}  // namespace
}  // namespace indicator_files

void addIndicatorKinds(InfoKinds& kinds)
{
    using namespace indicator_files;
    // The loop variable has to be a reference: a copy would die with each turn and leave its maker
    // pointing at nothing.
    for (const IndicatorGroup& group : indicatorGroups)
        kinds.add(QString::fromUtf16(group.caption), groupMaker(group));
}

}  // namespace dataserver
