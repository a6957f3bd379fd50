/*
 * Lays out and paints the title above the price pane, with the two limit prices at its right end
 * when there is room. TTitleBuilder only reads the chart and returns texts with their positions;
 * DrawTitle paints them and is the one step that writes to the chart, replacing MultStockInfoPos
 * if the layout supplies boxes. The title font has to be selected before the layout, since the
 * text widths come from its metrics.
 */
#include "ZorControl/quote/intraday/frame/detail/MinuteAxisNumbers.h"
#include "ZorControl/quote/intraday/frame/detail/MinuteFrame.h"
#include "ZorControl/quote/intraday/frame/MinuteTitleTexts.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"

#include <QFontMetrics>
#include <QPainter>

namespace ZorControl {

namespace {

constexpr int DaysTitleAdvance = 100;
constexpr int TextGap = 6;
constexpr int RiseDropRoom = 173;
constexpr int RiseDropFractionPoints = 8;

// Good for one build() call, as pieces are appended to the same result. x_ is where the next piece
// starts and right_ where the last one ended; the two move separately.
class TTitleBuilder {
public:
    TTitleBuilder(const TMinuteData& chart, const QFontMetrics& metrics)
        : chart_(chart), metrics_(metrics), g_(MinuteGeometry(chart)), x_(g_.L), right_(g_.L)
    {
        texts_.y = g_.priceTop() - metrics.height() - 2;
    }

    TTitleTexts build()
    {
        if (chart_.GetMinuteGraphDays() > 1) {
            put(QStringLiteral("最近%1日分时").arg(chart_.GetMinuteGraphDays()), chart_.Color_Normal);
            // A fixed advance, not the text's width, so the names start at the same x whatever the
            // number of days.
            x_ += DaysTitleAdvance;
        }
        if (!chart_.IsAHCode) {
            if (chart_.IsHistMinute)
                histTitle();
            else if (chart_.MultStockMultDays)
                overlayTitle();
            else
                plainTitle();
        }
        // Comes last because it needs the final right_. It also runs for an A/H code, which gets
        // no names.
        riseDrop();
        return texts_;
    }

private:
    // Places the text at x_ and returns its width, but leaves x_ alone: the caller adds its own
    // gap.
    int put(const QString& text, TColor color)
    {
        texts_.pieces.push_back({text, x_, color});
        const int width = metrics_.horizontalAdvance(text);
        right_ = x_ + width;
        return width;
    }

    QString nameAndMinute() const { return (chart_.CodeName + QStringLiteral("  分时")).trimmed(); }

    void plainTitle()
    {
        x_ += put(nameAndMinute(), chart_.GetPriceLineColor()) + TextGap;
        x_ += put(QStringLiteral(" 均线"), chart_.GetAvePriceColor()) + TextGap;
        put(QStringLiteral(" 成交量"), chart_.Color_TraVolColor);
    }

    void histTitle()
    {
        // An empty list, not an absent one: DrawTitle then clears the old hit boxes. plainTitle
        // leaves infoPos unset, so there they stay.
        texts_.infoPos.emplace();
        if (chart_.FMultStock[0].toInt() == chart_.MainCodeNumber())
            put(nameAndMinute(), chart_.GetPriceLineColor());
    }

    void overlayTitle()
    {
        TMultStockInfoPos boxes;
        const int mainCode = chart_.MainCodeNumber();
        int advance = put(QStringLiteral("叠加："), chart_.Color_Normal) + 2;
        bool mainShown = false;
        // MaxMultStock is used as the last slot's index, not as a count, and is capped by the
        // number of slots.
        for (int slot = 0; slot <= std::min(chart_.MaxMultStock, MinuteSlotCount - 1); ++slot) {
            const int code = chart_.FMultStock[slot].toInt();
            // Passes over empty slots, codes without a range record and a second appearance of the
            // main code.
            if (code == 0 || chart_.GetMultMaxMin(code).CodeNum == 0 || (code == mainCode && mainShown))
                continue;
            mainShown = mainShown || code == mainCode;
            // Moves by the previous piece's advance only once another name is certain, so skipped
            // slots leave no gap.
            x_ += advance;
            const TColor color = code == mainCode ? chart_.GetPriceLineColor() : chart_.GetPriceLineListColor(slot);
            advance = put(chart_.GetMultMaxMin(code).Name.trimmed(), color) + TextGap;
            // The box includes the gap after the name: a name 40 wide at x 80 gets 80 to 126.
            boxes.push_back({code, x_, x_ + advance, g_.priceTop(), g_.priceTop()});
        }
        texts_.infoPos = std::move(boxes);
    }

    void riseDrop()
    {
        const std::optional<float> limit = PriceLimitOf(chart_.CodeName);
        // The prices give way to a long title: with g_.R at 800, the texts must end before 617.
        if (chart_.IsIndex || !limit || right_ + 10 >= g_.R - RiseDropRoom)
            return;
        // A previous close of 10 with a limit of 0.1 gives 11 and 9. The products stay unrounded
        // here; the number painter rounds them.
        if ((chart_.IsAStock || chart_.IsBStock) && chart_.ShowRiseAndDrop)
            texts_.riseDrop = TRiseDropPrices{chart_.PreClose * (1 + *limit), chart_.PreClose * (1 - *limit)};
    }

    const TMinuteData& chart_;
    const QFontMetrics& metrics_;
    // Declared before x_ and right_, which are initialised from it; members are built in
    // declaration order.
    const TMinuteGeometry g_;
    int x_;
    int right_;
    TTitleTexts texts_;
};

void drawRiseDrop(const TMinuteData& chart, QPainter& canvas, const TRiseDropPrices& prices)
{
    const TMinuteGeometry g = MinuteGeometry(chart);
    const int y = g.top + 4;
    canvas.setPen(colorOf(chart.Color_TitleText));
    textOut(canvas, g.R - 145, y, QStringLiteral("涨停:"));
    textOut(canvas, g.R - 68, y, QStringLiteral("跌停:"));
    DrawTwoPartsFloatPoint(canvas, g.R - 79, RiseDropFractionPoints, 2, false, chart.Accuracy, chart.Color_PriceUp, y,
                           prices.rise);
    DrawTwoPartsFloatPoint(canvas, g.R - 3, RiseDropFractionPoints, 2, false, chart.Accuracy, chart.Color_PriceDown, y,
                           prices.drop);
}

}  // namespace

std::optional<float> PriceLimitOf(const QString& codeName)
{
    // Tested before "ST", so a name holding both kinds of mark has no limit. The full-width letter
    // needs its own entry, because contains() does not match it with the plain one.
    for (const QString& unlimited : {QStringLiteral("PT"), QStringLiteral("N"), QStringLiteral("Ｎ")})
        if (codeName.contains(unlimited))
            return std::nullopt;
    return codeName.contains(QStringLiteral("ST")) ? 0.05F : 0.1F;
}

TTitleTexts TitleTexts(const TMinuteData& chart, const QFontMetrics& metrics)
{
    return TTitleBuilder(chart, metrics).build();
}

void DrawTitle(TMinuteData& chart, QPainter& canvas)
{
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, chart.Color_Normal);
    const TTitleTexts texts = TitleTexts(chart, canvas.fontMetrics());
    for (const TTitlePiece& piece : texts.pieces) {
        canvas.setPen(colorOf(piece.color));
        textOut(canvas, piece.x, texts.y, piece.text);
    }
    if (texts.infoPos)
        chart.MultStockInfoPos = *texts.infoPos;
    if (texts.riseDrop)
        drawRiseDrop(chart, canvas, *texts.riseDrop);
}

}  // namespace ZorControl
