#pragma once

#include "L2QuoteStore_export.h"

#include "QuoteStore/module/QuoteStore.h"

#include "qpl/FieldSet.h"

#include <QString>

#include <memory>

namespace QuoteStore {
class TDataRoles;
class TNoticeRole;
}  // namespace QuoteStore

namespace L2QuoteStore {

class TL2Feeds;
class TL2LeaveOrderItems;
class TL2ListFeed;
class TL2LocatDBOper;
class TL2Requests;

// The level-2 data centre: the level-1 data module with the level-2 roles
// and requests on top, its shared empty objects level-2 ones. Made, it is the
// local store's module too: FL2LocatDB and FLocatDB name its level-2 store
// until it is shut down.
class L2QUOTESTORE_EXPORT TL2QuoteStore : public QuoteStore::TQuoteStore {
public:
    TL2QuoteStore();
    ~TL2QuoteStore() override;

    // The level-2 roles (named as in L2RoleTable), their parameter handlers
    // attached; the areas attach their reply handlers before the first request.
    QuoteStore::TDataRoles& L2Roles() { return *roles_; }
    TL2Requests& L2Requests() { return *requests_; }

    // Stops every level-2 role and waits for the reply handlers running, so
    // that the module goes on the thread that lets it go, and gives the
    // local store's places back to the stores it replaced; called by the
    // package's exit before it releases the module, and by the destructor.
    void Shutdown();

    // The reply areas: the lists, the cancelled orders and the statistics histories.
    TL2Feeds& Feeds() { return *feeds_; }
    // The market's cancelled orders, for the packages that show them.
    TL2LeaveOrderItems& LeaveOrders();
    // The big-order, DDE and previous-name lists, for the quote tables.
    TL2ListFeed& Lists();

    // Level-2 markets and indexes get level-2 quote objects.
    std::shared_ptr<QuoteStore::TStockData> CreateStockDataObj(int marketType, int codeNum) override;
    std::shared_ptr<QuoteStore::TIndexData> CreateIndexDataObj(int marketType, int codeNum) override;

    // The senders other packages reach through the module. A market type
    // below 0 is the code number's.
    virtual void SendParaL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal);
    void SendHQ_DDEL2Data(int codeNum, THistoryPeriod period, int marketType, bool loadLocal);
    void SendHQ_L2MainHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet);
    void SendHQ_L2DisperseHoldData(int codeNum, THistoryPeriod period, int marketType, bool quiet);
    virtual void SendParaOneL2Data(int codeNum, int marketType);
    virtual void SendHQ_DDerStatL2Data(int codeNum, int marketType);
    virtual void SendL2NowDataEx(const QString& codeNum, int marketType, int queueKind, int page, int count);
    virtual void SendSZPreName(const QString& codes);

    // Writes the security's order-statistics or DDE day file when it is due
    // (see TL2HistoryFeed); the chart window's history saver calls them.
    void SaveAndEmptyL2ParaHisData(int codeNum);
    void SaveAndEmptyL2DDEHisData(int codeNum);

    // Stops (or releases) every level-2 role: a stopped role drops what is
    // sent on it. The level-1 roles go on, so that the re-initialisation's own
    // requests (the main indexes' minutes) go out; all, which would also stop
    // the level-1 initialisation role, is therefore not read.
    void ReSetQPLEnabled(bool stop, int all) override;
    void ReInitData() override;
    // The servers' re-initialisation (CKCSH): 1 stops the level-2 roles,
    // anything else releases them.
    void Notice_CshDataChange(qint32 value);

    // The handlers of the initialisation subscription InitRole: the command
    // type and the record date; the publication's message type logged, and at
    // "PUB_HQINIT_FINISH" the local code list dropped and CKNoticeDown posted.
    void InitSubscriptionParams(qpl::TDMessage& msg, const QString& params);
    void InitSubscriptionReply(const qpl::TDMessage& publication);

private:
    class TRoleSink;

    bool IsL2StockObject(int codeNum) const;
    void AttachHandlers();

    // The module's local store, named by FL2LocatDB and FLocatDB while it
    // lives; those it replaced are put back when it goes.
    std::shared_ptr<TL2LocatDBOper> locatDB_;
    std::shared_ptr<TL2LocatDBOper> previousL2LocatDB_;
    std::shared_ptr<QuoteStore::TLocatDBOper> previousLocatDB_;
    std::unique_ptr<QuoteStore::TDataRoles> roles_;
    std::unique_ptr<TRoleSink> sink_;
    std::unique_ptr<TL2Requests> requests_;
    // After the roles: the roles' events are stopped before the feeds go.
    std::unique_ptr<TL2Feeds> feeds_;
    std::unique_ptr<QuoteStore::TNoticeRole> cshNotice_;  // CKCSH
};

}  // namespace L2QuoteStore
