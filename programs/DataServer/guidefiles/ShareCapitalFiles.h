#pragma once

#include "dataserver_export.h"

#include <QByteArray>
#include <QDate>

namespace dataserver {

class ContentFiles;
class Market;
struct Security;

// The share capital the historical intraday chart turns into turnover, one
// file per A or B share: KTLV\F9GG\股东股本\股本结构\<C6>\<C6>.dat (C6 the
// code's six digits, both times). A data packet of the company's capital
// changes shown by the trading day (capitalChanges), newest first:
// "变动日期" (DateTime, the day of the change), "总股本", "流通A股" and "B股"
// (Int64, shares), the company tables' figures. The oldest record is the
// listing on the calendar's first trading day, so that every day of the
// history finds the capital in force. Any other path there is no file; so is
// every file outside the calendar. The market must outlive the files.
DATASERVER_EXPORT void addShareCapitalFiles(ContentFiles& files, const Market& market);

// The file of one company on a trading day.
DATASERVER_EXPORT QByteArray shareCapitalFile(const Market& market, const Security& company, QDate tradingDay);

}  // namespace dataserver
