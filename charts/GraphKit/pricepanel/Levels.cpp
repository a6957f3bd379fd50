/*
 * Lays out and paints one side of an order book as rows of level label, price, hands and volume
 * bar. OrderBookOf copies the feed into a TOrderBook, LevelLines turns one side of it into
 * positioned rows without touching a canvas, and TLevelsPainter::Draw paints those rows. Bars are
 * scaled by the largest volume of both sides, so the sell and buy lists can be compared. The side
 * caption and the divider are separate calls.
 */
#include "GraphKit/pricepanel/Levels.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/pricepanel/PanelFeed.h"
#include "GraphKit/pricepanel/PanelText.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/l1cells/PoleBar.h"
#include "ZorControl/quote/l2cells/L2CellTexts.h"
#include "ZorControl/quote/panel/PanCell.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace GraphKit {

namespace {

constexpr int LevelCaptionFontSize = 11;
constexpr int LevelFractionStyle = 2;
constexpr int LevelFractionSize = 10;
constexpr int LevelTextDy = 2;
constexpr int LevelBarDy = 3;
constexpr int LevelDividerX = 22;

std::int64_t LotsOf(float volume, int rate) { return classlib::roundToInt<std::int64_t>(volume / rate); }

const std::array<float, 10>& PricesOf(const TOrderBook& book, TBookSide side)
{
    return side == TBookSide::Sell ? book.sellPrices : book.buyPrices;
}

const std::array<float, 10>& VolumesOf(const TOrderBook& book, TBookSide side)
{
    return side == TBookSide::Sell ? book.sellVolumes : book.buyVolumes;
}

// At least 1 keeps the division in LevelLines valid, and at most 10 keeps the level index inside
// the book's arrays.
int LevelCount(const TLevelGeometry& geometry) { return std::clamp(geometry.levelCount, 1, 10); }

TLevelShows ShowsOf(const TLevelsInput& input, const TLevelGeometry& geometry, int level, float price, float volume)
{
    // Needs a geometry with a dash position: FiveLevels has one, TenLevels does not and so ignores
    // shortSet. The best level skips levelRowKind, so its figures are drawn even when they are
    // zero.
    if (input.shortSet && geometry.hiddenPriceDashX)
        return level == 0 ? TLevelShows::PriceAndVolume : TLevelShows::Dashes;
    switch (ZorControl::levelRowKind(price, volume)) {
    case ZorControl::TLevelRow::PriceAndVolume: return TLevelShows::PriceAndVolume;
    case ZorControl::TLevelRow::DashAndVolume: return TLevelShows::DashAndVolume;
    default: return TLevelShows::Nothing;
    }
}

}  // namespace

TOrderBook OrderBookOf(const TPanelFeed& feed)
{
    TOrderBook book;
    // Copies ten levels whatever the panel shows; levelCount limits them later.
    for (std::size_t i = 0; i < book.sellPrices.size(); ++i) {
        book.sellPrices[i] = feed.SaleTop10Price(i);
        book.sellVolumes[i] = feed.SaleTop10Volum(i);
        book.buyPrices[i] = feed.BuyTop10Price(i);
        book.buyVolumes[i] = feed.BuyTop10Volum(i);
    }
    return book;
}

std::int64_t LargestLevelLots(const TOrderBook& book, int levelCount, int rate)
{
    // Stays 0 for an empty book or a levelCount of 0 or less.
    std::int64_t largest = 0;
    for (int i = 0; i < std::clamp(levelCount, 0, 10); ++i)
        for (const float volume : {book.sellVolumes[i], book.buyVolumes[i]})
            largest = std::max(largest, LotsOf(std::abs(volume), rate));
    return largest;
}

std::vector<TLevelLine> LevelLines(const TLevelsInput& input, const TLevelGeometry& geometry, const QRect& cell)
{
    const int count = LevelCount(geometry);
    const int pitch = cell.height() / count;
    const std::int64_t largest = LargestLevelLots(input.book, count, input.rate);
    std::vector<TLevelLine> lines;
    lines.reserve(count);
    for (int row = 0; row < count; ++row) {
        TLevelLine line;
        // With five levels the sell side maps row 0 to level 4 and row 4 to level 0, which puts
        // the best sell price at the bottom; the buy side uses the row as it is.
        line.level = input.side == TBookSide::Sell ? count - 1 - row : row;
        line.top = cell.top() + 1 + row * pitch;
        line.price = PricesOf(input.book, input.side)[line.level];
        const float volume = VolumesOf(input.book, input.side)[line.level];
        line.shows = ShowsOf(input, geometry, line.level, line.price, volume);
        line.lots = LotsOf(volume, input.rate);
        // The clamp holds the length within 0 to 40 whatever poleBarLength returns, so the
        // narrowing to int loses nothing. line.lots keeps its sign, while the scale was built from
        // absolute values.
        line.barLength = static_cast<int>(
            std::clamp<std::int64_t>(ZorControl::poleBarLength(line.lots, largest, LevelBarScale), 0, LevelBarScale));
        lines.push_back(line);
    }
    return lines;
}

// The canvas is held by reference and must outlive the painter; the colours and the picture are
// copied into members.
TLevelsPainter::TLevelsPainter(QPainter& canvas, const TPanelColors& colors, ZorControl::TColor panelColor,
                               const QImage& pole)
    : canvas_(canvas), colors_(colors), panelColor_(panelColor), pole_(pole)
{
}

void TLevelsPainter::Draw(const TLevelsInput& input, const TLevelGeometry& geometry, const QRect& cell, int originX)
{
    // Must come before the rows, which it would otherwise erase. It also covers the divider's
    // column when both use the same cell, so DrawDivider then has to follow Draw.
    if (geometry.clearsCell)
        FillRect(canvas_, ZorControl::rectLTRB(cell.left() + 1, cell.top(), ZorControl::rightOf(cell),
                                               ZorControl::bottomOf(cell) - 1),
                 panelColor_);
    for (const TLevelLine& line : LevelLines(input, geometry, cell))
        DrawLine(line, input, geometry, originX);
}

void TLevelsPainter::DrawSideCaption(const QRect& cell, TBookSide side, int spacing)
{
    TSGridExBase::SetCanvasCaptionFont(canvas_, LevelCaptionFontSize, colors_.Normal);
    ZorControl::textOut(canvas_, cell.left() + 4, cell.top() + spacing,
                        side == TBookSide::Sell ? QStringLiteral("卖") : QStringLiteral("买"));
    ZorControl::textOut(canvas_, cell.left() + 4, cell.top() + 2 * spacing, QStringLiteral("盘"));
}

void TLevelsPainter::DrawDivider(const QRect& cell)
{
    VertLine(canvas_, cell.left() + LevelDividerX, cell.top(), ZorControl::bottomOf(cell), colors_.Border);
}

void TLevelsPainter::DrawLine(const TLevelLine& line, const TLevelsInput& input, const TLevelGeometry& geometry,
                              int left)
{
    const int y = line.top + LevelTextDy;
    TSGridExBase::SetCanvasCaptionFont(canvas_, LevelCaptionFontSize, colors_.Normal);
    // Drawn before the switch, so a row that shows nothing else still has its label.
    ZorControl::textOut(canvas_, left + geometry.labelX, y, ZorControl::circleNumber(line.level));
    switch (line.shows) {
    case TLevelShows::Nothing:
        return;
    case TLevelShows::Dashes:
        // ShowsOf returns Dashes just when hiddenPriceDashX is set, so its 0 is a formal fallback.
        // Both dashes sit at line.top, two pixels above the other rows' text, and the return skips
        // the hands and the bar.
        DrawDash(left + geometry.hiddenPriceDashX.value_or(0), line.top, colors_.PriceSame, false);
        DrawDash(left + geometry.zeroVolumeDashX.value_or(0), line.top, colors_.Volume2, false);
        return;
    case TLevelShows::PriceAndVolume:
        DrawTwoPartsFloatPoint(canvas_, line.price, left + geometry.priceRight, y,
                               THQDrawColor::ColorByPriceEx(line.price, input.preClose), input.priceDigits, false,
                               LevelFractionStyle, LevelFractionSize);
        break;
    case TLevelShows::DashAndVolume:
        DrawDash(left + geometry.dashRight, y, colors_.PriceSame, true);
        break;
    }
    DrawVolume(line, input, geometry, left);
}

void TLevelsPainter::DrawDash(int x, int y, ZorControl::TColor color, bool rightAligned)
{
    TSGridExBase::SetCanvasCaptionFont(canvas_, LevelCaptionFontSize, color);
    if (rightAligned)
        TextOutRight(canvas_, x, y, QStringLiteral("-"));
    else
        ZorControl::textOut(canvas_, x, y, QStringLiteral("-"));
}

void TLevelsPainter::DrawVolume(const TLevelLine& line, const TLevelsInput& input, const TLevelGeometry& geometry,
                                int left)
{
    // Tests the rounded hands, not the shares: 30 shares at 100 a hand round to 0. FiveLevels then
    // draws a dash, while TenLevels has no dash position and writes the 0.
    if (line.lots == 0 && geometry.zeroVolumeDashX)
        DrawDash(left + *geometry.zeroVolumeDashX, line.top, colors_.Volume2, false);
    else
        TPanelText::DrawIntegerValue(canvas_, left + geometry.volumeRight, line.top + LevelTextDy, line.lots,
                                     colors_.Volume2, input.priceDigits);
    // The right end is fixed and the bar grows to the left: with FiveLevels a length of 40 starts
    // at 183 and a length of 10 at 213, both counted from the origin.
    const int barRight = left + geometry.barRight;
    ZorControl::drawPoleBar(canvas_, pole_, QPoint(barRight - line.barLength, line.top + LevelBarDy), line.barLength,
                            ZorControl::poleBand(line.price, input.preClose, LevelPoleBandHeight),
                            ZorControl::TPoleRightCap::PastTheEnd);
}

}  // namespace GraphKit
