/*
 * Paints a floating table of big-order volumes and turns raw share counts into the figures it
 * shows. SetBillValues converts and stores the figures, the total and the date text, then asks for
 * a repaint. DrawCell is entered cell by cell: drawCellBody maps the row to a section and a line,
 * refills FWork for that section, and the draw helpers read FWork. AdjustSpace sets row heights
 * from the current size and row count, so it has to run again after either changes.
 */
#include "GraphKit/infogrids/SGridScopeAggr.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/infogrids/ScopeAggrParts.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorShare100/DigitUtils.h"
#include "classlib/ChinaClock.h"
#include "classlib/DelphiFormat.h"

#include <QKeyEvent>
#include <QPainter>

#include <cstdlib>
#include <limits>

namespace GraphKit {

namespace {

using ZorControl::ClampToInt;
using ZorControl::clRed;
using ZorControl::clWhite;
using ZorControl::clWindowText;
using ZorControl::colorOf;
using ZorControl::textOut;

constexpr TColor clLime = 0x00FF00;
constexpr int DefaultRowHeight = 20;
constexpr int ColumnStep = 48;
constexpr int PoleWidth = 24;

// A figure rounded into 32 bits, held at the limit rather than wrapped.
std::int32_t clampedRound(float value)
{
    // The 32-bit maximum becomes 2147483648.0 as a float, one above the real limit, so the test
    // must include equality; the next smaller float, 2147483520, still fits.
    if (value >= float(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(ZorShare100::TDigitUtils::RoundReal(value));
}

// Shares to hands, the quotient taken as Single.
std::int32_t handsOf(std::uint64_t shares) { return clampedRound(float(shares) / 100.0F); }

// The pen stays set afterwards, so a plain textOut that follows is drawn in the same colour.
void textIn(QPainter& canvas, TColor color, int x, int y, const QString& text)
{
    canvas.setPen(colorOf(color));
    textOut(canvas, x, y, text);
}

}  // namespace

TSGridScopeAggr::TSGridScopeAggr(QWidget* parent)
    : TSGridExDragBase(parent),
      FUpColor(clRed),
      FHighlighColor(ThemeColor(QStringLiteral("Volume2"))),
      FDownColor(clLime),
      FNormalColor(clWhite)
{
    SetDefaultRowHeight(DefaultRowHeight);
    // Gives the table today's date and zero figures, so it has consistent contents to paint before
    // the first real call.
    SetBillValues(classlib::chinaToday(), classlib::chinaToday(), {}, 0);
    SetOptions({classlib::goVertLine, classlib::goHorzLine});
    SetColor(colorOf(ThemeColor(QStringLiteral("Backgd"))));
    SetMiniCaptionFont(clWindowText);
    // A one-column grid has no fixed column either.
    SetFixedRows(0);
    SetFixedCols(0);
}

void TSGridScopeAggr::SetBillValues(const QDate& AStart, const QDate& AEnd, const ZorControl::TScopeStatData& volumes,
                                    std::int64_t APeriods)
{
    FDays = ClampToInt(APeriods);
    FDateText = ScopeRangeText(AStart, AEnd);
    // Cleared on each call because the loop below adds to it.
    FTotal = 0;
    for (int i = 0; i < SizeCount; ++i) {
        // The buy volumes sit at 0 to 3 and the sell volumes at 4 to 7, so 12345 shares at index 5
        // become 123 hands in FSellValues[1].
        FBuyValues[i] = handsOf(volumes[std::size_t(i)]);
        FSellValues[i] = handsOf(volumes[std::size_t(i + SizeCount)]);
        // Buy and sell count together, so the shares shown in the buy and sell sections add up to
        // about 100% between them. The first operand is widened so that the sum is made in 64
        // bits.
        FTotal += std::int64_t(FBuyValues[i]) + FSellValues[i];
    }
    // Unlike the eight volumes, the base at index 8 is not divided by 100; the per-mille row sets
    // hands against it as it arrives.
    FRatioBase = clampedRound(float(volumes[2 * SizeCount]));
    InvalidateGrid();
}

int TSGridScopeAggr::AdjustSpace()
{
    if (GetColCount() > 0)
        SetColWidths(0, width());
    const std::vector<int> heights = ScopeRowHeights(GetRowCount(), GetDefaultRowHeight(), contentsRect().height());
    for (int row = 0; row < GetRowCount(); ++row)
        SetRowHeights(row, heights[std::size_t(row)]);
    // Row 3 is the first bar row and stands for all three, though row 15 can be up to two pixels
    // taller. A table too short to have a row 3 gives 0.
    return heights.size() > ScopeBarLine + 1 ? heights[ScopeBarLine + 1] : 0;
}

void TSGridScopeAggr::DrawCell(int col, int row, const QRect& rect, classlib::TGridDrawState state)
{
    // The base class paints first so that the table's own text and bars land on top of its work.
    TSGridExDragBase::DrawCell(col, row, rect, state);
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTSGridScopeAggr"),
                                 QStringLiteral("DrawCell"), [&] {
                                     // Sets the font for each cell; the helpers then change only
                                     // the pen colour.
                                     SetCanvasMiniCaptionFont(Canvas(), FNormalColor);
                                     drawCellBody(row, rect);
                                 });
}

void TSGridScopeAggr::drawCellBody(int row, const QRect& rect)
{
    if (row == 0) {
        drawTitle(rect);
        return;
    }
    const int section = (row - 1) / RowsPerSection;
    // Refilled for each cell, so the helpers do not depend on the order in which cells are
    // painted. It must come before the switch, since bars, volumes and per-mille all read it.
    FWork = ScopeGroupFigures(section, FBuyValues, FSellValues);
    switch ((row - 1) % RowsPerSection) {
    case 0: drawSectionTitle(section, rect); break;
    case 1: textIn(Canvas(), ThemeColor(QStringLiteral("Volume2")), rect.left() + 1, rect.top() + 4, FDateText); break;
    case 2: drawBars(section, rect); break;
    case 3: drawSizeCaptions(rect); break;
    case 4: drawVolumes(rect); break;
    default: drawPerMille(rect); break;
    }
}

// Built from FDays and FPeriodKind on each call, so 5 periods of kind 2 read 区域大单统计(5周)：.
QString TSGridScopeAggr::TitleText() const
{
    const QString pattern = FPeriodKind == 2   ? QStringLiteral("区域大单统计(%D周)：")
                            : FPeriodKind == 3 ? QStringLiteral("区域大单统计(%D月)：")
                                               : QStringLiteral("区域大单统计(%D天)：");
    return classlib::format(pattern, {FDays});
}

void TSGridScopeAggr::drawTitle(const QRect& rect)
{
    textIn(Canvas(), ThemeColor(QStringLiteral("Volume2")), rect.left() + 6, rect.top() + 4, TitleText());
}

void TSGridScopeAggr::drawSectionTitle(int section, const QRect& rect)
{
    QPainter& canvas = Canvas();
    Canvas::HorzLine(canvas, rect.left(), FrameColor(), RightEdge(rect), rect.top());
    // Inset by one pixel so that the fill does not cover the frame line just drawn along the top.
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    Canvas::FillRect(canvas, inner, ThemeColor(QStringLiteral("TitleBarBK")));
    textIn(canvas, FHighlighColor, inner.left() + 6, inner.top() + 4, ScopeGroupName(section));
    // Uses the pen left by the textIn above, so the unit appears in the highlight colour too.
    textOut(canvas, inner.left() + 130, inner.top() + 2, QStringLiteral("单位：手"));
}

void TSGridScopeAggr::drawBars(int section, const QRect& rect)
{
    QPainter& canvas = Canvas();
    const int bottom = BottomEdge(rect);
    // The base line on which the bars stand: they end at bottom - 15, one pixel above it.
    Canvas::HorzLine(canvas, rect.left(), FrameColor(), RightEdge(rect), bottom - 14);
    for (int i = 0; i < SizeCount; ++i)
        drawBar(section, i, rect);
    Canvas::HorzLine(canvas, 1, FrameColor(), RightEdge(rect), bottom);
}

// One bar: a two-row cap, a body stretched from the picture's rows 1 to 4 and
// a one-row foot, ending at bottom - 15, with its share above it.
void TSGridScopeAggr::drawBar(int section, int index, const QRect& rect)
{
    QPainter& canvas = Canvas();
    const std::int64_t figure = FWork[std::size_t(index)];
    // Net figures can be negative, so the size is taken without its sign; an empty total gives 0
    // rather than a division by zero.
    const double share = FTotal == 0 ? 0.0 : std::abs(double(figure)) / double(FTotal);
    // The 28 pixels held back are 14 below the bar and 14 for the share text above it, so even a
    // full bar keeps its text in the cell. In a cell 128 high, a 25% share gives h = 25: the bar
    // fills bottom - 39 to bottom - 15 and its text starts at bottom - 53.
    const int h = ScopeBarHeight(std::abs(double(figure)), double(FTotal), rect.height() - 28);
    const int x = ClampToInt(std::int64_t(rect.left()) + ColumnStep * index + 13);
    const int bottom = BottomEdge(rect);
    // With the sign gone from the height, the half of the picture chosen here is what tells net
    // buying from net selling.
    const int column = ScopePoleColumn(section, figure);
    const TColor color = section == 0   ? ThemeColor(QStringLiteral("PriceUp"))
                         : section == 1 ? ThemeColor(QStringLiteral("PriceDown"))
                                        : ThemeColor(QStringLiteral("PriceSame"));
    textIn(canvas, color, x - 2, bottom - h - 28, ScopeShareText(share * 100, QStringLiteral("%")));
    // Copied unscaled from the top of the picture. On taller bars the foot and body below paint
    // over the rest of it, leaving the two cap rows.
    if (h > 0)
        canvas.drawImage(QPoint(x, bottom - h - 14), FPoleImage, QRect(column, 0, PoleWidth, h));
    if (h > 1)
        canvas.drawImage(QPoint(x, bottom - 15), FPoleImage, QRect(column, FPoleImage.height() - 1, PoleWidth, 1));
    // Starts two rows under the bar's top and stops one row above the foot, hence h - 3 rows.
    if (h > 2)
        canvas.drawImage(QRect(x, bottom - h - 12, PoleWidth, h - 3), FPoleImage, QRect(column, 1, 26, 4));
}

void TSGridScopeAggr::drawSizeCaptions(const QRect& rect)
{
    // The widths count 8-bit places, so 大单, which takes four, gets three spaces in front under
    // %7S.
    textIn(Canvas(), FNormalColor, rect.left() + 8, rect.top(), ScopeSizeCaptions(u"%6S%7S%8S%8S"));
}

void TSGridScopeAggr::drawVolumes(const QRect& rect)
{
    Canvas().setPen(colorOf(FNormalColor));
    // Uses the same 48-pixel step as the bars, so each volume stays under its bar. The sign is
    // dropped here as well.
    for (int i = 0; i < SizeCount; ++i)
        textOut(Canvas(), rect.left() + ColumnStep * i + 8, rect.top(),
                ZorShare100::TDigitUtils::FmtVolume(std::abs(double(FWork[std::size_t(i)]))));
}

void TSGridScopeAggr::drawPerMille(const QRect& rect)
{
    Canvas().setPen(colorOf(ThemeColor(QStringLiteral("Volume2"))));
    for (int i = 0; i < SizeCount; ++i) {
        // A figure of 50 over a base of 20000 shows as 2.5‰; a zero base shows 0 instead of
        // dividing.
        const double perMille =
            FRatioBase == 0 ? 0.0 : std::abs(double(FWork[std::size_t(i)])) / double(FRatioBase) * 1000;
        textOut(Canvas(), rect.left() + ColumnStep * i + 8, rect.top(), ScopeShareText(perMille, QStringLiteral("‰")));
    }
}

void TSGridScopeAggr::keyPressEvent(QKeyEvent* event)
{
    TSGridExDragBase::keyPressEvent(event);
    if (event->key() != Qt::Key_Escape)
        return;
    // The flag normally clears when the pointer leaves the title, which a hidden grid would not
    // notice. Left set, it would keep owners from placing the grid.
    FDragging = false;
    hide();
}

}  // namespace GraphKit
