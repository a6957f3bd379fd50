#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelColors.h"
#include "GraphKit/pricepanel/PanelFeed.h"
#include "GraphKit/pricepanel/PanelForm.h"

#include "ZorControl/quote/l2cells/L2CellTexts.h"
#include "sharedtypes/Structure.h"

#include <QRect>
#include <QString>

#include <array>

class QPainter;

// The ten-line quote table of a level-2 price panel: prices, volumes, the order totals and
// averages with their marks.
namespace GraphKit {

inline constexpr int L2QuoteLineCount = 10;

// How one value of the table is drawn.
enum class TL2ValueKind {
    TwoPart,  // two-part number in the line's fraction style
    Integer,  // TPanelText::DrawIntegerValue
    Digits,   // plain digits in "System" 10
    Dash,     // "-" in the caption font at the dash column
    Blank,    // nothing
};

enum class TL2Arrow { None, Up, Down };

struct TL2QuoteValue {
    TL2ValueKind kind = TL2ValueKind::Integer;
    double value = 0;
    int fractionStyle = 2;
    bool percent = false;
    ZorControl::TL2Color color = ZorControl::TL2Color::Volume2;
    TL2Arrow arrow = TL2Arrow::None;
};

struct TL2QuoteLine {
    QString leftCaption;
    QString rightCaption;
    TL2QuoteValue left;
    TL2QuoteValue right;
};

// What the table shows: the left and right value columns, the marks of the order totals and the
// security's figures.
struct TL2QuoteInput {
    std::array<double, L2QuoteLineCount> left{};
    std::array<double, L2QuoteLineCount> right{};
    TNowPriceAreaLeftEx marks;
    double preClose = 0;
    double deltaVol = 0;  // shares
    int rate = 100;       // shares per hand
    int fractionStyle = 2;
};

// The feed's columns, figures and marks with the given hand size.
GRAPHKIT_EXPORT TL2QuoteInput L2QuoteInputOf(const TPanelFeed& feed, int rate);

// Fraction style of the table's prices: 4 for foreign exchange, 3 for B shares and A+H pairs, else 2.
GRAPHKIT_EXPORT int L2QuoteFractionStyle(const TCodeClass& codeClass);

// Colour of an order total by its mark: 1 up, 2 down, any other the volume colour.
GRAPHKIT_EXPORT ZorControl::TL2Color L2MarkColor(int mark);
// Arrow of an average price by its mark, compared exactly with 1 and 2: a mark of 1.5 draws none.
// (ZorControl's level-2 price block truncates its real mark, so 1.5 draws "↑" there.)
GRAPHKIT_EXPORT TL2Arrow L2MarkArrow(double mark);

// Line 0 .. 9 of the table; a line outside gives empty captions.
GRAPHKIT_EXPORT TL2QuoteLine L2QuoteLine(const TL2QuoteInput& input, const TPanelForm& form, int line);

class GRAPHKIT_EXPORT TL2QuoteTablePainter {
public:
    // The table over cell; decimalCount is the mini graph's decimal count.
    static void Paint(QPainter& canvas, const QRect& cell, const TL2QuoteInput& input, int decimalCount,
                      const TPanelColors& colors, const TPanelForm& form);
};

}  // namespace GraphKit
