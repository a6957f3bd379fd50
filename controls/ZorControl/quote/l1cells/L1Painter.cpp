/*
 * Draws the pieces the level-1 cells are made of: labels, numbers, volume bars, deal rows, the
 * finance table, notes, tab strips and the title. Data, colours and fonts are fetched from the
 * panel at the moment of drawing, while texts and row layouts come from helper functions such as
 * dealRows and financeRows. Font and pen live on the canvas as shared state: selectFont sets both,
 * and text, textRight, textWidth and centredTop work with whatever was selected last. A font must
 * therefore be selected before anything is measured or placed, and the pen set again before lines
 * are drawn after text. Text that runs from right to left is chained through the x position
 * returned by textRight and drawArrow.
 */
#include "ZorControl/quote/l1cells/detail/L1Painter.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/l1cells/L1Texts.h"
#include "ZorControl/quote/l1cells/PoleBar.h"
#include "ZorControl/quote/panel/L1Vcl.h"

#include "ZorShare100/TradeTime.h"
#include "classlib/DelphiMath.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <mutex>

namespace ZorControl {

namespace {

const QString kNormalFont = QStringLiteral("NormalFont");
const QString kLabelFont = QStringLiteral("CaptionFont11");

constexpr int kPoleRowHeight = 7;
constexpr int kFinanceRowPitch = 22;
constexpr int kNotesLinePitch = 24;
// A name in the mini title font goes on two lines from this many GBK bytes on.
constexpr qsizetype kMiniTitleTwoLineBytes = 12;

}  // namespace

TL1Painter::TL1Painter(TL1Vcl& panel, QPainter& canvas) : panel_(panel), canvas_(canvas) {}

// Sets the pen as well as the font, so any line drawn afterwards takes the text colour unless the
// caller sets its own pen, as the tab strips do for their dividers.
void TL1Painter::selectFont(const QString& fontName, TColor color)
{
    panel_.SetCanvasCaptionFont(canvas_, fontName, color);
    canvas_.setPen(colorOf(color));
}

void TL1Painter::text(int x, int y, const QString& text)
{
    textOut(canvas_, x, y, text);
}

// Callers use the returned x as the right edge of the next piece further left, for example to put
// the prefix directly before the name in drawCodeName.
int TL1Painter::textRight(const QString& text, int right, int y)
{
    return drawRightAligned(canvas_, text, right, y);
}

void TL1Painter::label(int x, int y, const QString& text, TColor color)
{
    selectFont(kLabelFont, color);
    // The parameter hides the method of the same name, so the call needs this->.
    this->text(x, y, text);
}

void TL1Painter::dash(int right, int y, TColor color)
{
    selectFont(kLabelFont, color);
    textRight(QStringLiteral("-"), right, y);
}

int TL1Painter::textWidth(const QString& text) const
{
    // The qualified name is needed because this member hides the free function. The width is that
    // of the font selected last.
    return ZorControl::textWidth(canvas_, text);
}

int TL1Painter::textHeight() const
{
    return canvas_.fontMetrics().height();
}

TColor TL1Painter::colorByPrice(double base, double value) const
{
    const TPriceColors colors{panel_.GetColor_PriceUp(), panel_.GetColor_PriceSame(), panel_.GetColor_PriceDown()};
    return colors.of(priceTrend(base, value));
}

TNumberFormat TL1Painter::priceFormat(int decimals) const
{
    return {.accuracy = panel_.GetAccuracy(), .decimals = decimals};
}

int TL1Painter::drawNumber(double value, int right, int y, TColor color, const TNumberFormat& format)
{
    selectFont(kNormalFont, color);
    return drawNumberText(canvas_, numberText(value, format), right, y);
}

int TL1Painter::drawPercent(double value, int right, int y, TColor color)
{
    return drawNumber(value, right, y, color, {.accuracy = panel_.GetAccuracy(), .isPercent = true});
}

void TL1Painter::drawIntegerValue(int right, int y, std::int64_t value, TColor color)
{
    selectFont(kNormalFont, color);
    drawNumberText(canvas_, integerValueText(value, panel_.GetAccuracy()), right, y);
}

// The lot count ends 69 pixels from the right edge and the bar starts 63 from it, on either side
// of the divider that drawLevels puts at 64. maxVol must be in lots, like the value computed
// below.
void TL1Painter::drawVol(const QRect& rect, int y, int rate, std::int64_t maxVol, double volume, double price)
{
    const int right = rightOf(rect);
    const std::int64_t lots = classlib::roundToInt<std::int64_t>(volume / rate);
    // A small volume can round to no lots at all: 40 at a rate of 100 gives 0 and is shown as a
    // dash.
    if (lots != 0)
        drawIntegerValue(right - 69, y, lots, panel_.GetColor_Volume2());
    else
        dash(right - 69, y, panel_.GetColor_Volume2());

    const std::int64_t length = poleBarLength(lots, maxVol, 58);
    // The length is limited to the cell's width while still 64 bits wide, so the cast to int
    // cannot cut off a large value.
    const int barLength = static_cast<int>(std::min<std::int64_t>(length, rect.width()));
    drawPoleBar(canvas_, panel_.GetPoleImage(), QPoint(right - 63, y + 3), barLength,
                poleBand(price, panel_.GetPreClose(), kPoleRowHeight), TPoleRightCap::OnLastColumn);
}

// x is the left edge of the arrow when direction is zero or positive, and its right edge when
// negative. The result is where the next piece goes on that side. With an arrow 8 wide and x at
// 100, drawing to the right returns 109, while drawing to the left puts the arrow at 93 and
// returns 93. Both arrows are measured by the width of the upward one.
int TL1Painter::drawArrow(int x, int direction, bool up, TColor color, int y)
{
    // The lock is held until the method returns, so it covers selecting the font, measuring and
    // drawing.
    const std::lock_guard lock(panel_.GetArrowLock());
    selectFont(QStringLiteral("CaptionFont90"), color);
    const int width = textWidth(QStringLiteral("↑"));
    int result = x + width + 1;
    if (direction < 0) {
        x = x + 1 - width;
        result = x;
    }
    text(x, y, up ? QStringLiteral("↑") : QStringLiteral("↓"));
    return result;
}

TDealListStyle TL1Painter::dealListStyle(int marketType) const
{
    return {.level2 = panel_.GetIsCurL2Form(),
            .marketType = marketType,
            .showsDealCount = panel_.GetIsSZCode(),
            .isWarrantFundOrBShare = panel_.GetIsCurWarr() || panel_.GetIsCurFund() || panel_.GetIsBStock(),
            .showBigOrder = panel_.GetTabIndex() == 0,
            .preClose = panel_.GetPreClose()};
}

// The rows are painted on a bitmap first and copied to the canvas in one step. The bitmap is one
// pixel smaller each way and placed one pixel in, which leaves the cell's top and left lines
// untouched: a cell of 200 by 100 gets a bitmap of 199 by 99. An empty list still copies the plain
// background and so wipes older rows.
void TL1Painter::drawStockDeal(const QRect& rect, int marketType, const TUIDealL2ListDynArray& list)
{
    const int width = rect.width() - 1;
    const int height = rect.height() - 1;
    if (width <= 0 || height <= 0)
        return;
    QImage bitmap(width, height, QImage::Format_RGB32);
    bitmap.fill(colorOf(panel_.GetColor()));
    const std::vector<TDealRow> rows =
        dealRows(list, rect.height(), height, dealListStyle(marketType), panel_.GetDealRowMemo());
    if (!rows.empty()) {
        // This painter lives only inside the block, so painting on the bitmap has ended before it
        // is drawn to the canvas. The second TL1Painter shares the panel but has the bitmap as its
        // canvas, so row positions count from the bitmap's corner.
        QPainter bitmapCanvas(&bitmap);
        TL1Painter bitmapPainter(panel_, bitmapCanvas);
        for (const TDealRow& row : rows)
            bitmapPainter.drawDealRow(row, width);
    }
    canvas_.drawImage(rect.left() + 1, rect.top() + 1, bitmap);
}

void TL1Painter::drawDealRow(const TDealRow& row, int bitmapWidth)
{
    const bool level2 = panel_.GetIsCurL2Form();
    selectFont(kNormalFont, panel_.GetColor_Normal());
    text(level2 ? 3 : 4, row.y, row.timeText);

    // The right part is laid out from right to left: deal count if there is one, arrow, then
    // volume. On a bitmap 199 wide, x starts at 197 and moves to 165 after a deal count; the arrow
    // ends there and the volume ends where the arrow begins.
    int x = bitmapWidth - 2;
    if (row.dealCount) {
        drawNumber(*row.dealCount, x, row.y, panel_.GetColor_Normal(), priceFormat(0));
        x -= 32;
    }
    const TColor arrowColor = row.up ? panel_.GetColor_PriceUp() : panel_.GetColor_PriceDown();
    const int arrowLeft = drawArrow(x, -1, row.up, arrowColor, row.y + 3);
    selectFont(kNormalFont, panel_.GetColor_Volume2());
    textRight(row.volumeText, arrowLeft, row.y);

    // This font has to be selected even when the row has no big-order mark, because the level-2
    // price position depends on the width of a character in it. If that width is 11, the mark
    // starts at 119 and the price ends at 116; on level 1 the price ends at 127 - 12 = 115.
    selectFont(QStringLiteral("CaptionFont8"), panel_.GetColor_Normal());
    const int priceEdge = level2 ? textWidth(QStringLiteral("大")) + 108 : 127;
    if (row.bigOrder)
        text(priceEdge, row.y - 2 + (kDealRowHeight - textHeight()) / 2, QStringLiteral("大单"));
    drawNumber(row.price, level2 ? priceEdge - 3 : priceEdge - 12, row.y, colorByPrice(panel_.GetPreClose(), row.price),
               priceFormat());
}

TDealDataParams TL1Painter::dealData(bool index) const
{
    TDealDataParams deals;
    // Without a handler the default-constructed data is returned, so the callers need no check of
    // their own.
    if (const TGetDealDataParam event = panel_.GetOnGetDealData())
        event(&panel_, panel_.GetRowCount(), index, deals);
    return deals;
}

void TL1Painter::drawStockDetail(const QRect& rect)
{
    drawStockDeal(rect, panel_.GetMarketType(), dealListOfDetail(dealData(false)));
}

void TL1Painter::drawIndexDetail(const QRect& rect)
{
    const ZorShare100::TAnceTradeTime* session = ZorShare100::GTradeTimeFactory().GetActiveTradeTime();
    // Nothing is drawn without an active trading session or while the moment's offset in it is 0,
    // and the deal handler is not called then either.
    if (!session || session->GetMomentOffset(panel_.NowMoment) == 0)
        return;
    const double preClose = panel_.GetPreClose();
    for (const TIndexDetailRow& row : indexDetailRows(dealData(true), preClose, rect.height())) {
        const int y = rect.top() + row.y;
        selectFont(kNormalFont, panel_.GetColor_Normal());
        text(rect.left() + 4, y, row.timeText);
        selectFont(kNormalFont, panel_.GetColor_Volume2());
        textRight(row.volumeText, rightOf(rect) - 4, y);
        drawNumber(row.value, rect.left() + 115, y, colorByPrice(preClose, row.value), priceFormat());
    }
}

void TL1Painter::drawAccount(const QRect& rect)
{
    const TGetAccount event = panel_.GetOnGetAccount();
    // For codes without finance data the method ends before the handler is called, so no request
    // is made for them.
    if (!event || isFinanceLessCode(panel_.GetCodeNum()))
        return;
    TUIFinacyList finance;
    event(&panel_, finance);

    const std::vector<TFinanceRow> rows = financeRows(finance, panel_.GetAccuracy());
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        // A row is drawn only if its full pitch of 22 ends above the bottom. With the bottom 100
        // pixels below the top, row 3 ends at 98 and is drawn, while row 4 would end at 120 and
        // stops the loop.
        if (rect.top() + 32 + kFinanceRowPitch * k >= bottomOf(rect))
            break;
        const int y = rect.top() + 10 + kFinanceRowPitch * k;
        label(rect.left() + 3, y, rows[k].label, panel_.GetColor_Normal());
        int x = rightOf(rect) - 3;
        // Piece 0 is the rightmost one, and each further piece ends where the previous one began.
        // Only piece 0 can be in the label font; the font is selected anew for each piece because
        // the two kinds may alternate.
        for (int i = 0; i < rows[k].value.pieces.size(); ++i) {
            const bool labelFont = i == 0 && rows[k].rightPieceInLabelFont;
            selectFont(labelFont ? kLabelFont : kNormalFont, panel_.GetColor_Volume2());
            x = textRight(rows[k].value.pieces[i], x, y);
        }
    }
}

void TL1Painter::drawInfoArea(const QRect& rect, int x, const QString& text, int y)
{
    if (text.isEmpty())
        return;
    // The font comes first because the width measured in the next line decides where the text is
    // broken.
    selectFont(QStringLiteral("CaptionFont9"), panel_.GetColor_Normal());
    for (const QString& line : notesLines(text, textWidth(text), rect.width())) {
        // A line that would start within the last 20 pixels is dropped together with all those
        // after it; the text is cut without a mark.
        if (y >= bottomOf(rect) - 20)
            break;
        this->text(x + 2, y, line);
        y += kNotesLinePitch;
    }
}

void TL1Painter::drawBottomTab(const QRect& rect)
{
    const bool level2 = panel_.GetIsCurL2Form();
    const QStringList captions = bottomTabCaptions(level2, panel_.GetIsAbbrTabCap(), panel_.GetIsIndex());
    const QImage& background = panel_.GetBottomTabBK();
    if (!background.isNull())
        canvas_.drawImage(rectLTRB(rect.left() + 1, rect.top(), rightOf(rect), bottomOf(rect)), background);

    const int tabWidth = level2 ? TL1Vcl::L2TabWidth : TL1Vcl::L1TabWidth;
    // Tab i ends at (i + 1) * tabWidth, where its divider is drawn, and the next one starts a
    // pixel later. With a width of 50, tab 1 covers 51 to 100. The highlight has to be filled
    // before the caption, or it would cover the text.
    for (int i = 0; i < captions.size(); ++i) {
        const int tabRight = rect.left() + (i + 1) * tabWidth;
        const QRect box = rectLTRB(rect.left() + i * tabWidth + 1, rect.top() + 2, tabRight, bottomOf(rect) - 2);
        const bool selected = i == panel_.GetTabIndex();
        if (selected)
            canvas_.fillRect(rectLTRB(box.left(), rect.top() + 1, tabRight, bottomOf(rect)),
                             colorOf(panel_.GetColor_HighlightBK()));
        selectFont(QStringLiteral("CaptionFont9"),
                   selected ? panel_.GetColor_SelectText() : panel_.GetColor_UnSelectText());
        text(box.left() + (box.width() - textWidth(captions[i])) / 2, box.top(), captions[i]);
        canvas_.setPen(colorOf(panel_.GetColor_TabLine()));
        canvas_.drawLine(tabRight, rect.top(), tabRight, bottomOf(rect) - 1);
    }
}

void TL1Painter::drawIndexOrL1StockTab(const QRect& rect)
{
    const QStringList captions = bottomTabCaptions(false, panel_.GetIsAbbrTabCap(), false);
    // Rounding up makes the columns cover the whole strip: 200 pixels for 3 captions give 67 each,
    // 201 in total. The division requires at least one caption.
    const int columnWidth = rect.width() / int(captions.size()) + 1;
    const auto column = [&](int i) {
        return QRect(rect.left() + i * columnWidth, rect.top(), columnWidth, rect.height());
    };
    const int selected = panel_.GetTabIndex();
    canvas_.fillRect(rect, colorOf(panel_.GetColor()));
    // The captions are requested here for a level-1 stock whatever the panel shows, so the panel's
    // tab index may lie outside them. In that case no column is highlighted.
    if (selected >= 0 && selected < captions.size())
        canvas_.fillRect(column(selected), colorOf(panel_.GetColor_HighlightBK()));
    for (int i = 0; i < captions.size(); ++i) {
        selectFont(QStringLiteral("CaptionFont9"),
                   i == selected ? panel_.GetColor_SelectText() : panel_.GetColor_UnSelectText());
        text(column(i).left() + (columnWidth - textWidth(captions[i])) / 2, centredTop(column(i)), captions[i]);
        canvas_.setPen(colorOf(panel_.GetColor_Border()));
        canvas_.drawLine(rightOf(column(i)), rect.top(), rightOf(column(i)), bottomOf(rect) - 1);
    }
}

// --- Title -------------------------------------------------------------------

int TL1Painter::centredTop(const QRect& rect) const
{
    // Uses the height of the current font, so the font has to be selected first: text 16 high in a
    // rectangle 30 high starts 7 below its top.
    return rect.top() + (rect.height() - textHeight()) / 2;
}

void TL1Painter::drawIcon(const QRect& rect, int picture)
{
    const TImageList& icons = panel_.GetIconList();
    // A missing icon list or a picture number past its end leaves the place empty instead of
    // failing.
    if (rect.isEmpty() || !icons || picture >= icons->size())
        return;
    canvas_.drawImage(rect, icons->at(picture));
}

// The level switch and the related-codes icon, in their hover pictures. The
// level-1 layouts show them outside history mode, the switch only for level-2 users.
void TL1Painter::drawTitleIcons()
{
    const QRect switchIcon = panel_.GetL1L2IconRect();
    const QRect relaIcon = panel_.GetRelaIconRect();
    // The level-2 form comes first, so its switch is drawn in history mode too. On level 1 the
    // return for history mode leaves out both icons, not just the switch.
    if (panel_.GetIsCurL2Form())
        drawIcon(switchIcon, panel_.IsMouseOver(switchIcon) ? 12 : 4);
    else if (panel_.GetGHistMult())
        return;
    else if (panel_.GetIsL2())
        drawIcon(switchIcon, panel_.IsMouseOver(switchIcon) ? 13 : 5);
    if (panel_.GetRelaAvailable())
        drawIcon(relaIcon, panel_.IsMouseOver(relaIcon) ? 17 : 16);
}

void TL1Painter::drawCodeNumAndName(const QRect& rect, bool withText)
{
    drawTitleIcons();
    if (!withText)
        return;
    // The first 20 pixels stay free and the rest is halved. With the right edge at 220 the middle
    // is 120, so the name gets 20 to 120 and the code 120 to 220.
    const int middle = (rightOf(rect) - 20) / 2 + 20;
    // The name has to be drawn before the code, because drawCodeNum may go on using the font
    // selected here.
    drawCodeName(rectLTRB(20, rect.top(), middle, bottomOf(rect)));
    drawCodeNum(rectLTRB(middle, rect.top(), rightOf(rect), bottomOf(rect)));
}

bool TL1Painter::hasPrefix() const
{
    // A prefix is shown only for these four market types, and an empty one or four dots counts as
    // none.
    const int market = panel_.GetMarketType();
    const bool prefixMarket = market == 0 || market == 1 || market == 2 || market == 8;
    const QString prefix = panel_.GetPreName();
    // The name itself sent as the prefix is no prefix.
    return prefixMarket && !prefix.isEmpty() && prefix != QStringLiteral("....") && prefix != panel_.GetCodeName();
}

void TL1Painter::drawCodeName(const QRect& rect)
{
    const QString name = panel_.GetCodeName();
    // The rectangle is cleared first, so the early returns below leave it empty and no position
    // from a previously shown code survives. Only the path that draws a prefix sets it again.
    panel_.SetPreNameRect(QRect());
    if (panel_.GetIsMiniTitleFont()) {
        selectFont(QStringLiteral("BlackBoldGB11"), panel_.GetColor_TitleText());
        drawTitleLines(rect, miniTitleLines(name, kMiniTitleTwoLineBytes));
        return;
    }
    if (!hasPrefix()) {
        selectFont(QStringLiteral("BlackBoldGB18"), panel_.GetColor_TitleText());
        textRight(name, rightOf(rect), centredTop(rect));
        return;
    }
    selectFont(panel_.GetIsCurL2Form() ? QStringLiteral("BlackBoldGB18") : QStringLiteral("BlackBoldGB14"),
               panel_.GetColor_TitleText());
    const int nameLeft = textRight(name, rightOf(rect) - 2, centredTop(rect));
    selectFont(QStringLiteral("CaptionFont9"), panel_.GetColor_PreName());
    // The top is computed again because the prefix has another font than the name. The same height
    // gives the rectangle stored below, so it fits the prefix and not the name.
    const int top = centredTop(rect);
    const int prefixLeft = textRight(panel_.GetPreName(), nameLeft, top);
    panel_.SetPreNameRect(rectLTRB(prefixLeft, top, nameLeft, top + textHeight()));
}

// One line centred; two lines with equal thirds of the free height around them.
void TL1Painter::drawTitleLines(const QRect& rect, const QStringList& lines)
{
    if (lines.size() < 2) {
        // value(0) yields an empty string for an empty list, where an index access would be out of
        // range.
        textRight(lines.value(0), rightOf(rect) - 2, centredTop(rect));
        return;
    }
    const int lineHeight = textHeight();
    const int gap = (rect.height() - 2 * lineHeight) / 3;
    textRight(lines[0], rightOf(rect) - 2, rect.top() + gap);
    textRight(lines[1], rightOf(rect) - 2, rect.top() + 2 * gap + lineHeight);
}

void TL1Painter::drawCodeNum(const QRect& rect)
{
    // In mini-title mode only the tkIsCurWH kind selects a font here. Other codes keep the font
    // and colour that drawCodeName has just used for the name.
    if (!panel_.GetIsMiniTitleFont())
        selectFont(QStringLiteral("CodeNum16"), panel_.GetColor_Volume2());
    else if (panel_.GetCodeTypeKind() == tkIsCurWH)
        selectFont(QStringLiteral("NormalFont12"), panel_.GetColor_Volume2());
    text(rect.left() + 2, centredTop(rect), panel_.GetCodeNum());
}

}  // namespace ZorControl
