/*
 * Checks the colour chosen by comparing two prices and the rewriting of stock codes. The colour
 * test loads three colours from a fake theme held in a global service, then removes the service
 * before comparing, so the loaded colours have to outlast it.
 */
#include "GraphKit/drawing/HQDrawColor.h"

#include "ThemeFakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <tuple>

namespace {

using GraphKit::THQDrawColor;
using GraphKit::TStockCode;

TEST(HQDrawColor, ColoursComeFromTheCurrentSetAndFollowTheComparison)
{
    const GraphKit::TColor before = THQDrawColor::ColorByPrice(2, 1);
    THQDrawColor::SetPriceColor();  // without a colour-theme service the colours stay
    EXPECT_EQ(THQDrawColor::ColorByPrice(2, 1), before);

    auto theme = std::make_shared<themefakes::FakeTheme>();
    theme->colors->colors = {{"PriceUp", 0x0000FF}, {"PriceDown", 0x00FF00}, {"PriceSame", 0xC0C0C0}};
    palettehub::ColorThemeServices.set(theme);
    THQDrawColor::SetPriceColor();
    palettehub::ColorThemeServices.reset();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN on either side is neither greater nor equal, so both NaN rows expect the down colour.
    const std::tuple<float, float, GraphKit::TColor> cases[] = {
        {2, 1, 0x0000FF},   {1, 2, 0x00FF00},   {1, 1, 0xC0C0C0},
        {-1, 0, 0x00FF00},  {nan, 1, 0x00FF00}, {1, nan, 0x00FF00},
    };
    for (auto [a, b, color] : cases) {
        EXPECT_EQ(THQDrawColor::ColorByPrice(a, b), color) << a << " " << b;
        EXPECT_EQ(THQDrawColor::ColorByPriceEx(a, b), color) << a << " " << b;
    }
    EXPECT_EQ(THQDrawColor::FPriceUp(), 0x0000FFu);
    EXPECT_EQ(THQDrawColor::FPriceDown(), 0x00FF00u);
    EXPECT_EQ(THQDrawColor::FPriceSame(), 0xC0C0C0u);
}

TEST(StockCode, RemendPrefixesShenzhenCodes)
{
    // A leading 1 goes before 002001, 000001 and four of the five 031 codes, but 031003 stays as
    // it is. Strings of five or seven digits and the empty string come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"600000", "600000"}, {"002001", "1002001"}, {"000001", "1000001"}, {"031002", "1031002"},
        {"031005", "1031005"}, {"031006", "1031006"}, {"031007", "1031007"}, {"031003", "031003"},
        {"300001", "300001"}, {"12345", "12345"},     {"0000011", "0000011"}, {"", ""},
    };
    for (auto [code, expected] : cases)
        EXPECT_EQ(TStockCode::Remend(QString::fromLatin1(code)), QString::fromLatin1(expected)) << code;
}

}  // namespace
