#include "GraphKit/pricepanel/Header.h"
#include "GraphKit/pricepanel/PanelColors.h"

#include "InkBounds.h"
#include "DataCentreFixture.h"

#include "classlib/Gbk.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace GraphKit;

// Six pixels a GBK byte, twelve high: widths follow the byte count as in a fixed-pitch font.
QSize HeaderFixedPitch(const QString& text)
{
    // A Chinese character takes two GBK bytes, so 腾讯控股 is 8 bytes and 48 pixels wide, while a
    // Latin letter is 6.
    return {6 * int(classlib::toGbk(text).size()), 12};
}

// codeText stays "00700" whatever codeNum is passed, so a shift between two small titles of the
// same name comes from the number alone.
THeaderTitle SmallHeaderLayout(const QString& name, int codeNum = 3000700)
{
    return {.codeNum = codeNum, .codeText = QStringLiteral("00700"), .codeName = name, .isOtherMarket = true};
}

THeaderTitle LargeHeaderLayout(const QString& name)
{
    THeaderTitle title;
    title.codeNum = 600000;
    title.codeText = QStringLiteral("600000");
    title.codeName = name;
    return title;
}

// Expected positions count from x + width = 195 and y + height = 38; QRect::right() and bottom()
// would give 194 and 37.
const QRect HeaderCell(0, 0, 195, 38);

// The expected cut is half the byte count, rounded down and moved back to a character's start. For
// 17 bytes half is 8, which falls inside 合, so the first line keeps 7 bytes.
TEST(HeaderName, LongNamesOfTheSmallLayoutSplitWithoutCuttingACharacter)
{
    const struct {
        QString name;
        QStringList lines;
    } cases[] = {
        {"腾讯控股", {"腾讯控股"}},                                  // 8 bytes
        {"A上证综合指数中", {"A上证综合指数中"}},                    // 15 bytes: still one line
        {"ABCDEFGHIJKLMNOP", {"ABCDEFGH", "IJKLMNOP"}},              // 16 bytes
        {"A上证综合指数中国", {"A上证综", "合指数中国"}},            // 17 bytes: byte 8 starts a character
        {"招商局蛇口工业区控股股份有限公司", {"招商局蛇口工业区", "控股股份有限公司"}},
        {"中国平安保险(集团)股份有限公司H", {"中国平安保险(集", "团)股份有限公司H"}},
    };
    for (const auto& c : cases) {
        QStringList lines;
        for (const TNameLine& line : codeNameLines(SmallHeaderLayout(c.name), HeaderCell, false, HeaderFixedPitch))
            lines << line.text;
        EXPECT_EQ(lines, c.lines) << c.name.toStdString();
        EXPECT_EQ(lines.join(QString()), c.name) << c.name.toStdString();
    }
}

// One line sits at y 14, two at 2 and 16. Two lines start 20 further left with either code: 50
// letters split into 25 and 25, each 150 wide, giving (140 - 150) div 2 + 28 - 20 = 3.
TEST(HeaderName, PlacesOfOneAndTwoLines)
{
    const struct {
        std::string what;
        THeaderTitle title;
        bool rightAligned;
        std::vector<QPoint> origins;
    } cases[] = {
        // (140 - 48) div 2 + 28
        {"small, one line", SmallHeaderLayout("腾讯控股"), false, {{74, 14}}},
        {"small, one line, code 3001001", SmallHeaderLayout("腾讯控股", 3001001), false, {{66, 14}}},
        // (140 - 48) div 2 + 28 - 20; the second line 12 + 2 below
        {"small, two lines", SmallHeaderLayout("ABCDEFGHIJKLMNOP", 3001001), false, {{54, 2}, {54, 16}}},
        // a first line wider than 140 goes left of the centre by the truncated half
        {"small, wide first line", SmallHeaderLayout(QString(50, 'W')), false, {{3, 2}, {3, 16}}},
        {"large, left", LargeHeaderLayout("浦发银行"), false, {{34, 8}}},
        {"large, right-aligned", LargeHeaderLayout("浦发银行"), true, {{195 - 48, 8}}},
    };
    for (const auto& c : cases) {
        std::vector<QPoint> origins;
        for (const TNameLine& line : codeNameLines(c.title, HeaderCell, c.rightAligned, HeaderFixedPitch))
            origins.push_back(line.origin);
        EXPECT_EQ(origins, c.origins) << c.what;
    }
}

TEST(HeaderCode, OriginByLayoutAlignmentAndCode)
{
    constexpr int height = 20;  // bottom 38: 38 - 20 = 18
    const THeaderTitle stock = LargeHeaderLayout("浦发银行");
    THeaderTitle sevenDigits = stock;
    // Only the text grows; codeNum stays 600000, so the 12 extra pixels to the left come from the
    // text.
    sevenDigits.codeText = "1000001";
    THeaderTitle longName = stock;
    longName.codeName = "A上证综合指数中国";  // 17 bytes
    const THeaderTitle hongKong = SmallHeaderLayout("腾讯控股");
    const THeaderTitle narrowCode = SmallHeaderLayout("腾讯控股", 3055001);
    const THeaderTitle wideCode = SmallHeaderLayout("腾讯控股", 3004649);
    THeaderTitle exchange = SmallHeaderLayout("美元人民币", 5000001);
    // isOtherMarket is still set by the builder, so this case also shows that foreign exchange
    // decides the vertical offset: 2 up instead of 7.
    exchange.isForeignExchange = true;

    // Offsets add up: the left-aligned Hong Kong code combines the left margin 8 with its own
    // shift 24, and the rise 7 with the drop 3, giving (227, 14).
    const struct {
        std::string what;
        THeaderTitle title;
        QRect rect;
        bool leftAligned;
        QPoint origin;
    } cases[] = {
        {"stock", stock, HeaderCell, false, {195 - 94, 18 - 4}},
        {"seven-character code", sevenDigits, HeaderCell, false, {195 - 106, 18 - 4}},
        {"left-aligned in the right half", stock, QRect(195, 0, 195, 38), true, {195 + 8, 18 - 4 + 3}},
        {"name over 16 bytes", longName, HeaderCell, false, {195 - 94 - 20, 18 - 4}},
        {"Hong Kong", hongKong, HeaderCell, false, {195 - 94 + 24, 18 - 7}},
        {"code 3055001", narrowCode, HeaderCell, false, {195 - 94 + 10, 18 - 7}},
        {"code 3004649", wideCode, HeaderCell, false, {195 - 94 + 18, 18 - 7}},
        {"foreign exchange", exchange, HeaderCell, false, {195 - 94 + 24, 18 - 2}},
        {"Hong Kong, left-aligned", hongKong, QRect(195, 0, 195, 38), true, {195 + 8 + 24, 18 - 7 + 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeNumOrigin(c.title, c.rect, c.leftAligned, height), c.origin) << c.what;
}

TEST(HeaderCode, FarOffRectanglesClampInsteadOfWrapping)
{
    const THeaderTitle stock = LargeHeaderLayout("");
    // -2147483600 + 10 - 94 is 36 below the smallest int, so plain int arithmetic would overflow
    // here.
    const QPoint origin = codeNumOrigin(stock, QRect(-2147483600, 0, 10, 38), false, 20);
    EXPECT_EQ(origin.x(), std::numeric_limits<int>::min());
}

TEST(HeaderCode, TextFromTheCodeServices)
{
    EXPECT_TRUE(CodeTextOf(graphkittest::Pufa).isEmpty());  // no code services
    // Must come after the first check, which needs the lookup to run before the fixture exists.
    const graphkittest::DataCentre centre(false);
    EXPECT_EQ(CodeTextOf(graphkittest::Pufa), "PFYH");
    EXPECT_TRUE(CodeTextOf(123).isEmpty());
}

TEST(HeaderPainter, InksCodeAndNameInsideTheHeader)
{
    // InkBounds counts pixels that are not black, so both text colours must differ from black.
    TPanelColors colors;
    colors.CodeNum = 0x0000FF;
    colors.TitleText = 0x00FFFF;
    const THeaderTitle stock = LargeHeaderLayout("浦发银行");
    const QRect name = pricepaneltest::InkBounds([&](QPainter& canvas) {
        THeaderPainter(canvas, colors).DrawCodeName(stock, HeaderCell, false);
    });
    // A separate image for the code keeps the name's pixels out of its bounds.
    const QRect code = pricepaneltest::InkBounds([&](QPainter& canvas) {
        THeaderPainter(canvas, colors).DrawCodeNum(stock, HeaderCell, false);
    });
    ASSERT_FALSE(name.isEmpty());
    ASSERT_FALSE(code.isEmpty());
    EXPECT_GE(name.left(), 34);
    EXPECT_GE(name.top(), 8);
    EXPECT_GE(code.left(), 195 - 94);
    EXPECT_LE(code.bottom(), 38);
}

}  // namespace
