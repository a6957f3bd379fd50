// The entry routines: one menu window, however often the package is entered.
#include "L2MainMenu/service/L2MainMenuForm.h"

#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <gtest/gtest.h>

// Declared by hand with C linkage, so these names have to match the package's exported routines
// exactly.
extern "C" const char* GetPlugInName();
extern "C" const char* GetPlugInVersion();
extern "C" const char* GetPlugInEnter();
extern "C" const char* GetPlugInExit();

namespace {

using L2MainMenu::ZorL2MainMenuWL;

TEST(L2MainMenuPlugIn, NamesItself)
{
    EXPECT_STREQ(GetPlugInName(), "Level2菜单插件");
    EXPECT_STREQ(GetPlugInVersion(), "2.0.0.0");
}

TEST(L2MainMenuPlugIn, EnteringTwiceMakesOneWindowAndExitFreesIt)
{
    GetPlugInEnter();
    // Kept as a raw pointer, so that the test holds no share of the window when the exit is to
    // free it.
    L2MainMenu::TZorL2MainMenuWL* first = ZorL2MainMenuWL().get();
    ASSERT_NE(first, nullptr);
    GetPlugInEnter();
    EXPECT_EQ(ZorL2MainMenuWL().get(), first);
    // The cast gives the address of the interface part, which may differ from that of the window
    // object itself.
    EXPECT_EQ(ZorPlugInterface::MenuServices.get().get(), static_cast<ZorPlugInterface::IManuServices*>(first));

    GetPlugInExit();
    EXPECT_EQ(ZorL2MainMenuWL(), nullptr);
    EXPECT_FALSE(ZorPlugInterface::MenuServices.assigned());
    GetPlugInExit();
}

}  // namespace
