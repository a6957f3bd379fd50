// The window as the range statistics use it.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/window/detail/WindowCentre.h"

#include "GraphKit/infogrids/ScopeAggrParts.h"
#include "palettehub/ColorThemeInterface.h"

namespace IntradayChartL2 {

void TIntradayChartL2WL::RegHisIndexData(int codeNum, THistoryPeriod period)
{
    // Goes through the centre's notice wrapper, which looks up the K-line state at this very call,
    // so no state pointer is held here.
    centre_->KLine.RegHisIndexData(codeNum, period);
}

// Returned by value: a caller that keeps the rectangle will not see a later change of layout.
QRect TIntradayChartL2WL::ScopeAggrRect() { return layout_->FScopeAggrRect; }

QImage TIntradayChartL2WL::ScopeAggrPole() { return GraphKit::ScopeAggrPolePicture(); }

TScopeAggrColours TIntradayChartL2WL::ScopeAggrColours()
{
    TScopeAggrColours colours;
    const auto theme = palettehub::ColorThemeServices.get();
    // The two colour sets are fetched and tested separately, since either may be missing. Colours
    // whose set is absent keep the defaults of TScopeAggrColours.
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    const auto named = theme ? theme->GetCurColorSet2() : nullptr;
    if (colors) {
        colours.Backgd = colors->GetColor(QStringLiteral("Backgd"));
        colours.StatNormal = colors->GetColor(QStringLiteral("StatNormal"));
    }
    if (named)
        colours.Highlight = named->GetColor(QStringLiteral("Highlight"));
    return colours;
}

}  // namespace IntradayChartL2
