/*
 * Small steps that the command handlers chain: reading a number, changing the current code,
 * bringing a chart page to the front and testing what is current. The steps that use the code
 * service fetch it at each call; without it they change nothing or fall back to a fixed answer.
 */
#include "IntradayChartL2/commands/detail/CommandSteps.h"

#include "IntradayChartL2/package/PageItems.h"
#include "IntradayChartL2/package/detail/PageSteps.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <array>

namespace IntradayChartL2::detail {

using ZorPlugInterface::CodeNumServices;

int IntegerOf(const QString& param, int fallback)
{
    // toInt gives 0 on failure, so the flag is what tells a real "0" from an empty text or "abc".
    bool ok = false;
    const int value = param.toInt(&ok);
    return ok ? value : fallback;
}

void SwitchToAStock()
{
    const auto codes = CodeNumServices.get();
    if (!codes)
        return;
    const QString current = codes->GetCurCodeNum();
    // Either test is enough to force the change: an index gives way even if IsAStock accepts it.
    if (!codes->IsAStock(current) || codes->IsIndex(current))
        codes->SetCurCodeNum(QStringLiteral("600000"));
}

void SetCurCodeNum(const QString& codeNum)
{
    if (const auto codes = CodeNumServices.get())
        codes->SetCurCodeNum(codeNum);
}

void KLinePageFirst()
{
    if (CurAddressName() != KLinePageName)
        EnterAddressByName(KLinePageName, QString());
}

void IntradayPageFirst()
{
    if (CurAddressName() != IntradayPageName)
        EnterAddressByName(IntradayPageName, QString());
}

bool ChartPageInFront()
{
    // A page item that is null counts as not in front.
    return std::ranges::any_of(std::array{IntradayChartL2AddressItem, HistoryGraphL2AddressItem},
                               [](const auto& page) { return page && page->GetIsWorkState(); });
}

bool CurCodeIsLevel2()
{
    const auto codes = CodeNumServices.get();
    return codes && codes->IsLevel2(codes->GetCurCodeNum());
}

bool OverlayMarket()
{
    static constexpr std::array otherMarkets{30, 31, 32, 33, 40, 50, 51, 52, 53, 54, 60};
    const auto codes = CodeNumServices.get();
    // The list holds the excluded markets, so an unlisted type counts as served: 31 gives false,
    // while the -1 used without a code service gives true.
    const int marketType = codes ? codes->GetMarketType(codes->GetCurCodeNum()) : -1;
    return std::ranges::find(otherMarkets, marketType) == otherMarkets.end();
}

}  // namespace IntradayChartL2::detail
