// The data of the three file-built tables: header tables, the code-number key
// of the files and the sort's steps.
#include "SectorQuotes/processors/FileCodeNum.h"
#include "SectorQuotes/processors/GridDataHeaders.h"
#include "SectorQuotes/processors/detail/QuickSortOrder.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using QuoteStore::TGridAlignment;
using QuoteStore::TGridDataHeaderInfo;

// One expected column. The entry is a zero-based position in the header, and the texts are UTF-16
// literals that become QString only when they are compared.
struct HeaderCase {
    const TGridDataHeaderInfo& header;
    std::size_t entry;
    const char16_t* name;
    const char16_t* format;
    bool shown;
    TGridAlignment alignment;
};

// Pins the size of each table and a sample of its columns. Positions matter as much as content,
// since a column inserted or removed shifts the entries behind it.
TEST(GridDataHeadersTest, EntriesOfTheThreeTables)
{
    const auto& finance = DefaultAccountGridDataHeader();
    const auto& statistics = DefaultTotalGridDataHeader();
    const auto& mainTrace = DefaultMHTGridDataHeader();
    EXPECT_EQ(finance.size(), 24u);
    EXPECT_EQ(statistics.size(), 24u);
    EXPECT_EQ(mainTrace.size(), 10u);
    const HeaderCase cases[] = {
        {finance, 0, u"代码", u"&6s", true, TGridAlignment::Left},
        {finance, 1, u"名称", u"&8s", true, TGridAlignment::Left},
        {finance, 2, u"每股收益", u"0.00", true, TGridAlignment::Right},
        {finance, 5, u"机构评级", u"", true, TGridAlignment::Centre},
        {finance, 6, u"机构关注度", u"", true, TGridAlignment::Centre},
        {finance, 11, u"总股本", u"0.00", false, TGridAlignment::Right},
        {finance, 20, u"行业", u"", true, TGridAlignment::Left},
        {finance, 23, u"流通B股", u"0.00", true, TGridAlignment::Right},
        {statistics, 2, u"昨收", u"0.00", false, TGridAlignment::Right},
        {statistics, 5, u"20日涨跌幅", u"0.00", false, TGridAlignment::Right},
        {statistics, 6, u"20日最高价", u"0.00", true, TGridAlignment::Right},
        {statistics, 12, u"连续上涨天数", u"0", true, TGridAlignment::Right},
        {statistics, 17, u"累计涨跌（基期）", u"0.00", true, TGridAlignment::Right},
        {statistics, 21, u"β系数", u"0.00", true, TGridAlignment::Right},
        {statistics, 23, u"年标准差", u"0.00", true, TGridAlignment::Right},
        {mainTrace, 1, u"名称", u"&8s", true, TGridAlignment::Left},
        {mainTrace, 2, u"总股本", u"0", false, TGridAlignment::Right},
        {mainTrace, 5, u"股东户数增减幅度", u"0.00", false, TGridAlignment::Right},
        {mainTrace, 6, u"人均持股", u"0", false, TGridAlignment::Right},
        {mainTrace, 8, u"前十大流通股股东占比", u"0.00", false, TGridAlignment::Right},
        {mainTrace, 9, u"占比增减幅度", u"0.00", true, TGridAlignment::Right},
    };
    for (const HeaderCase& c : cases) {
        const auto& item = c.header[c.entry];
        // The name also labels the later checks, because an entry number alone would not tell
        // which of the three tables failed.
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(item.ColName, name) << c.entry;
        EXPECT_EQ(item.FormatStr, QString::fromUtf16(c.format)) << name.toStdString();
        EXPECT_EQ(item.NeedDisplay, c.shown) << name.toStdString();
        EXPECT_EQ(item.Alignment, c.alignment) << name.toStdString();
    }
    // Sortability is checked on every entry, not just on the sample. The braced list holds
    // addresses, as a list of the tables themselves would copy them.
    for (const auto* header : {&finance, &statistics, &mainTrace})
        for (const auto& item : *header)
            EXPECT_FALSE(item.CanSort) << item.ColName.toStdString();
}

// The code stays the same, so only the prefix can differ: market 90 turns "000001" into "1000001",
// while 83 leaves it as it is. Markets 34, 55 and 63 lie just past 33, 54 and 62 and get no
// prefix, and neither does -1. The result is text, so the leading zeros of the code survive.
TEST(FileCodeNumTest, TheMarketPutsItsDigitBeforeTheCode)
{
    const std::pair<int, const char*> cases[] = {
        {0, "1000001"},  {9, "1000001"},  {90, "1000001"}, {30, "3000001"}, {33, "3000001"},
        {40, "4000001"}, {50, "5000001"}, {54, "5000001"}, {60, "6000001"}, {62, "6000001"},
        {83, "000001"},  {10, "000001"},  {34, "000001"},  {55, "000001"},  {63, "000001"},
        {-1, "000001"},
    };
    for (const auto& [market, expected] : cases)
        EXPECT_EQ(FileCodeNum(market, QStringLiteral("000001")), QLatin1String(expected)) << market;
}

// Keys sorted by the steps of the quicksort; equal keys carry a tag.
std::vector<int> SortedTags(const std::vector<std::pair<int, int>>& keyed)
{
    // Positions are sorted rather than the pairs, so the comparison below receives two positions
    // and looks up their keys.
    std::vector<int> order(keyed.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Yields 1, 0 or -1 from two comparisons, which cannot overflow as a subtraction of the keys
    // could.
    QuickSortOrder(order, [&](int a, int b) {
        return (keyed[std::size_t(a)].first > keyed[std::size_t(b)].first) -
               (keyed[std::size_t(a)].first < keyed[std::size_t(b)].first);
    });
    std::vector<int> tags;
    for (const int index : order)
        tags.push_back(keyed[std::size_t(index)].second);
    return tags;
}

// A check for sorted keys would accept equal items in whatever order. The tags make their final
// places visible, so a different sort algorithm fails here even if it sorts correctly.
TEST(QuickSortOrderTest, EqualItemsEndWhereTheStepsPutThem)
{
    struct Case {
        std::vector<std::pair<int, int>> keyed;  // key, tag
        std::vector<int> tags;
    };
    // Two equal items change places and three come out reversed. In the last case tags 9 and 8
    // swap while 1 and 2 keep their order, so ties are neither kept nor simply reversed; a stable
    // sort would give 9, 8, 1, 2.
    const Case cases[] = {
        {{}, {}},
        {{{5, 1}}, {1}},
        {{{1, 1}, {1, 2}}, {2, 1}},
        {{{1, 1}, {1, 2}, {1, 3}}, {3, 2, 1}},
        {{{1, 1}, {2, 2}}, {1, 2}},
        {{{3, 3}, {1, 1}, {2, 2}}, {1, 2, 3}},
        {{{2, 1}, {1, 9}, {2, 2}, {1, 8}}, {8, 9, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedTags(c.keyed), c.tags);
}

TEST(QuickSortOrderTest, SortsAThousandKeys)
{
    std::vector<std::pair<int, int>> keyed;
    // 7919 is not a multiple of the prime 101, so each run of 101 indices yields every key from 0
    // to 100 once, and the thousand items hold each key nine or ten times.
    for (int i = 0; i < 1000; ++i)
        keyed.push_back({(i * 7919) % 101, i});
    // Each tag is the item's own index in keyed, which leads back to its key. Neighbours may be
    // equal, as the order of ties is not tested here.
    const std::vector<int> tags = SortedTags(keyed);
    for (std::size_t i = 1; i < tags.size(); ++i)
        EXPECT_LE(keyed[std::size_t(tags[i - 1])].first, keyed[std::size_t(tags[i])].first);
}

}  // namespace
