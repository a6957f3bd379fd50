/*
 * Keeps the state of a level-2 price panel's own views, paints them and handles their mouse input.
 * A tab number is first mapped to a view: the level-2 views are painted here, while the base's
 * tabs are left to the form. The paint calls read the feed and the rectangles passed in, and the
 * hover point and the selected tab reach title and strip through StripState. Clicks change the
 * state first and then raise the owner's event. Since a handler may free the panel, the click
 * calls report whether it survived, and the caller must stop using the panel if it did not.
 */
#include "GraphKit/pricepanel/L2PanelViews.h"

#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/pricepanel/DealList.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/pricepanel/PanelText.h"
#include "GraphKit/pricepanel/TabSlots.h"

#include "QuoteStore/quotes/BaseData.h"

#include "ZorControl/general/paint/Pictures.h"

#include <QObject>
#include <QPainter>
#include <QPointer>

#include <memory>

namespace GraphKit {

namespace {

// The large deals as the list draws them: each one a large deal, without a count.
TUIDealL2ListDynArray L2LargeDealRows(const TUIDealL2ListDynArray& large)
{
    // The rows are filled by position, so the values must stay in the field order of
    // TUIDealL2List.
    TUIDealL2ListDynArray rows;
    rows.reserve(large.size());
    for (const TUIDealL2List& deal : large)
        rows.push_back({deal.Moment, deal.Price, deal.Volume, deal.UpFlag, 1, 0});
    return rows;
}

// A deal list of the same length with only the counts kept; null stays null.
TPanelDeals L2ZeroedDeals(const TUIDealL2ListDynArray& deals)
{
    // Works on a new list, so anyone still holding the old one sees its deals unchanged. The new
    // elements start zeroed and only the count is copied back.
    auto zeroed = std::make_shared<TUIDealL2ListDynArray>(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i)
        (*zeroed)[i].DealCount = deals[i].DealCount;
    return zeroed;
}

}  // namespace

// Missing rights replace only the large deals and the distribution; the ticks and the base's tabs
// ignore isNA. The default branch asks L2BaseView, so a base tab needs adding only there.
TL2TabView L2TabViewOf(int tab, bool isNA)
{
    switch (tab) {
    case L2TicksTab: return TL2TabView::Ticks;
    case L2LargeDealsTab: return isNA ? TL2TabView::NotAvailable : TL2TabView::LargeDeals;
    case L2DistributionTab: return isNA ? TL2TabView::NotAvailable : TL2TabView::Distribution;
    default: return L2BaseView(tab) == TTabView::None ? TL2TabView::None : TL2TabView::Base;
    }
}

// None covers the level-2 tabs as well as unknown numbers. L2TabViewOf handles its own tabs first,
// so there None means an unknown tab.
TTabView L2BaseView(int tab)
{
    switch (tab) {
    case L2DealTab: return TTabView::Deal;
    case L2StockGraphTab: return TTabView::StockGraph;
    case L2IndexGraphTab: return TTabView::IndexGraph;
    case L2FinanceTab: return TTabView::Finance;
    case L2NoticeTab: return TTabView::Notice;
    default: return TTabView::None;
    }
}

// The pie starts hidden and appears once UpdatePieVisible finds its tab selected.
TL2PanelViews::TL2PanelViews()
{
    SetTriAngleColor(ZorControl::clRed);
    distribution_.Pie().SetVisible(false);
    distribution_.Pie().SetMargin(3, 0);
}

void TL2PanelViews::UpdatePieVisible(int tab)
{
    distribution_.Pie().SetVisible(tab == L2DistributionTab && !isNA_);
}

// Leaves the pie's visibility alone; the next UpdatePieVisible, which PaintTabArea also calls,
// brings it in line with the new value.
bool TL2PanelViews::SetNA(bool value)
{
    if (value == isNA_)
        return false;
    isNA_ = value;
    return true;
}

void TL2PanelViews::SetNAInfoBitmap(const QImage& picture, ZorControl::TColor backgroundColor)
{
    notAvailable_.SetInfo(picture);
    distribution_.Pie().SetColor(backgroundColor);
}

void TL2PanelViews::SetShortLineList(const TUIBillShortLineDynArray& entries, int listHeight)
{
    shortLines_.SetEntries(entries, listHeight);
}

void TL2PanelViews::PaintTabArea(QPainter& canvas, TPanelFeed& feed, const TDistributionArea& area,
                                 ZorControl::TColor panelColor)
{
    // Runs before the early return so that the pie is also hidden when a base tab or no stock is
    // shown.
    UpdatePieVisible(feed.TabIndex());
    const TL2TabView view = L2TabViewOf(feed.TabIndex(), isNA_);
    // Returning before the fill leaves the area as it is for whatever the form's base draws there.
    if (!feed.StockData() || view == TL2TabView::None || view == TL2TabView::Base)
        return;
    const QRect& a = area.tabArea;
    TPanelText::FillCanvasBack(canvas, a, panelColor);
    switch (view) {
    case TL2TabView::Ticks: PaintDeals(canvas, feed, a, panelColor, true); break;
    case TL2TabView::LargeDeals: PaintDeals(canvas, feed, a, panelColor, false); break;
    case TL2TabView::Distribution: distribution_.Paint(canvas, area, feed.Colors()); break;
    case TL2TabView::NotAvailable: notAvailable_.Paint(canvas, a); break;
    default: break;
    }
}

// Reads the market type through the stock object without a check, so it may run only after
// PaintTabArea has found one.
void TL2PanelViews::PaintDeals(QPainter& canvas, TPanelFeed& feed, const QRect& area, ZorControl::TColor panelColor,
                               bool ticks) const
{
    if (feed.DealL2Lists().empty())
        return;
    // Ticks and large deals share this input; only the ticks narrow the price column and mark big
    // orders. maxRows is one above the feed's row count, so a count of 20 gives 21.
    const TDealListInput input{.rect = area,
                               .marketType = feed.StockData()->MarketType,
                               .narrowPriceColumn = ticks,
                               .isL2 = feed.IsL2(),
                               .isL2Panel = true,
                               .codeClass = feed.CodeClass(),
                               .marksBigOrders = ticks,
                               .preClose = feed.PreClose(),
                               .maxRows = feed.GetDealRowCount() + 1,
                               .priceDecimals = feed.PriceDecimals(),
                               .panelColor = panelColor};
    const TDealListPainter painter(feed.Colors(), feed.Form());
    // Ticks are passed on straight from the feed, while the large deals are rebuilt first so that
    // each counts as one. Both use the same row memo of the feed.
    if (ticks)
        painter.Paint(canvas, input, feed.DealL2Lists(), feed.DealRowMemo());
    else
        painter.Paint(canvas, input, L2LargeDealRows(feed.DealL2LargeLists()), feed.DealRowMemo());
}

void TL2PanelViews::PaintTitle(QPainter& canvas, const TPanelFeed& feed, const QRect& title,
                               ZorControl::TColor panelColor) const
{
    TL2TabTitlePainter(canvas, feed.Colors(), panelColor).Draw(title, StripState(feed), IsOrderView());
}

void TL2PanelViews::PaintStrip(QPainter& canvas, const TPanelFeed& feed, const QRect& strip,
                               ZorControl::TColor panelColor) const
{
    TTabStripPainter(canvas, feed.Colors(), panelColor).DrawL2(strip, feed.Form(), StripState(feed));
}

void TL2PanelViews::PaintShortLineTitle(QPainter& canvas, const TPanelFeed& feed, const QRect& cell,
                                        ZorControl::TColor panelColor) const
{
    TShortLineTitle::Paint(canvas, cell, shortLineOptIcon_, panelColor, feed.Colors(), feed.Form());
}

void TL2PanelViews::PaintShortLines(QPainter& canvas, const TPanelFeed& feed, const QRect& list)
{
    shortLines_.Paint(canvas, list, feed.Colors());
}

bool TL2PanelViews::ClickTitle(QObject& panel, const TPanelFeed& feed, const QRect& title, int x)
{
    // The order of the tests matters: SetOrderView changes the view, so it may run only on the
    // distribution tab. True here means that no handler ran and the panel is still there.
    if (feed.TabIndex() != L2DistributionTab || !distribution_.SetOrderView(OrderViewAt(title, x)))
        return true;
    // These views may be a member of the panel, so no member may be touched after the event.
    return FireOwnerEvent(panel, onBillReviewChanged_, &panel);
}

bool TL2PanelViews::ClickStrip(QObject& panel, TPanelFeed& feed, const QRect& strip, int x)
{
    const int tab = L2TabSlots(strip, feed.Form()).TabAt(x);
    // The guarded pointer turns null when the panel is destroyed, which lets the last line report
    // it without touching the panel.
    const QPointer<QObject> alive(&panel);
    if (OwnerAllowsTabChange(panel, feed.OnTabChange(), &panel, tab))
        feed.SetTabIndex(tab);
    return !alive.isNull();
}

bool TL2PanelViews::OverShortLineOptIcon(const QRect& titleCell, const QPoint& at) const
{
    // The picture is tested first, so without an icon no point counts as being over it.
    return ZorControl::hasPicture(shortLineOptIcon_) &&
           TShortLineTitle::IconRect(titleCell, shortLineOptIcon_).contains(at);
}

bool TL2PanelViews::ClickShortLineTitle(QObject& panel, const QRect& titleCell, const QPoint& at)
{
    if (!OverShortLineOptIcon(titleCell, at))
        return true;
    return FireOwnerEvent(panel, onShortLineOptClick_, &panel);
}

TShortLinePress TL2PanelViews::PressShortLines(QObject& panel, const QRect& list, const QPoint& at, bool doubleClick)
{
    TShortLinePress press;
    // The arrows come first, so a press they take never opens an entry, even as part of a double
    // click.
    if (shortLines_.Press(at)) {
        press.scrolled = true;
        return press;
    }
    if (!doubleClick)
        return press;
    press.entry = shortLines_.EntryAt(list, at.y());
    // A negative index means that no entry lies under the point; it is returned as it is and no
    // event is raised.
    if (press.entry < 0)
        return press;
    // Without a handler the entry is still reported, but dblClickCode_ keeps its earlier text.
    if (onDblClickShortLine_) {
        // The number is written without padding, so code number 1 becomes "1". The handler gets a
        // local copy, which leaves dblClickCode_ unaffected by it and does not depend on the
        // panel's lifetime.
        dblClickCode_ = QString::number(shortLines_.Entries()[press.entry].CodeNum);
        QString code = dblClickCode_;
        press.alive = FireOwnerEvent(panel, onDblClickShortLine_, code);
    }
    return press;
}

// The feed gets new lists of the same length instead of having its lists overwritten, so the rows
// and their counts remain while the other deal fields become zero.
void TL2PanelViews::ClearData(TPanelFeed& feed)
{
    distribution_.ClearData();
    feed.SetDealL2Lists(L2ZeroedDeals(feed.DealL2Lists()));
    feed.SetDealL2LargeLists(L2ZeroedDeals(feed.DealL2LargeLists()));
}

}  // namespace GraphKit
