/*
 * Keeps the last entered code and the takeover flag for both chart pages; the switch itself lives
 * in the quote store and reads as false without one.
 */
#include "IntradayChartL2/package/PageSwitch.h"

#include "QuoteStore/module/QuoteStore.h"

namespace IntradayChartL2 {
namespace {

QString& LastCode()
{
    static QString code;
    return code;
}

bool& ChartPageTakingOver()
{
    static bool takingOver = false;
    return takingOver;
}

}  // namespace

QString LastEnterCode()
{
    return LastCode();
}

void MarkSameCodeSwitch(bool flag, const QString& code)
{
    // Compared before the code is stored below; the other way round every code would match itself.
    if (const auto store = QuoteStore::QuoteStore5.get())
        store->IsSameCodeSwitch = code == LastCode() && flag;
    LastCode() = code;
}

bool IsSameCodeSwitch()
{
    const auto store = QuoteStore::QuoteStore5.get();
    return store && store->IsSameCodeSwitch;
}

void NoteChartPageTakingOver()
{
    ChartPageTakingOver() = true;
}

void EndChartPageTakeOver()
{
    ChartPageTakingOver() = false;
}

void EndSameCodeSwitchUnlessChartPageTakesOver()
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (store && !ChartPageTakingOver())
        store->IsSameCodeSwitch = false;
}

}  // namespace IntradayChartL2
