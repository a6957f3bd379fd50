#pragma once

#include "IntradayChartL2/parts/WindowTimers.h"

#include <QString>

namespace IntradayChartL2 {

// What the price-panel switching and the panel events need of the chart
// window, its control centre and the window's other collaborators. The window
// implements it.
class IPricePanelWindow {
public:
    virtual ~IPricePanelWindow() = default;

    // The window's layout routine and its request of the shown state's data.
    virtual void Panel1Resize() = 0;
    virtual void RequestHQData() = 0;
    // Re-arranges the information strip's related-stock grid.
    virtual void CheckScrollBar() = 0;
    virtual void RTabIndexChange() = 0;
    // The address number of the intraday page's item.
    virtual int IntradayChartL2AddressNo() const = 0;
    // Gives the keyboard focus to the window's hidden edit when it can take it.
    virtual void FocusEdit() = 0;

    virtual void StartTimer(TWindowTimer timer) = 0;
    virtual void StopTimer(TWindowTimer timer) = 0;
    // Runs the timer's handler once, now.
    virtual void RunTimer(TWindowTimer timer) = 0;

    // The control centre: the K-line display (else the intraday one), the
    // K-line combination, the refresh of every state.
    virtual bool IsKLineDisplay() const = 0;
    virtual bool IsMultKLine() const = 0;
    virtual void UpdateData() = 0;
    // The minute state's level-2 streams: one cancelled by name, the lower
    // grid's current ones subscribed.
    virtual void UnsubscribeCommand(const QString& stream) = 0;
    virtual void RequestL2NowDataEx() = 0;

    // The main-hold indicator is the active one.
    virtual bool IsMajorHoldTechIndex() const = 0;

    // The short-line signals: their options dialog (true when confirmed) and
    // the subscription of the short-line data role.
    virtual bool ShowShortLineOptions() = 0;
    virtual void SendShortLineCommand(bool subscribe) = 0;
};

}  // namespace IntradayChartL2
