#pragma once

#include "dataserver_export.h"

namespace dataserver {

class ContentFiles;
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
// Each file is made when asked for, from the market as its clock shows it
// then. The market must outlive the files.
DATASERVER_EXPORT void addMarketFiles(ContentFiles& files, const Market& market);

}  // namespace dataserver
