#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/handshake/RegistrationRecords.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <mutex>
#include <optional>
#include <vector>

// The board tables of the user database: the boards (MAINCODETYPELIST), the
// securities of each board (CODETYPEDETAILLIST) and the tree of board kinds
// (MAINCODETYPE). Each reply is written in one transaction of its own, so
// that a failure leaves the tables as they were.
//
// A membership row carries the number (XH) of its board's row and the code
// number of its security. Memberships of a board the board table does not
// hold yet wait for the next board list.
namespace QuoteStore {

class QUOTESTORE_EXPORT TBoardTables {
public:
    // The board list: the whole table (replaced; an empty list changes
    // nothing) or changes (UpType 1 and 3 write a board, a new one numbered
    // after the highest row, 2 deletes it).
    void SaveBoardList(const TBoardListReply& reply);
    // The memberships: the whole table but board 1306 (replaced; an empty
    // list changes nothing) or changes by security (UpType 1 adds its
    // boards, 2 deletes its memberships, 3 does both).
    void SaveMemberships(const TMembershipReply& reply);
    // Replaces the tree of board kinds; an empty tree changes nothing.
    void SaveBoardKinds(const std::vector<TBoardKind>& kinds);
    // The number of board kinds held (0 for an empty or unreadable table).
    static int BoardKindCount();

private:
    void WriteMemberships(ZorPlugInterface::IDatabaseStatements& db, const TMembershipReply* reply);

    std::mutex mutex_;
    // A membership reply that named boards the table lacked.
    std::optional<TMembershipReply> waiting_;
};

}  // namespace QuoteStore
