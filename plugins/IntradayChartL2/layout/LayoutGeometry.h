#pragma once

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <QRect>
#include <QSize>

#include <optional>

// Where every part of the chart window goes, worked out from sizes and
// visibilities alone, so that the rules can be checked without widgets.
// Rectangles are bounds as the parts are given them: (left, top, width, height).
namespace IntradayChartL2 {

enum class TCodeMarket { Shanghai, Shenzhen, Other };

// What the layout reads of one part before the pass.
struct TPartSize {
    bool Visible = false;
    int Width = 0;
    int Height = 0;
};

struct TLayoutInput {
    QSize Panel1;         // the panel has no border: its client size is its size
    int InfoHeight = 0;   // panInfoForm's height; 0 while the strip is closed
    int ScreenWidth = 0;  // the range-statistics area is kept inside it

    TCodeMarket Market = TCodeMarket::Other;
    bool IsIndex = false;
    bool MultKLine = false;
    bool KLinePageShown = false;  // the control centre shows the K-line page
    ZorControl::TKLineDisplayMode KLineDisplayMode = ZorControl::kdmKVT;  // KLineOne's
    int TechModuleType = 0;                                               // TechVcl1's
    bool FTemplateActive = false;

    TPartSize L2Vcl1;
    TPartSize L1VclLOne;
    TPartSize L1VclLTwo;
    TPartSize TechVcl1;
    TPartSize FStringgridL2Bot;
    TPartSize FSGridIndustIdx;
    TPartSize FSGridIndustBid;
    TPartSize FCompositeTabs;
    TPartSize FTechIndexTabs;

    // Cells of L2Vcl1's quote layout that bound the range-statistics area.
    int L2TitleCellHeight = 0;  // cell 0
    int L2QuoteCellLeft = 0;    // cell 3
    int L2QuoteCellWidth = 0;   // cell 3
};

// What the pass does to one part: nothing where a member is empty.
struct TPartPlacement {
    std::optional<QRect> Bounds;
    std::optional<bool> Visible;
};

struct TLayoutResult {
    TPartPlacement MinuteVcl1;
    TPartPlacement KLineOne;
    TPartPlacement KLineTwo;
    TPartPlacement TechVcl1;
    TPartPlacement L1VclLOne;
    TPartPlacement L1VclLTwo;
    TPartPlacement L2Vcl1;
    TPartPlacement panInfoForm;
    TPartPlacement FStringgridL2Bot;
    TPartPlacement FCompositeTabs;
    TPartPlacement FTechIndexTabs;
    TPartPlacement FSGridIndustIdx;
    TPartPlacement FSGridIndustBid;

    // Area of the range-statistics grid in Panel1's coordinates; level-2 layout only.
    std::optional<QRect> FScopeAggrRect;
    // Whether both tab strips offer their first dock button (the one that
    // folds the lower area); empty where it stays as it was.
    std::optional<bool> ShowIndexDock;
    // KLineOne's and MinuteVcl1's mark that a price panel is shown.
    bool DockPanelShown = false;
    // The lower grid re-arranges its columns after every pass.
    bool CheckLayout = true;
    // The K-line page re-applies its main chart type after the pass.
    bool ChangKLineType = false;
};

// The whole layout pass over the parts' current sizes and visibilities.
TLayoutResult ComputeLayout(const TLayoutInput& input);

struct TTechPanelSplit {
    QRect KLineOne;
    QRect TechVcl1;
};

// Divides the intraday chart's rectangle between the K-line chart above and the
// indicator pane below; big reserves the larger pane.
TTechPanelSplit SplitTechPanel(QSize minuteVcl1, bool big);

}  // namespace IntradayChartL2
