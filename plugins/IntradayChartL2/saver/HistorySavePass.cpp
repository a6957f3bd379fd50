#include "IntradayChartL2/saver/HistorySavePass.h"

#include "IntradayChartL2/saver/HistorySaveStore.h"

#include <utility>

namespace IntradayChartL2 {

void THistorySavePass::SaveOrDel()
{
    QStringList lines = std::exchange(waiting_, {}) + store_.TakePendingSaveCodes();
    while (!lines.isEmpty()) {
        const int codeNum = lines.takeLast().toInt();
        if (!store_.LookUp(codeNum)) {
            waiting_ = std::move(lines);
            return;
        }
        store_.SaveAndEmptyL2ParaHisData(codeNum);
        store_.SaveAndEmptyL2DDEHisData(codeNum);
        store_.SaveAndEmptyHisData(codeNum);
    }
}

}  // namespace IntradayChartL2
