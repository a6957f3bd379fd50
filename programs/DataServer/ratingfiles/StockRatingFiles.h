#pragma once

#include "dataserver_export.h"

#include "DataServer/shellfiles/LocalWeb.h"

#include <QByteArray>
#include <QDate>

namespace dataserver {

class ContentFiles;
class Market;
struct Security;

// The stock-rating page's files below QMX\GGPC\, for every A and B share
// (<code>: its six digits). The company's news (XWDT), announcements (ZXGGXX)
// and research reports (XGYJBG) are its texts of the news tree, published by
// the clock's moment:
//   XWDT\<code>\XWDT.dat         公布日期 ("yyyy-MM-dd"), 信息标题, ID
//   XWDT\<code>\More\XWDT.dat    信息标题, 公布日期, ID (the 'more' window's list)
//   XWDT\<code>\<ID>.dat,        one article: its text first, then 信息标题,
//   XWDT\<code>\More\<ID>.dat    公布日期 and Media
//   ZXGGXX\...                   the same of its announcements
//   XGYJBG\<code>\<code>.dat     F007 (the date), F001 (the title), ID
//   XGYJBG\<code>\<ID>.dat       one report: F001 title, F002 research house,
//                                F003 kind, F004 rating and F005 first-year EPS
//                                forecast (the company tables of its day), F006
//                                industry, F007 date, F008 name and code, F009
//                                the document's address on the HTTP port, F010
//                                the text
// The XML files hold one element per row under the root, each value of the
// row both a child element (<F001>...</F001>) and an attribute of the same
// name, so that readers of either find it (the terminal's own XML reader keeps
// attributes only). They are made from the company tables of the trading day
// and kept for it:
//   SYYC\<code>.xml              earnings forecasts (see epsForecastXml)
//   PCTJ\<code>.xml              rating statistics (see ratingStatisticsXml)
//   CWZB\<code>.xml              financial indicators (see financialIndicatorXml)
// The market must outlive the files.
DATASERVER_EXPORT void addStockRatingFiles(ContentFiles& files, const Market& market, WebBase webBase);

// Root "SYYC", five rows, the latest year first: the forecast's three years
// and the two reported before them. F001 the year's end ("yyyy-12-31"), F002
// its earnings per share (the forecast's mean, or as reported), F003 their
// growth on the year before in percent, F004 the net profit they make on
// today's share capital (万元), F005 the reports forecasting the year ("-" for
// a reported year).
DATASERVER_EXPORT QByteArray epsForecastXml(const Market& market, const Security& company, QDate tradingDay);

// Root "PCTJ", a row per look-back of 15, 30, 60, 90 and 120 days: F001 the
// look-back ("90天"), F002 the reports, F003 to F007 those rating 买入, 增持,
// 中性, 减持 and 卖出. The 90 days are the forecast table's reports; the
// others are that count prorated (rounded half up).
DATASERVER_EXPORT QByteArray ratingStatisticsXml(const Market& market, const Security& company, QDate tradingDay);

// Root "CWZB" with Caption "最新财务指标" and one row of the report on show:
// F001 to F005 EPS, net assets, accumulation fund, undivided profit and
// operating cash flow per share (yuan), F006 and F007 circulating and total
// shares (万股), F008 to F012 main income and net profit growth, return on
// equity, gross margin and debt to assets (percent), F013 and F014 current
// and quick ratio, F015 the report's end ("yyyy-MM-dd").
DATASERVER_EXPORT QByteArray financialIndicatorXml(const Market& market, const Security& company, QDate tradingDay);

}  // namespace dataserver
