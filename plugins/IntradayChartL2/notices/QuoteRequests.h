/*
 * An abstract set of quote requests separates the chart window's code from the two quote stores,
 * and one concrete class carries them out on the running stores. Callers hold the interface, so
 * another implementation can stand in without the stores being loaded. The requests return
 * nothing: a caller learns neither whether a request was sent nor whether it was dropped, and must
 * not wait for an answer on the strength of the call. A new request needs a pure virtual here, an
 * override in the class below and its forwarding body.
 */
#pragma once

#include "sharedtypes/Structure.h"

#include <QString>

namespace IntradayChartL2 {

// The data centres' requests the chart window sends, named as the centres
// name them: the level-1 quote store's (QuoteStore5) and the level-2 one's
// (L2QuoteStoreModule). A market type of -1 is the code's own.
class IQuoteRequests {
public:
    // Virtual, so that an implementation may be deleted through a pointer to this interface.
    virtual ~IQuoteRequests() = default;

    // Level-1.
    virtual void SendIndustrySort(const QString& params) = 0;
    // The related-quote and up-speed requests come in pairs, a plain one and an Indu one, with the
    // same signature; a mix-up of the two compiles.
    virtual void SendHQ_RelaData(const QString& codes) = 0;
    virtual void SendHQ_RelaInduData(const QString& codes) = 0;
    virtual void SendHQ_UpSpeedData(const QString& codes) = 0;
    virtual void SendHQ_UpSpeedInduData(const QString& codes) = 0;
    // The caller decides between the index and the stock form; the code number alone is passed and
    // carries no mark of which was meant.
    virtual void AddMultIndexMinuteDate(int codeNum) = 0;
    virtual void AddMultStockMinuteDate(int codeNum) = 0;
    // Several days can go in one request, as dates is a text and not a single number. The spare
    // arguments have no defaults, so callers must supply them.
    virtual void SendHQ_HisReal(int codeNum, int spare, bool spareFlag, const QString& dates, int marketType) = 0;
    virtual void SendHQ_AhHisReal(int codeNum, int spare, bool spareFlag, const QString& dates, int marketType) = 0;
    virtual void UnsubHQ_INDUSTRYSORT() = 0;
    // Takes the address number, unlike the other unsubscriptions, so the caller must still know it
    // when it unsubscribes.
    virtual void UnsubZjFlowsNowRealData(int addressNo) = 0;
    virtual void UnsubNowData() = 0;
    virtual void UnsubRedGreen() = 0;
    virtual void UnsubHQ_UpSpeedInduData() = 0;
    virtual void UnsubHQ_UpSpeedData() = 0;

    // Level-2.
    virtual void SendHQ_L2RealMinData(int codeNum, int marketType) = 0;
    // The index counterpart of the request above, with the same parameters; nothing in the types
    // keeps a stock code out of it.
    virtual void SendHQ_L2IndexRealMinData(int codeNum, int marketType) = 0;
    virtual void SendParaOneL2Data(int codeNum, int marketType) = 0;
    virtual void SendHQ_DDerStatL2Data(int codeNum, int marketType) = 0;
    virtual void SendHQ_L2MainHoldStatData(int codeNum, int marketType) = 0;
    virtual void SendHQ_L2DisperseHoldStatData(int codeNum, int marketType) = 0;
    // Unlike the statistics requests above, the hold data requests depend on a history period, so
    // a change of period calls for a new request.
    virtual void SendHQ_L2MainHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet) = 0;
    virtual void SendHQ_L2DisperseHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet) = 0;
    // loadLocal takes the place that quiet has in the two requests above; check the name before
    // copying a call from one to the other.
    virtual void SendHQ_DDEL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal) = 0;
    virtual void SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal) = 0;
    // The level-2 unsubscriptions name a kind of data and no code, so they suit leaving a page or
    // a code rather than dropping one code among several.
    virtual void UnsubHQ_LEAVEORDERL2() = 0;
    virtual void UnsubSZHQ_L2Now() = 0;
    virtual void UnsubHQ_DEALL2() = 0;
    virtual void UnsubSZHQ_DEALL2() = 0;
    virtual void UnsubHQ_ORDERQUEUELS2() = 0;
    virtual void UnsubSZHQ_ORDERQUEUELS2() = 0;
    virtual void UnsubHQ_ORDERQUEUELB2() = 0;
    virtual void UnsubSZHQ_ORDERQUEUELB2() = 0;
    virtual void UnsubHQ_ORDERQUEUELBIGB2() = 0;
    virtual void UnsubHQ_ORDERQUEUELBIGS2() = 0;
};

// The requests on the data centres of the running program; a centre that is
// not loaded drops them.
class TStoreQuoteRequests : public IQuoteRequests {
public:
    // The class has no fields, so its instances are interchangeable: they all reach the same two
    // stores. With override, a signature that drifts from the interface fails to compile.
    void SendIndustrySort(const QString& params) override;
    void SendHQ_RelaData(const QString& codes) override;
    void SendHQ_RelaInduData(const QString& codes) override;
    void SendHQ_UpSpeedData(const QString& codes) override;
    void SendHQ_UpSpeedInduData(const QString& codes) override;
    void AddMultIndexMinuteDate(int codeNum) override;
    void AddMultStockMinuteDate(int codeNum) override;
    void SendHQ_HisReal(int codeNum, int spare, bool spareFlag, const QString& dates, int marketType) override;
    void SendHQ_AhHisReal(int codeNum, int spare, bool spareFlag, const QString& dates, int marketType) override;
    void UnsubHQ_INDUSTRYSORT() override;
    void UnsubZjFlowsNowRealData(int addressNo) override;
    void UnsubNowData() override;
    void UnsubRedGreen() override;
    void UnsubHQ_UpSpeedInduData() override;
    void UnsubHQ_UpSpeedData() override;

    // These need the level-2 store alone; the level-1 requests above keep working when it is
    // absent.
    void SendHQ_L2RealMinData(int codeNum, int marketType) override;
    void SendHQ_L2IndexRealMinData(int codeNum, int marketType) override;
    void SendParaOneL2Data(int codeNum, int marketType) override;
    void SendHQ_DDerStatL2Data(int codeNum, int marketType) override;
    void SendHQ_L2MainHoldStatData(int codeNum, int marketType) override;
    void SendHQ_L2DisperseHoldStatData(int codeNum, int marketType) override;
    void SendHQ_L2MainHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet) override;
    void SendHQ_L2DisperseHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet) override;
    void SendHQ_DDEL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal) override;
    void SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal) override;
    void UnsubHQ_LEAVEORDERL2() override;
    void UnsubSZHQ_L2Now() override;
    void UnsubHQ_DEALL2() override;
    void UnsubSZHQ_DEALL2() override;
    void UnsubHQ_ORDERQUEUELS2() override;
    void UnsubSZHQ_ORDERQUEUELS2() override;
    void UnsubHQ_ORDERQUEUELB2() override;
    void UnsubSZHQ_ORDERQUEUELB2() override;
    void UnsubHQ_ORDERQUEUELBIGB2() override;
    void UnsubHQ_ORDERQUEUELBIGS2() override;
};

}  // namespace IntradayChartL2
