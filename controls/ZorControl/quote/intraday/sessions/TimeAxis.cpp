/*
 * Lays out the time labels under the intraday chart and draws them. Geometry, session clocks and
 * flags are gathered into a TTimeAxis, and a row builder walks it with a running x that the
 * auction label, the older dates and the current day's clocks each move on for the next part.
 * Drawing works the labels out anew on each call, so they follow the chart's current state.
 */
#include "ZorControl/quote/intraday/sessions/TimeAxis.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace ZorControl {

namespace {

constexpr int labelLead = 15;      // labels start this far left of the plot
constexpr int gridLabelLead = 16;  // foreign exchange: labels this far left of their grid line
constexpr int foreignExchangeGridLines = 11;

// "MM/DD" of a yyyymmdd date; a date of another length reads as all zeros.
QString monthDay(int date)
{
    QString text = QString::number(date);
    if (text.size() != 8)
        text = QStringLiteral("00000000");
    return text.mid(4, 2) + QLatin1Char('/') + text.mid(6, 2);
}

// Builds one row of labels. The parts share x_, so their order in take matters, and take serves a
// single call because neither x_ nor labels_ is reset. The axis is held by reference and must
// outlive the object.
class TLabelRow {
public:
    explicit TLabelRow(const TTimeAxis& axis) : axis_(axis), days_(std::max(axis.days, 1)), x_(axis.left - labelLead) {}

    std::vector<TTimeLabel> take()
    {
        if (axis_.callAuction) {
            add(x_, QStringLiteral("09:15"));
            // The auction pane takes a ninth of the width, so at 900 pixels the day's labels start
            // 100 further right.
            x_ += axis_.width / 9;
        }
        if (axis_.foreignExchange && days_ == 1) {
            foreignExchangeDay();
            return labels_;
        }
        if (days_ > 1)
            olderDays();
        timeGrid();
        return labels_;
    }

private:
    void add(int x, const QString& text) { labels_.push_back({x, text}); }
    void addClock(int x, int index)
    {
        // An index outside the clock list adds no label, so a short list leaves gaps.
        if (index >= 0 && index < axis_.clocks.size())
            add(x, axis_.clocks[index]);
    }

    // Every fourth clock at the grid lines the grid drawing placed.
    void foreignExchangeDay()
    {
        addClock(x_, 0);
        const int lines = std::min(foreignExchangeGridLines, int(axis_.fxGridX.size()));
        for (int i = 0; i < lines; ++i)
            addClock(axis_.fxGridX[i] - gridLabelLead, (i + 1) * 4);
        add(axis_.right - gridLabelLead, QStringLiteral("00:00"));
    }

    // The dates of the days left of the current one, oldest first.
    void olderDays()
    {
        const auto& dates = axis_.dates;
        const auto dateAt = [&dates](int i) { return i >= 0 && i < int(dates.size()) ? dates[i] : 0; };
        // For 5 days, indexes 4 to 1 are labelled when today heads the list and 3 to 0 when it
        // does not. Both give four dates and leave the last day to the clocks. A missing date
        // reads 00/00.
        const bool datesIncludeToday = dateAt(0) == axis_.recDate;
        const int oldest = datesIncludeToday ? days_ - 1 : days_ - 2;
        const int newest = datesIncludeToday ? 1 : 0;
        for (int i = oldest; i >= newest; --i) {
            add(x_, monthDay(dateAt(i)));
            x_ += axis_.width / days_;
        }
    }

    // The clocks of the (current) day: every second grid column on one day,
    // its first and last on several.
    void timeGrid()
    {
        const int coorCount = axis_.coorCount;
        // The auction counts as one more column: 8 columns on one day plus the auction split 900
        // pixels into steps of 100. Integer division drops any remainder.
        const int columns = coorCount * days_ + (axis_.callAuction ? 1 : 0);
        const int step = columns > 0 ? axis_.width / columns : 0;
        const bool oneDay = days_ == 1;
        addClock(x_, 0);
        for (int i = 1; i < coorCount; ++i) {
            x_ += step;
            // x_ stands on the fourth grid line here, so the noon text goes one column further
            // right.
            if (oneDay && i == 4 && !axis_.hIndexNoon.isEmpty())
                add(x_ + step, axis_.hIndexNoon);
            if (oneDay && i % 2 == 0)
                addClock(x_, i);
        }
        if (axis_.foreignExchange) {
            // The loop ends on the last inner grid line, one column short of coorCount, so the
            // closing label is placed from there.
            x_ += axis_.fxCloseColumns * step;
            add(x_, QStringLiteral("00:00"));
        } else {
            x_ += step;
            addClock(x_, coorCount);
        }
    }

    const TTimeAxis& axis_;
    const int days_;
    int x_;
    std::vector<TTimeLabel> labels_;
};

}  // namespace

std::vector<TTimeLabel> TimeCoorLabels(const TMinuteData& chart)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    TTimeAxis axis;
    axis.left = g.L;
    axis.right = g.R;
    axis.width = g.W;
    axis.clocks = chart.Session().TimeCoorLabel();
    axis.coorCount = chart.Session().GetTimeCoorCount();
    axis.days = chart.GetMinuteGraphDays();
    axis.callAuction = ShowsCallAuction(chart);
    axis.foreignExchange = chart.GetIsForeignExchange();
    axis.fxGridX = chart.FFXGridX;
    axis.dates = chart.FMultDayDates;
    axis.recDate = chart.RecDate;
    // Left empty for other codes, which suppresses the noon label.
    if (chart.IsHIndexCode)
        axis.hIndexNoon = QStringLiteral("12:00");
    return TimeCoorLabels(axis);
}

std::vector<TTimeLabel> TimeCoorLabels(const TTimeAxis& axis)
{
    return TLabelRow(axis).take();
}

void DrawTimeCoor(TMinuteData& chart, QPainter& canvas)
{
    if (!chart.OutlineOptions.contains(oloBottomCoor))
        return;
    Canvas::SelectFont(canvas, QStringLiteral("System"), 10, true, chart.Color_PriceUp);
    // Every label shares the y of the plot's bottom edge; only x differs.
    const int y = MinuteGeometry(chart).plotBottom();
    for (const TTimeLabel& label : TimeCoorLabels(chart))
        textOut(canvas, label.X, y, label.Text);
}

}  // namespace ZorControl
