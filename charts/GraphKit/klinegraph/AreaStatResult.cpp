#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/klinefigures/RangeFigures.h"
#include "GraphKit/klinegraph/detail/ReadOuts.h"
#include "GraphKit/klinemarks/KLineLookup.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QDate>
#include <QPainter>

#include <algorithm>
#include <array>

namespace GraphKit {

namespace {

using ZorControl::ClampToInt;

constexpr int ResultBoxWidth = 150;
constexpr int ResultBoxTop = -18;      // the title row above the box's anchor
constexpr int ResultBoxBottom = 372;
constexpr int ResultHitTop = -14;
constexpr int ResultRowHeight = 18;
constexpr int ResultPoints = 11;

// The selection's bars: from the one after the bar under its left side, as
// many as the selection's indices span.
TRangeSpan SelectedSpan(const TGraphHistory& graph)
{
    const TAreaStat& area = graph.AreaStat;
    const std::int64_t first = std::int64_t(graph.GetCursorPos(area.GetBound(TAreaStat::sdLeft), 0)) + 1;
    const std::int64_t last = first + area.GetIndex(true) - area.GetIndex(false);
    return {ClampToInt(first), ClampToInt(last), area.GetIndex(false)};
}

constexpr std::array<const char*, 9> StockLabels{"开盘价", "最高价", "最低价", "收盘价", "成交量",
                                                 "成交额", "涨跌幅", "涨  跌", "振  幅"};
struct TResultLabelRow {
    int offset;
    const char* text;
};
constexpr std::array<TResultLabelRow, 7> SecondBlockLabels{{{0, "均  价"},
                                                 {18, "换手率"},
                                                 {36, "阳  线"},
                                                 {54, "阴  线"},
                                                 {108, "涨跌幅"},
                                                 {126, "涨  跌"},
                                                 {144, "振  幅"}}};

// The range-statistics result box anchored at the graph's child-area point.
class TRangeResultBox {
public:
    TRangeResultBox(const TGraphHistory& graph, int decimals)
        : graph_(graph), colors_(ReadReadOutColors()), x_(graph.ChildAreaX), y_(graph.ChildAreaY),
          decimals_(decimals)
    {
    }

    void Draw(QPainter& canvas, TRangeSpan span, const TRangeFigures& stock, const TIndexRangeFigures& index) const
    {
        DrawFrame(canvas);
        DrawTitle(canvas);
        DrawDates(canvas, span);
        DrawLabels(canvas);
        DrawStockValues(canvas, stock);
        DrawSecondBlock(canvas, stock, index);
    }

private:
    int X(std::int64_t dx) const { return OffsetPixel(x_, dx); }
    int Y(std::int64_t dy) const { return OffsetPixel(y_, dy); }

    void DrawFrame(QPainter& canvas) const
    {
        const QRect box = ZorControl::EdgeRect(x_, Y(ResultBoxTop), X(ResultBoxWidth), Y(ResultBoxBottom));
        ZorControl::Canvas::FillRect(canvas, box, colors_.FlyDataBackgd);
        ZorControl::Canvas::FrameRect(canvas, box, graph_.Colors.FlyDataBorder);
    }

    void DrawTitle(QPainter& canvas) const
    {
        const QString title = QStringLiteral("区域统计");
        const TColor titleColor = graph_.Colors.NormalTitle;
        ZorControl::Canvas::SelectFont(canvas, QStringLiteral("宋体"), ResultPoints, false, titleColor);
        ZorControl::textOut(canvas, X(5), Y(-16), title);
        const int countX = OffsetPixel(X(5), ZorControl::textWidth(canvas, title));
        canvas.setPen(ZorControl::colorOf(graph_.Colors.Labels));
        ZorControl::textOut(canvas, countX, Y(-16),
                            QStringLiteral("(共%1周期)").arg(graph_.AreaStat.GetIndexCount()));
        ZorControl::Canvas::FillRect(canvas, ZorControl::EdgeRect(X(1), Y(1), X(ResultBoxWidth - 1), Y(42)),
                                     colors_.Backgd);
    }

    void DrawDates(QPainter& canvas, TRangeSpan span) const
    {
        const THistoryPeriod period = graph_.GetPeriod();
        const auto dateOf = [&](std::int32_t bar) { return std::int32_t(graph_.KLine->GetData(bar).Date); };
        canvas.setPen(ZorControl::colorOf(graph_.Colors.Labels));
        ZorControl::textOut(canvas, X(6), Y(5), RangeDateText(dateOf(span.First), period) + QStringLiteral("～"));
        ZorControl::textOut(canvas, X(6), Y(23), RangeDateText(dateOf(span.Last), period));
    }

    void DrawLabels(QPainter& canvas) const
    {
        canvas.setPen(ZorControl::colorOf(graph_.Colors.NormalTitle));
        for (std::size_t row = 0; row < StockLabels.size(); ++row) {
            const int y = Y(44 + std::int64_t(row) * ResultRowHeight);
            ZorControl::textOut(canvas, X(7), y, QString::fromUtf8(StockLabels[row]));
        }
        for (const TResultLabelRow& row : SecondBlockLabels)
            ZorControl::textOut(canvas, X(7), Y(206 + row.offset), QString::fromUtf8(row.text));
        canvas.setPen(ZorControl::colorOf(colors_.FlyDataTitleText));
        ZorControl::Canvas::TextOutRight(canvas, X(63), QStringLiteral("同期大盘"), Y(206 + 82));
    }

    void Price(QPainter& canvas, double value, int dy, TColor color) const
    {
        DrawTwoPartsFloat0Point(canvas, value, X(140), Y(42 + dy), color, decimals_, false);
    }
    void PerCent(QPainter& canvas, double value, int dy, TColor color) const
    {
        DrawTwoPartsFloat0Point(canvas, value, X(140), Y(42 + dy), color, 2, true);
    }

    void DrawStockValues(QPainter& canvas, const TRangeFigures& stock) const
    {
        const TColor priceColor = THQDrawColor::ColorByPriceEx(stock.Close, stock.Open);
        Price(canvas, stock.Open, 0, priceColor);
        Price(canvas, stock.High, 18, priceColor);
        Price(canvas, stock.Low, 36, priceColor);
        Price(canvas, stock.Close, 54, priceColor);

        ZorControl::Canvas::SelectFont(canvas, QStringLiteral("System"), 10, false, graph_.Colors.Volume);
        ZorControl::Canvas::TextOutRight(canvas, X(140), VolumeText(stock.Volume, TVolumeUnits::RangeBox), Y(42 + 74));
        ZorControl::Canvas::TextOutRight(canvas, X(140), AmountText(stock.Amount), Y(42 + 92));

        const TColor changeColor = THQDrawColor::ColorByPriceEx(stock.ChangePercent, 0);
        PerCent(canvas, stock.ChangePercent, 108, changeColor);
        Price(canvas, stock.Change, 126, changeColor);
        PerCent(canvas, stock.AmplitudePercent, 144, changeColor);
    }

    void DrawSecondBlock(QPainter& canvas, const TRangeFigures& stock, const TIndexRangeFigures& index) const
    {
        constexpr int block = 162;
        if (graph_.IsIndex) {
            Price(canvas, 0, block, graph_.Colors.Labels);
            PerCent(canvas, 0, block + 18, graph_.Colors.Labels);
        } else {
            Price(canvas, stock.Mean, block, THQDrawColor::ColorByPriceEx(stock.Mean, stock.Open));
            PerCent(canvas, stock.Turnover, block + 18, graph_.Colors.Labels);
        }
        const TColor indexColor = THQDrawColor::ColorByPriceEx(index.ChangePercent, 0);
        PerCent(canvas, index.ChangePercent, block + 108, indexColor);
        DrawTwoPartsFloat0Point(canvas, index.Change, X(140), Y(42 + block + 126), indexColor, 2, false);
        PerCent(canvas, index.AmplitudePercent, block + 144, indexColor);

        ZorControl::Canvas::SelectFont(canvas, QStringLiteral("System"), 9, false, colors_.PriceUp);
        ZorControl::Canvas::TextOutRight(canvas, X(140), QString::number(stock.UpCount), Y(42 + block + 36));
        canvas.setPen(ZorControl::colorOf(colors_.PriceDown));
        ZorControl::Canvas::TextOutRight(canvas, X(140), QString::number(stock.DownCount), Y(42 + block + 54));
    }

    const TGraphHistory& graph_;
    TReadOutColors colors_;
    int x_;
    int y_;
    int decimals_;
};

}  // namespace

void TGraphHistory::DrawAreaStatResult()
{
    if (!Canvas)
        return;
    RunGuardedStep(
        QStringLiteral("unTGraphHistory"), QStringLiteral("DrawAreaStatResult"), [&] {
            TMinuteGraphDM& module = DataModule();
            const TRangeSpan span = SelectedSpan(*this);
            const float circulation = IsIndex ? 0 : CirculationOf(module.GetStockData(0));
            const TRangeFigures stock = RangeFigures(*KLine, span, circulation);
            const TIndexRangeFigures index = IndexRangeFigures(KLine->GetBars(), span, IndexKLine->GetBars(), Period,
                                                               stock.PrevClose, QDate::currentDate().year());
            const TRangeResultBox box(*this, RangePriceDecimals(IsIndex, module.GetMarkType(0)));
            box.Draw(*Canvas, span, stock, index);
            DrawMaxMinPrice(stock.High, stock.Low, stock.HighPos, stock.LowPos);
        });
}

bool TGraphHistory::IsInAreaStatResultArea(int x, int y) const
{
    const std::int64_t left = ChildAreaX;
    const std::int64_t top = ChildAreaY;
    return GetScopeStatType() == sstStockInfo && KLine->GetLength() > 1 && left < x && x < left + ResultBoxWidth &&
           top + ResultHitTop < y && y < top + ResultBoxBottom;
}

void TGraphHistory::ZoomAreaStat()
{
    const TBarSpan bars = KLine->GetBars();
    const int start = AreaStat.GetIndex(false);
    const std::int32_t cursorDate = LookForDate(bars, CursorPos);
    const std::int32_t startDate = LookForDate(bars, start);
    const std::int64_t low = std::min(CursorPos, start);
    const std::int64_t span = std::max(CursorPos, start) - low;
    const std::int64_t width8 = (std::int64_t(Areas.KLineRect.Right) - Areas.KLineRect.Left - 1) * 8;
    for (int zoom = ZorControl::KLineMaxZoom; zoom >= 0; --zoom) {
        if (width8 / ZorControl::KLineZoomTable[std::size_t(zoom)].BarSpacing8 <= span + 2)
            continue;
        SetZoomFactor(zoom);
        const std::int64_t drawNum = View.KLineDrawNum = GetKLineDrawNum();
        const std::int64_t len = View.KLineLen;
        std::int64_t first = low - (drawNum - span) / 2;
        std::int64_t last = first + drawNum - 1;
        if (last > len - 1) {
            last = len - 1;
            first = last - drawNum + 1;
        }
        View.ViewStartPos = ClampToInt(first);
        View.ViewEndPos = ClampToInt(last);
        View.MoveOffset = ClampToInt(last - len + 1);
        KLine->SetViewStartPos(View.ViewStartPos);
        KLine->SetViewEndPos(View.ViewEndPos);
        break;
    }
    const auto firstBarOf = [&](std::int32_t date) {
        return std::max(0, LookForPos(bars, date, 0, int(bars.size()) - 1));
    };
    CursorPos = firstBarOf(cursorDate);
    AreaStat.SetIndex(false, firstBarOf(startDate));
}

}  // namespace GraphKit
