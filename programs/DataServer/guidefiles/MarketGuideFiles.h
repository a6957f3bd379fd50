#pragma once

#include "dataserver_export.h"

namespace dataserver {

class ContentFiles;
class Market;

// The market guide's three news lists and their articles, the texts of the
// news tree published by the clock's moment:
//   KTLV\XGXT\大盘导航\DPFX.Dat                               大盘分析: the market's news (those of KTLV\GLZX\指数\)
//   KTLV\XGXT\大盘导航\<ID>.dat                               one of them
//   KTLV\XWZX\证券市场\股票市场\个股点评\Latest.dat            the latest research reports of the companies
//   KTLV\XWZX\证券市场\股票市场\个股点评\个股点评明细\<ID>.dat  the market lists by name (see latestMarketTexts)
//   KTLV\XWZX\证券市场\股票市场\公司新闻\Latest.dat            the latest news of those companies
//   KTLV\XWZX\证券市场\股票市场\公司新闻\公司新闻明细\<ID>.dat
// A list holds InfoTitle, INFOPUBLDATE (date and time), ID, MEDIA and AUTHOR,
// newest first; an article one record of the same fields and "content", the
// article. The companies' IDs are their codes and the news tree's IDs. An ID
// of no text published by the moment is no file. The market must outlive the
// files.
DATASERVER_EXPORT void addMarketGuideFiles(ContentFiles& files, const Market& market);

// How many texts each of the companies' lists holds.
inline constexpr int marketGuideListLength = 20;

}  // namespace dataserver
