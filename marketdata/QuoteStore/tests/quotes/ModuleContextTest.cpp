// The quote objects with a data module behind them: level-2 rights, the
// composite index's moment, the trading date and the hint addresses.
#include "QuoteTestSupport.h"

#include "QuoteStore/files/LocatDBOper.h"
#include "QuoteStore/files/QuoteStoreHisFiles.h"
#include "QuoteStore/module/QuoteStore.h"

#include "ServiceFakes.h"

#include "ZorShare100/TimeUtil.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace QuoteStore {
namespace {

// Gives each test its own module, published through the global QuoteStore5 that the quote objects
// look it up by.
class WithModule : public ::testing::Test {
protected:
    WithModule() : assigned_(QuoteStore5, module) {}
    // The right is a global flag that outlives the fixture, so it is cleared here to keep one test
    // from changing the next.
    ~WithModule() override { IsLevel2Power = false; }

    // Must stay declared before assigned_: members are built in declaration order, and assigned_
    // is built from this pointer. On the way out assigned_ is destroyed first, while this member
    // still holds the module.
    std::shared_ptr<TQuoteStore> module = std::make_shared<TQuoteStore>();

private:
    servicefakes::Assigned<TQuoteStore> assigned_;
};

struct ContextLevel2Case {
    int sysMaker;
    bool power;
    int marketType;
    bool level2;
};

class Level2Rights : public WithModule, public ::testing::WithParamInterface<ContextLevel2Case> {};

TEST_P(Level2Rights, FollowTheEditionAndTheRight)
{
    // The right and the edition are set before the market type, because IsLevel2 is a stored value
    // worked out from all three.
    IsLevel2Power = GetParam().power;
    module->SetSysMaker(GetParam().sysMaker);
    TStockData stock;
    stock.SetMarketType(GetParam().marketType);
    EXPECT_EQ(stock.IsLevel2, GetParam().level2);
}

// Each edition covers its own market types: 0 accepts type 8 but not 10, 10 accepts 18 but not 0,
// and 20 accepts 0 but not 19. Without the right even the matching pair of 20 and 0 fails, and
// edition 30 gives nothing for type 0 although the right is there.
INSTANTIATE_TEST_SUITE_P(Cases, Level2Rights,
                         ::testing::Values(ContextLevel2Case{0, true, 8, true}, ContextLevel2Case{0, true, 10, false},
                                           ContextLevel2Case{10, true, 18, true}, ContextLevel2Case{10, true, 0, false},
                                           ContextLevel2Case{20, true, 0, true}, ContextLevel2Case{20, true, 19, false},
                                           ContextLevel2Case{20, false, 0, false}, ContextLevel2Case{30, true, 0, false}));

TEST_F(WithModule, Level2IndexNeedsAShanghaiEdition)
{
    IsLevel2Power = true;
    module->SetSysMaker(10);
    TIndexData shanghai;
    shanghai.SetCodeNum(11);
    EXPECT_TRUE(shanghai.IsLevel2Index);

    module->SetSysMaker(0);
    // A new object is made after the edition changes. Its code number is again 11, so only the
    // edition can explain the different result.
    TIndexData shenzhen;
    shenzhen.SetCodeNum(11);
    EXPECT_FALSE(shenzhen.IsLevel2Index);
}

TEST_F(WithModule, GridVolumeRatioRunsOnTheCompositeIndexClock)
{
    ASSERT_TRUE(module->AddSecurity(19, 1, QStringLiteral("000001"), QStringLiteral("上证指数")));
    // The stock gets no moment of its own in this test; the elapsed time comes from the index with
    // code number 1.
    module->GetIndexData(1)->SetMoment(100000);
    auto stock = storetest::MakeStock(10);
    stock->Last5AV = 50;
    TStockGridDataItem row{};
    row.Volume = 10000;
    stock->InputGridData(row);
    const int minutes = ZorShare100::TTimeUtil::MomentToOffset(100000);
    // The volume is divided by 100, scaled from the elapsed minutes to a day of 241, then divided
    // by the five-day average. With 30 minutes gone that is 100 * 241 / 30 / 50, about 16.07.
    EXPECT_FLOAT_EQ(stock->GetNowData().Liangbi, 10000.0F / 100 * 241 / minutes / 50);
}

TEST_F(WithModule, TodaysBarCarriesTheTradingDate)
{
    module->SetRecDate(20240105);
    auto stock = storetest::MakeStock(0);
    // The held bar is from the day before the trading date, so the fold must append a second bar
    // and not update this one.
    stock->GetHisData2()->SetDayHisData({THisDataItem{20240104, 10, 11, 9, 10, 100, 10}});
    stock->GetHisData2()->SetDayLoaded(true);
    TLocadStockNowData now{};
    now.TodayOpen = 10;
    now.TodayHigh = 12;
    now.TodayLow = 9.5F;
    now.NowPrice = 11.5F;
    now.Volume = 30;
    stock->SetNowData(now);
    const THisData bars = stock->GetHistoryData(THistoryPeriod::Day)->GetDayHisData();
    ASSERT_EQ(bars.size(), 2u);
    // The date is the one given to SetRecDate, not the date on which the test runs.
    EXPECT_EQ(+bars.back().Date, 20240105u);
    EXPECT_EQ(+bars.back().Close, 11.5F);
}

// The lock order is module lock, then object lock: folding an index's minutes
// asks the module for the current security, so it must not hold the index's
// lock while it waits for the module's.
TEST_F(WithModule, FoldingIndexMinutesNeverHoldsTheObjectLockWhileWaitingForTheModule)
{
    ASSERT_TRUE(module->AddSecurity(19, 1, QStringLiteral("000001"), QStringLiteral("上证指数")));
    const auto index = module->GetIndexData(1);
    index->SetMoment(100000);
    // Held by the test so that the reader has to wait when it asks the module for the current
    // security.
    std::unique_lock moduleLock(module->ModuleLock);
    std::thread reader([index] { index->GetHistoryData(THistoryPeriod::Min5); });
    bool objectLockFree = true;
    for (int probe = 0; probe < 200 && objectLockFree; ++probe) {
        // Tried from this thread while the reader waits: if the reader kept the object lock during
        // its wait, the attempt would fail and end the loop. A successful probe unlocks at once so
        // as not to hold up the reader itself.
        objectLockFree = index->ObjectLock().try_lock();
        if (objectLockFree)
            index->ObjectLock().unlock();
        // Spreads up to 200 probes over at least 200 milliseconds, which gives the reader time to
        // start and arrive at the module lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Must come before the join, since the reader cannot finish until it gets this lock.
    moduleLock.unlock();
    reader.join();
    EXPECT_TRUE(objectLockFree);
}

TEST_F(WithModule, UnknownCodeGivesTheSameEmptyObject)
{
    const auto first = module->GetStockData(999999);
    ASSERT_NE(first, nullptr);
    // All unknown codes share one object that is not null, so a value written into it would appear
    // under every other unknown code too.
    EXPECT_EQ(module->GetStockData(123456), first);
    EXPECT_EQ(first->CodeNum, 0);
    EXPECT_TRUE(first->CodeName.isEmpty());
    const TLocadStockNowData now = first->GetNowData();
    const TLocadStockNowData zero{};
    // Compares the whole record byte by byte, so a field added later is covered without a change
    // here.
    EXPECT_EQ(std::memcmp(&now, &zero, sizeof now), 0);
    EXPECT_EQ(first->GetMinuteData()->GetCount(), 0);
    EXPECT_TRUE(first->GetDealData()->empty());
}

TEST_F(WithModule, LocalHistoryIsReadOnceWithoutItsNoOlderDataMark)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder and the code service are published before the file layer is built, and as locals
    // they are released in the reverse order.
    const servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths(
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
    const servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes(ZorPlugInterface::CodeNumServices, module);
    const servicefakes::Assigned<TLocatDBOper> files(
        FLocatDB, std::make_shared<TLocatDBOper>(std::make_shared<TQuoteStoreHisFiles>(*module)));
    constexpr int code = 1600000;
    ASSERT_TRUE(module->AddSecurity(10, code, QStringLiteral("600000"), QStringLiteral("浦发银行")));
    // The mark is added to the date of the first bar and travels in the same number. After
    // loading, the date must be plain 20200103 again and the mark must appear as NoOlderData.
    const THisData weeks{{NoOlderDataMark + 20200103, 1, 1, 1, 1, 1, 1}, {20200110, 2, 2, 2, 2, 2, 2}};
    ASSERT_TRUE(FLocatDB.get()->SaveWeekHisDataFile(code, weeks));

    const auto stock = module->GetStockData(code);
    stock->LoadHisData(THistoryPeriod::Week);
    const IHisData2Ptr history = stock->GetHisData2();
    const THisData loaded = history->GetWeekHisData();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(+loaded.front().Date, 20200103u);
    EXPECT_TRUE(history->GetWeekHisInfo().NoOlderData);
    EXPECT_EQ(history->GetPeriod(), THistoryPeriod::Week);

    // Empties the bars but leaves the loaded mark; a second read of the file would bring the two
    // weeks back.
    history->SetWeekHisData({});
    stock->LoadHisData(THistoryPeriod::Week);
    EXPECT_TRUE(history->GetWeekHisData().empty()) << "read once";
}

// Records the addresses opened. When watched is set, it also tests that object's lock during each
// call; with null it skips that step.
class ContextAddresses : public servicefakes::NullAddressServices {
public:
    std::vector<std::pair<int, QString>> entered;
    // Whether another thread could take the watched object's lock while each address opened.
    const TBaseData* watched = nullptr;
    std::vector<bool> watchedLockFree;
    void EnterAddress(int addressNo, const QString& param) override
    {
        entered.emplace_back(addressNo, param);
        // The attempt is made on another thread because the calling thread might hold the lock
        // itself, and its own try_lock would then prove nothing. Waiting for the result here keeps
        // the test inside the EnterAddress call.
        if (watched)
          watchedLockFree.push_back(std::async(std::launch::async, [this] {
                                        const bool free = watched->ObjectLock().try_lock();
                                        if (free)
                                            watched->ObjectLock().unlock();
                                        return free;
                                    }).get());
    }
};

TEST_F(WithModule, HintClicksOpenTheAddressOfTheirKind)
{
    auto addresses = std::make_shared<ContextAddresses>();
    const servicefakes::Assigned<ZorPlugInterface::IAddressServices> assigned(ZorPlugInterface::AddressServices,
                                                                              addresses);
    // Two kinds get different numbers, so the recorded address shows which kind was looked up.
    module->RegMineHintAddNo(HintZYGPDx, 4401);
    module->RegMineHintAddNo(HintMine, 4400);
    auto stock = storetest::MakeStock(0);

    TCurMineInfo price;
    price.HintParam = QStringLiteral("price");
    stock->SetPriceMineHint(price);
    // The added 128 does not change the kind looked up, so address 4401 opens. The text passed in
    // is not used either; the parameter comes from the stored price hint.
    stock->PriceMineHintClick(128 + HintZYGPDx, QStringLiteral("ignored"));

    // Only a matches both the type and the key of the click: b has another key and c another type.
    // The address is opened with the parameter text of the matching item.
    TMineInfoItem a{HintZYGPDx, QStringLiteral("k"), 1, QStringLiteral("a")};
    TMineInfoItem b{HintZYGPDx, QStringLiteral("other"), 2, QStringLiteral("b")};
    TMineInfoItem c{HintMine, QStringLiteral("k"), 3, QStringLiteral("c")};
    stock->SetMineHint(4, {a, b, c});
    stock->MineHintClick(4, HintZYGPDx, QStringLiteral("k"));

    const std::vector<std::pair<int, QString>> expected{{4401, QStringLiteral("price")}, {4401, QStringLiteral("a")}};
    EXPECT_EQ(addresses->entered, expected);
}

TEST_F(WithModule, AHintClickOpensItsAddressOutsideTheObjectLock)
{
    auto addresses = std::make_shared<ContextAddresses>();
    const servicefakes::Assigned<ZorPlugInterface::IAddressServices> assigned(ZorPlugInterface::AddressServices,
                                                                              addresses);
    auto stock = storetest::MakeStock(0);
    addresses->watched = stock.get();
    stock->SetMineHint(4, {TMineInfoItem{HintZYGPDx, QStringLiteral("k"), 1, QStringLiteral("a")}});
    stock->MineHintClick(4, HintZYGPDx, QStringLiteral("k"));
    // No price hint and no address number were set up here, yet the click still opens an address,
    // which gives the second entry in the expected list.
    stock->PriceMineHintClick(HintZYGPDx, QString());
    EXPECT_EQ(addresses->watchedLockFree, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace QuoteStore
