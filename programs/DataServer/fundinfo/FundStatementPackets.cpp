#include "DataServer/fundinfo/FundPages.h"

#include "DataServer/fundinfo/FundStatements.h"

namespace dataserver {
namespace {

using FundStatement = FundRecord (*)(const FundContext&, const FundNetValues&, const FundBook&);

// A statement of a listed period; a period before the first net value (which
// no list offers) has an empty one.
QByteArray fundStatementPacket(const FundContext& fund, QDate period, FundStatement statement)
{
    const FundNetValues values = FundNetValues::of(fund);
    const std::optional<FundBook> book = fundBook(fund, values, period);
    return fundRecordPacket(book ? statement(fund, values, *book) : FundRecord{});
}

}  // namespace

QByteArray fundIndicatorsPacket(const FundContext& fund, QDate period)
{
    return fundStatementPacket(fund, period, fundIndicators);
}

QByteArray fundBalanceSheetPacket(const FundContext& fund, QDate period)
{
    return fundStatementPacket(fund, period, fundBalanceSheet);
}

QByteArray fundProfitPacket(const FundContext& fund, QDate period)
{
    return fundStatementPacket(fund, period, fundProfitStatement);
}

}  // namespace dataserver
