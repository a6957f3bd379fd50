#pragma once

#include "GraphKit_export.h"

#include "GraphKit/tabs/TabParam.h"
#include "GraphKit/tabs/TabScroller.h"
#include "GraphKit/techtabs/DockButtons.h"
#include "GraphKit/techtabs/TabEdges.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/tabs/TabAccelerators.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace GraphKit {

enum TScrollerPos { spLeftSide, spRightSide, spBothSide };

// The tab strip under the level-2 chart window's charts: several groups of
// tabs (TTabParam), their titles at the left end, the active group's tabs in
// the rest, arrow buttons for tabs that do not fit and two dock buttons at the
// right end. Tabs of an AutoWidth group are trapezoids hanging from a frame
// line, drawn with the indicator strip's edge pictures (TTechIndexTabs); other
// groups have flat tabs of equal width. Every paint goes through an off-screen
// bitmap.
class GRAPHKIT_EXPORT TCompositeTabs : public QWidget {
public:
    explicit TCompositeTabs(QWidget* parent = nullptr);
    ~TCompositeTabs() override;

    // The groups, owned; a group is made with this strip as its owner.
    std::vector<std::unique_ptr<TTabParam>> TabParams;
    // The group at index; nullptr outside the list.
    TTabParam* GetTabParam(int index) const;
    // The first active group; nullptr when none.
    TTabParam* GetActiveTabParam() const;
    // Makes group the only active one; the scrollers take it.
    void SetActiveTabParam(TTabParam* group);
    int IndexOfTabParam(const TTabParam* group) const;

    int GetTabHeight() const { return tabHeight_; }
    int GetStartMargin() const { return startMargin_; }
    void SetStartMargin(int value) { storeRepainting(startMargin_, value); }
    int GetEndMargin() const { return endMargin_; }
    void SetEndMargin(int value) { storeRepainting(endMargin_, value); }
    // The margins from the titles, the scroller places and the active group's ExtraMargin.
    virtual void CheckMargin();
    int GetVisibleTabs() const { return visibleTabs_; }
    TScrollerPos GetScrollerPos() const { return scrollerPos_; }
    void SetScrollerPos(TScrollerPos value) { storeRepainting(scrollerPos_, value); }
    bool GetTitleVisible() const { return titleVisible_; }
    void SetTitleVisible(bool value) { storeRepainting(titleVisible_, value); }
    ZorControl::TColor GetUnselectedColor() const { return unselectedColor_; }
    void SetUnselectedColor(ZorControl::TColor value);
    ZorControl::TColor GetBackgroundColor() const { return backgroundColor_; }
    // Also the scrollers' colour.
    void SetBackgroundColor(ZorControl::TColor value);
    bool GetIsIndex() const { return isIndex_; }
    // A change reports OnIndexChanged.
    void SetIsIndex(bool value);

    // The visible tab of the active group at position, inset into its edges; empty when none.
    QRect GetTabRect(int position) const;
    virtual QRect GetDockRect() const;
    virtual QRect GetDockRect2() const;
    void InvalidateTabArea();
    // Asks whether the group at index may become active; false also when the
    // host's handler freed the strip.
    bool TitleCanChange(int index);

    composite::TScroller& LeftScroller() const { return *leftScroller_; }
    composite::TScroller& RightScroller() const { return *rightScroller_; }

    // Written by the host.
    bool SoftTop = false;
    bool DockState1 = true;
    bool DockState2 = false;
    TDockIconList DockIconList;
    bool ShowIndexDock = true;
    bool IsHCode = false;
    bool IsAHCode = false;
    // The dock buttons are drawn and answer clicks only for a Shenzhen or Shanghai security.
    bool IsSZ = false;
    bool IsSH = false;
    // Cleared when a dock button fires.
    bool DockClicked = false;
    bool AutoScroll = true;
    bool SecondGroupEnabled = false;
    ZorControl::TColor SelectedColor = ZorControl::clBtnFace;
    ZorControl::TColor BackColor = ZorControl::clBlack;
    ZorControl::TColor FrameColor = ZorControl::clBlack;
    ZorControl::TColor HighlightFontColor = ZorControl::clBlack;
    ZorControl::TColor SelectedTextColor = ZorControl::clBlack;
    ZorControl::TColor Volume2Color = ZorControl::clBlack;

    // Asked before the active group changes.
    TTabChangeEvent OnTitleChange;
    ZorControl::TNotifyEvent OnDockClick;
    ZorControl::TNotifyEvent OnDock2Click;
    ZorControl::TNotifyEvent OnIndexChanged;
    // Fired after the selection of a group changed.
    ZorControl::TNotifyEvent OnClick;
    // The mouse over the strip, reported before the strip handles it.
    ZorControl::TMouseEvent OnMouseDown;
    ZorControl::TMouseMoveEvent OnMouseMove;
    ZorControl::TMouseEvent OnMouseUp;

protected:
    virtual void DrawDock(QPainter& canvas);

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TTabParam;

    template <typename T>
    void storeRepainting(T& field, T value)
    {
        if (std::exchange(field, value) != value)
            update();
    }
    // The active group's captions changed or another group became active.
    void captionsEdited(const TTabParam& group);
    void createEdgeParts();
    int tabsStart() const { return startMargin_ + TTabEdges::EdgeWidth; }
    int tabsEnd() const { return width() - endMargin_; }
    int titleWidth(const TTabParam& group) const;
    void placeScrollers();
    void placeTabs(TTabParam& group);
    void paintStrip(QPainter& canvas);
    void paintSlantedTab(QPainter& canvas, const TTabParam& group, int position);
    void paintFlatTab(QPainter& canvas, const TTabParam& group, int position);
    void paintScrollerLines(QPainter& canvas);
    void paintTitles(QPainter& canvas);
    ZorControl::TColor selectedTextColor() const;
    // The visible tab of the active group whose hit zone holds point; -1 for none.
    int tabAt(QPoint point, int& zoneLeft) const;
    void pressAt(QPoint point);
    bool pressDock(QPoint point);
    void pressTitle(int x);
    void hoverAt(QPoint point);
    void fitAfterResize();

    bool fixPending_ = false;
    QImage bitmap_;
    TTabEdges edges_;
    int tabHeight_ = 20;
    int startMargin_ = 0;
    int endMargin_ = 0;
    int visibleTabs_ = 0;
    composite::TScroller* leftScroller_;   // a child of the strip
    composite::TScroller* rightScroller_;  // a child of the strip
    ZorControl::TColor unselectedColor_ = ZorControl::clWindow;
    TScrollerPos scrollerPos_ = spBothSide;
    bool titleVisible_ = true;
    ZorControl::TColor backgroundColor_ = ZorControl::clBtnFace;
    bool isIndex_ = false;
    ZorControl::TTabAccelerators accelerators_;
    // The mouse over the strip; outside every rectangle once it left.
    QPoint lastMouse_{-1, -1};
};

}  // namespace GraphKit
