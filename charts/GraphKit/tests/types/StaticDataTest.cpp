/*
 * Checks the market type flags on their own and then the slot that carries them. Most slot tests
 * set up a data centre fixture, give the slot a code number and compare what it copied or looks up
 * with the fixture's store. Any figure a test changes in the store has to be set before
 * SetCodeNum, since the slot copies its figures at that moment. The event test needs no store,
 * because it drives the two flag setters directly.
 */
#include "GraphKit/types/StaticData.h"

#include "DataCentreFixture.h"

#include "QuoteStore/finance/AccountData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace GraphKit;
using namespace graphkittest;

struct TFlagCase {
    std::int32_t marketType;
    TMarketTypeFlags flags;
};

TEST(MarketTypeFlagsTest, EachMarketTypeSetsItsFlags)
{
    // The whole flag set is compared, so a flag too many fails as well as one too few. Types 7 and
    // 16 have a market but no kind, while 20, 55, 63 and -1 lie outside every range and must give
    // an empty set.
    const TFlagCase cases[] = {
        {0, {.IsSZCode = true, .IsSZ = true}},
        {1, {.IsSZCode = true, .IsSZ = true}},
        {2, {.IsFund = true, .IsSZ = true}},  // a Shenzhen fund is no Shenzhen code
        {3, {.IsBond = true, .IsSZ = true}},
        {6, {.IsBond = true, .IsSZ = true}},
        {7, {.IsSZ = true}},
        {8, {.IsWarrant = true, .IsSZ = true}},
        {9, {.IsSZCode = true, .IsIndex = true, .IsSZ = true}},
        {10, {.IsSHCode = true, .IsSH = true}},
        {12, {.IsFund = true, .IsSH = true}},
        {15, {.IsBond = true, .IsSH = true}},
        {16, {.IsSH = true}},
        {18, {.IsWarrant = true, .IsSH = true}},
        {19, {.IsSHCode = true, .IsIndex = true, .IsSH = true}},
        {20, {}},
        {30, {.IsAHCode = true, .IsSHAH = true}},
        {31, {.IsHCode = true}},
        {32, {.IsIndex = true, .IsHIndex = true, .IsHIndexCode = true, .IsHCode = true}},
        {33, {.IsAHCode = true, .IsSZAH = true}},
        {40, {.IsForiegnExchange = true}},
        {50, {.IsFuture = true}},
        {54, {.IsFuture = true}},
        {55, {}},
        {60, {.IsIndex = true, .IsInternationIndex = true}},
        {62, {.IsIndex = true, .IsInternationIndex = true}},
        {63, {}},
        {-1, {}},
    };
    for (const auto& [marketType, flags] : cases)
        EXPECT_EQ(MarketTypeFlags(marketType), flags) << "market type " << marketType;
}

TEST(StaticDataTest, ChangeEventsFireOnlyOnAChange)
{
    TStaticData slot;
    std::vector<std::pair<char, bool>> fired;
    slot.SetOnIndexChangEvent([&](TStaticData* sender, bool value) {
        EXPECT_EQ(sender, &slot);
        fired.emplace_back('I', value);
    });
    slot.SetOnLevelChangEvent([&](TStaticData*, bool value) { fired.emplace_back('L', value); });
    // A new slot is no index, so setting false here changes nothing and must not fire. Of the six
    // calls only three change a flag, which gives the three events expected below.
    slot.SetIsIndex(false);
    slot.SetIsIndex(true);
    slot.SetIsIndex(true);
    slot.SetIsLevel2(true);
    slot.SetIsLevel2(true);
    slot.SetIsLevel2(false);
    EXPECT_EQ(fired, (std::vector<std::pair<char, bool>>{{'I', true}, {'L', true}, {'L', false}}));
}

TEST(StaticDataTest, AStockSlotCopiesItsFigures)
{
    const DataCentre centre(false);
    QuoteStore::TAccountData account{};
    // Currency holds a value times 10,000, so this stands for 2,000,000,000 shares. The LL keeps
    // the product, 20,000,000,000,000, from overflowing a 32-bit int.
    account.TotalStockAmount = 2'000'000'000LL * 10000;  // shares, as currency
    // The account figures belong to the derived stock type, hence the cast.
    std::dynamic_pointer_cast<QuoteStore::TNStockData>(centre.store->GetStockData(Pufa))
        ->GetAccountInfo()
        .SetAccountData(account);
    TStaticData slot;
    slot.SetCodeNum(QString::number(Pufa));
    EXPECT_EQ(slot.MarketType, 10);
    EXPECT_EQ(slot.CodeName, QStringLiteral("浦发银行"));
    EXPECT_FLOAT_EQ(slot.PreClose, 10.5F);
    EXPECT_FLOAT_EQ(slot.Circulation, 2000);
    EXPECT_FLOAT_EQ(slot.TotalStockAmount, 200000);  // 10,000 shares
    EXPECT_EQ(slot.PIndexCodeNum(), Composite);
}

TEST(StaticDataTest, AnIndexSlotHasNoCirculationNorShareCapital)
{
    const DataCentre centre(false);
    TStaticData slot;
    slot.SetCodeNum(QString::number(ComponentIndex));
    EXPECT_TRUE(slot.IsIndex);
    EXPECT_FLOAT_EQ(slot.PreClose, 9000);
    EXPECT_EQ(slot.Circulation, 0);
    EXPECT_EQ(slot.TotalStockAmount, 0);
    // An index is its own main index, so the slot returns the number it was given.
    EXPECT_EQ(slot.PIndexCodeNum(), ComponentIndex);
}

// The stock object of an index's code number is another security's or an
// empty one: the history is the index object's.
TEST(StaticDataTest, AnIndexSlotsHistoryIsItsIndexObjects)
{
    const DataCentre centre(false);
    const auto day = THistoryPeriod::Day;
    TStaticData index;
    index.SetCodeNum(QString::number(Composite));
    ASSERT_TRUE(index.IsIndex);
    // Comparing the pointers shows that the slot hands out the store's own history object and not
    // another with equal contents.
    EXPECT_EQ(index.GetHisData(day), centre.store->GetIndexData(Composite)->GetHistoryData(day));
    TStaticData stock;
    stock.SetCodeNum(QString::number(Pufa));
    EXPECT_EQ(stock.GetHisData(day), centre.store->GetStockData(Pufa)->GetHistoryData(day));
}

TEST(StaticDataTest, MainIndexFollowsTheShenzhenCodeFlag)
{
    const DataCentre centre(false);
    // The Shenzhen fund is the telling case: its type sets IsSZ but not IsSZCode, and the choice
    // rests on IsSZCode, so it falls to Composite like the Shanghai stock.
    const std::pair<int, int> cases[] = {{PingAn, ComponentIndex}, {ShenzhenFund, Composite}, {Pufa, Composite}};
    for (const auto& [code, mainIndex] : cases) {
        TStaticData slot;
        slot.SetCodeNum(QString::number(code));
        EXPECT_EQ(slot.PIndexCodeNum(), mainIndex) << code;
        EXPECT_EQ(slot.GetPIndexData(), centre.store->GetIndexData(mainIndex)) << code;
    }
}

TEST(StaticDataTest, PreviousNameComesFromTheLevel2Module)
{
    const DataCentre centre(true);
    // The name is written to the quote store's stock and read back through the Level-2 module, so
    // the two must lead to the same name.
    centre.store->GetStockData(Pufa)->SetPreName(QStringLiteral("浦发旧名"));
    TStaticData slot;
    slot.SetCodeNum(QString::number(Pufa));
    EXPECT_EQ(slot.PreName, QStringLiteral("浦发旧名"));
}

TEST(StaticDataTest, WithoutTheLevel2ModuleThePreviousNameIsEmpty)
{
    const DataCentre centre(false);
    // The store does hold a name here, so an empty PreName shows that the slot does not fall back
    // to the store when the module is absent.
    centre.store->GetStockData(Pufa)->SetPreName(QStringLiteral("浦发旧名"));
    TStaticData slot;
    slot.SetCodeNum(QString::number(Pufa));
    EXPECT_TRUE(slot.PreName.isEmpty());
}

}  // namespace
