#include "IntradayChartL2/package/ChartUnitStartup.h"

#include "IntradayChartL2/overlay/MultStockChooser.h"
#include "IntradayChartL2/package/ChartWindow.h"
#include "IntradayChartL2/package/PageItems.h"

#include "GraphKit/intlist/IntList.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/ui/UserFeedback.h"

#include <QString>

#include <exception>

namespace IntradayChartL2 {

std::unique_ptr<GraphKit::TIntList> GShortLineViewMomentList;

namespace {

struct TUserParam {
    const char16_t* name;
    int type;  // the parameter service's type code
    const char16_t* value;
    const char16_t* desc;
};

// In the order they are registered.
constexpr TUserParam ChartUserParams[] = {
    {u"复权模式", 8, u"0", u"0:前复权，1：后复权"},
    {u"复权日期", 4, u"19910101", u"复权日期:yyyymmdd"},
    {u"自动复权模式", 8, u"0", u"Auto：自动复权 ':不自动复权"},
    {u"显示红绿三角", 8, u"0", u"0: False, -1: true"},
};

void RegisterUserParams()
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    if (!params)
        return;
    for (const TUserParam& param : ChartUserParams)
        params->RegisterParam(QStringLiteral("功能"), QString::fromUtf16(param.name),
                              static_cast<palettehub::TPlugInParamType>(param.type), QString::fromUtf16(param.value),
                              QString::fromUtf16(param.desc));
}

}  // namespace

void InitIntradayChartL2Form()
{
    try {
        GShortLineViewMomentList = std::make_unique<GraphKit::TIntList>();
        RegisterUserParams();
    } catch (const std::exception& error) {
        ZorPlugInterface::RunZorUserFeedback(QStringLiteral("IntradayChartL2Form -->") + QString::fromUtf8(error.what()));
    }
}

// The window goes here, while the host and its services still exist: the
// package is unloaded right after its exit, and a window freed with the
// library would outlive them.
void FinalIntradayChartL2Form()
{
    FreeChartWindow();
    FreeMultStockChooser();
    IntradayChartL2AddressItem.reset();
    HistoryGraphL2AddressItem.reset();
    F5AddressItem.reset();
    GShortLineViewMomentList.reset();
}

}  // namespace IntradayChartL2
