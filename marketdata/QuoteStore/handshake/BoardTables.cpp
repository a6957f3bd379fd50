#include "QuoteStore/handshake/BoardTables.h"

#include "QuoteStore/handshake/TableRows.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace QuoteStore {

namespace {

using classlib::FieldType;

// The board the data centre keeps for itself: a full membership list leaves it alone.
const QString LocalBoard = QStringLiteral("1306");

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

TTableRows MembershipRows()
{
    return TTableRows(QStringLiteral("CODETYPEDETAILLIST"),
                      {{QStringLiteral("XH"), FieldType::Integer},
                       {QStringLiteral("CCODENUM"), FieldType::String},
                       {QStringLiteral("SUBTYPEID"), FieldType::String}},
                      2);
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
    session->StartTran();
    try {
        work(*session);
        session->CommitTran();
    } catch (...) {
        session->RollbackTran();
        throw;
    }
}

// The boards of each security, by code number text: each board's row number
// as stored, -1 for a membership not yet stored.
using TMembers = QHash<QString, QHash<QString, int>>;

TMembers MembersOf(const TTableRows& rows, bool localBoardOnly)
{
    TMembers members;
    rows.ForEach([&](const QVariantList& row) {
        const QString board = row[2].toString();
        if (!localBoardOnly || board == LocalBoard)
            members[row[1].toString()].insert(board, row[0].toInt());
    });
    return members;
}

void AddBoards(TMembers& members, const TRelatedCode& code)
{
    QHash<QString, int>& boards = members[QString::number(code.CodeNum)];
    for (const QString& board : code.SubTypeIds) {
        if (!boards.contains(board))
            boards.insert(board, -1);
    }
}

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

}  // namespace

void TBoardTables::SaveBoardList(const TBoardListReply& reply)
{
    const bool full = reply.UpdateFlag == FullListFlag;
    if (full && reply.Boards.empty()) {
        ZorPlugInterface::WriteDebug(QStringLiteral("板块表全表为空,本地板块表不变"));
        return;
    }
    std::lock_guard lock(mutex_);
    InOwnTransaction([&](ZorPlugInterface::IDatabaseStatements& db) {
        TTableRows stored = BoardRows();
        stored.Load(db);
        TTableRows wanted = full ? BoardRows() : stored;
        if (full) {
            int xh = 0;
            for (const TMainCodeType& board : reply.Boards)
                wanted.Put(BoardRow(++xh, board));
        } else {
            QHash<QString, int> numbers;
            int highest = 0;
            stored.ForEach([&](const QVariantList& row) {
                numbers.insert(row[1].toString() + u'|' + row[2].toString(), row[0].toInt());
                highest = std::max(highest, row[0].toInt());
            });
            for (const TMainCodeType& board : reply.Boards) {
                const QString key = board.MainTypeID + u'|' + board.SubTypeId;
                const auto type = static_cast<TUpType>(board.UpType);
                if (type == TUpType::Add || type == TUpType::Change) {
                    const int xh = numbers.contains(key) ? numbers.value(key) : ++highest;
                    numbers.insert(key, xh);
                    wanted.Put(BoardRow(xh, board));
                } else if (type == TUpType::Delete && numbers.contains(key)) {
                    wanted.Remove({numbers.take(key)});
                }
            }
        }
        // Memberships follow their boards' row numbers.
        if (wanted.SaveOver(db, stored) > 0 || waiting_)
            WriteMemberships(db, waiting_ ? &*waiting_ : nullptr);
    });
}

void TBoardTables::SaveMemberships(const TMembershipReply& reply)
{
    if (reply.UpdateFlag == FullListFlag && reply.Codes.empty()) {
        ZorPlugInterface::WriteDebug(QStringLiteral("板块成份表全表为空,本地成份表不变"));
        return;
    }
    std::lock_guard lock(mutex_);
    if (reply.Codes.empty() && !waiting_)
        return;
    InOwnTransaction([&](ZorPlugInterface::IDatabaseStatements& db) { WriteMemberships(db, &reply); });
}

void TBoardTables::WriteMemberships(ZorPlugInterface::IDatabaseStatements& db, const TMembershipReply* reply)
{
    TTableRows boards = BoardRows();
    boards.Load(db);
    QHash<QString, int> numbers;
    boards.ForEach([&](const QVariantList& row) { numbers.insert(row[2].toString(), row[0].toInt()); });

    TTableRows stored = MembershipRows();
    stored.Load(db);
    const bool full = reply && reply->UpdateFlag == FullListFlag;
    TMembers members = MembersOf(stored, full);
    if (reply) {
        for (const TRelatedCode& code : reply->Codes) {
            if (full)
                AddBoards(members, code);
            else
                ApplyChange(members, code);
        }
    }

    TTableRows wanted = MembershipRows();
    int unknown = 0;
    for (auto code = members.cbegin(); code != members.cend(); ++code) {
        for (auto board = code.value().cbegin(); board != code.value().cend(); ++board) {
            const int xh = numbers.value(board.key(), board.value());
            if (xh < 0)
                ++unknown;
            else
                wanted.Put({xh, code.key(), board.key()});
        }
    }
    wanted.SaveOver(db, stored);
    if (unknown > 0 && reply) {
        ZorPlugInterface::WriteDebug(QStringLiteral("板块成份: %1 条所属板块尚未登记,待板块表更新后写入").arg(unknown));
        waiting_ = *reply;
    } else {
        waiting_.reset();
    }
}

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

int TBoardTables::BoardKindCount()
{
    const auto users = ZorPlugInterface::UserDataServices.get();
    return users ? std::max(0, users->GetSQLIntegerValue(QStringLiteral("select count(XH) from MAINCODETYPE"))) : 0;
}

}  // namespace QuoteStore
