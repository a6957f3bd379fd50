#include "ZorControl/quote/l1cells/detail/DealRows.h"

#include "ZorControl/quote/panel/L1Vcl.h"

#include "classlib/DelphiFormat.h"

#include <algorithm>

namespace ZorControl {

namespace {

constexpr std::int32_t kDownMark = 1'000'000;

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

// The deals before the first one without a moment.
std::size_t filledCount(const TUIDealL2ListDynArray& list)
{
    const auto end = std::find_if(list.begin(), list.end(), [](const TUIDealL2List& deal) { return deal.Moment == 0; });
    return static_cast<std::size_t>(end - list.begin());
}

bool isEmptyDeal(const TUIDealL2List& deal)
{
    return deal.Moment == 0 || deal.Price == 0 || deal.Volume == 0;
}

bool repeatsLastRow(const TUIDealL2List& deal, const TDealRowMemo& last)
{
    return last.DealCnt > 0 && deal.DealCount == last.DealCnt && deal.Moment == last.DealMoment;
}

// The time column: the time of day, or a counter while deals share one moment.
class TTimeColumn {
public:
    QString next(std::int32_t moment)
    {
        if (moment == shownMoment_)
            return repeatCounterText(++repeats_);
        shownMoment_ = moment;
        repeats_ = 1;
        return dealTimeText(moment);
    }

private:
    std::int32_t shownMoment_ = 0;
    int repeats_ = 1;
};

TDealRow dealRow(const TUIDealL2List& deal, int y, const TDealListStyle& style, QString timeText)
{
    TDealRow row;
    row.y = y;
    row.timeText = std::move(timeText);
    if (style.isSZCode)
        row.dealCount = deal.DealCount / (style.countsInThousands ? 1'000.0 : 100.0);
    row.volumeText = dealVolumeText(deal.Volume, style.marketType);
    row.up = deal.UpFlag != 0;
    row.bigOrder = style.showBigOrder && deal.BigOrder != 0;
    row.price = deal.Price;
    row.trend = priceTrend(style.preClose, deal.Price);
    return row;
}

}  // namespace

QString dealTimeText(std::int32_t moment)
{
    const std::int32_t time = moment % kDownMark;
    const auto twoDigits = [](std::int32_t part) { return classlib::formatFloat(u"00", part); };
    return twoDigits(time / 10'000) + QLatin1Char(':') + twoDigits(time / 100 % 100) + QLatin1Char(':') +
           twoDigits(time % 100);
}

QString repeatCounterText(int counter)
{
    return QStringLiteral("%1").arg(counter, 8);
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
    const auto count = static_cast<std::int64_t>(filledCount(list));
    if (count == 0)
        return rows;

    const int rowCount = cellHeight / kDealRowHeight;
    const bool skipsRepeats = !style.level2 && list.size() > 1;
    TTimeColumn timeColumn;
    int missing = 0;  // rows above the oldest deal: the list moves up by them
    for (int row = 0; row < rowCount; ++row) {
        const std::int64_t index = count - rowCount + row;
        if (index < 0) {
            ++missing;
            continue;
        }
        const int y = (row - missing) * kDealRowHeight + 2;
        if (y > bitmapHeight - 10)
            break;
        const TUIDealL2List& deal = list[static_cast<std::size_t>(index)];
        if (isEmptyDeal(deal) || (skipsRepeats && repeatsLastRow(deal, last)))
            continue;
        last = {deal.DealCount, deal.Moment};
        rows.push_back(dealRow(deal, y, style, timeColumn.next(deal.Moment)));
    }
    return rows;
}

TUIDealL2ListDynArray dealListOfDetail(const TDealDataParams& details)
{
    TUIDealL2ListDynArray list;
    list.reserve(details.size());
    for (const TDealDataParam& detail : details) {
        TUIDealL2List deal;
        deal.Moment = detail.Moment;
        deal.Price = detail.Price;
        deal.Volume = detail.Volume;
        deal.DealCount = detail.DealCount;
        deal.UpFlag = detail.Moment < kDownMark ? 1 : 0;
        list.push_back(deal);
    }
    return list;
}

std::vector<TIndexDetailRow> indexDetailRows(const TDealDataParams& details, double preClose, int cellHeight)
{
    std::vector<TIndexDetailRow> rows;
    for (std::size_t i = 0; i < details.size(); ++i) {
        const int y = 3 + kDealRowHeight * static_cast<int>(i);
        if (y >= cellHeight)
            break;
        const TDealDataParam& detail = details[i];
        if (detail.Price == 0)
            continue;
        const double volume = detail.Volume - detail.PreVolume;
        rows.push_back({y, detail.TimeText, amountText(volume > 0 ? volume : 0), detail.Price,
                        priceTrend(preClose, detail.Price)});
    }
    return rows;
}

}  // namespace ZorControl
