/*
 * Stores the server's boards, the securities that belong to them and the board kinds in the user
 * database. Each save runs in one transaction: it loads the stored rows, builds the wanted ones in
 * memory and saves these over the stored. Membership rows carry the row number of their board, so
 * a board list that changes anything also has the memberships rewritten in the same transaction.
 * The board list and membership saves share a mutex, since each works from rows it has read
 * before.
 */
#include "QuoteStore/handshake/detail/BoardTables.h"

#include "QuoteStore/handshake/detail/MembershipRows.h"
#include "ZorPlugInterface/database/TableRows.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace QuoteStore {

namespace {

using ZorPlugInterface::TTableRows;

using classlib::FieldType;

// The board the data centre keeps for itself: a full membership list leaves it alone.
const QString LocalBoard = QStringLiteral("1306");

// Other code here reads these rows by position: 0 is XH, 1 MAINTYPEID and 2 SUBTYPEID. BoardRow
// must fill the columns in the same order.
TTableRows BoardRows()
{
    return TTableRows(QStringLiteral("MAINCODETYPELIST"),
                      {{QStringLiteral("XH"), FieldType::Integer},
                       {QStringLiteral("MAINTYPEID"), FieldType::String},
                       {QStringLiteral("SUBTYPEID"), FieldType::String},
                       {QStringLiteral("OLDSUBID"), FieldType::String},
                       {QStringLiteral("BLOCKCODE"), FieldType::String},
                       {QStringLiteral("TYPENAME"), FieldType::String}},
                      1);
}

QVariantList BoardRow(int xh, const TMainCodeType& board)
{
    return {xh, board.MainTypeID, board.SubTypeId, board.OldSubId, board.BlockCode, board.TypeName};
}

TTableRows BoardKindRows()
{
    return TTableRows(QStringLiteral("MAINCODETYPE"),
                      {{QStringLiteral("XH"), FieldType::Integer},
                       {QStringLiteral("MAINTYPEID"), FieldType::String},
                       {QStringLiteral("SUBTYPEID"), FieldType::String},
                       {QStringLiteral("TYPENAME"), FieldType::String}},
                      1);
}

// Runs work in a transaction of its own on a free connection of the user
// database: committed when it ends, rolled back when it throws.
template <typename Work>
void InOwnTransaction(Work&& work)
{
    const auto users = ZorPlugInterface::UserDataServices.get();
    if (!users)
        throw std::runtime_error("no user database");
    const auto session = users->GetFreeDataProc();
    if (!session)
        throw std::runtime_error("no free connection to the user database");
    try {
        // Inside the try: a start that fails still hands the connection back.
        session->StartTran();
        work(*session);
        // A commit that throws is still inside the try and is rolled back as well. The exception
        // then goes on to the caller, so a failed save does not pass for a finished one.
        session->CommitTran();
    } catch (...) {
        session->RollbackTran();
        throw;
    }
}

// The boards of each security, by code number text.
using TMembers = QHash<QString, QSet<QString>>;

// With localBoardOnly the result holds just the memberships in LocalBoard. A full list starts from
// these, and all others have to come from the reply.
TMembers MembersOf(const TStoredMemberships& rows, bool localBoardOnly)
{
    TMembers members;
    rows.ForEach([&](const QVariantList& row) {
        const QString board = row[2].toString();
        if (!localBoardOnly || board == LocalBoard)
            members[row[1].toString()].insert(board);
    });
    return members;
}

void AddBoards(TMembers& members, const TRelatedCode& code)
{
    // The entry is created even when the code names no boards, so a security can be present with
    // an empty set.
    QSet<QString>& boards = members[QString::number(code.CodeNum)];
    for (const QString& board : code.SubTypeIds)
        boards.insert(board);
}

// For a security in boards A and B, Add with C gives A, B and C, Change with C leaves only C, and
// Delete removes the security with all its boards. Other values of UpType change nothing.
void ApplyChange(TMembers& members, const TRelatedCode& code)
{
    switch (static_cast<TUpType>(code.UpType)) {
    case TUpType::Add:
        AddBoards(members, code);
        break;
    case TUpType::Change:
        members.remove(QString::number(code.CodeNum));
        AddBoards(members, code);
        break;
    case TUpType::Delete:
        members.remove(QString::number(code.CodeNum));
        break;
    }
}

// The board ids of the board table.
QSet<QString> BoardIds(const TTableRows& boards)
{
    QSet<QString> ids;
    boards.ForEach([&](const QVariantList& row) { ids.insert(row[2].toString()); });
    return ids;
}

// The row numbers the local board's memberships are stored under, by code number text.
QHash<QString, int> LocalNumbers(const TStoredMemberships& memberships)
{
    QHash<QString, int> numbers;
    memberships.ForEach([&](const QVariantList& row) {
        if (row[2].toString() == LocalBoard)
            numbers.insert(row[1].toString(), row[0].toInt());
    });
    return numbers;
}

// The row number of every board the memberships name: a listed board's own,
// and for a board the board table does not list (yet), one of its own after
// the highest row and after taken, so that no two boards ever share a number.
QHash<QString, int> BoardNumbers(const TTableRows& boards, const TMembers& members, int taken)
{
    QHash<QString, int> numbers;
    // With a highest listed row of 12 and taken 15, the unlisted boards X and Y get 16 and 17.
    int highest = taken;
    boards.ForEach([&](const QVariantList& row) {
        numbers.insert(row[2].toString(), row[0].toInt());
        highest = std::max(highest, row[0].toInt());
    });
    QSet<QString> unlisted;
    for (const QSet<QString>& ofCode : members) {
        for (const QString& board : ofCode) {
            if (!numbers.contains(board))
                unlisted.insert(board);
        }
    }
    QStringList ordered(unlisted.cbegin(), unlisted.cend());
    // The set has no fixed order; sorting gives the same boards the same numbers each time.
    ordered.sort();
    for (const QString& board : ordered)
        numbers.insert(board, ++highest);
    return numbers;
}

// Every membership under its board's number, those of the local board under localNumbers where they have one.
TWantedMemberships WantedMemberships(const TMembers& members, const QHash<QString, int>& numbers,
                                     const QHash<QString, int>& localNumbers)
{
    TWantedMemberships wanted;
    for (auto code = members.cbegin(); code != members.cend(); ++code) {
        std::vector<TWantedBoard> boards;
        boards.reserve(static_cast<std::size_t>(code.value().size()));
        for (const QString& board : code.value()) {
            // A security that is new in the local board has no stored number and takes the board's
            // general one. The numbers were built from these same members, so each board is found
            // in them.
            const int xh = board == LocalBoard ? localNumbers.value(code.key(), numbers.value(board)) : numbers.value(board);
            boards.push_back({xh, board});
        }
        wanted.Put(code.key(), std::move(boards));
    }
    return wanted;
}

}  // namespace

void TBoardTables::SaveBoardList(const TBoardListReply& reply)
{
    const bool full = reply.UpdateFlag == FullListFlag;
    // Taken literally, an empty full list would clear the table and the memberships of its boards.
    // An empty list of changes goes on and leaves the rows as they are.
    if (full && reply.Boards.empty()) {
        ZorPlugInterface::WriteDebug(QStringLiteral("板块表全表为空,本地板块表不变"));
        return;
    }
    std::lock_guard lock(mutex_);
    InOwnTransaction([&](ZorPlugInterface::IDatabaseStatements& db) {
        TTableRows stored = BoardRows();
        stored.Load(db);
        // A full list starts from no rows, a list of changes from a copy of the stored ones. The
        // stored rows stay untouched, because the save and the search for deleted boards compare
        // against them.
        TTableRows wanted = full ? BoardRows() : stored;
        if (full) {
            // Rows are numbered from 1 in the order of the reply, so a board may get another
            // number than before; the memberships are rewritten below for that reason.
            int xh = 0;
            for (const TMainCodeType& board : reply.Boards)
                wanted.Put(BoardRow(++xh, board));
        } else {
            QHash<QString, int> numbers;
            int highest = 0;
            stored.ForEach([&](const QVariantList& row) {
                // The separator keeps pairs apart that would join to the same text, such as "1"
                // with "23" and "12" with "3".
                numbers.insert(row[1].toString() + u'|' + row[2].toString(), row[0].toInt());
                highest = std::max(highest, row[0].toInt());
            });
            for (const TMainCodeType& board : reply.Boards) {
                const QString key = board.MainTypeID + u'|' + board.SubTypeId;
                const auto type = static_cast<TUpType>(board.UpType);
                if (type == TUpType::Add || type == TUpType::Change) {
                    // A board already stored keeps its number for Add as well as for Change. With
                    // a highest row of 40 a new one gets 41, and entering it in numbers lets a
                    // later entry of the same reply find it.
                    const int xh = numbers.contains(key) ? numbers.value(key) : ++highest;
                    numbers.insert(key, xh);
                    wanted.Put(BoardRow(xh, board));
                } else if (type == TUpType::Delete && numbers.contains(key)) {
                    // Taking the key out means that a later Add of the same board in this reply
                    // counts as new. Its old number is not given out again there, since highest
                    // does not go down.
                    wanted.Remove({numbers.take(key)});
                }
            }
        }
        // Memberships follow their boards' row numbers; those of a deleted board go with it.
        if (wanted.SaveOver(db, stored) > 0)
            WriteMemberships(db, nullptr, BoardIds(stored) - BoardIds(wanted));
    });
}

void TBoardTables::SaveMemberships(const TMembershipReply& reply)
{
    if (reply.UpdateFlag == FullListFlag && reply.Codes.empty()) {
        ZorPlugInterface::WriteDebug(QStringLiteral("板块成份表全表为空,本地成份表不变"));
        return;
    }
    // An empty list of changes needs no transaction.
    if (reply.Codes.empty())
        return;
    std::lock_guard lock(mutex_);
    InOwnTransaction([&](ZorPlugInterface::IDatabaseStatements& db) { WriteMemberships(db, &reply, {}); });
}

// The caller must hold mutex_ and have a transaction open on db. Without a reply the memberships
// stay as stored, apart from those of deletedBoards, and are only given the current row numbers.
void TBoardTables::WriteMemberships(ZorPlugInterface::IDatabaseStatements& db, const TMembershipReply* reply,
                                   const QSet<QString>& deletedBoards)
{
    TStoredMemberships stored;
    stored.Load(db);
    const bool full = reply && reply->UpdateFlag == FullListFlag;
    // For a full reply only the local board's memberships survive from the stored rows; for
    // changes all of them are the starting point.
    TMembers members = MembersOf(stored, full);
    if (reply) {
        for (const TRelatedCode& code : reply->Codes) {
            if (full)
                AddBoards(members, code);
            else
                ApplyChange(members, code);
        }
    }
    // The local board is taken out of the deleted ones first: with B and 1306 deleted, a security
    // in A, B and 1306 stays in A and 1306.
    for (QSet<QString>& boards : members)
        boards -= deletedBoards - QSet<QString>{LocalBoard};

    // The local board's memberships keep the numbers they were stored under.
    const QHash<QString, int> localNumbers = LocalNumbers(stored);
    TTableRows boards = BoardRows();
    // Read through the same connection after SaveBoardList has saved its rows, so the new numbers
    // are seen before the commit.
    boards.Load(db);
    // The highest stored local number is passed as taken, so that a board not listed yet cannot
    // get a number the local memberships already use.
    const QHash<QString, int> numbers =
        BoardNumbers(boards, members, localNumbers.isEmpty() ? 0 : *std::max_element(localNumbers.cbegin(), localNumbers.cend()));
    const TWantedMemberships wanted = WantedMemberships(members, numbers, localNumbers);
    stored.SaveOver(db, wanted);
}

// The kinds replace the whole table and are numbered from 1 in the given order. No other table
// here takes its numbers from them, so no memberships have to follow.
void TBoardTables::SaveBoardKinds(const std::vector<TBoardKind>& kinds)
{
    if (kinds.empty()) {
        ZorPlugInterface::WriteDebug(QStringLiteral("板块分类为空,本地板块分类不变"));
        return;
    }
    InOwnTransaction([&](ZorPlugInterface::IDatabaseStatements& db) {
        TTableRows stored = BoardKindRows();
        stored.Load(db);
        TTableRows wanted = BoardKindRows();
        int xh = 0;
        for (const TBoardKind& kind : kinds)
            wanted.Put({++xh, kind.MainTypeID, kind.SubTypeId, kind.TypeName});
        wanted.SaveOver(db, stored);
    });
}

// Gives 0 without a user database, and also when the query answers with a negative number.
int TBoardTables::BoardKindCount()
{
    const auto users = ZorPlugInterface::UserDataServices.get();
    return users ? std::max(0, users->GetSQLIntegerValue(QStringLiteral("select count(XH) from MAINCODETYPE"))) : 0;
}

}  // namespace QuoteStore
