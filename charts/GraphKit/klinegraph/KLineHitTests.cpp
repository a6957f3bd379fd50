/*
 * Tests a pixel against the arrows, borders and titles around the chart's areas, and folds the
 * answers into one cursor identifier, which QtCursorShape turns into a Qt shape. The tests read
 * the area rectangles, display mode and bar positions the graph holds at that moment. Some leave a
 * result behind: an entry index, a title's name, or the ResizeBorder member, which changes even
 * when only the idle cursor is being chosen. Where areas overlap, the order of tests in
 * IdleCursorShape decides.
 */
#include "GraphKit/klinegraph/GraphHistory.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/klinegraph/KLineCursorShapes.h"
#include "GraphKit/types/ChartGlobals.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/overlays/QuanMarks.h"

#include <algorithm>

// What lies under the mouse of the K-line graph, and the screen cursor it shows there.
namespace GraphKit {

using ZorControl::ClampToInt;

namespace {

constexpr int QuanArrowReach = 12;   // the arrows hang this far above the price area
constexpr int BorderThickness = 3;
constexpr int TitleHeight = 12;
constexpr int PriceTitleOffset = 24;   // the average title's row lies this far above the price area

// low < value < high, taken wide.
bool Between(std::int64_t low, std::int64_t value, std::int64_t high)
{
    return low < value && value < high;
}

// On the title row that ends just above top.
bool OnTitleAbove(int top, int y)
{
    // Both ends are left out: with top at 100, rows 89 to 99 are hits.
    return Between(std::int64_t(top) - TitleHeight, y, top);
}

// The titles a layout shows that name an average group or the indicator.
struct TTitles {
    bool Price = false;
    bool Volume = false;
    bool Tech = false;
};

// A mode not listed shows no titles, so no title test can match in it.
TTitles TitlesOf(TKLineDisplayMode mode)
{
    switch (mode) {
    case kdmKVT:
        return {true, true, true};
    case kdmKV:
        return {true, true, false};
    case kdmK:
        return {true, false, false};
    case kdmKT:
        return {true, false, true};
    case kdmT:
        return {false, false, true};
    default:
        return {};
    }
}

}  // namespace

bool TGraphHistory::IsInQuanArrowArea(int x, int y, int& index)
{
    const TPixelRect& price = Areas.KLineRect;
    const int len = KLine->GetLength();
    // Unlike the titles, the price area's top row counts: with Top at 100, rows 89 to 100 are
    // hits. These cheap tests come before the data module is asked.
    if (Period != THistoryPeriod::Day || len <= 1 || !Between(price.Left, x, price.Right) ||
        !(std::int64_t(price.Top) - QuanArrowReach < y && y <= price.Top))
        return false;
    TMinuteGraphDM& module = DataModule();
    if (!module.GetStockData(0))
        return false;
    // The arrows' reach is their triangle's side.
    const int reach = ZorControl::KLineOverlays::QuanTriangleSize(CandleWidth());
    // Bars left of the first are the first: a date of 0 would take in every earlier entry.
    const auto barAt = [&](std::int64_t at) { return std::clamp(BarUnderX(ClampToInt(at)), 0, len - 1); };
    // The pixel reach becomes a span of dates, from the bar under x - reach to the bar under x +
    // reach, so an entry whose date has no bar of its own can still be hit.
    const std::int64_t from = KLine->GetData(barAt(std::int64_t(x) - reach)).Date;
    const std::int64_t to = KLine->GetData(barAt(std::int64_t(x) + reach)).Date;
    TQuanData quan;
    module.GetQuan(0, quan);
    // When several entries fall in the span, the first in list order wins.
    const auto entry = std::find_if(quan.begin(), quan.end(), [&](const TQuanDataItem& item) {
        return from <= item.QuanDate && item.QuanDate <= to;
    });
    if (entry == quan.end())
        return false;
    // The index counts in the list GetQuan(0) fills; the press handler fetches that list again and
    // reads the date at this place.
    index = int(entry - quan.begin());
    return true;
}

bool TGraphHistory::IsInResizeArea(int, int y)
{
    const int priceBottom = Areas.KLineRect.Bottom;
    const int volumeBottom = Areas.VolumeRect.Bottom;
    // With the area's bottom at 300, only rows 301 and 302 are hits.
    const bool onPrice = Between(priceBottom, y, std::int64_t(priceBottom) + BorderThickness);
    switch (KLineDisplayMode) {
    case kdmKVT:
        if (!onPrice && !Between(volumeBottom, y, std::int64_t(volumeBottom) + BorderThickness))
            return false;
        // 0 is the border under the price area, 1 the one under the volume area. A miss leaves the
        // last value standing.
        ResizeBorder = onPrice ? 0 : 1;
        return true;
    case kdmKV:
    case kdmKT:
        if (onPrice)
            ResizeBorder = 0;
        return onPrice;
    default:
        return false;
    }
}

bool TGraphHistory::IsInTechParamArea(int x, int y, QString& name)
{
    if (HotDockBtnZoom(x, y) || !IsMajor)
        return false;
    bool allowed = true;
    // A host with a callback has to allow the hit expressly, as the flag goes in false; without a
    // callback it is allowed.
    if (CheckedAllow) {
        allowed = false;
        CheckedAllow(allowed);
    }
    if (!allowed)
        return false;
    // Stays true without a callback, and then the indicator's title is no hit; the average titles
    // do not depend on it.
    bool module2 = true;
    if (CheckedModule2)
        CheckedModule2(module2);
    const TPixelRect& price = Areas.KLineRect;
    if (TechName == u"联动系数" || TechName == u"ICI" || x < price.Left || x > price.Right)
        return false;
    if (GHistKMult == 0 && KLineDisplayMode != kdmKVT && KLineDisplayMode != kdmKT)
        return false;
    const TTitles titles = TitlesOf(KLineDisplayMode);
    // With Top at 100 this takes rows 77 to 87, the row above the one nearest the area. name is
    // written only on a hit.
    if (titles.Price && Between(std::int64_t(price.Top) - PriceTitleOffset, y, std::int64_t(price.Top) - TitleHeight))
        name = QStringLiteral("MA") + QString::number(MAGroupNum);
    else if (titles.Volume && OnTitleAbove(Areas.VolumeRect.Top, y))
        name = QStringLiteral("VOLMA");
    else if (titles.Tech && OnTitleAbove(Areas.TechRect.Top, y) && !module2)
        name = TechName;
    else
        return false;
    return true;
}

std::int16_t TGraphHistory::IdleCursorShape(int x, int y)
{
    namespace Shape = KLineCursorShapes;
    int entry = 0;
    QString name;
    const bool shapes = KShapeEngineType != KSNone;
    const bool onDockButton = IsMajor && DockBtnType != TDockBtnType{} &&
                              ((IsL2 && HotDockBtnL1L2(x, y)) || HotDockBtnZoom(x, y) || HotDockBot(x, y));
    // The index and name are thrown away, as only the hit matters here. With a shape engine
    // chosen, the shape information takes the place of the arrows.
    if ((!shapes && IsInQuanArrowArea(x, y, entry)) || IsInFlyDataArea(x, y) || IsInAreaStatResultArea(x, y) ||
        IsInTechParamArea(x, y, name) || (shapes && IsInKShapeInfoArea(x, y)) || onDockButton)
        return Shape::Hand;
    if (IsInResizeArea(x, y))
        return Shape::VerticalSplit;
    // Held back while a range is being drawn. PressOnSelection reads this shape to choose between
    // resizing the selection and moving it.
    if (!AreaStat.GetResizing() && AreaStat.OnEdge(x, y))
        return Shape::HorizontalResize;
    return Shape::Default;
}

}  // namespace GraphKit

namespace GraphKit::KLineCursorShapes {

Qt::CursorShape QtCursorShape(std::int16_t id)
{
    switch (id) {
    case HorizontalResize:
        return Qt::SizeHorCursor;
    case VerticalSplit:
        return Qt::SplitVCursor;
    case Hand:
        return Qt::PointingHandCursor;
    case FourWayMove:
        return Qt::SizeAllCursor;
    case Cross:
        return Qt::CrossCursor;
    // Default has no case of its own and lands here too.
    default:
        return Qt::ArrowCursor;
    }
}

}  // namespace GraphKit::KLineCursorShapes
