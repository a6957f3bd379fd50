#pragma once

#include "SectorQuotes/misctabs/MiscTabLayout.h"
#include "SectorQuotes/misctabs/TabList.h"

#include "GraphKit/techtabs/TabEdges.h"
#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/tabs/TabAccelerators.h"
#include "ZorControl/general/tabs/TabStrip.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <bitset>
#include <functional>
#include <vector>

class QPainter;

namespace SectorQuotes {

class TylScroller;

using ZorControl::TColor;

enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
// Indexed by TEdgeBorder.
using TEdgeBorders = std::bitset<4>;

// The edge cells and their images are those of GraphKit's indicator strip,
// here stacked vertically.
using GraphKit::TEdgePart;
using GraphKit::TEdgeType;

enum TTabStyle { tsStandard, tsOwnerDraw };

// Owner-draw sizing: the value handed in and out is the tab's body height.
using ZorControl::TMeasureTabEvent;
using ZorControl::TTabChangeEvent;
using TDrawTabEvent =
    std::function<void(QObject* sender, QPainter& tabCanvas, const QRect& r, int index, bool selected)>;

// A narrow vertical tab bar: tabs stacked from top to bottom, each label one
// character per line, neighbours joined by slanted edge cells, the selected
// tab in its own colour. When not all tabs fit, an up/down scroller shows at
// the bottom. Each paint lays the tabs out into an off-screen bitmap, copied
// to the screen in one step. Alt plus a caption's accelerator selects its tab.
class TMiscTabs : public QWidget {
public:
    explicit TMiscTabs(QWidget* parent = nullptr);
    ~TMiscTabs() override;

    TTabList& Tabs() { return tabs_; }
    const TTabList& Tabs() const { return tabs_; }
    // Copies the captions (all visible), clears the selection and selects the first tab, if any.
    void SetTabs(const QStringList& captions);

    int GetTabIndex() const { return tabIndex_; }
    // Throws std::out_of_range below -1 or from the tab count on. A change
    // OnChange allows fits the view to the tab, reports OnClick and repaints.
    void SetTabIndex(int value);
    bool CanChange(int newIndex);
    // One tab forward or back, wrapping at both ends; hidden tabs are not skipped.
    void SelectNext(bool forward);
    // The selected caption; empty with no selection.
    QString ActiveTab() const;

    int GetFirstIndex() const { return firstIndex_; }
    // Taken for a tab of the list, and repaints; other values are ignored.
    void SetFirstIndex(int value);
    int GetVisibleTabs() const { return visibleTabs_; }
    int GetShowTabs() const { return showTabs_; }
    bool GetVisibles(int index) const { return tabs_.GetVisibles(index); }
    // Hiding the selected tab selects the nearest visible one after it, else before it.
    void SetVisibles(int index, bool value);

    // The body height of a tab: one text line per double-byte character plus
    // TabHeightDelta; 0 for a hidden tab.
    int ItemHeight(int index) const;
    // A laid-out tab's body, 2 pixels narrower at each side and 1 longer at each end.
    QRect ItemRect(int item) const;
    // The tab whose body span holds point's y, from FirstIndex on; -1 for none.
    int ItemAtPos(QPoint point) const;
    // The extent of the first tabCount tabs with the margins (and the scroller)
    // as the rectangle's height; the tab width plus 5 as its width.
    QRect MinClientRect() const { return MinClientRect(tabs_.Count(), false); }
    QRect MinClientRect(bool includeScroller) const { return MinClientRect(tabs_.Count(), includeScroller); }
    QRect MinClientRect(int tabCount, bool includeScroller) const;

    // Lays all tabs out; answers the number of visible ones.
    int CalcTabPositions();
    // Chooses FirstIndex and the number of tabs shown so that the selection is in view.
    void FixTabPos();
    const std::vector<quint32>& TabPositions() const { return positions_; }

    // The painter on the off-screen bitmap while the bar paints; null otherwise.
    QPainter* Canvas() const { return canvas_; }
    TylScroller& Scroller() const { return *scroller_; }

    bool GetAutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value);
    TColor GetBackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor value);
    int GetStartMargin() const { return startMargin_; }
    void SetStartMargin(int value);
    int GetEndMargin() const { return endMargin_; }
    void SetEndMargin(int value);
    int GetTabHeightDelta() const { return tabHeightDelta_; }
    void SetTabHeightDelta(int value);
    TColor GetSelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor value);
    TColor GetUnselectedColor() const { return unselectedColor_; }
    void SetUnselectedColor(TColor value);
    bool GetSoftTop() const { return softTop_; }
    void SetSoftTop(bool value);
    TTabStyle GetStyle() const { return style_; }
    void SetStyle(TTabStyle value);
    // The bar width of the owner-draw style.
    int GetTabWidth() const { return ownerDrawWidth_; }
    // false, with the width kept, when the edge images cannot be made that wide.
    bool SetTabWidth(int value, QString* error = nullptr);
    // The width of the tab bodies and edge images, fixed by the latest edge rebuild.
    int EdgeWidth() const { return tabWidth_; }

    // Stored only: the next paint uses them.
    TColor GetSelectTextColor() const { return selectTextColor_; }
    void SetSelectTextColor(TColor value) { selectTextColor_ = value; }
    TColor GetBtnEnableColor() const { return btnEnableColor_; }
    void SetBtnEnableColor(TColor value) { btnEnableColor_ = value; }
    TColor GetBtnDisableColor() const { return btnDisableColor_; }
    void SetBtnDisableColor(TColor value) { btnDisableColor_ = value; }
    TColor GetFrameColor() const { return frameColor_; }
    void SetFrameColor(TColor value) { frameColor_ = value; }
    TColor GetBackColor() const { return backColor_; }
    void SetBackColor(TColor value) { backColor_ = value; }
    TColor GetHighlightFontColor() const { return highlightFontColor_; }
    void SetHighlightFontColor(TColor value) { highlightFontColor_ = value; }
    TEdgeBorders GetEdgeBorders() const { return edgeBorders_; }
    void SetEdgeBorders(TEdgeBorders value) { edgeBorders_ = value; }
    // The label colour of tabs neither selected nor hovered.
    TColor GetFontColor() const { return fontColor_; }
    void SetFontColor(TColor value) { fontColor_ = value; }

    // The tab under the mouse; -1 for none.
    int MouseMoveIndex() const { return mouseMoveIndex_; }
    // The label area of the hovered tab.
    QRect MouseRect() const { return mouseRect_; }

    // Reported after every change of the selection.
    ZorControl::TNotifyEvent OnClick;
    TTabChangeEvent OnChange;
    TDrawTabEvent OnDrawTab;
    TMeasureTabEvent OnMeasureTab;

protected:
    virtual void DrawTab(QPainter& tabCanvas, const QRect& r, int index, bool selected);
    virtual void MeasureTab(int index, int& tabWidth) const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class TTabList;

    // From the tab list: the captions changed; the selection was set directly.
    void tabsEdited();
    void setTabIndexDirectly(int value) { tabIndex_ = value; }
    void reportClick();

    // Stores a changed value, remakes the edge images when they show it, and repaints.
    template <typename T>
    void storeRepainting(T& field, T value, bool rebuildsEdges);
    bool createEdgeParts(QString* error);
    void rebuildEdges();
    int anchorTab() const;
    // The nearest visible tab after index, else before it; -1 for none.
    int nearestVisibleTab(int index) const;
    void paintBar(QPainter& canvas);
    void placeScroller();
    void paintTabs(QPainter& canvas);
    void paintTab(QPainter& canvas, int index, int rel);
    void paintLabel(QPainter& canvas, int index, const QRect& body, bool selected);
    void paintEdge(QPainter& canvas, int y, TEdgeType edge);
    void paintBorders(QPainter& canvas);
    bool isLastShown(int index) const;
    bool previousShownSelected(int index) const;
    bool hidden(int index) const { return ZorControl::tabWidthOf(positions_[index]) == 0; }

    int startMargin_ = 0;
    int endMargin_ = 0;
    TTabList tabs_;
    int tabIndex_ = -1;
    int firstIndex_ = 0;
    int visibleTabs_ = 0;
    int showTabs_ = 0;
    TColor selectedColor_ = 190;
    TColor unselectedColor_ = ZorControl::clBlack;
    TColor backgroundColor_ = ZorControl::clBlack;
    bool autoScroll_ = true;
    TTabStyle style_ = tsStandard;
    int ownerDrawWidth_ = 20;
    std::array<QImage, 4> edgeImages_;
    QImage memBitmap_;
    QRect mouseRect_;
    std::vector<quint32> positions_;
    int tabWidth_ = 19;
    TylScroller* scroller_;
    bool doFix_ = false;
    bool softTop_ = false;
    TColor btnDisableColor_ = 0;
    TColor btnEnableColor_ = 0;
    TColor frameColor_ = 190;
    TColor backColor_ = ZorControl::clBlack;
    TColor highlightFontColor_ = 0xFFFFFD;
    int mouseMoveIndex_ = 0;
    TColor selectTextColor_ = ZorControl::clWhite;
    TEdgeBorders edgeBorders_{0b1111};
    int tabHeightDelta_ = 16;
    TColor fontColor_ = ZorControl::clBtnFace;
    QPainter* canvas_ = nullptr;
    ZorControl::TTabAccelerators accelerators_;
};

}  // namespace SectorQuotes
