#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/startup/detail/InitRequests.h"

#include "ZorPlugInterface/contract/AddressItem.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/contract/ServiceVariable.h"

#include <memory>
#include <mutex>

namespace QuoteStore {

class TQuoteStore;
class TZorCshSrvThread;
class TNoticeRole;

// The initialisation requests of the data centre and the worker that serves
// them: the login asks for the base initialisation and waits for it, the
// code-table registration and the "初始化数据" address ask for a full check,
// and a CKDataInit notice asks for either or reloads a table. Every request
// runs on the main thread, one after another.
class QUOTESTORE_EXPORT TDataInitRolesDM {
public:
    // Made on the main thread.
    TDataInitRolesDM();
    // Ends the worker and waits for it.
    ~TDataInitRolesDM();
    TDataInitRolesDM(const TDataInitRolesDM&) = delete;
    TDataInitRolesDM& operator=(const TDataInitRolesDM&) = delete;

    // Queues a request (TInitRequestKind) and wakes the worker, starting it
    // on the first request.
    void PushNoticeToList(int kind);
    bool PumpNoticeFromList(int& kind);
    QStringList WaitingRequests() const;

    // The base initialisation: ReInitData of QuoteStore5.
    void RunBaseCsh();
    // The full initialisation check: rebuilds the quote objects when the
    // server's trading date differs from that of the local tables.
    void RunCshFun();
    // Waits on the main thread, its events flowing, until a base
    // initialisation has run or timeoutMs have passed (then logged). True
    // unless the wait itself failed.
    bool WaitBaseCshFinished(int timeoutMs);
    // A base initialisation has run.
    bool BaseDone() const;

    // CKDataInit: 0 asks for a full check, 1 reloads the trading days.
    void Notice_InitDataChange(int value);

private:
    // The worker, made on first use.
    TZorCshSrvThread& Worker();
    void RunRequest(int kind);
    // The rebuild of a full check, once the dates differ.
    void Rebuild();

    TInitRequests requests_;
    mutable std::mutex workerMutex_;
    std::unique_ptr<TZorCshSrvThread> worker_;
    std::unique_ptr<TNoticeRole> Notice_Init;  // CKDataInit
};

// The package's initialisation requests; made by InitDataInitRolesDM.
extern QUOTESTORE_EXPORT ZorPlugInterface::ServiceVariable<TDataInitRolesDM> DataInitRolesDM;
// Makes DataInitRolesDM when it does not exist; an error goes to the user's feedback.
QUOTESTORE_EXPORT void InitDataInitRolesDM();
// Frees the worker, DataInitRolesDM and the address item.
QUOTESTORE_EXPORT void FreeDataInitRolesDM();

// Lets the module's handshake reach the rest of the module: the server clock,
// the hidden window, the full initialisation check after a registration, the
// relation, account and QG downloads and the main indexes' minutes.
QUOTESTORE_EXPORT void ConnectHandshake(TQuoteStore& module);

// The data centre's part of a login: asks for the base initialisation and
// waits for it up to four minutes, pumping messages; a time-out is logged
// and the login goes on. Nothing without the data centre.
constexpr int LoginBaseInitPatienceMs = 240000;
QUOTESTORE_EXPORT void RunLoginBaseInit();

// The invisible address "初始化数据": entering it asks for a full check.
class QUOTESTORE_EXPORT TInitDataItem : public ZorPlugInterface::TAddressItem {
public:
    TInitDataItem();
    void EnterAddress(const QString& param) override;
    bool GetIsWorkState() override { return false; }
};

// Makes the address item and registers it with the host; UnInstallAddresss
// takes it back and frees it.
QUOTESTORE_EXPORT void InstallAddresss();
QUOTESTORE_EXPORT void UnInstallAddresss();

}  // namespace QuoteStore
