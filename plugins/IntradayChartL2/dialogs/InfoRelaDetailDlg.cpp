/*
 * Sets up the news window with its component name and with streaming switched on.
 */
#include "IntradayChartL2/dialogs/InfoRelaDetailDlg.h"

namespace IntradayChartL2 {

TfmInfoRelaDetail::TfmInfoRelaDetail(QWidget* parent)
    : GraphKit::TfmInfoRela({.ComponentName = QStringLiteral("MGL2_QPLDetailInfo"), .IsStream = true}, parent)
{
}

}  // namespace IntradayChartL2
