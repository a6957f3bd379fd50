// The level-1 cells of the quote panel: title, book levels, order summary,
// price block and index figures, the tab area and the tab strip.
#include "ZorControl/quote/panel/detail/PanelCells.h"

#include "ZorControl/quote/l1cells/detail/L1Painter.h"
#include "ZorControl/quote/l1cells/L1Texts.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "classlib/DelphiMath.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace ZorControl {

namespace {

// Values in the left column are right-aligned at 115 pixels from the cell's left edge. The labels
// of the right column start at 127, so 12 pixels keep the two columns apart.
constexpr int kLeftValueX = 115;
constexpr int kRightLabelX = 127;
constexpr int kIndexRowPitch = 19;

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// The cells of one panel's level-1 layouts, drawn through one painter.
class TL1CellPainter {
public:
    // Both references are kept, not copied, so the panel and the canvas must outlive this object.
    // TL1Cells::Draw builds one as a temporary for a single cell, so nothing is carried over from
    // one cell to the next.
    TL1CellPainter(TL1Vcl& panel, QPainter& canvas) : panel_(panel), painter_(panel, canvas) {}

    void draw(int index)
    {
        const QRect rect = panel_.GetCellRect(index);
        // The last cell is the tab strip whatever its number, so this test has to come before the
        // switch. With 7 cells, index 5 is the tab area and index 6 the strip; with 6 cells, index
        // 5 would already be the strip and the tab area would not be drawn.
        if (index == panel_.GetCellCount() - 1) {
            panel_.DrawL2BottomTab(rect);
            return;
        }
        switch (index) {
        case 0: painter_.drawCodeNumAndName(rect, true); break;
        // Cells 1 to 4 have two meanings, chosen by GetIsIndex(): book levels, order summary and
        // price block for a stock, or four blocks of figures for an index. Cells 0 and 5 are
        // entered the same way for both, and drawTabArea makes its own distinction.
        case 1: panel_.GetIsIndex() ? drawIndexFigures(rect) : drawLevels(rect, true); break;
        case 2: panel_.GetIsIndex() ? drawIndexOrders(rect) : drawLevels(rect, false); break;
        case 3: panel_.GetIsIndex() ? drawIndexCloses(rect) : drawOrderSummary(rect); break;
        case 4: panel_.GetIsIndex() ? drawUpDownCounts(rect) : drawPriceBlock(rect); break;
        case 5: drawTabArea(index, rect); break;
        default: break;
        }
    }

private:
    // The slot number i is the contract with the code that fills these areas. In the price block,
    // slots 0 to 6 match the rows from top to bottom; slots 7 and 8 hold the order totals and
    // their ratio and difference.
    float left(int i) const { return TL1Vcl::valueAt(panel_.GetNowPriceAreaLeft(), i); }
    float right(int i) const { return TL1Vcl::valueAt(panel_.GetNowPriceAreaRight(), i); }
    TColor normal() const { return panel_.GetColor_Normal(); }
    TColor volume() const { return panel_.GetColor_Volume2(); }
    TColor same() const { return panel_.GetColor_PriceSame(); }

    // A price, or "-" where there is none (a suspended security).
    void drawPriceOrDash(double price, int rightEdge, int y, TColor color, const TNumberFormat& format)
    {
        // Only an exact zero counts as no price. The dash then takes the unchanged-price colour
        // and ignores the colour passed in, so callers may compute a colour for a zero price
        // without checking first.
        if (price == 0)
            painter_.dash(rightEdge, y, same());
        else
            painter_.drawNumber(price, rightEdge, y, color, format);
    }

    // --- Stock cells ---

    std::int64_t largestLevelVolume() const
    {
        // The maximum is taken over five levels of both sides together, so bars in the sell cell
        // and the buy cell share one scale. Volumes are turned into lots here just as drawVol does
        // it: with a rate of 100, a volume of 12300 counts as 123. If every level is empty the
        // result stays 0.
        std::int64_t largest = 0;
        for (int q = 0; q < 5; ++q) {
            for (const auto* volumes : {&panel_.GetSaleTop10Volum(), &panel_.GetBuyTop10Volum()})
                largest = std::max(largest, classlib::roundToInt<std::int64_t>(std::abs(TL1Vcl::valueAt(*volumes, q)) / panel_.GetRate()));
        }
        return largest;
    }

    void drawLevels(const QRect& rect, bool sell)
    {
        QPainter& canvas = painter_.canvas();
        // This pen is meant for the two lines below only. label() selects a font and with it a new
        // pen colour, so the lines have to be drawn before the first label or the pen set again.
        canvas.setPen(colorOf(panel_.GetColor_Border_Gray()));
        canvas.drawLine(rect.left() + 19, rect.top(), rect.left() + 19, bottomOf(rect) - 1);
        canvas.drawLine(rightOf(rect) - 64, rect.top() + 1, rightOf(rect) - 64, bottomOf(rect) - 2);
        painter_.label(rect.left() + 4, rect.top() + 30, sell ? utf8("卖") : utf8("买"), normal());
        painter_.label(rect.left() + 4, rect.top() + 60, utf8("盘"), normal());

        const std::int64_t maxVol = largestLevelVolume();
        // Integer division drops up to 4 pixels, which stay free at the bottom. A cell 102 high
        // gives a pitch of 20, with rows at 2, 22, 42, 62 and 82 below its top.
        const int pitch = (rect.height() - 2) / 5;
        for (int row = 0; row < 5; ++row) {
            // Sell levels run downwards from index 4 to index 0 and buy levels from 0 to 4. Row 0
            // of the sell cell is therefore the fifth level and its row 4 the first, while row 0
            // of the buy cell is the first.
            const int level = sell ? 4 - row : row;
            const int y = rect.top() + 2 + row * pitch;
            painter_.label(rect.left() + 22, y, utf8(CIRCLE_NUMS[level]), normal());
            drawLevel(rect, y, level, sell, maxVol);
        }
    }

    void drawLevel(const QRect& rect, int y, int level, bool sell, std::int64_t maxVol)
    {
        const int priceRight = rect.left() + kLeftValueX;
        // In this mode only level 0 carries figures. The other four rows get a dash for the price
        // and one for the volume, at the same right edges the numbers would use, and their data is
        // not read.
        if (panel_.GetIsAbbrTabCap() && level != 0) {
            painter_.dash(priceRight, y, same());
            painter_.dash(rightOf(rect) - 69, y, volume());
            return;
        }
        const float price = TL1Vcl::valueAt(sell ? panel_.GetSaleTop10Price() : panel_.GetBuyTop10Price(), level);
        const float vol = TL1Vcl::valueAt(sell ? panel_.GetSaleTop10Volum() : panel_.GetBuyTop10Volum(), level);
        // A level without volume keeps just its circled number, even if a price is present.
        // Because of this return, a dash for the price can appear below only when there is volume
        // but the price is zero.
        if (vol == 0)
            return;
        drawPriceOrDash(price, priceRight, y, painter_.colorByPrice(panel_.GetPreClose(), price),
                        painter_.priceFormat());
        painter_.drawVol(rect, y, panel_.GetRate(), maxVol, vol, price);
    }

    void drawOrderSummary(const QRect& rect)
    {
        // Both layouts fill the same cell. The totals are placed by the cell's height, with the
        // second row starting halfway down, while the history summary uses fixed offsets of 8 and
        // 28 pixels.
        if (panel_.GetGHistMult())
            drawHistorySummary(rect);
        else
            drawOrderTotals(rect, rect.top() + 2, rect.top() + rect.height() / 2 + 2);
    }

    void drawOrderTotals(const QRect& rect, int firstRow, int secondRow)
    {
        const int leftRight = rect.left() + kLeftValueX;
        const int rightRight = rightOf(rect) - 3;
        painter_.label(rect.left() + 4, firstRow, utf8("委买"), normal());
        painter_.label(rect.left() + kRightLabelX, firstRow, utf8("委卖"), normal());
        painter_.label(rect.left() + 4, secondRow, utf8("委比"), normal());
        painter_.label(rect.left() + kRightLabelX, secondRow, utf8("委差"), normal());
        if (panel_.GetIsAbbrTabCap()) {
            for (const int y : {firstRow, secondRow}) {
                painter_.dash(leftRight, y, same());
                painter_.dash(rightRight, y, same());
            }
            return;
        }
        // Negative totals are raised to 0 before they become lots of 100. The difference in the
        // second row is then taken from the two rounded counts, so the figures agree on screen:
        // 1234 bought and 1000 sold show 234. Only its colour comes from a separate value, the
        // sign of right(8).
        const std::int64_t bought = classlib::roundToInt<std::int64_t>(std::max(left(7), 0.0f) / 100);
        const std::int64_t sold = classlib::roundToInt<std::int64_t>(std::max(right(7), 0.0f) / 100);
        painter_.drawIntegerValue(leftRight, firstRow, bought, panel_.GetColor_PriceUp());
        painter_.drawIntegerValue(rightRight, firstRow, sold, panel_.GetColor_PriceDown());
        painter_.drawPercent(left(8), leftRight, secondRow, painter_.colorBySign(left(8)));
        painter_.drawIntegerValue(rightRight, secondRow, bought - sold, painter_.colorBySign(right(8)));
    }

    void drawHistorySummary(const QRect& rect)
    {
        const int leftRight = rect.left() + kLeftValueX;
        const int rightRight = rightOf(rect) - 3;
        const int top = rect.top() + 8;
        const int bottom = rect.top() + 28;
        painter_.label(rect.left() + 4, top, utf8("现价"), normal());
        painter_.label(rect.left() + 4, bottom, utf8("涨跌"), normal());
        painter_.label(rect.left() + kRightLabelX, top, utf8("总手"), normal());
        painter_.label(rect.left() + kRightLabelX, bottom, utf8("幅度"), normal());
        if (panel_.GetIsAbbrTabCap()) {
            for (const int y : {top, bottom}) {
                painter_.dash(leftRight, y, same());
                painter_.dash(rightRight, y, same());
            }
            return;
        }
        // These are the same slots the price block reads: 0 for the price, 2 for the change, 3 for
        // the percentage and 4 for the volume. A change to the slot order has to be made in both
        // places.
        drawPriceOrDash(left(0), leftRight, top, painter_.colorByPrice(panel_.GetPreClose(), left(0)),
                        painter_.priceFormat());
        painter_.drawPrice(left(2), leftRight, bottom, painter_.colorBySign(left(2)));
        painter_.drawIntegerValue(rightRight, top, classlib::roundToInt<std::int64_t>(left(4) / 100), volume());
        painter_.drawPercent(left(3), rightRight, bottom, painter_.colorBySign(left(3)));
    }

    void drawPriceBlock(const QRect& rect)
    {
        // The position in this table is also the row number given to drawPriceBlockRow, which
        // picks slot and format by it. Moving a pair here without changing that method would put
        // labels beside the wrong values.
        static const std::array<std::pair<const char*, const char*>, 7> labels = {{{"现价", "均价"},
                                                                                   {"开盘", "昨收"},
                                                                                   {"涨跌", "最高"},
                                                                                   {"幅度", "最低"},
                                                                                   {"总手", "量比"},
                                                                                   {"金额", "换手"},
                                                                                   {"外盘", "内盘"}}};
        const int pitch = (rect.height() - 2) / 7;
        for (int row = 0; row < 7; ++row) {
            const int y = rect.top() + 2 + row * pitch;
            painter_.label(rect.left() + 4, y, utf8(labels[row].first), normal());
            painter_.label(rect.left() + kRightLabelX, y, utf8(labels[row].second), normal());
            drawPriceBlockRow(rect, row, y);
        }
    }

    // Rows 0 to 3 hold prices, with the change and its percentage on the left of rows 2 and 3, and
    // share one format. Rows 4 to 6 hold volumes, amounts and ratios, each with its own scaling,
    // so they are handled one by one in the switch.
    void drawPriceBlockRow(const QRect& rect, int row, int y)
    {
        const int leftRight = rect.left() + kLeftValueX;
        const int rightRight = rightOf(rect) - 3;
        const double preClose = panel_.GetPreClose();
        const int rate = panel_.GetRate();
        if (row < 4) {
            // Only the left value of row 3 is a percentage. The right value of that row is the
            // day's low, which is why the right column below builds its own format from the
            // accuracy and decimals alone and leaves isPercent out.
            const TNumberFormat format{.accuracy = panel_.GetAccuracy(),
                                       .isPercent = row == 3,
                                       .decimals = panel_.GetCodeTypeKind() == tkIsCurWH ? 4 : 2};
            // The day's prices: 开盘 on the left of row 1, 最高 and 最低 on the right of rows 2 and 3.
            if (row >= 2)
                painter_.drawNumber(left(row), leftRight, y, painter_.colorBySign(left(row)), format);
            else if (row == 0 || dayPriceMade(left(row)))
                drawPriceOrDash(left(row), leftRight, y, painter_.colorByPrice(preClose, left(row)), format);
            // The average price and the previous close on the right of rows 0 and 1 are drawn
            // unconditionally, as a dash when zero. The high and low stay blank, without a dash,
            // until dayPriceMade accepts them.
            if (row < 2 || dayPriceMade(right(row)))
                drawPriceOrDash(right(row), rightRight, y, painter_.colorByPrice(preClose, right(row)),
                                {.accuracy = format.accuracy, .decimals = format.decimals});
            return;
        }
        switch (row) {
        case 4:
            // Slot 4 is divided by the panel's rate to get lots, whereas the amount in slot 5 is
            // only rounded to a whole number. The ratio on the right of row 4 has a fixed accuracy
            // of 2 instead of the panel's.
            painter_.drawIntegerValue(leftRight, y, classlib::roundToInt<std::int64_t>(left(4) / rate), volume());
            painter_.drawNumber(right(4), rightRight, y, volume(), {.accuracy = 2});
            break;
        case 5:
            painter_.drawIntegerValue(leftRight, y, classlib::roundToInt<std::int64_t>(left(5)), volume());
            // A turnover of zero or below is shown as a dash, unlike the change in row 3, where
            // zero and negative values are real results and are printed.
            if (right(5) > 0)
                painter_.drawPercent(right(5), rightRight, y, volume());
            else
                painter_.dash(rightRight, y, volume());
            break;
        default: {
            const auto [outer, inner] = outerInnerLots(left(6), right(6), rate);
            painter_.drawIntegerValue(leftRight, y, outer, panel_.GetColor_PriceUp());
            painter_.drawIntegerValue(rightRight, y, inner, panel_.GetColor_PriceDown());
            break;
        }
        }
    }

    // --- Index cells ---

    int indexRowTop(const QRect& rect, int row) const { return rect.top() + 4 + kIndexRowPitch * row; }
    // Index values do not follow the panel's accuracy setting but use 3 or 2, depending on the
    // mode. The percentage rows go through drawPercent and so do use the panel's accuracy.
    TNumberFormat indexFormat() const { return {.accuracy = panel_.GetIsAbbrTabCap() ? 3 : 2}; }

    // Labels take rows 0, 1, 2 and so on in list order. The callers place their values with the
    // same indexRowTop, so the order of each list has to match the row numbers used for the
    // values: row 2 lies 4 + 19 * 2 = 42 pixels below the cell's top.
    void indexLabels(const QRect& rect, std::initializer_list<const char*> labels)
    {
        int row = 0;
        for (const char* text : labels)
            painter_.label(rect.left() + 4, indexRowTop(rect, row++), utf8(text), normal());
    }

    void drawIndexFigures(const QRect& rect)
    {
        indexLabels(rect, {"最新指数", "指数涨跌", "涨跌幅度", "总成交额", "总成交量"});
        const int valueRight = rightOf(rect) - 4;
        const double preClose = panel_.GetPreClose();
        const double index = TL1Vcl::valueAt(panel_.GetNowPriceArea(), 0);
        // Change and percentage are worked out from the index and the previous close instead of
        // being read from the area, so they match the value shown in row 0.
        const double change = indexChange(index, preClose);
        drawPriceOrDash(index, valueRight, indexRowTop(rect, 0), painter_.colorByPrice(preClose, index),
                        indexFormat());
        painter_.drawNumber(change, valueRight, indexRowTop(rect, 1), painter_.colorBySign(change), indexFormat());
        const double percent = indexChangePercent(index, preClose);
        painter_.drawPercent(percent, valueRight, indexRowTop(rect, 2), painter_.colorBySign(percent));
        // textRight does not choose a font, so it is selected here once for both rows below. It
        // has to come after drawPercent, which leaves its own font and colour on the canvas.
        painter_.selectFont(QStringLiteral("NormalFont12"), volume());
        painter_.textRight(indexAmountText(TL1Vcl::valueAt(panel_.GetNowPriceArea(), 3)), valueRight,
                           indexRowTop(rect, 3));
        painter_.textRight(indexVolumeText(TL1Vcl::valueAt(panel_.GetNowPriceArea(), 4)), valueRight,
                           indexRowTop(rect, 4));
    }

    void drawIndexOrders(const QRect& rect)
    {
        indexLabels(rect, {"委买手数", "委卖手数", "委比数值", "委差总量"});
        const int valueRight = rightOf(rect) - 4;
        // Slots 7 and 8 are the ones drawOrderTotals uses, with the same clamping at 0 and the
        // same division by 100. The fourth row differs: it prints right(8) itself, undivided, not
        // the difference of the two counts.
        painter_.drawIntegerValue(valueRight, indexRowTop(rect, 0), classlib::roundToInt<std::int64_t>(std::max(left(7), 0.0f) / 100),
                                  panel_.GetColor_PriceUp());
        painter_.drawIntegerValue(valueRight, indexRowTop(rect, 1), classlib::roundToInt<std::int64_t>(std::max(right(7), 0.0f) / 100),
                                  panel_.GetColor_PriceDown());
        painter_.drawPercent(left(8), valueRight, indexRowTop(rect, 2), painter_.colorBySign(left(8)));
        painter_.drawIntegerValue(valueRight, indexRowTop(rect, 3), classlib::roundToInt<std::int64_t>(right(8)), painter_.colorBySign(right(8)));
    }

    void drawIndexCloses(const QRect& rect)
    {
        indexLabels(rect, {"昨日收盘", "今日开盘", "最高指数", "最低指数"});
        const double preClose = panel_.GetPreClose();
        for (int row = 0; row < 4; ++row) {
            // Row 0 is the previous close and shows a dash when it is zero. The other rows stay
            // blank, with only their label, until there is a price for the day.
            const double value = TL1Vcl::valueAt(panel_.GetPreCloseArea(), row);
            // Rows 1 to 3 are the day's open, high and low.
            if (row == 0 || dayPriceMade(value))
                drawPriceOrDash(value, rightOf(rect) - 4, indexRowTop(rect, row),
                                painter_.colorByPrice(preClose, value), indexFormat());
        }
    }

    void drawUpDownCounts(const QRect& rect)
    {
        // In history mode the cell stays empty, labels included.
        if (panel_.GetGHistMult())
            return;
        indexLabels(rect, {"上涨家数", "平盘家数", "下跌家数"});
        const std::array<TColor, 3> colors{panel_.GetColor_PriceUp(), same(), panel_.GetColor_PriceDown()};
        for (int row = 0; row < 3; ++row)
            painter_.drawIntegerValue(rightOf(rect) - 4, indexRowTop(rect, row),
                                      classlib::roundToInt<std::int64_t>(TL1Vcl::valueAt(panel_.GetUpNumArea(), row)), colors[row]);
    }

    // --- Tab area ---

    void drawNotes(const QRect& area, const QString& text)
    {
        // The text is inset twice: by 8 pixels here and by 4 more for the first line, so it starts
        // 12 pixels below the top of the area.
        const QRect inner = area.adjusted(4, 8, -4, -8);
        painter_.drawInfoArea(inner, inner.left(), text, inner.top() + 4);
    }

    void drawTabArea(int index, const QRect& rect)
    {
        const int tab = panel_.GetTabIndex();
        // The tabs are tested in a fixed order: deals for tab 0, then the minute graph, then
        // finance, then notes. The first match wins, and if none matches the cell is left as it
        // is.
        if (tab == 0) {
            if (panel_.GetIsIndex())
                painter_.drawIndexDetail(rect);
            else
                painter_.drawStockDetail(rect);
            return;
        }
        if (tab == panel_.GetStockTabIndex() || tab == panel_.GetIndexTabIndex()) {
            // The graph is drawn by a handler set on the panel. Without one the tab stays empty,
            // and the return below still keeps the finance and notes checks from running.
            if (const TDrawRect drawMinuteGraph = panel_.GetOnDrawMinuteGraph())
                drawMinuteGraph(rect);
            return;
        }
        // The area is an output of the two checks and is used only after one of them has returned
        // true.
        QRect area;
        if (panel_.CheckDrawFina(index, area)) {
            if (panel_.GetIsIndex())
                drawNotes(area, utf8("指数没有财务数据"));
            else
                panel_.DrawAccount(area);
        } else if (panel_.CheckDrawInfo(index, area)) {
            drawNotes(area, panel_.GetInfoArea());
        }
    }

    TL1Vcl& panel_;
    TL1Painter painter_;
};

}  // namespace

// Each entry point builds a short-lived painter around the given canvas, so no drawing state is
// kept here between calls. This one goes through the cell switch; the three below go straight to a
// TL1Painter method and need the rectangle from the caller.
void TL1Cells::Draw(TL1Vcl& panel, int index, QPainter& canvas)
{
    TL1CellPainter(panel, canvas).draw(index);
}

void TL1Cells::DrawIndexOrL1StockTab(TL1Vcl& panel, const QRect& rect, QPainter& canvas)
{
    TL1Painter(panel, canvas).drawIndexOrL1StockTab(rect);
}

void TL1Cells::DrawBottomTab(TL1Vcl& panel, const QRect& rect, QPainter& canvas)
{
    TL1Painter(panel, canvas).drawBottomTab(rect);
}

void TL1Cells::DrawAccount(TL1Vcl& panel, const QRect& rect, QPainter& canvas)
{
    TL1Painter(panel, canvas).drawAccount(rect);
}

}  // namespace ZorControl
