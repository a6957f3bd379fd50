/*
 * Turns named address commands into calls on the chart window. The pane commands share one
 * EnterAddress that runs a stored member-function pointer, so most of them supply just a name and
 * the window method to call. Enabling is layered: the base asks for a level-2 code with a chart
 * page in front, and derived items add a condition on the window. Handlers look the window up at
 * each call and leave it alone when there is none; those that need a certain page enter it before
 * they act on the window.
 */
#include "IntradayChartL2/commands/PaneCommands.h"

#include "IntradayChartL2/commands/CommandWindow.h"
#include "IntradayChartL2/commands/GraphCommands.h"
#include "IntradayChartL2/commands/detail/CommandSteps.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/detail/PageSteps.h"

namespace IntradayChartL2 {

using namespace detail;

namespace {

constexpr int KLineDisplayType = 1;
constexpr int ScopeStatOff = 0;

bool WindowShowsLevel2Quotes()
{
    ICommandWindow* window = CommandWindow();
    return window && window->GetIsL2HQ();
}

}  // namespace

bool TBaseLevel2AddressItem::GetIsEnabled(const QString& /*param*/)
{
    return CurCodeIsLevel2() && ChartPageInFront();
}

// The method pointer is called later without a null test, so each subclass has to pass a real
// window method.
TLevel2PaneAddressItem::TLevel2PaneAddressItem(const QString& name, TShowPane showPane)
    : TBaseLevel2AddressItem(name), showPane_(showPane)
{
}

bool TLevel2PaneAddressItem::GetIsEnabled(const QString& param)
{
    return TBaseLevel2AddressItem::GetIsEnabled(param) && WindowShowsLevel2Quotes();
}

// Does not ask GetIsEnabled again: whoever enters the command has to respect it. Without a window
// the command has no effect.
void TLevel2PaneAddressItem::EnterAddress(const QString& /*param*/)
{
    if (ICommandWindow* window = CommandWindow())
        (window->*showPane_)();
}

TSaleOfQueueAddressItem::TSaleOfQueueAddressItem()
    : TLevel2PaneAddressItem(QStringLiteral("买卖队列"), &ICommandWindow::ShowL2Bot)
{
}

TBigQueueAddressItem::TBigQueueAddressItem()
    : TLevel2PaneAddressItem(QStringLiteral("委托大单"), &ICommandWindow::ShowHugeBill)
{
}

TBigOrderAddressItem::TBigOrderAddressItem()
    : TLevel2PaneAddressItem(QStringLiteral("成交大单"), &ICommandWindow::ShowRightHugeBill)
{
}

TL2LeaveAddressItem::TL2LeaveAddressItem()
    : TLevel2PaneAddressItem(QStringLiteral("实时撤单"), &ICommandWindow::ShowDrawBillInstance)
{
}

TL2DealAddressItem::TL2DealAddressItem()
    : TLevel2PaneAddressItem(QStringLiteral("逐笔成交"), &ICommandWindow::ShowEveryBill)
{
}

void TL2DealAddressItem::EnterAddress(const QString& param)
{
    // The click handler is a toggle, so the IsMultKLine test is essential: an unconditional call
    // would switch the two-chart layout on when it was off. The layout has to be left before the
    // base class shows the pane.
    if (ICommandWindow* window = CommandWindow(); window && window->IsMultKLine())
        window->miMultKLineClick();
    TLevel2PaneAddressItem::EnterAddress(param);
}

TCJFBQueueAddressItem::TCJFBQueueAddressItem()
    : TLevel2PaneAddressItem(QStringLiteral("成交分布"), &ICommandWindow::ShowPercentBill)
{
}

TQYDDTJQueueAddressItem::TQYDDTJQueueAddressItem() : TBaseLevel2AddressItem(QStringLiteral("区域大单统计")) {}

bool TQYDDTJQueueAddressItem::GetIsEnabled(const QString& param)
{
    ICommandWindow* window = CommandWindow();
    // The window is tested before its display type is read, so a missing window means disabled. A
    // display type other than 1 also disables the command, even for a level-2 code.
    return TBaseLevel2AddressItem::GetIsEnabled(param) && window && window->GetDisplayType() == KLineDisplayType;
}

TQuoteLevelAddressItem::TQuoteLevelAddressItem(const QString& name, bool shownWhileLevel2)
    : TCommandAddressItem(name), shownWhileLevel2_(shownWhileLevel2)
{
}

bool TQuoteLevelAddressItem::GetIsVisible(const QString& /*param*/)
{
    ICommandWindow* window = CommandWindow();
    // With shownWhileLevel2_ false the item shows while GetIsL2HQ is false, with true while it is
    // true. The two commands built on this class pass opposite values, so at most one of them is
    // visible at a time.
    return window && CurCodeIsLevel2() && ChartPageInFront() && window->GetIsL2HQ() == shownWhileLevel2_;
}

void TQuoteLevelAddressItem::EnterAddress(const QString& /*param*/)
{
    // AltL1L2 takes no target level, so both commands make the same call and it is visibility that
    // decides which one is offered. The window is looked up after the page change, so the call
    // goes to the window that exists then.
    IntradayPageFirst();
    if (ICommandWindow* window = CommandWindow())
        window->AltL1L2();
}

TLevel2AddressItem::TLevel2AddressItem() : TQuoteLevelAddressItem(QStringLiteral("L-2行情"), false) {}

TLevel1AddressItem::TLevel1AddressItem() : TQuoteLevelAddressItem(QStringLiteral("L-1行情"), true) {}

THqInfoAddressItem::THqInfoAddressItem() : TCommandAddressItem(QStringLiteral("行情资讯")) {}

void THqInfoAddressItem::EnterAddress(const QString& param)
{
    IntradayPageFirst();
    // The comparison is exact: "02" or " 2" goes no further than the page change.
    if (ICommandWindow* window = CommandWindow(); window && param == u"2")
        window->CheckRelationBid();
}

TOrderTotalItem::TOrderTotalItem() : TCommandAddressItem(QStringLiteral("逐单统计")) {}

// The intraday page is entered even when it is in front.
void TOrderTotalItem::EnterAddress(const QString& /*param*/)
{
    // Checked before the page is entered, so without a window this command does not change the
    // page either, unlike those that enter their page first.
    ICommandWindow* window = CommandWindow();
    if (!window)
        return;
    EnterAddressByName(IntradayPageName, QString());
    window->ChangOrderTotal();
}

TMultKLineItem::TMultKLineItem() : TCommandAddressItem(QStringLiteral("K线组合")) {}

void TMultKLineItem::EnterAddress(const QString& /*param*/)
{
    KLinePageFirst();
    IsEnter = false;
    if (ICommandWindow* window = CommandWindow())
        window->miMultKLineClick();
}

TAreaFundClearAreaStatAddress::TAreaFundClearAreaStatAddress()
    : TCommandAddressItem(QStringLiteral("区域资金统计清除AreaStat"))
{
}

void TAreaFundClearAreaStatAddress::EnterAddress(const QString& /*param*/)
{
    ICommandWindow* window = CommandWindow();
    if (!window)
        return;
    // The statistics go off before the redraw, so the chart is drawn with the new setting. The
    // setting changes on other displays too; just the redraw depends on the first K-line chart
    // being shown.
    window->SetScopeStatType(ScopeStatOff);
    if (window->GetDisplayType() == KLineDisplayType && window->KLineOneVisible())
        window->DrawKLineOne();
}

TSetKeyPressAddress::TSetKeyPressAddress() : TCommandAddressItem(QStringLiteral("KeyPress设置")) {}

void TSetKeyPressAddress::EnterAddress(const QString& /*param*/)
{
    if (ICommandWindow* window = CommandWindow())
        window->SetKeyPressActive(true);
}

TShowL2Address::TShowL2Address() : TCommandAddressItem(QStringLiteral("显示十档")) {}

TOperateLineAddress::TOperateLineAddress() : TCommandAddressItem(QStringLiteral("操盘线")) {}

}  // namespace IntradayChartL2
