/*
 * Paints the selected view of a price panel's tab area and answers a double click on it. PaintView
 * clears the background first, then either borrows the feed's mini graph or hands the rectangle to
 * the feed. A double click goes through two steps, from the selected tab to an action and from the
 * action to keys, with the intraday graph as the exception that raises an event instead.
 */
#include "GraphKit/pricepanel/PanelTabArea.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/gridbase/OwnerEvents.h"
#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/pricepanel/PanelText.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorShare100/SendKeys.h"

#include <QObject>
#include <QPainter>

namespace GraphKit {

namespace {

// The notice's margins inside the tab client area.
constexpr int NoticeInsetX = 4;
constexpr int NoticeInsetY = 8;

}  // namespace

void TPanelTabArea::PaintView(QPainter& canvas, TPanelFeed& feed, TTabView view, const QRect& rect,
                              ZorControl::TColor panelColor)
{
    // These cases return before the background is filled, so the canvas stays as it was.
    if (view == TTabView::None || (view == TTabView::Deal && rect.height() < 1))
        return;
    TPanelText::FillCanvasBack(canvas, rect, panelColor);
    switch (view) {
    case TTabView::StockGraph:
        if (rect.height() > 0)
            DrawMiniGraph(canvas, feed.MiniGraph(), feed.IsIndex(), feed.CodeNum(), rect);
        break;
    case TTabView::IndexGraph:
        // The index graph takes its code from the market of the feed's security: 1 for a Shanghai
        // code, 1399001 for one that is not.
        DrawMiniGraph(canvas, feed.MiniGraph(), true,
                      feed.CodeClass().IsSHCode ? ShanghaiIndexCode : ShenzhenIndexCode, rect);
        break;
    case TTabView::Notice:
        feed.DrawTabContent(canvas, view, rect.adjusted(NoticeInsetX, NoticeInsetY, -NoticeInsetX, -NoticeInsetY));
        break;
    default:
        feed.DrawTabContent(canvas, view, rect);
        break;
    }
}

void TPanelTabArea::ClearCell(QPainter& canvas, const QRect& cell, ZorControl::TColor panelColor)
{
    FillRect(canvas, cell, panelColor);
}

void TPanelTabArea::DrawMiniGraph(QPainter& canvas, TGraphMinuteBase* graph, bool isIndex, std::int32_t codeNum,
                                  const QRect& rect)
{
    if (!graph)
        return;  // InitMiniGraph not called yet
    // Both graph views share this one object, so index flag, code and bounds are set again before
    // each drawing; otherwise the graph would keep those of the view drawn before.
    graph->SetIsIndex(isIndex);
    graph->SetCodeNum(codeNum);
    graph->SetBoundsRect(rect);
    const ZorControl::Canvas::TSavedState saved(canvas);
    graph->Canvas = &canvas;
    graph->Draw();
    // The canvas is lent for this one Draw; a pointer left in the graph could outlive the painter.
    graph->Canvas = nullptr;
}

TTabDoubleClick TPanelTabArea::DoubleClickOf(const TPanelFeed& feed)
{
    const int tab = feed.TabIndex();
    if (tab == feed.GetDealTabIndex())
        return TTabDoubleClick::DealKeys;
    if (tab == feed.GetStockTabIndex())
        return TTabDoubleClick::MinuteGraphEvent;
    if (tab == feed.GetIndexTabIndex())
        return feed.CodeClass().IsSZCode ? TTabDoubleClick::ShenzhenIndexKeys : TTabDoubleClick::ShanghaiIndexKeys;
    return TTabDoubleClick::None;
}

QString TPanelTabArea::KeysOf(TTabDoubleClick action)
{
    switch (action) {
    case TTabDoubleClick::DealKeys: return QStringLiteral("{F1}");
    case TTabDoubleClick::ShanghaiIndexKeys: return QStringLiteral("{F3}");
    case TTabDoubleClick::ShenzhenIndexKeys: return QStringLiteral("{F4}");
    default: return {};
    }
}

bool TPanelTabArea::DoubleClick(QObject& panel, const TPanelFeed& feed)
{
    const TTabDoubleClick action = DoubleClickOf(feed);
    // The handler may free the panel, so its result is returned at once and neither panel nor feed
    // is touched after it.
    if (action == TTabDoubleClick::MinuteGraphEvent)
        return FireOwnerEvent(panel, feed.OnCheckMinuteGraph(), &panel);
    // For None the key text is empty and nothing is sent, yet the result is still true because the
    // panel lives on.
    if (const QString keys = KeysOf(action); !keys.isEmpty())
        ZorShare100::SendKeys(keys, false);
    return true;
}

}  // namespace GraphKit
