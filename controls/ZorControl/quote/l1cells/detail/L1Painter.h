#pragma once

#include "ZorControl_export.h"

#include "ZorControl/quote/l1cells/DealRows.h"
#include "ZorControl/quote/l1cells/NumberFormat.h"

#include "sharedtypes/Structure.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

class QPainter;

namespace ZorControl {

class TL1Vcl;

// The drawing the quote panel's cells share: theme fonts, the number
// formatter, volume bars, arrows, deal lists, the finance and notes tabs and
// the tab strip, on one canvas (the panel's back buffer or a bitmap of it).
class ZORCONTROL_EXPORT TL1Painter {
public:
    TL1Painter(TL1Vcl& panel, QPainter& canvas);

    TL1Vcl& panel() const { return panel_; }
    QPainter& canvas() const { return canvas_; }

    // A theme font by name in a colour (the font stays while no theme is loaded).
    void selectFont(const QString& fontName, TColor color);
    // Text with its top-left corner at (x, y) in the current font.
    void text(int x, int y, const QString& text);
    // Text ending at right; returns its left x.
    int textRight(const QString& text, int right, int y);
    // A label in "CaptionFont11".
    void label(int x, int y, const QString& text, TColor color);
    // "-" in "CaptionFont11", ending at right.
    void dash(int right, int y, TColor color);
    int textWidth(const QString& text) const;
    int textHeight() const;

    // The up/down colour of value against base.
    TColor colorByPrice(double base, double value) const;
    TColor colorBySign(double value) const { return colorByPrice(0, value); }
    // The panel's accuracy with the given decimals.
    TNumberFormat priceFormat(int decimals = 2) const;

    // The number formatter in "NormalFont"; returns the left x of what it drew.
    int drawNumber(double value, int right, int y, TColor color, const TNumberFormat& format);
    int drawPrice(double value, int right, int y, TColor color) { return drawNumber(value, right, y, color, priceFormat()); }
    int drawPercent(double value, int right, int y, TColor color);
    // An integer, through the formatter past ±100,000.
    void drawIntegerValue(int right, int y, std::int64_t value, TColor color);
    // The volume of one book level and its bar (the panel's pole picture).
    void drawVol(const QRect& rect, int y, int rate, std::int64_t maxVol, double volume, double price);
    // "↑" or "↓" at x (direction < 0: ending at x + 1); returns the x on its far side.
    int drawArrow(int x, int direction, bool up, TColor color, int y);

    // A deal list in a cell: its newest deals at the bottom.
    void drawStockDeal(const QRect& rect, int marketType, const TUIDealL2ListDynArray& list);
    // The detail tab of a stock and of an index (deals from the panel's deal-data event).
    void drawStockDetail(const QRect& rect);
    void drawIndexDetail(const QRect& rect);
    // The finance figures; nothing without the finance event or for fund-like codes.
    void drawAccount(const QRect& rect);
    // The notes text cut into lines of the rectangle's width, from (x + 2, y) down.
    void drawInfoArea(const QRect& rect, int x, const QString& text, int y);
    // The tab strip of the current layout.
    void drawBottomTab(const QRect& rect);
    void drawIndexOrL1StockTab(const QRect& rect);
    // The title: the icons of the layout and, with text, the name and the code number.
    void drawCodeNumAndName(const QRect& rect, bool withText);

private:
    int centredTop(const QRect& rect) const;
    void drawIcon(const QRect& rect, int picture);
    void drawTitleIcons();
    bool hasPrefix() const;
    void drawCodeName(const QRect& rect);
    void drawTitleLines(const QRect& rect, const QStringList& lines);
    void drawCodeNum(const QRect& rect);
    TDealListStyle dealListStyle(int marketType) const;
    void drawDealRow(const TDealRow& row, int bitmapWidth);
    TDealDataParams dealData(bool index) const;

    TL1Vcl& panel_;
    QPainter& canvas_;
};

}  // namespace ZorControl
