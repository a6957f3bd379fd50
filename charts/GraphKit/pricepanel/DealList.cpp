/*
 * Draws a price panel's deals into an off-screen image and copies that image onto the panel in one
 * step. TDealListInput describes the stock and the area, TPanelForm the look, and DealListStyle
 * merges both into the style from which ZorControl builds the rows. Paint fetches those rows, lays
 * out the columns once per call and hands each row to PaintRow. PaintTicks first turns a tick list
 * into deals and then takes the same path. The caller owns the row memo and passes it to each
 * paint; the painter itself keeps just colours and form.
 */
#include "GraphKit/pricepanel/DealList.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/pricepanel/PanelText.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"

#include "ZorShare100/DigitUtils.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace GraphKit {

namespace {

// The deal list's own geometry, in its image's coordinates.
constexpr int DealVolumeInset = 11;
constexpr int DealArrowInset = 14;
constexpr int DealCountShift = 48;  // the count column pushes volume and arrow left by this
// Added to an arrow that has already moved left by 48, this puts the right edge of the counts 16
// pixels inside the image: -14 - 48 + 46 = -16.
constexpr int DealCountFromArrow = 46;
constexpr int DealNarrowPriceRight = 104;
// Price edges are measured from the image's left, so they stay put when the width changes; 118
// ends 2 pixels before the big order mark at 120.
constexpr int DealWidePriceRight = 118;
constexpr int DealArrowDrop = 3;
constexpr int DealBigOrderFontSize = 11;
constexpr int DealCounterWidth = 13;  // the quote panel's counter takes 8 places
constexpr int DealTwoPartsFractionSize = 10;
constexpr int DealPriceFractionStyle = 2;
constexpr int DealCountFractionStyle = 0;

}  // namespace

bool ShowsDealCount(const TDealListInput& input)
{
    return input.codeClass.IsSZCode && !input.isL2Panel;
}

ZorControl::TDealListStyle DealListStyle(const TDealListInput& input, const TPanelForm& form)
{
    const TCodeClass& code = input.codeClass;
    // Designated initialisers must keep the order in which TDealListStyle declares its members, so
    // a new entry has to go in at its declared place.
    return {.level2 = input.isL2,
            .marketType = input.marketType,
            .showsDealCount = ShowsDealCount(input),
            .isWarrantFundOrBShare = code.IsCurWarr || code.IsCurFund || code.IsBStock,
            .showBigOrder = input.marksBigOrders,
            .preClose = input.preClose,
            .countRule = form.dealCountRule,
            .anchoring = form.dealRowAnchoring,
            .counterWidth = DealCounterWidth,
            .maxRows = input.maxRows};
}

TDealColumns DealColumns(int imageWidth, const TDealListInput& input)
{
    // In an image 300 wide without the count column, volumes end at 289 and the arrow sits at 286.
    // With the column these become 241 and 238, and the counts end at 284.
    const int shift = ShowsDealCount(input) ? DealCountShift : 0;
    TDealColumns columns;
    columns.volumeRight = imageWidth - DealVolumeInset - shift;
    columns.arrowX = imageWidth - DealArrowInset - shift;
    columns.countRight = columns.arrowX + DealCountFromArrow;
    columns.priceRight = input.narrowPriceColumn ? DealNarrowPriceRight : DealWidePriceRight;
    return columns;
}

std::vector<ZorControl::TDealRow> DealListRows(const TDealListInput& input, const TUIDealL2ListDynArray& deals,
                                               const TPanelForm& form, ZorControl::TDealRowMemo& memo)
{
    // The 2 pixels are the border above and below, so this must stay equal to the image height
    // that Paint computes.
    const int imageHeight = input.rect.height() - 2;
    return ZorControl::dealRows(deals, input.rect.height(), imageHeight, DealListStyle(input, form), memo);
}

void SelectPanelDigitFont(QPainter& canvas, const TPanelForm& form, ZorShare100::TColor color)
{
    // Font and colour are chosen together, so a change of colour alone also needs a new call, as
    // between time and volume in PaintRow.
    if (form.digitsInThemeFont)
        ZorControl::Canvas::SelectThemeFont(canvas, QStringLiteral("NormalFont100"), color);
    else
        ZorShare100::TDigitUtils::SetNormalFont(canvas, ZorControl::colorOf(color));
}

// Colours and form are copied, so the painter does not depend on the lifetime of the caller's
// objects, but it does not follow later changes to them either.
TDealListPainter::TDealListPainter(const TPanelColors& colors, const TPanelForm& form) : colors_(colors), form_(form)
{
}

void TDealListPainter::Paint(QPainter& canvas, const TDealListInput& input, const TUIDealL2ListDynArray& deals,
                             ZorControl::TDealRowMemo& memo) const
{
    // The rows are built before the size test, so the memo goes to dealRows even when the area is
    // too small to draw.
    const std::vector<ZorControl::TDealRow> rows = DealListRows(input, deals, form_, memo);
    const int width = input.rect.width() - 2;
    const int height = input.rect.height() - 2;
    if (rows.empty() || width <= 0 || height <= 0)
        return;
    QImage image(width, height, QImage::Format_RGB32);
    // A QImage is null when its pixels could not be allocated, and a painter cannot begin on it.
    if (image.isNull())
        return;
    // A new QImage has undefined pixels, so the fill has to come before the rows.
    image.fill(ZorControl::colorOf(input.panelColor));
    {
        // The inner scope destroys this painter, which ends painting on the image before the image
        // itself is drawn.
        QPainter imageCanvas(&image);
        imageCanvas.setFont(QFont(QStringLiteral("宋体")));
        const TDealColumns columns = DealColumns(width, input);
        // Every row starts from the list's font: a theme font missing from the font set must not
        // leave a row in the font of the row before.
        for (const ZorControl::TDealRow& row : rows) {
            const ZorControl::Canvas::TSavedState rowState(imageCanvas);
            PaintRow(imageCanvas, row, columns, input);
        }
    }
    // The sum is made in 64 bits and clamped, so a rectangle at the end of the int range cannot
    // overflow.
    canvas.drawImage(ZorControl::ClampToInt(std::int64_t{input.rect.left()} + 1),
                     ZorControl::ClampToInt(std::int64_t{input.rect.top()} + 1), image);
}

void TDealListPainter::PaintTicks(QPainter& canvas, const TDealListInput& input, const TDealDataList& ticks,
                                  ZorControl::TDealRowMemo& memo) const
{
    Paint(canvas, input, ZorControl::dealListOfTicks(ticks), memo);
}

void TDealListPainter::PaintRow(QPainter& image, const ZorControl::TDealRow& row, const TDealColumns& columns,
                                const TDealListInput& input) const
{
    SelectPanelDigitFont(image, form_, colors_.Normal);
    ZorControl::textOut(image, columns.timeX, row.y, row.timeText);
    SelectPanelDigitFont(image, form_, colors_.Volume2);
    TextOutRight(image, columns.volumeRight, row.y, row.volumeText);

    // Narrowed to float, the type of preClose, so that the colour choice gets both prices in the
    // same precision: 10.1 as a double differs from 10.1 as a float.
    const float price = static_cast<float>(row.price);
    DrawTwoPartsFloatPoint(image, price, columns.priceRight, row.y, THQDrawColor::ColorByPriceEx(price, input.preClose),
                           input.priceDecimals, false, DealPriceFractionStyle, DealTwoPartsFractionSize);
    TPanelText::DrawArrow(image, columns.arrowX, row.y + DealArrowDrop, row.up ? colors_.PriceUp : colors_.PriceDown,
                          row.up);
    if (row.dealCount)
        PaintDealCount(image, *row.dealCount, columns, row.y, input.priceDecimals);
    if (row.bigOrder) {
        TSGridExBase::SetCanvasCaptionFont(image, DealBigOrderFontSize, colors_.Normal);
        ZorControl::textOut(image, columns.bigOrderX, row.y, QStringLiteral("大单"));
    }
}

void TDealListPainter::PaintDealCount(QPainter& image, double count, const TDealColumns& columns, int y,
                                      int priceDecimals) const
{
    if (form_.dealCountRule == TDealCountRule::ScaledTwoPart) {
        DrawTwoPartsFloatPoint(image, count, columns.countRight, y, colors_.Normal, priceDecimals, false,
                               DealCountFractionStyle, DealTwoPartsFractionSize);
        return;
    }
    // PaintRow last chose this font in the volume colour and has drawn the price and arrow since,
    // so font and colour are set anew. llround takes halves away from zero: 2.5 shows as 3.
    SelectPanelDigitFont(image, form_, colors_.Normal);
    TextOutRight(image, columns.countRight, y, QString::number(std::llround(count)));
}

}  // namespace GraphKit
