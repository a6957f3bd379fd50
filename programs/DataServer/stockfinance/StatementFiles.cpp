// The statement pages' packets: a company's report list for each statement,
// the statements by report, and its changes in equity.
#include "DataServer/stockfinance/StockFinanceKinds.h"

#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Universe.h"
#include "DataServer/stockfinance/CompanyStatements.h"
#include "DataServer/stockfinance/Dividends.h"
#include "DataServer/stockfinance/FinancePackets.h"
#include "DataServer/stockfinance/ReportPeriods.h"

namespace dataserver {
// Names of this file alone: the library compiles its files in batches.
namespace statement_files {
namespace {

using namespace finance_packets;
using classlib::FieldType;

// A statement as one form of it is requested: the statement pages ask a
// financial company's in the financial form, any other's in the other.
struct StatementForm {
    StatementKind kind;
    bool financial;
    const char16_t* caption;
};

constexpr StatementForm statementForms[] = {
    {StatementKind::Balance, true, u"资产负债表_新_金融"},
    {StatementKind::Balance, false, u"资产负债表_新_非金融"},
    {StatementKind::Profit, true, u"利润分配表_新_金融"},
    {StatementKind::Profit, false, u"利润分配表_新_非金融"},
    {StatementKind::CashFlow, true, u"现金流量表_新_金融"},
    {StatementKind::CashFlow, false, u"现金流量表_新_非金融"},
};

const QString reportIdDateFormat = QStringLiteral("yyyyMMdd");
constexpr qsizetype codeLength = 6;

// A report's identifier: the company's code and the quarter's end as
// yyyyMMdd. The statement requests carry it without the code.
QString reportId(const Security& company, QDate quarterEnd)
{
    return company.code + quarterEnd.toString(reportIdDateFormat);
}

struct Report {
    const Security* company = nullptr;
    QDate quarterEnd;
};

std::optional<Report> reportOfId(const Market& market, QStringView id, QDate tradingDay)
{
    if (id.size() != codeLength + reportIdDateFormat.size())
        return std::nullopt;
    const Security* company = infoCompany(market, id.first(codeLength));
    const QStringView dateDigits = id.sliced(codeLength);
    const QDate quarterEnd = QDate::fromString(dateDigits.toString(), reportIdDateFormat);
    if (!company || !quarterEnd.isValid() || quarterEnd.toString(reportIdDateFormat) != dateDigits
        || !isFinancePeriod(quarterEnd, tradingDay))
        return std::nullopt;
    return Report{company, quarterEnd};
}

bool isListNumber(QStringView item)
{
    for (const StatementKind kind : {StatementKind::Balance, StatementKind::Profit, StatementKind::CashFlow}) {
        if (item == QString::number(int(kind)))
            return true;
    }
    return false;
}

// 新会计制度报表清单\<code>\<list number>: the company's reports, newest
// first; each statement lists the same quarters.
std::optional<QByteArray> reportList(const Market& market, const InfoRequest& request)
{
    if (request.items.size() != 2)
        return std::nullopt;
    const Security* company = infoCompany(market, request.items[0]);
    if (!company || !isListNumber(request.items[1]))
        return std::nullopt;
    std::vector<QVariantList> rows;
    for (const QDate quarter : financePeriods(request.tradingDay))
        rows.push_back({reportId(*company, quarter), dateItemText(quarter)});
    return packet({textField(QStringLiteral("报表编号")), textField(QStringLiteral("报告期"))}, std::move(rows));
}

// <caption>\<report id>: one record, a Currency field of yuan per item.
InfoMaker statementMaker(const StatementForm& form)
{
    return [form](const Market& market, const InfoRequest& request) -> std::optional<QByteArray> {
        if (request.items.size() != 1)
            return std::nullopt;
        const std::optional<Report> report = reportOfId(market, request.items[0], request.tradingDay);
        if (!report)
            return std::nullopt;
        const std::optional<CompanyStatements> statements =
            CompanyStatements::make(market, *report->company, report->quarterEnd);
        if (!statements || statements->financial() != form.financial)
            return std::nullopt;
        QList<classlib::FieldDef> fields;
        QVariantList values;
        for (const StatementItem& item : statements->statement(form.kind).items()) {
            fields << field(QString::fromLatin1(item.code), FieldType::Currency);
            values << item.value;
        }
        return packet(std::move(fields), {std::move(values)});
    };
}

// 权益变动表\<code>: the changes in equity from the start of the year to the
// quarter on show, one record of name and value items. The items add up:
// the year's change is the sum of the items between, the end the start
// and the change; what the balance sheets and the accounts do not explain
// stands as "其他".
std::optional<QByteArray> equityChanges(const Market& market, const InfoRequest& request)
{
    if (request.items.size() != 1)
        return std::nullopt;
    const Security* company = infoCompany(market, request.items[0]);
    if (!company)
        return std::nullopt;
    const QDate quarterEnd = latestReportEnd(request.tradingDay);
    const std::optional<CompanyStatements> now = CompanyStatements::make(market, *company, quarterEnd);
    const std::optional<CompanyStatements> start = CompanyStatements::make(market, *company, yearEndBefore(quarterEnd));
    if (!now || !start)
        return std::nullopt;
    const Statement& endBalance = now->statement(StatementKind::Balance);
    const Statement& startBalance = start->statement(StatementKind::Balance);
    const auto change = [&](std::string_view code) { return endBalance.value(code) - startBalance.value(code); };

    const qint64 total = change("TotalEquity");
    const qint64 netProfit = now->accounts().netProfit;
    const qint64 comprehensive = change("OtherComprehensiveIncome");
    const qint64 contributed = change("ShareCapital") + change("CapitalSurplus");
    const qint64 dividendPerShare = cashDividendsBetween(market, *company, QDate(quarterEnd.year(), 1, 1), quarterEnd);
    const qint64 distributed = -dividendPerShare * start->accounts().totalShares;
    const std::pair<const char16_t*, qint64> items[] = {
        {u"上年年末余额(元)", startBalance.value("TotalEquity")},
        {u"净利润(元)", netProfit},
        {u"其他综合收益(元)", comprehensive},
        {u"所有者投入和减少资本(元)", contributed},
        {u"利润分配(元)", distributed},
        {u"其他(元)", total - netProfit - comprehensive - contributed - distributed},
        {u"本年增减变动金额(元)", total},
        {u"本年年末余额(元)", endBalance.value("TotalEquity")},
    };
    QList<classlib::FieldDef> fields{textField(QStringLiteral("报告期"))};
    QVariantList values{dateItemText(quarterEnd)};
    for (const auto& [name, value] : items) {
        fields << field(QString::fromUtf16(name), FieldType::Currency);
        values << value;
    }
    return packet(std::move(fields), {std::move(values)});
}

}  // namespace
}  // namespace statement_files

void addStatementKinds(InfoKinds& kinds)
{
    using namespace statement_files;
    kinds.add(QStringLiteral("新会计制度报表清单"), reportList);
    for (const StatementForm& form : statementForms)
        kinds.add(QString::fromUtf16(form.caption), statementMaker(form));
    kinds.add(QStringLiteral("权益变动表"), equityChanges);
}

}  // namespace dataserver
