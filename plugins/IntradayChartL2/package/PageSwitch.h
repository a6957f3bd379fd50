#pragma once

#include <QString>

// The same-code switch between the intraday and the K-line page: while it is
// set the data centres keep the subscriptions of the code and the window skips
// the requests it already made.
namespace IntradayChartL2 {

// The code parameter of the last enter or update of either chart page.
QString LastEnterCode();

// The switch becomes flag when code is the last entered code, else false;
// code becomes the last entered code. Without a quote store only the code is kept.
void MarkSameCodeSwitch(bool flag, const QString& code);

// The quote store's switch; false without a quote store.
bool IsSameCodeSwitch();

// Ends the switch when a chart page's enter or update ends, however it ends:
// the switch covers the page change it was marked for only, so that leaving
// the page later for any other page gives its subscriptions up.
class TSameCodeSwitchEnd {
public:
    TSameCodeSwitchEnd() = default;
    ~TSameCodeSwitchEnd();
    TSameCodeSwitchEnd(const TSameCodeSwitchEnd&) = delete;
    TSameCodeSwitchEnd& operator=(const TSameCodeSwitchEnd&) = delete;
};

}  // namespace IntradayChartL2
