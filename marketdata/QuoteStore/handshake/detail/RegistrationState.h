#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/handshake/detail/RegistrationRecords.h"

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// The registration of the day's code tables. The code-list and the
// previous-close replies each hand in their half; once both are in, one
// transaction of the user database writes the securities, their previous
// closes and, when both were saved, the date of the tables.
//
// idle --Reset--> requested --both halves in--> registered (or rolled back) --> idle
namespace QuoteStore {

class QUOTESTORE_EXPORT TCodeRegistration {
public:
    // moduleLock is held throughout a registration's transaction, so that a
    // rebuild of the quote objects never sees half-written tables; registered
    // runs after a committed registration (the full initialisation check),
    // with no lock held.
    TCodeRegistration(std::recursive_mutex& moduleLock, std::function<void()> registered);

    // The tables were requested anew: both halves are awaited again.
    void Reset();
    // A code-list reply; nothing for one that failed or could not be read.
    // Whatever an earlier reply held is dropped.
    void CodeListArrived(std::optional<TCodeListReply> reply);
    // A previous-close reply: the rows, or nothing for one that failed, could
    // not be read or held no list.
    void PrevClosesArrived(std::optional<std::vector<TPrevCloseRow>> rows);

    // Registers when both halves are in; true when a registration committed.
    bool SendInitNotice();

    struct TState {
        bool CodeListReady = false;
        bool CodeDataReady = false;
        int CodeUpdateKind = 0;
        bool CodeListSaved = false;
        bool CodeDataSaved = false;
    };
    TState State() const;

private:
    struct TSaved {
        bool CodeList = false;
        bool CodeData = false;
    };
    // The registration's transaction; nothing when it rolled back.
    std::optional<TSaved> Register(int updateKind, const TCodeListReply& codeList,
                                   const std::optional<std::vector<TPrevCloseRow>>& prevCloses);
    void Finish();

    std::recursive_mutex& moduleLock_;
    std::function<void()> registered_;

    // Guards the state and the halves only, never held during a registration.
    mutable std::mutex mutex_;
    TState state_;
    TCodeListReply codeList_;
    std::optional<std::vector<TPrevCloseRow>> prevCloses_;
};

}  // namespace QuoteStore
