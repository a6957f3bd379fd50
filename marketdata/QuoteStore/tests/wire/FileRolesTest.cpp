/*
 * Makes file roles by name and compares their settings with a table of expected values written out
 * separately from the one in the implementation. A changed setting therefore has to be entered in
 * both places before the tests pass again. Unknown names are tried through both entry points, the
 * one that makes a role and the one that fills an existing role.
 */
#include "QuoteStore/wire/detail/FileRoles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace QuoteStore;

struct TExpected {
    const char* name;
    bool waitTips;
    int waitStart;
    int waitTimeOut;
    bool compress;
    bool stream;
    qpl::TLocalDirType dir;
    qpl::TCommType comm;
};

// Every role the table knows.
const TExpected Cases[] = {
    {"HQFile_QG", false, 500, 20000, true, false, qpl::ldCustomDir, qpl::ctInfoPub},
    {"HQFile_Account", false, 500, 20000, true, true, qpl::ldCustomDir, qpl::ctInfoPub},
    {"ZX_Account", false, 500, 20000, true, true, qpl::ldCustomDir, qpl::ctInfoPub},
    {"ZX_DscMinKLine", false, 500, 20000, true, true, qpl::ldCurDir, qpl::ctInfoPub},
    {"ZX_DscReal", true, 0, 20000, true, true, qpl::ldCurDir, qpl::ctInfoPub},
    {"ZX_DscNow", false, 500, 20000, true, true, qpl::ldCurDir, qpl::ctInfoPub},
    {"ZX_DscKLine", false, 500, 20000, true, true, qpl::ldCurDir, qpl::ctInfoPub},
    {"ZX_RedGreenFore", false, 0, 0, true, false, qpl::ldCurDir, qpl::ctInfoPub},
    {"QPL_StockRelaFile", false, 0, 2000, true, true, qpl::ldCurDir, qpl::ctHQPub},
    {"QPL_HQ_HisRealFile", false, 0, 0, false, true, qpl::ldCurDir, qpl::ctHQPub},
    {"QPL_HQ_AhHisRealFile", false, 0, 0, false, true, qpl::ldCurDir, qpl::ctHQPub},
    {"QPL_HQ_SortFile", false, 500, 20000, true, true, qpl::ldCurDir, qpl::ctHQPub},
    {"QPL_HQ_AccountEPSFile", false, 500, 20000, true, true, qpl::ldCurDir, qpl::ctInfoPub},
    {"QPL_HQ_AccountOne", false, 500, 20000, true, true, qpl::ldCurDir, qpl::ctHQPub},
};

TEST(FileRoles, EachRoleHasItsSettings)
{
    // The loop follows the table above, so a new role is checked only once it has a row there.
    for (const TExpected& c : Cases) {
        SCOPED_TRACE(c.name);
        const auto role = MakeFileRole(QString::fromLatin1(c.name));
        EXPECT_EQ(role->GetComponentName(), c.name);
        // The fail tips and the default path are the same for every role, so they are not columns
        // of the table. The escaped literal is a single backslash.
        EXPECT_FALSE(role->GetDownFailTips());
        EXPECT_EQ(role->GetDefaultPath(), "\\");
        EXPECT_EQ(role->GetDownWaitTips(), c.waitTips);
        EXPECT_EQ(role->GetDownWaitStartTime(), c.waitStart);
        EXPECT_EQ(role->GetDownWaitTimeOut(), c.waitTimeOut);
        EXPECT_EQ(role->GetIsCompress(), c.compress);
        EXPECT_EQ(role->GetIsStream(), c.stream);
        EXPECT_EQ(role->GetLocalDirType(), c.dir);
        EXPECT_EQ(role->GetCommType(), c.comm);
    }
}

TEST(FileRoles, AnUnknownNameMakesNoRole)
{
    EXPECT_THROW(MakeFileRole(QStringLiteral("HQFile_Unknown")), std::out_of_range);
    qpl::TQPLAsynDownFileRole role;
    // Names match by exact case: the table has HQFile_QG, so hqfile_qg is unknown.
    EXPECT_THROW(ApplyFileRoleSettings(role, QStringLiteral("hqfile_qg")), std::out_of_range);
}

}  // namespace
