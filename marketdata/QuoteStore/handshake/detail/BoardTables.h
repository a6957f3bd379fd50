#pragma once

#include "QuoteStore_export.h"

#include "QuoteStore/handshake/detail/RegistrationRecords.h"

#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QSet>
#include <QString>

#include <mutex>
#include <vector>

// The board tables of the user database: the boards (MAINCODETYPELIST), the
// securities of each board (CODETYPEDETAILLIST) and the tree of board kinds
// (MAINCODETYPE). Each reply is written in one transaction of its own, so
// that a failure leaves the tables as they were.
//
// A membership row carries the number (XH) of its board's row and the code
// number of its security. Memberships are held by board id and code number;
// the numbers are given only when they are written: a membership of a board
// the board table does not list (yet) gets a number after the highest row,
// and a board list that numbers the boards anew renumbers their memberships.
namespace QuoteStore {

class QUOTESTORE_EXPORT TBoardTables {
public:
    // The board list: the whole table (replaced; an empty list changes
    // nothing) or changes (UpType 1 and 3 write a board, a new one numbered
    // after the highest row, 2 deletes it with its memberships).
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
    // Applies reply (if any) to the stored memberships, drops those of the
    // deleted boards and writes them under their boards' current numbers.
    static void WriteMemberships(ZorPlugInterface::IDatabaseStatements& db, const TMembershipReply* reply,
                                 const QSet<QString>& deletedBoards);

    // One board or membership reply at a time.
    std::mutex mutex_;
};

}  // namespace QuoteStore
