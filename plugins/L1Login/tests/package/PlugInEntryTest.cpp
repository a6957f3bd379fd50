// The entry routines: the drive is published for the login window and taken back at exit.
#include "L1Login/drive/LoginPlugDrive.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

extern "C" const char* GetPlugInName();
extern "C" const char* GetPlugInVersion();
extern "C" const char* GetPlugInEnter();
extern "C" const char* GetPlugInExit();

namespace {

using ZorPlugInterface::ZorLoginPlugDrive;

TEST(L1LoginPlugIn, NamesItself)
{
    EXPECT_STREQ(GetPlugInName(), "登录");
    EXPECT_STREQ(GetPlugInVersion(), "1.0.0.0");
}

TEST(L1LoginPlugIn, EnteringPublishesOneDriveAndExitTakesItBack)
{
    GetPlugInEnter();
    const auto first = ZorLoginPlugDrive.get();
    ASSERT_NE(dynamic_cast<L1Login::TZorLoginPlugDrive*>(first.get()), nullptr);
    GetPlugInEnter();
    EXPECT_EQ(ZorLoginPlugDrive.get(), first);

    GetPlugInExit();
    EXPECT_FALSE(ZorLoginPlugDrive.assigned());
    GetPlugInExit();
}

}  // namespace
