/*
 * Free functions that move a chart window in and out of the host's pages. Entering makes and locks
 * the shared chart data module and points its notices at the window's form; leaving drops the
 * lock. The other steps pass requests to the host's services, fetched anew on each call, and do
 * nothing or return an empty or false answer when the service is absent.
 */
#include "IntradayChartL2/package/detail/PageSteps.h"

#include "IntradayChartL2/package/ChartWindow.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QWidget>

#include <algorithm>
#include <array>

namespace IntradayChartL2::detail {

GraphKit::TMinuteGraphDM& DataModule()
{
    // Dereferences the pointer without a test, so a module must already exist; LendDataModule
    // makes one.
    return *GraphKit::MinuteGraphDM();
}

void LeaveMultKLine(IChartWindow& window)
{
    if (window.IsMultKLine())
        window.miMultKLineClick();
}

bool IsEmptyCode(const QString& param)
{
    // Compares the exact text: an empty string or "00" is not an empty code here.
    return param == u"000000" || param == u"0";
}

void ApplyMyFocusItem(IChartWindow& window, int marketType)
{
    static constexpr std::array noFocusTypes{9, 19, 30, 31, 32, 33, 40, 50, 51, 52, 53, 54, 60};
    const bool hidden = std::ranges::find(noFocusTypes, marketType) != noFocusTypes.end();
    // One test drives both steps: type 9 hides the item and saves nothing, while type 10 shows it
    // and saves the code.
    window.SetMenuVisible(TChartMenuItem::N46, !hidden);
    if (!hidden)
        window.SaveMyFocus();
}

void LendDataModule(IChartWindow& window)
{
    // The lock keeps the module alive until the page is left.
    GraphKit::AcquireMinuteGraphDM()->SetLock(1);
    // Must follow the acquire, because HandNoticesTo silently does nothing while there is no
    // module.
    HandNoticesTo(window);
}

void HandNoticesTo(IChartWindow& window)
{
    if (GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM())
        module->Manager().Handle = window.Form();
}

void ReleaseDataModule()
{
    if (GraphKit::TMinuteGraphDM* module = GraphKit::MinuteGraphDM())
        module->SetLock(0);
}

void ShowPanelPage(IChartWindow& window)
{
    if (const auto system = ZorPlugInterface::PlugSystemInfo.get())
        system->ShowPanelPage(window.Panel1());
}

bool IsPanelLent(IChartWindow& window)
{
    QWidget* panel = window.Panel1();
    // A missing panel counts as not lent. The test compares the direct parent only, so a panel
    // placed deeper inside the form would count as lent.
    return panel && panel->parentWidget() != window.Form();
}

void EnterAddressByName(const QString& name, const QString& param)
{
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(name, param);
}

void EnterAddressByNo(int addressNo, const QString& param)
{
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByNo(addressNo, param);
}

bool AddressExists(const QString& name)
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    return addresses && addresses->AddressExists(name);
}

QString CurCodeNum()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCurCodeNum() : QString();
}

QString CurAddressName()
{
    const auto addresses = ZorPlugInterface::AddressServices.get();
    return addresses ? addresses->GetCurAddressName() : QString();
}

bool MarketTypeChanged()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // Both codes are reduced to their market type first, so moving between two codes of one market
    // gives false.
    return codes && codes->GetMarketType(codes->GetCurCodeNum()) != codes->GetMarketType(codes->GetLastCodeNum());
}

}  // namespace IntradayChartL2::detail
