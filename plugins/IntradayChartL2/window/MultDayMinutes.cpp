/*
 * Manages the overlay slots of the intraday chart and requests past days for its multi-day
 * display. ChangeToMinuteDisplay is the main path: it updates the window, leaves the call auction
 * pane, asks the store which days are lacking and sends requests for the main code and then for
 * the overlays. The overlay state lives in the chart control, not here, so the methods read and
 * write it there directly.
 */
#include "IntradayChartL2/window/MultDayMinutes.h"

#include "IntradayChartL2/parts/CodeChangeWindow.h"
#include "IntradayChartL2/parts/CodeHelpers.h"

#include "GraphKit/techtabs/TechIndexTabs.h"
#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <vector>

namespace IntradayChartL2 {

using ZorPlugInterface::CodeNumServices;

TMultDayMinutes::TMultDayMinutes(ZorControl::TMinuteVcl& minute, GraphKit::TTechIndexTabs& minuteTabs,
                                 GraphKit::TMinuteGraphDM& dm, ICodeChangeWindow& window)
    : minute_(minute), minuteTabs_(minuteTabs), dm_(dm), window_(window)
{
}

QString TMultDayMinutes::OverlayKey(int codeNum)
{
    // The remainder drops the leading market digit and the padding restores six places: 1 becomes
    // "000001", while 1000001 becomes "000001" too and gets its "1" back below when IsSz accepts
    // it.
    const QString digits = QStringLiteral("%1").arg(codeNum % 1000000, 6, 10, QLatin1Char('0'));
    return CodeNumServices->IsSz(codeNum) ? u'1' + digits : digits;
}

bool TMultDayMinutes::CheckExistMultStock(int codeNum, int& index) const
{
    const QString key = OverlayKey(codeNum);
    // MaxMultStock is itself a valid slot, hence the inclusive bound here and in the other overlay
    // loops.
    for (int overlay = 0; overlay <= minute_.MaxMultStock; ++overlay) {
        if (minute_.GetMultStock(overlay) == key) {
            index = overlay;
            return true;
        }
    }
    // Index 0 is also a real slot, so callers must go by the return value and not by the index.
    index = 0;
    return false;
}

bool TMultDayMinutes::CheckIsMultStockMultDays() const
{
    return minute_.MultStockMultDays;
}

void TMultDayMinutes::DelMineRect()
{
    // An Index of -1 marks a box as empty; the remaining members fall back to their defaults.
    for (ZorControl::TMineBox& box : minute_.MineRect)
        box = ZorControl::TMineBox{.Index = -1};
}

void TMultDayMinutes::DelMultStockMultDays()
{
    window_.SetMultStockMultDays(false);
    minute_.MultStockWarrant = false;
    minute_.MultIndex = false;
    for (int overlay = 0; overlay <= minute_.MaxMultStock; ++overlay)
        minute_.SetMultStock(overlay, QString());
    minute_.ResetMultstockInfoPos();
}

void TMultDayMinutes::ChangeToMinuteDisplay(int codeNum)
{
    window_.SetMenuItemCheck();
    window_.SetMultDayCodeNum(codeNum);
    // The call auction pane is given up for volume, and the strip is moved to its first tab to
    // match.
    if (minute_.GetTabIndex() == ZorControl::mtGatherCompetePrice) {
        minute_.SetTabIndex(ZorControl::mtVolume);
        minuteTabs_.SetTabIndex(0);
    }
    // A single day needs no past records, and in the K-line display nothing is requested.
    if (window_.IsKLineDisplay() || minute_.GetMinuteGraphDays() <= 1)
        return;
    const QString dates = MissingDates(codeNum);
    if (!dates.isEmpty())
        window_.SendHisRealCommand(codeNum, dates);
    // Overlays have their own days to fetch only while they are shown over several days.
    if (!minute_.MultStockMultDays)
        return;
    const QString main = QString::number(codeNum);
    for (int overlay = 0; overlay <= minute_.MaxMultStock; ++overlay) {
        const QString code = minute_.GetMultStock(overlay);
        if (!code.isEmpty() && code != main)
            window_.MultDayMinuteReq(code);
    }
}

// ",date" for every shown day whose records the quote store lacks.
QString TMultDayMinutes::MissingDates(int codeNum)
{
    // The code's entry in the store is arranged before its days are checked one by one.
    ReserveDays(codeNum);
    return CodeHelpers::MissingDayDates(window_.MultDayRequestDates(), minute_.GetMinuteGraphDays(),
                                        [&](int date) { return CodeHelpers::CheckSendCommand(dm_, codeNum, date); });
}

void TMultDayMinutes::ReserveDays(int codeNum)
{
    const auto store = QuoteStore::QuoteStore5.get();
    // The store keeps indexes and stocks in separate date arrays, so the chart's three index flags
    // choose which one to check. An entry is added only when the check finds none.
    if (minute_.IsIndex || minute_.IsInternationalIndex || minute_.IsHIndexCode) {
        if (!CodeHelpers::CheckMultIndexDateArray(codeNum))
            store->AddMultIndexMinuteDate(codeNum);
    } else if (!CodeHelpers::CheckMultStockDateArray(codeNum)) {
        store->AddMultStockMinuteDate(codeNum);
    }
}

}  // namespace IntradayChartL2
