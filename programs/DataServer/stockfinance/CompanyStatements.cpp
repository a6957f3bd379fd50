/*
 * Builds a company's three statements from its accounts: each builder first takes what the
 * accounts fix, then draws how those amounts divide over the items. Every statement is filled
 * through a StatementBuilder, which owns one random stream and one Statement, so the order of the
 * calls decides both the figures drawn and the order of the items. Totals are read back from the
 * items already set, so a total has to be asked for after its parts and before items that don't
 * belong to it. CompanyStatements::make makes the balance sheet first because the cash-flow
 * statement ends at that sheet's cash.
 */
#include "DataServer/stockfinance/CompanyStatements.h"

#include "DataServer/market/Boards.h"
#include "DataServer/market/Market.h"
#include "DataServer/stockfinance/FinanceDraws.h"
#include "DataServer/stockfinance/ReportPeriods.h"

#include <algorithm>

namespace dataserver {
// Names of this file alone: the library compiles its files in batches.
namespace company_statements {
namespace {

using Codes = std::vector<const char*>;

// a * b / c without overflow of the product; c is never 0 here.
qint64 mulDiv(qint64 a, qint64 b, qint64 c)
{
    // The division truncates toward zero, so parts worked out one by one can fall short of their
    // whole; split therefore gives the last part the remainder.
    return qint64(static_cast<__int128>(a) * b / c);
}

qint64 percentOf(qint64 value, qint64 percent)
{
    return mulDiv(value, percent, 100);
}

// A share of a value given as a Currency percent, as the accounts give margins.
qint64 currencyPercentOf(qint64 value, qint64 currencyPercent)
{
    // A margin of 25 percent arrives as 25 * currencyUnit, so dividing by 100 * currencyUnit
    // leaves a quarter of the value.
    return mulDiv(value, currencyPercent, 100 * currencyUnit);
}

// Builds one statement in the order it is shown, from a stream of its own.
class StatementBuilder {
public:
    explicit StatementBuilder(SeededDraws draws) : draws_(std::move(draws)) {}

    // Handed out by reference: each draw moves the builder's own stream on, so adding, removing or
    // reordering a draw changes the figures drawn after it in the same statement.
    SeededDraws& draws() { return draws_; }
    qint64 value(const char* code) const { return statement_.value(code); }
    void set(const char* code, qint64 value) { statement_.set(code, value); }

    // Spreads a total over the parts by drawn weights, the last taking what
    // is left, so that they add up to it.
    void split(qint64 total, const Codes& parts)
    {
        // All weights are drawn before any part is set, and parts must not be empty, since the
        // last one is always written. A total of 100 over three equal weights gives 33, 33 and 34.
        // A negative total is spread the same way, into parts of zero or less and a last part that
        // still closes the sum.
        std::vector<qint64> weights;
        qint64 allWeights = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            weights.push_back(draws_.within(1, 1000));
            allWeights += weights.back();
        }
        qint64 left = total;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const qint64 part = mulDiv(total, weights[i], allWeights);
            set(parts[i], part);
            left -= part;
        }
        set(parts.back(), left);
    }

    // Adds up items by code, wherever they stand in the statement. A part not yet set counts as 0
    // without any error, so the parts must be set first and their codes spelled alike.
    qint64 sum(const char* code, const Codes& parts)
    {
        qint64 total = 0;
        for (const char* part : parts)
            total += value(part);
        set(code, total);
        return total;
    }

    // Sets code to the sum of the items from first to the last one set.
    qint64 totalSince(const char* code, std::string_view first)
    {
        // The range runs to the end of the statement, so call this right after the section's last
        // item, before anything of the next section is set. A total shown above its items is first
        // set to 0, which keeps its place outside the range, and is overwritten here. If first is
        // not in the statement the total is 0.
        const std::vector<StatementItem>& items = statement_.items();
        const auto from = std::find_if(items.begin(), items.end(), [first](const StatementItem& item) {
            return item.code == first;
        });
        qint64 total = 0;
        for (auto item = from; item != items.end(); ++item)
            total += item->value;
        set(code, total);
        return total;
    }

    // A section of the cash-flow statement: its inflows and outflows carry
    // the volume of the section's business, and differ by its net flow.
    struct FlowCodes {
        Codes inflows;
        const char* inflowTotal;
        Codes outflows;
        const char* outflowTotal;
        const char* net;
    };
    void flow(const FlowCodes& codes, qint64 net, qint64 volume)
    {
        // Only one side takes the net flow on top of the volume, which keeps both totals from
        // going negative while the volume is not negative. With a volume of 100 and a net of -30,
        // inflows are 100 and outflows 130, and the net set below is -30 again.
        split(volume + std::max<qint64>(net, 0), codes.inflows);
        const qint64 inflows = sum(codes.inflowTotal, codes.inflows);
        split(volume + std::max<qint64>(-net, 0), codes.outflows);
        const qint64 outflows = sum(codes.outflowTotal, codes.outflows);
        set(codes.net, inflows - outflows);
    }

    // Moves the statement out, so this is the last call on a builder.
    Statement take() { return std::move(statement_); }

private:
    SeededDraws draws_;
    Statement statement_;
};

// Share capital at a par of one yuan, the reserves drawn, the capital surplus
// and the undivided profit the accounts hold; other comprehensive income
// takes the rest of the equity, and may be negative.
void equityItems(StatementBuilder& b, const CompanyAccounts& a, bool financial)
{
    // The accounts count shares as whole numbers, and multiplying by currencyUnit turns one yuan
    // for each into a Currency value.
    const qint64 shareCapital = a.totalShares * currencyUnit;
    const qint64 surplusReserve = percentOf(a.shareholdersEquity, b.draws().within(3, 10));
    // The second draw is made for financial companies only, so the two forms use the stream
    // differently from here on.
    const qint64 riskReserve = financial ? percentOf(a.shareholdersEquity, b.draws().within(5, 12)) : 0;
    const qint64 undistributed = a.undividedProfitPerShare * a.totalShares;
    b.set("ShareCapital", shareCapital);
    b.set("CapitalSurplus", a.capitalSurplus);
    // As the remainder of the equity, this item makes the six parts add up to shareholdersEquity
    // exactly, whatever the drawn reserves and their rounding.
    b.set("OtherComprehensiveIncome",
          a.shareholdersEquity - shareCapital - a.capitalSurplus - surplusReserve - riskReserve - undistributed);
    b.set("SurplusReserve", surplusReserve);
    if (financial)
        b.set("GeneralRiskReserve", riskReserve);
    b.set("UndistributedProfit", undistributed);
    // Everything from ShareCapital on is equity at this point. TotalLiabilities must have been set
    // by the caller, or the grand total below would hold the equity alone.
    b.totalSince("TotalEquity", "ShareCapital");
    b.sum("TotalLiabilitiesAndEquity", {"TotalLiabilities", "TotalEquity"});
}

void nonFinancialBalanceSheet(StatementBuilder& b, const CompanyAccounts& a)
{
    const qint64 liabilities = a.totalAssets - a.shareholdersEquity;
    // The current items keep the accounts' current and quick ratios, with the
    // current assets at most nine tenths of all.
    const qint64 mostCurrentAssets = percentOf(a.totalAssets, 90);
    // The second bound is the current liabilities at which current assets reach 90 percent of all,
    // and it needs a current ratio other than 0. With assets of 1000, liabilities of 400 and a
    // draw of 60, a ratio of 2 gives min(240, 450) = 240 and current assets of 480; a ratio of 5
    // gives min(240, 180) = 180 and current assets of 900.
    const qint64 currentLiabilities = std::min(percentOf(liabilities, b.draws().within(45, 85)),
                                               mulDiv(mostCurrentAssets, currencyUnit, a.currentRatio));
    const qint64 currentAssets = mulDiv(currentLiabilities, a.currentRatio, currencyUnit);
    const qint64 quickAssets = mulDiv(currentLiabilities, a.quickRatio, currencyUnit);

    b.split(quickAssets, {"CashAndEquivalents", "TradingFinancialAssets", "NotesReceivable", "AccountsReceivable",
                          "Prepayments", "OtherReceivables", "OtherCurrentAssets"});
    // Inventories are the whole gap between the current and the quick assets, so they are not
    // negative as long as the quick ratio does not exceed the current ratio.
    b.set("Inventories", currentAssets - quickAssets);
    b.totalSince("TotalCurrentAssets", "CashAndEquivalents");
    // The non-current items share what the current assets leave, which brings TotalAssets back to
    // the accounts' figure.
    b.split(a.totalAssets - currentAssets,
            {"AvailableForSaleAssets", "LongTermEquityInvestments", "InvestmentProperty", "FixedAssets",
             "ConstructionInProgress", "IntangibleAssets", "Goodwill", "LongTermPrepaidExpenses", "DeferredTaxAssets",
             "OtherNonCurrentAssets"});
    b.totalSince("TotalNonCurrentAssets", "AvailableForSaleAssets");
    b.sum("TotalAssets", {"TotalCurrentAssets", "TotalNonCurrentAssets"});

    b.split(currentLiabilities, {"ShortTermBorrowings", "NotesPayable", "AccountsPayable", "AdvancesFromCustomers",
                                 "PayrollPayable", "TaxesPayable", "OtherPayables", "CurrentPortionOfLongTermDebt"});
    b.totalSince("TotalCurrentLiabilities", "ShortTermBorrowings");
    b.split(liabilities - currentLiabilities, {"LongTermBorrowings", "BondsPayable", "LongTermPayables", "Provisions",
                                               "DeferredTaxLiabilities", "OtherNonCurrentLiabilities"});
    b.totalSince("TotalNonCurrentLiabilities", "LongTermBorrowings");
    b.sum("TotalLiabilities", {"TotalCurrentLiabilities", "TotalNonCurrentLiabilities"});
    equityItems(b, a, false);
}

void financialBalanceSheet(StatementBuilder& b, const CompanyAccounts& a)
{
    b.split(a.totalAssets, {"CashAndCentralBankDeposits", "DepositsWithBanks", "PlacementsWithBanks",
                            "TradingFinancialAssets", "ReverseRepoAssets", "InterestReceivable", "LoansAndAdvances",
                            "AvailableForSaleAssets", "HeldToMaturityInvestments", "LongTermEquityInvestments",
                            "FixedAssets", "IntangibleAssets", "DeferredTaxAssets", "OtherAssets"});
    b.totalSince("TotalAssets", "CashAndCentralBankDeposits");
    // Liabilities are what the equity leaves of the assets, so the two sides of the sheet balance
    // once equityItems has added the equity.
    b.split(a.totalAssets - a.shareholdersEquity,
            {"BorrowingsFromCentralBank", "DepositsFromBanks", "PlacementsFromBanks", "TradingFinancialLiabilities",
             "RepoLiabilities", "CustomerDeposits", "PayrollPayable", "TaxesPayable", "InterestPayable", "BondsPayable",
             "OtherLiabilities"});
    b.totalSince("TotalLiabilities", "BorrowingsFromCentralBank");
    equityItems(b, a, true);
}

// What lies between the operating profit and the accounts' total profit, as
// non-operating income and expenses, and the tax and net profit below.
void profitBelowOperations(StatementBuilder& b, const CompanyAccounts& a)
{
    // OperatingProfit has to be set before this call; otherwise it reads as 0 and the whole total
    // profit would show as non-operating.
    const qint64 nonOperating = a.totalProfit - b.value("OperatingProfit");
    // A drawn amount of up to 2 percent of revenue goes on both sides and cancels out. With an
    // operating profit of 100, a total profit of 90 and 4 on both sides, income is 4, expenses are
    // 14 and the total is 90. The absolute value keeps the amount from going negative when revenue
    // is.
    const qint64 both = mulDiv(std::llabs(a.operatingIncome), b.draws().within(0, 20), 1000);
    b.set("NonOperatingIncome", both + std::max<qint64>(nonOperating, 0));
    b.set("NonOperatingExpenses", both + std::max<qint64>(-nonOperating, 0));
    b.set("TotalProfit", b.value("OperatingProfit") + b.value("NonOperatingIncome") - b.value("NonOperatingExpenses"));
    // The tax is simply the gap between the accounts' two profits, so NetProfit below comes out as
    // their net profit.
    b.set("IncomeTax", a.totalProfit - a.netProfit);
    b.set("NetProfit", b.value("TotalProfit") - b.value("IncomeTax"));
    b.set("NetProfitToParent", a.netProfit);
    b.set("BasicEps", a.eps);
    b.set("DilutedEps", a.eps);
}

void nonFinancialProfitStatement(StatementBuilder& b, const CompanyAccounts& a)
{
    const qint64 revenue = a.operatingIncome;
    const qint64 grossProfit = currencyPercentOf(revenue, a.grossMargin);
    const qint64 operatingProfit = currencyPercentOf(revenue, a.operatingMargin);
    // The expenses between the gross and the operating profit, with the gains
    // the operating profit also counts.
    const qint64 spread = grossProfit - operatingProfit;
    const qint64 fairValueGains = percentOf(spread, b.draws().around(5));
    const qint64 investmentIncome = percentOf(spread, b.draws().around(10));
    const qint64 fromAssociates = percentOf(investmentIncome, b.draws().within(0, 60));

    b.set("TotalOperatingRevenue", revenue);
    b.set("OperatingRevenue", revenue);
    // Holds the place of the total above its items; the real value is written once the costs are
    // known.
    b.set("TotalOperatingCosts", 0);
    b.set("OperatingCosts", revenue - grossProfit);
    // The gains are added to the expenses here and counted again as gains in the operating profit,
    // so they cancel out. With revenue 1000, gross profit 300, operating profit 100 and gains of
    // 10 and 20, costs are 700 + 230 = 930, and 1000 - 930 + 10 + 20 is 100 again.
    b.split(spread + fairValueGains + investmentIncome, {"TaxesAndSurcharges", "SellingExpenses",
                                                         "AdministrativeExpenses", "FinancialExpenses",
                                                         "AssetImpairmentLosses"});
    // Must come before the gains are set, or they would be summed as costs.
    b.totalSince("TotalOperatingCosts", "OperatingCosts");
    b.set("FairValueGains", fairValueGains);
    b.set("InvestmentIncome", investmentIncome);
    // A part of InvestmentIncome shown on its own, so it is left out of the operating profit.
    b.set("InvestmentIncomeFromAssociates", fromAssociates);
    b.set("OperatingProfit",
          revenue - b.value("TotalOperatingCosts") + b.value("FairValueGains") + b.value("InvestmentIncome"));
    profitBelowOperations(b, a);
    b.set("OtherComprehensiveIncome", percentOf(std::llabs(a.netProfit), b.draws().around(10)));
    b.sum("TotalComprehensiveIncome", {"NetProfit", "OtherComprehensiveIncome"});
    b.set("ComprehensiveIncomeToParent", b.value("TotalComprehensiveIncome"));
}

void financialProfitStatement(StatementBuilder& b, const CompanyAccounts& a)
{
    const qint64 revenue = a.operatingIncome;
    const qint64 operatingProfit = currencyPercentOf(revenue, a.operatingMargin);
    const qint64 fairValueGains = percentOf(revenue, b.draws().around(3));
    const qint64 exchangeGains = percentOf(revenue, b.draws().around(1));

    b.set("OperatingRevenue", 0);
    // In this form the gains are part of the revenue, so they are taken off before the split and
    // the total below returns to the accounts' revenue. The operating profit therefore does not
    // add them again.
    b.split(revenue - fairValueGains - exchangeGains,
            {"NetInterestIncome", "NetFeeIncome", "InvestmentIncome", "OtherBusinessIncome"});
    b.set("FairValueGains", fairValueGains);
    b.set("ExchangeGains", exchangeGains);
    b.totalSince("OperatingRevenue", "NetInterestIncome");
    // The gross figures are worked back from the net ones: a net of 100 and a draw of 200 give an
    // income of 200 and an expense of 100. They follow the revenue total because they would
    // otherwise be counted in it.
    b.set("InterestIncome", percentOf(b.value("NetInterestIncome"), b.draws().within(180, 250)));
    b.set("InterestExpense", b.value("InterestIncome") - b.value("NetInterestIncome"));
    b.set("FeeIncome", percentOf(b.value("NetFeeIncome"), b.draws().within(105, 130)));
    b.set("FeeExpense", b.value("FeeIncome") - b.value("NetFeeIncome"));
    b.set("OperatingExpenses", 0);
    b.split(revenue - operatingProfit,
            {"TaxesAndSurcharges", "GeneralAndAdministrativeExpenses", "AssetImpairmentLosses", "OtherBusinessCosts"});
    b.totalSince("OperatingExpenses", "TaxesAndSurcharges");
    b.set("OperatingProfit", b.value("OperatingRevenue") - b.value("OperatingExpenses"));
    profitBelowOperations(b, a);
}

StatementBuilder::FlowCodes operatingFlows(bool financial)
{
    if (financial)
        return {{"NetIncreaseInDeposits", "NetIncreaseInCentralBankBorrowings", "InterestAndFeesReceived",
                 "OtherOperatingReceipts"},
                "OperatingInflows",
                {"NetIncreaseInLoans", "NetIncreaseInDepositsWithBanks", "InterestAndFeesPaid", "CashPaidToEmployees",
                 "TaxesPaid", "OtherOperatingPayments"},
                "OperatingOutflows",
                "NetOperatingCashFlow"};
    return {{"CashFromSales", "TaxRefunds", "OtherOperatingReceipts"},
            "OperatingInflows",
            {"CashPaidForGoods", "CashPaidToEmployees", "TaxesPaid", "OtherOperatingPayments"},
            "OperatingOutflows",
            "NetOperatingCashFlow"};
}

StatementBuilder::FlowCodes investingFlows()
{
    return {{"InvestmentsRecovered", "InvestmentReturnsReceived", "DisposalProceeds"},
            "InvestingInflows",
            {"CapitalExpenditure", "InvestmentsPaid"},
            "InvestingOutflows",
            "NetInvestingCashFlow"};
}

StatementBuilder::FlowCodes financingFlows(bool financial)
{
    // The two forms differ in one code only, the borrowing item; the rest of the section is
    // shared.
    return {{"CapitalContributions", financial ? "BondsIssued" : "BorrowingsReceived"},
            "FinancingInflows",
            {"DebtRepaid", "DividendsAndInterestPaid"},
            "FinancingOutflows",
            "NetFinancingCashFlow"};
}

// The year's flows from the cash at its start to the cash now: operating
// as the accounts' operating cash flow, investing drawn, financing the rest.
void cashFlowStatement(StatementBuilder& b, const CompanyAccounts& a, bool financial, qint64 cashAtStart,
                       qint64 cashAtEnd)
{
    const qint64 revenue = std::llabs(a.operatingIncome);
    const qint64 operatingNet = a.operatingCashFlowPerShare * a.totalShares;
    // Each draw has a statement of its own, which fixes the order in which the stream is used; C++
    // leaves the order of evaluation among a call's arguments open.
    const qint64 operatingVolume = percentOf(revenue, b.draws().within(95, 115));
    const qint64 investingNet = -percentOf(revenue, b.draws().within(2, 15));
    const qint64 investingVolume = percentOf(revenue, b.draws().within(1, 10));
    const qint64 exchangeEffect = mulDiv(revenue, b.draws().around(5), 1000);
    const qint64 financingVolume = percentOf(revenue, b.draws().within(5, 30));
    const qint64 change = cashAtEnd - cashAtStart;

    b.flow(operatingFlows(financial), operatingNet, operatingVolume);
    b.flow(investingFlows(), investingNet, investingVolume);
    // Financing closes the gap. If cash goes from 50 to 80 with operating 60, investing -20 and an
    // exchange effect of 1, financing is 30 - 60 + 20 - 1 = -11, and the four add up to the change
    // of 30.
    b.flow(financingFlows(financial), change - operatingNet - investingNet - exchangeEffect, financingVolume);
    b.set("ExchangeRateEffect", exchangeEffect);
    b.sum("NetIncreaseInCash", {"NetOperatingCashFlow", "NetInvestingCashFlow", "NetFinancingCashFlow",
                                "ExchangeRateEffect"});
    b.set("CashAtBeginning", cashAtStart);
    // Comes out as cashAtEnd, because NetIncreaseInCash equals the change between the two sheets.
    b.sum("CashAtEnd", {"CashAtBeginning", "NetIncreaseInCash"});
}

StatementBuilder builder(const Market& market, const Security& security, FinanceStream stream, QDate quarterEnd)
{
    // The stream depends on the seed, the statement, the security and the quarter's end alone, so
    // building the same statement again gives the same figures, and one statement's draws do not
    // shift another's.
    return StatementBuilder(financeDraws(market.seed(), stream, security, quarterEnd.toJulianDay()));
}

Statement balanceSheet(const Market& market, const Security& security, const CompanyAccounts& accounts)
{
    StatementBuilder b = builder(market, security, FinanceStream::BalanceSheet, accounts.reportEnd);
    if (isFinancialCompany(accounts))
        financialBalanceSheet(b, accounts);
    else
        nonFinancialBalanceSheet(b, accounts);
    return b.take();
}

}  // namespace
}  // namespace company_statements

qint64 Statement::value(std::string_view code) const
{
    const auto found =
        std::find_if(items_.begin(), items_.end(), [code](const StatementItem& item) { return item.code == code; });
    return found == items_.end() ? 0 : found->value;
}

void Statement::set(const char* code, qint64 value)
{
    // Codes are compared by their text, but the item keeps the pointer it was given, so the code
    // must outlive the statement, as string literals do.
    const std::string_view wanted(code);
    const auto found =
        std::find_if(items_.begin(), items_.end(), [wanted](const StatementItem& item) { return item.code == wanted; });
    if (found == items_.end())
        items_.push_back({code, value});
    else
        found->value = value;
}

std::optional<CompanyStatements> CompanyStatements::make(const Market& market, const Security& security,
                                                         QDate quarterEnd)
{
    using namespace company_statements;
    const std::optional<CompanyAccounts> accounts = reportedAccounts(market, security, quarterEnd);
    // The cash-flow statement starts from the year end before the quarter, so a quarter without
    // accounts for that day yields no statements at all, not just two of them.
    const std::optional<CompanyAccounts> atYearStart = reportedAccounts(market, security, yearEndBefore(quarterEnd));
    if (!accounts || !atYearStart)
        return std::nullopt;
    CompanyStatements made;
    made.accounts_ = *accounts;
    made.financial_ = isFinancialCompany(*accounts);
    // The array follows StatementKind less one: balance sheet, profit statement, cash flow.
    made.statements_[0] = balanceSheet(market, security, *accounts);

    StatementBuilder profit = builder(market, security, FinanceStream::ProfitStatement, quarterEnd);
    if (made.financial_)
        financialProfitStatement(profit, *accounts);
    else
        nonFinancialProfitStatement(profit, *accounts);
    made.statements_[1] = profit.take();

    const char* cash = cashItemCode(made.financial_);
    StatementBuilder cashFlow = builder(market, security, FinanceStream::CashFlowStatement, quarterEnd);
    // The sheet of the year's start is built afresh and only its cash is used. It repeats the
    // figures a request for that day would show, so the opening cash agrees with that sheet's. The
    // code is chosen by this quarter's form, so both sheets have to be of one form.
    cashFlowStatement(cashFlow, *accounts, made.financial_, balanceSheet(market, security, *atYearStart).value(cash),
                      made.statements_[0].value(cash));
    made.statements_[2] = cashFlow.take();
    return made;
}

bool isFinancialCompany(const CompanyAccounts& accounts)
{
    return isFinancialIndustry(accounts.industry);
}

const char* cashItemCode(bool financial)
{
    // These must stay the codes the two balance sheet builders set; a code that is not in the
    // sheet reads as 0 cash without an error.
    return financial ? "CashAndCentralBankDeposits" : "CashAndEquivalents";
}

}  // namespace dataserver
