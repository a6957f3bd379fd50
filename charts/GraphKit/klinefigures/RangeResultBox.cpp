/*
 * Paints the range-statistics box from figures and texts that the caller has already worked out. A
 * short-lived painter object holds the canvas, layout, colours and content, and its passes run in
 * a fixed order: background and frame, title, dates, captions, then the two blocks of values.
 * Captions and values are placed separately but use the same vertical offsets, so a row moved in
 * one place must be moved in the other. The canvas carries font and pen from pass to pass, which
 * makes the order of the passes matter.
 */
#include "GraphKit/klinefigures/RangeResultBox.h"

#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"

#include <QPainter>

#include <array>

namespace GraphKit {

namespace {

using ZorControl::TColor;

constexpr int ResultRowHeight = 18;
constexpr int ResultPoints = 11;
// Nine rows of 18 come before it, so the second block starts at 9 * 18 = 162.
constexpr int SecondBlock = 162;

// One caption and its distance below the top of the label column.
struct TResultCaption {
    int offset;
    const char* text;
};
// The second block leaves out offsets 72 and 90 (234 and 252 from the top), where the heading of
// the index rows goes. The last three captions repeat those of the stock, this time for the index.
constexpr std::array<TResultCaption, 16> ResultCaptions{{{0, "开盘价"},
                                                       {18, "最高价"},
                                                       {36, "最低价"},
                                                       {54, "收盘价"},
                                                       {72, "成交量"},
                                                       {90, "成交额"},
                                                       {108, "涨跌幅"},
                                                       {126, "涨  跌"},
                                                       {144, "振  幅"},
                                                       {SecondBlock, "均  价"},
                                                       {SecondBlock + 18, "换手率"},
                                                       {SecondBlock + 36, "阳  线"},
                                                       {SecondBlock + 54, "阴  线"},
                                                       {SecondBlock + 108, "涨跌幅"},
                                                       {SecondBlock + 126, "涨  跌"},
                                                       {SecondBlock + 144, "振  幅"}}};

// Adds in 64 bits and clamps, so that extreme layout coordinates cannot overflow an int.
int Offset(int base, std::int64_t delta) { return ZorControl::ClampToInt(base + delta); }

// Keeps references only, so the layout, colours and content passed in must outlive it.
class TResultBoxPainter {
public:
    TResultBoxPainter(QPainter& canvas, const TRangeResultLayout& layout, const TRangeResultColours& colours,
                      const TRangeResultContent& content)
        : canvas_(canvas), layout_(layout), colours_(colours), content_(content)
    {
    }

    // The fill comes first because it would cover anything drawn before it. drawTitle comes before
    // the dates and captions, as those passes set only the pen and take over its font.
    void Draw() const
    {
        ZorControl::Canvas::FillRect(canvas_, layout_.Frame, colours_.Back);
        ZorControl::Canvas::FrameRect(canvas_, layout_.Frame, colours_.Border);
        drawTitle();
        drawDates();
        drawCaptions();
        drawStockValues();
        drawSecondBlock();
    }

private:
    void drawTitle() const
    {
        const QString title = QStringLiteral("区域统计");
        const QPoint at = layout_.Title;
        ZorControl::Canvas::SelectFont(canvas_, QStringLiteral("宋体"), ResultPoints, false, colours_.Title);
        ZorControl::textOut(canvas_, at.x(), at.y(), title);
        canvas_.setPen(ZorControl::colorOf(colours_.Labels));
        // The count follows straight after the title, so the title's width has to be measured
        // while the font it was drawn in is still selected.
        ZorControl::textOut(canvas_, Offset(at.x(), ZorControl::textWidth(canvas_, title)), at.y(),
                            QStringLiteral("(共%1周期)").arg(content_.BarCount));
        // Filled after the title texts, so a band overlapping them would cover them.
        ZorControl::Canvas::FillRect(canvas_, layout_.Band, colours_.Band);
    }

    void drawDates() const
    {
        const QPoint at = layout_.Dates;
        canvas_.setPen(ZorControl::colorOf(colours_.Labels));
        // The wave dash joins the two dates across the line break; the last date goes one row
        // lower.
        ZorControl::textOut(canvas_, at.x(), at.y(), content_.FirstDate + QStringLiteral("～"));
        ZorControl::textOut(canvas_, at.x(), Offset(at.y(), ResultRowHeight), content_.LastDate);
    }

    void drawCaptions() const
    {
        const QPoint at = layout_.Labels;
        canvas_.setPen(ZorControl::colorOf(colours_.Captions));
        for (const TResultCaption& caption : ResultCaptions)
            ZorControl::textOut(canvas_, at.x(), Offset(at.y(), caption.offset), QString::fromUtf8(caption.text));
        // The divider is optional in the layout and may be dereferenced only after this test.
        if (layout_.Divider) {
            canvas_.setPen(ZorControl::colorOf(colours_.Divider));
            canvas_.drawLine(*layout_.Divider);
        }
        canvas_.setPen(ZorControl::colorOf(colours_.IndexTitle));
        // Right-aligned at 56 from the label column. Its 244 is 82 into the second block, inside
        // the gap left between the captions at 216 and 270.
        ZorControl::Canvas::TextOutRight(canvas_, Offset(at.x(), 56), QStringLiteral("同期大盘"), Offset(at.y(), 244));
    }

    // Takes the same offsets as the captions, counted from the top of the value column instead.
    int ValueY(int dy) const { return Offset(layout_.Values.y(), dy); }
    void Price(double value, int dy, TColor color) const
    {
        // Prices follow the decimals given in the content, while percentages below are fixed at
        // two.
        DrawTwoPartsFloat0Point(canvas_, value, layout_.Values.x(), ValueY(dy), color, content_.Decimals, false);
    }
    void PerCent(double value, int dy, TColor color) const
    {
        DrawTwoPartsFloat0Point(canvas_, value, layout_.Values.x(), ValueY(dy), color, 2, true);
    }
    // Takes no colour: the text comes out in the font and pen last set on the canvas, so callers
    // must set them first.
    void TextRight(const QString& text, int dy) const
    {
        ZorControl::Canvas::TextOutRight(canvas_, layout_.Values.x(), text, ValueY(dy));
    }

    void drawStockValues() const
    {
        const TRangeFigures& stock = content_.Stock;
        // One colour serves all four prices, chosen by the close against the open; the high and
        // low are not judged on their own.
        const TColor priceColor = THQDrawColor::ColorByPriceEx(stock.Close, stock.Open);
        Price(stock.Open, 0, priceColor);
        Price(stock.High, 18, priceColor);
        Price(stock.Low, 36, priceColor);
        Price(stock.Close, 54, priceColor);

        // Selected after the prices because TextRight depends on it for the two lines below.
        ZorControl::Canvas::SelectFont(canvas_, QStringLiteral("System"), 10, false, colours_.Volume);
        // This row and the next sit 2 lower than their captions at 72 and 90.
        TextRight(VolumeText(stock.Volume, TVolumeUnits::RangeBox), 74);
        TextRight(AmountText(stock.Amount), 92);

        // The sign of the change colours all three rows, including the amplitude, which has no
        // direction of its own.
        const TColor changeColor = THQDrawColor::ColorByPriceEx(stock.ChangePercent, 0);
        PerCent(stock.ChangePercent, 108, changeColor);
        Price(stock.Change, 126, changeColor);
        PerCent(stock.AmplitudePercent, 144, changeColor);
    }

    // An index shows no average price; its turnover is 0, as the figures of
    // a range without circulating shares hold it.
    void drawSecondBlock() const
    {
        const TRangeFigures& stock = content_.Stock;
        // The row is still drawn for an index, with a 0 in the label colour, so its caption does
        // not stand alone.
        if (content_.IsIndex)
            Price(0, SecondBlock, colours_.Labels);
        else
            Price(stock.Mean, SecondBlock, THQDrawColor::ColorByPriceEx(stock.Mean, stock.Open));
        PerCent(stock.Turnover, SecondBlock + 18, colours_.Labels);

        const TIndexRangeFigures& index = content_.Index;
        const TColor indexColor = THQDrawColor::ColorByPriceEx(index.ChangePercent, 0);
        PerCent(index.ChangePercent, SecondBlock + 108, indexColor);
        // Calls the number routine directly because Price would use the stock's decimals; with
        // three of those, an index change of 12.34 would get a third decimal.
        DrawTwoPartsFloat0Point(canvas_, index.Change, layout_.Values.x(), ValueY(SecondBlock + 126), indexColor, 2,
                                false);
        PerCent(index.AmplitudePercent, SecondBlock + 144, indexColor);

        // Sets font and colour together for the count of rising bars. The falling count then
        // changes only the pen and keeps this font.
        ZorControl::Canvas::SelectFont(canvas_, QStringLiteral("System"), 9, false, colours_.Up);
        TextRight(QString::number(stock.UpCount), SecondBlock + 36);
        canvas_.setPen(ZorControl::colorOf(colours_.Down));
        TextRight(QString::number(stock.DownCount), SecondBlock + 54);
    }

    // Borrowed from the caller. Draw is const, yet it still paints and changes the canvas state
    // through this reference.
    QPainter& canvas_;
    const TRangeResultLayout& layout_;
    const TRangeResultColours& colours_;
    const TRangeResultContent& content_;
};

}  // namespace

void DrawRangeResultBox(QPainter& canvas, const TRangeResultLayout& layout, const TRangeResultColours& colours,
                        const TRangeResultContent& content)
{
    // The painter is a temporary that lives until Draw returns, so its references never outlast
    // the arguments.
    TResultBoxPainter(canvas, layout, colours, content).Draw();
}

}  // namespace GraphKit
