#pragma once

#include "ZorControl/general/paint/Colors.h"
#include "sharedtypes/Structure.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace IntradayChartL2 {

// The theme colours of the big-order grid.
struct TScopeAggrColours {
    ZorControl::TColor Backgd = 0;      // set 1 "Backgd"
    ZorControl::TColor StatNormal = 0;  // set 1 "StatNormal"
    ZorControl::TColor Highlight = 0;   // set 2 "Highlight"
};

// What the range statistics need of the chart window.
class IRangeStatWindow {
public:
    virtual ~IRangeStatWindow() = default;

    // The money-flow statistic supports the code.
    virtual bool SupportCodeNum(const QString& codeNum) = 0;
    // The reference index's bars asked for through the first K-line state.
    virtual void RegHisIndexData(int codeNum, THistoryPeriod period) = 0;
    // The range-statistics window shown at x of the chart, or freed.
    virtual void ShowAreaStatDlg(bool show, int x) = 0;
    // The big-order grid's place in Panel1, its bar picture and colours.
    virtual QRect ScopeAggrRect() = 0;
    virtual QImage ScopeAggrPole() = 0;
    virtual TScopeAggrColours ScopeAggrColours() = 0;
};

}  // namespace IntradayChartL2
