#pragma once

// The level-2 module's data roles: one per server message, in the module's
// order. Areas attach their reply handlers by these names (TDataRoles::Attach).

#include "L2QuoteStore_export.h"

#include "QuoteStore/wire/DataRoles.h"

#include <span>

namespace L2QuoteStore {

// How a role's parameter text becomes its request (see L2ParamForms.h).
enum class TParamForm {
    Codes,        // "CommandType|codes" under the role's sequence name
    Ticks,        // "CommandType|DataNum|codes"
    BigDeals,     // "DataNum|codes"
    DealList,     // "codes"
    Command,      // "CommandType"
    Ranking,      // "CommandType|MarketType"
    SortPage,     // "CommandType|ColID|PID|CID|FromPos|CurStockCount|UpDown"
    MinuteSpan,   // "BeginTime|EndTime|codes"
    ShortLine,    // "CommandType|OrderType,ProductType"
    Init,         // "CommandType", with the record date: the module's own
    HistorySpan,  // "BeginDate|EndDate|codes"
    HistoryDays,  // "BaseDate|NoOfDays|codes"
};

struct TL2RoleDef {
    QuoteStore::TDataRoleDef role;
    TParamForm form;
    const char* sequence = "L2_SECUCODESEQ";  // the code sequence of the form Codes
};

// The 60 level-2 roles and the definitions TDataRoles is made from, in the same order.
L2QUOTESTORE_EXPORT std::span<const TL2RoleDef> L2RoleTable();
L2QUOTESTORE_EXPORT std::span<const QuoteStore::TDataRoleDef> L2RoleDefs();

// The level-2 role that subscribes to the servers' daily initialisation.
inline constexpr char InitRole[] = "QPL_RequestInit";

// Gives the initialisation role, among roles made from L2RoleDefs, its own
// component name "ReqQPLHqInit".
L2QUOTESTORE_EXPORT void NameInitRole(QuoteStore::TDataRoles& roles);

}  // namespace L2QuoteStore
