/*
 * Maps each short-line kind to the user parameter that switches it and reads the six switches into
 * a bit set; without the parameter service no kind is on.
 */
#include "IntradayChartL2/shortline/ShortLineKinds.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <array>

namespace IntradayChartL2 {

QString ShortLineKindParam(int kind)
{
    static const std::array<const char16_t*, ShortLineKindCount> keys = {
        u"委买大单显示", u"委卖大单显示", u"买入大单显示", u"卖出大单显示", u"拖拉机单买显示", u"拖拉机单卖显示"};
    // Kind 1 reads keys[0]; at() throws for a kind outside 1..6.
    return QString::fromUtf16(keys.at(std::size_t(kind - 1)));
}

TShortLineKinds EnabledShortLineKinds()
{
    TShortLineKinds kinds;
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return kinds;
    for (int kind = 1; kind <= ShortLineKindCount; ++kind)
        kinds[std::size_t(kind)] = params->GetParamValue(ShortLineSection, ShortLineKindParam(kind)) == u"1";
    return kinds;
}

}  // namespace IntradayChartL2
