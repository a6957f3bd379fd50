/*
 * Draws, hit-tests and edits a line between two points, plus a fan variant that adds rays to it.
 * Each end is stored as a bar index and a price, which Point1 and Point2 convert to pixels at
 * every use, so the line is placed by the scale FDrawInfo holds at that moment. A press appends a
 * line of no length, moves of the mouse replace its second point, and a release back on the start
 * drops it. The fan supplies its own press handling, drawing and body hit test, and shares the
 * rest.
 */
#include "ZorControl/kline/drawtools/DrawLineObj.h"

#include "ZorControl/kline/drawtools/detail/DrawGeometry.h"

namespace ZorControl {

TDrawLineObj::TDrawLineObj(QImage* canvas)
    : TDrawLineObj(canvas, QStringLiteral("DrawLineInfo"))
{
}

TDrawLineObj::TDrawLineObj(QImage* canvas, QString fileFolder)
    : TDrawObjectOf(canvas, std::move(fileFolder))
{
}

void TDrawLineObj::Add(int x1, int y1, int x2, int y2, int, float)
{
    if (!FDrawInfo)
        return;
    TDrawLineData data;
    DrawGeometry::PlacePoint(*FDrawInfo, x1, y1, data.X1, data.N1, data.P1);
    DrawGeometry::PlacePoint(*FDrawInfo, x2, y2, data.X2, data.N2, data.P2);
    Append(data);
}

// FDrawInfo must be set before this is called; Point2 needs the same.
QPoint TDrawLineObj::Point1(const TDrawLineData& data) const
{
    return {FDrawInfo->ConvertNtoX(data.N1), FDrawInfo->ConvertPtoY(data.P1)};
}

QPoint TDrawLineObj::Point2(const TDrawLineData& data) const
{
    return {FDrawInfo->ConvertNtoX(data.N2), FDrawInfo->ConvertPtoY(data.P2)};
}

// The first item hit ends the search, so the lowest index wins where items overlap. End points are
// tested before the body because a pixel near an end can match both, and the other order would
// turn a resize into a move.
void TDrawLineObj::GetSelectedObject(int x, int y, QString& mode)
{
    ResetHit(mode);
    if (!FDrawInfo)
        return;
    for (int i = 0; i < ItemCount(); ++i) {
        const TDrawLineData& data = *Item(i);
        if (DrawGeometry::NearPoint(Point1(data), x, y))
            return SetHit(i, TDrawResizeMode::rmStart, mode);
        if (DrawGeometry::NearPoint(Point2(data), x, y))
            return SetHit(i, TDrawResizeMode::rmEnd, mode);
        if (HitsBody(data, x, y))
            return SetHit(i, TDrawResizeMode::rmMove, mode);
    }
}

bool TDrawLineObj::HitsBody(const TDrawLineData& data, int x, int y) const
{
    return DrawGeometry::NearSegment(Point1(data), Point2(data), x, y);
}

void TDrawLineObj::MoveByOffset(int index, int dx, int dy)
{
    TDrawLineData* data = Item(index);
    if (!data || !FDrawInfo)
        return;
    const QPoint p1 = Point1(*data);
    const QPoint p2 = Point2(*data);
    using DrawGeometry::AddPixels;
    // The column starts from the stored pixel, not from the bar, so small moves add up: with bars
    // 10 pixels wide, five moves of 2 shift X1 by a whole bar. No pixel row is stored, so the row
    // starts from the price.
    DrawGeometry::PlacePoint(*FDrawInfo, AddPixels(data->X1, dx), AddPixels(p1.y(), dy), data->X1, data->N1, data->P1);
    DrawGeometry::PlacePoint(*FDrawInfo, AddPixels(data->X2, dx), AddPixels(p2.y(), dy), data->X2, data->N2, data->P2);
}

void TDrawLineObj::Resize(int index, int x, int y, TDrawResizeMode mode)
{
    TDrawLineData* data = Item(index);
    if (!data || !FDrawInfo || !FDrawInfo->IsInIt(x, y))
        return;
    // Any mode other than rmStart places the second point.
    if (mode == TDrawResizeMode::rmStart)
        DrawGeometry::PlacePoint(*FDrawInfo, x, y, data->X1, data->N1, data->P1);
    else
        DrawGeometry::PlacePoint(*FDrawInfo, x, y, data->X2, data->N2, data->P2);
}

void TDrawLineObj::DrawObject(int index)
{
    const TDrawLineData* data = Item(index);
    if (!data || !FDrawInfo)
        return;
    SetPen(ItemPen());
    DrawShape(*data);
    if (index == FSelIndex)
        DrawSelectedFlag(*data);
}

void TDrawLineObj::DrawShape(const TDrawLineData& data)
{
    const QPoint p1 = Point1(data);
    const QPoint p2 = Point2(data);
    Line(p1.x(), p1.y(), p2.x(), p2.y());
}

void TDrawLineObj::DrawSelectedFlag(const TDrawLineData& data)
{
    const QPoint p1 = Point1(data);
    const QPoint p2 = Point2(data);
    DrawHandle(p1.x(), p1.y());
    DrawHandle(p2.x(), p2.y());
}

// Brings the stored columns of the last hit item back in line with its bars, so that MoveByOffset
// starts from where the item is drawn.
void TDrawLineObj::NPtoXY()
{
    if (TDrawLineData* data = Item(FHitIndex); data && FDrawInfo) {
        data->X1 = FDrawInfo->ConvertNtoX(data->N1);
        data->X2 = FDrawInfo->ConvertNtoX(data->N2);
    }
}

void TDrawLineObj::MouseDown(Qt::MouseButton, Qt::MouseButtons, int x, int y)
{
    Add(x, y, x, y, 0, 0);
    DrawObject(ItemCount() - 1);
}

void TDrawLineObj::MouseMove(Qt::MouseButtons buttons, int x, int y)
{
    const int last = ItemCount() - 1;
    if (!(buttons & Qt::LeftButton) || last < 0 || !FDrawInfo || !FDrawInfo->IsInIt(x, y))
        return;
    // Drawing inverts pixels, so drawing the old line again removes it. This has to happen before
    // the point changes, or the old line would stay on the canvas.
    DrawObject(last);
    TDrawLineData* data = Item(last);
    DrawGeometry::PlacePoint(*FDrawInfo, x, y, data->X2, data->N2, data->P2);
    DrawObject(last);
}

void TDrawLineObj::MouseUp(Qt::MouseButton, Qt::MouseButtons, int x, int y)
{
    const TDrawLineData* data = Item(ItemCount() - 1);
    if (data && FDrawInfo && DrawGeometry::OnPoint(*FDrawInfo, x, y, data->N1, data->P1))
        DropLast();
}

TDrawGanLineObj::TDrawGanLineObj(QImage* canvas)
    : TDrawLineObj(canvas, QStringLiteral("DrawGanLineInfo"))
{
}

void TDrawGanLineObj::Add(int x1, int y1, int x2, int y2)
{
    TDrawLineObj::Add(x1, y1, x2, y2, 0, 0);
    ClearHit();
}

// Repeated from the base class because Add is not virtual: the base version would call its own Add
// and leave the last hit in place.
void TDrawGanLineObj::MouseDown(Qt::MouseButton, Qt::MouseButtons, int x, int y)
{
    Add(x, y, x, y);
    DrawObject(ItemCount() - 1);
}

void TDrawGanLineObj::DrawShape(const TDrawGanLineData& data)
{
    const QPoint p1 = Point1(data);
    const QPoint p2 = Point2(data);
    Line(p1.x(), p1.y(), p2.x(), p2.y());
    // Right after a press both points coincide and GanRayEnds returns nothing, so the main line
    // stands alone until the fan is large enough.
    for (const QPoint& end : DrawGeometry::GanRayEnds(p1, p2, FDrawInfo->DrawRect))
        Line(p1.x(), p1.y(), end.x(), end.y());
}

bool TDrawGanLineObj::HitsBody(const TDrawGanLineData& data, int x, int y) const
{
    return DrawGeometry::NearGanFan(Point1(data), Point2(data), x, y);
}

}  // namespace ZorControl
