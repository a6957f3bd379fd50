// The industry and related-stock panes and the information strip: their
// data and downloads are not carried yet; closing the strip is.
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
void TIntradayChartL2WL::StartRelaInfoDownload(const QString&) {}
void TIntradayChartL2WL::FPanelRelaInfoCaptionUp() {}
void TIntradayChartL2WL::CheckRefreshStockInfo() {}
// The industry-index timer comes with the industry panes; nothing runs yet.
void TIntradayChartL2WL::StopTmrIndustIdx() {}

// The strip closes to height 0 and the charts take its room.
void TIntradayChartL2WL::lblOpenInfoFormClick()
{
    parts_.panInfoForm->resize(parts_.panInfoForm->width(), 0);
    Panel1Resize();
}

}  // namespace IntradayChartL2
