// The chart window's colours.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/theme/ChartTheme.h"
#include "IntradayChartL2/theme/PanelColors.h"

#include "GraphKit/gridbase/ZorScrollBarX.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"

namespace IntradayChartL2 {

void TIntradayChartL2WL::MarkPriceColorStale()
{
    // Sets the mark and does nothing more; no colour is read and nothing is repainted by this
    // call.
    PanelColorCache().MarkStale();
}

void TIntradayChartL2WL::ReadColor()
{
    theme_->ReadColor();
}

void TIntradayChartL2WL::UpdatPanelRelaInfoColor()
{
    theme_->UpdatPanelRelaInfoColor();
}

void TIntradayChartL2WL::L2BotGetCurSkinColor()
{
    // A hidden grid keeps its old colours, so this must run again once it is shown.
    if (!parts_.FStringgridL2Bot->isHidden())
        parts_.FStringgridL2Bot->GetCurSkinColor();
}

}  // namespace IntradayChartL2
