#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace ZorControl {

class TL1Vcl;

// A quote panel's back buffer: the cells a redraw asks for are painted into
// it, then the frame lines of the layout; the widget only copies it out.
class TL1VclPainter {
public:
    explicit TL1VclPainter(TL1Vcl& panel) : panel_(panel) {}

    // Repaints the cells of mask, then the frame lines, then shows the buffer.
    void DrawInterface(int mask);
    // Draws every cell without clearing, clipping or showing.
    void DrawData();
    void DrawCell(int index);
    // Copies the buffer onto the widget.
    void PaintOnto(QPainter& painter) const;
    // The painter on the back buffer while a redraw runs, else nullptr.
    QPainter* Canvas() const { return canvas_; }
    const QImage& BackBuffer() const { return backBuffer_; }

private:
    void redraw(unsigned mask);
    void resizeBackBuffer();
    void beginCanvas(QPainter& painter);
    void endCanvas();
    void drawFrameLines(QPainter& painter) const;
    void drawL1FrameLines(QPainter& painter) const;
    void drawL2FrameLines(QPainter& painter) const;

    TL1Vcl& panel_;
    QImage backBuffer_;
    QRect clientRect_;
    QPainter* canvas_ = nullptr;
    unsigned pendingMask_ = 0;
};

}  // namespace ZorControl
