#include "IntradayChartL2/states/TechControl.h"

#include "IntradayChartL2/window/ChartParts.h"

#include "GraphKit/techparam/TechParam.h"
#include "ZorControl/kline/tech/vcl/TechVcl.h"

namespace IntradayChartL2 {

TTechControl::TTechControl(TMControlCenter& centre, TStateContext context)
    : centre_(centre),
      context_(context)
{
}

const GraphKit::ITechParamSource& TTechControl::TechParams() const
{
    return context_.TechParams ? *context_.TechParams : GraphKit::CreateTechParam();
}

void TTechControl::PriorTech()
{
    ZorControl::TTechVcl& pane = *context_.Parts.TechVcl1;
    pane.SetTechName(TechParams().GetPrevTech(pane.GetTechName()));
}

void TTechControl::NextTech()
{
    ZorControl::TTechVcl& pane = *context_.Parts.TechVcl1;
    pane.SetTechName(TechParams().GetNextTech(pane.GetTechName()));
}

}  // namespace IntradayChartL2
