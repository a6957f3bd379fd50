#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelColors.h"

#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

// The order-book levels of a price panel: five levels a side on the level-1 panels, ten on the
// level-2 panels, each with its price, its hands and a volume bar.
namespace GraphKit {

class TPanelFeed;

enum class TBookSide { Sell, Buy };

// Prices and volumes (shares) of both sides, the best level first.
struct TOrderBook {
    std::array<float, 10> sellPrices{};
    std::array<float, 10> sellVolumes{};
    std::array<float, 10> buyPrices{};
    std::array<float, 10> buyVolumes{};
};

GRAPHKIT_EXPORT TOrderBook OrderBookOf(const TPanelFeed& feed);

// Where a level list draws, in pixels right of the origin the painter is given.
struct TLevelGeometry {
    int levelCount;
    int labelX;        // circled level number
    int priceRight;    // price, right edge
    int dashRight;     // "-" of a level with a volume but no price, right edge
    int volumeRight;   // hands, right edge
    // "-" at this x for a level of 0 hands; without it the 0 is written out
    std::optional<int> zeroVolumeDashX;
    // with the short tab set, the price "-" of the levels past the best (their hands' "-" at
    // zeroVolumeDashX)
    std::optional<int> hiddenPriceDashX;
    int barRight;      // the bar's right end
    bool clearsCell;   // the cell less its left column and bottom row is cleared first
};

// The level-1 panels: five levels a side in a cell each.
inline constexpr TLevelGeometry FiveLevels{.levelCount = 5,
                                           .labelX = 28,
                                           .priceRight = 102,
                                           .dashRight = 102,
                                           .volumeRight = 173,
                                           .zeroVolumeDashX = 165,
                                           .hiddenPriceDashX = 84,
                                           .barRight = 223,
                                           .clearsCell = false};
// The level-2 panels: ten levels a side, from the panel's left edge in both forms (the control form's
// level cell starts 22 pixels right of it, its side caption having a cell of its own).
inline constexpr TLevelGeometry TenLevels{.levelCount = 10,
                                          .labelX = 28,
                                          .priceRight = 84,
                                          .dashRight = 77,
                                          .volumeRight = 146,
                                          .zeroVolumeDashX = std::nullopt,
                                          .hiddenPriceDashX = std::nullopt,
                                          .barRight = 192,
                                          .clearsCell = true};

// The bar of the largest volume of both sides is this long.
inline constexpr int LevelBarScale = 40;
// Height of each band of the pole picture (up, equal, down from the top).
inline constexpr int LevelPoleBandHeight = 9;

struct TLevelsInput {
    TOrderBook book;
    TBookSide side = TBookSide::Sell;
    int rate = 100;          // shares per hand
    float preClose = 0;
    int priceDigits = 2;     // decimals of the prices
    bool shortSet = false;   // short tab set: only the best level shows figures
};

// What one row of a level list shows.
enum class TLevelShows {
    Nothing,          // no volume: the label alone
    PriceAndVolume,
    DashAndVolume,    // a volume without a price
    Dashes,           // a level the short tab set hides
};

struct TLevelLine {
    int level = 0;   // 0 = the best level
    int top = 0;
    TLevelShows shows = TLevelShows::Nothing;
    float price = 0;
    std::int64_t lots = 0;
    int barLength = 0;
};

// The largest hands of the first levelCount levels of either side: the bars' common scale.
GRAPHKIT_EXPORT std::int64_t LargestLevelLots(const TOrderBook& book, int levelCount, int rate);

// The rows of one side in cell: the sell side lists its worst level at the top down to the best,
// the buy side its best level at the top; rows are cell height div level count apart from top + 1.
GRAPHKIT_EXPORT std::vector<TLevelLine> LevelLines(const TLevelsInput& input, const TLevelGeometry& geometry,
                                                   const QRect& cell);

class GRAPHKIT_EXPORT TLevelsPainter {
public:
    // pole: the picture of the volume bars; panelColor clears the ten-level cells.
    TLevelsPainter(QPainter& canvas, const TPanelColors& colors, ZorControl::TColor panelColor, const QImage& pole);

    // The levels of one side over cell, the geometry's x counted from originX.
    void Draw(const TLevelsInput& input, const TLevelGeometry& geometry, const QRect& cell, int originX);
    // "卖" or "买" at (left + 4, top + spacing) and "盘" one spacing below it.
    void DrawSideCaption(const QRect& cell, TBookSide side, int spacing);
    // The line between the side caption and the levels, 22 pixels right of the cell's left edge.
    void DrawDivider(const QRect& cell);

private:
    void DrawLine(const TLevelLine& line, const TLevelsInput& input, const TLevelGeometry& geometry, int left);
    void DrawDash(int x, int y, ZorControl::TColor color, bool rightAligned);
    void DrawVolume(const TLevelLine& line, const TLevelsInput& input, const TLevelGeometry& geometry, int left);

    QPainter& canvas_;
    TPanelColors colors_;
    ZorControl::TColor panelColor_;
    QImage pole_;
};

}  // namespace GraphKit
