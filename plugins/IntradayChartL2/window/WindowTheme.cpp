// The chart window's colours.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"

namespace IntradayChartL2 {

// The price panels keep no colour cache yet: nothing to mark.
void TIntradayChartL2WL::MarkPriceColorStale() {}
void TIntradayChartL2WL::ReadColor() {}
void TIntradayChartL2WL::UpdatPanelRelaInfoColor() {}

void TIntradayChartL2WL::L2BotGetCurSkinColor()
{
    if (!parts_.FStringgridL2Bot->isHidden())
        parts_.FStringgridL2Bot->GetCurSkinColor();
}

}  // namespace IntradayChartL2
