/*
 * Keeps two sets of eight traded volumes, one by deal and one by order, and draws the set in view
 * as a pie with captions and a legend. New values enter through Store, which drops unchanged data
 * and loads the pie just for the view on display; SetOrderView loads the other set on a switch.
 * The legend, shares and order totals are read back from the pie's own data, so they follow
 * whatever LoadPie gave it last. Paint has to place the pie first, because the position of
 * everything below depends on the pie's height.
 */
#include "GraphKit/pricepanel/Distribution.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/gridbase/SGridExBase.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/l2cells/L2CellTexts.h"
#include "ZorShare100/DigitUtils.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace GraphKit {

namespace {

constexpr int DistributionPieMargin = 12;
constexpr int DistributionPieInset = 8;
constexpr int DistributionSideColumn = 22;
// Serves both as the height of a caption box and as the distance from the buy caption down to the
// sell caption.
constexpr int DistributionSideHeight = 90;
constexpr int DistributionSidesLine = 92;
constexpr int DistributionRowPitch = 18;
// Extra space between the fourth and fifth legend rows, where the dividing line crosses from the
// buy to the sell half.
constexpr int DistributionSellGap = 22;
constexpr int DistributionSwatch = 14;
constexpr int DistributionVolumeRight = 136;
// The shares end at this x of the panel, whatever the tab area's left.
constexpr int DistributionShareRight = 382;

std::int32_t PieBillEntry(const TPieBillValues& values, int i)
{
    // A null pointer and a short array both read as 0, but a negative index is not caught; the
    // callers here stay within 0 to 7.
    return values && i < static_cast<int>(values->size()) ? (*values)[i] : 0;
}

TPieBillValues PieBillZeros() { return std::make_shared<const std::vector<std::int32_t>>(PieBillSectionCount, 0); }

// x or y plus an offset, computed wide and clamped.
int DistributionAt(int base, std::int64_t offset) { return ZorControl::ClampToInt(base + offset); }

}  // namespace

bool PieBillDataDiffers(const TPieBillValues& stored, const TPieBillValues& incoming)
{
    // Entries are compared by value, not by pointer, so no array at all equals eight zeros.
    // Entries past the eighth are ignored.
    for (int i = 0; i < PieBillSectionCount; ++i)
        if (PieBillEntry(stored, i) != PieBillEntry(incoming, i))
            return true;
    return false;
}

std::vector<double> PieBillSections(const TPieBillValues& values)
{
    std::vector<double> sections(PieBillSectionCount);
    // The cast comes before abs because the lowest 32-bit value has no positive int counterpart.
    // An entry of -12345 shares becomes 123.45 hands.
    for (int i = 0; i < PieBillSectionCount; ++i)
        sections[i] = std::abs(static_cast<double>(PieBillEntry(values, i))) / 100;
    return sections;
}

double DistributionShare(const std::vector<double>& sections, int i, bool orderView)
{
    // The mode number is 1 for orders and 0 for deals, the same coding PaintSides uses for its
    // captions.
    return ZorControl::pieShare(sections, i, orderView ? 1 : 0);
}

QString DistributionTitle(bool orderView)
{
    return orderView ? QStringLiteral("已成交委托单成交量统计")
                     : QStringLiteral("逐笔成交成交量统计");
}

TDistributionView::TDistributionView()
    : pie_(nullptr), byDeal_(PieBillZeros()), byOrder_(PieBillZeros())
{
    // Side 3 is set once here; PaintPie sets sides 0 to 2 on each paint and leaves this one alone.
    pie_.SetMargin(3, 0);
}

bool TDistributionView::SetPieBillData(TPieBillValues values)
{
    // The flag tells Store whether this set is in view; SetPieBillData2 passes the opposite
    // condition, so one of the two sets feeds the pie at a time.
    return Store(byDeal_, std::move(values), !orderView_);
}

bool TDistributionView::SetPieBillData2(TPieBillValues values)
{
    return Store(byOrder_, std::move(values), orderView_);
}

bool TDistributionView::Store(TPieBillValues& stored, TPieBillValues values, bool shown)
{
    if (!PieBillDataDiffers(stored, values))
        return false;
    // Stored even when the other view is showing, so that a later SetOrderView finds the latest
    // values. From here on values is moved from, and LoadPie must read stored.
    stored = std::move(values);
    if (!shown)
        return false;
    LoadPie(stored);
    // The pie has its data by now, visible or not; the result just tells the caller whether to
    // repaint.
    return pie_.GetVisible();
}

bool TDistributionView::SetOrderView(bool orderView)
{
    if (orderView == orderView_)
        return false;
    // The flag must change before the load, because it picks the set that goes into the pie.
    orderView_ = orderView;
    LoadPie(orderView_ ? byOrder_ : byDeal_);
    return true;
}

void TDistributionView::ClearData()
{
    // The chosen view survives a clear, so the next values for that view go straight to the pie.
    buyOrderCount_ = 0;
    sellOrderCount_ = 0;
    pie_.ClearData();
    byDeal_ = PieBillZeros();
    byOrder_ = PieBillZeros();
}

void TDistributionView::LoadPie(const TPieBillValues& values)
{
    pie_.ClearData();
    pie_.SetData(PieBillSections(values));
}

void TDistributionView::Paint(QPainter& canvas, const TDistributionArea& area, const TPanelColors& colors)
{
    const QRect& a = area.tabArea;
    // Must run before top is computed, since it sets the bounds that the pie's height comes from.
    // With a pie 184 high, the line below it lies 192 under the area's top.
    PaintPie(canvas, a);
    const int right = DistributionAt(a.left(), a.width());
    const int top = DistributionAt(a.top(), std::int64_t(pie_.GetHeight()) + DistributionPieInset);
    HorzLine(canvas, a.left(), top, right, colors.Border);
    VertLine(canvas, DistributionAt(a.left(), DistributionSideColumn), top, area.clientHeight, colors.Border);
    HorzLine(canvas, a.left(), DistributionAt(top, DistributionSidesLine), right, colors.Border);

    TSGridExBase::SetCanvasCaptionFont(canvas, TSGridExBase::NormalCaptionSize, colors.Normal);
    ZorControl::textOut(canvas, DistributionAt(a.left(), 4), DistributionAt(top, -16), DistributionTitle(orderView_));
    PaintSides(canvas, a.left(), top, colors);
    PaintLegend(canvas, a.left(), top, colors);
}

void TDistributionView::PaintPie(QPainter& canvas, const QRect& area)
{
    for (int side = 0; side < 3; ++side)
        pie_.SetMargin(side, DistributionPieMargin);
    // The pie is square and takes its side from the width alone; an area narrower than 16 gives 0
    // instead of a negative size.
    const int pieSide = std::max(0, area.width() - 2 * DistributionPieInset);
    pie_.SetBoundsRect(QRect(DistributionAt(area.left(), DistributionPieInset), area.top(), pieSide, pieSide));
    // The painter is lent to the pie for this one draw. The pie's own canvas goes back at once, so
    // no pointer to the caller's painter stays behind.
    QPainter* const ownCanvas = pie_.GetCanvas();
    pie_.SetCanvas(&canvas);
    pie_.Invalidate();
    pie_.SetCanvas(ownCanvas);
}

void TDistributionView::PaintSides(QPainter& canvas, int left, int top, const TPanelColors& colors) const
{
    const int mode = orderView_ ? 1 : 0;
    TSGridExBase::SetCanvasMiniCaptionFont(canvas, colors.Normal);
    for (const bool buy : {true, false}) {
        const int sideTop = DistributionAt(top, buy ? 6 : 6 + DistributionSideHeight);
        const QRect box(DistributionAt(left, 6), sideTop, DistributionSideColumn, DistributionSideHeight);
        // Word wrap breaks the caption within the 22-pixel column left of the vertical line.
        canvas.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                        ZorControl::statisticsSideCaption(mode, buy));
    }
    if (!orderView_)
        return;
    // The totals are sums over the pie's sections, hence in hands, while the order counts come
    // from the owner through the setters.
    const ZorControl::TPieTotals totals = ZorControl::pieTotals(pie_.GetData());
    const int x = DistributionAt(left, 34);
    ZorControl::textOut(canvas, x, DistributionAt(top, 2), ZorControl::orderCountText(buyOrderCount_, totals.buy));
    ZorControl::textOut(canvas, x, DistributionAt(top, 95), ZorControl::orderCountText(sellOrderCount_, totals.sell));
}

void TDistributionView::PaintLegend(QPainter& canvas, int left, int top, const TPanelColors& colors) const
{
    const std::vector<double>& sections = pie_.GetData();
    for (int i = 0; i < PieBillSectionCount; ++i) {
        const double value = ZorControl::pieEntry(sections, i);
        // Sections 4 to 7 are the sell side. Row 3 starts at 16 + 54 = 70 and row 4 at 16 + 72 +
        // 22 = 110, which leaves the dividing line at 92 between them.
        const std::int64_t sellGap = i >= 4 ? DistributionSellGap : 0;
        const int y = DistributionAt(top, 16 + std::int64_t(DistributionRowPitch) * i + sellGap);
        const QRect swatch(DistributionAt(left, 34), y, DistributionSwatch, DistributionSwatch);
        FillRect(canvas, swatch, pie_.GetSectionColor(i));
        TSGridExBase::SetCanvasCaptionFont(canvas, TSGridExBase::NormalCaptionSize, colors.Normal);
        ZorControl::textOut(canvas, DistributionAt(left, 50), y, ZorControl::statisticsLegendLabel(i));
        // Caption and digits use different fonts, so both are selected again in each row.
        ZorControl::Canvas::SelectThemeFont(canvas, QStringLiteral("NormalFont100"), colors.Volume2);
        const QString volume = ZorShare100::TDigitUtils::FmtVolume(value);
        TextOutRight(canvas, DistributionAt(left, DistributionVolumeRight), y, volume);
        DrawTwoPartsFloatPoint(canvas, DistributionShare(sections, i, orderView_), DistributionShareRight, y,
                               colors.Volume2, 2, true, 2, 10);
    }
}

}  // namespace GraphKit
