/*
 * Draws the panel into an off-screen image, which PaintOnto later copies to the screen.
 * DrawInterface redraws the cells named by a bit mask, clipped one by one, then the frame lines on
 * top, and schedules a repaint. canvas_ points to the active painter only while drawing is under
 * way; it both gives DrawCell its target and marks nested calls.
 */
#include "ZorControl/quote/panel/detail/L1VclPainter.h"

#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/detail/PanelCells.h"
#include "ZorControl/quote/panelcharts/PricePanChart.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace ZorControl {

namespace {

// Cells the frame lines of each layout reach.
constexpr int L1FrameCells = 7;
constexpr int L2FrameCells = 11;

// An axis-parallel line from (x1, y1) up to, not including, (x2, y2).
void lineTo(QPainter& painter, int x1, int y1, int x2, int y2)
{
    // QPainter::drawLine also paints its end point, hence the - 1: from 0 to 5 covers pixels 0 to
    // 4. Empty, reversed or slanted spans draw nothing, which covers cells squeezed by a small
    // panel.
    if (x1 == x2 && y2 > y1)
        painter.drawLine(x1, y1, x2, y2 - 1);
    else if (y1 == y2 && x2 > x1)
        painter.drawLine(x1, y1, x2 - 1, y2);
}

void setPen(QPainter& painter, TColor color)
{
    painter.setPen(QPen(colorOf(color), 1));
}

}  // namespace

// Passing -1 sets all 32 bits and so redraws each cell the mask can name.
void TL1VclPainter::DrawInterface(int mask)
{
    if (canvas_) {
        // A handler called while the cells draw asks for a redraw: it follows
        // this one; what the follow-up asks for in turn is dropped, so that a
        // handler that always asks cannot keep the panel drawing.
        pendingMask_ |= static_cast<unsigned>(mask);
        return;
    }
    pendingMask_ = 0;
    redraw(static_cast<unsigned>(mask));
    // The mask is emptied before the second pass, so that requests made during that pass can be
    // told apart and thrown away.
    if (const unsigned followUp = std::exchange(pendingMask_, 0u); followUp != 0) {
        redraw(followUp);
        pendingMask_ = 0;
    }
    panel_.update(clientRect_);
}

void TL1VclPainter::redraw(unsigned mask)
{
    clientRect_ = panel_.rect();
    // Checked on each redraw, so a resized panel gets a matching buffer here. An empty panel
    // leaves the buffer null and nothing is drawn.
    if (backBuffer_.size() != clientRect_.size())
        resizeBackBuffer();
    if (backBuffer_.isNull())
        return;
    QPainter painter(&backBuffer_);
    beginCanvas(painter);
    // The mask has 32 bits, and a shift by 32 or more would be undefined.
    const int cellCount = std::min(panel_.GetCellCount(), 32);
    for (int i = 0; i < cellCount; ++i) {
        if ((mask >> i & 1u) == 0)
            continue;
        const QRect cell = panel_.GetCellRect(i);
        if (cell.isEmpty())
            continue;  // also a cell the index layout gives a negative height on a short panel
        // Clipping keeps long text or charts out of neighbouring cells, and save/restore keeps one
        // cell's pen, font or clip from reaching the next.
        painter.setClipRect(cell);
        painter.fillRect(cell, colorOf(panel_.GetColor()));
        painter.save();
        panel_.DrawCell(i);
        painter.restore();
    }
    // Frame lines run across cells, so the last cell's clip has to go. They are drawn after every
    // pass, even for a single cell, because the background fill wipes the lines inside it.
    painter.setClipping(false);
    drawFrameLines(painter);
    endCanvas();
}

void TL1VclPainter::beginCanvas(QPainter& painter)
{
    canvas_ = &painter;
    if (TPricePanChart* pie = panel_.GetPieChart())
        pie->SetCanvas(&painter);
}

// Has to run before the local painter of the caller is destroyed, or canvas_ and the pie chart
// would keep a dangling pointer.
void TL1VclPainter::endCanvas()
{
    canvas_ = nullptr;
    if (TPricePanChart* pie = panel_.GetPieChart())
        pie->SetCanvas(nullptr);
}

void TL1VclPainter::resizeBackBuffer()
{
    if (clientRect_.isEmpty()) {
        backBuffer_ = QImage();
        return;
    }
    QImage resized(clientRect_.size(), QImage::Format_RGB32);
    resized.fill(colorOf(panel_.GetColor()));
    // The old picture is carried over because the current mask may name only some cells; the
    // others keep their pixels instead of turning blank.
    if (!backBuffer_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, backBuffer_);
    }
    backBuffer_ = std::move(resized);
}

// Draws every cell over the existing picture, without background fill, clipping, frame lines or a
// repaint request. It needs a buffer from an earlier redraw and does nothing while another drawing
// is running.
void TL1VclPainter::DrawData()
{
    if (canvas_ || backBuffer_.isNull())
        return;
    QPainter painter(&backBuffer_);
    beginCanvas(painter);
    for (int i = 0; i < panel_.GetCellCount(); ++i)
        panel_.DrawCell(i);
    endCanvas();
}

// Works only between beginCanvas and endCanvas. The title places its icons first, so that they are
// drawn where clicks will look for them; level-1 cells start with the border pen already set.
void TL1VclPainter::DrawCell(int index)
{
    if (!canvas_ || panel_.GetCellRect(index).isEmpty())
        return;
    if (index == 0)
        panel_.placeIcons();
    if (panel_.GetIsCurL2Form()) {
        TL2Cells::Draw(panel_, index, *canvas_);
        return;
    }
    setPen(*canvas_, panel_.GetColor_Border());
    TL1Cells::Draw(panel_, index, *canvas_);
}

void TL1VclPainter::drawFrameLines(QPainter& painter) const
{
    if (panel_.GetIsCurL2Form())
        drawL2FrameLines(painter);
    else
        drawL1FrameLines(painter);
}

void TL1VclPainter::drawL1FrameLines(QPainter& painter) const
{
    if (panel_.GetCellCount() < L1FrameCells)
        return;
    const int w = clientRect_.width();
    const int h = clientRect_.height();
    const auto cell = [this](int i) { return panel_.GetCellRect(i); };
    setPen(painter, panel_.GetColor_Border_Gray());
    // Collapsed cells share the same top, so their separators simply fall on one another. Lines
    // start at 1 and stop before w - 2 to stay clear of the side borders.
    for (int i = 2; i <= 6; ++i)
        lineTo(painter, 1, cell(i).top(), w - 2, cell(i).top());
    // Drawn after the gray lines so that the border colour wins where both meet.
    setPen(painter, panel_.GetColor_Border());
    lineTo(painter, 0, cell(0).top(), 0, h);
    lineTo(painter, w - 1, cell(0).top(), w - 1, bottomOf(cell(6)));
    lineTo(painter, 0, cell(0).top(), w, cell(0).top());
    lineTo(painter, 0, cell(1).top(), w, cell(1).top());
    lineTo(painter, 0, bottomOf(cell(6)) + 1, w, bottomOf(cell(6)) + 1);
}

void TL1VclPainter::drawL2FrameLines(QPainter& painter) const
{
    if (panel_.GetCellCount() < L2FrameCells)
        return;
    const int w = clientRect_.width();
    const int h = clientRect_.height();
    const auto cell = [this](int i) { return panel_.GetCellRect(i); };
    setPen(painter, panel_.GetColor_Border_Gray());
    // Cells 2 and 5 form one column, so its vertical lines run from the top of cell 2 to the
    // bottom of cell 5. The second line splits off the rightmost 64 pixels.
    const int levelsTop = cell(2).top() + 1;
    const int levelsBottom = bottomOf(cell(5)) - 1;
    lineTo(painter, cell(2).left(), levelsTop, cell(2).left(), levelsBottom);
    lineTo(painter, rightOf(cell(2)) - 64, levelsTop, rightOf(cell(2)) - 64, levelsBottom);
    lineTo(painter, cell(3).left(), cell(3).top() + 1, cell(3).left(), bottomOf(cell(10)) - 1);
    lineTo(painter, 0, cell(4).top(), cell(6).left() - 1, cell(4).top());
    lineTo(painter, cell(7).left(), cell(7).top(), w - 1, cell(7).top());
    lineTo(painter, cell(10).left(), cell(10).top(), w - 1, cell(10).top());
    lineTo(painter, 0, cell(9).top(), cell(7).left(), cell(9).top());
    setPen(painter, panel_.GetColor_Border());
    lineTo(painter, 0, cell(0).top(), 0, h);
    lineTo(painter, w - 1, cell(0).top(), w - 1, bottomOf(cell(10)));
    lineTo(painter, 0, cell(0).top(), w, cell(0).top());
    lineTo(painter, 0, cell(1).top(), w, cell(1).top());
    lineTo(painter, cell(6).left(), cell(6).top(), w - 1, cell(6).top());
    lineTo(painter, 0, cell(8).top(), cell(7).left() - 1, cell(8).top());
}

// Before the first successful redraw there is no picture, so the plain background is painted
// instead.
void TL1VclPainter::PaintOnto(QPainter& painter) const
{
    if (backBuffer_.isNull())
        painter.fillRect(panel_.rect(), colorOf(panel_.GetColor()));
    else
        painter.drawImage(clientRect_.topLeft(), backBuffer_);
}

}  // namespace ZorControl
