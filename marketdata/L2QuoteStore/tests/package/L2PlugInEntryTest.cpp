// The level-2 package loaded by name after the level-1 one: entering puts its
// module in the level-1 module's places, leaving puts the level-1 one back.
#include "L2QuoteStore/files/L2LocatDBOper.h"
#include "L2QuoteStore/module/L2QuoteStore.h"
#include "L2QuoteStore/package/L2QuoteStoreGlobal.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/handshake/Handshake.h"
#include "QuoteStore/module/QuoteStore.h"

#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "modulekeeper/ModuleKeeper.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ZorPlugInterface::TPlugInRoutine;

class L2PackageTest : public ::testing::Test {
protected:
    // The order counts: the level-1 package is loaded before the one that builds on it. Loading
    // alone enters neither, so each test calls the enter routines it needs.
    void SetUp() override
    {
        ASSERT_TRUE(keeper.LoadModule(QStringLiteral("QuoteStore")));
        ASSERT_TRUE(keeper.LoadModule(QStringLiteral("L2QuoteStore")));
    }
    // Leaves in the reverse order of entering, for tests that never entered or have already left
    // too, so it relies on an exit without an entry doing nothing. The store is dropped before the
    // modules are freed, so that the place does not hold an object past the unloading of the
    // packages.
    void TearDown() override
    {
        Routine("L2QuoteStore", ZorPlugInterface::GetPlugInExitRoutine)();
        Routine("QuoteStore", ZorPlugInterface::GetPlugInExitRoutine)();
        QuoteStore::FLocatDB.reset();
        keeper.FreeAllModules();
    }
    // Looks an exported routine up by package and name and casts it to the one signature the
    // plug-in routines share. The name and version routines return text through it; the tests
    // ignore the result of entering and leaving.
    TPlugInRoutine Routine(const char* package, const char* routine)
    {
        return reinterpret_cast<TPlugInRoutine>(keeper.FindRoutine(QString::fromLatin1(package), routine));
    }

    QTemporaryDir dataRoot;
    modulekeeper::ModuleKeeper keeper{{QStringLiteral(L2QUOTESTORE_PACKAGE_FOLDER)}};
};

// Neither package has been entered here: name and version can be asked of a package that is merely
// loaded.
TEST_F(L2PackageTest, NamesItself)
{
    EXPECT_STREQ(Routine("L2QuoteStore", ZorPlugInterface::GetPlugInNameRoutine)(), "L2数据中心插件");
    EXPECT_STREQ(Routine("L2QuoteStore", ZorPlugInterface::GetPlugInVersionRoutine)(), "1.0.1.0");
}

TEST_F(L2PackageTest, EnteringAfterTheLevel1PackageTakesItsPlacesAndLeavingGivesThemBack)
{
    // A store made by the test gives the level-1 place a known object, so the checks after leaving
    // can tell that this very one came back.
    const auto level1Store = std::make_shared<QuoteStore::TLocatDBOper>();
    QuoteStore::FLocatDB.set(level1Store);
    Routine("QuoteStore", ZorPlugInterface::GetPlugInEnterRoutine)();
    const auto level1 = QuoteStore::QuoteStore5.get();
    ASSERT_NE(level1, nullptr);

    Routine("L2QuoteStore", ZorPlugInterface::GetPlugInEnterRoutine)();
    const auto level2 = L2QuoteStore::L2QuoteStoreModule.get();
    ASSERT_NE(level2, nullptr);
    // The level-2 module now stands in its own place and in both level-1 places, so code that asks
    // for the level-1 module or the code service reaches it without knowing the difference.
    EXPECT_EQ(QuoteStore::QuoteStore5.get(), level2);
    EXPECT_EQ(ZorPlugInterface::CodeNumServices.get(), level2);
    EXPECT_EQ(QuoteStore::FLocatDB.get(), L2QuoteStore::FL2LocatDB.get());
    EXPECT_TRUE(QuoteStore::IsLevel2Power);
    EXPECT_FALSE(level1->Handshake().NoticesActive()) << "the replaced module hears no notices";

    Routine("L2QuoteStore", ZorPlugInterface::GetPlugInExitRoutine)();
    EXPECT_FALSE(L2QuoteStore::L2QuoteStoreModule.assigned());
    EXPECT_EQ(QuoteStore::QuoteStore5.get(), level1);
    EXPECT_EQ(ZorPlugInterface::CodeNumServices.get(), level1);
    EXPECT_EQ(QuoteStore::FLocatDB.get(), level1Store);
    EXPECT_FALSE(QuoteStore::IsLevel2Power);
    // Putting the module back includes its notices: with the pointers alone restored, the level-1
    // module would stand in its places but hear nothing.
    EXPECT_TRUE(level1->Handshake().NoticesActive());

    // The first exit already emptied the level-2 place. A second must not put anything back again,
    // or it would disturb what level 1 now holds.
    Routine("L2QuoteStore", ZorPlugInterface::GetPlugInExitRoutine)();
    EXPECT_EQ(QuoteStore::QuoteStore5.get(), level1) << "a second exit does nothing";
    EXPECT_EQ(QuoteStore::FLocatDB.get(), level1Store);
}

TEST_F(L2PackageTest, LeavingFreesTheModuleHereWithItsLocalStore)
{
    Routine("QuoteStore", ZorPlugInterface::GetPlugInEnterRoutine)();
    Routine("L2QuoteStore", ZorPlugInterface::GetPlugInEnterRoutine)();
    // A weak pointer watches the module without owning it. A shared one held by the test would
    // keep the module alive, and the check after leaving could not pass.
    const std::weak_ptr<L2QuoteStore::TL2QuoteStore> level2 = L2QuoteStore::L2QuoteStoreModule.get();
    ASSERT_FALSE(level2.expired());

    Routine("L2QuoteStore", ZorPlugInterface::GetPlugInExitRoutine)();
    EXPECT_TRUE(level2.expired());
    EXPECT_FALSE(L2QuoteStore::FL2LocatDB.assigned());
}

TEST_F(L2PackageTest, AModuleMadeBesideThePackagesLeavesItsLocalStoreAlone)
{
    Routine("QuoteStore", ZorPlugInterface::GetPlugInEnterRoutine)();
    Routine("L2QuoteStore", ZorPlugInterface::GetPlugInEnterRoutine)();
    // Holding the store keeps it alive, so the later comparisons cannot match a new object that
    // happens to lie at the same address.
    const auto packageStore = L2QuoteStore::FL2LocatDB.get();
    {
        // A second module puts its own store in the place while it lives. The inner block ends
        // that life, and its destructor has to give the package's store back to both places and
        // not empty them.
        L2QuoteStore::TL2QuoteStore beside;
        EXPECT_NE(L2QuoteStore::FL2LocatDB.get(), packageStore);
    }
    EXPECT_EQ(L2QuoteStore::FL2LocatDB.get(), packageStore);
    EXPECT_EQ(QuoteStore::FLocatDB.get(), packageStore);
}

// With only level 1 entered, the level-2 exit has no module to take out, so it must leave both
// places as they are and not clear them.
TEST_F(L2PackageTest, LeavingWithoutEnteringDoesNothing)
{
    Routine("QuoteStore", ZorPlugInterface::GetPlugInEnterRoutine)();
    const auto level1 = QuoteStore::QuoteStore5.get();

    Routine("L2QuoteStore", ZorPlugInterface::GetPlugInExitRoutine)();
    EXPECT_EQ(QuoteStore::QuoteStore5.get(), level1);
    EXPECT_EQ(ZorPlugInterface::CodeNumServices.get(), level1);
}

}  // namespace
