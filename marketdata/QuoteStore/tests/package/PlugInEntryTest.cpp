/*
 * Loads the QuoteStore package by name, as a host program does, and calls its plug-in routines
 * through the addresses found in it. The test program is also linked with the same library, so it
 * can read the service variables directly and see what entering and leaving did to them. The order
 * is load, enter, leave, free; one test leaves without entering, and the last runs a separate
 * program that does not leave at all.
 */
#include "ZorPlugInterface/contract/PlugInContract.h"

#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/startup/DataInitRolesDM.h"

#include "ServiceFakes.h"

#include "modulekeeper/ModuleKeeper.h"

#include <QProcess>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

using ZorPlugInterface::TPlugInRoutine;

TEST(QuoteStorePackage, LoadsByNameAndNamesItself)
{
    modulekeeper::ModuleKeeper keeper({QStringLiteral(QUOTESTORE_PACKAGE_FOLDER)});
    QString error;
    // Loads by the name with its extension, whereas the later tests use the bare name. The
    // routines are looked up by the bare name either way.
    ASSERT_TRUE(keeper.LoadModule(QStringLiteral("QuoteStore.bpl"), &error)) << error.toStdString();
    // The lookup gives an untyped address, so the cast has to match the routine's real signature;
    // the compiler cannot check it.
    auto name = reinterpret_cast<TPlugInRoutine>(keeper.FindRoutine(QStringLiteral("QuoteStore"),
                                                                     ZorPlugInterface::GetPlugInNameRoutine));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name(), "QuoteStore");
    for (const char* routine : {ZorPlugInterface::GetPlugInVersionRoutine, ZorPlugInterface::GetPlugInEnterRoutine,
                                ZorPlugInterface::GetPlugInExitRoutine})
        EXPECT_NE(keeper.FindRoutine(QStringLiteral("QuoteStore"), routine), nullptr) << routine;
    keeper.FreeAllModules();
}

// Asks the dynamic loader which file an address was mapped from. An address it cannot place gives
// an empty text.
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
    // Compares a routine found through the loader with a variable reached through linking. If the
    // package had been loaded as a second copy, the two would come from different files and the
    // test would be reading other globals than the package writes.
    EXPECT_EQ(fileHolding(name), fileHolding(&QuoteStore::QuoteStore5));
    keeper.FreeAllModules();
}

// Records the address items the package registers.
class RecordingAddresses : public servicefakes::NullAddressServices {
public:
    void RegisterAddress(const ZorPlugInterface::IAddressItemPtr& item) override { names << item->GetAddressName(); }
    void UnRegisterAddress(const ZorPlugInterface::IAddressItemPtr& item) override
    {
        // Takes away one occurrence, so a name registered twice and unregistered once would still
        // be seen in the list.
        names.removeOne(item->GetAddressName());
    }
    QStringList names;
};

// The tests call the result at once, so the name must be that of a routine the package exports.
TPlugInRoutine Routine(modulekeeper::ModuleKeeper& keeper, const char* name)
{
    return reinterpret_cast<TPlugInRoutine>(keeper.FindRoutine(QStringLiteral("QuoteStore"), name));
}

TEST(QuoteStorePackage, LeavingWithoutEnteringDoesNothing)
{
    modulekeeper::ModuleKeeper keeper({QStringLiteral(QUOTESTORE_PACKAGE_FOLDER)});
    ASSERT_TRUE(keeper.LoadModule(QStringLiteral("QuoteStore")));
    const auto module = std::make_shared<QuoteStore::TQuoteStore>();
    // The test sets this module itself, without the enter routine. Leaving must therefore not
    // clear it, since the package did not publish it.
    QuoteStore::QuoteStore5.set(module);
    Routine(keeper, ZorPlugInterface::GetPlugInExitRoutine)();
    EXPECT_EQ(QuoteStore::QuoteStore5.get(), module);
    // Takes the test's own module back, so that the tests after this one start with the variable
    // unset.
    QuoteStore::QuoteStore5.reset();
    keeper.FreeAllModules();
}

// Entering the package loaded by name publishes the module that the linked
// library's globals show; leaving takes everything back.
TEST(QuoteStorePackage, EnteringPublishesTheModuleAndLeavingTakesItBack)
{
    const auto addresses = std::make_shared<RecordingAddresses>();
    // Has to be in place before entering, because the package registers its address item during
    // that call.
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> assigned(ZorPlugInterface::AddressServices, addresses);
    modulekeeper::ModuleKeeper keeper({QStringLiteral(QUOTESTORE_PACKAGE_FOLDER)});
    ASSERT_TRUE(keeper.LoadModule(QStringLiteral("QuoteStore")));

    Routine(keeper, ZorPlugInterface::GetPlugInEnterRoutine)();
    // This copy keeps the module alive after leaving. The checks at the end are therefore about
    // the variables being cleared, not about the module being destroyed.
    const auto module = QuoteStore::QuoteStore5.get();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ZorPlugInterface::CodeNumServices.get(), module);
    EXPECT_TRUE(QuoteStore::DataInitRolesDM.assigned());
    EXPECT_EQ(addresses->names, QStringList{QStringLiteral("初始化数据")});

    Routine(keeper, ZorPlugInterface::GetPlugInExitRoutine)();
    EXPECT_FALSE(QuoteStore::QuoteStore5.assigned());
    EXPECT_FALSE(ZorPlugInterface::CodeNumServices.assigned());
    EXPECT_FALSE(QuoteStore::DataInitRolesDM.assigned());
    EXPECT_TRUE(addresses->names.isEmpty());
    keeper.FreeAllModules();
}

// A program may end without the package's exit routine: the module then goes
// with the service variables, after the libraries' own globals.
TEST(QuoteStorePackage, AProgramEndsCleanlyWithTheModuleStillRegistered)
{
    QProcess program;
    // Puts the error output together with the normal output, so that the failure messages below
    // show both.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(QUOTESTORE_LEFT_AT_EXIT_PROGRAM), {});
    // Waits without a time limit. It also returns false when the program could not be started.
    ASSERT_TRUE(program.waitForFinished(-1));
    const std::string output = program.readAll().toStdString();
    // Checked apart from the exit code, because a crash while the globals are destroyed comes
    // after main has returned 0.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(program.exitCode(), 0) << output;
}

}  // namespace
