#pragma once

#include "dataserver_export.h"

#include "DataServer/HandlerRegistry.h"
#include "DataServer/MessageKey.h"
#include "DataServer/services/Classification.h"
#include "DataServer/services/StartupTables.h"

namespace dataserver {

class Market;
class MarketQuotes;
class Session;

// Service "SECUCODELIST_DIST", message 85007: the boards. The request is a
// table request (see startup::TableRequest). The reply: "ErrCode",
// "updateFlag" (UInt32, 1 whole list, 2 changes) and "UpBlockInfoList", per
// board, the classification's fixed rows first (see classification), then
// in the order of the market's boards, "MainTypeID" (UInt32, the kind),
// "SubTypeId" (UInt64), "OldSubId" (ASCII), "BlockCode" (ASCII, the board's
// own OldSubId for a board with an 888xxx index, else empty), "TypeName"
// (text) and "UpType" (UInt32, 1 add). The boards never change, so a change
// list is empty.
class DATASERVER_EXPORT BoardListService {
public:
    static MessageKey key() { return {startup::Service, 85007}; }

    // The market must outlive the service.
    explicit BoardListService(const Market& market) : market_(market) {}

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    const Market& market_;
};

// Service "SECUCODELIST_DIST", message 85009: which boards each security is
// in. The request is a table request. The reply: "ErrCode", "updateFlag" and
// "UpCodeList", per security that is in a board "CodeNum", "MarketType",
// "UpType" (UInt32, 1 add) and "UpBlockList", one entry per board with
// "SubTypeId" (UInt64): the fixed rows it is in, then its market boards; then
// per Hong Kong security in one of the other markets' boards (OtherBoards).
// Memberships never change, so a change list is empty.
class DATASERVER_EXPORT BoardMembershipService {
public:
    static MessageKey key() { return {startup::Service, 85009}; }

    // The quotes must outlive the service.
    explicit BoardMembershipService(const MarketQuotes& quotes);

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    const MarketQuotes& quotes_;
    classification::FixedMemberships fixedMemberships_;
};

// Service "SECUCODELIST_DIST", message 85017: the tree of board kinds the
// board lists hang from. The request carries "LastUpdateTime" (UInt32
// yyyymmdd or 0) and "ProID" (UInt32, the node whose subtree is asked for; 0
// the root). The reply is always the whole subtree, as the client rebuilds
// its copy from every reply: "ErrCode" and "BaseBlockInfoList", per node
// below ProID "PID" (UInt64, its parent), "ID" (UInt32) and "TypeName"
// (text): the classification's kinds hang from the root, each followed by its
// groups (among them 901 industry, 902 region, 903 concept and 905 new
// industry, under 900).
class DATASERVER_EXPORT BoardTreeService {
public:
    static MessageKey key() { return {startup::Service, 85017}; }

    // The market must outlive the service.
    explicit BoardTreeService(const Market& market) : market_(market) {}

    qpl::TDFieldSet handle(Session& session, Request& request) const;

private:
    const Market& market_;
};

}  // namespace dataserver
