/*
 * Holds the closed list of indicator names, the table that maps them to routines, and the access
 * routines have to their parameters. The default table is filled family by family on first use,
 * and each registration is checked against the name list. While calculating, a routine fetches its
 * periods and factors by indicator name, and a missing store or too short an entry ends it with an
 * exception.
 */
#include "GraphKit/techengine/TechDispatch.h"

#include "GraphKit/techengine/indicators/IndicatorFamilies.h"

#include <algorithm>

namespace GraphKit {

// A new indicator's name must be added here, with the array size raised, before Register accepts
// it.
const std::array<const char16_t*, 55> TechIndicatorNames = {
    u"EXPMA",   u"MACD",    u"MTM",     u"KDJ",     u"RSI",     u"ROC",     u"OBV",     u"CCI",
    u"PSY",     u"WR",      u"BRAR",    u"BIAS",    u"CR",      u"B3612",   u"OSC",     u"DMI",
    u"EMV",     u"TAPI",    u"DMA",     u"ASI",     u"TRIX",    u"WVAD",    u"VR",      u"TWR",
    u"SAR",     u"BOLL",    u"TREND",   u"CHAIKIN", u"SLOWKD",  u"MASS",    u"PMA1",    u"PMA2",
    u"ACD",     u"AMV",     u"BDZX",    u"CYHT",    u"DKX",     u"MFI",     u"QLCX",    u"VMA",
    u"大单买入", u"大单卖出", u"大单动能", u"累计大单", u"当日增量", u"大单占比", u"大单量差", u"DDX",
    u"DDY",     u"DDZ",     u"主力持仓", u"散户线",   u"ICI",     u"联动系数", u"操盘线"};

std::int32_t TTechCalcInput::ParamItem(const QString& name, std::size_t index) const
{
    // Asking for index + 1 items makes the subscript valid: index 2 needs an entry of at least 3.
    return ParamItems(name, index + 1)[index];
}

std::vector<std::int32_t> TTechCalcInput::ParamItems(const QString& name, std::size_t count) const
{
    if (!Params)
        throw ETechCalcError("no indicator parameter store");
    const TTechParamData entry = Params->GetParamData(name);
    // The count is a minimum, not a limit: asking for 2 of an entry's 4 items returns all 4.
    if (entry.ValueItems.size() < count)
        throw ETechCalcError("parameter item out of range: " + name.toStdString());
    std::vector<std::int32_t> items;
    items.reserve(entry.ValueItems.size());
    for (const TTechParamValueItem& item : entry.ValueItems)
        items.push_back(item.DataValue);
    return items;
}

void TTechDispatchTable::Register(const QString& name, TTechRoutine routine)
{
    const bool known = std::ranges::any_of(TechIndicatorNames, [&name](const char16_t* known) {
        return name == QStringView(known);
    });
    if (!known)
        throw std::invalid_argument("not an indicator name: " + name.toStdString());
    routines_.insert(name, routine);
}

const TTechDispatchTable& DefaultTechDispatchTable()
{
    // Built once, even with concurrent first calls, and alive until program exit, so engines can
    // hold a reference to it.
    static const TTechDispatchTable table = [] {
        TTechDispatchTable routines;
        RegisterAverageIndicators(routines);
        RegisterBandIndicators(routines);
        RegisterOscillatorIndicators(routines);
        RegisterVolumeIndicators(routines);
        RegisterLevel2Indicators(routines);
        return routines;
    }();
    return table;
}

}  // namespace GraphKit
