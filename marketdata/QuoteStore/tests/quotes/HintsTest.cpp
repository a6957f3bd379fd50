/*
 * Checks the hints and markers a stock object holds: a time-ordered hint list for each area, a
 * single price hint, and the red-green markers. The tests feed unsorted or overlapping input
 * through the setters and read the result back, so that ordering, ties and replacement show up. A
 * hint merge also reports through a global notice service, for which HintNotices is put in place
 * and removed again within one test.
 */
#include "QuoteTestSupport.h"

#include "ZorPlugInterface/packages/NoticeBus.h"

#include <gtest/gtest.h>

#include <utility>

#include <vector>

namespace QuoteStore {
namespace {

using storetest::MakeStock;

// HintParam is left at its default here; the key serves to tell apart two hints with the same
// time.
TMineInfoItem Hint(double time, THintFromType type, const char* key = "")
{
    TMineInfoItem item;
    item.HintTime = time;
    item.HintType = type;
    item.HintKey = QString::fromLatin1(key);
    return item;
}

std::vector<double> Times(const TMineInfoItems& items)
{
    std::vector<double> times;
    for (const TMineInfoItem& item : items)
        times.push_back(item.HintTime);
    return times;
}

TEST(MineHints, AFirstListIsSortedByTime)
{
    auto stock = MakeStock(0);
    stock->SetMineHint(1, {Hint(5, HintMine), Hint(1, HintMine), Hint(3, HintMine), Hint(2, HintMine)});
    EXPECT_EQ(Times(stock->GetMineHint(1)), (std::vector<double>{1, 2, 3, 5}));
    // Areas are separate lists, so filling area 1 leaves area 0 empty.
    EXPECT_TRUE(stock->GetMineHint(0).empty());
}

// Records only the AddNotice calls, in order, and reports itself as active; the other calls have
// no effect.
class HintNotices : public ZorPlugInterface::INoticeItems {
public:
    std::vector<std::pair<ZorCommandKey::TChangeKey, qint32>> notices;

    void Add(quint32, ZorCommandKey::TChangeKey) override {}
    void Delete(quint32, ZorCommandKey::TChangeKey) override {}
    void AddNotice(ZorCommandKey::TChangeKey key, qint32 value) override { notices.emplace_back(key, value); }
    bool GetActive() override { return true; }
    void SetActive(bool) override {}
};

TEST(MineHints, AMergeTellsTheWindowsWithTheCodeNumber)
{
    auto notices = std::make_shared<HintNotices>();
    ZorPlugInterface::DownDataNoticeServices.set(notices);
    auto stock = MakeStock(0, 10, 2);
    // An empty list sends no notice, so the single notice expected below comes from the second
    // call. Its value, 2, is the last argument given to MakeStock.
    stock->SetMineHint(0, {});
    stock->SetMineHint(0, {Hint(1, HintMine)});
    // Reset before the assertions, because a failing ASSERT returns at once and would leave this
    // object in the global for later tests.
    ZorPlugInterface::DownDataNoticeServices.reset();
    ASSERT_EQ(notices->notices.size(), 1u);
    EXPECT_EQ(notices->notices[0].first, ZorCommandKey::CKKLineMine);
    EXPECT_EQ(notices->notices[0].second, 2);
}

TEST(MineHints, AnEmptyListChangesNothing)
{
    auto stock = MakeStock(0);
    stock->SetMineHint(2, {Hint(1, HintMine)});
    // An empty list is not a way to clear an area: the hint set before it stays.
    stock->SetMineHint(2, {});
    EXPECT_EQ(stock->GetMineHint(2).size(), 1u);
}

struct TieCase {
    const char* name;
    THintFromType heldType;
    THintFromType incomingType;
    const char* winnerKey;
};

class MineHintTie : public ::testing::TestWithParam<TieCase> {};

TEST_P(MineHintTie, LeavesOneItemOfTheHigherType)
{
    auto stock = MakeStock(0);
    // Time 4 is in both lists, 1 only in the held one and 6 only in the incoming one. The merged
    // list therefore has three items, with the tie at index 1, and its key tells which side won.
    stock->SetMineHint(0, {Hint(1, HintMine, "a"), Hint(4, GetParam().heldType, "held")});
    stock->SetMineHint(0, {Hint(4, GetParam().incomingType, "incoming"), Hint(6, HintMine, "c")});
    const TMineInfoItems merged = stock->GetMineHint(0);
    EXPECT_EQ(Times(merged), (std::vector<double>{1, 4, 6}));
    EXPECT_EQ(merged[1].HintKey, QString::fromLatin1(GetParam().winnerKey));
}

// On equal rank the newer list wins, so a repeated hint replaces the held one.
INSTANTIATE_TEST_SUITE_P(Cases, MineHintTie,
                         ::testing::Values(TieCase{"HeldRanksHigher", HintZYGPCx, HintZYGPDx, "held"},
                                           TieCase{"IncomingRanksHigher", HintMine, HintZYGPZx, "incoming"},
                                           TieCase{"EqualRankTakesTheIncoming", HintZYGPDx, HintZYGPDx, "incoming"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MineHints, MergeInterleavesAndSkipsRepeatedTimes)
{
    auto stock = MakeStock(0);
    stock->SetMineHint(3, {Hint(2, HintMine), Hint(8, HintMine)});
    // The incoming list is unsorted and has time 5 twice. The merge orders it, keeps one item for
    // 5 and fits the held 2 and 8 in between.
    stock->SetMineHint(3, {Hint(9, HintMine), Hint(1, HintMine), Hint(5, HintMine), Hint(5, HintZYGPDx)});
    EXPECT_EQ(Times(stock->GetMineHint(3)), (std::vector<double>{1, 2, 5, 8, 9}));
}

TEST(MineHints, AnAreaOutsideTheRangeIsRefused)
{
    auto stock = MakeStock(0);
    // MineAreaCount is the first index past the end, and both the setter and the getter must throw
    // for it.
    EXPECT_THROW(stock->SetMineHint(MineAreaCount, {Hint(1, HintMine)}), std::out_of_range);
    EXPECT_THROW(stock->GetMineHint(MineAreaCount), std::out_of_range);
}

TEST(PriceHint, ALowerRankingHintIsIgnored)
{
    auto stock = MakeStock(0);
    EXPECT_FALSE(stock->IsHavePriceMine());
    TCurMineInfo hint;
    hint.HintType = HintZYGPZx;
    hint.HintParam = QStringLiteral("first");
    stock->SetPriceMineHint(hint);
    EXPECT_TRUE(stock->IsHavePriceMine());

    // Here a lower rank leaves the first hint in place, while the equal rank tried after it does
    // replace it. The parameter text shows which one is held.
    hint.HintType = HintZYGPDx;
    hint.HintParam = QStringLiteral("lower");
    stock->SetPriceMineHint(hint);
    EXPECT_EQ(stock->GetPriceMineHint().HintParam, QStringLiteral("first"));

    hint.HintType = HintZYGPZx;
    hint.HintParam = QStringLiteral("equal");
    stock->SetPriceMineHint(hint);
    EXPECT_EQ(stock->GetPriceMineHint().HintParam, QStringLiteral("equal"));
}

TRedGreenTriangle Marker(std::uint64_t when, float price)
{
    TRedGreenTriangle marker;
    marker.TriggerDateTime = when;
    marker.TriggerPrice = price;
    return marker;
}

std::vector<std::uint64_t> Stamps(const TRedGreenTriangles& markers)
{
    std::vector<std::uint64_t> stamps;
    for (const TRedGreenTriangle& marker : markers)
        stamps.push_back(marker.TriggerDateTime);
    return stamps;
}

TEST(RedGreen, MarkersStayInTimeOrderAndAnEqualStampReplaces)
{
    auto stock = MakeStock(0);
    // Stamps must be compared in all 64 bits. Cut to 32 bits, high would become 0 and sort before
    // 5, and high + 5 would be equal to 5.
    constexpr std::uint64_t high = 1ULL << 32;
    stock->MergeRedGreenTriangle({Marker(high + 5, 1), Marker(5, 2), Marker(high, 3)});
    const auto before = stock->GetRedGreenList();
    stock->MergeRedGreenTriangle({Marker(high, 9), Marker(7, 4), Marker(2 * high, 5)});
    const auto after = stock->GetRedGreenList();
    EXPECT_EQ(Stamps(*after), (std::vector<std::uint64_t>{5, 7, high, high + 5, 2 * high}));
    // The stamp high came in both lists; the later marker's price 9 replaces 3, and no second
    // entry appears.
    EXPECT_EQ((*after)[2].TriggerPrice, 9);
    EXPECT_EQ(before->size(), 3u) << "a reader keeps the list it took";
}

TEST(RedGreen, RepeatedStampsInOneListLeaveTheLast)
{
    auto stock = MakeStock(0);
    // The last-one-wins rule also holds inside a single list, where no marker is held yet.
    stock->MergeRedGreenTriangle({Marker(3, 1), Marker(3, 2)});
    ASSERT_EQ(stock->GetRedGreenList()->size(), 1u);
    EXPECT_EQ(stock->GetRedGreenList()->front().TriggerPrice, 2);
}

}  // namespace
}  // namespace QuoteStore
