#pragma once

#include "dataserver_export.h"

#include "DataServer/files/CompanyAccounts.h"

#include <QDate>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace dataserver {

class Market;
struct Security;

// The three statements of the statement pages, numbered as their report lists.
enum class StatementKind { Balance = 1, Profit = 2, CashFlow = 3 };

// One item of a statement: its code, which the terminal's CnFields.ini
// captions, and its value as a Currency value of yuan (yuan a share for the
// earnings per share).
struct StatementItem {
    const char* code;
    qint64 value;
};

// A statement's items in the order the pages show them.
class DATASERVER_EXPORT Statement {
public:
    const std::vector<StatementItem>& items() const { return items_; }
    // 0 for a code the statement does not hold.
    qint64 value(std::string_view code) const;
    // An item set again keeps its place.
    void set(const char* code, qint64 value);

private:
    std::vector<StatementItem> items_;
};

// A company's balance sheet, profit statement and cash-flow statement for
// one quarter, built on its accounts of the quarter so that every figure the
// accounts hold is the statements' own: total assets, equity and its capital
// surplus and undivided profit, the current and quick ratios between the
// current items, revenue, the margins, total and net profit, the operating
// cash flow. Totals are the sums of their items; the cash-flow statement runs
// from the cash of the balance sheet at the year's start to this one's.
// Financial companies (banks, brokers, insurers) report in the financial form,
// with items of its own.
class DATASERVER_EXPORT CompanyStatements {
public:
    // Nothing for a security that reports no accounts.
    static std::optional<CompanyStatements> make(const Market& market, const Security& security, QDate quarterEnd);

    const CompanyAccounts& accounts() const { return accounts_; }
    bool financial() const { return financial_; }
    const Statement& statement(StatementKind kind) const { return statements_[std::size_t(kind) - 1]; }

private:
    CompanyAccounts accounts_;
    bool financial_ = false;
    std::array<Statement, 3> statements_;
};

// A bank, broker or insurer: a company of a financial industry.
DATASERVER_EXPORT bool isFinancialCompany(const CompanyAccounts& accounts);

// The code of the balance sheet's cash in each form.
DATASERVER_EXPORT const char* cashItemCode(bool financial);

}  // namespace dataserver
