/*
 * Views the chart window as an ICommandWindow by dynamic_cast, giving nullptr when there is none.
 */
#include "IntradayChartL2/commands/CommandWindow.h"

namespace IntradayChartL2 {

ICommandWindow* CommandWindow()
{
    return dynamic_cast<ICommandWindow*>(IntradayChartL2WL());
}

}  // namespace IntradayChartL2
