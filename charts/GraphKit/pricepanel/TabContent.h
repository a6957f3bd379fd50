#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/DealList.h"
#include "GraphKit/pricepanel/IndexMinutes.h"
#include "GraphKit/pricepanel/PanelFeed.h"

#include "ZorControl/general/paint/Colors.h"

#include <QRect>
#include <QString>

class QPainter;

// The views of a price panel's tab client area that are not graphs: the deal list of the stock
// or the minute list of the index, the finance figures and the notice. Both forms paint them
// alike from their feed; what differs between the forms comes from the feed's form.
namespace GraphKit {

// What the finance tab of an index shows.
GRAPHKIT_EXPORT QString IndexFinanceText();

// A deal list of the panel in rect: the stock's market type, the panel's flags and previous
// close, at most the panel's deal row count + 1 rows and the mini graph's decimal count.
GRAPHKIT_EXPORT TDealListInput PanelDealListInput(const TPanelFeed& feed, const QRect& rect,
                                                  ZorControl::TColor panelColor, bool narrowPriceColumn = false);

// The minute list of the index in rect: the offset of the index's moment in the day (0 without an
// index object), at most the panel's deal row count.
GRAPHKIT_EXPORT TIndexMinutesInput PanelIndexMinutesInput(const TPanelFeed& feed, const QRect& rect);

// The time text of a minute in the feed's form; see TPanelForm::minuteTimeInGraphSession.
GRAPHKIT_EXPORT TMinuteTimeText PanelMinuteTimeText(const TPanelFeed& feed);

// Where a view is painted: the tab client area (the notice's already inset), the panel's colour
// and its width.
struct TTabContentArea {
    QRect rect;
    ZorControl::TColor panelColor = 0;
    int panelWidth = 0;
};

class GRAPHKIT_EXPORT TTabContent {
public:
    // Paints the deal, finance or notice view; any other view, and a view whose quote object is
    // missing, paints nothing.
    static void Paint(QPainter& canvas, TPanelFeed& feed, TTabView view, const TTabContentArea& area);

private:
    static void PaintDeals(QPainter& canvas, TPanelFeed& feed, const TTabContentArea& area);
    static void PaintFinance(QPainter& canvas, const TPanelFeed& feed, const TTabContentArea& area);
    static void PaintNotice(QPainter& canvas, const TPanelFeed& feed, const TTabContentArea& area);
};

}  // namespace GraphKit
