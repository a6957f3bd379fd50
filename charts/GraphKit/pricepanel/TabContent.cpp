/*
 * Fills the tab area with the deal list, the finance figures or the notice. TTabContent picks a
 * routine by view, and each gathers what it needs from the feed into an input for a painter
 * created just for that call. An index takes its own path: minute rows in place of deals and a
 * fixed sentence in place of figures. When the quote data a view needs is absent, it draws nothing
 * and leaves the background as it is.
 */
#include "GraphKit/pricepanel/TabContent.h"

#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/pricepanel/Finance.h"
#include "GraphKit/pricepanel/Notice.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/timeutil/TimeUtil.h"

#include "QuoteStore/quotes/BaseData.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorShare100/TradeTime.h"

#include <QPainter>

namespace GraphKit {

namespace {

// The finance tab's text for an index, from the area's top left.
constexpr int IndexFinanceTextDx = 2;
constexpr int IndexFinanceTextDy = 8;
// The notice below the top of its (inset) area.
constexpr int TabNoticeTextDy = 4;

}  // namespace

QString IndexFinanceText() { return QStringLiteral("指数没有财务数据"); }

TDealListInput PanelDealListInput(const TPanelFeed& feed, const QRect& rect, ZorControl::TColor panelColor,
                                  bool narrowPriceColumn)
{
    // The input can be built without stock data, in which case the market type is 0.
    const auto& stock = feed.StockData();
    return {.rect = rect,
            .marketType = stock ? stock->MarketType : 0,
            .narrowPriceColumn = narrowPriceColumn,
            .isL2 = feed.IsL2(),
            .isL2Panel = feed.IsL2Panel(),
            .codeClass = feed.CodeClass(),
            .marksBigOrders = feed.TabIndex() == 0,
            .preClose = feed.PreClose(),
            .maxRows = feed.GetDealRowCount() + 1,
            .priceDecimals = feed.PriceDecimals(),
            .panelColor = panelColor};
}

TIndexMinutesInput PanelIndexMinutesInput(const TPanelFeed& feed, const QRect& rect)
{
    const auto& index = feed.IndexData();
    // Without index data the current minute falls back to 0; with it, the quote's moment is turned
    // into an offset within the mainland session, the same scale the minute texts use by default.
    return {.rect = rect,
            .currentMinute = index ? TTimeUtil::MomentToOffset(index->GetMoment(), ZorShare100::tctMainland) : 0,
            .maxRows = feed.GetDealRowCount(),
            .preClose = feed.PreClose()};
}

TMinuteTimeText PanelMinuteTimeText(const TPanelFeed& feed)
{
    // Picks how a minute offset becomes a clock text: by the mainland session unless the form asks
    // for the graph's session, then by the mini graph, or by the active session while there is no
    // graph.
    if (!feed.Form().minuteTimeInGraphSession)
        return [](int minute) { return TTimeUtil::OffsetStr(minute, ZorShare100::tctMainland, false); };
    const TGraphMinuteBase* graph = feed.MiniGraph();
    if (!graph)  // the session a mini graph reads once it is made
        return [](int minute) {
            // The session is looked up on each call, so a change after the function was made still
            // counts.
            return ZorShare100::ActiveSessionOrAShareDay(ZorShare100::GTradeTimeFactory()).GetOffSetStr(minute);
        };
    // Holds a plain pointer to the graph, so the returned function must not be kept longer than
    // the graph lives. PaintDeals passes it straight to the painter.
    return [graph](int minute) { return graph->SessionOffsetStr(minute); };
}

void TTabContent::Paint(QPainter& canvas, TPanelFeed& feed, TTabView view, const TTabContentArea& area)
{
    switch (view) {
    case TTabView::Deal: PaintDeals(canvas, feed, area); break;
    case TTabView::Finance: PaintFinance(canvas, feed, area); break;
    case TTabView::Notice: PaintNotice(canvas, feed, area); break;
    // The graph views and None draw nothing here; TPanelTabArea::PaintView sends the graphs to the
    // mini graph.
    default: break;
    }
}

void TTabContent::PaintDeals(QPainter& canvas, TPanelFeed& feed, const TTabContentArea& area)
{
    // The index branch comes first and returns, so an index never reaches the stock data below.
    if (feed.IsIndex()) {
        if (!feed.IndexData())
            return;
        const TIndexMinuteItems items = feed.IndexMinuteItems();
        TIndexMinutesPainter(feed.Colors(), feed.Form())
            .Paint(canvas, PanelIndexMinutesInput(feed, area.rect), *items, PanelMinuteTimeText(feed));
        return;
    }
    const auto& stock = feed.StockData();
    if (!stock)
        return;
    const auto ticks = stock->GetDealData();
    // Stock data can be there while its deals are not, so the two are tested separately.
    if (!ticks)
        return;
    TDealListPainter(feed.Colors(), feed.Form())
        .PaintTicks(canvas, PanelDealListInput(feed, area.rect, area.panelColor), *ticks, feed.DealRowMemo());
}

void TTabContent::PaintFinance(QPainter& canvas, const TPanelFeed& feed, const TTabContentArea& area)
{
    const QRect& rect = area.rect;
    // Decided before the stock data is looked at, so the sentence for an index appears even
    // without any quote.
    if (feed.IsIndex()) {
        TNoticePainter(canvas, feed.Colors())
            .Draw(IndexFinanceText(), rect, ZorControl::ClampToInt(std::int64_t{rect.left()} + IndexFinanceTextDx),
                  ZorControl::ClampToInt(std::int64_t{rect.top()} + IndexFinanceTextDy), area.panelWidth);
        return;
    }
    const auto& stock = feed.StockData();
    if (!stock)
        return;
    TFinancePainter(canvas, feed.Colors(), feed.Form())
        .Draw({.codeNum = feed.CodeNum(),
               .figures = AccountFiguresOf(stock.get()),
               .peFactor = ChartPeCurrencyFactor(feed.Form())},
              rect);
}

void TTabContent::PaintNotice(QPainter& canvas, const TPanelFeed& feed, const TTabContentArea& area)
{
    const QRect& rect = area.rect;
    // The text starts at the area's left edge and gets a gap at the top alone: an area whose top
    // is 100 has its text at 104. The panel's width is passed separately from the area's
    // rectangle.
    TNoticePainter(canvas, feed.Colors())
        .Draw(feed.InfoArea(), rect, rect.left(), ZorControl::ClampToInt(std::int64_t{rect.top()} + TabNoticeTextDy),
              area.panelWidth);
}

}  // namespace GraphKit
