#pragma once

#include "IntradayChartL2_export.h"

#include <QString>

// The same-code switch between the intraday and the K-line page: while it is
// set the data centres keep the subscriptions of the code and the window skips
// the requests it already made.
namespace IntradayChartL2 {

// The code parameter of the last enter or update of either chart page.
INTRADAYCHARTL2_EXPORT QString LastEnterCode();

// The switch becomes flag when code is the last entered code, else false;
// code becomes the last entered code. Without a quote store only the code is kept.
INTRADAYCHARTL2_EXPORT void MarkSameCodeSwitch(bool flag, const QString& code);

// The quote store's switch; false without a quote store.
INTRADAYCHARTL2_EXPORT bool IsSameCodeSwitch();

// The host asks the page it enters first and then leaves the page in front:
// BeginEnterAddress of a chart page notes that a chart page takes over, its
// EnterAddress ends the hand-over.
INTRADAYCHARTL2_EXPORT void NoteChartPageTakingOver();
INTRADAYCHARTL2_EXPORT void EndChartPageTakeOver();
// For the LeaveAddress of a chart page: when no chart page takes over, the
// switch ends, so that the page gives up the subscriptions of its code.
INTRADAYCHARTL2_EXPORT void EndSameCodeSwitchUnlessChartPageTakesOver();

}  // namespace IntradayChartL2
