#include "GraphKit/pricepanel/Levels.h"

#include "GraphKit/pricepanel/PanelColors.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace levelstest {
namespace {

using namespace GraphKit;

const QRect FiveLevelCell(0, 40, 226, 104);
const QRect TenLevelCell(0, 38, 195, 206);

// An empty book of one side, 100 shares a hand.
TLevelsInput EmptyBook(TBookSide side, float preClose = 10)
{
    TLevelsInput input;
    input.side = side;
    input.preClose = preClose;
    return input;
}

std::string ShowsText(TLevelShows shows)
{
    switch (shows) {
    case TLevelShows::Nothing: return "nothing";
    case TLevelShows::PriceAndVolume: return "price";
    case TLevelShows::DashAndVolume: return "dash";
    case TLevelShows::Dashes: return "dashes";
    }
    return "?";
}

TEST(Levels, SellSideListsTheWorstLevelFirstBuySideTheBest)
{
    const struct {
        TBookSide side;
        const TLevelGeometry& geometry;
        QRect cell;
        int firstLevel;
        int lastLevel;
        int secondTop;
    } cases[] = {
        {TBookSide::Sell, FiveLevels, FiveLevelCell, 4, 0, 40 + 1 + 20},
        {TBookSide::Buy, FiveLevels, FiveLevelCell, 0, 4, 40 + 1 + 20},
        {TBookSide::Sell, TenLevels, TenLevelCell, 9, 0, 38 + 1 + 20},
        {TBookSide::Buy, TenLevels, TenLevelCell, 0, 9, 38 + 1 + 20},
    };
    for (const auto& c : cases) {
        const auto lines = LevelLines(EmptyBook(c.side), c.geometry, c.cell);
        ASSERT_EQ(int(lines.size()), c.geometry.levelCount);
        EXPECT_EQ(lines.front().level, c.firstLevel);
        EXPECT_EQ(lines.back().level, c.lastLevel);
        EXPECT_EQ(lines.front().top, c.cell.top() + 1);
        EXPECT_EQ(lines[1].top, c.secondTop);
    }
}

// A level with a price and a volume shows both; a volume without a price a "-"; no volume nothing.
// With the short tab set the five-level lists show the best level whatever its values and dashes
// elsewhere; the ten-level lists have no short set.
TEST(Levels, WhatEachLevelShows)
{
    const struct {
        const char* what;
        const TLevelGeometry& geometry;
        bool shortSet;
        float price;
        float volume;
        int level;
        TLevelShows shows;
    } cases[] = {
        {"price and volume", FiveLevels, false, 10.5f, 500, 2, TLevelShows::PriceAndVolume},
        {"volume without price", FiveLevels, false, 0, 500, 2, TLevelShows::DashAndVolume},
        {"no volume", FiveLevels, false, 10.5f, 0, 2, TLevelShows::Nothing},
        {"short set, best level empty", FiveLevels, true, 0, 0, 0, TLevelShows::PriceAndVolume},
        {"short set, other level", FiveLevels, true, 10.5f, 500, 2, TLevelShows::Dashes},
        {"ten levels ignore the short set", TenLevels, true, 10.5f, 500, 7, TLevelShows::PriceAndVolume},
        {"ten levels, volume without price", TenLevels, false, 0, 500, 9, TLevelShows::DashAndVolume},
    };
    for (const auto& c : cases) {
        TLevelsInput input = EmptyBook(TBookSide::Buy);
        input.shortSet = c.shortSet;
        input.book.buyPrices[c.level] = c.price;
        input.book.buyVolumes[c.level] = c.volume;
        const auto lines = LevelLines(input, c.geometry, c.geometry.levelCount == 5 ? FiveLevelCell : TenLevelCell);
        EXPECT_EQ(ShowsText(lines[c.level].shows), ShowsText(c.shows)) << c.what;
    }
}

// The bars scale to the largest hands of both sides among the listed levels only.
TEST(Levels, BarsScaleToTheLargestOfTheListedLevels)
{
    TLevelsInput input = EmptyBook(TBookSide::Buy);
    input.book.buyVolumes[0] = 1000;   // 10 hands
    input.book.sellVolumes[1] = -2000; // 20 hands, either sign
    input.book.sellVolumes[7] = 8000;  // 80 hands, a ten-level list only
    const struct {
        const TLevelGeometry& geometry;
        QRect cell;
        std::int64_t largest;
        int bestBar;
    } cases[] = {{FiveLevels, FiveLevelCell, 20, 20}, {TenLevels, TenLevelCell, 80, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(LargestLevelLots(input.book, c.geometry.levelCount, 100), c.largest);
        EXPECT_EQ(LevelLines(input, c.geometry, c.cell)[0].barLength, c.bestBar) << c.geometry.levelCount;
    }
}

// Volumes that all round to 0 hands leave the scale at 0: no bar, and no division by it.
TEST(Levels, NoBarWhileEveryLevelRoundsToNoHands)
{
    TLevelsInput input = EmptyBook(TBookSide::Sell);
    input.book.sellPrices.fill(10.5f);
    input.book.sellVolumes.fill(40);
    input.book.buyVolumes.fill(30);
    EXPECT_EQ(LargestLevelLots(input.book, 10, 100), 0);
    for (const TLevelLine& line : LevelLines(input, TenLevels, TenLevelCell)) {
        EXPECT_EQ(line.lots, 0);
        EXPECT_EQ(line.barLength, 0);
    }
}

// The pole picture: for each band blue end columns around a red (up), white (same) or green (down) inside.
QImage Pole()
{
    QImage pole(8, 27, QImage::Format_RGB32);
    const QColor insides[] = {Qt::red, Qt::white, Qt::green};
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 8; ++x)
            pole.setPixelColor(x, y, x == 0 || x == 7 ? QColor(Qt::blue) : insides[y / 9]);
    return pole;
}

// The middle row of the best buy level's bar around its right end, as letters: b(lue), r(ed),
// .(background).
std::string BarAroundItsEnd(std::int64_t hands, std::int64_t largestHands)
{
    TLevelsInput input = EmptyBook(TBookSide::Buy);
    input.book.buyPrices[0] = 10.5f;
    input.book.buyVolumes[0] = float(hands * 100);
    input.book.sellVolumes[0] = float(largestHands * 100);
    QImage image(226, 150, QImage::Format_RGB32);
    image.fill(Qt::black);
    const QImage pole = Pole();
    const TPanelColors colors;
    {
        QPainter canvas(&image);
        TLevelsPainter(canvas, colors, 0, pole).Draw(input, FiveLevels, FiveLevelCell, 0);
    }
    const int y = FiveLevelCell.top() + 1 + 3 + 4;
    std::string row;
    for (int x = FiveLevels.barRight - 12; x <= FiveLevels.barRight + 1 && x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        row += c == Qt::black ? '.' : c.blue() > c.red() ? 'b' : 'r';
    }
    return row;
}

// Bars up to 8 pixels stretch the whole picture and end before the right end; longer ones stretch
// its inside and put its end columns at both ends, the right one on the right end.
TEST(Levels, ShortBarsStretchWholeLongOnesKeepTheirCaps)
{
    const struct {
        std::int64_t hands;
        std::int64_t largest;
        const char* row;  // x = right end - 12 .. right end + 1
    } cases[] = {
        {4, 20, "....brrrrrrb.."},   // 8 pixels
        {9, 40, "...brrrrrrrrb."},   // 9 pixels
        {10, 20, "rrrrrrrrrrrrb."},  // 20 pixels
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarAroundItsEnd(c.hands, c.largest), c.row) << c.hands << " of " << c.largest;
}

// Whether anything is drawn in columns [from, to) of the best-but-one buy level's row.
bool InkedInRowOfLevelOne(const QImage& image, int from, int to)
{
    const int top = FiveLevelCell.top() + 1 + 20;
    for (int y = top; y < top + 20; ++y)
        for (int x = from; x < to; ++x)
            if (image.pixelColor(x, y) != Qt::black)
                return true;
    return false;
}

// "-" stands for a missing price right-aligned at the price's edge, and for both figures of a level
// the short tab set hides at their own places.
TEST(Levels, DashesStandWhereALevelHasNoFigures)
{
    const struct {
        const char* what;
        bool shortSet;
        float price;
        float volume;
        int from;
        int to;
        bool inked;
    } cases[] = {
        {"missing price: dash before the price edge", false, 0, 500, 95, 102, true},
        {"missing price: nothing past the price edge", false, 0, 500, 102, 140, false},
        {"no volume: nothing right of the label", false, 10.5f, 0, 45, 226, false},
        {"hidden level: price dash", true, 10.5f, 500, 84, 95, true},
        {"hidden level: hands dash", true, 10.5f, 500, 165, 175, true},
        {"hidden level: no bar", true, 10.5f, 500, 180, 226, false},
    };
    const QImage pole = Pole();
    const TPanelColors colors;
    for (const auto& c : cases) {
        TLevelsInput input = EmptyBook(TBookSide::Buy);
        input.shortSet = c.shortSet;
        input.book.buyPrices[1] = c.price;
        input.book.buyVolumes[1] = c.volume;
        QImage image(226, 150, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter canvas(&image);
            TLevelsPainter(canvas, colors, 0, pole).Draw(input, FiveLevels, FiveLevelCell, 0);
        }
        EXPECT_EQ(InkedInRowOfLevelOne(image, c.from, c.to), c.inked) << c.what;
    }
}

}  // namespace
}  // namespace levelstest
