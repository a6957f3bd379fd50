#include "modulekeeper/ModuleKeeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using modulekeeper::ModuleKeeper;

namespace {

using NameRoutine = const char* (*)();
using SetUnloadLogRoutine = void (*)(void (*)(const char*));

std::vector<std::string> unloaded;
void recordUnload(const char* name) { unloaded.emplace_back(name); }

}  // namespace

TEST(ModuleKeeper, PackageNamesInEveryForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"QuoteStore", "QuoteStore"},       {"QuoteStore.bpl", "QuoteStore"}, {"libQuoteStore.so", "QuoteStore"},
        {" GraphKit.BPL ", "GraphKit"},     {"/opt/zor/libX.so", "X"},         {"lib", "lib"},
    };
    for (auto [name, package] : cases)
        EXPECT_EQ(ModuleKeeper::packageNameOf(name), QString::fromLatin1(package)) << name;
}

TEST(ModuleKeeper, LoadsFindsAndFreesInReverseOrder)
{
    ModuleKeeper keeper({QStringLiteral("/nonexistent"), QStringLiteral(FIXTURE_FOLDER)});
    QString error;
    ASSERT_TRUE(keeper.LoadModule("KeeperFixtureA.bpl", &error)) << error.toStdString();
    ASSERT_TRUE(keeper.LoadModule("keeperfixtureb"));
    EXPECT_TRUE(keeper.LoadModule("KeeperFixtureA")) << "a second load is no error";

    auto name = reinterpret_cast<NameRoutine>(keeper.FindRoutine("KeeperFixtureB", "FixtureName"));
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name(), "KeeperFixtureB");
    EXPECT_EQ(keeper.FindRoutine("KeeperFixtureA", "GetPlugInEnter"), nullptr);
    EXPECT_EQ(keeper.FindRoutine("NotLoaded", "FixtureName"), nullptr);

    for (const char* package : {"KeeperFixtureA", "KeeperFixtureB"})
        reinterpret_cast<SetUnloadLogRoutine>(keeper.FindRoutine(package, "SetUnloadLog"))(recordUnload);
    unloaded.clear();
    keeper.FreeAllModules();
    EXPECT_EQ(unloaded, (std::vector<std::string>{"KeeperFixtureB", "KeeperFixtureA"}));
    EXPECT_FALSE(keeper.IsLoaded("KeeperFixtureA"));
}

TEST(ModuleKeeper, MissingPackageIsReported)
{
    ModuleKeeper keeper({QStringLiteral(FIXTURE_FOLDER)});
    QString error;
    EXPECT_FALSE(keeper.LoadModule("NoSuchPackage", &error));
    EXPECT_TRUE(error.contains("NoSuchPackage"));
    EXPECT_EQ(keeper.FindRoutine("NoSuchPackage", "GetPlugInEnter"), nullptr);
}

TEST(ModuleKeeper, AProgramWithoutEntryRoutinesOfItsOwnAdoptsNoPackage)
{
    ModuleKeeper keeper({QStringLiteral(FIXTURE_FOLDER)});
    QString error;
    EXPECT_FALSE(keeper.AdoptLinkedPackage("KeeperFixtureA", &error));
    EXPECT_TRUE(error.contains("KeeperFixtureA"));
    EXPECT_FALSE(keeper.IsLoaded("KeeperFixtureA"));
}
