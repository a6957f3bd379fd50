/*
 * Turns the category switches in the user parameters into the list of watched code numbers.
 * InitShortLineOptions registers three parameters with "1" as their default; LoadShortLineDefCodes
 * asks ShortLineWatchedCodes for the codes and refills the shared list with them. The codes come
 * through IShortLineCodeSource, so the selection does not depend on the running program's services
 * except for the parameters themselves.
 */
#include "IntradayChartL2/shortline/ShortLineSettings.h"

#include "IntradayChartL2/package/ChartUnitStartup.h"
#include "IntradayChartL2/shortline/ShortLineKinds.h"

#include "GraphKit/intlist/IntList.h"
#include "QuoteStore/groups/StockGroup.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/UserFeedback.h"
#include "classlib/IniFile.h"

#include <algorithm>
#include <exception>

namespace IntradayChartL2 {

namespace {

// Market types passed to CodesOfMarketType; the stock category takes in two of them, funds and
// warrants one each.
constexpr int ShortLineStockTypes[] = {10, 11};
constexpr int ShortLineFundType = 12;
constexpr int ShortLineWarrantType = 18;
constexpr int ShortLineParamKind = 4;

bool ShortLineParamOn(palettehub::IPlugInParamServices& params, const QString& name)
{
    return params.GetParamValue(ShortLineSection, name) == u"1";
}

void AppendCodes(std::vector<int>& codes, const std::vector<int>& more)
{
    codes.insert(codes.end(), more.begin(), more.end());
}

}  // namespace

std::vector<int> TModuleShortLineCodeSource::CodesOfMarketType(int marketType)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCodeListByMarketType(marketType) : std::vector<int>();
}

std::vector<int> TModuleShortLineCodeSource::GroupCodes(const QString& group)
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store ? store->StockGroup().GetGroupCodeNumList(group) : std::vector<int>();
}

// Looks the module up as a key in the ini file, whose value is the group name to pass to
// GroupCodes. The file is opened anew on each call.
QString TModuleShortLineCodeSource::ModuleGroup(const QString& module)
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return {};
    return classlib::IniFile(paths->GetSysWorkConfigPath() + QStringLiteral("DefineModule_New.ini"))
        .readString(QStringLiteral("DefineModuleList"), module, QString());
}

void InitShortLineOptions()
{
    try {
        const auto params = ZorPlugInterface::UserParamServices.get();
        if (!params)
            return;
        // The names must match those the dialog and EnabledShortLineKinds read. The other kinds
        // and categories are not registered here and count as on only when their value reads "1".
        for (const QString& name : {ShortLineKindParam(5), ShortLineKindParam(6), QStringLiteral("股票")})
            params->RegisterParam(ShortLineSection, name, palettehub::TPlugInParamType(ShortLineParamKind),
                                  QStringLiteral("1"), QString());
    } catch (const std::exception& error) {
        // Start-up goes on after a std::exception; parameters registered before it stay
        // registered.
        ZorPlugInterface::RunZorUserFeedback(QStringLiteral("wnShortLineOpt -->") + QString::fromUtf8(error.what()));
    }
}

std::vector<int> ShortLineWatchedCodes(IShortLineCodeSource& source)
{
    std::vector<int> codes;
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return codes;
    auto on = [&](const char16_t* name) { return ShortLineParamOn(*params, QString::fromUtf16(name)); };
    const bool stocks = on(u"股票"), funds = on(u"基金"), warrants = on(u"权证"), optional = on(u"自选股"),
               userModule = on(u"自定义");
    // All five together mean no restriction, so the sources are not asked at all. The result is
    // also empty when the parameter service is missing or the chosen categories yield no codes.
    if (stocks && funds && warrants && optional && userModule)
        return codes;
    if (stocks)
        for (const int type : ShortLineStockTypes)
            AppendCodes(codes, source.CodesOfMarketType(type));
    if (funds)
        AppendCodes(codes, source.CodesOfMarketType(ShortLineFundType));
    if (warrants)
        AppendCodes(codes, source.CodesOfMarketType(ShortLineWarrantType));
    if (optional)
        AppendCodes(codes, source.GroupCodes(QuoteStore::TStockGroup::OptionalStock));
    const QString module = params->GetParamValue(ShortLineSection, QStringLiteral("自定义内容"));
    // The module name leads to its group and the group to its codes; a switch that is on without a
    // stored module adds nothing.
    if (userModule && !module.isEmpty())
        AppendCodes(codes, source.GroupCodes(source.ModuleGroup(module)));
    // Duplicates are kept: a code found both as a stock and in the user's own group appears twice,
    // side by side.
    std::ranges::sort(codes);
    return codes;
}

void LoadShortLineDefCodes()
{
    // Without the shared list there is nothing to fill, so a call before it is made does nothing.
    if (!GShortLineViewMomentList)
        return;
    TModuleShortLineCodeSource source;
    GShortLineViewMomentList->Clear();
    // Sorting is off while the codes are added and goes back on once all are in. They arrive in
    // ascending order already; an empty list is left unsorted.
    GShortLineViewMomentList->SetSorted(false);
    for (const int code : ShortLineWatchedCodes(source))
        GShortLineViewMomentList->Add(code);
    if (GShortLineViewMomentList->Count() > 0)
        GShortLineViewMomentList->SetSorted(true);
}

}  // namespace IntradayChartL2
