#pragma once

#include "dataserver_export.h"

#include "DataServer/ContentFiles.h"

#include <QByteArray>
#include <QDate>

#include <functional>
#include <optional>

namespace dataserver {

class Market;

// Adds the files the server makes from its market to the content files, at
// the paths the data centre downloads them from:
//   Public\StockRela.dat                   code relations
//   BaseData\SecuAccount.dat               financial figures
//   FLBJ\Account\AccountData.dat           share capital and finance figures
//   sys\AccountEPSData.dat                 earnings per share
//   Account\Sz\<m><code>.dat, Account\Sh\  one company's account record
//   SORT\SortData.dat                      composite rankings
//   SecuCode\Fina.CDS, cdtStat.CDS,        the quote tables' column titles,
//   MHT.CDS, Predict.CDS                   as the terminal ships them
// The rankings are made for the clock's minute, the company-account files for
// its trading day (see ofTradingDay), from the market as its clock shows it
// then. The market must outlive the files.
DATASERVER_EXPORT void addMarketFiles(ContentFiles& files, const Market& market);

// Makes a file of a trading day from the market; nothing when there is none.
using TradingDayMake = std::function<std::optional<QByteArray>(const Market& market, QDate tradingDay)>;

// The maker of a whole-market file of the clock's trading day, made once that
// day when first asked for: the clients asking while it is being made wait for
// it and share it, and so do later ones until the day changes. Nothing outside
// the calendar. The market must outlive the maker.
DATASERVER_EXPORT ContentFiles::Maker ofTradingDay(const Market& market, TradingDayMake make);

}  // namespace dataserver
