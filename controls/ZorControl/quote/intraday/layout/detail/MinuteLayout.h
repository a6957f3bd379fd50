#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/intraday/layout/MinuteGridRules.h"

#include <QRect>

// Where the parts of the intraday chart lie: margins, price, volume and lower
// panes, the y of a price and the x of a minute slot. Everything is computed
// from the chart's state of the last CalcRect; edges are the Windows-style
// rectangle edges (right and bottom one past the last pixel).
namespace ZorControl {

class TMinuteData;

struct TMinuteGeometry {
    int left = 0;    // FDataRect's edges
    int top = 0;
    int right = 0;
    int bottom = 0;
    int ML = 0;      // margins
    int MT = 0;
    int MR = 0;
    int MB = 0;
    int L = 0;       // plot left, right and width
    int R = 0;
    int W = 0;
    int H = 0;       // drawing height: price and volume panes with the lower pane's title strip taken off
    int section = 0; // height of the sections above and below the previous-close line
    int volumeSection = 0;  // height of the volume section
    int zeroY = 0;   // the previous-close line

    int priceTop() const { return top + MT; }
    int priceBottom() const { return top + MT + 2 * section; }  // the price/volume boundary
    int plotBottom() const { return bottom - MB; }
};

ZORCONTROL_EXPORT TMinuteGeometry MinuteGeometry(const TMinuteData& chart);

// Sections 0 and 1 (above and below the previous-close line) and 2 (volume); 0 for another.
ZORCONTROL_EXPORT int GetSectHeight(const TMinuteData& chart, int section);
ZORCONTROL_EXPORT int DrawAreaHeight(const TMinuteData& chart);
// Rows of the price and volume grids for the chart's height (on every resize).
ZORCONTROL_EXPORT void SetGridNum(TMinuteData& chart);
// The data rectangle of a client rectangle: the plot width becomes a multiple of the day count.
ZORCONTROL_EXPORT QRect CalcRect(const TMinuteData& chart, const QRect& client);


// The y of a price against a base: symmetric around the base, or from the base
// to TopPrice only. A zero price lies on the base. Kept inside the price pane.
ZORCONTROL_EXPORT int CalcNowPriceY(const TMinuteData& chart, float price, float base, bool topOnly);
// The same with the range of the overlay item of a code.
ZORCONTROL_EXPORT int CalcMultNowPriceY(const TMinuteData& chart, int code, float price, float base, bool topOnly);

// The scales CalcNowPriceY and CalcMultNowPriceY use.
ZORCONTROL_EXPORT TPriceScale NowPriceScale(const TMinuteData& chart, float base, bool topOnly);
ZORCONTROL_EXPORT TPriceScale MultNowPriceScale(const TMinuteData& chart, int code, float base, bool topOnly);

// The plot's left and width on the trading day: on the call-auction pane of a
// one-day chart the call-auction strip (W div XGridNum) comes off the left.
struct TPlotSpan {
    int left = 0;
    int width = 0;
};
ZORCONTROL_EXPORT int CallAuctionStripWidth(const TMinuteData& chart);
ZORCONTROL_EXPORT bool ShowsCallAuction(const TMinuteData& chart);  // the pane, on one day
ZORCONTROL_EXPORT TPlotSpan TradingDaySpan(const TMinuteData& chart);

// The x of a slot of a one-day chart; the session's last slot lies at R - 1.
ZORCONTROL_EXPORT int OneDaySlotX(const TMinuteData& chart, int slot);
// The left of day d (0 the current, rightmost) of a multi-day chart, and the x of its slot j.
ZORCONTROL_EXPORT int DayStartX(const TMinuteData& chart, int day);
ZORCONTROL_EXPORT int MultiDaySlotX(const TMinuteData& chart, int day, int slot);

// The day columns of a multi-day chart, worked out once for a whole series.
class ZORCONTROL_EXPORT TDayColumns {
public:
    explicit TDayColumns(const TMinuteData& chart);
    int DayStartX(int day) const { return left_ + (days_ - day - 1) * dayWidth_; }
    int SlotX(int day, int slot) const
    {
        return DayStartX(day) + (parts_ > 0 ? RoundReal(double(width_) * slot / parts_) : 0);
    }

private:
    int left_;
    int width_;
    int days_;
    int dayWidth_;
    int parts_;  // slots of all days
};

}  // namespace ZorControl
