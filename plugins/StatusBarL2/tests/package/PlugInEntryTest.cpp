// The entry routines.
#include <gtest/gtest.h>

extern "C" const char* GetPlugInName();
extern "C" const char* GetPlugInVersion();

namespace {

TEST(StatusBarL2PlugIn, NamesItself)
{
    EXPECT_STREQ(GetPlugInName(), "Level2K线图插件");
    EXPECT_STREQ(GetPlugInVersion(), "1.0.0.0");
}

}  // namespace
