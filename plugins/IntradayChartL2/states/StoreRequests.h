#pragma once

#include "IntradayChartL2/states/StateRequests.h"

namespace IntradayChartL2 {

// The states' requests sent to the level-1 store QuoteStore5 and the level-2
// store L2QuoteStoreModule; without a store its requests are dropped. The
// stores take no address number: the page's subscriptions are theirs.
// The page-switch flag is the level-1 store's; the chart code is kept here
// for the saver to read.
class TStoreRequests final : public IStateRequests {
public:
    bool SameCodePageSwitch() const override;
    void SetChartCode(int codeNum) override { chartCode_ = codeNum; }
    int ChartCode() const { return chartCode_; }

    void SendNowData(int addressNo, const QString& codes, int marketType, bool keep) override;
    void SendAHNowData(int addressNo, const QString& codes, int marketType, bool keep) override;
    void SendSZAHNowData(int addressNo, const QString& codes, int marketType, bool keep) override;
    void SendMinuteData(int codeNum, int marketType) override;
    void SendAHMinuteData(int codeNum, int marketType) override;
    void SendStockDealExData(int codeNum, int count, int marketType) override;
    void SendAHStockDealExData(int codeNum, int marketType) override;
    void SendJHJJData(int codeNum, int marketType) override;
    void SendRedGreen(const QString& code, int marketType) override;
    void SendHistoryData(int codeNum, THistoryPeriod period, int marketType, bool spare, bool olderPages) override;

    void SendL2NowData(int addressNo, const QString& code, int marketType) override;
    void SendL2NowDataEx(int addressNo, const QString& code, int marketType, int queueKind, int page,
                         int count) override;
    void SendSZPreName(int addressNo, const QString& codes) override;
    void SendZjFlowsNowRealData(int addressNo, int codeNum, int marketType) override;
    void SendCloseZjFlowsData(int addressNo, unsigned mask) override;
    void SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal) override;
    void DeleteL2ReCommandList(int addressNo, int marketType, bool keep) override;
    void DeleteCommand(int addressNo, const QString& name) override;

private:
    int chartCode_ = 0;
};

}  // namespace IntradayChartL2
