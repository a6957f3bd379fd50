/*
 * Writes the averages and indicator values of one bar as text above the price, volume and
 * indicator areas. DrawValueAtPos settles the bar, sets brush and font, and calls one drawer for
 * each area the display mode shows. Each drawer walks fixed slots from the left edge and takes its
 * texts from the label functions and its colours from theme keys built on the slot number. Only
 * the price drawer reports back: its right end becomes the result, so a caller can tell where the
 * price labels stop.
 */
#include "GraphKit/klinegraph/GraphHistory.h"
#include "GraphKit/klinegraph/KLineNames.h"
#include "GraphKit/klinegraph/ValueLineTexts.h"

#include "GraphKit/techparam/TechParamData.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/frame/KLineFrameTexts.h"
#include "ZorControl/kline/tech/readouts/ReadoutRules.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The value lines of one bar over the K-line graph's areas. The averages are
// read out as by ZorControl's K-line control (frame/KLineFrameTexts.cpp), with
// this graph's own texts and slots (ValueLineTexts.h).
namespace GraphKit {

namespace {

constexpr int TitleRise = 13;       // the volume and indicator lines above their areas
constexpr int SlotIndent = 2;
constexpr int LabelShift = 60;      // a price average's label right of its slot
constexpr int FitGap = 3;
constexpr int TechRightGap = 120;   // no indicator value starts closer to the right edge
constexpr int VolumeSlot = 100;

const QString kSongTi = QStringLiteral("宋体");
const QString kArial = QStringLiteral("Arail");
const QString kIci = QStringLiteral("ICI");

// x of slot i, 64-bit and clamped.
int SlotX(int left, int slot, int width)
{
    // With left 10 and width 90, slot 2 starts at 10 + 2 + 180 = 192. Widening before the
    // multiplication keeps a large slot or width from overflowing int.
    return ZorControl::ClampToInt(std::int64_t(left) + SlotIndent + std::int64_t(slot) * width);
}

void WriteText(QPainter& canvas, int x, int y, const QString& text, ZorControl::TColor color)
{
    canvas.setPen(ZorControl::colorOf(color));
    ZorControl::textOut(canvas, x, y, text);
}

QString KeyOf(const char* pattern, int index)
{
    // The pattern's %1 takes the index, so MA[%1] with 2 gives the key MA[2].
    return QString::fromLatin1(pattern).arg(index);
}

}  // namespace

int TGraphHistory::DrawValueAtPos(int pos)
{
    pos = ZorControl::KLineFrame::ReadOutBar(pos, View.ViewStartPos, View.ViewEndPos);
    // A read-out position of 0 counts as none, like a negative one, so nothing is written for bar
    // 0. The canvas is tested here because the drawers take it by reference.
    if (pos <= 0 || !Canvas)
        return 0;
    QPainter& canvas = *Canvas;
    canvas.setBrush(Qt::NoBrush);
    // The volume and indicator drawers choose no font themselves; they write with whatever is
    // selected on the canvas when they are called.
    ZorControl::Canvas::SelectFont(canvas, kSongTi, 9, false, 0);
    // Stays 0 when the price area is hidden.
    int valueRight = 0;
    if (KVisible())
        valueRight = DrawPriceAverageValues(canvas, pos);
    if (KLineDisplayMode == kdmKVT || KLineDisplayMode == kdmKV)
        DrawVolumeAverageValues(canvas, pos);
    const bool techShown = KLineDisplayMode == kdmKVT || KLineDisplayMode == kdmKT || KLineDisplayMode == kdmT;
    if (techShown && !TechNA)
        DrawTechValues(canvas, pos);
    canvas.setBrush(Qt::NoBrush);
    return valueRight;
}

int TGraphHistory::DrawPriceAverageValues(QPainter& canvas, int pos)
{
    ZorControl::Canvas::SelectFont(canvas, kArial, 9, false, 0);
    const TPriceAverageSlots slotLayout = PriceAverageSlots(KLine->GetValidPMANum());
    const TPixelRect& area = Areas.KLineRect;
    // With the area's top at 100, a rise of 13 and a margin of 0, the text goes to y = 100 - 13 +
    // 5 = 92.
    const int y = ZorControl::ClampToInt(std::int64_t(area.Top) - slotLayout.Rise - GetMargin(1) + 5);
    std::int64_t valueRight = 0;
    for (int slot = 0; slot < TBaseKLine::PriceAverageCount; ++slot) {
        const ZorControl::TBaseMA* ma = KLine->GetMA(slot);
        // A length of 0 means this average has nothing to read out at pos. The test must come
        // before ma is dereferenced below. A skipped average leaves its slot empty, so the others
        // keep their places.
        const int period = ZorControl::KLineFrame::ReadOutLength(ma, pos);
        if (period == 0)
            continue;
        const QString label = PriceAverageLabel(period, ma->GetData(pos), GetISBStock());
        const int x = SlotX(area.Left, slot, slotLayout.Width);
        const int width = ZorControl::textWidth(canvas, label);
        if (std::int64_t(x) <= std::int64_t(area.Right) - width - FitGap)
            WriteText(canvas, x + LabelShift, y, label, ChartColor(KeyOf("MA[%1]", slot)));
        // Set for every average read out, even when its label was not written for lack of room;
        // the last such slot decides the result.
        valueRight = std::int64_t(x) + LabelShift + width;
    }
    return ZorControl::ClampToInt(valueRight);
}

void TGraphHistory::DrawVolumeAverageValues(QPainter& canvas, int pos)
{
    const int y = ZorControl::ClampToInt(std::int64_t(Areas.VolumeRect.Top) - TitleRise);
    for (int slot = 0; slot < TBaseKLine::VolumeAverageCount; ++slot) {
        const ZorControl::TBaseMA* ma = KLine->GetVMA(slot);
        const int period = ZorControl::KLineFrame::ReadOutLength(ma, pos);
        if (period == 0)
            continue;
        // The columns start at the price area's left edge, while y comes from the volume area. The
        // colour key is the price averages' own, so the same slot has the same colour in both
        // lines.
        WriteText(canvas, SlotX(Areas.KLineRect.Left, slot, VolumeSlot), y,
                  VolumeAverageLabel(period, ma->GetData(pos), IsIndex), ChartColor(KeyOf("MA[%1]", slot)));
    }
}

void TGraphHistory::DrawTechValues(QPainter& canvas, int pos)
{
    const TPixelRect& area = Areas.TechRect;
    const int x = SlotX(area.Left, 0, 0);   // the first slot
    const int y = ZorControl::ClampToInt(std::int64_t(area.Top) - TitleRise);
    const QString& name = KLine->TechName;
    const ZorControl::TTechValue& lines = KLine->GetTechValue();
    // This indicator has a line of its own: a fixed caption followed by one whole number. It needs
    // neither the parameter entry nor the warm-up test used for the others.
    if (name == kIci) {
        const QString caption = QStringLiteral("ICI(投资者信心指数)：");
        WriteText(canvas, x, y, caption, ChartColor(QStringLiteral("Dates")));
        // The caption stands alone when the first line has no value at pos. The clamp comes before
        // llround because a huge or infinite value would not fit its integer result.
        if (!lines.empty() && std::size_t(pos) < lines[0].size())
            WriteText(canvas, x + ZorControl::textWidth(canvas, caption), y,
                      QString::number(std::llround(std::clamp(double(lines[0][pos]), -1e15, 1e15))),
                      ChartColor(QStringLiteral("MA[0]")));
        return;
    }
    const TTechParamData entry = TechParam.GetParamData(name);
    std::vector<int> values;
    for (const auto& item : entry.ValueItems)
        values.push_back(item.DataValue);
    // Bars before the warm-up count, which depends on the indicator and its parameter values, get
    // no values at all.
    if (pos < ZorControl::TechReadouts::ReadoutWarmUp(name, values))
        return;
    const int labels = int(entry.ShowLabels.size());
    // The slot width follows the number of labels, not the number of lines calculated, so the
    // spacing stays the same when some lines are absent.
    const int width = TechValueSlotWidth(labels, IsL2TechName(name));
    // Labels and lines are indexed together below, so the shorter list sets the limit.
    const int count = std::min(labels, int(lines.size()));
    for (int i = 0; i < count; ++i) {
        const int lineX = SlotX(area.Left, i, width);
        // With left 0, right 500 and width 100, the slots at 2, 102, 202 and 302 are written, and
        // 402 is skipped because it lies beyond 380. Lines may differ in length, so a short one is
        // passed over and the loop goes on to the next.
        if (std::int64_t(lineX) > std::int64_t(area.Right) - TechRightGap || std::size_t(pos) >= lines[i].size())
            continue;
        WriteText(canvas, lineX, y, TechValueText(name, entry.ShowLabels[i].Title, lines[i][pos]),
                  ChartColor(KeyOf("tech[%1]", i)));
    }
}

}  // namespace GraphKit
