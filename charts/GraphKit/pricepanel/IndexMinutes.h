#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelColors.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "sharedtypes/Structure.h"

#include <QRect>
#include <QString>

#include <functional>
#include <limits>
#include <span>
#include <vector>

class QPainter;

// The minute list of an index in a price panel's tab area: the latest minutes of the day, the
// current one in the lowest row.
namespace GraphKit {

struct TIndexMinuteRow {
    int minute = 0;     // the minute's offset in the day
    int y = 0;          // text top, from the area's top
    double volume = 0;  // traded in that minute; a falling total counts as 0
    float price = 0;
};

// The rows of the list for the current minute (its offset in the day) in an area of the given
// height, maxRows rows at most. Nothing before the day's first minute (offsets 0 and below); a
// minute without a price or past the end of the items leaves its row empty, so a series that lags
// the clock still shows the minutes it has.
GRAPHKIT_EXPORT std::vector<TIndexMinuteRow> IndexMinuteRows(std::span<const TIndexMinuteDataItem> items,
                                                             int currentMinute, int height, int maxRows);

// The time text of a minute's offset; each form passes its own.
using TMinuteTimeText = std::function<QString(int minute)>;

struct TIndexMinutesInput {
    QRect rect;              // the tab area
    int currentMinute = 0;   // the offset of the index's moment in the day
    int maxRows = std::numeric_limits<int>::max();  // the panel's deal row count
    float preClose = 0;
};

class GRAPHKIT_EXPORT TIndexMinutesPainter {
public:
    TIndexMinutesPainter(const TPanelColors& colors, const TPanelForm& form);

    void Paint(QPainter& canvas, const TIndexMinutesInput& input, std::span<const TIndexMinuteDataItem> items,
               const TMinuteTimeText& timeText) const;

private:
    TPanelColors colors_;
    TPanelForm form_;
};

}  // namespace GraphKit
