/*
 * Paints the indicator area by choosing a drawing path from the indicator's name. DrawTech runs
 * drawTech under a guard; that shows the not-available pictures, or goes to one of the special
 * names, or to drawIndicator, which looks up a table row and draws its planned steps. The paths
 * share the pane context, whose range and MinIndiPos they change on the way, and the global
 * GDDEXYZStep. Order matters: an axis labelled from the range shows the one the pane holds at that
 * moment, so a path that takes its own range for the axis does so first.
 */
#include "GraphKit/techpane/DrawTech.h"

#include "GraphKit/techparam/TechParam.h"
#include "GraphKit/techpane/TechAxes.h"
#include "GraphKit/techpane/TechMarks.h"
#include "GraphKit/techpane/TechPaneContext.h"
#include "GraphKit/techpane/TechPaneTable.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdint>

namespace GraphKit {

namespace {

namespace Td = ZorControl::TechDraw;
namespace Zc = ZorControl::Canvas;

using ZorControl::ClampToInt;

// The key colour handed to drawTransparent for the information picture; its value reads the same
// in RGB and BGR order.
constexpr ZorControl::TColor PictureKey = 0xFF00FF;

void takeSeriesRange(TTechPaneContext& pane)
{
    if (!pane.SeriesRange)
        return;
    // The callback returns the maximum first; swapping the two names would turn the range upside
    // down.
    const auto [maxValue, minValue] = pane.SeriesRange();
    pane.MaxTechValue = maxValue;
    pane.MinTechValue = minValue;
}

// Calls SeriesRange only for its effects and drops the result, so the pane keeps the range its
// axis was drawn with. Use takeSeriesRange where the pane has to adopt the new range.
void refreshSeriesRange(const TTechPaneContext& pane)
{
    if (pane.SeriesRange)
        pane.SeriesRange();
}

void writeTitleRight(QPainter& canvas, int right, int top, const QString& text, ZorControl::TColor color)
{
    canvas.setPen(ZorControl::colorOf(color));
    Zc::TextOutRight(canvas, right, text, top);
}

void setPlainFont(QPainter& canvas)
{
    // Only the weight changes, so the family and size chosen by the axis drawing carry over to the
    // title.
    QFont font = canvas.font();
    font.setBold(false);
    canvas.setFont(font);
    canvas.setBrush(Qt::NoBrush);
}

void drawTitle(QPainter& canvas, const TTechPaneContext& pane)
{
    setPlainFont(canvas);
    const auto& r = pane.Geometry.TechRect;
    // The title ends one pixel inside the right edge and starts 12 pixels above the area: with Top
    // at 100 its top is 88.
    writeTitleRight(canvas, ClampToInt(std::int64_t(r.Right) - 1), ClampToInt(std::int64_t(r.Top) - 12),
                    TechTitleText(pane.Param), pane.Colors.Labels);
}

// Writes two index titles from right to left. The position only decides whether each title
// appears, by testing it against the length of that line; the numbers themselves come from the
// globals GWWLDHengVal and GWWLDDaoVal.
void drawLinkageTitle(QPainter& canvas, const TTechPaneContext& pane)
{
    const auto& g = pane.Geometry;
    int at = pane.CursorPos;
    // A cursor outside the visible positions falls back to the last visible one.
    if (at < g.ViewStartPos || at > g.ViewEndPos)
        at = g.ViewEndPos;
    if (at == 0 || !pane.Values || pane.Values->size() <= 1)
        return;
    setPlainFont(canvas);
    const int right = ClampToInt(std::int64_t(g.TechRect.Right) - 1);
    const int top = ClampToInt(std::int64_t(g.TechRect.Top) - 12);
    int firstWidth = 0;
    if (at >= 0 && std::size_t(at) < (*pane.Values)[0].size()) {
        const QString text = QStringLiteral("恒生指数%1").arg(GWWLDHengVal);
        writeTitleRight(canvas, right, top, text, pane.Colors.Key(QStringLiteral("MA[1]")));
        firstWidth = ZorControl::textWidth(canvas, text);
    }
    if (at >= 0 && std::size_t(at) < (*pane.Values)[1].size()) {
        // The second title ends 12 pixels left of the first: with right at 500 and a first title
        // 80 wide, it ends at 408. When the first is not written, its width counts as 0.
        const int secondRight = ClampToInt(std::int64_t(right) - 12 - firstWidth);
        writeTitleRight(canvas, secondRight, top, QStringLiteral("道琼斯工业指数%1").arg(GWWLDDaoVal),
                        pane.Colors.Key(QStringLiteral("MA[0]")));
    }
}

// Clears a rectangle that reaches above the area and out to the left margin, then lays the
// background picture and the information picture over it. Each picture may be null and is then
// left out.
void drawNotAvailable(QPainter& canvas, const TTechPaneContext& pane)
{
    const auto& t = pane.Geometry.TechRect;
    const int areaLeft = ClampToInt(std::int64_t(pane.LeftMargin) + 2);
    const int areaTop = ClampToInt(std::int64_t(t.Top) - 13);
    Zc::FillRect(canvas, ZorControl::EdgeRect(areaLeft, areaTop, t.Right, t.Bottom), pane.Colors.Backgd);
    if (!pane.TechNABackX.isNull()) {
        const std::int64_t areaWidth = std::int64_t(t.Right) - areaLeft;
        // A background narrower than the area is centred, a wider one starts at the left edge and
        // the source rectangle cuts it: for an area of 400, a picture of 300 is moved in by 50 and
        // one of 500 loses its last 100 columns.
        const std::int64_t left = areaLeft + std::max<std::int64_t>(0, (areaWidth - pane.TechNABackX.width()) / 2);
        const QSize size(ClampToInt(areaWidth), ClampToInt(std::int64_t(t.Bottom) - t.Top + 16));
        canvas.drawImage(QPoint(ClampToInt(left), areaTop), pane.TechNABackX, QRect(QPoint(0, 0), size));
    }
    if (!pane.TechNAInfo.isNull()) {
        const std::int64_t width = std::int64_t(t.Right) - t.Left;
        std::int64_t left = t.Left + (width - pane.TechNAInfo.width()) / 2;
        // A picture too wide to centre starts 2 pixels inside instead: for an area from 100 to 300
        // and a width of 220, centring gives 90, so left becomes 102.
        if (left <= t.Left)
            left = std::int64_t(t.Left) + 2;
        const std::int64_t top = t.Top + (std::int64_t(t.Bottom) - t.Top - pane.TechNAInfo.height()) / 2;
        ZorControl::drawTransparent(canvas, QRect(QPoint(ClampToInt(left), ClampToInt(top)), pane.TechNAInfo.size()),
                                    pane.TechNAInfo, PictureKey);
    }
}

ZorControl::TColor zeroColor(const TTechPaneContext& pane, Td::TZeroColor color)
{
    switch (color) {
    case Td::TZeroColor::Grid:
        return pane.Colors.Grid;
    case Td::TZeroColor::ZeroLine:
        return ZorControl::clWhite;  // ZorControl's pane: its Color_ZeroLineColor
    case Td::TZeroColor::PercentGrid:
        return pane.Colors.Key(QStringLiteral("TechPercentGrid"));
    }
    // Reached only for a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new one is not handled.
    return pane.Colors.Grid;
}

void drawStep(QPainter& canvas, const TTechPaneContext& pane, const Td::TPlannedStep& planned)
{
    const Td::TTechStep& step = planned.Step;
    switch (step.Kind) {
    case Td::TStepKind::Zero:
        DrawTechZeroLine(canvas, pane, zeroColor(pane, step.Zero));
        return;
    case Td::TStepKind::Line:
    case Td::TStepKind::DottedLine:
        // A colour set in the step wins over the indicator colour of that line.
        DrawPlainLine(canvas, pane, step.Line, planned.Start, step.Color.value_or(pane.Colors.TechLine(step.Line)),
                      step.Kind == Td::TStepKind::DottedLine);
        return;
    case Td::TStepKind::PlainLine:  // ZorControl's pane draws WR upright
        DrawWRLine(canvas, pane, step.Line, planned.Start);
        return;
    case Td::TStepKind::Sticks:
        DrawColourSticks(canvas, pane, step.Line, planned.Start);
        return;
    case Td::TStepKind::Candles:
        DrawTechCandles(canvas, pane, step.Line);
        return;
    case Td::TStepKind::Bars:
        DrawAmericanBars(canvas, pane, step.Line);
        return;
    case Td::TStepKind::Dots:
        DrawSARCircles(canvas, pane, planned.Start);
        return;
    case Td::TStepKind::Boxes:
        DrawTWRBoxes(canvas, pane);
        return;
    }
}

// Draws a table row in the order of its planned steps, so later marks cover earlier ones.
// MinIndiPos and the plan are worked out from the same parameter values and the same short-entry
// rule; change both together, or the published warm-up and the starts of the marks may drift
// apart.
void drawRow(QPainter& canvas, TTechPaneContext& pane, const Td::TTechIndicator& row)
{
    const std::vector<int> values = pane.ParamValues();
    pane.MinIndiPos = Td::IndicatorMinIndiPos(row, values, Td::TShortEntry::ReadZero);
    const auto period = ZorControl::THistoryPeriod(pane.Period);
    for (const Td::TPlannedStep& planned : Td::PlanSteps(row, values, period, Td::TShortEntry::ReadZero))
        drawStep(canvas, pane, planned);
}

void drawHolding(QPainter& canvas, TTechPaneContext& pane, const QString& axis)
{
    pane.MinIndiPos = 0;
    // Without a range not even the axis is drawn, since its labels would have no values to show.
    if (!pane.HasRange())
        return;
    DrawTechCoor(canvas, pane, axis);
    DrawPlainLine(canvas, pane, 0, 0, pane.Colors.TechLine(0));
}

void drawLinkage(QPainter& canvas, TTechPaneContext& pane)
{
    // The axis can come before the range is set because the linkage axis has fixed labels and
    // never reads it. The lines do need it, so the range is fixed at 1 to -1 before they are
    // drawn.
    DrawTechCoor(canvas, pane, QStringLiteral("out_market"));
    drawLinkageTitle(canvas, pane);
    pane.MaxTechValue = 1;
    pane.MinTechValue = -1;
    pane.MinIndiPos = 0;
    DrawLinkageLine(canvas, pane, 0, 0, pane.Colors.Key(QStringLiteral("MA[0]")));
    DrawLinkageLine(canvas, pane, 1, 0, pane.Colors.Key(QStringLiteral("MA[1]")));
}

void drawICI(QPainter& canvas, TTechPaneContext& pane)
{
    // The range is taken before the axis, so that labels and line use the same scale.
    takeSeriesRange(pane);
    pane.MinIndiPos = 0;
    if (!pane.HasRange())
        return;
    DrawTechCoor(canvas, pane, QStringLiteral("d"));
    DrawPlainLine(canvas, pane, 0, 0, pane.Colors.TechLine(0));
}

// DDX and DDY: the bars of line 0 over line 0's range, then lines 1 to 3 over theirs.
void drawDDXY(QPainter& canvas, TTechPaneContext& pane, std::int32_t firstDate)
{
    const int top = pane.Geometry.TechRect.Top;
    GDDEXYZStep = 0;
    takeSeriesRange(pane);
    if (pane.HasRange())
        DrawDDXBars(canvas, pane, top, firstDate);
    GDDEXYZStep = 1;
    takeSeriesRange(pane);
    if (!pane.HasRange())
        return;
    for (int k = 1; k <= 3; ++k)
        DrawDDXLine(canvas, pane, k, 0, top);
}

bool isLargeOrderName(const QString& name)
{
    return name == u"DDX" || name == u"DDY" || name == u"DDZ";
}

// Draws the names without a path of their own. DDX, DDY and DDZ get a plain background in place of
// axis and title; a name that has no table row either ends up with axis and title only.
void drawIndicator(QPainter& canvas, TTechPaneContext& pane)
{
    const QString& name = pane.TechName;
    if (isLargeOrderName(name)) {
        const auto& r = pane.Geometry.TechRect;
        Zc::FillRect(canvas, ZorControl::EdgeRect(r.Left, r.Top, r.Right, r.Bottom), pane.Colors.Backgd);
    } else {
        DrawTechCoor(canvas, pane, pane.Param.CoorAttr);
        drawTitle(canvas, pane);
    }
    refreshSeriesRange(pane);
    // Set before the range check, so that an early return publishes 0 and not the warm-up of an
    // earlier indicator. Only drawRow replaces it.
    pane.MinIndiPos = 0;
    canvas.setBrush(Qt::NoBrush);
    if (!pane.HasRange())
        return;
    if (name == u"DDX" || name == u"DDY") {
        // Despite their names, these globals are compared with bar dates in DrawDDXBars.
        drawDDXY(canvas, pane, name == u"DDX" ? GFirstDDXIdx : GFirstDDYIdx);
    } else if (name == u"DDZ") {
        DrawDDZBand(canvas, pane, pane.Geometry.TechRect.Top);
    } else if (const Td::TTechIndicator* row = TechPaneRow(name)) {
        drawRow(canvas, pane, *row);
    }
}

void drawTech(QPainter& canvas, TTechPaneContext& pane)
{
    // drawDDXY leaves the step at 1, so each paint starts by putting it back to -1, which selects
    // all the lines.
    GDDEXYZStep = -1;
    if (pane.TechNA) {
        drawNotAvailable(canvas, pane);
        return;
    }
    const QString& name = pane.TechName;
    if (name == u"主力持仓")
        drawHolding(canvas, pane, QStringLiteral("major_hold"));
    else if (name == u"散户线")
        drawHolding(canvas, pane, QStringLiteral("person_hold"));
    else if (name == u"联动系数")
        drawLinkage(canvas, pane);
    else if (name == u"ICI")
        drawICI(canvas, pane);
    else
        drawIndicator(canvas, pane);
}

}  // namespace

void DrawTech(QPainter& canvas, TTechPaneContext& pane) noexcept
{
    // DrawTech is noexcept, so an exception that got past the guard would end the program.
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTGraphHistory"),
                                 QStringLiteral("DrawTech"), [&] { drawTech(canvas, pane); });
}

void DrawTechAreaZero(QPainter& canvas, const TTechPaneContext& pane, int y, ZorControl::TColor color, float value,
                      bool tick)
{
    const int left = pane.Geometry.TechRect.Left;
    QFont font = canvas.font();
    font.setBold(true);
    canvas.setFont(font);
    writeTitleRight(canvas, ClampToInt(std::int64_t(left) - 4), y, classlib::format(u"%.3f", {double(value)}), color);
    // The font is left without bold, whatever its weight was on entry.
    font.setBold(false);
    canvas.setFont(font);
    if (tick)
        Zc::HorzLine(canvas, ClampToInt(std::int64_t(left) - 6), color, left, y);
}

QString TechTitleText(const TTechParamData& entry)
{
    if (entry.ValueItems.empty())
        return entry.FullName;
    // Items 12, 26, 9 under the full name MACD give "MACD: (12,26,9)".
    QStringList values;
    for (const TTechParamValueItem& item : entry.ValueItems)
        values << QString::number(item.DataValue);
    return entry.FullName + QStringLiteral(": (") + values.join(u',') + u')';
}

}  // namespace GraphKit
