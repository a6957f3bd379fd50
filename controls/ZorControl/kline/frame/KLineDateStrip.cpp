/*
 * Chooses which bars of the visible window get a tick and a label, and paints that choice.
 * DateStripLabels checks the window and hands it to monthLabels or dayLabels; both walk from the
 * latest bar to the earliest, so when room runs short the later label stays and the earlier one
 * gives way. DrawDateStrip only paints the result. SmallFont travels with the labels because the
 * size they were measured in must be the size they are drawn in.
 */
#include "ZorControl/kline/frame/KLineDateStrip.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace ZorControl::KLineFrame {

namespace {

constexpr int SmallLabelRoom = 36;  // "yy.m" needs at least this much room before the next label
constexpr int NormalLabelRoom = 16;
constexpr int LabelGap = 4;         // a wider label needs its width and this much more
constexpr int LabelOffset = 3;      // a label starts this far right of its tick
constexpr int YearLabelOffset = 1;
constexpr int TickTop = 2;
constexpr int TickBottom = 8;

int yearOf(std::int64_t yyyymmdd)
{
    return int(yyyymmdd / 10000);
}

int monthOf(std::int64_t yyyymmdd)
{
    return int(yyyymmdd % 10000 / 100);
}

// The mmdd of a minute bar's stamp.
int minuteDayOf(std::int64_t stamp)
{
    // Digits above the last eight are dropped first, so a stamp ending in 09051030 gives 905 and
    // the year never enters the comparison.
    return int(stamp % 100000000 / 10000);
}

bool windowInside(const TDateStripInput& input)
{
    // The label functions index Bars and call BarX without checking again. The default ViewEndPos
    // of -1 fails here, since no start can be both at least 0 and at most -1.
    const int count = int(input.Bars.size());
    return input.BarX && input.ViewStartPos >= 0 && input.ViewStartPos <= input.ViewEndPos &&
           input.ViewEndPos < count;
}

// The first bars of new months in the window, latest first; the window's
// first bar never starts one.
std::vector<int> monthBoundaries(const TDateStripInput& input)
{
    std::vector<int> boundaries;
    // Bar i is compared with bar i + 1, so starting one before the end lets the last bar be a
    // boundary without reading past the window.
    for (int i = input.ViewEndPos - 1; i >= input.ViewStartPos; --i) {
        if (monthOf(input.Bars[i + 1].Date) != monthOf(input.Bars[i].Date))
            boundaries.push_back(i + 1);
    }
    return boundaries;
}

bool smallFontFor(const TDateStripInput& input, const std::vector<int>& boundaries)
{
    switch (input.Density) {
    case TDateDensity::Normal: return false;
    case TDateDensity::Small: return true;
    case TDateDensity::Auto: break;
    }
    // The size test also keeps front and back off an empty vector. Boundaries run latest first:
    // from 2012 to 2014 the years differ by 2 and the font goes small, from 2012 to 2013 by 1 and
    // it stays normal.
    return boundaries.size() >= 3 &&
           yearOf(input.Bars[boundaries.front()].Date) - yearOf(input.Bars[boundaries.back()].Date) > 1;
}

TDateLabel monthLabel(int bar, int x, std::int64_t date, bool smallFont)
{
    const int year = yearOf(date);
    const int month = monthOf(date);
    // March 2009 becomes "09.3": the year is padded to two digits, the month is not.
    if (smallFont)
        return {bar, x, QStringLiteral("%1.%2").arg(year % 100, 2, 10, QLatin1Char('0')).arg(month),
                TDateLabelKind::Small};
    if (month == 1)
        return {bar, x, QString::number(year), TDateLabelKind::Year};
    return {bar, x, QString::number(month), TDateLabelKind::Month};
}

TDateStrip monthLabels(const TDateStripInput& input)
{
    const std::int64_t first = input.Bars[input.ViewStartPos].Date;
    const std::int64_t last = input.Bars[input.ViewEndPos].Date;
    if (first == 0 || last == 0 || yearOf(last) < yearOf(first))
        return {};
    const std::vector<int> boundaries = monthBoundaries(input);
    TDateStrip strip{smallFontFor(input, boundaries), {}};
    int right = input.RightLimit;
    for (const int bar : boundaries) {
        const int x = input.BarX(bar);
        TDateLabel label = monthLabel(bar, x, input.Bars[bar].Date, strip.SmallFont);
        const int textLeft = x + LabelOffset;
        const int room = std::max(strip.SmallFont ? SmallLabelRoom : NormalLabelRoom,
                                  input.LabelWidth(label.Text, strip.SmallFont) + LabelGap);
        // In the normal font with right at 500, a 12-pixel label for a bar at 480 has 500 - 483 =
        // 17 pixels and needs 16, so it is kept and right becomes 483. A bar at 465 then has only
        // 483 - 468 = 15 and gets a bare tick.
        if (right - textLeft >= room) {
            strip.Labels.push_back(std::move(label));
            right = textLeft;
        } else {
            // right stays where it was, so a bare tick takes no room from earlier months.
            strip.Labels.push_back({bar, x, {}, TDateLabelKind::Month});
        }
    }
    return strip;
}

TDateStrip dayLabels(const TDateStripInput& input)
{
    TDateStrip strip;
    int lastX = input.MinuteStartX;
    for (int j = input.ViewEndPos - 1; j >= input.ViewStartPos; --j) {
        const std::int64_t stamp = input.Bars[j + 1].Date;
        if (minuteDayOf(stamp) == minuteDayOf(input.Bars[j].Date))
            continue;
        // The room is measured from the last bar of the old day; the label
        // and its tick stand at the first bar of the new one.
        const int x = input.BarX(j);
        // Unlike in monthLabels, a day without room loses its tick too. With lastX 700 and a gap
        // of 35, an old day ending at 665 is skipped and one ending at 664 is kept.
        if (lastX - x <= input.MinuteGap)
            continue;
        const int day = minuteDayOf(stamp);
        strip.Labels.push_back(
            {j + 1, input.BarX(j + 1), QStringLiteral("%1.%2").arg(day / 100).arg(day % 100), TDateLabelKind::Day});
        lastX = x;
    }
    return strip;
}

}  // namespace

int DateLabelWidth(const QString& text, bool smallFont)
{
    // Family and sizes must match the SelectFont call in DrawDateStrip, or the room reserved in
    // monthLabels would not fit the drawn text.
    return textWidth(makeFont(QStringLiteral("System"), smallFont ? 8 : 9, 0).font, text);
}

TDateStrip DateStripLabels(const TDateStripInput& input)
{
    if (!windowInside(input))
        return {};
    return input.MinuteBars ? dayLabels(input) : monthLabels(input);
}

void DrawDateStrip(QPainter& canvas, const TDateStrip& strip, int top, const TDateStripColors& colors)
{
    using namespace Canvas;
    for (const TDateLabel& label : strip.Labels)
        VertLine(canvas, label.X, colors.Tick, top + TickTop, top + TickBottom);
    SelectFont(canvas, QStringLiteral("System"), strip.SmallFont ? 8 : 9, false, colors.Text);
    for (const TDateLabel& label : strip.Labels) {
        if (label.Text.isEmpty())
            continue;
        switch (label.Kind) {
        case TDateLabelKind::Year:
            canvas.setPen(colorOf(colors.Year));
            textOut(canvas, label.X + YearLabelOffset, top + 1, label.Text);
            // Later labels rely on the text colour chosen before the loop, so the year's grey must
            // not stay in the pen.
            canvas.setPen(colorOf(colors.Text));
            break;
        case TDateLabelKind::Small: textOut(canvas, label.X + LabelOffset, top + 2, label.Text); break;
        case TDateLabelKind::Month:
        case TDateLabelKind::Day: textOut(canvas, label.X + LabelOffset, top + 1, label.Text); break;
        }
    }
}

}  // namespace ZorControl::KLineFrame
