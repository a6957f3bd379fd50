/*
 * Draws the layouts that stack several indicators in one pane, two holdings or DDX, DDY and DDZ,
 * one part after another. The parts share the pane's single set of current values: takeSubPane
 * loads a part's name, values and range into it, and the title and drawing calls that follow read
 * them. Loading and drawing must therefore alternate, and the pane is left holding the last part
 * when the layout ends. Without Level2Applies, just dividers and titles appear.
 */
#include "ZorControl/kline/tech/draw/detail/TechLevel2.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/tech/draw/TechAxis.h"
#include "ZorControl/kline/tech/draw/detail/TechDDXYZ.h"
#include "ZorControl/kline/tech/draw/TechLines.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"

#include <QPainter>

namespace ZorControl::TechDraw {

namespace {

const QString MajorHoldName = QStringLiteral("主力持仓");
const QString RetailName = QStringLiteral("散户线");
constexpr int DDZTitleHeight = 13;

void titleRow(QPainter& canvas, const TTechPaneData& pane, const QString& name)
{
    if (const auto row = pane.Hooks.DrawL2TitleRow)
        row(canvas, name);
}

// Makes entry `entry` of the multi-part values the pane's, under name, with its range over `rangeLines`.
void takeSubPane(QPainter& canvas, TTechPaneData& pane, const QString& name, int entry, int rangeLines)
{
    pane.SetTechName(name, &canvas);
    pane.TechValue = pane.GetMultTechValue(entry);
    pane.RangeLines = rangeLines;
    // Must follow the two assignments above, since the range is taken from the new values over the
    // new line selection.
    pane.TakeViewRange();
    pane.MinIndiPos = 0;
}

// A holding sub-pane: title row, and with a range its scale and line 0 from its first non-zero value.
void drawHolding(QPainter& canvas, TTechPaneData& pane, const QString& name, int entry, int top, int height)
{
    takeSubPane(canvas, pane, name, entry, RangeAllLines);
    titleRow(canvas, pane, name);
    // Comes after the title, so a part with no usable range still shows its name.
    if (!(pane.MaxTech > pane.MinTech))
        return;
    DrawTechCoor(canvas, pane, name == MajorHoldName ? QStringLiteral("major_hold") : QStringLiteral("person_hold"));
    TLineStyle style = LineStyle(pane, 0);
    style.Scale.Top = top;
    style.Scale.Height = float(height);
    style.FromFirstNonZero = true;
    DrawLine(canvas, pane, 0, 0, style);
}

void prepareCanvas(QPainter& canvas)
{
    // Shapes are outlined and not filled unless a drawing call sets its own brush.
    canvas.setBrush(Qt::NoBrush);
}

}  // namespace

void DrawMajorRetailLayout(QPainter& canvas, TTechPaneData& pane)
{
    // While GKeyDowned is set, neither the divider nor the parts are drawn.
    if (pane.GKeyDowned)
        return;
    const auto& r = pane.PaneRect;
    const int t = pane.TechTitleHeight;
    const int d = pane.RectDateHight;
    const int half = RoundReal((r.Bottom - r.Top - d) / 2.0);
    Canvas::HorzLine(canvas, pane.L0(), pane.Color_GridColor, r.Right, r.Top + half);
    if (!pane.Level2Applies()) {
        titleRow(canvas, pane, MajorHoldName);
        titleRow(canvas, pane, RetailName);
        return;
    }
    prepareCanvas(canvas);
    // Leaves room for the title and a gap above the divider: with half 150 and t 16 the height is
    // 130, so the upper part runs from 17 to 147.
    const int height = half - t - 4;
    drawHolding(canvas, pane, MajorHoldName, 0, r.Top + t + 1, height);
    drawHolding(canvas, pane, RetailName, 1, r.Top + (r.Bottom - r.Top - d) / 2 + t + 1, height);
}

void DrawDDXYZLayout(QPainter& canvas, TTechPaneData& pane)
{
    const auto& r = pane.PaneRect;
    const int third = pane.TechTopOfPart3H();
    for (const int k : {1, 2})
        Canvas::HorzLine(canvas, pane.L0(), pane.Color_GridColor, r.Right, r.Top + k * third);
    if (!pane.Level2Applies()) {
        for (const char* name : {"DDX", "DDY", "DDZ"})
            titleRow(canvas, pane, QString::fromLatin1(name));
        return;
    }
    prepareCanvas(canvas);
    const int t = pane.TechTitleHeight;
    // Equals the room below the DDZ title: with third 100 the height is 87, and DDZ runs from 113
    // to 200 below the second divider's origin of 100.
    const int height = third - DDZTitleHeight;
    const struct {
        const char* name;
        int entry;
        int origin;
        std::int32_t firstDate;
    } columnThirds[] = {{"DDX", 0, r.Top + t, pane.GFirstDDXIdx}, {"DDY", 1, r.Top + third + t, pane.GFirstDDYIdx}};
    for (const auto& part : columnThirds) {
        const QString name = QString::fromLatin1(part.name);
        takeSubPane(canvas, pane, name, part.entry, RangeLineZero);
        titleRow(canvas, pane, name);
        // Checked here because DrawColumnsThird draws its columns without testing the range first.
        if (pane.MaxTech > pane.MinTech)
            DrawColumnsThird(canvas, pane, part.origin, height, part.firstDate);
    }
    const QString ddz = QStringLiteral("DDZ");
    takeSubPane(canvas, pane, ddz, 2, RangeAllLines);
    titleRow(canvas, pane, ddz);
    if (pane.MaxTech > pane.MinTech)
        DrawTracedPairThird(canvas, pane, r.Top + 2 * third + DDZTitleHeight, height);
}

}  // namespace ZorControl::TechDraw
