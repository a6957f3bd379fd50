// The industry and related-stock panes: their data are not carried yet.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

namespace IntradayChartL2 {

void TIntradayChartL2WL::ResetRelaRect() {}
void TIntradayChartL2WL::GetInductIndexRela(const QString&) {}
void TIntradayChartL2WL::RefreshIndustIdxData() {}
void TIntradayChartL2WL::RefreshIndustIdxDetailData() {}
void TIntradayChartL2WL::RefreshIndustRelatData() {}
void TIntradayChartL2WL::RefreshIndustDetRelaUpRate() {}
void TIntradayChartL2WL::RefreshPreName() {}
void TIntradayChartL2WL::ReqRelaInfo(const QString&, QString& serverPath) { serverPath.clear(); }
// The industry-index timer comes with the industry panes; nothing runs yet.
void TIntradayChartL2WL::StopTmrIndustIdx() {}

}  // namespace IntradayChartL2
