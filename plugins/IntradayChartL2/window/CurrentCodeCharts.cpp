/*
 * Passes the code service's current code and its name to the data module, the intraday chart and
 * the K-line chart in one pass, so that they show the same security. Without a code service
 * nothing is changed.
 */
#include "IntradayChartL2/window/CurrentCodeCharts.h"

#include "IntradayChartL2/parts/ChartParts.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace IntradayChartL2 {

namespace {

// The composite indices whose intraday chart shows no adjusted average.
bool IsNoQuanIndexCode(int codeNum)
{
    return codeNum == 1 || codeNum == 1399001 || codeNum == 1399106;
}

}  // namespace

void ShowCurrentCode(const TChartParts& parts)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes)
        return;
    const QString code = codes->GetCurCodeNum();
    const QString name = codes->GetCodeName(code);
    // A missing data module skips only this step; both charts still get the code.
    if (GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM())
        module->ChangCodeNum(code, 0);

    ZorControl::TMinuteVcl& minute = *parts.MinuteVcl1;
    minute.InitCompetePrice();
    minute.SetCodeNum(code);
    minute.CodeName = name;
    // Set anew for each code, so the flag of a former index doesn't linger; text that is no number
    // converts to 0 and matches none of the three.
    minute.IsNoQuanIndex = minute.IsIndex && IsNoQuanIndexCode(code.toInt());

    ZorControl::TKLineVcl& kline = *parts.KLineOne;
    kline.SetCodeNum(code.toInt());
    kline.CodeName = name;
    kline.Data.View.SetZoomFactor(ZorControl::KLineDefaultZoom);
}

}  // namespace IntradayChartL2
