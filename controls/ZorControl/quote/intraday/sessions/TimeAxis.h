#pragma once

#include "ZorControl_export.h"

#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

// The labels under the intraday chart: clock times of the session's time
// grid, the call auction's start, and the dates of the older days.
namespace ZorControl {

class TMinuteData;

struct TTimeLabel {
    int X = 0;  // left edge of the text
    QString Text;

    friend bool operator==(const TTimeLabel&, const TTimeLabel&) = default;
};

// What the labels are laid out from; GraphKit's intraday graph fills it too.
struct TTimeAxis {
    int left = 0;   // the plot's left and right edges and its width
    int right = 0;
    int width = 0;
    QStringList clocks;  // the session's clock labels, one per time grid column
    int coorCount = 0;   // time grid columns of a day
    int days = 1;
    bool callAuction = false;
    bool foreignExchange = false;
    std::vector<int> fxGridX;  // the foreign-exchange day's grid lines
    std::vector<int> dates;    // trading dates, newest first
    int recDate = 0;           // today
    QString hIndexNoon;        // a Hong Kong index's noon clock after the fourth column, or empty
    int fxCloseColumns = 2;    // columns from the last clock to a foreign-exchange close on several days
};

// The labels for the chart's state, left to right.
ZORCONTROL_EXPORT std::vector<TTimeLabel> TimeCoorLabels(const TMinuteData& chart);
ZORCONTROL_EXPORT std::vector<TTimeLabel> TimeCoorLabels(const TTimeAxis& axis);
// Draws them in the bottom margin when the chart shows its bottom axis.
ZORCONTROL_EXPORT void DrawTimeCoor(TMinuteData& chart, QPainter& canvas);

}  // namespace ZorControl
