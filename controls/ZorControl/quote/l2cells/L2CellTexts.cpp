/*
 * Decides what the level-2 cells show, as texts, colours, row positions and bar lengths, and
 * leaves the drawing to the caller. priceBlockRow is the centre: it takes one row's left and right
 * figures, finds labels and accuracy, and builds each value through the small helpers number,
 * text, dash and volumeValue. The other functions serve the order levels, the statistics pie, the
 * short-line list and the money-flow columns. The only state is the caller's scroll position,
 * which shortLineView corrects in place.
 */
#include "ZorControl/quote/l2cells/L2CellTexts.h"

#include "ZorControl/quote/l1cells/L1Texts.h"
#include "ZorControl/quote/l1cells/PanelCaptions.h"

#include "ZorShare100/UnitTables.h"
#include "classlib/DelphiFormat.h"
#include "classlib/DelphiMath.h"

#include <algorithm>
#include <cmath>

namespace ZorControl {

namespace {

using Kind = TPriceBlockValue::Kind;

// Looks up a caption by index; an index outside the array gives an empty string, so callers need
// no range check of their own.
template <std::size_t N>
QString pick(const std::array<const char*, N>& texts, int i)
{
    return i >= 0 && i < static_cast<int>(N) ? QString::fromUtf8(texts[i]) : QString();
}

TPriceBlockValue number(double value, int accuracy, TL2Color color, bool isPercent = false)
{
    TPriceBlockValue v;
    v.kind = Kind::Number;
    v.value = value;
    v.format.accuracy = accuracy;
    v.format.isPercent = isPercent;
    v.color = color;
    return v;
}

TPriceBlockValue text(const QString& s, TL2Color color)
{
    TPriceBlockValue v;
    v.text = s;
    v.color = color;
    return v;
}

TPriceBlockValue dash(TL2Color color)
{
    TPriceBlockValue v = text(QStringLiteral("-"), color);
    v.dashFont = true;
    return v;
}

// The formatter past 100,000, else the rounded integer.
TPriceBlockValue volumeValue(double v, int accuracy, TL2Color color)
{
    if (v > 100000)
        return number(v, accuracy, color);
    // Rounding comes before formatting, and the pieces are joined into one string, so this branch
    // returns a text value and not a Number.
    return text(integerValueText(classlib::roundToInt<std::int64_t>(v), accuracy).text(), color);
}

TL2Color trendColor(int trend)
{
    return trend == 1 ? TL2Color::Up : trend == 2 ? TL2Color::Down : TL2Color::Volume2;
}

bool inOrderRange(double v) { return v >= 0 && v <= 9999999999.0; }

// Rows 7 and 8: the order total on the left, the average price on the right.
void orderRow(TPriceBlockRow& row, const TPriceBlockInput& in, double l, double r, int volTrend, int avgTrend,
              int accuracy)
{
    // The total is turned into lots before the test; zero, negative and NaN totals show a dash.
    // The rate must be non-zero.
    const double v = l / in.rate;
    row.left = v > 0 ? volumeValue(v, in.accuracy, trendColor(volTrend)) : dash(TL2Color::Volume2);
    const TL2Color priceColor = colorOfTrend(priceTrend(in.preClose, r));
    // With a trend of 1 or 2 the average is shown with its arrow even when it is 0; only without
    // an arrow does a missing average become a dash.
    if (avgTrend == 1 || avgTrend == 2) {
        row.right = number(r, accuracy, priceColor);
        row.right.arrow = avgTrend;
    } else {
        row.right = r > 0 ? number(r, accuracy, priceColor) : dash(TL2Color::Volume2);
    }
}

// 开盘, 最高 and 最低: blank before the day's first trade.
TPriceBlockValue dayPrice(double price, int accuracy, TL2Color color)
{
    return dayPriceMade(price) ? number(price, accuracy, color) : text(QString(), color);
}

}  // namespace

QString l2TabCaption(int tabIndex)
{
    static constexpr std::array<const char*, 9> captions{
        "逐笔成交明细", "成交明细", "分时走势", "逐笔成交大单明细", "成交分布", "大盘走势", "财务指标", "短线出击", "说　　明"};
    return pick(captions, tabIndex);
}

TL2Color colorOfTrend(TPriceTrend trend)
{
    switch (trend) {
    case TPriceTrend::Up:
        return TL2Color::Up;
    case TPriceTrend::Down:
        return TL2Color::Down;
    default:
        return TL2Color::Same;
    }
}

// Kinds count from 1, so kind 0 and kinds above 6 give an empty caption.
QString shortLineKindCaption(int kind)
{
    return pick(OPTION_TITLE, kind - 1);
}

// Odd kinds are the buying ones in OPTION_TITLE and even kinds the selling ones, so the colour
// depends on that order.
TL2Color shortLineKindColor(int kind) { return kind % 2 != 0 ? TL2Color::Up : TL2Color::Down; }

// Counts from 0, unlike the short-line kinds: 0 gives "①".
QString circleNumber(int c)
{
    return pick(CIRCLE_NUMS, c);
}

TLevelRow levelRowKind(double price, double volume)
{
    // Volume is tested first, so a level that has a price but no volume still counts as empty.
    if (volume == 0 || std::isnan(volume))
        return TLevelRow::Empty;
    return price == 0 || std::isnan(price) ? TLevelRow::DashAndVolume : TLevelRow::PriceAndVolume;
}

// Splits the area into ten rows with integer division. For 0 to 228 and a digit height of 16, the
// sell side starts at 12 with rows of 21, and the buy side starts at 8 with rows of 22.
TLevelRows levelRows(int top, int bottom, bool sell, int digitHeight)
{
    if (sell)
        top += 12;
    else {
        top += (bottom - top + 12) / 10 - digitHeight;
        // Uses the top already moved by the line before, so the two lines can't be swapped: in the
        // example this adds 23 - 16 - 4 = 3 to the bottom.
        bottom += (bottom - top + 12) / 10 - digitHeight - 4;
    }
    return {top, (bottom - top) / 10};
}

int priceBlockAccuracy(int row, bool fourDecimals, bool threeDecimals, bool isBStock)
{
    // Four decimals win over everything, even over the fixed two of the percentage row 3.
    if (fourDecimals)
        return 4;
    if (row == 3)
        return 2;
    return isBStock || threeDecimals ? 3 : 2;
}

TPriceBlockLabels priceBlockLabels(int row)
{
    static constexpr std::array<const char*, 10> lefts{"现价", "现量", "涨跌", "幅度", "总手",
                                                       "金额", "外盘", "总卖", "总买", "总笔"};
    static constexpr std::array<const char*, 10> rights{"均价", "开盘", "最高", "最低", "量比",
                                                        "换手", "内盘", "均卖", "均买", "均笔"};
    return {pick(lefts, row), pick(rights, row)};
}

TPriceBlockRow priceBlockRow(const TPriceBlockInput& in, int i)
{
    TPriceBlockRow row;
    // Must come before the figures are read, as i indexes in.left and in.right directly.
    if (i < 0 || i > 9)
        return row;
    const TPriceBlockLabels labels = priceBlockLabels(i);
    row.leftLabel = labels.left;
    row.rightLabel = labels.right;
    const double l = in.left[i];
    const double r = in.right[i];
    const int d = priceBlockAccuracy(i, in.fourDecimals, in.threeDecimals, in.isBStock);
    const TL2Color zeroAware = colorOfTrend(priceTrendOrSameForZero(in.preClose, r));
    switch (i) {
    case 0:
        row.left = number(l, d, colorOfTrend(priceTrend(in.preClose, l)));
        row.right = number(r, d, zeroAware);
        break;
    case 1:
        row.left = text(QString::number(classlib::roundToInt<std::int64_t>(in.deltaVol / in.rate)), TL2Color::Volume2);
        // This row's opening price comes from the left figure, because the current volume beside
        // it is taken from deltaVol. Its colour is therefore worked out from l and not from
        // zeroAware, which belongs to r.
        row.right = dayPrice(l, d, colorOfTrend(priceTrendOrSameForZero(in.preClose, l)));
        break;
    case 2:
        row.left = number(l, d, colorOfTrend(signTrend(l)));
        row.right = dayPrice(r, d, zeroAware);
        break;
    case 3:
        row.left = number(l, d, colorOfTrend(signTrend(l)), true);
        row.right = dayPrice(r, 2, zeroAware);
        break;
    case 4:
        row.left = volumeValue(l / in.rate, in.accuracy, TL2Color::Volume2);
        row.right = number(r, in.accuracy, TL2Color::Volume2);
        break;
    case 5:
        row.left = text(integerValueText(classlib::roundToInt<std::int64_t>(l), in.accuracy).text(), TL2Color::Volume2);
        row.right = r > 0 ? number(r, in.accuracy, TL2Color::Volume2, true) : dash(TL2Color::Volume2);
        break;
    case 6:
        // One figure out of range, or NaN, sets both sides to "0", the same rule and limits as
        // outerInnerLots.
        if (inOrderRange(l) && inOrderRange(r)) {
            row.left = volumeValue(l / in.rate, in.accuracy, TL2Color::Up);
            row.right = volumeValue(r / in.rate, in.accuracy, TL2Color::Down);
        } else {
            row.left = text(QStringLiteral("0"), TL2Color::Up);
            row.right = text(QStringLiteral("0"), TL2Color::Down);
        }
        break;
    case 7:
        orderRow(row, in, l, r, in.sellVolTrend, in.sellAvgTrend, d);
        break;
    case 8: {
        // This trend is a floating-point number, so it is cut and clamped before the cast to int,
        // which a huge value would overflow. 1.9 becomes 1 and draws an arrow; 7 becomes 3 and
        // draws none, as does a non-finite value.
        const double trend = std::isfinite(in.buyAvgTrend) ? std::trunc(in.buyAvgTrend) : 0;
        orderRow(row, in, l, r, in.buyVolTrend, static_cast<int>(std::clamp(trend, -1.0, 3.0)), d);
        break;
    }
    default:
        // The last row does not use the rate: the count on the left goes in as it is, and the
        // right figure is divided by a fixed 100.
        row.left = volumeValue(l, in.accuracy, TL2Color::Volume2);
        row.right = number(r / 100, in.accuracy, TL2Color::Volume2);
        break;
    }
    return row;
}

QString statisticsModeCaption(int mode)
{
    return mode == 1 ? QStringLiteral("含委托逐单") : QStringLiteral("主动逐单");
}

QString statisticsTitle(int mode)
{
    return mode == 1 ? QStringLiteral("含委托逐单成交量统计") : QStringLiteral("主动逐单成交量统计");
}

QString statisticsSideCaption(int mode, bool buy)
{
    // All four captions are seven full-width characters long, ideographic spaces included, so they
    // take equal room in a font with full-width glyphs.
    if (mode == 1)
        return buy ? QStringLiteral("　委　买　单　") : QStringLiteral("　委　卖　单　");
    return buy ? QStringLiteral("主　动　买　入") : QStringLiteral("主　动　卖　出");
}

QString statisticsLegendLabel(int i)
{
    static constexpr std::array<const char*, 4> labels{"特大", "大单", "中单", "小单"};
    // Wraps any index into 0 to 3, negative ones too: 5 gives 1 and -1 gives 3. The sell entries 4
    // to 7 thus share the labels of the buy entries.
    return pick(labels, ((i % 4) + 4) % 4);
}

QString orderCountText(std::int64_t count, std::int64_t lots)
{
    // Without orders the average is 0.00 instead of a division by zero; 7 lots in 3 orders give
    // 2.33.
    const double perOrder = count != 0 ? static_cast<double>(lots) / count : 0.0;
    return QStringLiteral("共%1单　%2手/单").arg(count).arg(perOrder, 0, 'f', 2);
}

// Reads a missing or non-finite entry as 0, so the sums and shares work with a pie of any length.
double pieEntry(const std::vector<double>& pie, int i)
{
    return i >= 0 && i < static_cast<int>(pie.size()) && std::isfinite(pie[i]) ? pie[i] : 0.0;
}

// Entries 0 to 3 are the buy side and 4 to 7 the sell side. Each side is summed before rounding:
// four entries of 0.4 give 2, where rounding each one first would give 0.
TPieTotals pieTotals(const std::vector<double>& pie)
{
    double buy = 0, sell = 0;
    for (int i = 0; i < 4; ++i) {
        buy += pieEntry(pie, i);
        sell += pieEntry(pie, i + 4);
    }
    return {classlib::roundToInt<std::int64_t>(buy), classlib::roundToInt<std::int64_t>(sell)};
}

double pieShare(const std::vector<double>& pie, int i, int mode)
{
    const TPieTotals totals = pieTotals(pie);
    // Mode 1 measures an entry against its own side, other modes against both. With 300 bought and
    // 100 sold, a buy entry of 150 is 50% in mode 1 and 37.5% otherwise.
    const std::int64_t total = mode == 1 ? (i < 4 ? totals.buy : totals.sell) : totals.buy + totals.sell;
    return total != 0 ? pieEntry(pie, i) / static_cast<double>(total) * 100 : 0.0;
}

QString shortLineTimeText(int moment)
{
    // Drops the millions and pads to six digits, so 93005 and 1093005 both give "093005" and then
    // "09:30". The remainder is taken before abs, which keeps the argument small enough not to
    // overflow.
    const QString digits = QStringLiteral("%1").arg(std::abs(moment % 1000000), 6, 10, QLatin1Char('0'));
    return digits.left(2) + QLatin1Char(':') + digits.mid(2, 2);
}

TShortLineView shortLineView(int top, int bottom, int rowHeight, int count, bool tabCurrent, int& shortLineTop)
{
    TShortLineView view;
    view.visible = rowHeight > 0 ? std::max(0, (bottom - top - 8) / rowHeight) : 0;
    view.scrolls = view.visible < count;
    if (view.scrolls && tabCurrent) {
        // Scrolling implies at least one record, so the upper limit is never below 0. The last
        // record may become the top row.
        shortLineTop = std::clamp(shortLineTop, 0, count - 1);
        view.first = shortLineTop;
    } else {
        // When everything fits, or another tab is current, the caller's position goes back to the
        // start.
        shortLineTop = 0;
    }
    return view;
}

TNowRealAxis nowRealAxis(int top, int bottom)
{
    // Keeps 26 pixels out of the halving: from 0 to 206 the axis lies at 90, and a step is 30.
    const int mid = top + (bottom - top - 26) / 2;
    return {mid, (mid - top) / 3};
}

// Runs from small to extra large, the reverse of statisticsLegendLabel, so the two indexes are not
// interchangeable.
QString nowRealColumnCaption(int column)
{
    static constexpr std::array<const char*, 4> captions{"小单", "中单", "大单", "特大单"};
    return pick(captions, column);
}

QString nowRealValueText(double value, bool sell, bool whole)
{
    using namespace ZorShare100::UnitTables;
    // The minus comes from the sell flag and stays in front of the "—" as well.
    const QString sign = sell ? QStringLiteral("-") : QString();
    if (!std::isfinite(value))
        return sign + QStringLiteral("—");
    return sign + ZorShare100::formatInUnit(u"0.0", value, whole ? NowRealWholeAmounts : NowRealAmounts);
}

TNowRealLabel nowRealValueLabel(double value, bool sell, const std::function<int(const QString&)>& textWidth)
{
    QString text = nowRealValueText(value, sell);
    // Falls back to the whole-number units only when the decimal text is too wide. If that is
    // still too wide, the offset stops at 0 and the text starts at the column's left edge.
    if (textWidth(text) > NowRealColumnWidth)
        text = nowRealValueText(value, sell, true);
    return {text, std::max(0, (NowRealColumnWidth - textWidth(text)) / 2)};
}

int nowRealBarLength(double value, double largest, int step)
{
    // The negated comparison also catches a NaN largest, and the lower limit avoids dividing by a
    // value near 0.
    if (!(largest >= 0.001) || !std::isfinite(largest) || !std::isfinite(value))
        return 0;
    // The largest value gets two steps: with step 30, 50 of 100 gives 30 pixels and 100 of 100
    // gives 60. Rounding up leaves at least one pixel for a small positive value.
    return static_cast<int>(std::ceil(std::clamp(value / largest, -1.0, 1.0) * 2 * step));
}

}  // namespace ZorControl
