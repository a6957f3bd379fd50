// The chart window's context menu: the menu itself is the chart menu's, the
// window lends it the routines and stock groups its items reach.
#include "IntradayChartL2/window/IntradayChartL2WL.h"

#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/drawtool/DrawLineTool.h"
#include "IntradayChartL2/rangestat/RangeStat.h"
#include "IntradayChartL2/window/ChartMenu.h"
#include "IntradayChartL2/parts/UserModules.h"
#include "IntradayChartL2/window/QuanDialogs.h"
#include "IntradayChartL2/window/detail/WindowCentre.h"

#include "ZorControl/kline/tech/vcl/ExPanel.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/module/QuoteStore.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace IntradayChartL2 {

// The menu setters and getters below go through this one look-up, so they need menu_ to be built
// already.
QAction& TIntradayChartL2WL::MenuItem(TChartMenuItem item) { return menu_->Item(item); }

void TIntradayChartL2WL::SetMenuVisible(TChartMenuItem item, bool visible) { MenuItem(item).setVisible(visible); }
void TIntradayChartL2WL::SetMenuEnabled(TChartMenuItem item, bool enabled) { MenuItem(item).setEnabled(enabled); }
void TIntradayChartL2WL::SetMenuChecked(TChartMenuItem item, bool checked) { MenuItem(item).setChecked(checked); }
void TIntradayChartL2WL::SetMenuCaption(TChartMenuItem item, const QString& caption) { MenuItem(item).setText(caption); }
// This is the action's own visible flag, which says nothing about whether the menu is open on
// screen at the moment.
bool TIntradayChartL2WL::MenuVisible(TChartMenuItem item) { return MenuItem(item).isVisible(); }
bool TIntradayChartL2WL::MenuEnabled(TChartMenuItem item) { return MenuItem(item).isEnabled(); }
// Changes just whether N43 can be clicked; its visibility, caption and check mark stay as they
// were.
void TIntradayChartL2WL::SetDelMultStockEnabled(bool value) { SetMenuEnabled(TChartMenuItem::N43, value); }

void TIntradayChartL2WL::SetFQCheck(const QString& method) { menu_->SetFQCheck(method); }
void TIntradayChartL2WL::SetMenuItemCheck() { menu_->SetMenuItemCheck(); }
void TIntradayChartL2WL::CheckPeriodItem(int period) { menu_->CheckPeriodItem(period); }
void TIntradayChartL2WL::ClickPeriodItem(int period) { menu_->ClickPeriodItem(period); }
void TIntradayChartL2WL::SaveMyFocus() { menu_->SaveMyFocus(); }
void TIntradayChartL2WL::miMultKLineClick() { menu_->miMultKLineClick(); }
void TIntradayChartL2WL::ShowDrawLineTool() { menu_->ShowDrawLineTool(); }
TChartMenu& TIntradayChartL2WL::Menu() { return *menu_; }
void TIntradayChartL2WL::ShowScopeAggr(bool show) { rangeStat_->ShowScopeAggr(show); }

void TIntradayChartL2WL::ShowDrawLineToolAt(QPoint topLeft)
{
    // The tool is moved before it is shown, so it does not appear at its old place first. raise()
    // matters when it is already visible but lies under another widget, since show() alone would
    // leave it there.
    drawLineTool_->move(topLeft);
    drawLineTool_->show();
    drawLineTool_->raise();
}

int TIntradayChartL2WL::DrawLineToolWidth() { return drawLineTool_->width(); }

// The chart area's context menu at the pointer (expnl1ContextPopup).
void TIntradayChartL2WL::expnl1ContextPopup(QContextMenuEvent& event)
{
    // MenuAt takes a point in KLineOne's own coordinates, while popup wants the global one. With
    // the chart's corner at global (300, 200) and the pointer at (450, 260), MenuAt gets (150, 60)
    // and the menu opens at (450, 260).
    const QPoint inChart = parts_.KLineOne->mapFromGlobal(event.globalPos());
    // popup returns at once instead of waiting for a choice, so the event is accepted while the
    // menu is still open.
    menu_->MenuAt(inChart).popup(event.globalPos());
    // Accepting keeps the event from going on to the parent widget, which could open a menu of its
    // own.
    event.accept();
}

// --- Stock groups and user modules ---

std::vector<int> TIntradayChartL2WL::GroupCodes(const QString& group)
{
    const auto store = QuoteStore::QuoteStore5.get();
    // An empty list stands for an empty result as well as for a missing store; the caller cannot
    // tell them apart.
    return store ? store->StockGroup().GetGroupCodeNumList(group) : std::vector<int>();
}

void TIntradayChartL2WL::SaveGroup(const QString& group, const std::vector<int>& codes)
{
    // With no store there is nowhere to write, and the call returns without saving or reporting
    // it.
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->StockGroup().SaveOneGroup(group, codes, true);
}

int TIntradayChartL2WL::GroupLimit()
{
    const auto store = QuoteStore::QuoteStore5.get();
    // The limit is read again at each call, not kept in the window; the class default stands in
    // while there is no store.
    return store ? store->StockGroup().ReadIni() : QuoteStore::TStockGroup::DefaultLimit;
}

QStringList TIntradayChartL2WL::GetDefineModuleList()
{
    return ReadUserDefineModules();
}

// The namespace must be spelled out: inside the member function a bare IsEnter would name the
// function itself, not the namespace's variable.
bool TIntradayChartL2WL::IsEnter() { return IntradayChartL2::IsEnter; }

// The dialog works on KLineOne's data, and the colours are fetched at the click, so a theme change
// since the last opening is taken up.
void TIntradayChartL2WL::FixedQuanClick() { quanDialogs_->FixedQuan(parts_.KLineOne->Data, QuanDialogColours()); }

}  // namespace IntradayChartL2
