#pragma once

#include "sharedtypes/Structure.h"

#include <QString>

namespace IntradayChartL2 {

// The quote-store requests of the chart states. The first argument of the
// subscriptions is the address number of the chart page (the centre's
// PageAddressNo); a market type of -1 is the one of the code.
// TStoreRequests sends them to QuoteStore5 and L2QuoteStoreModule.
class IStateRequests {
public:
    virtual ~IStateRequests() = default;

    // The chart page was entered from its sibling page for the same security:
    // subscriptions already running are not sent again.
    virtual bool SameCodePageSwitch() const = 0;
    // The security whose chart is shown.
    virtual void SetChartCode(int codeNum) = 0;

    // Level-1.
    virtual void SendNowData(int addressNo, const QString& codes, int marketType, bool keep) = 0;
    virtual void SendAHNowData(int addressNo, const QString& codes, int marketType, bool keep) = 0;
    virtual void SendSZAHNowData(int addressNo, const QString& codes, int marketType, bool keep) = 0;
    virtual void SendMinuteData(int codeNum, int marketType) = 0;
    virtual void SendAHMinuteData(int codeNum, int marketType) = 0;
    virtual void SendStockDealExData(int codeNum, int count, int marketType) = 0;
    virtual void SendAHStockDealExData(int codeNum, int marketType) = 0;
    virtual void SendJHJJData(int codeNum, int marketType) = 0;
    virtual void SendRedGreen(const QString& code, int marketType) = 0;
    virtual void SendHistoryData(int codeNum, THistoryPeriod period, int marketType, bool spare,
                                 bool olderPages) = 0;

    // Level-2.
    virtual void SendL2NowData(int addressNo, const QString& code, int marketType) = 0;
    virtual void SendL2NowDataEx(int addressNo, const QString& code, int marketType, int queueKind, int page,
                                 int count) = 0;
    virtual void SendSZPreName(int addressNo, const QString& codes) = 0;
    virtual void SendZjFlowsNowRealData(int addressNo, int codeNum, int marketType) = 0;
    virtual void SendCloseZjFlowsData(int addressNo, unsigned mask) = 0;
    virtual void SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal) = 0;
    virtual void DeleteL2ReCommandList(int addressNo, int marketType, bool keep) = 0;
    virtual void DeleteCommand(int addressNo, const QString& name) = 0;
};

}  // namespace IntradayChartL2
