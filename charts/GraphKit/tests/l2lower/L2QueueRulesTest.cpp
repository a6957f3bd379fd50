/*
 * Checks the rules that turn order queues and large-order lists into numbers and cell positions,
 * mostly through tables of inputs and expected results. Share volumes become hands, then line and
 * slot functions place them in rows that give their first two cells to a label and a price. The
 * hand size depends on the market of the current code, which a fake code service supplies. Further
 * tests cover the merging of new large orders into a held list and a flat queue in which -1 marks
 * the start of a level.
 */
#include "GraphKit/l2lower/L2QueueRules.h"

#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace GraphKit;
using namespace GraphKit::L2Queue;

TEST(L2QueueHands, SharesBecomeRoundedHandsCappedAt9999)
{
    // A hand is 100 shares here and halves round to the even number: 150 is 1.5 and gives 2, 250
    // is 2.5 and also gives 2. The cap applies after the division, so 1000000 gives 10000 and then
    // 9999. Negative input is not cut to 0, as -260 gives -3.
    const struct {
        std::int32_t shares;
        std::int32_t hands;
    } cases[] = {{12345678, 9999}, {1234, 12}, {999900, 9999}, {1000000, 9999}, {150, 2}, {250, 2},
                 {49, 0},          {0, 0},     {-1, 0},        {-260, -3}};
    for (const auto& c : cases)
        EXPECT_EQ(SharesToHands(c.shares), c.hands) << c.shares;
}

TEST(L2QueueHands, QueueKeepsItsLevelsWithVolumesInHands)
{
    const TL2OrderQueuItemArr queue{{3, 10.5F, 2, {1234, 12345678}}, {1, 10.4F, 0, {}}};
    const TL2OrderQueuItemArr hands = InHands(queue);
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_EQ(hands[0].Volumes, (std::vector<std::int32_t>{12, 9999}));
    EXPECT_EQ(hands[0].OrderCount, 3);
    EXPECT_FLOAT_EQ(hands[0].Price, 10.5F);
    // A level without volumes stays in the result, so positions in both arrays still match.
    EXPECT_TRUE(hands[1].Volumes.empty());
}

TEST(L2QueueLines, LabelAndPriceTakeTwoCellsOfEightPerLine)
{
    // The label and price leave 6 cells on the first line, and later lines hold 8. So 6 volumes
    // need 1 line, 7 to 14 need 2, and 15 need 3. A level without volumes still takes its one
    // line.
    const struct {
        std::vector<std::int32_t> volumes;
        int lines;
    } cases[] = {{{}, 1}, {std::vector<std::int32_t>(6, 5), 1}, {std::vector<std::int32_t>(7, 5), 2},
                 {std::vector<std::int32_t>(14, 5), 2}, {std::vector<std::int32_t>(15, 5), 3},
                 // Negative volumes take no cell.
                 {{5, -1, -1, 5, 5, 5, 5, 5}, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelLines({1, 1.0F, int(c.volumes.size()), c.volumes}), c.lines) << c.volumes.size();
    const TL2OrderQueuItemArr queue{{1, 1.0F, 15, std::vector<std::int32_t>(15, 5)}, {1, 1.0F, 0, {}}};
    // 15 volumes take 3 lines and the empty level 1, which makes 4.
    EXPECT_EQ(QueueLines(queue), 4);
    EXPECT_EQ(QueueLines({}), 0);
}

// A narrow picture cuts its lines into fewer cells, down to the label, the
// price and one volume.
TEST(L2QueueLines, ANarrowPictureTakesFewerVolumesALine)
{
    // The width is divided by 34 and rounded down, then held between 3 and 8: 272 / 34 = 8, 271
    // gives 7, 160 gives 4, while 60 would give 1 and is raised to 3.
    const struct {
        int width;
        int perLine;
    } cases[] = {{400, 8}, {272, 8}, {271, 7}, {160, 4}, {60, 3}, {0, 3}, {-5, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(VolumesPerLineIn(c.width, 34), c.perLine) << c.width;
    EXPECT_EQ(VolumesPerLineIn(400, 0), 8) << "a volume of no width";
    std::vector<int> perLine(4, 0);
    for (int i = 0; i < 6; ++i)
        ++perLine.at(VolumeSlot(i, 4).line);
    // With 4 cells to a line, the label and price leave 2 on the first, and the other 4 volumes
    // fill the second.
    EXPECT_EQ(perLine, (std::vector<int>{2, 4, 0, 0}));
    EXPECT_EQ(LevelLines({1, 1.0F, 6, std::vector<std::int32_t>(6, 5)}, 4), 2);
}

TEST(L2QueueLines, FifteenVolumesSitSixEightAndOne)
{
    std::vector<int> perLine(3, 0);
    for (int i = 0; i < 15; ++i)
        ++perLine.at(VolumeSlot(i).line);
    EXPECT_EQ(perLine, (std::vector<int>{6, 8, 1}));
    const struct {
        int index;
        TVolumeSlot slot;
    } cases[] = {{0, {0, 2}}, {5, {0, 7}}, {6, {1, 0}}, {13, {1, 7}}, {14, {2, 0}}, {22, {3, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(VolumeSlot(c.index), c.slot) << c.index;
}

TEST(L2QueueLabels, LevelsPastTheTenthHaveNoLabel)
{
    // Levels count from 0, so index 9 is the tenth and last one with a label.
    EXPECT_EQ(LevelLabel(S_NUMS, 0), QStringLiteral("卖①"));
    EXPECT_EQ(LevelLabel(B_NUMS, 9), QStringLiteral("买⑩"));
    EXPECT_EQ(LevelLabel(B_NUMS, 10), QString());
    EXPECT_EQ(LevelLabel(S_NUMS, 1000), QString());
}

TEST(L2QueueAverage, HandsPerOrderOfTheFirstLevel)
{
    const TL2OrderQueuItemArr queue{{123, 10.0F, 0, {}}, {1, 9.9F, 0, {}}};
    // The volume is divided by the first level's order count and by the hand size: 456000 / 123 is
    // about 3707.3, so 37 hands of 100, 371 of 10 or 3707 of 1. An empty queue or a count of 0
    // gives 0 instead of a division by zero.
    EXPECT_EQ(AverageHandsPerOrder(queue, 456000, 100), 37);
    EXPECT_EQ(AverageHandsPerOrder(queue, 456000, 10), 371);
    EXPECT_EQ(AverageHandsPerOrder(queue, 456000, 1), 3707);
    EXPECT_EQ(AverageHandsPerOrder({}, 456000, 100), 0);
    EXPECT_EQ(AverageHandsPerOrder({{0, 10.0F, 0, {}}}, 456000, 100), 0);
}

class MarketCodes : public servicefakes::NullCodeNumServices {
public:
    explicit MarketCodes(int marketType) : marketType_(marketType) {}
    using NullCodeNumServices::GetMarketType;
    QString GetCurCodeNum() override { return QStringLiteral("1000001"); }
    // Any code but the current one gets -1, so a lookup with the wrong code would end at the
    // default of 100 and fail the cases that expect 10 or 1.
    int GetMarketType(const QString& codeNum) override { return codeNum == GetCurCodeNum() ? marketType_ : -1; }

private:
    int marketType_;
};

TEST(L2QueueAverage, HandSizeFollowsTheCurrentCodesMarket)
{
    // Has to come before the loop, while no service is assigned.
    EXPECT_EQ(CurrentHandSize(), 100);  // no code service
    const struct {
        int marketType;
        int handSize;
    } cases[] = {{3, 10}, {4, 1}, {7, 1}, {13, 1}, {14, 1}, {15, 1}, {0, 100}, {1, 100}, {-1, 100}};
    for (const auto& c : cases) {
        const servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codes(
            ZorPlugInterface::CodeNumServices, std::make_shared<MarketCodes>(c.marketType));
        EXPECT_EQ(CurrentHandSize(), c.handSize) << c.marketType;
    }
}

TUIDayDealHugeBill bill(std::int32_t time, std::int32_t volume, float price = 10.0F, std::int32_t kind = 1)
{
    // The last field is the side that HugeBillLines selects by; bills made here have side 2.
    return {time, 0, price, kind, volume, 2};
}

std::vector<std::int32_t> volumes(const TUIDayDealHugeBillDynArray& bills)
{
    std::vector<std::int32_t> result;
    for (const auto& b : bills)
        result.push_back(b.Volume);
    return result;
}

TEST(L2HugeBillFilter, DropsEarlierAndHeldOrdersKeepsNewOnes)
{
    // The newest held time, 93100, is the boundary. Incoming bills before it are dropped and later
    // ones are added. Those at that time are compared with the held ones by volume, kind and
    // price, where 10.0005 still equals 10.0 but 10.01 does not.
    const TUIDayDealHugeBillDynArray held{bill(93000, 1), bill(93100, 2), bill(93100, 3)};
    const struct {
        const char* name;
        TUIDayDealHugeBillDynArray incoming;
        std::vector<std::int32_t> added;
    } cases[] = {
        {"all earlier", {bill(92900, 7), bill(93059, 8)}, {}},
        {"later", {bill(93101, 7), bill(93200, 8)}, {7, 8}},
        {"same as held", {bill(93100, 2), bill(93100, 3, 10.0005F)}, {}},
        {"same time, other volume", {bill(93100, 4)}, {4}},
        {"same time, other kind", {bill(93100, 2, 10.0F, 2)}, {2}},
        {"same time, other price", {bill(93100, 2, 10.01F)}, {2}},
        // The search stops at the first earlier order.
        {"same as an earlier time", {bill(93100, 1)}, {1}},
        {"mixed", {bill(92000, 9), bill(93100, 3), bill(93100, 5), bill(94000, 6)}, {5, 6}},
    };
    for (const auto& c : cases) {
        TUIDayDealHugeBillDynArray list = held;
        AppendNewHugeBills(list, c.incoming);
        std::vector<std::int32_t> expected = volumes(held);
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(volumes(list), expected) << c.name;
    }
}

TEST(L2HugeBillFilter, EmptyListTakesEverything)
{
    TUIDayDealHugeBillDynArray list;
    AppendNewHugeBills(list, {bill(0, 1), bill(93000, 2)});
    EXPECT_EQ(volumes(list), (std::vector<std::int32_t>{1, 2}));
}

TEST(L2ListLines, CountOneSidesListedOrders)
{
    TUIDayDealHugeBillDynArray bills{bill(1, 1, 1, 1), bill(2, 2, 1, 2), bill(3, 3, 1, 3), bill(4, 4, 1, 0)};
    bills.push_back({5, 0, 1.0F, 1, 5, 1});
    // Four bills have side 2 but differ in kind, and just two of them count, so the side alone
    // does not decide.
    EXPECT_EQ(HugeBillLines(bills, 2), 2);
    EXPECT_EQ(HugeBillLines(bills, 1), 1);
    const TUIBillDrawnDynArray drawn{{QString(), 0, 0, 0, 0, 1, 0}, {QString(), 0, 0, 0, 0, 2, 0},
                                     {QString(), 0, 0, 0, 0, 2, 0}};
    EXPECT_EQ(DrawnBillLines(drawn, 2), 2);
    EXPECT_EQ(DrawnBillLines(drawn, 1), 1);
}

}  // namespace

namespace {

using namespace GraphKit::L2Queue;

TEST(L2FlatQueue, CountAndMeanSkipTheLevelMarkers)
{
    // Values of -1 are left out of both the sum and the count: {-1, 3, 4} has mean 7 / 2 = 3.5,
    // rounded to 4. With markers alone the count is 0 and so is the mean.
    const struct {
        std::vector<std::int32_t> values;
        std::int64_t count;
        std::int32_t mean;
    } cases[] = {{{}, 0, 0}, {{-1, -1}, 0, 0}, {{-1, 3, 4}, 2, 4}, {{-1, 1, 2, -1, 6}, 3, 3}, {{5, 6}, 2, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(CountDynArray(c.values), c.count);
        EXPECT_EQ(AvgIntDynArray(c.values), c.mean) << "half to even, as Round";
    }
}

TEST(L2FlatQueue, LevelRowsHoldSixVolumesAndOthersNine)
{
    // A marker, the volumes 1 to 16, a second marker and a 0 make 19 values, each of which gets a
    // cell.
    std::vector<std::int32_t> volumes{-1};
    for (int i = 1; i <= 16; ++i)
        volumes.push_back(i);
    volumes.push_back(-1);
    volumes.push_back(0);
    const auto cells = LayOutFlatQueue(volumes);
    ASSERT_EQ(cells.size(), 19u);
    EXPECT_EQ(cells[0], (TFlatQueueCell{TFlatQueueCell::fcLevel, 0, 0, 0, 0, false}));
    // Volumes 1 to 6 follow the marker in columns 2 to 7, 7 to 15 fill the nine columns of row 1,
    // and 16 begins row 2. The flag at the end is set for the first volume of a row.
    EXPECT_EQ(cells[1], (TFlatQueueCell{TFlatQueueCell::fcVolume, 0, 2, 0, 1, true}));
    EXPECT_EQ(cells[6], (TFlatQueueCell{TFlatQueueCell::fcVolume, 0, 7, 0, 6, false}));
    EXPECT_EQ(cells[7], (TFlatQueueCell{TFlatQueueCell::fcVolume, 1, 0, 0, 7, true}));
    EXPECT_EQ(cells[15], (TFlatQueueCell{TFlatQueueCell::fcVolume, 1, 8, 0, 15, false}));
    EXPECT_EQ(cells[16], (TFlatQueueCell{TFlatQueueCell::fcVolume, 2, 0, 0, 16, true}));
    EXPECT_EQ(cells[17], (TFlatQueueCell{TFlatQueueCell::fcLevel, 3, 0, 1, 0, false})) << "a marker starts a new row";
    EXPECT_EQ(cells[18].volume, 1);
    // The layout writes to the array it is given, so a caller sees the raised volume afterwards.
    EXPECT_EQ(volumes.back(), 1) << "a volume below 1 is stored back as 1";
}

}  // namespace
