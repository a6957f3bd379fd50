#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/tabs/detail/KvtTabList.h"
#include "ZorControl/general/tabs/detail/OrientationFontSet.h"
#include "ZorControl/general/tabs/TabAccelerators.h"
#include "ZorControl/general/tabs/TabStrip.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class QKeySequence;
class QPainter;

namespace ZorControl {

// The edge of the control along which the tabs lie.
enum class TTabPosition { tpLeft, tpTop, tpRight, tpBottom };

using TKvtTabSetDrawTabEvent = std::function<void(QObject* sender, QPainter& aTabCanvas, const QRect& r, int aIndex,
                                                  bool aSelected, bool& aHandled)>;
using TTabDrawText = std::function<void(QPainter& aCanvas, const QRect& aTabRect, int aIndex, const QString& aText,
                                        bool aIsSelected)>;
using TTabClick = std::function<void(QObject* sender, int aIndex)>;
using TTabPaintEvent = std::function<void(QObject* sender, QPainter& aCanvas)>;
using TTabPaintGraphEvent = std::function<void(QObject* sender, const QRect& aTabRect, const QImage& aGraph,
                                               int aIndex, bool aIsSelected, bool aIsEnabled)>;
using TTabHitProc = std::function<void(QObject* sender, int& aTabIndex, QPoint aHitPoint)>;

// An owner-drawn strip of tabs along one edge. Every paint lays the visible
// tabs out from the first-tab offset (the number of visible tabs scrolled off
// the start) and draws them into an off-screen bitmap, which is then copied to
// the screen in one piece; while the update lock is set the last bitmap is
// shown unchanged.
//
// A tab position (TabIndex, ItemAtPos, ItemRect, hot tab) counts the laid-out
// tabs from the offset; AbsIndex turns it into an index of Tabs, RelativeIndex
// turns such an index back. Hidden and disabled tabs are marked inside Tabs.
//
// Alt plus a caption's accelerator letter ("&A") selects that caption's index.
class ZORCONTROL_EXPORT TKvtTabSet : public QWidget {
public:
    explicit TKvtTabSet(QWidget* parent = nullptr);

    // Published properties.
    const QImage& GetGlaphNoSel() const { return glaphNoSel_; }
    void SetGlaphNoSel(const QImage& value);
    const QImage& GetGlaphSel() const { return glaphSel_; }
    void SetGlaphSel(const QImage& value);
    const QImage& GetGlaphHot() const { return glaphHot_; }
    void SetGlaphHot(const QImage& value);
    const QImage& GetGlaphLastMouse() const { return glaphLastMouse_; }
    void SetGlaphLastMouse(const QImage& value);
    const QImage& GetGlaphDisEnabled() const { return glaphDisEnabled_; }
    void SetGlaphDisEnabled(const QImage& value);
    const QImage& GetBKPicture() const { return bkPicture_; }
    void SetBKPicture(const QImage& value);

    const TFont& GetFontSel() const { return fontSel_; }
    void SetFontSel(const TFont& value);
    const TFont& GetFontNoSel() const { return fontNoSel_; }
    void SetFontNoSel(const TFont& value);
    const TFont& GetFontDisEanbled() const { return fontDisEnabled_; }
    void SetFontDisEanbled(const TFont& value);
    const TFont& GetFontMouseMove() const { return fontMouseMove_; }
    void SetFontMouseMove(const TFont& value);

    TColor GetEdgeColor() const { return edgeColor_; }
    void SetEdgeColor(TColor value);
    TColor GetPicTransColor() const { return picTransColor_; }
    void SetPicTransColor(TColor value);
    TColor GetBackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor value);
    TColor GetSelectedColor() const { return selectedColor_; }
    void SetSelectedColor(TColor value);
    TColor GetUnselectedColor() const { return unselectedColor_; }
    void SetUnselectedColor(TColor value);
    TColor GetDisEnabledColor() const { return disEnabledColor_; }
    void SetDisEnabledColor(TColor value);

    TOrientationFontSet& GetOrientationFontSet() { return orientationFontSet_; }
    // Takes over the four values.
    void SetOrientationFontSet(const TOrientationFontSet& value);

    int GetEdgeWidth() const { return edgeWidth_; }
    // Values below 1 are ignored.
    void SetEdgeWidth(int value);
    int GetSpaceGrap() const { return spaceGrap_; }
    void SetSpaceGrap(int value);
    bool GetFullTabs() const { return fullTabs_; }
    void SetFullTabs(bool value);
    int GetStartMargin() const { return startMargin_; }
    void SetStartMargin(int value);
    int GetEndMargin() const { return endMargin_; }
    void SetEndMargin(int value);
    int GetTabHeight() const { return tabHeight_; }
    void SetTabHeight(int value);
    int GetTabWidth() const { return tabWidth_; }
    void SetTabWidth(int value);
    int GetTabHigher() const { return tabHigher_; }
    void SetTabHigher(int value);
    TTabPosition GetTabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition value);
    int GetIdentWidth() const { return identWidth_; }
    void SetIdentWidth(int value);
    // Draws the parent and the siblings below the control as its background.
    bool GetParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool value);

    TKvtTabList& GetTabs() { return tabs_; }
    const TKvtTabList& GetTabs() const { return tabs_; }
    // Takes over the captions as they are (markers included) and selects the first tab, if any.
    void SetTabs(const QStringList& value);

    int GetTabIndex() const { return tabIndex_; }
    // Throws std::out_of_range for a value below -1 or not below the number of tabs.
    virtual void SetTabIndex(int value);
    // The number of tabs laid out by the latest layout.
    int GetVisibleTabs() const { return visibleTabs_; }

    // Events.
    TTabDrawText GetOnTabDrawText() const { return onTabDrawText_; }
    void SetOnTabDrawText(TTabDrawText handler) { onTabDrawText_ = std::move(handler); }
    TTabClick GetOnTabClick() const { return onTabClick_; }
    void SetOnTabClick(TTabClick handler) { onTabClick_ = std::move(handler); }
    TTabChangeEvent GetOnChange() const { return onChange_; }
    void SetOnChange(TTabChangeEvent handler) { onChange_ = std::move(handler); }
    TKvtTabSetDrawTabEvent GetOnDrawTab() const { return onDrawTab_; }
    void SetOnDrawTab(TKvtTabSetDrawTabEvent handler) { onDrawTab_ = std::move(handler); }
    TTabPaintEvent GetOnPaint() const { return onPaint_; }
    void SetOnPaint(TTabPaintEvent handler) { onPaint_ = std::move(handler); }
    TMeasureTabEvent GetOnMeasureTab() const { return onMeasureTab_; }
    void SetOnMeasureTab(TMeasureTabEvent handler) { onMeasureTab_ = std::move(handler); }
    TTabPaintGraphEvent GetOnPaintGraph() const { return onPaintGraph_; }
    void SetOnPaintGraph(TTabPaintGraphEvent handler) { onPaintGraph_ = std::move(handler); }
    TTabHitProc GetOnTabHitProc() const { return onTabHitProc_; }
    void SetOnTabHitProc(TTabHitProc handler) { onTabHitProc_ = std::move(handler); }
    // Fired after every change of the selection.
    TNotifyEvent GetOnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    // The mouse events of the control; a disabled tab under the mouse withholds them.
    TMouseEvent GetOnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
    TMouseMoveEvent GetOnMouseMove() const { return onMouseMove_; }
    void SetOnMouseMove(TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
    TMouseEvent GetOnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }

    // Tab positions and list indices; -1 for no tab.
    int AbsIndex(int position) const;
    int RelativeIndex(int index) const;
    // The position of the tab at point; -1 outside the client area or off every tab.
    // Unless any, the point must lie within the tab band.
    int ItemAtPos(QPoint point, bool any);
    // The tab's rectangle in the band; empty for a position that is not laid out.
    QRect ItemRect(int position) const;
    // The width of the tab at list index: TabWidth, or its caption's width plus IdentWidth.
    int ItemWidth(int index) const;

    // Lays out the visible tabs from first on between start and stop; answers how many.
    int CalcTabPositions(int start, int stop, int first);
    // Sizes the bitmap and lays the tabs out along the whole strip.
    void SetupTabPositions();
    void PaintIndex(int position, bool enabled, const QRect& rect, bool selected);
    void PrePaint();
    // Copies the bitmap onto screen.
    void DoPaint(QPainter& screen);
    // Invalidates the tab's rectangle.
    void UpdateIndex(int position);
    // Repaints the tab into the bitmap.
    void UpdateIndex(int position, bool enabled, bool selected);
    void LockUpdate() { lock_ = 1; }
    void UnLockUpdate() { lock_ = 0; }
    bool GetIsLockUpdate() const { return lock_ != 0; }

    void SelectNext(bool forward);
    int GetFirstTab() const { return firstTab_; }
    void SetFirstTab(int value);
    // The tab position under the mouse; -1 for none.
    int GetHotTab() const { return hotTab_; }
    bool IsSeleteed(int position) const { return position == tabIndex_; }
    bool CanChange(int position);

    int GetVisibleCount() const { return tabs_.GetVisCount(); }
    bool GetVisibles(int index) const { return tabs_.GetVisibles(index); }
    void SetVisibles(int index, bool value) { tabs_.SetVisibles(index, value); }
    QString GetVisStr(int n) const { return tabs_.GetVisStr(n); }
    bool GetEnabledTab(int index) const { return tabs_.GetEnabled(index); }
    void SetEnabledTab(int index, bool value) { tabs_.SetEnabled(index, value); }

    void FontChanged() { update(); }
    // The painter on the off-screen bitmap while the tab set paints into it; null otherwise.
    QPainter* Canvas() const { return canvas_; }

protected:
    virtual void Changed();
    // Answers whether OnDrawTab drew the tab itself.
    virtual bool DrawTab(QPainter& canvas, const QRect& rect, int position, bool selected);
    virtual void MeasureTab(int index, int& tabWidth);
    virtual void DoPainting();
    virtual void DrawGraph(QPainter& canvas, const QRect& rect, const QImage& graph);
    virtual void DrawTextRect(QPainter& canvas, const QRect& rect, const QString& text, bool selected);
    virtual void Paint(QPainter& screen);

    const std::vector<quint32>& TabPositions() const { return positions_; }
    // The first and last list index that the latest layout laid out; -1 for none.
    int FirstIndex() const { return firstIndex_; }
    int LastIndex() const { return lastIndex_; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TKvtTabList;

    bool isVertical() const;
    // The offset of the tab band across the strip.
    int bandOffset() const;
    // The rectangle a tab is painted in: a selected one grows outward by TabHigher.
    QRect paintedRect(int position, bool selected) const;
    const TFont& measuringFont(int index) const;
    template <typename Drawing>
    void withCanvas(Drawing&& draw);
    void paintTab(QPainter& canvas, int position, bool enabled, const QRect& rect, bool selected);
    void paintBackground(QPainter& canvas);
    void paintParentBackground(QPainter& canvas);
    void renderBelow(QPainter& canvas, QWidget* source, QRect area, bool withChildren);
    void drawCaption(QPainter& canvas, int position, const QRect& rect, bool selected);
    // The captions changed: the accelerators follow them.
    void captionsEdited();
    void selectByAccelerator(const QKeySequence& key);

    template <typename T>
    void storeInvalidating(T& field, T value);
    template <typename T>
    void storeChanging(T& field, T value, bool restoreOnError = false);

    TKvtTabList tabs_;
    std::vector<quint32> positions_;
    QImage bitmap_;
    TFont fontSel_;
    TFont fontNoSel_;
    TFont fontDisEnabled_;
    TFont fontMouseMove_;
    QImage glaphNoSel_;
    QImage glaphSel_;
    QImage glaphHot_;
    QImage glaphLastMouse_;
    QImage glaphDisEnabled_;
    QImage bkPicture_;
    TOrientationFontSet orientationFontSet_;

    TColor edgeColor_ = clBtnShadow;
    TColor picTransColor_ = 0xFF00FF;
    TColor backgroundColor_ = clWhite;
    TColor selectedColor_ = clBtnFace;
    TColor unselectedColor_ = clWindow;
    TColor disEnabledColor_ = clGrayText;
    int edgeWidth_ = 1;
    int spaceGrap_ = 0;
    bool fullTabs_ = true;
    int startMargin_ = 5;
    int endMargin_ = 5;
    int tabHeight_ = 20;
    int tabWidth_ = 0;
    int tabHigher_ = 0;
    TTabPosition tabPosition_ = TTabPosition::tpBottom;
    int identWidth_ = 8;
    bool parentBackground_ = false;
    int tabIndex_ = -1;
    int visibleTabs_ = 0;

    int firstTab_ = 0;
    int hotTab_ = -1;
    int firstIndex_ = -1;
    int lastIndex_ = -1;
    int lock_ = 0;
    bool mouseOver_ = false;
    bool renderingBackground_ = false;
    QPainter* canvas_ = nullptr;
    TTabAccelerators accelerators_;

    TTabDrawText onTabDrawText_;
    TTabClick onTabClick_;
    TTabChangeEvent onChange_;
    TKvtTabSetDrawTabEvent onDrawTab_;
    TTabPaintEvent onPaint_;
    TMeasureTabEvent onMeasureTab_;
    TTabPaintGraphEvent onPaintGraph_;
    TTabHitProc onTabHitProc_;
    TNotifyEvent onClick_;
    TMouseEvent onMouseDown_;
    TMouseMoveEvent onMouseMove_;
    TMouseEvent onMouseUp_;
};

}  // namespace ZorControl
