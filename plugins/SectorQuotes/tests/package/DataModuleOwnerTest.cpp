/*
 * Checks the life of the single data module: none at first, one made on entry and handed out again
 * on a second entry, then freed on exit, where a repeated exit does no harm.
 */
#include "SectorQuotes/package/DataModuleOwner.h"

#include "SectorQuotes/datamodule/SectorQuotesDM.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

TEST(DataModuleOwnerTest, TheEntryMakesOneModuleThatTheExitFrees)
{
    ASSERT_EQ(SectorQuotesDM(), nullptr);

    TSectorQuotesDM& made = CreateSectorQuotesDM();
    EXPECT_EQ(SectorQuotesDM(), &made);
    EXPECT_EQ(&CreateSectorQuotesDM(), &made) << "a second entry keeps the module";

    FreeSectorQuotesDM();
    EXPECT_EQ(SectorQuotesDM(), nullptr);
    FreeSectorQuotesDM();
    EXPECT_EQ(SectorQuotesDM(), nullptr) << "a second exit has nothing to free";
}

}  // namespace
