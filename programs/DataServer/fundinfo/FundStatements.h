#pragma once

#include "DataServer/fundinfo/FundBooks.h"
#include "DataServer/fundinfo/FundPackets.h"

namespace dataserver {

// The statements of a fund's report for a period, each a list of named items
// in the order the report shows them. Money is in yuan; income and expenses
// count from the start of the period's year. They agree with the book: the
// balance sheet's stocks, bonds and deposits are the allocation's, its equity
// the net assets; the profit is what the accumulated net value earned the
// units; the undistributed profit at the end is the balance sheet's.
FundRecord fundBalanceSheet(const FundContext& fund, const FundNetValues& values, const FundBook& book);
// The items of the profit statement are named by code, as the statement
// pages caption them (section "基金利润表" of the field captions).
FundRecord fundProfitStatement(const FundContext& fund, const FundNetValues& values, const FundBook& book);
// The indicators in five groups, each led by a field named after the group
// with an empty value: 基金单位指标 (7 fields with it), 资产状况指标 (6),
// 费用分析指标 (8), 收益分析指标 (11), 盈利能力指标 (9). Percentages are in
// percent, as the page shows them.
FundRecord fundIndicators(const FundContext& fund, const FundNetValues& values, const FundBook& book);

// The price the fund was issued at, a unit of the first day: its first net
// value to the thousandth of a yuan, in ten-thousandths.
qint64 fundIssuePrice(const FundNetValues& values);

}  // namespace dataserver
