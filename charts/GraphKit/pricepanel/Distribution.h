#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelColors.h"
#include "GraphKit/smallcharts/SmallCharts.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

// The deal distribution of a level-2 panel: volumes by size class and side, by deal or by order,
// as a pie with its legend.
namespace GraphKit {

// The owner's volumes in shares: buy extra-large, large, medium and small, then the sell side's
// four. Shared with the owner, never copied.
using TPieBillValues = std::shared_ptr<const std::vector<std::int32_t>>;

inline constexpr int PieBillSectionCount = 8;

// Whether any of the eight entries differs; an entry past an array's end (or of no array) counts
// as 0.
GRAPHKIT_EXPORT bool PieBillDataDiffers(const TPieBillValues& stored, const TPieBillValues& incoming);
// The pie's eight sections in hands: |entry| / 100, missing entries 0.
GRAPHKIT_EXPORT std::vector<double> PieBillSections(const TPieBillValues& values);
// Share of section i of the pie in percent: of both sides in the deal view, of its own side in
// the order view; 0 for a side whose total is 0.
GRAPHKIT_EXPORT double DistributionShare(const std::vector<double>& sections, int i, bool orderView);
GRAPHKIT_EXPORT QString DistributionTitle(bool orderView);

// Where the distribution draws: the tab area, and the panel's client height that the side
// column's line runs down to.
struct TDistributionArea {
    QRect tabArea;
    int clientHeight = 0;
};

class GRAPHKIT_EXPORT TDistributionView {
public:
    TDistributionView();

    TZorPieChartSimple& Pie() { return pie_; }
    const TZorPieChartSimple& Pie() const { return pie_; }

    // Stores the values when any of the eight entries changed; the pie takes them while their view
    // is shown. True when the pie took new values while visible: its area needs repainting.
    bool SetPieBillData(TPieBillValues values);
    bool SetPieBillData2(TPieBillValues values);

    bool IsOrderView() const { return orderView_; }
    // Switches between the deal view (false) and the order view; the pie takes the view's values.
    // True when the view changed.
    bool SetOrderView(bool orderView);

    int BuyOrderCount() const { return buyOrderCount_; }
    void SetBuyOrderCount(int value) { buyOrderCount_ = value; }
    int SellOrderCount() const { return sellOrderCount_; }
    void SetSellOrderCount(int value) { sellOrderCount_ = value; }

    // Order counts 0, the pie cleared, both value arrays zeroed.
    void ClearData();

    void Paint(QPainter& canvas, const TDistributionArea& area, const TPanelColors& colors);

private:
    bool Store(TPieBillValues& stored, TPieBillValues values, bool shown);
    void LoadPie(const TPieBillValues& values);
    void PaintPie(QPainter& canvas, const QRect& area);
    void PaintSides(QPainter& canvas, int left, int top, const TPanelColors& colors) const;
    void PaintLegend(QPainter& canvas, int left, int top, const TPanelColors& colors) const;

    TZorPieChartSimple pie_;
    TPieBillValues byDeal_;
    TPieBillValues byOrder_;
    bool orderView_ = false;
    int buyOrderCount_ = 0;
    int sellOrderCount_ = 0;
};

}  // namespace GraphKit
