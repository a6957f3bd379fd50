#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QFont;
class QPainter;

// The number texts every cell of the quote panel shows: prices, volumes and
// amounts in 万 and 亿, each kept apart from its drawing.
namespace ZorControl {

// How the number formatter writes a value.
struct TNumberFormat {
    int accuracy = 2;         // 2, 3 or 4 decimals of a price; any other draws only the unit
    bool isPercent = false;   // two decimals and a "%" whatever the accuracy
    int decimals = 2;         // 0 draws the digit text alone, without the integer part
    bool wanUnderYi = false;  // values from 1000万 up to 1亿 stay in 万
};

// A number as the formatter draws it: pieces right-aligned one after the
// other from the right, so pieces[0] is the rightmost.
struct ZORCONTROL_EXPORT TNumberText {
    QStringList pieces;

    // The pieces as read from left to right.
    QString text() const;
};

// The text of the number formatter. A value that is not finite gives "—".
ZORCONTROL_EXPORT TNumberText numberText(double value, const TNumberFormat& format = {});

// An integer: plain up to ±100,000, past that through the number formatter
// with the given accuracy and two decimals.
ZORCONTROL_EXPORT TNumberText integerValueText(std::int64_t value, int accuracy);

// An amount in lists: whole 亿 past 1,000,000,000, whole 万 past 100,000, else
// whole units; "—" for a value that is not finite.
ZORCONTROL_EXPORT QString amountText(double value);

// Draws the pieces right to left, each right-aligned at the current x, in the
// painter's font and pen; returns the left x of what was drawn.
ZORCONTROL_EXPORT int drawNumberText(QPainter& canvas, const TNumberText& number, int right, int y);

// The number formatter's drawing call: the value's text in the given font and
// colour, ending at right, top at y; returns the left x of what it drew.
ZORCONTROL_EXPORT int drawTwoPartsFloatPoint(QPainter& canvas, const QFont& font, double value, int right, int y,
                                             TColor color, const TNumberFormat& format = {});

// Draws a text right-aligned at right (the text ends there), top at y, in the
// painter's font and pen; returns its left x.
ZORCONTROL_EXPORT int drawRightAligned(QPainter& canvas, const QString& text, int right, int y);

}  // namespace ZorControl
