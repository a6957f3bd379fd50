/*
 * Builds and paints the title rows of the split indicator area for one bar position.
 * DrawL2PartTitles picks the indicator names by the current layout and calls DrawDDXYZValueAtPos
 * for each. That method has L2PartTitleRow gather the graph's areas, colours and lines into a pane
 * and build the row from it, then paints the row on the pass's canvas.
 */
#include "GraphKit/klinegraph/L2PartTitles.h"

#include "GraphKit/klinegraph/GraphHistory.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/frame/KLineFrameTexts.h"

#include <QPainter>

#include <cstdint>

namespace GraphKit {

using namespace ZorControl::TechReadouts;

const TL2RowStyle KLineL2RowStyle{.InfoLink = false,
                                  .HoldingBandHeight = 13,
                                  .UnderlinedPeriod = false,
                                  .DdFirstValueGap = 8,
                                  .DdLinesAgainstZero = true,
                                  .ArrowShift = QPoint(-2, 2),
                                  .DdzName = false,
                                  .DdzIdleCaptionNormal = true,
                                  .RetailWholeNumbers = true};

int L2LowerHalfRow(const TPixelRect& techRect)
{
    // Halved as a double, so an odd height keeps its half until RoundReal and the subtraction
    // cannot overflow an int. Top 100 and Bottom 200 give 100 + 50 + 2 = 152.
    const double half = (double(techRect.Bottom) - techRect.Top) / 2;
    return ZorControl::ClampToInt(std::int64_t(techRect.Top) + ZorControl::RoundReal(half) + 2);
}

TL2NotAvailable L2PartNotAvailable(bool isLevel2, ::THistoryPeriod period, const QRect& graph, int leftMargin,
                                   ZorControl::TColor normal, TMeasure measure)
{
    // Captures copies, the graph rectangle included, because the function is stored in the pane
    // and called after this one has returned.
    return [=](int y, const QString& label) -> std::optional<TTextRun> {
        const QString text = L2IndexNAText(isLevel2, period, label);
        // An empty reason means there is nothing to explain, so no run is returned.
        if (text.isEmpty())
            return std::nullopt;
        return TTextRun{QPoint(L2IndexNAX(graph, leftMargin, measure(text)), y), text, normal};
    };
}

TL2RowPane TGraphHistory::L2PartPane(const QString& name, int pos, const TMeasure& measure)
{
    const TReadOutColors main = ReadReadOutColors();
    TL2RowPane pane;
    pane.TechModuleType = TechModuleType;
    pane.Left = Areas.TechRect.Left;
    pane.Right = Areas.TechRect.Right;
    pane.PartTops = {TechTopOfPart3(0), TechTopOfPart3(1), TechTopOfPart3(2)};
    pane.LowerHalfRow = L2LowerHalfRow(Areas.TechRect);
    pane.Bar = ZorControl::KLineFrame::ReadOutBar(pos, View.ViewStartPos, View.ViewEndPos);
    // The graph holds the lines of the indicator it shows; the other parts have none.
    pane.Lines = name == KLine->TechName ? &KLine->GetTechValue() : nullptr;
    pane.Level2 = IsNowL2();
    pane.Day = Period == THistoryPeriod::Day;
    // Taken from IsL2, while Level2 above comes from IsNowL2(); the two are separate inputs to the
    // row.
    pane.Arrows = IsL2;
    pane.Normal = ChartColor(QStringLiteral("Normal"));
    pane.PriceSame = main.PriceSame;
    pane.PriceUp = main.PriceUp;
    pane.PriceDown = main.PriceDown;
    pane.MA = {ChartColor(QStringLiteral("MA[0]")), ChartColor(QStringLiteral("MA[1]")),
               ChartColor(QStringLiteral("MA[2]"))};
    // Must follow the Level2 and Normal assignments, whose values it copies.
    pane.NotAvailable = L2PartNotAvailable(pane.Level2, Period, BoundsRect, GetMargin(0), pane.Normal, measure);
    return pane;
}

std::optional<TL2TitleRow> TGraphHistory::L2PartTitleRow(const QString& name, int pos, const TMeasure& measure)
{
    // The pane may hold a pointer into KLine's indicator values, so it is used up in this one
    // expression and not kept.
    return BuildL2TitleRow(L2PartPane(name, pos, measure), KLineL2RowStyle, name, measure);
}

void TGraphHistory::DrawDDXYZValueAtPos(const QString& name, int pos)
{
    if (!Canvas)
        return;
    QPainter& canvas = *Canvas;
    // The font has to be selected before PainterMeasure is used, or the runs would be placed by
    // the widths of another font.
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, 0);
    const auto row = L2PartTitleRow(name, pos, PainterMeasure(canvas));
    if (!row)
        return;
    // The band is filled first because it would otherwise cover the runs; it also wipes what was
    // written there for an earlier position.
    canvas.fillRect(row->Band, ZorControl::colorOf(ReadReadOutColors().Backgd));
    PaintRuns(canvas, row->Runs);
}

void TGraphHistory::DrawL2PartTitles(int pos)
{
    if (!TechVisible())
        return;
    // Each name gets a row of its own at the same position; with any other layout nothing is drawn
    // here.
    if (TechModuleType == ZorControl::TechLayoutMajorRetail) {
        for (const QString& name : {QStringLiteral("主力持仓"), QStringLiteral("散户线")})
            DrawDDXYZValueAtPos(name, pos);
    } else if (TechModuleType == ZorControl::TechLayoutDDXYZ) {
        for (const QString& name : {QStringLiteral("DDX"), QStringLiteral("DDY"), QStringLiteral("DDZ")})
            DrawDDXYZValueAtPos(name, pos);
    }
}

}  // namespace GraphKit
