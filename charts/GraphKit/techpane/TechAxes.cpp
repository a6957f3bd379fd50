/*
 * Lays out a value axis as plain data and then paints it. TechAxisOf turns the kind into a style
 * and picks one layout function; each reads the area and range through areaOf and returns guides
 * and labels, which DrawTechCoor draws. Positions are summed in 64 bits and clamped to int, so
 * extreme coordinates do not overflow. Some layouts use fixed texts and never read the range,
 * which lets a caller draw them before the range is known.
 */
#include "GraphKit/techpane/TechAxes.h"

#include "GraphKit/techpane/TechPaneContext.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"

#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <cstdint>

namespace GraphKit {

namespace {

using ZorControl::ClampToInt;
using ZorControl::RoundReal;
using ZorControl::TechDraw::TAxisLabel;

// What one axis reads of the area: H, L, X2 and the label's right end.
struct TAxisArea {
    int left;
    int top;
    int bottom;
    int right2;     // Right - 2
    int labelRight; // Left - 4
    int h;
    float maxValue;
    float minValue;

    // Round(k x H / n) with H / n in single precision.
    int part(int k, int n) const { return RoundReal(float(k) * (float(h) / float(n))); }
    // Top + offset and Bottom + offset, computed wide.
    int fromTop(std::int64_t offset, std::int64_t more = 0) const { return ClampToInt(top + offset + more); }
    int fromBottom(std::int64_t offset) const { return ClampToInt(bottom + offset); }
};

TAxisArea areaOf(const TTechPaneContext& pane)
{
    const auto& r = pane.Geometry.TechRect;
    // The values fill TAxisArea by position, so their order has to follow its fields.
    return {r.Left,
            r.Top,
            r.Bottom,
            ClampToInt(std::int64_t(r.Right) - 2),
            ClampToInt(std::int64_t(r.Left) - 4),
            pane.Height(),
            pane.MaxTechValue,
            pane.MinTechValue};
}

TAxisLabel label(const TAxisArea& a, const QString& text, int top, ZorControl::TColor color, bool bold)
{
    return {text, a.labelRight, top, color, bold};
}

// Two guides at the thirds of the height and four labels from maximum to minimum. With H = 90 the
// guides lie 30 and 60 below the top; with a range of 3 to 9 the step is 2 and the labels read 9,
// 7, 5, 3.
TTechAxis thirds(const TTechPaneContext& pane, QStringView format)
{
    const TAxisArea a = areaOf(pane);
    TTechAxis axis;
    for (int i = 1; i <= 2; ++i)
        axis.Guides.push_back({a.left, a.right2, a.fromTop(a.part(i, 3)), pane.Colors.Grid});
    const float step = (a.maxValue - a.minValue) / 3.0F;
    // A flat or reversed range keeps its guides but gets no labels.
    if (step == 0 || a.maxValue < a.minValue)
        return axis;
    const auto& units = ZorShare100::UnitTables::GraphTechAxis;
    const bool plain = !ZorShare100::unitStepOf(a.maxValue, units);
    const ZorControl::TColor color = pane.Colors.Key(QStringLiteral("Dates"));
    for (int j = 0; j < 4; ++j) {
        // Without a unit the lowest label takes the minimum itself, because the maximum less three
        // rounded steps can miss it slightly.
        const float value = j == 3 && plain ? a.minValue : a.maxValue - float(j) * step;
        const QString text = ZorShare100::formatInUnit(format, value, a.maxValue, units);
        axis.Labels.push_back(label(a, text, a.fromTop(a.part(j, 3), -4), color, true));
    }
    return axis;
}

// Uses fixed texts at 2, 5 and 8 tenths of the height, so the range plays no part. With H = 100
// the guides lie 20, 50 and 80 below the top. The flag only turns the scale round: 100, 80, 50, 20
// downwards, or 0, 20, 50, 80; neither labels the bottom edge.
TTechAxis percent(const TTechPaneContext& pane, bool hundredOnTop)
{
    const TAxisArea a = areaOf(pane);
    TTechAxis axis;
    const ZorControl::TColor grid = pane.Colors.Key(QStringLiteral("TechPercentGrid"));
    for (const int tenths : {2, 5, 8})
        axis.Guides.push_back({a.left, a.right2, a.fromTop(a.part(tenths, 10)), grid});
    const ZorControl::TColor color = pane.Colors.Key(QStringLiteral("TechLabel"));
    const auto add = [&](const char* text, int top) { axis.Labels.push_back(label(a, text, top, color, false)); };
    add(hundredOnTop ? "100" : "0", a.fromTop(-10));
    add(hundredOnTop ? "80" : "20", a.fromTop(a.part(2, 10), -7));
    add("50", a.fromTop(a.part(5, 10), -7));
    // "-p" writes its lowest label 10 pixels above its line, "p" 7.
    add(hundredOnTop ? "20" : "80", a.fromTop(a.part(8, 10), hundredOnTop ? -7 : -10));
    return axis;
}

// An empty range has no levels, hence neither guides nor labels (as in ZorControl's pane).
TTechAxis plusMinus100(const TTechPaneContext& pane)
{
    const TAxisArea a = areaOf(pane);
    TTechAxis axis;
    const ZorControl::TColor grid = pane.Colors.Key(QStringLiteral("TechPercentGrid"));
    const ZorControl::TColor color = pane.Colors.Key(QStringLiteral("TechLabel"));
    for (const auto& [level, y] : ZorControl::TechDraw::PercentLevels(a.bottom, a.h, a.maxValue, a.minValue)) {
        // Levels on or beside the edges get no guide, but their labels are still written: with Top
        // 100 and Bottom 200, guides appear for y from 102 to 197.
        if (std::int64_t(a.top) + 1 < y && y < std::int64_t(a.bottom) - 2)
            axis.Guides.push_back({ClampToInt(std::int64_t(a.left) + 1), a.right2, y, grid});
        axis.Labels.push_back(label(a, QString::number(level), ClampToInt(std::int64_t(y) - 6), color, false));
    }
    return axis;
}

TTechAxis linkage(const TTechPaneContext& pane)
{
    const TAxisArea a = areaOf(pane);
    const int middle = a.fromTop(a.part(1, 2));
    const ZorControl::TColor color = pane.Colors.Key(QStringLiteral("Dates"));
    TTechAxis axis;
    // With Top 100 and H = 100 the middle is 150, so the guides lie at 103 and 154. The labels
    // start at 100 and 150, and the last one 2 pixels above the bottom.
    axis.Guides = {{a.left, a.right2, a.fromTop(3), pane.Colors.Grid},
                   {a.left, a.right2, ClampToInt(std::int64_t(middle) + 4), pane.Colors.Grid}};
    axis.Labels = {label(a, QStringLiteral("1"), a.top, color, false), label(a, QStringLiteral("0.0"), middle, color, false),
                   label(a, QStringLiteral("-1"), a.fromBottom(-2), color, false)};
    return axis;
}

// The three labels' tops: maximum, middle, minimum.
struct THoldPlaces {
    int maxTop;
    int middleTop;
    int minTop;
};

// Three labels and no guides; the caller supplies the tops because the two holding kinds differ
// only in these and in the format.
TTechAxis holding(const TTechPaneContext& pane, QStringView format, const THoldPlaces& at)
{
    const TAxisArea a = areaOf(pane);
    const ZorControl::TColor color = pane.Colors.Key(QStringLiteral("Dates"));
    // Half the span is added to the minimum: 10 and 30 give 20.
    const float middle = a.minValue + (a.maxValue - a.minValue) / 2;
    TTechAxis axis;
    axis.Labels = {label(a, classlib::formatFloat(format, a.maxValue), at.maxTop, color, true),
                   label(a, classlib::formatFloat(format, middle), at.middleTop, color, true),
                   label(a, classlib::formatFloat(format, a.minValue), at.minTop, color, true)};
    return axis;
}

}  // namespace

TTechAxis TechAxisOf(const TTechPaneContext& pane, const QString& kind)
{
    using ZorControl::TechDraw::TAxisKind;
    const TAxisArea a = areaOf(pane);
    const int half = RoundReal(a.h / 2.0);
    const ZorControl::TechDraw::TAxisStyle axis = ZorControl::TechDraw::AxisStyleOf(kind);
    switch (axis.Kind) {
    case TAxisKind::Thirds:
        return thirds(pane, axis.Format);
    case TAxisKind::Percent:
    case TAxisKind::PercentFromZero:
        return percent(pane, axis.Kind == TAxisKind::Percent);
    case TAxisKind::PlusMinus100:
        return plusMinus100(pane);
    case TAxisKind::Linkage:
        return linkage(pane);
    case TAxisKind::MajorHold:
        // With Top 100, Bottom 200 and H = 100 the labels start at 96, 144 and 188; the
        // person_hold case below puts them at 100, 148 and 196.
        return holding(pane, axis.Format, {a.fromTop(-4), a.fromTop(half, -6), a.fromBottom(-12)});
    case TAxisKind::PersonHold:
        return holding(pane, axis.Format, {a.top, a.fromTop(half, -2), a.fromBottom(-4)});
    case TAxisKind::None:
        break;
    }
    return {};
}

void DrawTechCoor(QPainter& canvas, const TTechPaneContext& pane, const QString& kind)
{
    // The font is selected before the labels are drawn; guides come first, so that labels lie over
    // them.
    ZorControl::Canvas::SelectFont(canvas, QStringLiteral("Arial"), 9, false, pane.Colors.Labels);
    const TTechAxis axis = TechAxisOf(pane, kind);
    for (const TAxisGuide& guide : axis.Guides)
        ZorControl::Canvas::DotHorzLine(canvas, guide.X1, 0, guide.Color, guide.X2, guide.Y);
    ZorControl::TechDraw::DrawAxisLabels(canvas, axis.Labels);
}

}  // namespace GraphKit
