#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/Distribution.h"
#include "GraphKit/pricepanel/NotAvailable.h"
#include "GraphKit/pricepanel/PanelFeed.h"
#include "GraphKit/pricepanel/ShortLines.h"
#include "GraphKit/pricepanel/TabStrip.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"

#include "sharedtypes/Structure.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <utility>

class QObject;
class QPainter;

// What both level-2 price-panel forms keep and do alike: the level-2 tab views (ticks, large deals,
// distribution, the not-available pictures), the tab title and strip, and the short-line list. A
// form gives the rectangles of its cells and repaints what a call says changed.
namespace GraphKit {

// The level-2 tabs: the level-2 views drawn here and the views the form base draws.
inline constexpr int L2TicksTab = 0;
inline constexpr int L2DealTab = 1;
inline constexpr int L2StockGraphTab = 2;
inline constexpr int L2LargeDealsTab = 3;
inline constexpr int L2IndexGraphTab = 5;
inline constexpr int L2FinanceTab = 6;
inline constexpr int L2NoticeTab = 7;

// What the tab area of a level-2 panel shows for a tab.
enum class TL2TabView {
    None,
    Ticks,         // the level-2 ticks
    LargeDeals,    // the large deals
    Distribution,  // the deal distribution with its pie
    NotAvailable,  // the pictures shown in place of statistics the user may not see
    Base,          // one of the form base's views (L2BaseView)
};

GRAPHKIT_EXPORT TL2TabView L2TabViewOf(int tab, bool isNA);
// The base's view of a tab: the deal list, the graphs, the finance figures or the notice; None for
// the level-2 views.
GRAPHKIT_EXPORT TTabView L2BaseView(int tab);

// What a press in the short-line list did.
struct TShortLinePress {
    bool alive = true;     // false: an owner's handler freed the panel
    bool scrolled = false; // an arrow took it: the list is repainted
    int entry = -1;        // a double click on this entry: the panel is repainted
};

class GRAPHKIT_EXPORT TL2PanelViews {
public:
    TL2PanelViews();

    // --- The distribution -------------------------------------------------------------------
    TDistributionView& Distribution() { return distribution_; }
    const TDistributionView& Distribution() const { return distribution_; }
    // True when the pie took new values while visible: its area (less 16 pixels at the bottom) is
    // repainted by the form.
    bool SetPieBillData(TPieBillValues values) { return distribution_.SetPieBillData(std::move(values)); }
    bool SetPieBillData2(TPieBillValues values) { return distribution_.SetPieBillData2(std::move(values)); }
    bool IsOrderView() const { return distribution_.IsOrderView(); }
    int BuyOrderCount() const { return distribution_.BuyOrderCount(); }
    void SetBuyOrderCount(int value) { distribution_.SetBuyOrderCount(value); }
    int SellOrderCount() const { return distribution_.SellOrderCount(); }
    void SetSellOrderCount(int value) { distribution_.SetSellOrderCount(value); }
    // The pie shows only on the distribution tab while the statistics are available.
    void UpdatePieVisible(int tab);
    bool PieVisible() const { return distribution_.Pie().GetVisible(); }

    // --- Not available ------------------------------------------------------------------------
    bool IsNA() const { return isNA_; }
    // True when it changed: the panel is repainted.
    bool SetNA(bool value);
    void SetNABKBitmap(const QImage& picture) { notAvailable_.SetBackground(picture); }
    // The pie takes the panel's background colour with it.
    void SetNAInfoBitmap(const QImage& picture, ZorControl::TColor backgroundColor);
    const TNotAvailableView& NotAvailable() const { return notAvailable_; }

    // --- Short lines ---------------------------------------------------------------------------
    TShortLineList& ShortLines() { return shortLines_; }
    const TShortLineList& ShortLines() const { return shortLines_; }
    void SetShortLineList(const TUIBillShortLineDynArray& entries, int listHeight);
    const TUIBillShortLineDynArray& GetShortLineList() const { return shortLines_.Entries(); }
    void ClearShortLine() { shortLines_.Clear(); }
    void SetLineHeight(int value) { shortLines_.SetLineHeight(value); }
    void SetTriAngleColor(ZorControl::TColor color) { shortLines_.Arrows().SetColor(color); }
    const QImage& ShortLineOptIcon() const { return shortLineOptIcon_; }
    void SetShortLineOptIcon(const QImage& icon) { shortLineOptIcon_ = icon; }
    // The arrows at the right of the list; neither pressed.
    void LayoutShortLines(const QRect& list) { shortLines_.Arrows().Layout(list); }
    // The text last passed to OnDblClickShortLine.
    const QString& DblClickCode() const { return dblClickCode_; }

    // --- Owner events --------------------------------------------------------------------------
    const ZorControl::TNotifyEvent& OnBillReviewChanged() const { return onBillReviewChanged_; }
    void SetOnBillReviewChanged(ZorControl::TNotifyEvent handler) { onBillReviewChanged_ = std::move(handler); }
    const ZorControl::TNotifyEvent& OnShortLineOptClick() const { return onShortLineOptClick_; }
    void SetOnShortLineOptClick(ZorControl::TNotifyEvent handler) { onShortLineOptClick_ = std::move(handler); }
    // Receives the double-clicked entry's code number as decimal text.
    const ZorControl::TGetVarStrProc& OnDblClickShortLine() const { return onDblClickShortLine_; }
    void SetOnDblClickShortLine(ZorControl::TGetVarStrProc handler) { onDblClickShortLine_ = std::move(handler); }

    // --- Painting --------------------------------------------------------------------------------
    // The mouse over the panel, for the hover colours of the title row and the strip.
    void SetHover(std::optional<QPoint> at) { hover_ = at; }
    TTabStripState StripState(const TPanelFeed& feed) const { return {feed.TabIndex(), hover_}; }

    // The level-2 view of the selected tab over the whole tab area; the pie shown or hidden first.
    // Nothing without the stock object nor for the base's tabs.
    void PaintTabArea(QPainter& canvas, TPanelFeed& feed, const TDistributionArea& area,
                      ZorControl::TColor panelColor);
    void PaintTitle(QPainter& canvas, const TPanelFeed& feed, const QRect& title, ZorControl::TColor panelColor) const;
    void PaintStrip(QPainter& canvas, const TPanelFeed& feed, const QRect& strip, ZorControl::TColor panelColor) const;
    void PaintShortLineTitle(QPainter& canvas, const TPanelFeed& feed, const QRect& cell,
                             ZorControl::TColor panelColor) const;
    void PaintShortLines(QPainter& canvas, const TPanelFeed& feed, const QRect& list);

    // --- Mouse -----------------------------------------------------------------------------------
    // A click on the title row: on the distribution tab the by-deal or by-order view by x; a
    // change raises OnBillReviewChanged. False when the handler freed panel.
    [[nodiscard]] bool ClickTitle(QObject& panel, const TPanelFeed& feed, const QRect& title, int x);
    // A click on the strip selects the tab under x unless the owner's OnTabChange refuses it.
    // False when the handler freed panel.
    [[nodiscard]] bool ClickStrip(QObject& panel, TPanelFeed& feed, const QRect& strip, int x);
    // Over the options icon of the short-line title: the hand cursor, and a press raises
    // OnShortLineOptClick.
    bool OverShortLineOptIcon(const QRect& titleCell, const QPoint& at) const;
    [[nodiscard]] bool ClickShortLineTitle(QObject& panel, const QRect& titleCell, const QPoint& at);
    // A press in the list: an arrow scrolls; a double click elsewhere on an entry raises
    // OnDblClickShortLine with its code number.
    [[nodiscard]] TShortLinePress PressShortLines(QObject& panel, const QRect& list, const QPoint& at,
                                                  bool doubleClick);
    void ReleaseShortLines() { shortLines_.Release(); }

    // Order counts 0, the pie cleared, both distribution arrays zeroed, every tick and large
    // deal zeroed but for its count (the owner's lists are left as they are).
    void ClearData(TPanelFeed& feed);

private:
    void PaintDeals(QPainter& canvas, TPanelFeed& feed, const QRect& area, ZorControl::TColor panelColor,
                    bool ticks) const;

    TDistributionView distribution_;
    TNotAvailableView notAvailable_;
    TShortLineList shortLines_;
    QImage shortLineOptIcon_;
    bool isNA_ = false;
    std::optional<QPoint> hover_;
    QString dblClickCode_;
    ZorControl::TNotifyEvent onBillReviewChanged_;
    ZorControl::TNotifyEvent onShortLineOptClick_;
    ZorControl::TGetVarStrProc onDblClickShortLine_;
};

}  // namespace GraphKit
