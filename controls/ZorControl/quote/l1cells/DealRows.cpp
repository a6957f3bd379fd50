/*
 * Turns deal records into rows with position, texts and trend, ready for drawing. Detail and tick
 * records first become a common deal list, in which the moment's millions mark a down deal.
 * dealRows then counts the deals that may show, picks the one for the top row by the anchoring,
 * and walks down the cell, leaving out empty and repeated deals. The caller's memo carries the
 * last row from one call to the next, so it has to be kept per panel. Index details take a
 * separate, simpler path from the top down.
 */
#include "ZorControl/quote/l1cells/DealRows.h"

#include "ZorControl/quote/panel/L1Vcl.h"

#include "classlib/DelphiFormat.h"

#include <algorithm>

namespace ZorControl {

namespace {

// A time of day as hhmmss stays below 240,000, which leaves the millions free for the mark:
// 1,093,005 is a down deal at 09:30:05.
constexpr std::int32_t kDownMark = 1'000'000;
// A list of the top-anchored rule this short starts at its first deal.
constexpr std::int64_t kFewDeals = 19;

// How much volume makes one displayed lot; market types not named here count in hundreds.
int lotSize(int marketType)
{
    switch (marketType) {
    case 3:
        return 10;
    case 13:
        return 1;
    default:
        return 100;
    }
}

bool isEmptyDeal(const TUIDealL2List& deal)
{
    return deal.Moment == 0 || deal.Price == 0 || deal.Volume == 0;
}

// Counts the entries before the first one that satisfies ends; if none does, that is the whole
// list.
template <typename Pred>
std::int64_t leadingCount(const TUIDealL2ListDynArray& list, Pred ends)
{
    return std::find_if(list.begin(), list.end(), ends) - list.begin();
}

// How many deals of the list the rows may show, from the first.
std::int64_t shownCount(const TUIDealL2ListDynArray& list, TDealRowAnchoring anchoring)
{
    switch (anchoring) {
    case TDealRowAnchoring::NewestAtBottomUntilNoMoment:
        return leadingCount(list, [](const TUIDealL2List& deal) { return deal.Moment == 0; });
    case TDealRowAnchoring::TopWhileFew:
        return leadingCount(list, isEmptyDeal);
    case TDealRowAnchoring::NewestAtBottom:
        break;
    }
    return static_cast<std::int64_t>(list.size());
}

// The deal of the top row; below 0 the rows above the oldest deal are left out.
std::int64_t firstShown(std::int64_t count, int rowCount, TDealRowAnchoring anchoring)
{
    if (anchoring == TDealRowAnchoring::TopWhileFew && count <= kFewDeals)
        return 0;
    // 30 deals in 10 rows start at deal 20. 4 deals in 10 rows give -6, meaning that six rows have
    // no deal.
    return count - rowCount;
}

bool repeatsLastRow(const TUIDealL2List& deal, const TDealRowMemo& last)
{
    // The test for a count above 0 keeps a fresh memo, which is all zeros, from matching a deal.
    return last.DealCnt > 0 && deal.DealCount == last.DealCnt && deal.Moment == last.DealMoment;
}

// The time column: the time of day, or a counter while deals share one moment.
class TTimeColumn {
public:
    explicit TTimeColumn(int counterWidth) : counterWidth_(counterWidth) {}

    QString next(std::int32_t moment)
    {
        // Three deals at 93005 show "09:30:05", then 2, then 3. The whole moment is compared, so a
        // down deal in the same second shows the time again. The start value 0 cannot match,
        // because dealRows drops deals without a moment.
        if (moment == shownMoment_)
            return repeatCounterText(++repeats_, counterWidth_);
        shownMoment_ = moment;
        repeats_ = 1;
        return dealTimeText(moment);
    }

private:
    int counterWidth_;
    std::int32_t shownMoment_ = 0;
    int repeats_ = 1;
};

std::optional<double> dealCountOf(const TUIDealL2List& deal, const TDealListStyle& style)
{
    if (!style.showsDealCount)
        return std::nullopt;
    if (style.countRule == TDealCountRule::WholeNumber)
        return style.isWarrantFundOrBShare ? deal.DealCount / 10 : deal.DealCount;
    // The divisor is a double, so the fraction is kept here: 250 gives 2.5, or 0.25 for a warrant,
    // fund or B share.
    return deal.DealCount / (style.isWarrantFundOrBShare ? 1'000.0 : 100.0);
}

TUIDealL2List dealOfTick(std::int32_t moment, float price, float volume, std::int32_t dealCount)
{
    TUIDealL2List deal;
    deal.Moment = moment;
    deal.Price = price;
    deal.Volume = volume;
    deal.DealCount = dealCount;
    // The flag is read from the mark, while Moment keeps the mark; dealTimeText removes it for
    // display.
    deal.UpFlag = moment < kDownMark ? 1 : 0;
    return deal;
}

TDealRow dealRow(const TUIDealL2List& deal, int y, const TDealListStyle& style, QString timeText)
{
    TDealRow row;
    row.y = y;
    row.timeText = std::move(timeText);
    row.dealCount = dealCountOf(deal, style);
    row.volumeText = dealVolumeText(deal.Volume, style.marketType);
    // up follows the deal's own flag and trend compares the price with the previous close, so the
    // two can disagree.
    row.up = deal.UpFlag != 0;
    row.bigOrder = style.showBigOrder && deal.BigOrder != 0;
    row.price = deal.Price;
    row.trend = priceTrend(style.preClose, deal.Price);
    return row;
}

}  // namespace

QString dealTimeText(std::int32_t moment)
{
    // 1,093,005 leaves 93,005, which splits into 9, 30 and 5 and becomes "09:30:05".
    const std::int32_t time = moment % kDownMark;
    const auto twoDigits = [](std::int32_t part) { return classlib::formatFloat(u"00", part); };
    return twoDigits(time / 10'000) + QLatin1Char(':') + twoDigits(time / 100 % 100) + QLatin1Char(':') +
           twoDigits(time % 100);
}

QString repeatCounterText(int counter, int width)
{
    return QStringLiteral("%1").arg(counter, width);
}

QString dealVolumeText(double volume, int marketType)
{
    const QString text = amountText(volume / lotSize(marketType));
    return text == QLatin1String("0") ? QStringLiteral("1") : text;
}

std::vector<TDealRow> dealRows(const TUIDealL2ListDynArray& list, int cellHeight, int bitmapHeight,
                               const TDealListStyle& style, TDealRowMemo& last)
{
    std::vector<TDealRow> rows;
    const std::int64_t count = shownCount(list, style.anchoring);
    if (count == 0)
        return rows;

    // A cell 200 high holds 10 rows of 19, unless the style allows fewer.
    const int rowCount = std::min(cellHeight / kDealRowHeight, style.maxRows);
    const std::int64_t first = firstShown(count, rowCount, style.anchoring);
    // A list with a single deal is exempt: if that deal matched the memo, the panel would
    // otherwise show nothing.
    const bool skipsRepeats = !style.level2 && list.size() > 1;
    TTimeColumn timeColumn(style.counterWidth);
    int missing = 0;  // rows above the oldest deal: the list moves up by them
    for (int row = 0; row < rowCount; ++row) {
        const std::int64_t index = first + row;
        // With 4 deals in 10 rows the first six rows are skipped here. Row 6 then gets y = (6 - 6)
        // * 19 + 2 = 2, so a short list begins at the top.
        if (index < 0) {
            ++missing;
            continue;
        }
        if (index >= count)
            break;
        const int y = (row - missing) * kDealRowHeight + 2;
        // A row needs at least 10 pixels of the bitmap below its top: at a height of 180, y 173 is
        // already too low and ends the list.
        if (y > bitmapHeight - 10)
            break;
        const TUIDealL2List& deal = list[static_cast<std::size_t>(index)];
        // A deal left out here still uses up its row, since y depends on the row number, and so
        // leaves a gap. The time column's counter does not advance for it.
        if (isEmptyDeal(deal) || (skipsRepeats && repeatsLastRow(deal, last)))
            continue;
        // Updated inside the loop, so a repeat is caught within one list as well as against the
        // previous call's last row.
        last = {deal.DealCount, deal.Moment};
        rows.push_back(dealRow(deal, y, style, timeColumn.next(deal.Moment)));
    }
    return rows;
}

TUIDealL2ListDynArray dealListOfDetail(const TDealDataParams& details)
{
    TUIDealL2ListDynArray list;
    list.reserve(details.size());
    for (const TDealDataParam& detail : details)
        list.push_back(dealOfTick(detail.Moment, detail.Price, detail.Volume, detail.DealCount));
    return list;
}

TUIDealL2ListDynArray dealListOfTicks(const TDealDataList& ticks)
{
    TUIDealL2ListDynArray list;
    list.reserve(ticks.size());
    for (const TDealDataItem& tick : ticks)
        list.push_back(dealOfTick(static_cast<std::int32_t>(tick.FlagMoment), tick.Price, tick.Volume,
                                  static_cast<std::int32_t>(tick.DealCount)));
    return list;
}

std::vector<TIndexDetailRow> indexDetailRows(const TDealDataParams& details, double preClose, int cellHeight)
{
    std::vector<TIndexDetailRow> rows;
    for (std::size_t i = 0; i < details.size(); ++i) {
        const int y = 3 + kDealRowHeight * static_cast<int>(i);
        // A cell 60 high takes rows at 3, 22 and 41; the next would start at 60 and is left out.
        if (y >= cellHeight)
            break;
        const TDealDataParam& detail = details[i];
        if (detail.Price == 0)
            continue;
        // The row shows the growth over PreVolume: 5000 after 4200 gives 800. A negative
        // difference is shown as 0.
        const double volume = detail.Volume - detail.PreVolume;
        rows.push_back({y, detail.TimeText, amountText(volume > 0 ? volume : 0), detail.Price,
                        priceTrend(preClose, detail.Price)});
    }
    return rows;
}

}  // namespace ZorControl
