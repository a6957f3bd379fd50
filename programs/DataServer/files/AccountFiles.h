#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QDate>
#include <QStringView>

#include <optional>

namespace dataserver {

class Market;

// The company-account files of a trading day, one row or record per security
// that reports accounts (see CompanyAccounts.h), in the universe's order.

// A percentage as the fraction the data centre's finance tab shows times 100
// (7.62 % as 0.0762), both as Currency values: exact to a hundredth of a percent.
DATASERVER_EXPORT qint64 fractionOf(qint64 percent);

// The financial figures of every company: a data packet with the columns
// Secutype (server market type), SecuCode (code number), EPS ... EquityToAsset
// (Currency) and EndDate ("YYYY-MM-DD").
DATASERVER_EXPORT QByteArray financialDataset(const Market& market, QDate tradingDay);

// The share capital and the finance table's figures of every company: a data
// packet with the columns SecCode (six-digit code), SecuMarket (90 Shenzhen,
// 83 Shanghai), ZGB, LTA and LTB (ten thousands of shares), ZZC, JLR, GDQY,
// ZBGJ, LRZE, YYSR (yuan), ZCFZL (percent), all Currency, and HY (industry);
// then MGSY (EPS), JLRZZL and JZCSYL (net profit growth and return on equity,
// percent), JGPJ and JGGZD (the institutions' consensus rating and attention,
// see CompanyForecast.h), MGSYYCJZ, MGSYYCZGZ and MGSYYCZDZ (the first
// forecast year's mean, highest and lowest EPS), MGJZC, MGGJJ and MGWFP (net
// assets, accumulation fund and undivided profit per share), all Currency, rpt
// (the report's end date) and SecuCategory (1 A share, 2 B share).
DATASERVER_EXPORT QByteArray accountDataset(const Market& market, QDate tradingDay);

// The earnings per share of every company: 32-byte records of the market type
// times 1,000,000 plus the code, four unused bytes, the EPS (Currency) and the
// report's end date ("YYYY-MM-DD", zero-padded to 16 bytes).
DATASERVER_EXPORT QByteArray epsList(const Market& market, QDate tradingDay);

// The 280-byte account record of one company, named as the data centre asks
// for it inside its exchange's folder: the internal market type, the six-digit
// code and ".dat" ("0000002.dat", "10600000.dat"). Nothing for a name that
// does not spell a company of that exchange which reports accounts.
enum class AccountFolder { Shenzhen, Shanghai };
DATASERVER_EXPORT std::optional<QByteArray> stockAccountFile(const Market& market, QDate tradingDay,
                                                             AccountFolder folder, QStringView name);

}  // namespace dataserver
