/*
 * Carries out the commands of the intraday chart: several days, overlays and the lower tabs. The
 * day and overlay commands first bring the intraday page up with IntradayPageFirst, then look up
 * the window and stop if there is none. The tab commands need the window beforehand, because it
 * decides which code the page opens with. The enabled state of menu item N43 is shared:
 * CheckDelMultStockItem writes it after overlay changes, and the delete command reads it to tell
 * whether it is available.
 */
#include "IntradayChartL2/commands/MinuteCommands.h"

#include "IntradayChartL2/commands/CommandWindow.h"
#include "IntradayChartL2/commands/detail/CommandSteps.h"
#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/detail/PageSteps.h"

#include "QuoteStore/module/QuoteStore.h"

namespace IntradayChartL2 {

using namespace detail;

namespace {

// The value of GetDisplayType for the intraday display; the K-line display is 1.
constexpr int MinuteDisplayType = 0;

// "删除叠加品种" is enabled while overlays are shown.
void CheckDelMultStockItem(ICommandWindow& window)
{
    // Call this after the overlays have changed, since it copies the chart's state at that moment.
    window.SetMenuEnabled(TChartMenuItem::N43, window.CheckIsMultStockMultDays());
}

}  // namespace

TMultDaysAddressItem::TMultDaysAddressItem() : TCommandAddressItem(QStringLiteral("多日分时走势")) {}

void TMultDaysAddressItem::EnterAddress(const QString& param)
{
    IntradayPageFirst();
    ICommandWindow* window = CommandWindow();
    if (!window)
        return;
    window->SetMinuteGraphDays(IntegerOf(param, 1));
    const int codeNum = IntegerOf(CurCodeNum(), 1);
    // The store is optional here: without it the current list stays as it was, but the chart still
    // changes to the code.
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->SetCurrentListByCodeNum(codeNum);
    window->InitMultMinuteData();
    window->ChangeToMinuteDisplay(codeNum);
}

TMultStockItem::TMultStockItem() : TCommandAddressItem(QStringLiteral("叠加品种")) {}

bool TMultStockItem::GetIsEnabled(const QString& /*param*/)
{
    ICommandWindow* window = CommandWindow();
    // Without a window the command counts as enabled, the opposite of the delete and overlay
    // commands below.
    return !window || (window->MenuEnabled(TChartMenuItem::N40) && OverlayMarket());
}

// The chooser takes the overlays as ",code,code", and "," for none.
void TMultStockItem::EnterAddress(const QString& /*param*/)
{
    IntradayPageFirst();
    ICommandWindow* window = CommandWindow();
    if (!window)
        return;
    QString codes;
    // Slots count from 1 up to and including MaxMultStock, and empty ones are skipped. With
    // "600000" in slot 1, nothing in slot 2 and "000001" in slot 3, the text becomes
    // ",600000,000001".
    for (int slot = 1; slot <= window->MaxMultStock(); ++slot) {
        const QString code = window->GetMultStock(slot);
        if (!code.isEmpty())
            codes += u',' + code;
    }
    window->ShowMultStockChooser(codes.isEmpty() ? QStringLiteral(",") : codes);
    CheckDelMultStockItem(*window);
}

TMultStockMultDaysItem::TMultStockMultDaysItem() : TCommandAddressItem(QStringLiteral("多股多日")) {}

void TMultStockMultDaysItem::EnterAddress(const QString& param)
{
    IntradayPageFirst();
    if (ICommandWindow* window = CommandWindow())
        window->SetMultStockMultDays(true, param);
}

TDelMultStockItem::TDelMultStockItem() : TCommandAddressItem(QStringLiteral("删除叠加品种")) {}

bool TDelMultStockItem::GetIsEnabled(const QString& /*param*/)
{
    ICommandWindow* window = CommandWindow();
    // Relies on the menu state last set by CheckDelMultStockItem and does not ask the chart for
    // its overlays.
    return window && window->MenuEnabled(TChartMenuItem::N43);
}

void TDelMultStockItem::EnterAddress(const QString& /*param*/)
{
    IntradayPageFirst();
    ICommandWindow* window = CommandWindow();
    if (!window)
        return;
    window->DelMultStockMultDays();
    // Must follow the deletion, or the menu item would reflect the overlays from before it.
    CheckDelMultStockItem(*window);
}

TOverlayAddressItem::TOverlayAddressItem(const QString& name, TChartMenuItem menuItem, TAddOverlay addOverlay)
    : TCommandAddressItem(name), menuItem_(menuItem), addOverlay_(addOverlay)
{
}

bool TOverlayAddressItem::GetIsEnabled(const QString& /*param*/)
{
    ICommandWindow* window = CommandWindow();
    return window && window->MenuEnabled(menuItem_) && OverlayMarket();
}

void TOverlayAddressItem::EnterAddress(const QString& /*param*/)
{
    IntradayPageFirst();
    ICommandWindow* window = CommandWindow();
    // The display is checked even after the page switch; if it is not the intraday one, no overlay
    // is added.
    if (!window || window->GetDisplayType() != MinuteDisplayType)
        return;
    (window->*addOverlay_)();
    CheckDelMultStockItem(*window);
}

TMultIndexItem::TMultIndexItem()
    : TOverlayAddressItem(QStringLiteral("叠加指数"), TChartMenuItem::AddIndex, &ICommandWindow::AddMultIndex)
{
}

TMultWarrItem::TMultWarrItem()
    : TOverlayAddressItem(QStringLiteral("叠加权证"), TChartMenuItem::AddWarrant, &ICommandWindow::AddWarrantToStockRela)
{
}

TMinuteTabAddress::TMinuteTabAddress(const QString& name, int tab, TCodeFits codeFits, const QString& sampleCode)
    : TCommandAddressItem(name), tab_(tab), codeFits_(codeFits), sampleCode_(sampleCode)
{
}

void TMinuteTabAddress::EnterAddress(const QString& /*param*/)
{
    ICommandWindow* window = CommandWindow();
    if (!window)
        return;
    // A fitting code stays: the page is entered by number with an empty parameter. Otherwise the
    // sample code becomes current and the page opens on it. For example, TIndexMMZLAddress on a
    // code that is no index switches to "000001" and then selects tab 2.
    if ((window->*codeFits_)()) {
        EnterAddressByNo(AddressNoOf(IntradayChartL2AddressItem), QString());
    } else {
        SetCurCodeNum(sampleCode_);
        EnterAddressByName(IntradayPageName, sampleCode_);
    }
    // Comes last, so the tab is selected once the page has been entered with its final code.
    window->SelectMinuteTab(tab_);
}

TMMJJAddress::TMMJJAddress()
    : TMinuteTabAddress(QStringLiteral("买卖均价"), 1, &ICommandWindow::MinuteIsSHCode, QStringLiteral("600000"))
{
}

TMMZLAddress::TMMZLAddress()
    : TMinuteTabAddress(QStringLiteral("买卖总量"), 2, &ICommandWindow::MinuteIsSHCode, QStringLiteral("600000"))
{
}

// Same tab 2 as TMMZLAddress, but tested with MinuteIsIndex and with an index as the sample.
TIndexMMZLAddress::TIndexMMZLAddress()
    : TMinuteTabAddress(QStringLiteral("指数买卖总量"), 2, &ICommandWindow::MinuteIsIndex, QStringLiteral("000001"))
{
}

}  // namespace IntradayChartL2
