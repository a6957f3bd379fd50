/*
 * Works out and paints the value axis of an indicator pane. A scale attribute is turned into an
 * axis kind and number format by AxisStyleOf; AxisLabels then builds texts and pixel places
 * without a painter, while DrawTechCoor paints the lines of that kind and afterwards the labels
 * over them. The label and line helpers start from the same pixel layout (frameOf) and repeat the
 * same fractions of its height, so an offset changed in one has to be changed in its partner too.
 * Nothing is kept between calls: the range, colours and margins are read from the pane.
 */
#include "ZorControl/kline/tech/draw/TechAxis.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <array>

namespace ZorControl::TechDraw {

namespace {

// Shared by DrawAxisLabels and DrawTechAreaZero, so axis labels and zero-line values come out in
// the same type.
const QString AxisFont = QStringLiteral("Arial");
constexpr int AxisPoints = 9;

// The pixel layout of one pane. Since h leaves out both the title and the date row, dateTop equals
// top + h, and a fraction of h counted from top reaches the date row exactly at 1.
struct TAxisFrame {
    int left;      // R.Left
    int top;       // R.Top + T
    int bottom;    // R.Bottom
    int dateTop;   // R.Bottom - D
    int l0;
    int plotRight; // R.Right - MarginRight
    int h;         // R.Bottom - R.Top - D - T
};

TAxisFrame frameOf(const TTechPaneData& pane)
{
    const auto& r = pane.PaneRect;
    const int t = pane.TechTitleHeight;
    const int d = pane.RectDateHight;
    return {r.Left, r.Top + t, r.Bottom, r.Bottom - d, pane.L0(), r.Right - pane.MarginRight, r.Bottom - r.Top - d - t};
}

// Divides by 2.0 rather than 2, so an odd height goes through RoundReal instead of being cut off
// by integer division.
int half(int value)
{
    return RoundReal(value / 2.0);
}

// In these two layouts the holding scales share the pane: majorHoldLabels keeps to the upper part
// and personHoldLabels to the lower. Both ask here, so that they split at the same height.
bool splitLayout(const TTechPaneData& pane)
{
    return pane.TechModuleType == TechLayoutMajorRetail || pane.TechModuleType == TechLayoutDDXYZ;
}

// Passes maxValue as the reference for the unit whatever value is being written, so the labels of
// one axis agree on their unit.
QString thirdsText(QStringView format, float maxValue, double value)
{
    return ZorShare100::formatInUnit(format, value, maxValue, ZorShare100::UnitTables::TechAxis);
}

std::vector<TAxisLabel> thirdsLabels(const TTechPaneData& pane, QStringView format)
{
    const TAxisFrame f = frameOf(pane);
    const float maxValue = pane.MaxTech;
    const float minValue = pane.MinTech;
    const float step = (maxValue - minValue) / 3.0F;
    std::vector<TAxisLabel> labels;
    // A zero step means an empty range. The second test also drops a reversed range and NaN, which
    // would pass the first because NaN != 0 is true.
    if (!(step != 0) || !(maxValue >= minValue))
        return labels;
    // Pixels each label is lifted from its line: the first almost none, the middle two by about
    // half a text height, the last by 15 so that it stands above the date row. With h = 90 the
    // tops are top - 1, top + 23, top + 53 and top + 75.
    constexpr std::array<int, 4> raise{1, 7, 7, 15};
    const bool plain = !ZorShare100::unitStepOf(maxValue, ZorShare100::UnitTables::TechAxis);
    for (int k = 0; k < 4; ++k) {
        // Without a unit the lowest label takes minValue itself, since maxValue - 3 * step in
        // single precision can miss it by a rounding error that shows in the text.
        const float value = k == 3 && plain ? minValue : maxValue - float(k) * step;
        const int y = f.top + RoundReal(k * f.h / 3.0) - raise[std::size_t(k)];
        labels.push_back({thirdsText(format, maxValue, value), f.l0 - 8, y, pane.Color_DatesColor, true});
    }
    return labels;
}

std::vector<TAxisLabel> percentLabels(const TTechPaneData& pane, bool withHundred)
{
    const TAxisFrame f = frameOf(pane);
    const int right = withHundred ? f.l0 - 8 : f.l0 - 4;
    std::vector<TAxisLabel> labels;
    if (withHundred)
        labels.push_back({QStringLiteral("100"), right, f.top, pane.Color_TechLabel, false});
    // The tenths count downwards from the top, so 80 sits at 2/10 and 20 at 8/10. With h = 100 the
    // tops are top + 20, top + 50 and top + 80, the rows where drawPercentLines puts its lines.
    for (const auto& [text, tenths] : {std::pair{"80", 2}, std::pair{"50", 5}, std::pair{"20", 8}})
        labels.push_back({QString::fromLatin1(text), right, f.top + RoundReal(tenths * f.h / 10.0),
                          pane.Color_TechLabel, false});
    return labels;
}

std::vector<std::pair<int, int>> percentLevels(const TTechPaneData& pane)
{
    const TAxisFrame f = frameOf(pane);
    return PercentLevels(f.bottom, f.h, pane.MaxTech, pane.MinTech);
}

std::vector<TAxisLabel> p100Labels(const TTechPaneData& pane)
{
    std::vector<TAxisLabel> labels;
    // Moved up 6 pixels so that the text is roughly centred on its level instead of hanging below
    // it.
    for (const auto& [level, y] : percentLevels(pane))
        labels.push_back({QString::number(level), pane.L0() - 4, y - 6, pane.Color_TechLabel, false});
    return labels;
}

std::vector<TAxisLabel> linkageLabels(const TTechPaneData& pane)
{
    const TAxisFrame f = frameOf(pane);
    const TColor color = pane.Color_DatesColor;
    // The texts are fixed and do not depend on MaxTech or MinTech. The last one is lifted by a
    // title height to stay clear of the date row.
    return {{QStringLiteral("1"), f.l0 - 4, f.top, color, false},
            {QStringLiteral("0.0"), f.l0 - 4, f.top + half(f.h), color, false},
            {QStringLiteral("-1"), f.l0 - 4, f.dateTop - pane.TechTitleHeight, color, false}};
}

// The lowest holding label ends on the line below it rather than
// straddling the pane's border.
constexpr int HoldLabelHeight = 12;

std::vector<TAxisLabel> majorHoldLabels(const TTechPaneData& pane, QStringView format)
{
    const TAxisFrame f = frameOf(pane);
    const int rTop = pane.PaneRect.Top;
    // b is the lower end of this scale: the split height, or the pane's bottom when the pane is
    // not shared. With PaneRect.Top = 0, a title of 20 and h = 200, a shared pane gives b = 100
    // and label tops 20, 68 and 88.
    const int b = splitLayout(pane) ? rTop + half(f.h) : f.bottom;
    const float maxValue = pane.MaxTech;
    const float minValue = pane.MinTech;
    const TColor color = pane.Color_DatesColor;
    return {{classlib::formatFloat(format, maxValue), f.l0 - 4, f.top, color, true},
            {classlib::formatFloat(format, minValue + (maxValue - minValue) / 2), f.l0 - 4,
             f.top + half(b - rTop) - 2, color, true},
            {classlib::formatFloat(format, minValue), f.l0 - 4, b - HoldLabelHeight, color, true}};
}

std::vector<TAxisLabel> personHoldLabels(const TTechPaneData& pane, QStringView format)
{
    const TAxisFrame f = frameOf(pane);
    // In a shared pane the scale starts one title height below the split, leaving room for a
    // second title. With the numbers used for majorHoldLabels, a = 120 and dateTop = 220, so the
    // tops are 120, 170 and 208.
    const int a = splitLayout(pane) ? pane.PaneRect.Top + half(f.h) + pane.TechTitleHeight : f.top;
    const float maxValue = pane.MaxTech;
    const float minValue = pane.MinTech;
    const TColor color = pane.Color_DatesColor;
    return {{classlib::formatFloat(format, maxValue), f.l0 - 4, a, color, true},
            {classlib::formatFloat(format, minValue + (maxValue - minValue) / 2), f.l0 - 4,
             a + half(f.dateTop - a), color, true},
            {classlib::formatFloat(format, minValue), f.l0 - 4, f.dateTop - HoldLabelHeight, color, true}};
}

// The top line with its tick and the line at R.Left of the thirds and percent scales.
void drawAxisFrame(QPainter& canvas, const TTechPaneData& pane, const TAxisFrame& f)
{
    Canvas::HorzLine(canvas, f.l0, pane.Color_GridLineColor, f.plotRight, f.top);
    Canvas::HorzLine(canvas, f.l0, pane.Color_GridColor, f.l0 - 4, f.top);
    Canvas::VertLine(canvas, f.left, pane.Color_GridColor, pane.PaneRect.Top, f.bottom);
}

// The line across the plot and the tick left of L0 have different colours and are therefore two
// strokes.
void drawGridLine(QPainter& canvas, const TTechPaneData& pane, const TAxisFrame& f, int y)
{
    Canvas::HorzLine(canvas, f.l0, pane.Color_GridLineColor, f.plotRight, y);
    Canvas::HorzLine(canvas, f.l0 - 4, pane.Color_GridColor, f.l0, y);
}

void drawThirdsLines(QPainter& canvas, const TTechPaneData& pane)
{
    const TAxisFrame f = frameOf(pane);
    drawAxisFrame(canvas, pane, f);
    // The base line sits on top of the date row and runs left through the margin, unlike the inner
    // lines with their short ticks.
    Canvas::HorzLine(canvas, f.l0, pane.Color_GridColor, f.l0 - pane.MarginLeft, f.dateTop);
    for (int k = 1; k <= 2; ++k)
        drawGridLine(canvas, pane, f, f.top + RoundReal(k * f.h / 3.0));
}

void drawPercentLines(QPainter& canvas, const TTechPaneData& pane)
{
    const TAxisFrame f = frameOf(pane);
    drawAxisFrame(canvas, pane, f);
    for (const int tenths : {2, 5, 8})
        drawGridLine(canvas, pane, f, f.top + RoundReal(tenths * f.h / 10.0));
}

void drawP100Lines(QPainter& canvas, const TTechPaneData& pane)
{
    const auto& r = pane.PaneRect;
    // PercentLevels also returns levels that lie outside the pane's range, so lines on or beyond
    // the border are left out here.
    for (const auto& [level, y] : percentLevels(pane))
        if (r.Top + 1 < y && y < r.Bottom - 2)
            Canvas::DotHorzLine(canvas, pane.L0() + 1, 0, pane.Color_TechPercentGrid, r.Right - 2, y);
}

void drawLinkageLines(QPainter& canvas, const TTechPaneData& pane)
{
    const TAxisFrame f = frameOf(pane);
    // Lines for the labels 1 and 0.0, set 3 and 4 pixels below the label tops so that they run
    // beside the text. The -1 label has no line.
    for (const int y : {f.top + 3, f.top + half(f.h) + 4})
        Canvas::DotHorzLine(canvas, f.l0, 0, pane.Color_GridColor, f.plotRight, y);
}

}  // namespace

std::vector<std::pair<int, int>> PercentLevels(int bottom, int height, float maxValue, float minValue)
{
    const float range = maxValue - minValue;
    std::vector<std::pair<int, int>> levels;
    // Guards the division below; callers get an empty list and draw no levels.
    if (!(range != 0))
        return levels;
    // With bottom = 200, height = 100 and a range of -100 to 100, the levels land at 100, 150 and
    // 200. A level outside the range still gets a y, beyond the scale, so callers that draw lines
    // must clip.
    for (const int level : {100, 0, -100})
        levels.emplace_back(level, bottom - RoundReal((float(level) - minValue) / range * float(height)));
    return levels;
}

void DrawAxisLabels(QPainter& canvas, const std::vector<TAxisLabel>& labels)
{
    for (const TAxisLabel& label : labels) {
        // The font is selected anew for each label because weight and colour belong to the label.
        Canvas::SelectFont(canvas, AxisFont, AxisPoints, label.Bold, label.Color);
        Canvas::TextOutRight(canvas, label.Right, label.Text, label.Top);
    }
}

// The formats are views of string literals, so the returned style stays valid after attr is gone.
// An unknown attribute falls through to kind None with an empty format.
TAxisStyle AxisStyleOf(const QString& attr)
{
    if (attr.isEmpty() || attr == u"f")
        return {TAxisKind::Thirds, u"######0.00"};
    if (attr == u"d")
        return {TAxisKind::Thirds, u"########0"};
    if (attr == u"p")
        return {TAxisKind::Percent, {}};
    if (attr == u"-p")
        return {TAxisKind::PercentFromZero, {}};
    if (attr == u"p100")
        return {TAxisKind::PlusMinus100, {}};
    if (attr == u"out_market")
        return {TAxisKind::Linkage, {}};
    if (attr == u"major_hold")
        return {TAxisKind::MajorHold, u"######0.00"};
    if (attr == u"person_hold")
        return {TAxisKind::PersonHold, u"#########0"};
    return {};
}

std::vector<TAxisLabel> AxisLabels(const TTechPaneData& pane, const QString& attr)
{
    const TAxisStyle axis = AxisStyleOf(attr);
    switch (axis.Kind) {
    case TAxisKind::Thirds:
        return thirdsLabels(pane, axis.Format);
    case TAxisKind::Percent:
    case TAxisKind::PercentFromZero:
        // Both percent kinds share one builder; "-p" differs in leaving out the 100 label and
        // setting the texts 4 pixels closer to the plot.
        return percentLabels(pane, axis.Kind == TAxisKind::Percent);
    case TAxisKind::PlusMinus100:
        return p100Labels(pane);
    case TAxisKind::Linkage:
        return linkageLabels(pane);
    case TAxisKind::MajorHold:
        return majorHoldLabels(pane, axis.Format);
    case TAxisKind::PersonHold:
        return personHoldLabels(pane, axis.Format);
    case TAxisKind::None:
        break;
    }
    return {};
}

void DrawTechCoor(QPainter& canvas, const TTechPaneData& pane, const QString& attr)
{
    switch (AxisStyleOf(attr).Kind) {
    case TAxisKind::Thirds:
        drawThirdsLines(canvas, pane);
        break;
    case TAxisKind::Percent:
    case TAxisKind::PercentFromZero:
        drawPercentLines(canvas, pane);
        break;
    case TAxisKind::PlusMinus100:
        drawP100Lines(canvas, pane);
        break;
    case TAxisKind::Linkage:
        drawLinkageLines(canvas, pane);
        break;
    // The holding kinds come here as well: they have labels but no lines of their own.
    default:
        break;
    }
    DrawAxisLabels(canvas, AxisLabels(pane, attr));
}

// The y is both the top of the text and the row of the tick, so the number hangs below its tick.
// The pane's range is not consulted, so y has to be worked out by the caller.
void DrawTechAreaZero(QPainter& canvas, const TTechPaneData& pane, int y, TColor color, bool tick, float value)
{
    const int l0 = pane.L0();
    Canvas::SelectFont(canvas, AxisFont, AxisPoints, true, color);
    Canvas::TextOutRight(canvas, l0 - 4, classlib::format(u"%.3f", {double(value)}), y);
    if (tick)
        Canvas::HorzLine(canvas, l0 - 6, color, l0, y);
}

}  // namespace ZorControl::TechDraw
