#pragma once

#include "IntradayChartL2/parts/WindowTimers.h"

#include <QString>

#include <vector>

namespace IntradayChartL2 {

// What the code change and the multi-day intraday requests need of the chart
// window, its control centre and the window's other collaborators. The window
// implements it; the names are the window's routines.
class ICodeChangeWindow {
public:
    virtual ~ICodeChangeWindow() = default;

    // The control centre: the K-line display (else the intraday one) and the K-line combination.
    virtual bool IsKLineDisplay() const = 0;
    virtual bool IsMultKLine() const = 0;

    // The quote store's level-2 display flag, set at start-up from the host.
    virtual bool IsL2Display() const = 0;
    // The multi-day display's code and the dates requested for its days, one per shown day.
    virtual void SetMultDayCodeNum(int codeNum) = 0;
    virtual std::vector<int> MultDayRequestDates() const = 0;

    virtual void StartTimer(TWindowTimer timer) = 0;
    // Runs the timer's handler once, now.
    virtual void RunTimer(TWindowTimer timer) = 0;

    // The window's routines.
    virtual void SetCodeNumTradeTime(int codeNum, bool primary) = 0;
    virtual void FillPieBillData() = 0;
    virtual void ReqMinuteBotEx(const QString& tabCaption) = 0;
    virtual void ResetRelaRect() = 0;
    virtual void ChangKLineType() = 0;
    virtual void SetMenuItemCheck() = 0;
    virtual void SetMultStockMultDays(bool value) = 0;
    // Enables or disables the menu item "删除叠加品种".
    virtual void SetDelMultStockEnabled(bool value) = 0;
    virtual void SendHisRealCommand(int codeNum, const QString& dates) = 0;
    virtual void MultDayMinuteReq(const QString& codeNum) = 0;
    virtual void GetInductIndexRela(const QString& codeNum) = 0;
    virtual void RefreshIndustIdxDetailData() = 0;
    // Places every part again: the industry area came or went.
    virtual void Panel1Resize() = 0;

    // The information strip: the related-stock grid re-arranged, the strip
    // closed, the news file of a code asked (its server path, empty for none)
    // and downloaded, the news panel's upper caption set.
    virtual void CheckScrollBar() = 0;
    virtual void lblOpenInfoFormClick() = 0;
    virtual void ReqRelaInfo(const QString& id, QString& serverPath) = 0;
    virtual void StartRelaInfoDownload(const QString& serverPath) = 0;
    virtual void FPanelRelaInfoCaptionUp() = 0;

    // The indicators: the level-2 check of an indicator tab, whether the main-hold indicator is active.
    virtual void CheckLevel2Tech(const QString& techName) = 0;
    virtual bool IsMajorHoldTechIndex() const = 0;

    // Hides the translucent data panel when it is shown.
    virtual void HideTransPanel() = 0;
};

}  // namespace IntradayChartL2
