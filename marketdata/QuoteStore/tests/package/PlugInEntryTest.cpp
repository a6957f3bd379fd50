#include "ZorPlugInterface/contract/PlugInContract.h"

#include "QuoteStore/module/QuoteStore.h"

#include "modulekeeper/ModuleKeeper.h"

#include <dlfcn.h>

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

QString fileHolding(const void* address)
{
    Dl_info info{};
    return dladdr(address, &info) != 0 ? QString::fromLocal8Bit(info.dli_fname) : QString();
}

// Packages that link the data centre and the host that loads it by name share
// one copy of it, and so one set of its globals.
TEST(QuoteStorePackage, TheLoadedPackageIsTheLibraryWhoseGlobalsOthersRead)
{
    modulekeeper::ModuleKeeper keeper({QStringLiteral(QUOTESTORE_PACKAGE_FOLDER)});
    ASSERT_TRUE(keeper.LoadModule(QStringLiteral("QuoteStore")));
    const void* name = keeper.FindRoutine(QStringLiteral("QuoteStore"), ZorPlugInterface::GetPlugInNameRoutine);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(fileHolding(name), fileHolding(&QuoteStore::QuoteStore5));
    keeper.FreeAllModules();
}

}  // namespace
