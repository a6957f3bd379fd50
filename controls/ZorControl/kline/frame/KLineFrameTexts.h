#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace ZorControl {
class TKLineData;
class TBaseMA;
struct TKLineChartState;
}

// The texts of the K-line chart's title band and date span, placed before
// they are drawn.
namespace ZorControl::KLineFrame {

// The width of a text in the font it will be drawn in.
using TTextWidth = std::function<int(const QString&)>;

struct TFrameText {
    QString Text;
    int X = 0;
    int Y = 0;
    TColor Color = 0;
    int Slot = -1;  // the average's slot for a read-out

    friend bool operator==(const TFrameText&, const TFrameText&) = default;
};

struct TKLineTitle {
    QRect Box;  // the name's and period's background
    std::vector<TFrameText> Texts;
    int End = 0;  // where the title ends: the read-outs start after it
};

// "(前复权)", "(后复权)", "(定点前复权)", "(定点后复权)" for methods 0..3, else empty.
ZORCONTROL_EXPORT QString QuanCaption(int method);
// The security's name, the period and, in day, week and month periods for a
// stock, the ex-rights caption, laid out with the title font's widths and height.
ZORCONTROL_EXPORT TKLineTitle KLineTitleLayout(const TKLineChartState& chart, const TTextWidth& width,
                                               int textHeight);

// "MA5: 10.25" (three decimals for B shares).
ZORCONTROL_EXPORT QString PriceMAText(int length, double value, bool threeDecimals);
// "MA5: 1234" of a volume in units of 10,000 for an index, of 100 otherwise.
ZORCONTROL_EXPORT QString VolumeMAText(int length, double value, bool isIndex);

// The bar a read-out shows: pos, or the window's last bar when pos lies outside the window.
ZORCONTROL_EXPORT int ReadOutBar(const TKLineData& data, int pos);
ZORCONTROL_EXPORT int ReadOutBar(int pos, int viewStartPos, int viewEndPos);
// The period of an average read out at bar pos: ma's N when 1 < N < pos and
// ma has a value at pos, else 0 (none to read out).
ZORCONTROL_EXPORT int ReadOutLength(const TBaseMA* ma, int pos);

struct TKLineReadOuts {
    std::vector<TFrameText> Price;   // after the title, up to the title band's right
    std::vector<TFrameText> Volume;  // above the volume pane
    int EndX = 0;  // the x after the last price read-out; 0 for bar 0
};

// The moving-average read-outs of bar pos (see ReadOutBar) in the display
// mode's panes; titleEnd is where DrawTitle ended.
ZORCONTROL_EXPORT TKLineReadOuts ValueReadOuts(const TKLineChartState& chart, int pos, int titleEnd,
                                               const TTextWidth& width);

// "2013/08/01-2013/09/05(25日)" for day, week and month bars, " 9:35-15:00(240分钟)"
// for minute bars; empty without bars in view and for other periods.
ZORCONTROL_EXPORT QString DateSpanText(const TKLineData& data);

// A minute bar's time of day from its stamp.
using TMinuteText = QString (*)(std::int64_t stamp);
// The date span of count bars from the one dated firstDate to the one dated
// lastDate: the dates as yyyy/mm/dd (the first one empty when it is 0) with the
// count and the period's unit, or for minute bars their times by minuteText
// (this chart's " 9:35", GraphKit's K-line graph "09:35") with the minutes;
// empty for the other periods.
ZORCONTROL_EXPORT QString DateSpanText(THistoryPeriod period, std::int64_t firstDate, std::int64_t lastDate,
                                       std::int64_t count, TMinuteText minuteText);

}  // namespace ZorControl::KLineFrame
