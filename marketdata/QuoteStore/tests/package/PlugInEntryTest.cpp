#include "ZorPlugInterface/contract/PlugInContract.h"

#include "modulekeeper/ModuleKeeper.h"

#include <gtest/gtest.h>

namespace {

using ZorPlugInterface::TPlugInRoutine;

TEST(QuoteStorePackage, LoadsByNameAndNamesItself)
{
    modulekeeper::ModuleKeeper keeper({QStringLiteral(QUOTESTORE_PACKAGE_FOLDER)});
    QString error;
    ASSERT_TRUE(keeper.LoadModule(QStringLiteral("QuoteStore.bpl"), &error)) << error.toStdString();
    auto name = reinterpret_cast<TPlugInRoutine>(keeper.FindRoutine(QStringLiteral("QuoteStore"),
                                                                     ZorPlugInterface::GetPlugInNameRoutine));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name(), "QuoteStore");
    for (const char* routine : {ZorPlugInterface::GetPlugInVersionRoutine, ZorPlugInterface::GetPlugInEnterRoutine,
                                ZorPlugInterface::GetPlugInExitRoutine})
        EXPECT_NE(keeper.FindRoutine(QStringLiteral("QuoteStore"), routine), nullptr) << routine;
    keeper.FreeAllModules();
}

}  // namespace
