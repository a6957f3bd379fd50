/*
 * Turns an index's per-minute items into positioned rows and paints them as time, volume and
 * price. Paint asks IndexMinuteRows for the rows on each call and keeps nothing between calls; the
 * row rule itself needs no canvas. Row tops are relative to the area, and Paint adds the
 * rectangle's top.
 */
#include "GraphKit/pricepanel/IndexMinutes.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/pricepanel/DealList.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/quote/l1cells/DealRows.h"
#include "ZorControl/quote/l1cells/NumberFormat.h"

#include <QPainter>

#include <algorithm>

namespace GraphKit {

namespace {

constexpr int MinuteRowTop = 3;
constexpr int MinuteTimeX = 4;
constexpr int MinuteVolumeInset = 9;
constexpr int MinutePriceRight = 112;
constexpr int MinutePriceDecimals = 2;
constexpr int MinutePriceFractionStyle = 2;
constexpr int MinutePriceFractionSize = 10;

// Volume is a running total, so a minute's own volume is the difference from the item before:
// totals 500 and 620 give 120. Minute 0 has no predecessor and counts from 0. The caller must have
// checked that minute lies within items.
double MinuteVolume(std::span<const TIndexMinuteDataItem> items, int minute)
{
    const double total = items[static_cast<std::size_t>(minute)].Volume;
    const double before = minute > 0 ? items[static_cast<std::size_t>(minute - 1)].Volume : 0.0;
    return std::max(total - before, 0.0);
}

}  // namespace

std::vector<TIndexMinuteRow> IndexMinuteRows(std::span<const TIndexMinuteDataItem> items, int currentMinute,
                                             int height, int maxRows)
{
    std::vector<TIndexMinuteRow> rows;
    // Only whole rows count, so a remainder of the height stays blank.
    const int rowCount = std::min(height / ZorControl::kDealRowHeight, maxRows);
    if (currentMinute <= 0 || rowCount <= 0)
        return rows;
    // While the day has more minutes than rows, the current minute sits in the lowest row.
    const int firstMinute = std::max(currentMinute - rowCount + 1, 0);
    const auto itemCount = static_cast<std::int64_t>(items.size());
    // Walks back from the current minute, so the rows come out newest first. With 10 rows, minute
    // 30 gives minutes 30 to 21; minute 4 gives 4 to 0 and leaves the lower rows unused.
    for (int k = 0; k < rowCount && currentMinute - k >= 0; ++k) {
        const int minute = currentMinute - k;
        // The bound is tested before the item is read. Since y follows from the minute and not
        // from the rows pushed so far, a skipped minute keeps its gap.
        if (minute >= itemCount || items[static_cast<std::size_t>(minute)].Price == 0)
            continue;
        rows.push_back({.minute = minute,
                        .y = MinuteRowTop + ZorControl::kDealRowHeight * (minute - firstMinute),
                        .volume = MinuteVolume(items, minute),
                        .price = items[static_cast<std::size_t>(minute)].Price});
    }
    return rows;
}

TIndexMinutesPainter::TIndexMinutesPainter(const TPanelColors& colors, const TPanelForm& form)
    : colors_(colors), form_(form)
{
}

void TIndexMinutesPainter::Paint(QPainter& canvas, const TIndexMinutesInput& input,
                                 std::span<const TIndexMinuteDataItem> items, const TMinuteTimeText& timeText) const
{
    const QRect& rect = input.rect;
    // Widened to 64 bits so that adding the offsets cannot overflow; ClampToInt then brings each
    // sum back to int.
    const std::int64_t left = rect.left();
    const int volumeRight = ZorControl::ClampToInt(left + rect.width() - MinuteVolumeInset);
    for (const TIndexMinuteRow& row :
         IndexMinuteRows(items, input.currentMinute, rect.height(), input.maxRows)) {
        const int y = ZorControl::ClampToInt(std::int64_t{rect.top()} + row.y);
        SelectPanelDigitFont(canvas, form_, colors_.Normal);
        ZorControl::textOut(canvas, ZorControl::ClampToInt(left + MinuteTimeX), y,
                            timeText ? timeText(row.minute) : QString());
        SelectPanelDigitFont(canvas, form_, colors_.Volume2);
        TextOutRight(canvas, volumeRight, y, ZorControl::amountText(row.volume));
        DrawTwoPartsFloatPoint(canvas, row.price, ZorControl::ClampToInt(left + MinutePriceRight), y,
                               THQDrawColor::ColorByPriceEx(row.price, input.preClose), MinutePriceDecimals, false,
                               MinutePriceFractionStyle, MinutePriceFractionSize);
    }
}

}  // namespace GraphKit
