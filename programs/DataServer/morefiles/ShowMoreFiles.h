#pragma once

#include "dataserver_export.h"

namespace dataserver {

class ContentFiles;
class Market;

// The show-more windows' lists on the service front page and the research
// reports they lead to, made from the texts of the news tree that the
// companies the market lists by name published by the clock's moment (see
// latestMarketTexts), marketGuideListLength of each:
//   QMX\FWSY_New\MoreList.xml   one "Func" element per list, its "Caption" the
//                               list's name, its child elements the items, each
//                               value an attribute:
//     机构晨会      the latest research reports: C1 title, C2 day (yyyy-MM-dd),
//                  Link the report's document below the report address,
//                  "<ID>.pdf"
//     新闻动态      the latest company news: C1 title, C2 day, Link the
//                  article's file (KTLV\XWZX\证券市场\股票市场\公司新闻\公司新闻明细\<ID>.dat)
//     最新股票评级  the latest research reports as ratings: C1 code, C2 short
//                  name, C3 ID, C4 research house, C5 the rating and C6 the
//                  first forecast year's EPS (the company tables of the
//                  report's day, as the stock-rating page's reports), C7
//                  industry, C8 day, C9 the report as HTML, C10 its title
//     最新预测数据  the same reports' forecasts: C1 code, C2 short name, C3
//                  research house, C4 day, C5 the first forecast year, C6 to C8
//                  the EPS forecast for it and the two years after, C9 the
//                  rating, C10 the reports counted
//   QMX\FWSY_New\MorePJ.xml     the list 最新股票评级 alone, which the
//                               master-detail window reads its details from
//   QMX\FWSY_New\XWDT<nn>.dat   the article of item nn (01 the first) of
//                               新闻动态: its lines of text, UTF-8
//   YJBG\<ID>.pdf               one research report of 机构晨会, a one-page PDF
// An ID or item of no text published by the moment is no file. No page of the
// terminal names these lists yet. The market must outlive the files.
DATASERVER_EXPORT void addShowMoreFiles(ContentFiles& files, const Market& market);

}  // namespace dataserver
