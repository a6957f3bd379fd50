/*
 * Arranges the chart window's parts whenever the main panel is resized. Panel1Resize gathers a
 * snapshot of part sizes and window state, hands it to ComputeLayout and lets ApplyLayout carry
 * out the result, so measuring is finished before anything moves. Many entries of the result are
 * optional, and an absent one means the part or stored value stays as it is. The remaining methods
 * cover two narrower cases: dividing the chart area between K-line and indicator pane, and
 * reacting to a resized information form.
 */
#include "IntradayChartL2/layout/ChartLayout.h"

#include "IntradayChartL2/parts/ChartParts.h"

#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"

#include "ZorControl/kline/tech/vcl/TechVcl.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include <QScreen>

namespace IntradayChartL2 {

namespace {

// Cells of the level-2 quote layout that bound the range-statistics area.
constexpr int ScopeTitleCell = 0;
constexpr int ScopeQuoteCell = 3;

TPartSize PartSizeOf(const QWidget& part)
{
    // isHidden() reflects the part's own state, so a part still counts as shown while its parent
    // window is not yet visible; isVisible() would report false then.
    return {!part.isHidden(), part.width(), part.height()};
}

// The window-independent half of the input: what the parts themselves show.
TLayoutInput ReadPartSizes(const TChartParts& parts)
{
    TLayoutInput in;
    in.Panel1 = parts.Panel1->size();
    in.InfoHeight = parts.panInfoForm->height();
    // Taken from the screen the panel is on, so moving the window to another monitor can change
    // the layout input.
    in.ScreenWidth = parts.Panel1->screen()->size().width();
    in.KLineDisplayMode = parts.KLineOne->Data.GetKLineDisplayMode();
    in.TechModuleType = parts.TechVcl1->TechModuleType;

    in.L2Vcl1 = PartSizeOf(*parts.L2Vcl1);
    in.L1VclLOne = PartSizeOf(*parts.L1VclLOne);
    in.L1VclLTwo = PartSizeOf(*parts.L1VclLTwo);
    in.TechVcl1 = PartSizeOf(*parts.TechVcl1);
    in.FStringgridL2Bot = PartSizeOf(*parts.FStringgridL2Bot);
    in.FSGridIndustIdx = PartSizeOf(*parts.FSGridIndustIdx);
    in.FSGridIndustBid = PartSizeOf(*parts.FSGridIndustBid);
    in.FCompositeTabs = PartSizeOf(*parts.FCompositeTabs);
    in.FTechIndexTabs = PartSizeOf(*parts.FTechIndexTabs);

    in.L2TitleCellHeight = parts.L2Vcl1->GetCellHeights(ScopeTitleCell);
    // Only the horizontal extent of this cell is passed on; the vertical input is the height of
    // the title cell.
    const QRect quoteCell = parts.L2Vcl1->GetCellRect(ScopeQuoteCell);
    in.L2QuoteCellLeft = quoteCell.left();
    in.L2QuoteCellWidth = quoteCell.width();
    return in;
}

void PlacePart(QWidget& part, const TPartPlacement& placement)
{
    // Bounds come before visibility, so a part that is about to be shown appears in its new place
    // rather than jumping there.
    if (placement.Bounds)
        part.setGeometry(*placement.Bounds);
    if (placement.Visible)
        part.setVisible(*placement.Visible);
}

}  // namespace

bool LayoutPartsExist(const TChartParts& parts)
{
    // The active tab is queried only after FCompositeTabs is known to exist, so the order of these
    // tests matters. Without an active tab no layout takes place.
    return parts.L1VclLOne && parts.L1VclLTwo && parts.L2Vcl1 && parts.FStringgridL2Bot && parts.FCompositeTabs &&
           parts.FCompositeTabs->GetActiveTabParam() && parts.FSGridIndustIdx && parts.FSGridIndustBid;
}

void ApplyLayout(TChartParts& parts, const TLayoutResult& layout)
{
    PlacePart(*parts.FStringgridL2Bot, layout.FStringgridL2Bot);
    PlacePart(*parts.FSGridIndustIdx, layout.FSGridIndustIdx);
    PlacePart(*parts.FSGridIndustBid, layout.FSGridIndustBid);
    if (layout.ShowIndexDock) {
        // Both tab controls get the same dock flag before they are placed, so a resize event sent
        // by the placement already finds the new value.
        parts.FCompositeTabs->ShowIndexDock = *layout.ShowIndexDock;
        parts.FTechIndexTabs->ShowFirstDock = *layout.ShowIndexDock;
    }
    PlacePart(*parts.L2Vcl1, layout.L2Vcl1);
    PlacePart(*parts.L1VclLOne, layout.L1VclLOne);
    PlacePart(*parts.L1VclLTwo, layout.L1VclLTwo);
    // Requested explicitly because setting unchanged bounds does not by itself cause a repaint.
    if (layout.FStringgridL2Bot.Bounds)
        parts.FStringgridL2Bot->update();
    PlacePart(*parts.FCompositeTabs, layout.FCompositeTabs);
    PlacePart(*parts.FTechIndexTabs, layout.FTechIndexTabs);
    PlacePart(*parts.MinuteVcl1, layout.MinuteVcl1);
    PlacePart(*parts.KLineOne, layout.KLineOne);
    PlacePart(*parts.KLineTwo, layout.KLineTwo);
    PlacePart(*parts.TechVcl1, layout.TechVcl1);
    PlacePart(*parts.panInfoForm, layout.panInfoForm);

    // Unlike the optional entries, the dock state is written on every pass, and to both charts, to
    // keep them in agreement.
    parts.KLineOne->DockPanelShown = layout.DockPanelShown;
    parts.MinuteVcl1->FDocked = layout.DockPanelShown;
    // Runs after the placements, so the grid checks itself against its final size.
    if (layout.CheckLayout)
        parts.FStringgridL2Bot->CheckLayout();
}

void TChartLayout::Panel1Resize()
{
    // Resize events can arrive before the parts are created; such an event is ignored.
    if (!LayoutPartsExist(parts_))
        return;
    TLayoutInput in = ReadPartSizes(parts_);
    in.Market = window_.CurrentCodeMarket();
    in.IsIndex = window_.CurrentCodeIsIndex();
    in.MultKLine = window_.IsMultKLine();
    in.KLinePageShown = window_.GetDisplayType() == GraphKit::TGraphDisplayType::gdtHistory;
    in.FTemplateActive = FTemplateActive;

    const TLayoutResult layout = ComputeLayout(in);
    ApplyLayout(parts_, layout);
    // A layout without a range-statistics area keeps the previous rectangle.
    if (layout.FScopeAggrRect)
        FScopeAggrRect = *layout.FScopeAggrRect;
    // Called last, when the charts already have their new geometry.
    if (layout.ChangKLineType)
        window_.ChangKLineType();
}

void TChartLayout::SetTechPanleSize(bool Big)
{
    // The split is derived from the minute chart's current size, so that chart must have been
    // placed beforehand. Only geometry changes here; visibility is left to ApplyLayout.
    const TTechPanelSplit split = SplitTechPanel(parts_.MinuteVcl1->size(), Big);
    parts_.KLineOne->setGeometry(split.KLineOne);
    parts_.TechVcl1->setGeometry(split.TechVcl1);
}

void TChartLayout::panInfoFormResize()
{
    // The window is told only once both the panel and its grid exist, so earlier resizes of the
    // form have no effect.
    if (parts_.FPanelRelaInfo && parts_.FSGridRelationBid)
        window_.DoVisibleChanged();
}

}  // namespace IntradayChartL2
