#pragma once

#include "GraphKit/gridbase/ZorScrollBarX.h"

#include <QMetaObject>
#include <QPointer>

#include <vector>

class QScrollBar;

namespace StatusBarL2 {

using GraphKit::sbHorizontal;
using GraphKit::sbVertical;
using GraphKit::TAreaState;
using GraphKit::TScrollBarKind;
using GraphKit::TZorScrollbarArea;

// The package's skinned scroll bar: GraphKit's bar drawn from a strip of 14
// cells, with defaults of its own (SmallChange 8, LargeChange 16), positions
// outside Min .. Max dropped rather than clamped, and a master control. With
// a master it lies over the master's right (vertical) or bottom (horizontal)
// edge, follows the master's vertical scroll bar whenever the master paints
// or that scroll bar changes, and scrolls the master when the user moves it.
class TZorScrollBar : public GraphKit::TZorScrollBarX {
public:
    static constexpr int DefaultSmallChange = 8;
    static constexpr int DefaultLargeChange = 16;

    explicit TZorScrollBar(QWidget* parent = nullptr);
    ~TZorScrollBar() override;

    // Resizes the bar for the kind and lies over the master's edge again.
    void SetKind(TScrollBarKind kind);
    QWidget* GetMaster() const { return master_; }
    // Lets the previous master go, takes control's parent as its own, lies
    // over control's edge and follows it; nullptr leaves the bar on its own.
    void SetMaster(QWidget* control);
    int GetFixedHeight() const { return fixedHeight_; }
    // With rows of this height (1 or more), Max is the master's maximum less
    // the rows the master shows, plus one.
    void SetFixedHeight(int rowHeight) { fixedHeight_ = rowHeight; }

protected:
    // Scrolls the master to Position, then fires OnChange.
    void ScrollerChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The master's vertical scroll bar; nullptr without a scroll area as master.
    QScrollBar* masterScrollBar() const;
    void releaseMaster();
    void attachMaster();
    // Takes the master's position, then its range: a position outside the
    // range held so far is dropped until the next time.
    void followMaster();

    QPointer<QWidget> master_;
    QPointer<QWidget> masterViewport_;
    std::vector<QMetaObject::Connection> masterSignals_;
    int fixedHeight_ = 0;
};

}  // namespace StatusBarL2
