/*
 * Makes a fund's balance sheet, profit statement and indicators for one period out of its book and
 * net values. Amounts stay whole hundredths of a yuan until a record is written. The profit
 * statement and the indicators both take their income from fundIncome, which starts from the
 * profit and works back to the items, so the two agree. The random parts come from streams keyed
 * by fund, topic and period, which makes a repeated request give the same figures.
 */
#include "DataServer/fundinfo/FundStatements.h"

#include <QtMath>

#include <cmath>
#include <numeric>

namespace dataserver {
namespace {

// The product is formed in 128 bits because an amount times a rate may not fit 64. The division
// drops the fraction towards zero, also for negative amounts, and the denominator must not be
// zero.
qint64 fundPartOf(qint64 amount, qint64 numerator, qint64 denominator)
{
    return qint64(static_cast<__int128>(amount) * numerator / denominator);
}

// A yearly rate in hundredths of a percent of an amount, for the months of
// the year up to the period's end.
qint64 fundYearToDate(qint64 amount, qint64 rate, QDate period)
{
    // A rate of 150 for a period ending in June takes 150 * 6 / 120,000 of the amount: 1,000,000
    // becomes 7,500. The whole month of the period's end counts, whatever its day.
    return fundPartOf(amount, rate * period.month(), 10'000 * 12);
}

// An amount split by drawn weights into parts that add up to it.
std::vector<qint64> fundSplitByWeights(qint64 amount, std::size_t parts, SeededDraws& draws)
{
    std::vector<qint64> weights;
    // Weights start at 1, so their total cannot be zero as long as there is at least one part.
    for (std::size_t i = 0; i < parts; ++i)
        weights.push_back(draws.within(1, 100));
    const qint64 total = std::accumulate(weights.begin(), weights.end(), qint64(0));
    std::vector<qint64> split;
    for (const qint64 weight : weights)
        split.push_back(fundPartOf(amount, weight, total));
    // The last part takes what the divisions dropped: 100 split by equal weights in three gives
    // 33, 33 and 34. Without this the rows of the balance sheet would miss their totals.
    split.back() += amount - std::accumulate(split.begin(), split.end(), qint64(0));
    return split;
}

// Rounds halves away from zero: 1.23456 to 4 decimals goes through 12345.6 and 12346 to 1.2346.
double fundRounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Yuan per unit from hundredths of a yuan, to the ten-thousandth.
double fundYuanPerUnit(qint64 fen, qint64 units)
{
    // A fund without units gets 0 instead of a division by zero. 12,346 hundredths over 1,000
    // units are 0.12346, shown as 0.1235.
    return units == 0 ? 0 : fundRounded(double(fen) / 100 / double(units), 4);
}

// The units' capital at the issue price (实收基金).
qint64 fundPaidInCapital(const FundNetValues& values, const FundBook& book)
{
    // The issue price is in ten-thousandths of a yuan, so dividing by 100 gives hundredths:
    // 1,000,000 units at 10,000 make 100,000,000, or 1,000,000 yuan. Dividing by the splits
    // restates the price for today's units; after a split in two each carries 5,000.
    return qRound64(double(book.units) * double(fundIssuePrice(values)) / book.close.splits / 100);
}

// The income of the year up to a period's end, in hundredths of a yuan. The methods derive the
// totals from the fields, so the totals cannot drift from the items. With a profit of 1,000, of
// which 300 unrealised, and expenses of 50, the net income is 700 and the income 750.
struct FundIncome {
    // What is left of the income after the other items; it may be negative.
    qint64 stockSpread = 0;
    qint64 bondSpread = 0;
    qint64 dividendIncome = 0;
    qint64 bondInterest = 0;
    qint64 depositInterest = 0;
    qint64 otherIncome = 0;
    qint64 managementFee = 0;
    qint64 custodyFee = 0;
    qint64 salesServiceFee = 0;
    qint64 tradingFee = 0;
    qint64 otherFee = 0;
    qint64 profit = 0;       // 经营业绩
    qint64 unrealised = 0;   // of the profit
    qint64 distributed = 0;  // the dividends paid in the year
    qint64 undistributedAtEnd = 0;

    qint64 expenses() const { return managementFee + custodyFee + salesServiceFee + tradingFee + otherFee; }
    qint64 netIncome() const { return profit - unrealised; }
    qint64 income() const { return netIncome() + expenses(); }
    qint64 distributable() const { return undistributedAtEnd + distributed; }
    // Worked back from the closing balance, not read from the year before: opening plus net income
    // less dividends paid gives the closing amount.
    qint64 undistributedAtStart() const { return distributable() - netIncome(); }
};

// The dividends a unit was paid in the period's year up to its end, in
// ten-thousandths of a yuan.
qint64 fundDividendPerUnitInYear(const FundContext& fund, const FundBook& book)
{
    qint64 perUnit = 0;
    for (const FundDividend& dividend : fundDividends(fund)) {
        // A dividend whose ex-day is the period's last day still counts.
        if (dividend.exDay.year() == book.period.year() && dividend.exDay <= book.period)
            perUnit += dividend.perUnit;
    }
    return perUnit;
}

// Fixes the profit first, then draws the unrealised part and the rates, and lets the stock spread
// absorb the difference. The draws run one after another from one stream, so a new one belongs
// after the last to leave the existing figures alone.
FundIncome fundIncome(const FundContext& fund, const FundNetValues& values, const FundBook& book)
{
    const QDate period = book.period;
    const FundDay& start = values.yearStart(period);
    SeededDraws draws(fundDrawSeed(fund, FundTopic::Income, period.toJulianDay()));
    FundIncome income;
    // The accumulated value's gain since the year's start is applied to the units at the period's
    // end. A rise from 10,000 to 10,500 on 1,000,000 unsplit units gives 5,000,000 hundredths, or
    // 50,000 yuan.
    income.profit = qRound64(double(book.units) * double(book.close.accumulated - start.accumulated)
                             / book.close.splits / 100);
    // A negative percentage means that more was realised than the profit shows.
    const qint64 unrealisedPercent = draws.within(-30, 60);
    income.unrealised = fundPartOf(income.profit, unrealisedPercent, 100);
    // Fees and yields are taken on the balances at the period's end, not on an average over the
    // year.
    income.managementFee = fundYearToDate(book.netAssets, fund.profile.managementFee, period);
    income.custodyFee = fundYearToDate(book.netAssets, fund.profile.custodyFee, period);
    income.salesServiceFee = fundYearToDate(book.netAssets, fund.profile.salesServiceFee, period);
    const qint64 tradingRate = draws.within(5, 30);
    income.tradingFee = fundYearToDate(book.netAssets, tradingRate, period);
    const qint64 otherFeeRate = draws.within(1, 5);
    income.otherFee = fundYearToDate(book.netAssets, otherFeeRate, period);
    const qint64 dividendRate = draws.within(50, 200);
    income.dividendIncome = fundYearToDate(book.stocks, dividendRate, period);
    const qint64 bondRate = draws.within(250, 400);
    income.bondInterest = fundYearToDate(book.bonds, bondRate, period);
    const qint64 depositRate = draws.within(35, 150);
    income.depositInterest = fundYearToDate(book.cash, depositRate, period);
    const qint64 otherRate = draws.within(0, 5);
    income.otherIncome = fundYearToDate(book.netAssets, otherRate, period);
    const qint64 bondSpreadRate = draws.within(-100, 200);
    income.bondSpread = fundYearToDate(book.bonds, bondSpreadRate, period);
    // Has to follow all the other items: income() adds up the profit, the unrealised part and the
    // five expenses, and a field not yet set would count as zero. Closing the sum here makes the
    // six income items add up exactly.
    income.stockSpread = income.income() - income.bondSpread - income.dividendIncome - income.bondInterest
                         - income.depositInterest - income.otherIncome;
    // Ten-thousandths of a yuan times units, over 100, are hundredths: 500 on 1,000,000 units pay
    // 5,000,000. The units are those at the period's end.
    income.distributed = fundPartOf(book.units, fundDividendPerUnitInYear(fund, book), 100);
    // The same subtraction as in the balance sheet, so both show one figure. It is negative when
    // the net assets are below the paid-in capital.
    income.undistributedAtEnd = book.netAssets - fundPaidInCapital(values, book);
    return income;
}

struct FundNamedAmount {
    const char16_t* name;
    qint64 fen;
};

// Keeps the order of the list, which is the order of the report. Names must be zero-terminated, as
// literals are.
FundRecord fundYuanRecord(std::initializer_list<FundNamedAmount> amounts)
{
    FundRecord record;
    for (const FundNamedAmount& amount : amounts)
        record.push_back({QString::fromUtf16(amount.name), yuanOfFen(amount.fen)});
    return record;
}

FundField fundGroupField(const char16_t* name)
{
    return {QString::fromUtf16(name), QString()};
}

FundField fundYuanField(const char16_t* name, qint64 fen)
{
    return {QString::fromUtf16(name), yuanOfFen(fen)};
}

// Stores the value as given; the caller does any rounding.
FundField fundNumberField(const char16_t* name, double value)
{
    return {QString::fromUtf16(name), value};
}

}  // namespace

qint64 fundIssuePrice(const FundNetValues& values)
{
    // Adding 5 before the whole division rounds to the nearest ten: 10,234 becomes 10,230 and
    // 10,235 becomes 10,240. Without any net value the price is one unit of the scale.
    return values.days().empty() ? unitValueScale : (values.days().front().unitValue + 5) / 10 * 10;
}

FundRecord fundBalanceSheet(const FundContext& fund, const FundNetValues& values, const FundBook& book)
{
    SeededDraws draws(fundDrawSeed(fund, FundTopic::Balance, book.period.toJulianDay()));
    const qint64 depositsPerMille = draws.within(850, 980);
    // Deposits are 85% to 98% of the cash. The settlement reserve is the rest by subtraction, so
    // the two rows always add up to the book's cash.
    const qint64 deposits = fundPartOf(book.cash, depositsPerMille, 1000);
    // The book holds the other assets net of the liabilities, so these are added back before the
    // split. This draw comes before the one for the liabilities, and swapping them would change
    // both.
    const std::vector<qint64> other = fundSplitByWeights(book.otherNet + book.liabilities, 6, draws);
    const std::vector<qint64> owed = fundSplitByWeights(book.liabilities, 7, draws);
    const qint64 paidIn = fundPaidInCapital(values, book);
    // Paid-in capital and undistributed profit add up to the net assets whatever the rounding,
    // because the second is the difference.
    return fundYuanRecord({
        {u"银行存款", deposits},
        {u"结算备付金", book.cash - deposits},
        {u"存出保证金", other[0]},
        {u"股票投资", book.stocks},
        {u"债券投资", book.bonds},
        {u"应收证券清算款", other[1]},
        {u"应收利息", other[2]},
        {u"应收股利", other[3]},
        {u"应收申购款", other[4]},
        {u"其他资产", other[5]},
        {u"资产总计", book.totalAssets()},
        {u"应付证券清算款", owed[0]},
        {u"应付赎回款", owed[1]},
        {u"应付管理人报酬", owed[2]},
        {u"应付托管费", owed[3]},
        {u"应付交易费用", owed[4]},
        {u"应交税费", owed[5]},
        {u"其他负债", owed[6]},
        {u"负债合计", book.liabilities},
        {u"实收基金", paidIn},
        {u"未分配利润", book.netAssets - paidIn},
        {u"所有者权益合计", book.netAssets},
        {u"负债和所有者权益总计", book.totalAssets()},
    });
}

FundRecord fundProfitStatement(const FundContext& fund, const FundNetValues& values, const FundBook& book)
{
    const FundIncome income = fundIncome(fund, values, book);
    // Each total leads or follows its parts: JJSR is the sum of the six rows after it, JJFY of the
    // five after it, and JSY is JJSR less JJFY.
    return fundYuanRecord({
        {u"JJSR", income.income()},
        {u"GPCJSR", income.stockSpread},
        {u"ZQCJSR", income.bondSpread},
        {u"GXSR", income.dividendIncome},
        {u"ZQLXSR", income.bondInterest},
        {u"CKLXSR", income.depositInterest},
        {u"QTSR", income.otherIncome},
        {u"JJFY", income.expenses()},
        {u"GLRBC", income.managementFee},
        {u"TGFY", income.custodyFee},
        {u"XSFWF", income.salesServiceFee},
        {u"JYFY", income.tradingFee},
        {u"QTFY", income.otherFee},
        {u"JSY", income.netIncome()},
        {u"JYYJ", income.profit},
        {u"WSXLD", income.unrealised},
        {u"SYFP", income.distributable()},
        {u"QCWFPSY", income.undistributedAtStart()},
        {u"BQYFPSY", income.distributed},
        {u"QMWFPSY", income.undistributedAtEnd},
    });
}

FundRecord fundIndicators(const FundContext& fund, const FundNetValues& values, const FundBook& book)
{
    const FundIncome income = fundIncome(fund, values, book);
    const FundDay& end = book.close;
    // Needs at least one net value; a book for the period implies that the caller has checked
    // this.
    const FundDay& first = values.days().front();
    // At least one day, so that a period ending on the first day does not divide by zero in the
    // exponent below.
    const qint64 daysListed = std::max<qint64>(1, first.date.daysTo(end.date));
    const double totalGrowth = fundGrowthPercent(first, end);
    // Compound growth brought to a year of 365 days: 21% over 730 days is 1.21 to the power 0.5,
    // or 10% a year.
    const double yearlyGrowth = (std::pow(1 + totalGrowth / 100, 365.0 / double(daysListed)) - 1) * 100;
    // The last day of the year before, the base for the change in units.
    const qint64 unitsAtYearStart = fundUnitsOn(fund, QDate(book.period.year(), 1, 1).addDays(-1));
    // Restated for today's units, to be comparable with the closing unit value: an issue at 10,000
    // split in two counts as 5,000, and a value of 5,500 is then up 10%.
    const double issuePrice = double(fundIssuePrice(values)) / end.splits;
    // The dividend per ten units is the ten-thousandths per unit times 10 over 10,000, hence the
    // division by 1000: 500 becomes 0.5 yuan.
    return {
        fundGroupField(u"基金单位指标"),
        fundNumberField(u"单位净值(元)", yuanOfUnitValue(end.unitValue)),
        fundNumberField(u"累计净值(元)", yuanOfUnitValue(end.accumulated)),
        fundNumberField(u"本期单位净收益(元)", fundYuanPerUnit(income.netIncome(), book.units)),
        fundNumberField(u"本期单位利润(元)", fundYuanPerUnit(income.profit, book.units)),
        fundNumberField(u"期末可供分配单位收益(元)", fundYuanPerUnit(income.undistributedAtEnd, book.units)),
        fundNumberField(u"本期每10份分红(元)", double(fundDividendPerUnitInYear(fund, book)) / 1000),
        fundGroupField(u"资产状况指标"),
        fundYuanField(u"基金资产净值(元)", book.netAssets),
        fundYuanField(u"资产总计(元)", book.totalAssets()),
        fundYuanField(u"负债合计(元)", book.liabilities),
        fundNumberField(u"基金份额总额(份)", double(book.units)),
        fundNumberField(u"股票投资占净值比例(%)", percentOf(book.stocks, book.netAssets)),
        fundGroupField(u"费用分析指标"),
        fundYuanField(u"基金管理人报酬(元)", income.managementFee),
        fundYuanField(u"基金托管费(元)", income.custodyFee),
        fundYuanField(u"销售服务费(元)", income.salesServiceFee),
        fundYuanField(u"交易费用(元)", income.tradingFee),
        fundYuanField(u"其他费用(元)", income.otherFee),
        fundYuanField(u"费用合计(元)", income.expenses()),
        fundNumberField(u"费用占净值比例(%)", percentOf(income.expenses(), book.netAssets)),
        fundGroupField(u"收益分析指标"),
        fundYuanField(u"基金收入(元)", income.income()),
        fundYuanField(u"股票差价收入(元)", income.stockSpread),
        fundYuanField(u"债券差价收入(元)", income.bondSpread),
        fundYuanField(u"股息收入(元)", income.dividendIncome),
        fundYuanField(u"债券利息收入(元)", income.bondInterest),
        fundYuanField(u"存款利息收入(元)", income.depositInterest),
        fundYuanField(u"其他收入(元)", income.otherIncome),
        fundYuanField(u"净收益(元)", income.netIncome()),
        fundYuanField(u"未实现利得(元)", income.unrealised),
        fundYuanField(u"经营业绩(元)", income.profit),
        fundGroupField(u"盈利能力指标"),
        fundNumberField(u"本期净值增长率(%)", fundGrowthPercent(values.yearStart(book.period), end)),
        fundNumberField(u"累计净值增长率(%)", totalGrowth),
        fundNumberField(u"年化净值增长率(%)", fundRounded(yearlyGrowth, 2)),
        fundNumberField(u"本期利润率(%)", percentOf(income.profit, book.netAssets)),
        fundNumberField(u"净收益率(%)", percentOf(income.netIncome(), book.netAssets)),
        fundNumberField(u"份额变动率(%)", percentOf(book.units - unitsAtYearStart, unitsAtYearStart)),
        fundNumberField(u"单位净值较发行价涨幅(%)",
                        fundRounded((double(end.unitValue) - issuePrice) * 100 / issuePrice, 2)),
        fundNumberField(u"期末未分配收益占净值比例(%)", percentOf(income.undistributedAtEnd, book.netAssets)),
    };
}

}  // namespace dataserver
