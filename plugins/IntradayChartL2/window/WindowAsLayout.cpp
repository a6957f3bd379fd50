// The chart window as its layout sees it.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"

namespace IntradayChartL2 {

void TIntradayChartL2WL::Panel1Resize()
{
    layout_->Panel1Resize();
}

void TIntradayChartL2WL::SetTechPanleSize(bool templateActive)
{
    // The flag is stored before the sizing runs, so that layout code reading the member sees the
    // same value as the argument.
    layout_->FTemplateActive = templateActive;
    layout_->SetTechPanleSize(templateActive);
}

TCodeMarket TIntradayChartL2WL::CurrentCodeMarket() const
{
    // Index 0 is the current security. Shanghai is asked first, and a code in neither market
    // counts as Other.
    if (dataModule_->GetIsSH(0))
        return TCodeMarket::Shanghai;
    return dataModule_->GetIsSZ(0) ? TCodeMarket::Shenzhen : TCodeMarket::Other;
}

bool TIntradayChartL2WL::CurrentCodeIsIndex() const
{
    return dataModule_->GetIsIndex(0);
}

}  // namespace IntradayChartL2
