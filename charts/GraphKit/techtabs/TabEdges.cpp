/*
 * Builds the slanted sides of the tabs as small images and paints a tab from them. Prepare must
 * run before Draw, because the images start out null and are made for one height and one pair of
 * colours. EdgeBefore names the join to the left of a tab, PaintSlantedTab passes that name to
 * Draw, and Draw lays one or two images over each other in the gap between two bodies.
 */
#include "GraphKit/techtabs/TabEdges.h"

#include "ZorControl/general/paint/Canvas.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <initializer_list>

namespace GraphKit {

using ZorControl::colorOf;
using ZorControl::EdgeRect;

namespace {

void fillPolygon(QImage& image, const QPolygon& shape, TColor color)
{
    // The painter ends with this function, so make can open another one on the same image
    // afterwards; Qt allows one active painter per image.
    QPainter painter(&image);
    painter.setPen(colorOf(color));
    painter.setBrush(colorOf(color));
    painter.drawPolygon(shape);
}

void drawOutline(QImage& image, const QPolygon& shape, TColor color)
{
    QPainter painter(&image);
    painter.setPen(colorOf(color));
    painter.drawPolyline(shape);
}

}  // namespace

void TTabEdges::Prepare(int height, TColor frameColor, TColor backColor)
{
    // height_ starts at -1, so the first call with a real height builds the images; later calls
    // with equal values cost nothing.
    if (height == height_ && frameColor == frameColor_ && backColor == backColor_)
        return;
    height_ = height;
    frameColor_ = frameColor;
    backColor_ = backColor;
    make();
}

void TTabEdges::make()
{
    const int e = height_ - 1;
    for (QImage& image : images_) {
        // At least one row, since an image of zero height would be null and could not be painted
        // on.
        image = QImage(EdgeWidth, std::max(height_, 1), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    fillPolygon(images_[epSelectedLeft], QPolygon({{3, 0}, {8, e}, {9, e}, {9, 0}}), frameColor_);
    drawOutline(images_[epUnselectedLeft], QPolygon({{3, 1}, {8, e}, {9, e}, {9, 0}, {3, 0}}), frameColor_);
    fillPolygon(images_[epSelectedRight], QPolygon({{6, 0}, {1, e}, {0, e}, {0, 0}, {12, 0}}), frameColor_);
    fillPolygon(images_[epUnselectedRight], QPolygon({{6, 1}, {1, e}, {0, e}, {0, 1}, {6, 1}}), backColor_);
    // the slanted side ends one pixel above the bottom line the strip draws
    QPainter side(&images_[epUnselectedRight]);
    ZorControl::Canvas::Line(side, {7, 1}, {0, e - 1}, frameColor_);
}

void TTabEdges::Draw(QPainter& canvas, TEdgeType type, int x) const
{
    const auto draw = [&](std::initializer_list<TEdgePart> parts) {
        for (const TEdgePart part : parts)
            canvas.drawImage(x, 1, images_[part]);
    };
    switch (type) {
    case etFirstIsSel: draw({epSelectedLeft}); break;
    case etFirstNotSel: draw({epUnselectedLeft}); break;
    case etLastIsSel: draw({epSelectedRight}); break;
    case etLastNotSel: draw({epUnselectedRight}); break;
    // The second image covers the first where they overlap, so a selected tab's side goes last and
    // lies in front of its unselected neighbour.
    case etNotSelToSel: draw({epUnselectedRight, epSelectedLeft}); break;
    case etSelToNotSel: draw({epUnselectedLeft, epSelectedRight}); break;
    case etNotSelToNotSel: draw({epUnselectedLeft, epUnselectedRight}); break;
    case etNone: break;
    }
}

TEdgeType EdgeBefore(bool first, bool selected, bool previousSelected)
{
    if (first)
        return selected ? etFirstIsSel : etFirstNotSel;
    // Only the first visible tab ignores its neighbour; after that, being selected outranks
    // previousSelected.
    if (selected)
        return etNotSelToSel;
    return previousSelected ? etSelToNotSel : etNotSelToNotSel;
}

void PaintSlantedTab(QPainter& canvas, const TTabEdges& edges, const TSlantedTab& tab, TColor body, TColor frame,
                     const std::function<void()>& caption)
{
    edges.Draw(canvas, tab.before, tab.x - TTabEdges::EdgeWidth);
    // The body also covers row 0, so an unselected tab needs its top line ruled again below, while
    // a selected one stays open at the top. The lines come after the caption so that it cannot
    // paint over them.
    ZorControl::Canvas::FillRect(canvas, EdgeRect(tab.x, 0, tab.right, tab.height), body);
    caption();
    if (tab.last)
        edges.Draw(canvas, tab.selected ? etLastIsSel : etLastNotSel, tab.right);
    ZorControl::Canvas::HorzLine(canvas, tab.x, frame, tab.right, tab.height - 1);
    if (!tab.selected)
        ZorControl::Canvas::HorzLine(canvas, tab.x, frame, tab.right, 0);
}

}  // namespace GraphKit
