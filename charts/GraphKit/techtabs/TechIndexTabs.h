#pragma once

#include "GraphKit_export.h"

#include "GraphKit/techtabs/DockButtons.h"
#include "GraphKit/techtabs/TabEdges.h"
#include "GraphKit/techtabs/TabList.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/tabs/TabAccelerators.h"
#include "ZorControl/general/tabs/TabStrip.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ZorControl {
class TScroller;
}

namespace GraphKit {

using ZorControl::TColor;
using ZorControl::TNotifyEvent;

enum TTabStyle { tsStandard, tsOwnerDraw };

using ZorControl::TMeasureTabEvent;
using ZorControl::TTabChangeEvent;
// Unlike TKvtTabSet's draw event, an owner-drawn indicator tab is always drawn by the owner.
using TDrawTabEvent =
    std::function<void(QObject* sender, QPainter& tabCanvas, const QRect& r, int index, bool selected)>;

// The level-2 chart's one-row strip of indicator tabs: trapezoid tabs hanging
// from a frame line, the selected one in its own colour, hovered tab texts
// highlighted, an arrow scroller for tabs that do not fit and two dock buttons
// at the right end that show or hide the chart's side panels.
//
// FirstIndex is the first visible tab; visible positions (ItemAtPos, ItemRect)
// count from it.
class GRAPHKIT_EXPORT TTechIndexTabs : public QWidget, private TTabListOwner {
public:
    static constexpr int DockButtonWidth = 18;

    explicit TTechIndexTabs(QWidget* parent = nullptr);
    ~TTechIndexTabs() override;

    TTabList& Tabs() { return tabs_; }
    const TTabList& Tabs() const { return tabs_; }
    // Copies the texts and selects the first tab, if any.
    void SetTabList(const QStringList& texts);

    int GetTabIndex() const { return tabIndex_; }
    // From -1 (none) to the last tab; any other value throws std::out_of_range.
    // OnChange may refuse the change.
    void SetTabIndex(int value);
    void SelectNext(bool forward);
    int GetFirstIndex() const { return firstIndex_; }
    // Ignored unless value is a tab.
    void SetFirstIndex(int value);
    int GetVisibleTabs() const { return int(positions_.size()); }
    QString GetActiveTab() const { return tabs_.Get(tabIndex_); }

    int GetStartMargin() const { return startMargin_; }
    void SetStartMargin(int value) { storeRepainting(startMargin_, value); }
    int GetEndMargin() const { return endMargin_; }
    void SetEndMargin(int value) { storeRepainting(endMargin_, value); }
    TColor GetSelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor value) { storeRepainting(selectedColor_, value); }
    TColor GetUnselectedColor() const { return unselectedColor_; }
    void SetUnselectedColor(TColor value) { storeRepainting(unselectedColor_, value); }
    TColor GetBackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor value) { storeRepainting(backgroundColor_, value); }
    TTabStyle GetStyle() const { return style_; }
    void SetStyle(TTabStyle value) { storeRepainting(style_, value); }
    int GetTabHeight() const { return tabHeight_; }
    void SetTabHeight(int value) { storeRepainting(tabHeight_, value); }
    bool GetDocked() const { return docked_; }
    void SetDocked(bool value) { storeRepainting(docked_, value); }
    bool GetAutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    TColor GetBackColor() const { return backColor_; }
    // Also the scroller's colour.
    void SetBackColor(TColor value);

    TColor FrameColor = 190;
    TColor SelectTextColor = ZorControl::clWhite;
    TColor HighlightFontColor = 0xFFFFFD;
    TColor BtnEnableColor = 190;
    TColor BtnDisableColor = 0x808080;
    TDockIconList DockIconList;
    bool ShowFirstDock = true;
    // Written by the owner: the shown security trades in Shenzhen or in Shanghai.
    bool IsSZ = false;
    bool IsSH = false;
    // Written by the owner: 1 when the panel the first or second dock button controls is shown.
    quint8 Dock1State = 0;
    quint8 Dock2State = 0;

    bool GetIsIndex() const { return isIndex_; }
    // A change reports OnIndexChanged.
    void SetIsIndex(bool value);

    // The visible tab under point; -1 above or below the control or between tabs.
    int ItemAtPos(QPoint point) const;
    // The visible tab's rectangle, its sides inset into the edges; empty for no visible tab.
    QRect ItemRect(int position) const;
    int ItemWidth(int index);
    // The size the first tabCount tabs need, with room for the scroller when asked.
    QRect MinClientRect(int tabCount, bool withScroller);
    QRect MinClientRect(bool withScroller);
    QRect MinClientRect();
    // The height the tabs are drawn in: TabHeight when owner-drawn, else the font's "T" plus 4.
    int DrawnTabHeight() const;

    virtual QRect GetDockRect() const;
    virtual QRect GetDockRect2() const;

    ZorControl::TScroller& Scroller() { return *scroller_; }

    TNotifyEvent OnClick;
    TTabChangeEvent OnChange;
    TMeasureTabEvent OnMeasureTab;
    TDrawTabEvent OnDrawTab;
    TNotifyEvent OnDockClick;
    TNotifyEvent OnDock2Click;
    TNotifyEvent OnIndexChanged;

protected:
    virtual void DrawDock(QPainter& canvas);
    virtual void DrawTab(QPainter& canvas, const QRect& rect, int index, bool selected);
    virtual void MeasureTab(int index, int& tabWidth);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    template <typename T>
    void storeRepainting(T& field, T value);
    int ListSelection() const override { return tabIndex_; }
    void StoreListSelection(int index) override { tabIndex_ = index; }
    void SelectedTabDeleted() override;
    // The tab texts changed: their accelerators follow them, then a repaint.
    void CaptionsEdited() override;
    QWidget& ListStrip() override { return *this; }
    // Lays the tabs out from first between start and stop; answers how many fit.
    std::vector<quint32> tabPositions(int start, int stop, int first);
    int tabsStart() const;
    int tabsEnd() const;
    int scrollerRoom() const;
    void placeTabs();
    void layoutTabs();
    void fixTabPos();
    // The visible tab whose span, widened by tolerance on each side, holds x; -1 for none.
    int tabAt(int x, int tolerance) const;
    int hoverTolerance(int y) const;
    void paintStrip(QPainter& canvas);
    void paintTab(QPainter& canvas, int position);
    TColor textColorOf(int index) const;
    void drawDockButton(QPainter& canvas, const QRect& button, quint8 state);
    void pressAt(QPoint point);
    void hoverAt(QPoint point);
    void scrollClick(QObject* sender);

    TTabList tabs_{*this};
    ZorControl::TTabAccelerators accelerators_;
    std::vector<quint32> positions_;
    TTabEdges edges_;
    QImage bitmap_;
    ZorControl::TScroller* scroller_;  // a child of the strip
    int startMargin_ = 44;
    int endMargin_ = 0;
    int tabIndex_ = -1;
    int firstIndex_ = 0;
    TColor selectedColor_ = 190;
    TColor unselectedColor_ = ZorControl::clBlack;
    TColor backgroundColor_ = 0;
    TColor backColor_ = ZorControl::clBlack;
    bool autoScroll_ = false;
    TTabStyle style_ = tsStandard;
    int tabHeight_ = 20;
    bool docked_ = false;
    bool isIndex_ = false;
    bool fixPending_ = false;
    int hoverTab_ = -1;
    QRect hoverRect_;
    // The mouse over the control; outside every rectangle once it left.
    QPoint lastMouse_{-1, -1};
};

template <typename T>
void TTechIndexTabs::storeRepainting(T& field, T value)
{
    if (std::exchange(field, value) != value)
        update();
}

}  // namespace GraphKit
