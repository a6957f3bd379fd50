#pragma once

#include <QPoint>
#include <QRect>

#include <vector>

class QMouseEvent;
class QWheelEvent;

namespace ZorControl {

class TL1Vcl;

// What the mouse does on a quote panel: clicks on the title icons, the tabs,
// the statistics modes and the short-line list; the hover redraws, cursor and
// prefix hint; the wheel over the short-line list.
class TL1VclInput {
public:
    explicit TL1VclInput(TL1Vcl& panel) : panel_(panel) {}

    void Press(QMouseEvent* event, bool doubleClick);
    void Release(QMouseEvent* event);
    void Move(QMouseEvent* event);
    void Leave();
    // False when the wheel is not the panel's to handle.
    bool Wheel(QWheelEvent* event);

    // The first cell holding the point (remembered as the last mouse cell), else -1.
    int CellAt(int x, int y);
    int LastCell() const { return lastMouseCell_; }
    // The cursor while it is over the panel, else (-1, -1).
    QPoint MousePoint() const { return mousePoint_; }
    bool IsMouseOver(const QRect& rect) const { return rect.contains(mousePoint_); }
    // The cells the wheel scrolls.
    std::vector<QRect> WheelRects() const;
    bool ReceivesWheel(const QPoint& screenPoint) const;

private:
    void clickTab(int x);
    void clickL1Tab(int tab);
    void clickL2Tab(int tab);
    void askTabChange(int tab);
    void clickTitle(const QPoint& point);
    void clickStatisticsMode(int x);
    void setBillReviewMode(int mode);
    void clickShortLines(const QPoint& point, bool doubleClick);
    void showPreNameHint(const QPoint& point);
    void hidePreNameHint();

    TL1Vcl& panel_;
    int lastMouseCell_ = -1;
    QPoint mousePoint_{-1, -1};
};

}  // namespace ZorControl
