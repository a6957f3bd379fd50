#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/PanelColors.h"

#include "ZorControl/general/paint/Colors.h"

#include <QRect>
#include <QString>

#include <array>
#include <span>
#include <vector>

class QPainter;

// The figure tables of the level-1 price panels: a stock's order summary (normal and compact) and
// quote table, an index's figures, order sums, open and close prices and market breadth. The rules
// (which caption, which figure, where, in which colour) are free functions giving a table; one
// painter draws any table.
namespace GraphKit {

class TPanelFeed;
struct TPanelForm;

// How a figure is drawn.
enum class TL1FigureKind {
    TwoParts,  // two-part number right-aligned at x
    Integer,   // TPanelText::DrawIntegerValue right-aligned at x
    Text,      // text in "System" 12 right-aligned at x
    Dash,      // "-" in the caption font starting at x
};

struct TL1Figure {
    TL1FigureKind kind = TL1FigureKind::Dash;
    int x = 0;
    int y = 0;
    ZorControl::TColor color = 0;
    double value = 0;       // TwoParts; Integer (already whole)
    int decimals = 2;       // TwoParts: decimal count
    bool percent = false;   // TwoParts
    int fractionStyle = 2;  // TwoParts
    QString text;           // Text

    friend bool operator==(const TL1Figure&, const TL1Figure&) = default;
};

// A caption in the caption font, top-left at (x, y).
struct TL1Caption {
    QString text;
    int x = 0;
    int y = 0;
    ZorControl::TColor color = 0;

    friend bool operator==(const TL1Caption&, const TL1Caption&) = default;
};

struct TL1Table {
    std::vector<TL1Caption> captions;
    std::vector<TL1Figure> figures;
};

// A stock's figures: L and R are the owner's left and right value columns.
struct TL1StockValues {
    std::array<float, 9> left{};
    std::array<float, 9> right{};
    float preClose = 0;
    int rate = 100;          // shares per hand
    int priceDigits = 2;     // decimals of the prices
    bool shortSet = false;   // short tab set: the order summary shows dashes
    bool isCurWH = false;    // foreign exchange: prices in fraction style 4
};

// An index's figures: [0] value, [3] amount, [4] volume; previous close, open, high, low; rising,
// unchanged and falling members; L and R [7] and [8] the order sums.
struct TL1IndexValues {
    std::array<float, 5> now{};
    std::array<float, 4> closes{};
    std::array<float, 3> breadth{};
    std::array<float, 9> left{};
    std::array<float, 9> right{};
    float preClose = 0;
    bool shortSet = false;   // short tab set: index values with three decimals
};

GRAPHKIT_EXPORT TL1StockValues L1StockValuesOf(const TPanelFeed& feed, int rate, int priceDigits);
// The index figures from the panel's own arrays (entries past their end read 0) and the feed's.
GRAPHKIT_EXPORT TL1IndexValues L1IndexValuesOf(const TPanelFeed& feed, std::span<const float> now,
                                               std::span<const float> closes, std::span<const float> breadth);

// The order summary: 委买, 委卖, 委比, 委差 (dashes with the short tab set).
GRAPHKIT_EXPORT TL1Table L1OrderSummary(const TL1StockValues& values, const QRect& cell, const TPanelColors& colors);
// The compact summary of the multi-K-line state: 现价, 涨跌, 总手, 幅度.
GRAPHKIT_EXPORT TL1Table L1CompactSummary(const TL1StockValues& values, const QRect& cell,
                                          const TPanelColors& colors);
// The seven-line quote table; a line is cell height div 7 high.
GRAPHKIT_EXPORT TL1Table L1QuoteTable(const TL1StockValues& values, const QRect& cell, const TPanelColors& colors,
                                      const TPanelForm& form);

// Index figures: value, change, change rate, amount, volume.
GRAPHKIT_EXPORT TL1Table L1IndexFigures(const TL1IndexValues& values, const QRect& cell, const TPanelColors& colors);
// Index order sums: bid and ask hands, order ratio, order difference.
GRAPHKIT_EXPORT TL1Table L1IndexOrders(const TL1IndexValues& values, const QRect& cell, const TPanelColors& colors);
// Previous close, open, high and low.
GRAPHKIT_EXPORT TL1Table L1IndexPrices(const TL1IndexValues& values, const QRect& cell, const TPanelColors& colors);
// Rising, unchanged and falling members.
GRAPHKIT_EXPORT TL1Table L1IndexBreadth(const TL1IndexValues& values, const QRect& cell, const TPanelColors& colors);

class GRAPHKIT_EXPORT TL1TablesPainter {
public:
    // priceDigits: decimals of integers past ±100000 (drawn as two-part numbers).
    TL1TablesPainter(QPainter& canvas, int priceDigits);

    void Draw(const TL1Table& table);

private:
    void DrawFigure(const TL1Figure& figure);

    QPainter& canvas_;
    int priceDigits_;
};

}  // namespace GraphKit
