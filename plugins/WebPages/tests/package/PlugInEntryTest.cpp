// The entry routines.
#include <gtest/gtest.h>

extern "C" const char* GetPlugInName();
extern "C" const char* GetPlugInVersion();

namespace {

TEST(WebPagesPlugIn, NamesItself)
{
    EXPECT_STREQ(GetPlugInName(), "营销广告2.3");
    EXPECT_STREQ(GetPlugInVersion(), "1.0.0.0");
}

}  // namespace
