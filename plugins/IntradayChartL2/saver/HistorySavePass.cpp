#include "IntradayChartL2/saver/HistorySavePass.h"

#include "IntradayChartL2/saver/HistorySaveStore.h"

#include <utility>

namespace IntradayChartL2 {

void THistorySavePass::SaveOrDel()
{
    // The walk works on waiting_ itself: a save that throws loses its own
    // line only, the lines before it wait for the next pass.
    waiting_ += store_.TakePendingSaveCodes();
    while (!waiting_.isEmpty()) {
        const int codeNum = waiting_.takeLast().toInt();
        if (!store_.LookUp(codeNum))
            return;
        store_.SaveAndEmptyL2ParaHisData(codeNum);
        store_.SaveAndEmptyL2DDEHisData(codeNum);
        store_.SaveAndEmptyHisData(codeNum);
    }
}

void THistorySavePass::ReturnWaiting()
{
    if (!waiting_.isEmpty())
        store_.ReturnPendingSaveCodes(std::exchange(waiting_, {}));
}

}  // namespace IntradayChartL2
