/*
 * Paints the time, price and volume figures at the intraday chart's cursor inside a box whose
 * place and size come from the chart. A paint event runs FitToChart first and goes no further
 * without a chart; DrawFlyData then draws background, shadow and frame, then the labels, then the
 * values. Whether the chart spans several days decides the window's height, the box and both text
 * columns, so all of them ask multiDay. Labels and values step down the box with separate pixel
 * offsets and must be changed together.
 */
#include "IntradayChartL2/fly/MinFlyWindow.h"

#include "IntradayChartL2/fly/FlyTexts.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/frame/KLineNumbers.h"
#include "ZorControl/quote/intraday/cursor/CursorPosition.h"
#include "ZorControl/quote/intraday/cursor/HitTests.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"

#include <QPainter>

namespace IntradayChartL2 {

namespace {

namespace Canvas = ZorControl::Canvas;
using ZorControl::TColor;

// Serves both as the extra height of a chart of several days and as the drop from its date label
// to its time label.
constexpr int MinFlyDayRows = 40;
constexpr int MinFlyInset = 6;
constexpr int MinFlyLabelStep = 33;
constexpr int MinFlyShadow = 3;

}  // namespace

TfmMinFlyWindow::TfmMinFlyWindow(QWidget* owner) : TFloatingForm(owner)
{
    setObjectName(QStringLiteral("fmMinFlyWindow"));
    setWindowTitle(QStringLiteral("fmMinFlyWindow"));
    resize(100, 336);
    setCursor(Qt::PointingHandCursor);
}

// Uses FMinuteVcl unchecked, so callers must have made sure there is a chart.
bool TfmMinFlyWindow::multiDay() const { return FMinuteVcl->GetMinuteGraphDays() > 1; }

bool TfmMinFlyWindow::FitToChart()
{
    if (!FMinuteVcl)
        return false;
    const QRect box = ZorControl::MinuteCursor::GetDataRect(*FMinuteVcl);
    // A box of 100 by 300 gives a window of 102 by 302, or 102 by 342 when the chart spans several
    // days.
    setFixedSize(box.width() + 2, box.height() + (multiDay() ? MinFlyDayRows + 2 : 2));
    return true;
}

void TfmMinFlyWindow::paintEvent(QPaintEvent*)
{
    if (!FitToChart())
        return;
    QPainter canvas(this);
    DrawFlyData(canvas, 1);
}

ZorControl::TTimeCoorType TfmMinFlyWindow::NowTimeCoorType() const
{
    // Without a chart the mainland clock is the answer.
    return FMinuteVcl && FMinuteVcl->IsAHCode ? ZorShare100::tctHK : ZorShare100::tctMainland;
}

QString TfmMinFlyWindow::OffStr(int offset, ZorControl::TTimeCoorType kind, bool units)
{
    return FlyTexts::OffStr(offset, kind, units);
}

void TfmMinFlyWindow::DrawFlyData(QPainter& canvas, int /*index*/) const
{
    const ZorControl::TMinuteVcl& chart = *FMinuteVcl;
    QRect box = ZorControl::MinuteCursor::GetDataRect(chart);
    // The same growth as in FitToChart, making room for the date row.
    if (multiDay())
        box.setBottom(box.bottom() + MinFlyDayRows);
    Canvas::FillRect(canvas, box, chart.Color_Backgd);
    // x plus width is the first column past the box, so the shadow strips begin just outside it.
    // They start 4 down and 3 across, which sets them off from the box's top and left edges.
    const int right = box.x() + box.width();
    const int bottom = box.y() + box.height();
    Canvas::FillRect(canvas, ZorControl::EdgeRect(right, box.y() + 4, right + MinFlyShadow, bottom + MinFlyShadow),
                     chart.Color_FlyDataShadow);
    Canvas::FillRect(canvas,
                     ZorControl::EdgeRect(box.x() + MinFlyShadow, bottom, right + MinFlyShadow, bottom + MinFlyShadow),
                     chart.Color_FlyDataShadow);
    // Drawn after the fill, which would otherwise cover the frame.
    Canvas::FrameRect(canvas, box, chart.Color_GridColor);
    drawLabels(canvas, box);
    drawFigures(canvas, box);
}

void TfmMinFlyWindow::drawLabels(QPainter& canvas, const QRect& box) const
{
    const ZorControl::TMinuteVcl& chart = *FMinuteVcl;
    Canvas::SelectFont(canvas, QStringLiteral("Fixedsys"), 9, false, chart.Color_Normal);
    const int x = box.x() + MinFlyInset;
    int y = box.y() + MinFlyInset;
    // y is captured by reference, so each label lands at the height y has when it is called.
    const auto label = [&](int at, const char* text) { ZorControl::textOut(canvas, at, y, QString::fromUtf8(text)); };
    if (multiDay()) {
        label(x, "日  期");
        y += MinFlyDayRows;
        label(x, "时  间");
    } else {
        label(x + 2, "时  间");
    }
    const char* const indexLabels[] = {"指  数", "涨  跌", "成交额", "成交量"};
    const char* const stockLabels[] = {"价  格", "均  价", "涨  跌", "成交量"};
    // Each pass moves down before drawing. In a box at top 0 the time label is at 6 and the four
    // others at 39, 72, 105 and 138; with several days they are at 79, 112, 145 and 178.
    for (const char* text : chart.IsIndex ? indexLabels : stockLabels) {
        y += MinFlyLabelStep;
        label(x, text);
    }
}

void TfmMinFlyWindow::drawFigures(QPainter& canvas, const QRect& box) const
{
    const ZorControl::TMinuteVcl& chart = *FMinuteVcl;
    const ZorControl::TMinuteFlyData& data = chart.FFlyData;
    const int x = box.x() + box.width() - 3;
    int y = box.y() + 22;
    Canvas::SelectFont(canvas, QStringLiteral("Arial"), 9, true, chart.Color_Labels);
    // The time comes from the chart's cursor, not from FFlyPos.
    const ZorControl::MinuteCursor::TCursorSlot at = ZorControl::MinuteCursor::GetCursorDateTime(chart);
    if (multiDay()) {
        const auto& days = chart.FMultDayDates;
        // A cursor day outside the list leaves the date blank, but the time below is still drawn.
        if (at.Day >= 0 && at.Day < int(days.size()))
            Canvas::TextOutRight(canvas, x, QString::number(days[size_t(at.Day)]), y + 2);
        Canvas::TextOutRight(canvas, x, OffStr(at.Slot, NowTimeCoorType(), false), y + 40);
        // Leaves y at 92 for a box at top 0, against 52 on a single day; the value offsets below
        // count from there. On a single day the price is thus at 54 and the volume at 153.
        y += 70;
    } else {
        Canvas::TextOutRight(canvas, x, chart.Session().GetOffSetStr(at.Slot), y);
        y += 30;
    }
    const bool three = chart.Accuracy == 3;
    // Inside this lambda at is a height in pixels and hides the cursor slot of the same name.
    const auto figure = [&](double value, int at, TColor color, bool threeDecimals) {
        ZorControl::KLineFrame::DrawTwoPartsFloat0Point(canvas, value, x, at, color, false, threeDecimals);
    };
    const TColor priceColor = chart.ColorByPriceEx(data.PreClose, data.Price);
    figure(data.Price, y + 2, priceColor, three);
    if (chart.IsIndex) {
        // An index's change takes the colour of its price and is asked for without three decimals,
        // whatever the chart's accuracy.
        figure(data.Change, y + 36, priceColor, false);
    } else {
        figure(data.AvePrice, y + 36, chart.ColorByPriceEx(data.PreClose, data.AvePrice), three);
        // A stock's change is coloured by its own sign, so it is compared with 0 and not with the
        // previous close.
        figure(data.Change, y + 68, chart.ColorByPriceEx(0, data.Change), three);
    }
    Canvas::SelectFont(canvas, QStringLiteral("Arial"), 10, true, chart.Color_VolumeLine);
    // Only an index has an amount row; it fills the third place, where a stock shows its change.
    if (chart.IsIndex)
        Canvas::TextOutRight(canvas, x, FlyTexts::MinuteAmountText(data.Amount), y + 69);
    Canvas::TextOutRight(canvas, x, FlyTexts::MinuteVolumeText(data.Volume, chart.MarketType), y + 101);
}

}  // namespace IntradayChartL2
