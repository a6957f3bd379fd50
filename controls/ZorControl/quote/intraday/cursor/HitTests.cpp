/*
 * Tells what lies under a point of the intraday chart by testing it against rectangles and
 * positions kept in the chart data, and draws the dock button. The area tests change nothing in
 * the chart and expect points in the same coordinates as those rectangles. CheckMineHint also acts
 * on the widget, setting its pointer shape and tooltip.
 */
#include "ZorControl/quote/intraday/cursor/HitTests.h"

#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace ZorControl::MinuteCursor {

namespace {

constexpr int DataBoxWidth = 60;
constexpr int DataBoxHeight = 176;
constexpr int MineFlagTop = 32;
constexpr int MineHintDrop = 50;

// Positions in DockIconList, so their values must match the order in which that list is filled.
enum TDockImage { DockedImage = 2, UndockedImage = 3, DockedHotImage = 10, UndockedHotImage = 11 };

int dockImageIndex(const TMinuteData& chart)
{
    if (chart.FDocked)
        return chart.FMouseIn ? DockedHotImage : DockedImage;
    return chart.FMouseIn ? UndockedHotImage : UndockedImage;
}

bool overMineFlag(const TMinuteData& chart, QPoint point)
{
    // The hit area has the size of the marker image, so an empty image is never hit.
    const QSize flag = chart.MineKmBmp.size();
    return std::any_of(chart.FMineX.begin(), chart.FMineX.end(), [&](int left) {
        return QRect(QPoint(left, MineFlagTop), flag).contains(point);
    });
}

}  // namespace

bool IsInMultStockInfoArea(const TMultStockInfoPos& names, int x, int y, int& code)
{
    for (const TMultStockInfoPosItem& box : names) {
        // The point must lie above both tops. The first matching box wins, and code is left
        // untouched when none matches.
        if (x > box.Left && x < box.Right && y < box.Top && y < box.Top2) {
            code = box.CodeNum;
            return true;
        }
    }
    return false;
}

bool IsInMultStockInfoArea(const TMinuteData& chart, int x, int y, int& code)
{
    return IsInMultStockInfoArea(chart.MultStockInfoPos, x, y, code);
}

bool IsInTabArea(const TMinuteData& chart, int x, int y)
{
    return chart.FBottomRect.contains(x, y);
}

bool IsInFlyDataArea(const TMinuteData& chart, int x, int y)
{
    return GetDataRect(chart).contains(x, y);
}

bool PtInRect(const TMinuteData& chart, int x, int y)
{
    return chart.FDockIconRect.contains(x, y);
}

QRect GetDataRect(const TMinuteData& chart)
{
    const int top = chart.FDataRect.top();
    // Both corners are inclusive: with top 20 the box covers rows 21 to 196, which is 176 rows.
    return QRect(QPoint(1, top + 1), QPoint(chart.FFlyDataRect.left() + DataBoxWidth - 1, top + DataBoxHeight));
}

void DrawIcon(const TMinuteData& chart, QPainter& canvas)
{
    const int index = dockImageIndex(chart);
    // The hot images have the highest positions, so a list of four images draws the normal states
    // and nothing while the pointer is over the button.
    if (index < int(chart.DockIconList.size()))
        canvas.drawImage(chart.FDockIconRect.topLeft(), chart.DockIconList[index]);
}

bool CheckMineHint(const TMinuteData& chart, QWidget& widget, int x, int y, const QString& text)
{
    if (overMineFlag(chart, QPoint(x, y))) {
        widget.setCursor(Qt::PointingHandCursor);
        widget.setToolTip(text);
        // QToolTip expects global coordinates, hence the mapping from the widget's point.
        QToolTip::showText(widget.mapToGlobal(QPoint(x, y + MineHintDrop)), text, &widget);
        return true;
    }
    // The widget's own tooltip text serves as the record that a hint is up, so moves elsewhere on
    // the chart do not hide it again and again.
    if (!widget.toolTip().isEmpty()) {
        widget.setToolTip({});
        QToolTip::hideText();
    }
    return false;
}

}  // namespace ZorControl::MinuteCursor
