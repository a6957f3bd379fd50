#pragma once

#include <QString>

#include <cstdint>

namespace GraphKit {
class TMinuteGraphDM;
}

// Steps both chart pages take on their way in and out.
namespace IntradayChartL2 {

class IChartWindow;

namespace detail {

// Both chart pages come to the front with F5.
inline constexpr std::uint16_t F5Key = 116;

// The chart data module; it exists while a page has lent it to the window.
GraphKit::TMinuteGraphDM& DataModule();

// Leaves the two-K-line layout when it is on.
void LeaveMultKLine(IChartWindow& window);

// The parameters that enter nothing.
bool IsEmptyCode(const QString& param);

// "添加到我的股票" is hidden for indices, Hong Kong and A+H, foreign
// exchange, futures and international indices; otherwise it is shown and the
// code goes into the user's group.
void ApplyMyFocusItem(IChartWindow& window, int marketType);

// The chart data module, made when missing, sends its notices to the window
// and its slot 0 belongs to the window.
void LendDataModule(IChartWindow& window);
// The notices go to the window; the module must exist.
void HandNoticesTo(IChartWindow& window);
void ReleaseDataModule();

// The host shows the window's main panel as its page.
void ShowPanelPage(IChartWindow& window);
// The main panel is shown by the host, not by the window.
bool IsPanelLent(IChartWindow& window);

// Enters an address of the host by name; nothing without an address service.
void EnterAddressByName(const QString& name, const QString& param);
void EnterAddressByNo(int addressNo, const QString& param);
// Whether the host knows an address of the name; false without an address service.
bool AddressExists(const QString& name);
// The host's current code; empty without a code service.
QString CurCodeNum();
// The name of the page in front; empty without an address service.
QString CurAddressName();

// The host's current code is of another market type than its last code.
bool MarketTypeChanged();

}  // namespace detail
}  // namespace IntradayChartL2
