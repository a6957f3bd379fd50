#pragma once

#include "ZorControl_export.h"

#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "ZorControl/kline/tech/vcl/detail/TechCursor.h"

#include <QWidget>

namespace ZorControl {

// The indicator pane under a K-line chart. Its owner pushes the bars, the
// indicator values and the chart's view window (TTechPaneData) and the pane
// draws them into its back buffer (Bitmap), which painting copies. Over the
// drawing it writes the read-outs of the cursor bar, the cursor line with its
// date tip and the date strip; the mouse moves the cursor, drags the view
// window over the date strip and reports clicks on the title and the links.
// Main thread only.
class ZORCONTROL_EXPORT TTechVcl : public QWidget, public TTechPaneData {
public:
    explicit TTechVcl(QWidget* parent = nullptr);
    ~TTechVcl() override;

    // One full redraw into the back buffer, then a repaint; nothing while
    // hidden or when asked from within a redraw (by the events it fires).
    void DrawInterface();
    // The fast repaint under a moving cursor: the title row (or the level-2
    // rows), the date strip and the cursor, without the full redraw; nothing
    // within a full redraw.
    void DoDrawCursor();
    // Moves the cursor line and its date tip to the cursor bar.
    void DrawCursor();

    using TTechPaneData::GetCursorPos;
    // The bar under x, always a bar of the pane when it has any (see TechCursor).
    int GetCursorPos(int x, int y) const;
    // Puts the cursor on the first bar dated CursorDate or later, when that
    // date lies within the bars.
    void SetCursorDate();
    // The title row of a one-indicator pane: R.Top < y < R.Top + 12.
    bool IsInTechParamArea(int x, int y, QString& name) const;
    // Above the date strip: R.Top < y < R.Bottom - D.
    bool IsInTechNAArea(int x, int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void finishRedraw();
    void repaintTexts(QPainter& canvas);
    void clearTitleStrip(QPainter& canvas);
    void repaintDateStrip(QPainter& canvas);
    // CursorPos without the redraw its setter makes.
    void placeCursor(int bar);
    bool clickInfoLink(QPoint pos);
    void pressOnPlot(QPoint pos);
    void dragTo(int x);
    void followMouse(int x);
    Qt::CursorShape hoverCursorAt(QPoint pos) const;
    Qt::CursorShape linkCursorAt(QPoint pos) const;

    TechCursor::TTechCursor cursor_;
    bool redrawBlocked_ = false;
    bool drawing_ = false;  // a full redraw is under way
};

}  // namespace ZorControl
