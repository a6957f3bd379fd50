#include "IntradayChartL2/package/PageSwitch.h"

#include "QuoteStore/module/QuoteStore.h"

namespace IntradayChartL2 {
namespace {

QString& LastCode()
{
    static QString code;
    return code;
}

}  // namespace

QString LastEnterCode()
{
    return LastCode();
}

void MarkSameCodeSwitch(bool flag, const QString& code)
{
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->IsSameCodeSwitch = code == LastCode() && flag;
    LastCode() = code;
}

TSameCodeSwitchEnd::~TSameCodeSwitchEnd()
{
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->IsSameCodeSwitch = false;
}

bool IsSameCodeSwitch()
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store && store->IsSameCodeSwitch;
}

}  // namespace IntradayChartL2
