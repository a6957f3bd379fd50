#include "ZorControl/quote/intraday/sessions/detail/TimeAxis.h"

#include "ZorControl/general/paint/detail/Canvas.h"
#include "ZorControl/general/paint/detail/Fonts.h"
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

class TLabelRow {
public:
    explicit TLabelRow(const TMinuteData& chart)
        : chart_(chart), g_(MinuteGeometry(chart)), clocks_(chart.Session().TimeCoorLabel()),
          coorCount_(chart.Session().GetTimeCoorCount()), days_(std::max(chart.GetMinuteGraphDays(), 1)),
          callAuction_(ShowsCallAuction(chart)), foreignExchange_(chart.GetIsForeignExchange()),
          x_(g_.L - labelLead)
    {
    }

    std::vector<TTimeLabel> take()
    {
        if (callAuction_) {
            add(x_, QStringLiteral("09:15"));
            x_ += g_.W / 9;
        }
        if (foreignExchange_ && days_ == 1) {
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
        if (index >= 0 && index < clocks_.size())
            add(x, clocks_[index]);
    }

    // Every fourth clock at the grid lines the grid drawing placed.
    void foreignExchangeDay()
    {
        addClock(x_, 0);
        const auto& gridX = chart_.FFXGridX;
        const int lines = std::min(foreignExchangeGridLines, int(gridX.size()));
        for (int i = 0; i < lines; ++i)
            addClock(gridX[i] - gridLabelLead, (i + 1) * 4);
        add(g_.R - gridLabelLead, QStringLiteral("00:00"));
    }

    // The dates of the days left of the current one, oldest first.
    void olderDays()
    {
        const auto& dates = chart_.FMultDayDates;
        const auto dateAt = [&dates](int i) { return i >= 0 && i < int(dates.size()) ? dates[i] : 0; };
        const bool datesIncludeToday = dateAt(0) == chart_.RecDate;
        const int oldest = datesIncludeToday ? days_ - 1 : days_ - 2;
        const int newest = datesIncludeToday ? 1 : 0;
        for (int i = oldest; i >= newest; --i) {
            add(x_, monthDay(dateAt(i)));
            x_ += g_.W / days_;
        }
    }

    // The clocks of the (current) day: every second grid column on one day,
    // its first and last on several.
    void timeGrid()
    {
        const int columns = coorCount_ * days_ + (callAuction_ ? 1 : 0);
        const int step = columns > 0 ? g_.W / columns : 0;
        const bool oneDay = days_ == 1;
        addClock(x_, 0);
        for (int i = 1; i < coorCount_; ++i) {
            x_ += step;
            if (oneDay && i == 4 && chart_.IsHIndexCode)
                add(x_ + step, QStringLiteral("12:00"));
            if (oneDay && i % 2 == 0)
                addClock(x_, i);
        }
        if (foreignExchange_) {
            x_ += 2 * step;
            add(x_, QStringLiteral("00:00"));
        } else {
            x_ += step;
            addClock(x_, coorCount_);
        }
    }

    const TMinuteData& chart_;
    const TMinuteGeometry g_;
    const QStringList clocks_;
    const int coorCount_;
    const int days_;
    const bool callAuction_;
    const bool foreignExchange_;
    int x_;
    std::vector<TTimeLabel> labels_;
};

}  // namespace

std::vector<TTimeLabel> TimeCoorLabels(const TMinuteData& chart)
{
    return TLabelRow(chart).take();
}

void DrawTimeCoor(TMinuteData& chart, QPainter& canvas)
{
    if (!chart.OutlineOptions.contains(oloBottomCoor))
        return;
    Canvas::SelectFont(canvas, QStringLiteral("System"), 10, true, chart.Color_PriceUp);
    const int y = MinuteGeometry(chart).plotBottom();
    for (const TTimeLabel& label : TimeCoorLabels(chart))
        textOut(canvas, label.X, y, label.Text);
}

}  // namespace ZorControl
