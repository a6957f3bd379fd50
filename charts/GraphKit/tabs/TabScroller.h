#pragma once

#include "GraphKit_export.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/scroller/Scroller.h"

#include <QImage>
#include <QWidget>

namespace GraphKit {

class TCompositeTabs;
class TTabParam;

// The composite strip's own scroller. GraphKit::TScroller is ZorControl's
// pair of arrows that repeats while held; this is one arrow that steps its
// group once when released over it.
namespace composite {

using ZorControl::TScrollBtn;

// A 10 by 13 arrow button scrolling the tabs of a TTabParam by Change.
// The strip's host may drop groups from TabParams at any time, so the button
// keeps its group's place in the strip and looks the group up on each use.
class GRAPHKIT_EXPORT TScroller : public QWidget {
public:
    static constexpr QSize Size{10, 13};

    // A child of strip.
    TScroller(TScrollBtn direction, TCompositeTabs& strip);

    // nullptr when no group is set or the strip no longer has its place.
    TTabParam* GetTabParam() const;
    // A group of the strip; also points OnClick at the group's ScrollClick.
    void SetTabParam(TTabParam* group);
    bool GetDisable() const { return disable_; }
    void SetDisable(bool value);
    ZorControl::TColor GetColor() const { return color_; }
    void SetColor(ZorControl::TColor value);
    TScrollBtn Direction() const { return direction_; }
    bool CanScroll() const;

    int Change = 1;
    ZorControl::TColor BtnEnableColor = 190;
    ZorControl::TColor BtnDisableColor = 0x808080;
    ZorControl::TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool hits(QPoint point) const;
    void release();

    TCompositeTabs& strip_;
    int groupIndex_ = -1;
    TScrollBtn direction_;
    bool disable_ = false;
    bool pressed_ = false;
    bool inside_ = false;
    ZorControl::TColor color_ = ZorControl::clBlack;
    QImage picture_{5, 9, QImage::Format_RGB32};
};

}  // namespace composite
}  // namespace GraphKit
