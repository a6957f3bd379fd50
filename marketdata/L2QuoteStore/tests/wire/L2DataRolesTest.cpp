// The level-2 roles, their settings and parameter forms.
#include "L2QuoteStore/wire/L2DataRoles.h"

#include <gtest/gtest.h>

namespace {

using namespace L2QuoteStore;

// One expected role. The rows are filled by position, so a member added or moved here must be
// added or moved in each row too. Text members hold the exact spelling expected, including mixed
// case such as QPL_HQ_L2DealEx.
struct TRoleRow {
    // The name identifies a role and is the key for the lookup below. Message numbers can't serve
    // for that, since they repeat between rows.
    const char* name;
    // Tells apart roles that share a message number: QPL_HQ_DEALL2 and QPL_SZHQ_DEALL2 both use
    // 61005, the first at L2_SH_DIST and the second at L2_SZ_DIST.
    const char* service;
    // Not unique even within one service: QPL_SZ_HQ_STOCKPRENAME and QPL_SZHQ_STOCKPRENAMELIST
    // both send 61034 to L2_SZ_DIST and differ in their type name.
    int messageId;
    // Can't be derived from the role name by swapping the prefix: QPL_HQ_L2DDEDATA goes with
    // SUB_HQ_L2DDEADDDATA, and QPL_SZHQ_SORTL2 shares SUB_HQ_SORTL2 with QPL_HQ_SORTL2.
    const char* typeName;
    // One file name, or two joined by a bar. The text is compared with its case, so L2_DIST.xml,
    // L2_Dist.xml and L2_DIST.XML count as different. Roles in a pair may differ too:
    // QPL_HQ_DDERSTATL2 lists Dist_Share.xml and QPL_SZHQ_DDERSTATL2 does not.
    const char* modelFiles;
    // Besides being checked itself, the form decides two other checks: Codes turns on the
    // comparison of the sequence name, and Init changes the expected component name.
    TParamForm form;
    // Compared only for rows of the form Codes; in the other rows it just fills the place. Among
    // the Codes rows the name varies: DDE_SECUCODESEQ for QPL_HQ_DDERSTATL2, BigOrder_SECUCODESEQ
    // for QPL_HQ_BigNow and L2_SECUCODESEQ for QPL_HQ_L2Now.
    const char* sequence;
};

// In the module's order.
const TRoleRow Expected[] = {
    {"QPL_HQ_ORDERDATABUY", "L2_SZ_DIST", 61037, "SUB_HQ_ORDERDATABUY", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_HQ_ORDERDATASELL", "L2_SZ_DIST", 61039, "SUB_HQ_ORDERDATASELL", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_SZ_HQ_STOCKPRENAME", "L2_SZ_DIST", 61034, "SUB_SZ_HQ_STOCKPRENAME", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_HQ_ORDERDATACXL", "L2_SZ_DIST", 61041, "SUB_HQ_ORDERDATACXL", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_HQ_L2DDEDATA", "DDESORT_DIST", 62016, "SUB_HQ_L2DDEADDDATA", "DDESORT_DIST.xml|Dist_Share.xml", TParamForm::SortPage, "L2_SECUCODESEQ"},
    {"QPL_HQ_L2DDEDATATYPE", "DDESORT_DIST", 62014, "SUB_HQ_L2DDEADDDATATYPE", "DDESORT_DIST.xml|Dist_Share.xml", TParamForm::Codes, "DDE_SECUCODESEQ"},
    {"QPL_HQ_SHORTTRVL2EX", "VL_DIST", 61043, "SUB_HQ_SHORTTRVL2EX", "ShortTrv_Dist.xml", TParamForm::ShortLine, "L2_SECUCODESEQ"},
    {"QPL_HQ_SORTL2", "L2_SH_DIST", 61013, "SUB_HQ_SORTL2", "L2_Dist.xml|Dist_Share.xml", TParamForm::Ranking, "L2_SECUCODESEQ"},
    {"QPL_HQ_DEALL2", "L2_SH_DIST", 61005, "SUB_HQ_DEALL2", "L2_Dist.xml|Dist_Share.xml", TParamForm::Ticks, "L2_SECUCODESEQ"},
    {"QPL_HQ_BIGDEALL2", "L2_SH_DIST", 61007, "REQ_HQ_BIGDEALL2", "L2_Dist.xml", TParamForm::BigDeals, "L2_SECUCODESEQ"},
    {"QPL_HQ_L2DealEx", "L2_SH_DIST", 61009, "REQ_HQ_DEALL2EX", "L2_Dist.xml", TParamForm::DealList, "L2_SECUCODESEQ"},
    {"QPL_HQ_LEAVEORDERL2", "L2_SH_DIST", 61011, "SUB_HQ_LEAVEORDERL2", "L2_DIST.XML|Dist_Share.xml", TParamForm::Command, "L2_SECUCODESEQ"},
    {"QPL_HQ_ORDERQUEUELB2", "L2_SH_DIST", 61046, "SUB_HQ_ORDERQUEUELB2", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_HQ_ORDERQUEUELS2", "L2_SH_DIST", 61048, "SUB_HQ_ORDERQUEUELS2", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_HQ_ORDERQUEUELBIGB2", "L2_SH_DIST", 61018, "SUB_HQ_ORDERQUEUELBIGB2", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_HQ_ORDERQUEUELBIGS2", "L2_SH_DIST", 61020, "SUB_HQ_ORDERQUEUELBIGS2", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_RequestInit", "HQINIT_DIST", 72001, "SUB_HQINIT", "HQInit_Dist.xml", TParamForm::Init, "L2_SECUCODESEQ"},
    {"QPL_HQ_DDERSTATL2", "DDE_SH_DIST", 62004, "SUB_HQ_DDERSTATL2", "DDE_DIST.xml|Dist_Share.xml", TParamForm::Codes, "DDE_SECUCODESEQ"},
    {"QPL_HQ_DDEL2", "HISDATA_SH_L2_DIST", 65005, "REQ_HQ_DDEL2", "HisData_Dist.xml", TParamForm::HistorySpan, "L2_SECUCODESEQ"},
    {"QPL_HQ_DISPERSEHOLDStatL2", "DDE_SH_DIST", 62010, "SUB_HQ_DISPERSEHOLDStatL2", "DDE_DIST.xml|Dist_Share.xml", TParamForm::Codes, "DDE_SECUCODESEQ"},
    {"QPL_HQ_MAINHOLDSTATL2", "DDE_SH_DIST", 62012, "SUB_HQ_MAINHOLDSTATL2", "DDE_DIST.xml|Dist_Share.xml", TParamForm::Codes, "DDE_SECUCODESEQ"},
    {"QPL_HQ_L2Now", "L2_SH_DIST", 61002, "SUB_HQ_NOWL2", "L2_Dist.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_HQ_INDEXNOWL2", "L2_SH_DIST", 61026, "SUB_HQ_INDEXNOWL2", "L2_Dist.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_HQ_OREDERSTATL2", "L2_SH_DIST", 61015, "SUB_HQ_OREDERSTATL2", "L2_Dist.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_HQ_DISPERSEHOLDL2", "HISDATA_SH_L2_DIST", 65001, "REQ_HQ_DISPERSEHOLDL2", "HISDATA_DIST.xml", TParamForm::HistorySpan, "L2_SECUCODESEQ"},
    {"QPL_HQ_MAINHOLDL2", "HISDATA_SH_L2_DIST", 65003, "REQ_HQ_MAINHOLDL2", "HISDATA_DIST.xml", TParamForm::HistorySpan, "L2_SECUCODESEQ"},
    {"QPL_HQ_BigSort", "BOA_DIST", 63002, "SUB_HQ_L2SectorQuotesBigOrderAnalysis", "BigOrderAnalysis_Dist.xml|Dist_Share.xml", TParamForm::SortPage, "L2_SECUCODESEQ"},
    {"QPL_HQ_BigNow", "BOA_DIST", 63004, "SUB_HQ_L2SectorQuotesBigOrderAnalysisType", "BigOrderAnalysis_Dist.xml|Dist_Share.xml", TParamForm::Codes, "BigOrder_SECUCODESEQ"},
    {"QPL_HQ_L2RealMin", "L2_SH_DIST", 61052, "REQ_HQ_L2REALMIN", "L2_DIST.xml", TParamForm::MinuteSpan, "L2_SECUCODESEQ"},
    {"QPL_HQ_L2IndexRealMin", "L2_SH_DIST", 61054, "REQ_HQ_L2INDEXREALMIN", "L2_DIST.xml", TParamForm::MinuteSpan, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_DEALL2", "L2_SZ_DIST", 61005, "SUB_HQ_DEALL2", "L2_Dist.xml|Dist_Share.xml", TParamForm::Ticks, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_BIGDEALL2", "L2_SZ_DIST", 61007, "REQ_HQ_BIGDEALL2", "L2_Dist.xml", TParamForm::BigDeals, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_L2DealEx", "L2_SZ_DIST", 61009, "REQ_HQ_DEALL2EX", "L2_Dist.xml", TParamForm::DealList, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_LEAVEORDERL2", "L2_SZ_DIST", 61011, "SUB_HQ_LEAVEORDERL2", "L2_DIST.XML|Dist_Share.xml", TParamForm::Command, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_ORDERQUEUELB2", "L2_SZ_DIST", 61046, "SUB_HQ_ORDERQUEUELB2", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_ORDERQUEUELS2", "L2_SZ_DIST", 61048, "SUB_HQ_ORDERQUEUELS2", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_ORDERQUEUELBIGB2", "L2_SZ_DIST", 61018, "SUB_HQ_ORDERQUEUELBIGB2", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_ORDERQUEUELBIGS2", "L2_SZ_DIST", 61020, "SUB_HQ_ORDERQUEUELBIGS2", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_L2Now", "L2_SZ_DIST", 61002, "SUB_HQ_NOWL2", "L2_Dist.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_INDEXNOWL2", "L2_SZ_DIST", 61026, "SUB_HQ_INDEXNOWL2", "L2_Dist.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_OREDERSTATL2", "L2_SZ_DIST", 61015, "SUB_HQ_OREDERSTATL2", "L2_Dist.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_DDERSTATL2", "DDE_SZ_DIST", 62004, "SUB_HQ_DDERSTATL2", "DDE_DIST.xml", TParamForm::Codes, "DDE_SECUCODESEQ"},
    {"QPL_SZHQ_MAINHOLDSTATL2", "DDE_SZ_DIST", 62012, "SUB_HQ_MAINHOLDSTATL2", "DDE_DIST.xml|Dist_Share.xml", TParamForm::Codes, "DDE_SECUCODESEQ"},
    {"QPL_SZHQ_DISPERSEHOLDStatL2", "DDE_SZ_DIST", 62010, "SUB_HQ_DISPERSEHOLDStatL2", "DDE_DIST.xml|Dist_Share.xml", TParamForm::Codes, "DDE_SECUCODESEQ"},
    {"QPL_SZHQ_L2RealMin", "L2_SZ_DIST", 61052, "REQ_HQ_L2REALMIN", "L2_DIST.xml", TParamForm::MinuteSpan, "L2_SECUCODESEQ"},
    {"QPL_HQ_DISPERSEHOLDL2_DAYCOUNT", "HISDATA_SH_L2_DIST", 65023, "REQ_HQ_DISPERSEHOLDL2_DAYCOUNT", "HISDATA_DIST.xml", TParamForm::HistoryDays, "L2_SECUCODESEQ"},
    {"QPL_HQ_MAINHOLDL2_DAYCOUNT", "HISDATA_SH_L2_DIST", 65026, "REQ_HQ_MAINHOLDL2_DAYCOUNT", "HISDATA_DIST.xml", TParamForm::HistoryDays, "L2_SECUCODESEQ"},
    {"QPL_HQ_DDEL2_DAYCOUNT", "HISDATA_SH_L2_DIST", 65029, "REQ_HQ_DDEL2_DAYCOUNT", "HisData_Dist.xml", TParamForm::HistoryDays, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_DDEL2", "HISDATA_SZ_L2_DIST", 65005, "REQ_HQ_DDEL2", "HisData_Dist.xml", TParamForm::HistorySpan, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_DDEL2_DAYCOUNT", "HISDATA_SZ_L2_DIST", 65029, "REQ_HQ_DDEL2_DAYCOUNT", "HisData_Dist.xml", TParamForm::HistoryDays, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_MAINHOLDL2", "HISDATA_SZ_L2_DIST", 65003, "REQ_HQ_MAINHOLDL2", "HISDATA_DIST.xml", TParamForm::HistorySpan, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_MAINHOLDL2_DAYCOUNT", "HISDATA_SZ_L2_DIST", 65026, "REQ_HQ_MAINHOLDL2_DAYCOUNT", "HISDATA_DIST.xml", TParamForm::HistoryDays, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_DISPERSEHOLDL2", "HISDATA_SZ_L2_DIST", 65001, "REQ_HQ_DISPERSEHOLDL2", "HISDATA_DIST.xml", TParamForm::HistorySpan, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_DISPERSEHOLDL2_DAYCOUNT", "HISDATA_SZ_L2_DIST", 65023, "REQ_HQ_DISPERSEHOLDL2_DAYCOUNT", "HISDATA_DIST.xml", TParamForm::HistoryDays, "L2_SECUCODESEQ"},
    {"QPL_HQ_L2para", "HISDATA_SH_L2_DIST", 65045, "REQ_HQ_PARAL2", "HISDATA_DIST.xml", TParamForm::HistorySpan, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_L2para", "HISDATA_SZ_L2_DIST", 65045, "REQ_HQ_PARAL2", "HISDATA_DIST.xml", TParamForm::HistorySpan, "L2_SECUCODESEQ"},
    {"QPL_HQ_L2para_DAYCOUNT", "HISDATA_SH_L2_DIST", 65052, "REQ_HQ_PARAL2_DAYCOUNT", "HISDATA_DIST.xml", TParamForm::HistoryDays, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_L2para_DAYCOUNT", "HISDATA_SZ_L2_DIST", 65052, "REQ_HQ_PARAL2_DAYCOUNT", "HISDATA_DIST.xml", TParamForm::HistoryDays, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_SORTL2", "L2_SZ_DIST", 61013, "SUB_HQ_SORTL2", "L2_Dist.xml|Dist_Share.xml", TParamForm::Ranking, "L2_SECUCODESEQ"},
    {"QPL_SZHQ_STOCKPRENAMELIST", "L2_SZ_DIST", 61034, "SUB_SZ_HQ_STOCKPRENAMELIST", "L2_DIST.xml|Dist_Share.xml", TParamForm::Codes, "L2_SECUCODESEQ"},
};

// Compares the expected rows with two sources in one pass: the role table, by position, for name,
// form and sequence, and the roles built from the definitions, by name, for the settings of each
// message. A new role therefore needs a row at the same place as in the module's table.
TEST(L2DataRoles, EveryRoleHasItsMessageSettingsAndParameterForm)
{
    QuoteStore::TDataRoles roles(L2RoleDefs());
    // Runs after the roles are built and before the checks, because the Init role is expected
    // under a component name that differs from its role name.
    NameInitRole(roles);
    const auto table = L2RoleTable();

    // Both counts are asserted, not just expected. The loop runs over the table and uses the same
    // index in Expected, so a longer table would read past the end of the array.
    ASSERT_EQ(table.size(), std::size(Expected));
    ASSERT_EQ(roles.Count(), static_cast<int>(std::size(Expected)));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TRoleRow& row = Expected[i];
        // Puts the role name into each failure message below. Without it, a wrong timeout would
        // not show which of the rows it belongs to.
        SCOPED_TRACE(row.name);
        // Compares the characters, not the pointers. As the index is shared, this also proves the
        // order: two swapped roles fail here even if all their settings are right.
        EXPECT_STREQ(table[i].role.name, row.name);
        EXPECT_EQ(table[i].form, row.form);
        // Roles of other forms are not held to a sequence name here.
        if (row.form == TParamForm::Codes) {
            EXPECT_STREQ(table[i].sequence, row.sequence);
        }
        // Found by name and not by index, so this also shows that each role can be reached under
        // the name in its row.
        const qpl::TQPLAsynDataDownRole& role = roles.Role(QString::fromLatin1(row.name));
        // The service field name, the timeout 10, the service message number 95 and the
        // "MessageType" field are the same for each role, so they are written here and not in the
        // rows.
        EXPECT_EQ(role.GetSVCName(), "SVCName");
        EXPECT_EQ(role.GetSVCNameValue(), row.service);
        EXPECT_EQ(role.GetSVCTimeOut(), 10);
        EXPECT_EQ(role.GetSVCMessageID(), 95);
        EXPECT_EQ(role.GetAPPMessageType(), "MessageType");
        EXPECT_EQ(role.GetAPPMessageID(), row.messageId);
        EXPECT_EQ(role.GetAppMessageTypeName(), row.typeName);
        EXPECT_EQ(role.GetXMLModelFileName(), row.modelFiles);
        // A component carries its role's name, with one exception: QPL_RequestInit, the only row
        // of the form Init, must be called ReqQPLHqInit.
        const QString component = row.form == TParamForm::Init ? QStringLiteral("ReqQPLHqInit") : QString::fromLatin1(row.name);
        EXPECT_EQ(role.GetComponentName(), component);
    }
}

}  // namespace
