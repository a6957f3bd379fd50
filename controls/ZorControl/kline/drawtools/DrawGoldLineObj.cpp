/*
 * Implements the golden-section tool: a start level, an end level and seven ratio levels, stored
 * as prices and drawn as horizontal lines across the chart. Pressing the mouse adds an item with
 * all nine levels on one row, dragging moves the end level and recomputes the ratios through
 * SetLevels, and releasing on the starting row drops the item. Rows are derived from the prices at
 * each use, so items follow the chart's scale. Changes to a visible item must be bracketed by two
 * DrawObject calls, the first to erase it.
 */
#include "ZorControl/kline/drawtools/DrawGoldLineObj.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/drawtools/detail/DrawGeometry.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ZorControl {

namespace {

constexpr int StartLevel = 0;
constexpr int EndLevel = 1;
constexpr int FirstRatioLevel = 2;
constexpr int LevelCount = 9;
// Compared with <, so a handle reaches 4 pixels each way.
constexpr int HandleReach = 5;
constexpr int HandleShownX = 10;
const char* const LevelLabels[LevelCount] = {"", "", "0.236", "0.381", "0.618", "1.618", "2.617", "4.235", "6.852"};

}  // namespace

TDrawGoldLineObj::TDrawGoldLineObj(QImage* canvas)
    : TDrawObjectOf(canvas, QStringLiteral("DrawGoldLineInfo"))
{
}

void TDrawGoldLineObj::Add(const std::array<int, 9>& rows)
{
    if (!FDrawInfo)
        return;
    TDrawGoldLineData data;
    for (int i = 0; i < LevelCount; ++i)
        data.Prices[i] = FDrawInfo->ConvertYtoP(rows[std::size_t(i)]);
    Append(data);
}

// Callers must have checked FDrawInfo; the same holds for HandleX, SetLevels, DrawLevel and
// DrawSelectedFlag.
int TDrawGoldLineObj::Row(const TDrawGoldLineData& data, int level) const
{
    return FDrawInfo->ConvertPtoY(data.Prices[level]);
}

int TDrawGoldLineObj::HandleX() const
{
    return ClampToInt((std::int64_t(FDrawInfo->DrawRect.Right) - FDrawInfo->DrawRect.Left) / 2);
}

void TDrawGoldLineObj::SetLevels(TDrawGoldLineData& data, int endRow) const
{
    data.Prices[EndLevel] = FDrawInfo->ConvertYtoP(endRow);
    // The ratios are worked out in pixels and then turned back into prices. Start row 100 and end
    // row 200 give 124, 138 and 162 between them and 262, 362, 524 and 786 beyond; rows below the
    // chart get prices under MinPrice.
    const auto rows = DrawGeometry::GoldLevelRows(Row(data, StartLevel), endRow);
    for (std::size_t i = 0; i < rows.size(); ++i)
        data.Prices[FirstRatioLevel + i] = FDrawInfo->ConvertYtoP(rows[i]);
}

void TDrawGoldLineObj::GetSelectedObject(int x, int y, QString& mode)
{
    ResetHit(mode);
    if (!FDrawInfo)
        return;
    const double middle = (double(FDrawInfo->DrawRect.Right) - FDrawInfo->DrawRect.Left) / 2;
    for (int i = 0; i < ItemCount(); ++i) {
        const TDrawGoldLineData& data = *Item(i);
        // A level is hit only on its exact row, but at any x. This test precedes the handles, so
        // on the start or end row itself the result is a move, and resizing begins 1 to 4 pixels
        // off it. The first matching item wins.
        for (int level = 0; level < LevelCount; ++level)
            if (y == Row(data, level))
                return SetHit(i, TDrawResizeMode::rmMove, mode);
        if (std::abs(x - middle) < HandleReach) {
            if (std::abs(std::int64_t(y) - Row(data, StartLevel)) < HandleReach)
                return SetHit(i, TDrawResizeMode::rmStart, mode);
            if (std::abs(std::int64_t(y) - Row(data, EndLevel)) < HandleReach)
                return SetHit(i, TDrawResizeMode::rmEnd, mode);
        }
    }
}

void TDrawGoldLineObj::MoveByOffset(int index, int, int dy)
{
    TDrawGoldLineData* data = Item(index);
    if (!data || !FDrawInfo)
        return;
    // Each price goes to its row, shifts by dy and comes back, so the levels keep their pixel
    // distances while prices snap to whole rows. Horizontal movement has no meaning here.
    for (float& price : data->Prices)
        price = FDrawInfo->ConvertYtoP(DrawGeometry::AddPixels(FDrawInfo->ConvertPtoY(price), dy));
}

void TDrawGoldLineObj::Resize(int index, int, int y, TDrawResizeMode mode)
{
    TDrawGoldLineData* data = Item(index);
    // Rows on or outside the chart's top and bottom edges leave the item as it was.
    if (!data || !FDrawInfo || y <= FDrawInfo->DrawRect.Top || y >= FDrawInfo->DrawRect.Bottom)
        return;
    if (mode == TDrawResizeMode::rmStart) {
        data->Prices[StartLevel] = FDrawInfo->ConvertYtoP(y);
        // SetLevels starts from the stored start price, so that must be set first; the end level
        // is passed back in on its present row.
        SetLevels(*data, Row(*data, EndLevel));
    } else {
        // Any mode other than rmStart moves the end level.
        SetLevels(*data, y);
    }
}

void TDrawGoldLineObj::DrawLevel(const TDrawGoldLineData& data, int level, bool dashed, bool labelled)
{
    const int y = Row(data, level);
    SetPen(ItemPen(dashed));
    Line(FDrawInfo->DrawRect.Left, y, FDrawInfo->DrawRect.Right, y);
    if (labelled)
        TextOut(QString::fromLatin1(LevelLabels[level]), y);
}

void TDrawGoldLineObj::DrawObject(int index)
{
    const TDrawGoldLineData* data = Item(index);
    // When the first two ratio levels share a row the item is too flat to show. The test depends
    // only on the data and the view, so erasing skips exactly what drawing skipped.
    if (!data || !FDrawInfo || Row(*data, 2) == Row(*data, 3))
        return;
    for (int level : {4, 3, 2})
        DrawLevel(*data, level, true, true);
    for (int level : {StartLevel, EndLevel})
        DrawLevel(*data, level, false, false);
    for (int level = 5; level < LevelCount; ++level)
        DrawLevel(*data, level, false, true);
    SetPen(ItemPen());
    if (FOnGetCursorPrice) {
        const int right = FDrawInfo->DrawRect.Right;
        for (int level = FirstRatioLevel; level < LevelCount; ++level) {
            const int y = Row(*data, level);
            // The price shown is what the handler returns for that row, not the stored level
            // price; without a handler no prices are drawn.
            DrawRightPrice(y, FOnGetCursorPrice(right, y));
        }
    }
    if (index == FSelIndex)
        DrawSelectedFlag(*data);
}

void TDrawGoldLineObj::DrawSelectedFlag(const TDrawGoldLineData& data)
{
    for (int level : {StartLevel, EndLevel}) {
        const int y = Row(data, level);
        // The row decides, tested near the chart's left edge, not at the handle's own x.
        if (FDrawInfo->IsInIt(HandleShownX, y))
            DrawHandleSquare(HandleX(), y);
    }
}

// Records hold no pixel positions or bar indexes, so there is nothing to place again when the view
// changes.
void TDrawGoldLineObj::NPtoXY() {}

void TDrawGoldLineObj::MouseDown(Qt::MouseButton, Qt::MouseButtons, int, int y)
{
    std::array<int, 9> rows;
    rows.fill(y);
    Add(rows);
    // This draws nothing yet, since all levels share one row. Without an info no item was added,
    // and DrawObject returns early.
    DrawObject(ItemCount() - 1);
}

void TDrawGoldLineObj::MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    const int last = ItemCount() - 1;
    // Outside the chart the item keeps the end level from the last move inside it.
    if (!(buttons & Qt::LeftButton) || last < 0 || !FDrawInfo || !FDrawInfo->IsInIt(x, y))
        return;
    // Erase, change, draw: changing the levels first would leave the old lines on the canvas.
    DrawObject(last);
    SetLevels(*Item(last), y);
    DrawObject(last);
}

void TDrawGoldLineObj::MouseUp(Qt::MouseButton, Qt::MouseButtons, int, int y)
{
    const TDrawGoldLineData* data = Item(ItemCount() - 1);
    // Exact float comparison works because the start price came from the same conversion: the same
    // row in an unchanged view gives the same value. A plain click, or a drag back to the starting
    // row, thus leaves no item.
    if (data && FDrawInfo && data->Prices[StartLevel] == FDrawInfo->ConvertYtoP(y))
        DropLast();
}

}  // namespace ZorControl
