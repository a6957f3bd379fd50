#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/intraday/model/MinuteTypes.h"

#include <QRect>
#include <QString>

class QPainter;
class QWidget;

// What lies under a point of the intraday chart, and the dock button's image.
namespace ZorControl {
class TMinuteData;
}

namespace ZorControl::MinuteCursor {

// An overlay's name in the title: strictly between its left and right, above its top.
ZORCONTROL_EXPORT bool IsInMultStockInfoArea(const TMultStockInfoPos& names, int x, int y, int& code);
ZORCONTROL_EXPORT bool IsInMultStockInfoArea(const TMinuteData& chart, int x, int y, int& code);
// The lower pane.
ZORCONTROL_EXPORT bool IsInTabArea(const TMinuteData& chart, int x, int y);
// The data box of GetDataRect.
ZORCONTROL_EXPORT bool IsInFlyDataArea(const TMinuteData& chart, int x, int y);
// The dock button.
ZORCONTROL_EXPORT bool PtInRect(const TMinuteData& chart, int x, int y);
// The data box at the chart's top left: one pixel wider on the left than
// FFlyDataRect, which it is not written to, so that it stays put.
ZORCONTROL_EXPORT QRect GetDataRect(const TMinuteData& chart);

// The dock button's image for the dock state and the pointer, when the page supplied the images.
ZORCONTROL_EXPORT void DrawIcon(const TMinuteData& chart, QPainter& canvas);

// Over a drawn information marker: the hand cursor and the text as the
// widget's hint below the point; elsewhere a shown hint is taken away.
// True over a marker.
ZORCONTROL_EXPORT bool CheckMineHint(const TMinuteData& chart, QWidget& widget, int x, int y, const QString& text);

}  // namespace ZorControl::MinuteCursor
