#pragma once

#include "L2QuoteStore/streams/L2StreamRecords.h"

#include <QString>

#include <memory>

namespace L2QuoteStore {
class TL2StockData;
}

namespace IntradayChartL2 {

class INoticeRightState;
enum class TCodeMarket;

// What the level-2 panes need of the chart window: the level-2 data of the
// security in front, the right-pane state that redraws the level-2 panel, and
// the intraday state's level-2 streams. The window serves it.
class ILevel2PanesWindow {
public:
    virtual ~ILevel2PanesWindow() = default;

    // The level-2 object of the security in slot 0 of the chart data module;
    // nullptr unless that security is a level-2 one.
    virtual std::shared_ptr<L2QuoteStore::TL2StockData> CurrentL2Stock() = 0;
    // The level-2 data centre's cancelled orders; none while it is not loaded.
    virtual L2QuoteStore::TL2LeaveOrderItemsArray LeaveOrderList() = 0;
    // The market of the security in front, which the level-2 panel shows.
    virtual TCodeMarket CurrentCodeMarket() const = 0;
    virtual INoticeRightState& GetRightControlState() = 0;
    // The intraday state's level-2 streams: one cancelled by name, those of the
    // panel's and the lower grid's tabs subscribed.
    virtual void UnsubscribeCommand(const QString& stream) = 0;
    virtual void RequestL2NowDataEx() = 0;
};

}  // namespace IntradayChartL2
