/*
 * Holds the fixed table that ties each level-2 role to its server message and to the form of its
 * parameter text. L2RoleTable exposes the full rows, from which ParamHandlerOf takes the form and
 * sequence name, and L2RoleDefs exposes the bare role definitions for building TDataRoles. Both
 * keep the table's order. NameInitRole then adjusts one role after those roles have been made.
 */
#include "L2QuoteStore/wire/L2DataRoles.h"

#include <vector>

namespace L2QuoteStore {

namespace {

using QuoteStore::TDataRoleDef;

// File lists of the roles, with two names joined by a bar where a role needs both. Several
// constants differ only in letter case, as in "L2_DIST.xml", "L2_Dist.xml" and "L2_DIST.XML". Each
// row keeps its own spelling, so folding them into one constant would change the text that
// TDataRoles receives for some roles.
constexpr char L2Share[] = "L2_DIST.xml|Dist_Share.xml";
constexpr char L2ShareMixed[] = "L2_Dist.xml|Dist_Share.xml";
constexpr char L2ShareUpper[] = "L2_DIST.XML|Dist_Share.xml";
constexpr char L2Only[] = "L2_DIST.xml";
constexpr char L2OnlyMixed[] = "L2_Dist.xml";
constexpr char DdeShare[] = "DDE_DIST.xml|Dist_Share.xml";
constexpr char DdeSortShare[] = "DDESORT_DIST.xml|Dist_Share.xml";
constexpr char BigOrderShare[] = "BigOrderAnalysis_Dist.xml|Dist_Share.xml";
constexpr char HisData[] = "HISDATA_DIST.xml";
constexpr char HisDataMixed[] = "HisData_Dist.xml";

// Shanghai and Shenzhen variants of the same source. Many messages exist under both with the same
// number: 61005 is QPL_HQ_DEALL2 under SH and QPL_SZHQ_DEALL2 under SZ. The number alone therefore
// does not identify a role.
constexpr char SH[] = "L2_SH_DIST";
constexpr char SZ[] = "L2_SZ_DIST";
constexpr char DdeSH[] = "DDE_SH_DIST";
constexpr char DdeSZ[] = "DDE_SZ_DIST";
// Sources of the history roles, whose forms are HistorySpan and HistoryDays. Those forms write
// their codes under a sequence name fixed in ParamHandlerOf, so their rows give none.
constexpr char HisSH[] = "HISDATA_SH_L2_DIST";
constexpr char HisSZ[] = "HISDATA_SZ_L2_DIST";

// Each row holds the role definition, the parameter form and, where needed, a sequence name. The
// name matters for Codes alone, and a row that omits it gets "L2_SECUCODESEQ"; the DDE and
// big-order rows of that form must therefore name their own. A role's prefix does not settle its
// source: QPL_HQ_ORDERDATABUY uses SZ. Two rows may even share source and number, as the two
// previous-name roles do with 61034, and differ in role and message name. The senders and reply
// handlers refer to roles by these exact names.
const TL2RoleDef Roles[] = {
    {{"QPL_HQ_ORDERDATABUY", SZ, 61037, "SUB_HQ_ORDERDATABUY", L2Share}, TParamForm::Codes},
    {{"QPL_HQ_ORDERDATASELL", SZ, 61039, "SUB_HQ_ORDERDATASELL", L2Share}, TParamForm::Codes},
    {{"QPL_SZ_HQ_STOCKPRENAME", SZ, 61034, "SUB_SZ_HQ_STOCKPRENAME", L2Share}, TParamForm::Codes},
    {{"QPL_HQ_ORDERDATACXL", SZ, 61041, "SUB_HQ_ORDERDATACXL", L2Share}, TParamForm::Codes},
    {{"QPL_HQ_L2DDEDATA", "DDESORT_DIST", 62016, "SUB_HQ_L2DDEADDDATA", DdeSortShare}, TParamForm::SortPage},
    {{"QPL_HQ_L2DDEDATATYPE", "DDESORT_DIST", 62014, "SUB_HQ_L2DDEADDDATATYPE", DdeSortShare}, TParamForm::Codes, "DDE_SECUCODESEQ"},
    {{"QPL_HQ_SHORTTRVL2EX", "VL_DIST", 61043, "SUB_HQ_SHORTTRVL2EX", "ShortTrv_Dist.xml"}, TParamForm::ShortLine},
    {{"QPL_HQ_SORTL2", SH, 61013, "SUB_HQ_SORTL2", L2ShareMixed}, TParamForm::Ranking},
    {{"QPL_HQ_DEALL2", SH, 61005, "SUB_HQ_DEALL2", L2ShareMixed}, TParamForm::Ticks},
    {{"QPL_HQ_BIGDEALL2", SH, 61007, "REQ_HQ_BIGDEALL2", L2OnlyMixed}, TParamForm::BigDeals},
    {{"QPL_HQ_L2DealEx", SH, 61009, "REQ_HQ_DEALL2EX", L2OnlyMixed}, TParamForm::DealList},
    {{"QPL_HQ_LEAVEORDERL2", SH, 61011, "SUB_HQ_LEAVEORDERL2", L2ShareUpper}, TParamForm::Command},
    {{"QPL_HQ_ORDERQUEUELB2", SH, 61046, "SUB_HQ_ORDERQUEUELB2", L2Share}, TParamForm::Codes},
    {{"QPL_HQ_ORDERQUEUELS2", SH, 61048, "SUB_HQ_ORDERQUEUELS2", L2Share}, TParamForm::Codes},
    {{"QPL_HQ_ORDERQUEUELBIGB2", SH, 61018, "SUB_HQ_ORDERQUEUELBIGB2", L2Share}, TParamForm::Codes},
    {{"QPL_HQ_ORDERQUEUELBIGS2", SH, 61020, "SUB_HQ_ORDERQUEUELBIGS2", L2Share}, TParamForm::Codes},
    {{InitRole, "HQINIT_DIST", 72001, "SUB_HQINIT", "HQInit_Dist.xml"}, TParamForm::Init},
    {{"QPL_HQ_DDERSTATL2", DdeSH, 62004, "SUB_HQ_DDERSTATL2", DdeShare}, TParamForm::Codes, "DDE_SECUCODESEQ"},
    {{"QPL_HQ_DDEL2", HisSH, 65005, "REQ_HQ_DDEL2", HisDataMixed}, TParamForm::HistorySpan},
    {{"QPL_HQ_DISPERSEHOLDStatL2", DdeSH, 62010, "SUB_HQ_DISPERSEHOLDStatL2", DdeShare}, TParamForm::Codes, "DDE_SECUCODESEQ"},
    {{"QPL_HQ_MAINHOLDSTATL2", DdeSH, 62012, "SUB_HQ_MAINHOLDSTATL2", DdeShare}, TParamForm::Codes, "DDE_SECUCODESEQ"},
    {{"QPL_HQ_L2Now", SH, 61002, "SUB_HQ_NOWL2", L2ShareMixed}, TParamForm::Codes},
    {{"QPL_HQ_INDEXNOWL2", SH, 61026, "SUB_HQ_INDEXNOWL2", L2OnlyMixed}, TParamForm::Codes},
    {{"QPL_HQ_OREDERSTATL2", SH, 61015, "SUB_HQ_OREDERSTATL2", L2ShareMixed}, TParamForm::Codes},
    {{"QPL_HQ_DISPERSEHOLDL2", HisSH, 65001, "REQ_HQ_DISPERSEHOLDL2", HisData}, TParamForm::HistorySpan},
    {{"QPL_HQ_MAINHOLDL2", HisSH, 65003, "REQ_HQ_MAINHOLDL2", HisData}, TParamForm::HistorySpan},
    {{"QPL_HQ_BigSort", "BOA_DIST", 63002, "SUB_HQ_L2SectorQuotesBigOrderAnalysis", BigOrderShare}, TParamForm::SortPage},
    {{"QPL_HQ_BigNow", "BOA_DIST", 63004, "SUB_HQ_L2SectorQuotesBigOrderAnalysisType", BigOrderShare}, TParamForm::Codes, "BigOrder_SECUCODESEQ"},
    {{"QPL_HQ_L2RealMin", SH, 61052, "REQ_HQ_L2REALMIN", L2Only}, TParamForm::MinuteSpan},
    {{"QPL_HQ_L2IndexRealMin", SH, 61054, "REQ_HQ_L2INDEXREALMIN", L2Only}, TParamForm::MinuteSpan},
    {{"QPL_SZHQ_DEALL2", SZ, 61005, "SUB_HQ_DEALL2", L2ShareMixed}, TParamForm::Ticks},
    {{"QPL_SZHQ_BIGDEALL2", SZ, 61007, "REQ_HQ_BIGDEALL2", L2OnlyMixed}, TParamForm::BigDeals},
    {{"QPL_SZHQ_L2DealEx", SZ, 61009, "REQ_HQ_DEALL2EX", L2OnlyMixed}, TParamForm::DealList},
    {{"QPL_SZHQ_LEAVEORDERL2", SZ, 61011, "SUB_HQ_LEAVEORDERL2", L2ShareUpper}, TParamForm::Command},
    {{"QPL_SZHQ_ORDERQUEUELB2", SZ, 61046, "SUB_HQ_ORDERQUEUELB2", L2Share}, TParamForm::Codes},
    {{"QPL_SZHQ_ORDERQUEUELS2", SZ, 61048, "SUB_HQ_ORDERQUEUELS2", L2Share}, TParamForm::Codes},
    {{"QPL_SZHQ_ORDERQUEUELBIGB2", SZ, 61018, "SUB_HQ_ORDERQUEUELBIGB2", L2Share}, TParamForm::Codes},
    {{"QPL_SZHQ_ORDERQUEUELBIGS2", SZ, 61020, "SUB_HQ_ORDERQUEUELBIGS2", L2Share}, TParamForm::Codes},
    {{"QPL_SZHQ_L2Now", SZ, 61002, "SUB_HQ_NOWL2", L2ShareMixed}, TParamForm::Codes},
    {{"QPL_SZHQ_INDEXNOWL2", SZ, 61026, "SUB_HQ_INDEXNOWL2", L2OnlyMixed}, TParamForm::Codes},
    {{"QPL_SZHQ_OREDERSTATL2", SZ, 61015, "SUB_HQ_OREDERSTATL2", L2ShareMixed}, TParamForm::Codes},
    {{"QPL_SZHQ_DDERSTATL2", DdeSZ, 62004, "SUB_HQ_DDERSTATL2", "DDE_DIST.xml"}, TParamForm::Codes, "DDE_SECUCODESEQ"},
    {{"QPL_SZHQ_MAINHOLDSTATL2", DdeSZ, 62012, "SUB_HQ_MAINHOLDSTATL2", DdeShare}, TParamForm::Codes, "DDE_SECUCODESEQ"},
    {{"QPL_SZHQ_DISPERSEHOLDStatL2", DdeSZ, 62010, "SUB_HQ_DISPERSEHOLDStatL2", DdeShare}, TParamForm::Codes, "DDE_SECUCODESEQ"},
    {{"QPL_SZHQ_L2RealMin", SZ, 61052, "REQ_HQ_L2REALMIN", L2Only}, TParamForm::MinuteSpan},
    {{"QPL_HQ_DISPERSEHOLDL2_DAYCOUNT", HisSH, 65023, "REQ_HQ_DISPERSEHOLDL2_DAYCOUNT", HisData}, TParamForm::HistoryDays},
    {{"QPL_HQ_MAINHOLDL2_DAYCOUNT", HisSH, 65026, "REQ_HQ_MAINHOLDL2_DAYCOUNT", HisData}, TParamForm::HistoryDays},
    {{"QPL_HQ_DDEL2_DAYCOUNT", HisSH, 65029, "REQ_HQ_DDEL2_DAYCOUNT", HisDataMixed}, TParamForm::HistoryDays},
    {{"QPL_SZHQ_DDEL2", HisSZ, 65005, "REQ_HQ_DDEL2", HisDataMixed}, TParamForm::HistorySpan},
    {{"QPL_SZHQ_DDEL2_DAYCOUNT", HisSZ, 65029, "REQ_HQ_DDEL2_DAYCOUNT", HisDataMixed}, TParamForm::HistoryDays},
    {{"QPL_SZHQ_MAINHOLDL2", HisSZ, 65003, "REQ_HQ_MAINHOLDL2", HisData}, TParamForm::HistorySpan},
    {{"QPL_SZHQ_MAINHOLDL2_DAYCOUNT", HisSZ, 65026, "REQ_HQ_MAINHOLDL2_DAYCOUNT", HisData}, TParamForm::HistoryDays},
    {{"QPL_SZHQ_DISPERSEHOLDL2", HisSZ, 65001, "REQ_HQ_DISPERSEHOLDL2", HisData}, TParamForm::HistorySpan},
    {{"QPL_SZHQ_DISPERSEHOLDL2_DAYCOUNT", HisSZ, 65023, "REQ_HQ_DISPERSEHOLDL2_DAYCOUNT", HisData}, TParamForm::HistoryDays},
    {{"QPL_HQ_L2para", HisSH, 65045, "REQ_HQ_PARAL2", HisData}, TParamForm::HistorySpan},
    {{"QPL_SZHQ_L2para", HisSZ, 65045, "REQ_HQ_PARAL2", HisData}, TParamForm::HistorySpan},
    {{"QPL_HQ_L2para_DAYCOUNT", HisSH, 65052, "REQ_HQ_PARAL2_DAYCOUNT", HisData}, TParamForm::HistoryDays},
    {{"QPL_SZHQ_L2para_DAYCOUNT", HisSZ, 65052, "REQ_HQ_PARAL2_DAYCOUNT", HisData}, TParamForm::HistoryDays},
    {{"QPL_SZHQ_SORTL2", SZ, 61013, "SUB_HQ_SORTL2", L2ShareMixed}, TParamForm::Ranking},
    {{"QPL_SZHQ_STOCKPRENAMELIST", SZ, 61034, "SUB_SZ_HQ_STOCKPRENAMELIST", L2Share}, TParamForm::Codes},
};

}  // namespace

// A view of the table itself, not a copy; it stays valid for the life of the program.
std::span<const TL2RoleDef> L2RoleTable()
{
    return Roles;
}

// The definitions lie inside larger rows, so a span cannot run over them directly. They are copied
// into a vector of their own on the first call, and later calls return a view of that same vector.
std::span<const TDataRoleDef> L2RoleDefs()
{
    // A function-local static, so the copy is made once, even when threads make the first call
    // together. The vector is const and never grows afterwards, which keeps every span handed out
    // valid.
    static const std::vector<TDataRoleDef> defs = [] {
        std::vector<TDataRoleDef> roles;
        // Copies in table order, so an index means the same role in L2RoleTable and in L2RoleDefs.
        for (const TL2RoleDef& def : Roles)
            roles.push_back(def.role);
        return roles;
    }();
    return defs;
}

// Finds the role by the same InitRole constant that names its row, so table and lookup cannot
// drift apart. The roles passed in must already have been made from L2RoleDefs.
void NameInitRole(QuoteStore::TDataRoles& roles)
{
    roles.Role(QString::fromLatin1(InitRole)).SetComponentName(QStringLiteral("ReqQPLHqInit"));
}

}  // namespace L2QuoteStore
