/*
 * Checks the indicators with drawing rules of their own: the trading line with its messages, bar
 * colours and marks, the linkage lines and ICI. Code, period and the host's address item decide
 * whether the trading line shows a message; its triangles decide the colour of each bar. The first
 * tests call the helper functions alone, with a fake address service put in place for each message
 * case. The later ones set name, parameters and values in the pane, run a full redraw and look for
 * colours in the bitmap.
 */
#include "ZorControl/kline/tech/draw/detail/TechSpecial.h"

#include "TechPaneFixture.h"

#include "ZorPlugInterface/contract/AddressItem.h"

#include <optional>

namespace ZorControl::TechDraw {
namespace {

// Message texts as the code returns them, compared character for character. Selected is the work
// position that counts as chosen.
const QString NotAShare = QStringLiteral("“红绿三角”与“操盘线”目前仅适用于沪深A股");
const QString SelectRedGreen = QStringLiteral("请点击核心功能-红绿三角下的“红绿三角”以显示该指标");
const QString DayOnly = QStringLiteral("该指标只适用于日K线");
const QString Selected = QStringLiteral("选中红绿三角");

class TWorkPosItem : public ZorPlugInterface::TAddressItem {
public:
    // The work position has to be set through its setter, as the base constructor does not take it
    // here.
    explicit TWorkPosItem(const QString& workPos) : TAddressItem(1, QStringLiteral("红绿三角"), 0, {}, false, false)
    {
        SetIsWorkAddressPos(workPos);
    }
    // Required by the base class; the tests only read the work position.
    void EnterAddress(const QString&) override {}
};

// The host's addresses: the red-green item with a work position, or none.
class TRedGreenAddresses : public servicefakes::NullAddressServices {
public:
    explicit TRedGreenAddresses(std::optional<QString> workPos)
    {
        // nullopt leaves the item null, which stands for a host without such an item. An empty
        // string still creates one, with an empty position, and the two lead to different results.
        if (workPos)
            item_ = std::make_shared<TWorkPosItem>(*workPos);
    }
    ZorPlugInterface::IAddressItemPtr GetAddressItemByName(const QString& name, int) override
    {
        // Answers to this one name, so asking for another item finds nothing.
        return name == QStringLiteral("红绿三角") ? item_ : nullptr;
    }

private:
    ZorPlugInterface::IAddressItemPtr item_;
};

class TechSpecial : public TechPaneFixture {};

TEST_F(TechSpecial, TradingLineMessages)
{
    // The checks have a fixed order, and the cases that break two rules pin it down: a B share in
    // the week period gets the share message, not the day one, and an unselected item in a
    // five-minute period gets the selection message. A host without the item passes the selection
    // check, so only the period can still stop it.
    const struct {
        const char* name;
        int code;
        THistoryPeriod period;
        std::optional<QString> workPos;  // nullopt: no such item
        QString message;
    } cases[] = {
        {"NotAShareInTheDayPeriod", OtherCode, hpDay, std::nullopt, NotAShare},
        {"NotAShareInAnyPeriod", BShareCode, hpWeek, Selected, NotAShare},
        {"RedGreenNotSelected", AShareCode, hpDay, QStringLiteral("其他"), SelectRedGreen},
        {"RedGreenNotSelectedInAnyPeriod", AShareCode, hpMin5, QString(), SelectRedGreen},
        {"SelectedButNotDay", AShareCode, hpWeek, Selected, DayOnly},
        {"NoItemNotDay", AShareCode, hpMonth, std::nullopt, DayOnly},
        {"SelectedInTheDayPeriod", AShareCode, hpDay, Selected, QString()},
        {"NoItemInTheDayPeriod", AShareCode, hpDay, std::nullopt, QString()},
    };
    for (const auto& c : cases) {
        servicefakes::Assigned<ZorPlugInterface::IAddressServices> addresses(
            ZorPlugInterface::AddressServices, std::make_shared<TRedGreenAddresses>(c.workPos));
        // The plain setter is enough although a new code zeroes the bars, since the message
        // depends on code, period and item.
        pane.SetCodeNum(c.code);
        pane.Period = c.period;
        EXPECT_EQ(TradingLineMessage(pane), c.message) << c.name;
    }
}

TEST_F(TechSpecial, NoAddressServiceMeansNoItem)
{
    // This test assigns no address service, so the lookup has to cope without one and report
    // nullopt, the same as for a missing item.
    EXPECT_EQ(RedGreenAddressWorkPos(), std::nullopt);
}

// Flag 1 stands for red and 2 for green. Stamps come in two lengths, with and without seconds:
// 202001031000 and 20200106093000 carry the days 20200103 and 20200106.
TRedGreenTriangle triangle(std::uint64_t stamp, bool red)
{
    TRedGreenTriangle t;
    t.TriggerDateTime = stamp;
    t.TradeFlag = red ? 1 : 2;
    return t;
}

// Bars dated 20200101 + i; the window is bars 0..7.
TEST_F(TechSpecial, TradingLineBarsTakeTheLastTriangleNotAfterThem)
{
    pane.ViewEndPos = 7;
    pane.IndiFirstDate = 20200101;
    const TColor up = pane.Color_PriceUp;
    const TColor down = pane.Color_PriceDown;
    const TColor one = pane.GetTechColor(0);
    // In the first case red falls on bar 2 and green on bar 5. Bars 2..4 are red, bars from 5 on
    // green, and bars 0 and 1, before any triangle, take the opposite of the first one. Only the
    // triangles' own days are marked. Without a first date, with the king alert or without
    // triangles, all eight bars get the first line colour and no mark.
    const struct {
        const char* name;
        std::vector<TRedGreenTriangle> triangles;
        std::int32_t indiFirstDate;
        bool kingAlert;
        std::vector<TColor> colors;
        std::vector<int> marked;
    } cases[] = {
        {"BeforeTheFirstTheOpposite",
         {triangle(202001031000, true), triangle(20200106093000, false)},
         20200101, false,
         {down, down, up, up, up, down, down, down},
         {2, 5}},
        {"FirstGreen", {triangle(202001021000, false)}, 20200101, false, {up, down, down, down, down, down, down, down}, {1}},
        {"OneColourWithoutFirstDate", {triangle(202001021000, false)}, 0, false, std::vector<TColor>(8, one), {}},
        {"OneColourOnKingAlert", {triangle(202001021000, false)}, 20200101, true, std::vector<TColor>(8, one), {}},
        {"OneColourWithoutTriangles", {}, 20200101, false, std::vector<TColor>(8, one), {}},
    };
    for (const auto& c : cases) {
        pane.SetRedGreen(c.triangles);
        pane.IndiFirstDate = c.indiFirstDate;
        pane.IndiKingAlert = c.kingAlert;
        std::vector<TColor> colors;
        std::vector<int> marked;
        const auto bars = TradingLineBars(pane);
        // The result has one entry for each bar of the window, so with a window starting at 0 the
        // index is also the bar.
        for (std::size_t i = 0; i < bars.size(); ++i) {
            colors.push_back(bars[i].Color);
            if (bars[i].Marked)
                marked.push_back(int(i));
        }
        EXPECT_EQ(colors, c.colors) << c.name;
        EXPECT_EQ(marked, c.marked) << c.name;
    }
}

TEST_F(TechSpecial, TradingLineIsDrawnForAnAShareInTheDayPeriod)
{
    // setCode puts the bars back after the code change; their dates are needed to place the
    // triangle.
    setCode(AShareCode);
    pane.TechParamSet.clear();
    pane.TechParamSet.push_back({});
    pane.SetTechName(QStringLiteral("操盘线"));
    pane.TechValue = {wave(5, 10)};
    pane.IndiFirstDate = 20200101;
    // Day 20200120 is bar 19. The bars before it take the opposite colour, so a single triangle is
    // enough to bring both colours into the plot.
    pane.SetRedGreen({triangle(202001201000, true)});
    ASSERT_TRUE(redraw());
    const QRect plot(61, 13, 320, 170);
    EXPECT_TRUE(anyIn(plot, pane.Color_PriceUp));
    EXPECT_TRUE(anyIn(plot, pane.Color_PriceDown));
    // The triangle's day carries a dotted mark over the full height.
    const int markX = pane.BarX(19);
    // Rows 0..11 lie above the plot, which starts at 13, so the colour found here comes from the
    // mark and not from the line.
    EXPECT_TRUE(anyIn(QRect(markX, 0, 1, 12), pane.Color_PriceUp));
}

TEST_F(TechSpecial, TradingLineMessageReplacesTheLine)
{
    setCode(OtherCode);
    pane.TechParamSet = {TTechParamData{}};
    pane.SetTechName(QStringLiteral("操盘线"));
    pane.TechValue = {wave(5, 10)};
    // A message still counts as a successful redraw; what must be missing is the line's colour.
    ASSERT_TRUE(redraw());
    EXPECT_FALSE(anyIn(QRect(61, 13, 320, 170), pane.GetTechColor(0)));
}

TEST_F(TechSpecial, LinkageDrawsTwoLinesOnAFixedRange)
{
    pane.TechParamSet = {TTechParamData{}};
    pane.SetTechName(QStringLiteral("联动系数"));
    // The second line is shifted by three bars so that the two do not run on top of each other and
    // both colours stay visible.
    pane.TechValue = {wave(0.5F), wave(0.9F, 0, 3)};
    ASSERT_TRUE(redraw());
    // The values reach only 0.9, so exactly 1 and -1 show that the range is fixed and not taken
    // from the data.
    EXPECT_EQ(pane.MaxTech, 1.0F);
    EXPECT_EQ(pane.MinTech, -1.0F);
    EXPECT_TRUE(anyIn(QRect(61, 13, 320, 170), pane.Color_MA0));
    EXPECT_TRUE(anyIn(QRect(61, 13, 320, 170), pane.Color_MA1));
    EXPECT_TRUE(calls.contains(QStringLiteral("linkage")));
}

TEST_F(TechSpecial, IciDrawsLineZero)
{
    pane.TechParamSet = {TTechParamData{}};
    pane.SetTechName(QStringLiteral("ICI"));
    pane.TechValue = {wave(30, 100)};
    // Any value but 0 will do: the redraw has to put it back to 0.
    pane.MinIndiPos = 7;
    ASSERT_TRUE(redraw());
    EXPECT_EQ(pane.MinIndiPos, 0);
    EXPECT_TRUE(anyIn(QRect(61, 13, 320, 170), pane.GetTechColor(0)));
}

}  // namespace
}  // namespace ZorControl::TechDraw
