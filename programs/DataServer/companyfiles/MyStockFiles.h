#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QDate>

namespace dataserver {

class Market;

// The company files of the my-stock folder on a trading day: data packets
// with one row per A and B share that reports accounts, in the universe's
// order, keyed by the six-digit code. Market columns hold 90 for Shenzhen and
// 83 for Shanghai. The figures follow the company's accounts (CompanyAccounts.h)
// and change only when a new quarter is reported.

// The main-trace table's file: StockCode, Market, ZGB and LTP (total and
// circulating shares, Int64), GDHS (holders), GDHSZJFD, RJCG, RJCGZJFD,
// QSDLTGGDZB and ZBZJFD (Float), as Shareholders.h describes them.
DATASERVER_EXPORT QByteArray mainTraceDataset(const Market& market, QDate tradingDay);

// The earnings-forecast file: CodeNum, MarketType, DateRange (the 90 days the
// reports were counted over, "yyyy-MM-dd至yyyy-MM-dd"), LatestEPS (the
// accounts' EPS), PredictEPS1 to 3 (Float yuan) each with its
// PredictEPSnReportNo, then ReportNo and the reports by rating, ReportBuy,
// ReportIncrease, ReportNeutral, ReportDecrease and ReportSell (Integer), as
// CompanyForecast.h describes them.
DATASERVER_EXPORT QByteArray performPredictDataset(const Market& market, QDate tradingDay);

// The ratings of the quote tables' star column: CODENUM and ZorInvestRate,
// the forecast's consensus as 1 to 5 stars.
DATASERVER_EXPORT QByteArray investRateDataset(const Market& market, QDate tradingDay);

}  // namespace dataserver
