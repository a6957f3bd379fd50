/*
 * Draws and edits a channel: a main line and parallel copies of it, spread towards a third point.
 * mainLineCopy supplies the lines for both drawing and hit testing, so a click is tested against
 * the same lines that are drawn. A press places all three points, the drag that follows moves just
 * the second, and the third can be changed later through Resize. The points are stored as bar
 * index and price, and Points converts them to pixels when they are needed.
 */
#include "ZorControl/kline/drawtools/DrawPLineObj.h"

#include "ZorControl/kline/drawtools/detail/DrawGeometry.h"

#include <cstdint>
#include <utility>

namespace ZorControl {

namespace {

constexpr QRgb InnerLineColour = 0x808000;  // olive
// How far right of and below the press the third point starts, so that a new channel has some
// width. The drag does not change it.
constexpr int NewThirdPointOffset = 20;
constexpr int Quarters = 4;

// The main line's copy j: moved j quarters of the way to point 3.
std::pair<QPoint, QPoint> mainLineCopy(const std::array<QPoint, 3>& points, int j)
{
    // Dividing before multiplying keeps the steps equal but can leave the last copy up to 3 pixels
    // short of point 3 on an axis: a distance of 22 gives steps of 5, so copy 4 moves by 20. The
    // 64-bit difference cannot overflow, even for points at opposite ends of the int range.
    const std::int64_t dx = (std::int64_t(points[2].x()) - points[0].x()) / Quarters * j;
    const std::int64_t dy = (std::int64_t(points[2].y()) - points[0].y()) / Quarters * j;
    const auto moved = [dx, dy](QPoint p) {
        return QPoint(DrawGeometry::AddPixels(p.x(), dx), DrawGeometry::AddPixels(p.y(), dy));
    };
    return {moved(points[0]), moved(points[1])};
}

}  // namespace

TDrawPLineObj::TDrawPLineObj(QImage* canvas)
    : TDrawObjectOf(canvas, QStringLiteral("DrawPLineInfo"))
{
}

void TDrawPLineObj::Add(int x1, int y1, int x2, int y2, int x3, int y3)
{
    if (!FDrawInfo)
        return;
    TDrawPLineData data;
    DrawGeometry::PlacePoint(*FDrawInfo, x1, y1, data.X1, data.N1, data.P1);
    DrawGeometry::PlacePoint(*FDrawInfo, x2, y2, data.X2, data.N2, data.P2);
    DrawGeometry::PlacePoint(*FDrawInfo, x3, y3, data.X3, data.N3, data.P3);
    Append(data);
}

// FDrawInfo must be set. The order of the result matters: GetSelectedObject matches it with its
// list of modes, and mainLineCopy takes the last element as the shift.
std::array<QPoint, 3> TDrawPLineObj::Points(const TDrawPLineData& data) const
{
    const TKLineDrawInfoObj& info = *FDrawInfo;
    return {QPoint(info.ConvertNtoX(data.N1), info.ConvertPtoY(data.P1)),
            QPoint(info.ConvertNtoX(data.N2), info.ConvertPtoY(data.P2)),
            QPoint(info.ConvertNtoX(data.N3), info.ConvertPtoY(data.P3))};
}

void TDrawPLineObj::GetSelectedObject(int x, int y, QString& mode)
{
    ResetHit(mode);
    if (!FDrawInfo)
        return;
    // In the same order as Points. The third point reports rmResize, which Resize turns back into
    // point 3.
    constexpr TDrawResizeMode pointModes[] = {TDrawResizeMode::rmStart, TDrawResizeMode::rmEnd,
                                              TDrawResizeMode::rmResize};
    for (int i = 0; i < ItemCount(); ++i) {
        const auto points = Points(*Item(i));
        for (std::size_t p = 0; p < points.size(); ++p)
            if (DrawGeometry::NearPoint(points[p], x, y))
                return SetHit(i, pointModes[p], mode);
        // Tested after the points, which lie on or near these lines and would otherwise be
        // reported as a move. The bound is inclusive: copy 0 is the main line and copy 4 the far
        // edge.
        for (int j = 0; j <= Quarters; ++j) {
            const auto [from, to] = mainLineCopy(points, j);
            if (DrawGeometry::NearSegment(from, to, x, y))
                return SetHit(i, TDrawResizeMode::rmMove, mode);
        }
    }
}

void TDrawPLineObj::MoveByOffset(int index, int dx, int dy)
{
    TDrawPLineData* data = Item(index);
    if (!data || !FDrawInfo)
        return;
    const auto points = Points(*data);
    using DrawGeometry::AddPixels;
    // px is both the old column and the target for the new one; the sum is computed before
    // PlacePoint writes to it. Starting from the stored column lets moves narrower than a bar add
    // up.
    const auto place = [&](std::int32_t& px, std::int32_t& n, float& price, QPoint at) {
        DrawGeometry::PlacePoint(*FDrawInfo, AddPixels(px, dx), AddPixels(at.y(), dy), px, n, price);
    };
    place(data->X1, data->N1, data->P1, points[0]);
    place(data->X2, data->N2, data->P2, points[1]);
    place(data->X3, data->N3, data->P3, points[2]);
}

// The mode selects the point to place; a mode that names none of the three, such as rmMove, leaves
// the item unchanged.
void TDrawPLineObj::Resize(int index, int x, int y, TDrawResizeMode mode)
{
    TDrawPLineData* data = Item(index);
    if (!data || !FDrawInfo)
        return;
    if (mode == TDrawResizeMode::rmStart)
        DrawGeometry::PlacePoint(*FDrawInfo, x, y, data->X1, data->N1, data->P1);
    else if (mode == TDrawResizeMode::rmEnd)
        DrawGeometry::PlacePoint(*FDrawInfo, x, y, data->X2, data->N2, data->P2);
    else if (mode == TDrawResizeMode::rmResize)
        DrawGeometry::PlacePoint(*FDrawInfo, x, y, data->X3, data->N3, data->P3);
}

void TDrawPLineObj::DrawObject(int index)
{
    const TDrawPLineData* data = Item(index);
    if (!data || !FDrawInfo)
        return;
    const auto points = Points(*data);
    for (int j = 0; j <= Quarters; ++j) {
        // Copies 0 and 4 are the channel's edges and take the item's pen; copies 1 to 3 take the
        // fixed inner colour.
        const bool outer = j == 0 || j == Quarters;
        SetPen(outer ? ItemPen() : XorCanvas::NotXorPen(InnerLineColour));
        const auto [from, to] = mainLineCopy(points, j);
        Line(from.x(), from.y(), to.x(), to.y());
    }
    SetPen(ItemPen());
    if (index == FSelIndex)
        DrawSelectedFlag(*data);
}

void TDrawPLineObj::DrawSelectedFlag(const TDrawPLineData& data)
{
    for (const QPoint& p : Points(data))
        DrawHandle(p.x(), p.y());
}

// Recomputes the stored columns of the last hit item from its bars, giving MoveByOffset a start
// that agrees with the drawing.
void TDrawPLineObj::NPtoXY()
{
    if (TDrawPLineData* data = Item(FHitIndex); data && FDrawInfo) {
        data->X1 = FDrawInfo->ConvertNtoX(data->N1);
        data->X2 = FDrawInfo->ConvertNtoX(data->N2);
        data->X3 = FDrawInfo->ConvertNtoX(data->N3);
    }
}

void TDrawPLineObj::MouseDown(Qt::MouseButton, Qt::MouseButtons, int x, int y)
{
    // Points 1 and 2 start on the same pixel; MouseMove then pulls the second away from the first.
    Add(x, y, x, y, x + NewThirdPointOffset, y + NewThirdPointOffset);
    DrawObject(ItemCount() - 1);
}

void TDrawPLineObj::MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    const int last = ItemCount() - 1;
    if (!(buttons & Qt::LeftButton) || last < 0 || !FDrawInfo || !FDrawInfo->IsInIt(x, y))
        return;
    // Removes the old channel by inverting the same pixels again, so it must run while the item
    // still holds its old second point.
    DrawObject(last);
    TDrawPLineData* data = Item(last);
    DrawGeometry::PlacePoint(*FDrawInfo, x, y, data->X2, data->N2, data->P2);
    DrawObject(last);
}

void TDrawPLineObj::MouseUp(Qt::MouseButton, Qt::MouseButtons, int x, int y)
{
    // Point 1 still marks the press, since the drag moves only point 2, so no separate press
    // position is needed.
    const TDrawPLineData* data = Item(ItemCount() - 1);
    if (data && FDrawInfo && DrawGeometry::OnPoint(*FDrawInfo, x, y, data->N1, data->P1))
        DropLast();
}

}  // namespace ZorControl
