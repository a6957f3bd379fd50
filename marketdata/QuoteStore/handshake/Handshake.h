#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/handshake/detail/BoardTables.h"
#include "QuoteStore/handshake/detail/HandshakeReplies.h"
#include "QuoteStore/handshake/detail/RegistrationState.h"
#include "QuoteStore/wire/DataRoles.h"

#include "qpl/FieldSet.h"

#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace QuoteStore {

class TQuoteStore;
class TNoticeRole;

// The messages of the module's hidden window that the handshake sends.
inline constexpr int MsgInitFinished = 1124;  // splash shown, login restored
inline constexpr int MsgInitStarted = 1125;   // login suspended
inline constexpr int MsgCloseSplash = 1134;

// What the handshake asks of the module's other parts; a hook left empty does nothing.
struct THandshakeHooks {
    std::function<void(std::uint64_t)> SetServerDateTime;  // the server's clock, yyyymmddhhnnss
    std::function<void(int)> ModuleMessage;                // a message of the hidden window
    std::function<void()> InitCheck;                       // the full initialisation check
    std::function<void()> DownloadStockRelations;          // the code-relation file
    std::function<void()> DownloadAccountFiles;            // the account and QG files
    std::function<void()> InitIndexMinData;
};

// The start-up handshake with the quote servers: the server's clock, the
// subscription to their daily initialisation, the requests of the code
// tables and their registration, and the retry of an initialisation whose
// tables do not match the server's trading day.
//
// Replies arrive on the framework's threads: the table replies share one
// reply thread, so they are handled one after the other, in order.
class QUOTESTORE_EXPORT THandshake {
public:
    explicit THandshake(TQuoteStore& store);
    ~THandshake();
    THandshake(const THandshake&) = delete;
    THandshake& operator=(const THandshake&) = delete;

    // No reply, download or change-notice event of the feed runs from here
    // on (the module calls it before any of its members goes).
    void StopEvents();

    // Whether the change notices (login end, tables to fetch, servers'
    // re-initialisation) reach the handshake; a module that another has
    // replaced as the data centre hears none until it is put back.
    void SetNoticesActive(bool active);
    bool NoticesActive() const;

    // May be called while replies arrive: each handler uses the hooks set when it starts.
    void SetHooks(THandshakeHooks hooks);

    void RequestServerDateTime();
    // Subscribes to the initialisation publications, unless the host is closing.
    void TimeRequestQplInit();
    // Requests the code tables anew (the six table requests).
    void RegistData();
    // After a full initialisation check: retries in a minute while the local
    // tables are not those of the server's trading day, else closes the splash.
    void ChkAndCloseCshForm();
    bool SendInitNotice() { return registration_.SendInitNotice(); }

    bool IsCsh() const { return isCsh_; }
    void SetIsCsh(bool value) { isCsh_ = value; }
    int ServerTradeDate() const { return serverTradeDate_; }
    // A retry of the initialisation is scheduled (readable from any thread).
    bool RetryPending() const { return retryPending_; }
    const TCodeRegistration& Registration() const { return registration_; }

    // Reply handlers, by role.
    void OnServerDateTime(const qpl::TDMessage& reply);
    void OnInitPublication(const qpl::TDMessage& publication);
    void OnCodeList(const qpl::TDMessage& reply);
    void OnPrevCloses(const qpl::TDMessage& reply);
    void OnBoardList(const qpl::TDMessage& reply);
    void OnMemberships(const qpl::TDMessage& reply);
    void OnBoardKinds(const qpl::TDMessage& reply);

    // Parameter handlers: the subscription's command and the date of the
    // local tables; a table request's date (20120101 for a text that is no
    // date); the board-kind request's date.
    static void InitParams(qpl::TDMessage& msg, const QString& params, int recDate);
    // The subscription's fields alone: "CommandType" (0 for a text that is no
    // number) and "RecDate" (0 for a negative date).
    static void AddInitRequestFields(qpl::TDMessage& msg, const QString& params, int recDate);
    static void TableParams(qpl::TDMessage& msg, const QString& params);
    static void BoardKindParams(qpl::TDMessage& msg, const QString& params);

    // The date of the local code tables (CODEINFOTABLE); 0 without one.
    static int LastInitDate();

private:
    void AttachHandlers();
    void MakeNoticeRoles();
    TMarketTypeOf MarketTypes() const;
    std::shared_ptr<const THandshakeHooks> Hooks() const;
    // Calls a hook when it is set.
    template <typename Hook, typename... Args>
    void Call(Hook THandshakeHooks::*hook, Args&&... args) const;

    TQuoteStore& store_;
    mutable std::mutex hooksMutex_;
    std::shared_ptr<const THandshakeHooks> hooks_;
    std::atomic<bool> isCsh_ = false;
    std::atomic<int> serverTradeDate_ = 0;
    TCodeRegistration registration_;
    TBoardTables boards_;
    QTimer retryTimer_;  // used on its own thread only
    std::atomic<bool> retryPending_ = false;
    std::vector<std::unique_ptr<TNoticeRole>> noticeRoles_;
    TDataRoles roles_;  // last: goes first
};

}  // namespace QuoteStore
