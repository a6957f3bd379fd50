/*
 * Sorts a security code into a small kind number, maps that number to the name of an information
 * address, and tells whether the host can reach an address by name or through a hot key. The
 * services are fetched anew on each call and no answer is stored, so a menu sees what is installed
 * at that moment; a missing service yields 0 or false. The index items come from a constant table.
 */
#include "ZorPlugInterface/ui/SecurityMenus.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

#include <algorithm>
#include <array>

namespace ZorPlugInterface {

int MenuCodeKind(const QString& codeNum)
{
    const auto codes = CodeNumServices.get();
    if (!codes)
        return 0;
    // The first match wins, so a code that passes two tests gets the kind tested earlier.
    if (codes->IsAStock(codeNum) || codes->IsBStock(codeNum))
        return 0;
    if (codes->IsWarrant(codeNum))
        return 1;
    if (codes->IsIndex(codeNum) || codes->IsInternationalIndex(codeNum) || codes->IsHIndexCode(codeNum))
        return 2;
    if (codes->IsFund(codeNum))
        return 3;
    if (codes->IsBond(codeNum))
        return 4;
    if (codes->IsFuture(codeNum))
        return 5;
    if (codes->IsForiegnExchange(codeNum))
        return 6;
    if (codes->IsHCode(codeNum) || codes->IsAHCode(codeNum))
        return 7;
    return 0;
}

QString DepthInfoAddress(int codeKind)
{
    // The position is the kind from MenuCodeKind: 3 gives "基金资讯", while 1, 2 and 4 give an empty
    // string, as does a number outside 0 to 7.
    static const std::array<QString, 8> addresses{
        QStringLiteral("个股资讯"), QString(), QString(), QStringLiteral("基金资讯"), QString(),
        QStringLiteral("期货资讯"), QStringLiteral("外汇资讯"), QStringLiteral("港股资讯")};
    return codeKind >= 0 && codeKind < int(addresses.size()) ? addresses[std::size_t(codeKind)] : QString();
}

bool MenuAddressRegistered(const QString& addressName)
{
    const auto addresses = AddressServices.get();
    return addresses && !addressName.isEmpty() && addresses->AddressExists(addressName);
}

bool MenuKeyReachesAddress(std::uint16_t key)
{
    const THotKeyItems* hotKeys = GetHotKeyManage();
    const auto addresses = AddressServices.get();
    if (!hotKeys || !addresses)
        return false;
    // Several hot keys may share the key code; one that leads to an existing address is enough.
    return std::ranges::any_of(hotKeys->HotKeyList(), [&](const THotKeyItem& item) {
        return item.HotKey == key && item.Shift == 0 && addresses->GetAddressItem(item.AddressNo, 1) != nullptr;
    });
}

std::span<const TIndexMenuItem> IndexMenuItems()
{
    using enum TIndexMenuItem::TMarket;
    // Static storage keeps the returned span valid after the call.
    static constexpr TIndexMenuItem items[] = {
        {"N1801", u"上证180", 10, Shanghai},          {"N20", u"上证综指", 1, Shanghai},
        {"A1", u"上证A股走势", 2, Shanghai},          {"B1", u"上证B股走势", 3, Shanghai},
        {"N501", u"上证50", 16, Shanghai},            {"N21", u"上证基金指数", 11, Shanghai},
        {"N22", u"上证红利指数", 15, Shanghai},       {"N1001", u"深证100", 1399004, Shenzhen},
        {"N24", u"深证成指", 1399001, Shenzhen},      {"N25", u"深证综指", 1399106, Shenzhen},
        {"A2", u"深证A股", 1399002, Shenzhen},        {"B2", u"深证B股", 1399003, Shenzhen},
        {"N27", u"上证新综指数", 17, Both},           {"N3001", u"沪深300指数", 300, Both},
        {"N28", u"中小企业指数", 1399101, Both},
    };
    return items;
}

}  // namespace ZorPlugInterface
