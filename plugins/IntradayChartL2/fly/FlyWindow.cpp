/*
 * Paints a column of titles and right-aligned values for one K-line bar, read from the chart at
 * paint time. Each paint event first runs FitToChart, which sizes the window and stops the
 * painting when there is no chart or no dated bar at FFlyPos. DrawFlyData then fills the box,
 * works out where titles and values start and hands those positions to the drawing helpers. It
 * uses FKLineVcl unchecked, so a caller must have set the chart first.
 */
#include "IntradayChartL2/fly/FlyWindow.h"

#include "IntradayChartL2/fly/FlyTexts.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/klinefigures/RangeFigures.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/kline/frame/KLineFrame.h"
#include "ZorControl/kline/frame/KLineNumbers.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "QuoteStore/quotes/BaseData.h"

#include <QPainter>

#include <array>
#include <optional>

namespace IntradayChartL2 {

namespace {

using ZorControl::TColor;
namespace Canvas = ZorControl::Canvas;

constexpr int FlyInset = 6;
constexpr int FlyCompactTitleDrop = 7;
constexpr int FlyPoints = 11;
constexpr int FlyNormalValueDrop = 16;
constexpr int FlyCompactValueRise = 2;

// The index of a title is also the row number drawFigures uses for its value, so a title moved
// here needs its value moved there.
constexpr std::array<const char*, 10> FlyRowTitles{"日  期", "开盘价", "最高价", "最低价", "收盘价",
                                                   "成交量", "成交额", "涨跌幅", "振  幅", "换手率"};

bool FlyMinutePeriod(const ZorControl::TKLineVcl& chart)
{
    return ZorControl::IsMinutePeriod(chart.Data.GetPeriod());
}

// Equal values get the caller's own colour, which lets the open price be treated differently from
// the other prices.
TColor FlyColorAgainst(float prev, float value, TColor up, TColor down, TColor same)
{
    if (prev > value)
        return down;
    return prev < value ? up : same;
}

// The change of slot 0's stock today, for a chart that holds a single bar.
std::optional<double> FlySingleBarChange()
{
    // Answers nothing without a data module, for an index, or when slot 0 has no stock; the caller
    // then leaves the row blank.
    const GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM();
    if (!module || module->GetIsIndex(0))
        return std::nullopt;
    const auto stock = module->GetStockData(0);
    if (!stock)
        return std::nullopt;
    return stock->GetNowData().DeltaPercent;
}

}  // namespace

TfmFlyWindow::TfmFlyWindow(QWidget* owner) : TFloatingForm(owner)
{
    setObjectName(QStringLiteral("fmFlyWindow"));
    // Only a starting size: FitToChart fixes the real one from the chart's layout.
    resize(66, 345);
    setCursor(Qt::PointingHandCursor);
}

bool TfmFlyWindow::FitToChart()
{
    if (!FKLineVcl)
        return false;
    const ZorControl::TKLineVcl& chart = *FKLineVcl;
    // Sized before the data check, so the window fits the layout even when there is no bar to
    // paint.
    setFixedSize(FlyTexts::FlyWindowSize(FMiniFlyData, FlyMinutePeriod(chart), chart.Accuracy, chart.FlyDataRowDist));
    // The empty test comes first, so GetData is not asked for a bar of an empty series.
    return !chart.Data.HisData.empty() && chart.Data.GetData(FFlyPos).Date != 0;
}

void TfmFlyWindow::paintEvent(QPaintEvent*)
{
    if (!FitToChart())
        return;
    QPainter canvas(this);
    DrawFlyData(canvas, FFlyPos);
}

void TfmFlyWindow::DrawFlyData(QPainter& canvas, int index) const
{
    const ZorControl::TKLineVcl& chart = *FKLineVcl;
    const auto& view = chart.Data.View;
    // A position outside the visible range falls back to the last visible bar: with bars 100 to
    // 180 in view, 50 gives 180.
    const int shown = index < view.ViewStartPos || index > view.ViewEndPos ? view.ViewEndPos : index;
    const bool minute = FlyMinutePeriod(chart);
    const int x0 = chart.FlyDataX;
    const int y0 = chart.FlyDataY;
    const int rowDist = chart.FlyDataRowDist;

    // Minute periods need one row more, because the date row is followed by a time row.
    const int boxBottom = y0 + chart.FlyDataHeight + (minute ? rowDist : 0);
    Canvas::FillRect(canvas, ZorControl::EdgeRect(x0, y0, x0 + chart.Data.FlyDataWidth, boxBottom),
                     chart.Colors.Color_FlyDataBackgd);
    Canvas::FrameRect(canvas, ZorControl::EdgeRect(x0, y0, x0 + chart.Data.FlyDataWidth, height()),
                      chart.Colors.Color_GridColor);

    const int titleTop = y0 + (FMiniFlyData ? FlyInset + FlyCompactTitleDrop : FlyInset);
    drawTitles(canvas, x0 + FlyInset, titleTop, minute);
    const int right = x0 + chart.Data.FlyDataWidth - FlyInset;
    // Compact values stand beside their titles, the others below them. With y0 at 0, the normal
    // layout has titles from 6 and values from 22; the compact one has titles from 13 and values
    // from 11.
    const int valueTop = FMiniFlyData ? titleTop - FlyCompactValueRise : titleTop + FlyNormalValueDrop;
    drawDateRow(canvas, index, right, valueTop, minute);
    // The figures start one row lower in minute periods, matching the shift drawTitles makes for
    // the time title.
    drawFigures(canvas, index, shown, right, valueTop + (minute ? rowDist : 0));
}

QString TfmFlyWindow::MinuteDayLineTitleString(std::int64_t date)
{
    return FlyTexts::MinuteDayLineTitleString(date);
}

void TfmFlyWindow::drawTitles(QPainter& canvas, int x, int top, bool minute) const
{
    const int rowDist = FKLineVcl->FlyDataRowDist;
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), FlyPoints, false, FKLineVcl->Colors.Color_Normal);
    const auto title = [&](int y, const char* text) { ZorControl::textOut(canvas, x, y, QString::fromUtf8(text)); };
    title(top, FlyRowTitles[0]);
    if (minute) {
        // Moving top itself pushes all the titles after the date down by one row.
        top += rowDist;
        title(top, "时  间");
    }
    // Starts at 1 because the date title is already drawn above the optional time title.
    for (int k = 1; k < int(FlyRowTitles.size()); ++k)
        title(top + k * rowDist, FlyRowTitles[size_t(k)]);
}

void TfmFlyWindow::drawDateRow(QPainter& canvas, int index, int right, int top, bool minute) const
{
    const ZorControl::TKLineVcl& chart = *FKLineVcl;
    const TColor labels = chart.Colors.Color_LabelsColor;
    const std::int64_t date = chart.Data.GetData(index).Date;
    if (!minute) {
        ZorControl::KLineFrame::SetNormalFont(canvas, labels);
        Canvas::TextOutRight(canvas, right, FlyTexts::DayDateText(date), top);
        return;
    }
    // The month and day line is built from its right end. With x at 73 the right edges are 73 for
    // 日, 60 for the day, 46 for 月 and 32 for the month. Both characters are drawn before both
    // numbers, so the font changes just once.
    const int x = FMiniFlyData ? right + 3 : right;
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), FlyPoints, false, labels);
    Canvas::TextOutRight(canvas, x, QStringLiteral("日"), top);
    Canvas::TextOutRight(canvas, x - 27, QStringLiteral("月"), top);
    ZorControl::KLineFrame::SetNormalFont(canvas, labels);
    Canvas::TextOutRight(canvas, x - 13, FlyTexts::StampDayText(date), top);
    Canvas::TextOutRight(canvas, x - 41, FlyTexts::StampMonthText(date), top);
    Canvas::TextOutRight(canvas, right, MinuteDayLineTitleString(date), top + chart.FlyDataRowDist);
}

void TfmFlyWindow::drawFigures(QPainter& canvas, int index, int shown, int right, int top) const
{
    const ZorControl::TKLineVcl& chart = *FKLineVcl;
    const ZorControl::TKLineColors& colors = chart.Colors;
    const THisDataItem bar = chart.Data.GetData(shown);
    const THisDataItem before = chart.Data.GetData(shown - 1);
    // Bar 0 has no bar before it, so nullptr is passed and the bar is measured against its own
    // close.
    const FlyTexts::TFlyBarFigures figures =
        FlyTexts::FlyBarFigures(bar, shown >= 1 ? &before : nullptr, chart.Data.IsIndex, chart.Accuracy,
                                chart.Circulation, chart.Data.MarkType);
    // Row 0 is the date row; in minute periods the caller has already moved top past the time row.
    const auto rowY = [&](int row) { return top + row * chart.FlyDataRowDist; };
    const float prev = figures.PrevClose;
    // An open equal to the close before takes the up or down colour of the candle, while the other
    // prices use the neutral colour in that case.
    const TColor flat = chart.Data.GetIsUpAtPos(index) ? colors.Color_CandleUpColor : colors.Color_CandleDownColor;
    const auto price = [&](int row, float value, TColor same) {
        const TColor color =
            FlyColorAgainst(prev, value, colors.Color_CandleUpColor, colors.Color_CandleDownColor, same);
        ZorControl::KLineFrame::DrawTwoPartsFloat1Point(canvas, value, right, rowY(row), color, figures.Decimals,
                                                        false);
    };
    price(1, bar.Open, flat);
    price(2, bar.High, colors.Color_PriceSameColor);
    price(3, bar.Low, colors.Color_PriceSameColor);
    price(4, bar.Close, colors.Color_PriceSameColor);

    Canvas::SelectFont(canvas, QStringLiteral("System"), FlyPoints, false, colors.Color_VolumeColor);
    Canvas::TextOutRight(canvas, right, GraphKit::VolumeText(bar.Volume, GraphKit::TVolumeUnits::FlyData), rowY(5));
    Canvas::TextOutRight(canvas, right, GraphKit::AmountText(bar.Amount), rowY(6));

    const int xp = right - 4;
    const auto percent = [&](int row, double value, TColor color) {
        ZorControl::KLineFrame::DrawTwoPartsFloat0Point(canvas, value, xp, rowY(row), color, true, false);
    };
    // Bar 0 has no change of its own to show. If it is the only bar, today's change of the stock
    // is used instead; if more bars follow, row 7 stays blank.
    std::optional<double> change;
    if (shown >= 1)
        change = figures.ChangePercent;
    else if (chart.Data.HisData.size() == 1)
        change = FlySingleBarChange();
    if (change)
        percent(7, *change, ZorControl::KLineFrame::ColorByPriceEx(colors, 0, *change));
    percent(8, figures.AmplitudePercent, colors.Color_LabelsColor);
    percent(9, figures.TurnoverPercent, colors.Color_LabelsColor);
}

}  // namespace IntradayChartL2
