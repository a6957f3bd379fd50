/*
 * Checks how trading sessions of different markets turn clock times into minute slots and back,
 * and how a factory picks the session for its configured category and type. The slot tests build a
 * session directly through session(), while the factory tests set public selector fields and then
 * ask GetActiveTradeTime(). GTradeTimeFactory() is shared within the process, so the tests that
 * reconfigure it hold a FactoryGuard; otherwise the test that expects a fresh factory would depend
 * on the run order.
 */
#include "ZorShare100/TradeTime.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace ZorShare100;

namespace {

// Restores a global factory's configuration after a test that changes it.
class FactoryGuard {
public:
    // Only these three selectors are saved. A test that changes another one on a shared factory,
    // such as USATradeDistX, has to put it back itself.
    explicit FactoryGuard(TTradeTimeFactory& factory) : factory_(factory), cate_(factory.TradeTimeCate),
        dist_(factory.TradeDistType), chn_(factory.CHNTradeDistX) {}
    ~FactoryGuard()
    {
        factory_.TradeTimeCate = cate_;
        factory_.TradeDistType = dist_;
        factory_.CHNTradeDistX = chn_;
    }

private:
    TTradeTimeFactory& factory_;
    TTradeTimeCate cate_;
    TTradeDistType dist_;
    TCHNTradeDistX chn_;
};

TAnceTradeTime session(TTradeDistType type)
{
    TAnceTradeTime s;
    s.SetTradeDistType(type);
    return s;
}

}  // namespace

TEST(TradeTime, FreshGlobalFactoryGivesTheAShareDay)
{
    TAnceTradeTime* s = GTradeTimeFactory().GetActiveTradeTime();
    ASSERT_NE(s, nullptr);
    // Both ends of each half count: 09:30 to 11:30 gives 121 minutes and 13:00 to 15:00 another
    // 121, hence 242.
    EXPECT_EQ(s->GetTimeCount(), 242);
    EXPECT_EQ(s->GetTimeCoorCount(), 8);
    EXPECT_EQ(s->GetAMStart(), QTime(9, 30, 0));
    EXPECT_EQ(s->GetAMEnd(), QTime(11, 30, 59));
    EXPECT_EQ(s->GetPMEnd(), QTime(15, 0, 59));
    EXPECT_FALSE(s->GetContinueTrade());
    EXPECT_EQ(s->GetIndexName(), QStringLiteral("上海A股指数"));
    // Eight half-hour steps need nine labels. The end of the morning shares its mark with the
    // afternoon start, which is why 13:00 follows 11:00 and 11:30 is absent.
    EXPECT_EQ(s->TimeCoorLabel(),
              QStringList({"09:30", "10:00", "10:30", "11:00", "13:00", "13:30", "14:00", "14:30", "15:00"}));
}

TEST(TradeTime, MinuteCountOfEveryMarket)
{
    const std::pair<TTradeDistType, int> cases[] = {
        {tdUSA, 390}, {tdHKG, 302}, {tdJPN, 272}, {tdTPE, 272}, {tdSIN, 392},
        {tdKOR, 362}, {tdCHN, 242}, {tdGBR, 512}, {tdMAS, 392}, {tdTHA, 302},
        {tdPHI, 152}, {tdINA, 302}, {tdCHNFutures, 242}, {tdForeignExchage, 1441}, {tdLJS, 272},
    };
    for (auto [type, count] : cases)
        EXPECT_EQ(session(type).GetTimeCount(), count) << int(type);
}

TEST(TradeTime, AShareTimeToSlot)
{
    const TAnceTradeTime s = session(tdCHN);
    // Times slightly outside trading snap to the nearest edge: 09:20 gives the opening slot 0,
    // 11:33 stays on 120, 12:57 already counts as 121 and 15:10 stays on the last slot 241.
    // Further away, as at 09:19 or 11:36, the answer is -1.
    const std::pair<QTime, int> cases[] = {
        {QTime(9, 20), 0},    {QTime(9, 25), 0},   {QTime(9, 30), 0},   {QTime(11, 30), 120},
        {QTime(11, 33), 120}, {QTime(11, 36), -1}, {QTime(12, 0), -1},  {QTime(12, 57), 121},
        {QTime(13, 0), 121},  {QTime(14, 59), 240}, {QTime(15, 0), 241}, {QTime(15, 10), 241},
        {QTime(8, 0), -1},    {QTime(9, 19), -1},
    };
    for (auto [time, slot] : cases)
        EXPECT_EQ(s.GetTimeOffset(time), slot) << time.toString().toStdString();

    // Moments are integers read as HHMMSS, so 130000 is 13:00:00 and lands on the same slot as
    // QTime(13, 0).
    EXPECT_EQ(s.GetMomentOffset(130000), 121);
    EXPECT_EQ(s.GetMomentOffset(250000), -1) << "an impossible moment reads as midnight";
    EXPECT_EQ(s.GetMomentOffset(1305), -1) << "1305 is 00:13:05";
}

TEST(TradeTime, SlotToClockText)
{
    const TAnceTradeTime s = session(tdCHN);
    const std::pair<int, const char*> cases[] = {
        {0, "09:30"}, {120, "11:30"}, {121, "13:00"}, {122, "13:01"}, {241, "15:00"}};
    for (auto [slot, text] : cases)
        EXPECT_EQ(s.GetOffSetStr(slot), QString::fromLatin1(text)) << slot;

    const TAnceTradeTime hk = session(tdHKG);
    EXPECT_EQ(hk.GetOffSetStr(151), "13:30") << "half of 302 is the afternoon start";
    EXPECT_EQ(hk.GetTimeOffset(QTime(12, 30)), 151);
}

TEST(TradeTime, SlotByTradeTypeMatchesTheAShareMapping)
{
    const TAnceTradeTime s = session(tdHKG);  // the object's own type is ignored
    const std::pair<QTime, int> cases[] = {
        {QTime(9, 30), 0},   {QTime(11, 30), 120}, {QTime(13, 0), 121},  {QTime(15, 0), 241},
        {QTime(9, 21), 0},   {QTime(9, 19), -1},   {QTime(11, 35), 120}, {QTime(11, 36), -1},
        {QTime(12, 55), 121}, {QTime(12, 54), -1}, {QTime(15, 30), 241},
    };
    for (auto [time, slot] : cases)
        EXPECT_EQ(s.GetTimeOffsetByTradeType(time, tdCHN), slot) << time.toString().toStdString();
    EXPECT_EQ(s.GetMomentOffsetByTradeType(130100, tdCHN), 122);
}

TEST(TradeTime, UnitedStatesDayRunsOverMidnight)
{
    FactoryGuard guard(GTradeTimeFactory());
    GTradeTimeFactory().TradeTimeCate = ttcUSA;
    TAnceTradeTime* s = GTradeTimeFactory().GetActiveTradeTime();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->OverNight);
    EXPECT_EQ(s->GetTimeCount(), 390);
    EXPECT_EQ(s->GetTimeCoorCount(), 13);
    const QStringList labels = s->TimeCoorLabel();
    ASSERT_EQ(labels.size(), 14);
    EXPECT_EQ(labels.first(), "21:30");
    EXPECT_EQ(labels.last(), "04:00");

    // Slots are minutes since 21:30, carried over midnight: 01:00 is 150 minutes to midnight plus
    // 60, so 210. 20:45 is pulled to 0 and 04:30 to 390, yet 12:00 is not clamped and gives 14.5
    // hours, or 870, so a caller cannot take the result as an index below GetTimeCount().
    const std::pair<QTime, int> cases[] = {
        {QTime(4, 30), 390}, {QTime(20, 45), 0}, {QTime(21, 30), 0}, {QTime(22, 0), 30},
        {QTime(0, 0), 150},  {QTime(1, 0), 210}, {QTime(12, 0), 870},
    };
    for (auto [time, slot] : cases)
        EXPECT_EQ(s->GetTimeOffset(time), slot) << time.toString().toStdString();
    EXPECT_EQ(s->GetOffSetStr(150), "00:00");
    EXPECT_EQ(s->GetOffSetStr(390), "04:00");
    EXPECT_EQ(s->GetTimeOffsetByTradeType(QTime(4, 30), tdUSA), 390);
    EXPECT_EQ(s->GetTimeOffsetByTradeType(QTime(1, 0), tdUSA), 210);
}

TEST(TradeTime, OtherMarketsAfternoonAndBounds)
{
    const TAnceTradeTime hk = session(tdHKG);
    EXPECT_EQ(hk.GetTimeOffset(QTime(9, 0)), 0);
    EXPECT_EQ(hk.GetTimeOffset(QTime(10, 0)), 30);
    EXPECT_EQ(hk.GetTimeOffset(QTime(13, 31)), 153);
    EXPECT_EQ(hk.GetTimeOffset(QTime(16, 30)), 302);

    const TAnceTradeTime tpe = session(tdTPE);  // no lunch break
    EXPECT_TRUE(tpe.GetContinueTrade());
    EXPECT_EQ(tpe.GetTimeOffset(QTime(10, 0)), 60);
    EXPECT_EQ(tpe.GetOffSetStr(60), "10:00");
    EXPECT_EQ(tpe.TimeCoorLabel().first(), "09:00");
    // 272 / 30 is 9 in integer division, and the starting label makes 10.
    EXPECT_EQ(tpe.TimeCoorLabel().size(), 272 / 30 + 1);
}

TEST(TradeTime, CheckTimeRangeClampsOnlyTheAShareDay)
{
    // The flag sets the upper limit: false gives the last slot 241, true allows the count itself,
    // 242. The Hong Kong session leaves 300 alone.
    int value = 300;
    session(tdCHN).CheckTimeRange(value, false);
    EXPECT_EQ(value, 241);
    value = 300;
    session(tdCHN).CheckTimeRange(value, true);
    EXPECT_EQ(value, 242);
    value = 300;
    session(tdHKG).CheckTimeRange(value, false);
    EXPECT_EQ(value, 300);
}

TEST(TradeTimeFactory, CachesAndSubMarkets)
{
    TTradeTimeFactory factory;
    TAnceTradeTime* first = factory.GetActiveTradeTime();
    EXPECT_EQ(factory.GetActiveTradeTime(), first);

    factory.TradeTimeCate = ttcCHN;
    factory.CHNTradeDistX = tdCHN_SZA;
    EXPECT_EQ(factory.GetActiveTradeTime()->GetIndexName(), QStringLiteral("深圳A股指数"));
    // The cast gives a value beyond the sub-markets 0 to 2 that the thread test uses. The factory
    // then answers null, so a caller that sets raw values must check the pointer.
    factory.CHNTradeDistX = static_cast<TCHNTradeDistX>(3);
    EXPECT_EQ(factory.GetActiveTradeTime(), nullptr);

    factory.TradeTimeCate = ttcGBR;
    factory.GBRTradeDistX = tdGBR_GER;
    TAnceTradeTime* ger = factory.GetActiveTradeTime();
    EXPECT_EQ(ger->GetDistName(), QStringLiteral("德国"));
    EXPECT_EQ(ger->GetTimeCount(), 512);

    factory.TradeTimeCate = ttcUSA;
    factory.USATradeDistX = tdUSA_Nasdaq;
    EXPECT_EQ(factory.GetActiveTradeTime()->GetIndexName(), QStringLiteral("斯达克综合指数"));
}

TEST(TradeTimeFactory, OriginObjectFollowsTheConfiguredType)
{
    TTradeTimeFactory factory;
    // TradeTimeCate keeps its default here, and in that state TradeDistType decides which session
    // comes back.
    factory.TradeDistType = tdUSA;
    TAnceTradeTime* s = factory.GetActiveTradeTime();
    EXPECT_TRUE(s->OverNight);
    EXPECT_EQ(s->GetDistName(), QStringLiteral("美国"));
    factory.TradeDistType = tdHKG;
    EXPECT_FALSE(factory.GetActiveTradeTime()->OverNight);
    EXPECT_EQ(&GTradeTimeFactory() == &GTradeTimeFactory2(), false);
}

// Chart controls and data centres configure and ask the shared factories from
// their own threads (run under ThreadSanitizer to see races).
TEST(TradeTimeFactory, SharedByThreadsThatConfigureAndAsk)
{
    // The threads are joined before this guard goes out of scope, so the old configuration returns
    // only when none of them uses the factory any more.
    FactoryGuard guard(GTradeTimeFactory());
    TTradeTimeFactory& factory = GTradeTimeFactory();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&factory, t] {
            for (int i = 0; i < 500; ++i) {
                factory.TradeTimeCate = static_cast<TTradeTimeCate>((i + t) % 4);
                factory.TradeDistType = static_cast<TTradeDistType>((i * 7 + t) % TradeDistTypeCount);
                factory.CHNTradeDistX = static_cast<TCHNTradeDistX>(i % 3);
                // Another thread may change the selectors between the writes above and this call,
                // so the checks below hold for any mix of values rather than for the ones just
                // set.
                TAnceTradeTime* session = factory.GetActiveTradeTime();
                ASSERT_NE(session, nullptr);
                EXPECT_GT(session->GetTimeCount(), 0);
                EXPECT_FALSE(session->TimeCoorLabel().isEmpty());
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}
