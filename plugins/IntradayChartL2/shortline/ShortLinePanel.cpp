#include "IntradayChartL2/shortline/ShortLinePanel.h"

#include "IntradayChartL2/shortline/ShortLineList.h"

#include "ZorControl/quote/panel/L1Vcl.h"

#include <QCoreApplication>

namespace IntradayChartL2 {

void ShowShortLineSignals(const TL2ShortTrvListEx& batch, TShortLineList& list, ZorControl::TL1Vcl& panel,
                          IShortLineCodes& codes)
{
    // Merges only ever grow the list; another size means someone else changed it.
    if (list.Items().size() != panel.GetShortLineList().size())
        list.Assign(panel.GetShortLineList());
    if (list.Merge(batch, codes) == 0)
        return;
    panel.SetShortLineList(list.Items());
    panel.InvalidateTabDataRect();
    QCoreApplication::processEvents();
}

}  // namespace IntradayChartL2
