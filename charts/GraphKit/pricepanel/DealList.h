#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelColors.h"
#include "GraphKit/pricepanel/PanelFeed.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "ZorControl/quote/l1cells/DealRows.h"

#include "sharedtypes/Structure.h"

#include <QRect>

#include <limits>
#include <vector>

class QPainter;

// The deal list of a price panel's tab area: a stock's ticks, the level-2 ticks and the large deals.
// Which rows show and their texts are the quote panel's deal rows (ZorControl), styled by the form.
namespace GraphKit {

struct TDealListInput {
    QRect rect;                      // the tab area; the list fills it less a 1-pixel border
    int marketType = 0;              // of the quote object: the lot size of the volumes
    bool narrowPriceColumn = false;  // prices end at 104 instead of 118 (the level-2 ticks)
    bool isL2 = false;               // level-2 head mode: a deal repeating the last row is drawn
    bool isL2Panel = false;          // the level-2 panel never shows the count column
    TCodeClass codeClass = {};       // Shenzhen codes show the count column
    bool marksBigOrders = false;     // the first tab marks big orders with "大单"
    float preClose = 0;
    int maxRows = std::numeric_limits<int>::max();  // the panel's deal row count + 1
    int priceDecimals = 0;                          // the mini graph's decimal count
    ZorShare100::TColor panelColor = 0;
};

// Where a row's pieces sit in the list's image of the given width.
struct TDealColumns {
    int timeX = 4;
    int volumeRight = 0;
    int arrowX = 0;
    int countRight = 0;  // with the count column only
    int priceRight = 0;
    int bigOrderX = 120;
};

// The count column shows for Shenzhen codes on the level-1 panel.
GRAPHKIT_EXPORT bool ShowsDealCount(const TDealListInput& input);
GRAPHKIT_EXPORT ZorControl::TDealListStyle DealListStyle(const TDealListInput& input, const TPanelForm& form);
GRAPHKIT_EXPORT TDealColumns DealColumns(int imageWidth, const TDealListInput& input);
// The rows drawn into the list's image; memo is the panel's own last drawn row.
GRAPHKIT_EXPORT std::vector<ZorControl::TDealRow> DealListRows(const TDealListInput& input,
                                                               const TUIDealL2ListDynArray& deals,
                                                               const TPanelForm& form, ZorControl::TDealRowMemo& memo);

// The font of the lists' times and volumes and of the finance values in the given colour.
GRAPHKIT_EXPORT void SelectPanelDigitFont(QPainter& canvas, const TPanelForm& form, ZorShare100::TColor color);

class GRAPHKIT_EXPORT TDealListPainter {
public:
    TDealListPainter(const TPanelColors& colors, const TPanelForm& form);

    // Draws the rows into an image of the area less its border and copies it in once; a list
    // without a row to show leaves the area as it is.
    void Paint(QPainter& canvas, const TDealListInput& input, const TUIDealL2ListDynArray& deals,
               ZorControl::TDealRowMemo& memo) const;
    // A stock's tick list: a moment of 1,000,000 or more marks a down tick.
    void PaintTicks(QPainter& canvas, const TDealListInput& input, const TDealDataList& ticks,
                    ZorControl::TDealRowMemo& memo) const;

private:
    void PaintRow(QPainter& image, const ZorControl::TDealRow& row, const TDealColumns& columns,
                  const TDealListInput& input) const;
    void PaintDealCount(QPainter& image, double count, const TDealColumns& columns, int y, int priceDecimals) const;

    TPanelColors colors_;
    TPanelForm form_;
};

}  // namespace GraphKit
