// The level-2 cells of the quote panel: the ten levels, the price block, the
// tab caption and contents, and the order-flow chart.
#include "ZorControl/general/paint/Pictures.h"
#include "ZorControl/quote/l1cells/detail/L1Painter.h"
#include "ZorControl/quote/l2cells/L2CellTexts.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/detail/PanelCells.h"
#include "ZorControl/quote/panelcharts/PricePanChart.h"
#include "classlib/DelphiMath.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace ZorControl {

namespace {

// Red and blue are equal in 0xFF00FF, so the value is the same whichever byte order TColor uses.
constexpr TColor Magenta = 0xFF00FF;
// These names have the form TL1Vcl::SetNormalCaptionFont builds, "CaptionFont" followed by the
// size.
const QString LabelFont = QStringLiteral("CaptionFont11");
const QString SmallFont = QStringLiteral("CaptionFont9");
const QString NumberFont = QStringLiteral("NormalFont");

// Paints one level-2 cell per call on a canvas the caller provides. It keeps only references to
// the panel and the canvas, so it must not outlive either. Text is measured and drawn in the font
// selected last, which is why selectFont comes before textHeight and textWidth throughout.
class TL2CellPainter {
public:
    TL2CellPainter(TL1Vcl& panel, QPainter& canvas) : panel_(panel), canvas_(canvas), painter_(panel, canvas) {}

    // Maps the cell index to its drawing. Cells 8 and 10 go back through the panel, which supplies
    // its current canvas and draws nothing when it has none; cell 8 then returns here through
    // TL2Cells::DrawNowRealTitle. An index outside 0 .. 10 draws nothing.
    void draw(int index)
    {
        const QRect rect = panel_.GetCellRect(index);
        switch (index) {
        case 0: painter_.drawCodeNumAndName(rect, true); break;
        case 1: drawSideLabel(rect, QString::fromUtf8("卖")); break;
        case 2: drawLevels(rect, true); break;
        case 3: drawPriceBlock(rect); break;
        case 4: drawSideLabel(rect, QString::fromUtf8("买")); break;
        case 5: drawLevels(rect, false); break;
        case 6: drawTabCaption(rect); break;
        case 7: drawTabContent(rect); break;
        case 8: panel_.DrawNowRealTitle(rect); break;
        case 9: drawNowReal(rect); break;
        case 10: panel_.DrawL2BottomTab(rect); break;
        default: break;
        }
    }

    void drawNowRealTitle(const QRect& rect)
    {
        canvas_.fillRect(inner(rect), colorOf(panel_.TitleBkColor));
        painter_.selectFont(SmallFont, panel_.GetColor_HighLight());
        canvas_.drawText(rect, Qt::AlignCenter, QString::fromUtf8("主动逐单成交额统计"));
    }

private:
    // Moves only the left and top edges in by one pixel, so a background fill keeps what is drawn
    // on the cell's first row and column.
    static QRect inner(const QRect& rect) { return rectLTRB(rect.left() + 1, rect.top() + 1, rightOf(rect), bottomOf(rect)); }

    // Asks the panel for the colour on each call, so a changed colour takes effect at the next
    // drawing. Normal is handled by the default branch.
    TColor colorOf2(TL2Color color) const
    {
        switch (color) {
        case TL2Color::Up: return panel_.GetColor_PriceUp();
        case TL2Color::Down: return panel_.GetColor_PriceDown();
        case TL2Color::Same: return panel_.GetColor_PriceSame();
        case TL2Color::Volume2: return panel_.GetColor_Volume2();
        default: return panel_.GetColor_Normal();
        }
    }

    // Draws at the picture's own size, unscaled. A picture without content is skipped, so callers
    // need not test for one.
    void drawPicture(const QImage& picture, QPoint at)
    {
        if (hasPicture(picture))
            ZorControl::drawPicture(canvas_, QRect(at, picture.size()), picture, Magenta);
    }

    // --- Cells 1 and 4 ---

    void drawSideLabel(const QRect& rect, const QString& side)
    {
        painter_.selectFont(LabelFont, panel_.GetColor_Normal());
        // The two characters and a gap of one line form a block of 3 h, centred in the cell. With
        // a height of 100 and h = 14 the first starts at (100 - 42) / 2 = 29 and the second at
        // (100 + 14) / 2 = 57, two lines lower.
        const int h = painter_.textHeight();
        painter_.text(rect.left() + 4, rect.top() + (rect.height() - 3 * h) / 2, side);
        painter_.text(rect.left() + 4, rect.top() + (rect.height() + h) / 2, QString::fromUtf8("盘"));
    }

    // --- Cells 2 and 5: ten levels ---

    void drawLevels(const QRect& rect, bool sell)
    {
        canvas_.fillRect(inner(rect), colorOf(panel_.GetColor()));
        // Must be selected before levelRows is called, since the text height measured in this font
        // moves the rows of the buy cell.
        painter_.selectFont(LabelFont, panel_.GetColor_Normal());
        const TLevelRows rows = levelRows(rect.top(), bottomOf(rect), sell, painter_.textHeight());
        // Covers just the ten rows, not the whole cell; drawVol gets it as its area.
        const QRect working = rectLTRB(rect.left(), rows.top, rightOf(rect), rows.top + 10 * rows.pitch);
        const int rate = panel_.GetRate();
        const auto& prices = sell ? panel_.GetSaleTop10Price() : panel_.GetBuyTop10Price();
        const auto& volumes = sell ? panel_.GetSaleTop10Volum() : panel_.GetBuyTop10Volum();
        // The maximum runs over both sides, whichever one is being drawn. Cells 2 and 5 are drawn
        // by separate calls, and this gives drawVol the same scale in both, so equal volumes
        // compare equally. It stays 0 when there are no volumes.
        std::int64_t maxVol = 0;
        for (int i = 0; i < 10; ++i)
            for (const auto* side : {&panel_.GetSaleTop10Volum(), &panel_.GetBuyTop10Volum()})
                maxVol = std::max(maxVol, std::abs(classlib::roundToInt<std::int64_t>(TL1Vcl::valueAt(*side, i) / rate)));
        const double preClose = panel_.GetPreClose();
        for (int i = 0; i < 10; ++i) {
            // The sell side is drawn upside down: row 0 shows level 9 (⑩) and row 9 shows level 0
            // (①). The buy side starts with ① at its top.
            const int level = sell ? 9 - i : i;
            const int y = rows.top + i * rows.pitch;
            const double price = TL1Vcl::valueAt(prices, level);
            const double volume = TL1Vcl::valueAt(volumes, level);
            // Drawn before the row kind is looked at, so an empty level still shows its number.
            painter_.label(rect.left() + 3, y, circleNumber(level), panel_.GetColor_Normal());
            const TColor color = painter_.colorByPrice(preClose, price);
            switch (levelRowKind(price, volume)) {
            case TLevelRow::PriceAndVolume:
                painter_.drawNumber(price, rect.left() + 72, y, color, painter_.priceFormat());
                break;
            case TLevelRow::DashAndVolume:
                painter_.dash(rect.left() + 72, y, color);
                break;
            case TLevelRow::Empty:
                // Continues the for loop rather than just leaving the switch, so drawVol is
                // skipped for this row.
                continue;
            }
            painter_.drawVol(working, y, rate, maxVol, volume, price);
        }
    }

    // --- Cell 3: price block ---

    TPriceBlockInput priceBlockInput() const
    {
        // Collects all the panel values priceBlockRow needs, so that the choice of texts and
        // colours works without the panel.
        TPriceBlockInput in;
        for (int i = 0; i < 10; ++i) {
            // valueAt gives 0 for a missing entry, so all ten rows are filled even when the
            // panel's arrays are shorter.
            in.left[i] = TL1Vcl::valueAt(panel_.GetNowPriceAreaLeft(), i);
            in.right[i] = TL1Vcl::valueAt(panel_.GetNowPriceAreaRight(), i);
        }
        in.preClose = panel_.GetPreClose();
        in.deltaVol = panel_.GetDeltaVol();
        in.rate = panel_.GetRate();
        in.accuracy = panel_.GetAccuracy();
        in.fourDecimals = panel_.FourDecimals;
        in.threeDecimals = panel_.ThreeDecimals;
        in.isBStock = panel_.GetIsBStock();
        in.sellVolTrend = panel_.SellVolTrend;
        in.sellAvgTrend = panel_.SellAvgTrend;
        in.buyVolTrend = panel_.BuyVolTrend;
        in.buyAvgTrend = panel_.BuyAvgTrend;
        return in;
    }

    // Draws a value that ends at right, then its arrow, if any, at the left end of the drawn text.
    void drawValue(const TPriceBlockValue& value, int right, int y)
    {
        const TColor color = colorOf2(value.color);
        // Number and text drawing return where the text starts. The dash branch does not, so there
        // left keeps the right edge.
        int left = right;
        if (value.kind == TPriceBlockValue::Kind::Number) {
            left = painter_.drawNumber(value.value, right, y, color, value.format);
        } else if (value.dashFont) {
            painter_.dash(right, y, color);
        } else {
            painter_.selectFont(NumberFont, color);
            left = painter_.textRight(value.text, right, y);
        }
        // The arrow takes the up or down colour by its own direction, independent of the value's
        // colour. It sits two pixels lower than the text's top.
        if (value.arrow == 1 || value.arrow == 2)
            painter_.drawArrow(left, -1, value.arrow == 1, colorOf2(value.arrow == 1 ? TL2Color::Up : TL2Color::Down),
                               y + 2);
    }

    void drawPriceBlock(const QRect& rect)
    {
        const TPriceBlockInput input = priceBlockInput();
        // Twelve pixels are kept free above the rows, and the division drops the remainder. A cell
        // 200 high gives 188 / 10 = 18 per row and leaves 8 pixels at the bottom.
        const int pitch = (rect.height() - 12) / 10;
        for (int i = 0; i < 10; ++i) {
            const int y = rect.top() + 12 + i * pitch;
            const TPriceBlockRow row = priceBlockRow(input, i);
            painter_.label(rect.left() + 3, y, row.leftLabel, panel_.GetColor_Normal());
            painter_.label(rect.left() + 108, y, row.rightLabel, panel_.GetColor_Normal());
            // The left values end 3 pixels before the right captions, which start at 108; the
            // right values keep the same distance from the cell's edge.
            drawValue(row.left, rect.left() + 105, y);
            drawValue(row.right, rightOf(rect) - 3, y);
        }
    }

    // --- Cell 6: tab caption ---

    void drawTabCaption(const QRect& rect)
    {
        const int tab = panel_.GetTabIndex();
        canvas_.fillRect(inner(rect), colorOf(panel_.TitleBkColor));
        // All tabs but the statistics one have a single centred caption and are finished in this
        // branch.
        if (tab != TL1Vcl::L2StatisticsTab) {
            painter_.selectFont(SmallFont, panel_.GetColor_HighLight());
            canvas_.drawText(rect, Qt::AlignCenter, l2TabCaption(tab));
            if (tab == TL1Vcl::L2ShortLineTab) {
                const QImage& icon = panel_.GetShortLineOptIcon();
                // Set flush with the right edge by subtracting the icon's own width, so an icon of
                // another size needs no change here.
                drawPicture(icon, QPoint(rightOf(rect) - icon.width(), rect.top()));
            }
            return;
        }
        // The statistics strip covers the title colour with the panel background before the
        // highlight of the chosen mode goes on top.
        canvas_.fillRect(inner(rect), colorOf(panel_.GetColor_BackGd()));
        const int mode = panel_.GetBillReviewMode();
        const int l = rect.left(), t = rect.top(), r = rightOf(rect), b = bottomOf(rect);
        // Each highlight is a four-cornered shape with one slanted side. Mode 1 takes the right
        // part, its slant running from 118 at the top to 98 at the bottom; otherwise the left part
        // runs from 78 to 98. Both slants end at the same bottom point.
        const QPolygon highlight = mode == 1 ? QPolygon({{l + 118, t}, {r, t}, {r, b + 1}, {l + 98, b + 1}})
                                             : QPolygon({{l, t}, {l + 78, t}, {l + 98, b + 1}, {l, b + 1}});
        // The saved state confines the missing pen and the highlight brush to the polygon; the
        // captions after it need the canvas as it was.
        canvas_.save();
        canvas_.setPen(Qt::NoPen);
        canvas_.setBrush(colorOf(panel_.GetColor_HighlightBK()));
        canvas_.drawPolygon(highlight);
        canvas_.restore();
        drawModeCaption(0, rectLTRB(l + 22, t + 3, l + 69, b - 3), mode, rect);
        drawModeCaption(1, rectLTRB(l + 122, t + 3, l + 181, b - 3), mode, rect);
    }

    // The selected colour wins over the hover colour. The box gives the hover area and the text's
    // left edge, while the vertical centring uses the whole cell.
    void drawModeCaption(int captionMode, const QRect& box, int mode, const QRect& cell)
    {
        TColor color = panel_.GetColor_Normal();
        if (captionMode == mode)
            color = panel_.GetColor_SelectText();
        else if (panel_.IsMouseOver(box))
            color = panel_.GetColor_MouseOnTabFontColor();
        painter_.selectFont(SmallFont, color);
        painter_.text(box.left(), cell.top() + (cell.height() - painter_.textHeight()) / 2,
                      statisticsModeCaption(captionMode));
    }

    // --- Cell 7: tab content ---

    void drawTabContent(const QRect& rect)
    {
        canvas_.setBrush(Qt::NoBrush);
        const int tab = panel_.GetTabIndex();
        // Runs for every tab and before the height check, so the chart is also hidden when another
        // tab is chosen, when the panel has no data to show (NA), or when the cell has no room.
        if (TPricePanChart* pie = panel_.GetPieChart()) {
            pie->SetColor(panel_.GetColor_BackGd());
            pie->SetVisible(tab == TL1Vcl::L2StatisticsTab && !panel_.GetNA());
        }
        // A panel too short for its layout gives this cell a height of zero or less.
        if (rect.height() <= 0)
            return;
        switch (tab) {
        case TL1Vcl::L2TickTab:
            if (!panel_.GetDealL2Lists().empty())
                painter_.drawStockDeal(rect, panel_.GetMarketType(), panel_.GetDealL2Lists());
            break;
        case TL1Vcl::L2DetailTab: painter_.drawStockDetail(rect); break;
        // The stock and index tabs of the level-2 form, as GetStockTabIndex and GetIndexTabIndex
        // number them. The owner's callback draws them; without a callback the area stays as it
        // is.
        case 2:
        case 5:
            if (const TDrawRect& draw = panel_.GetOnDrawMinuteGraph())
                draw(rect);
            break;
        case TL1Vcl::L2BigOrderTab:
            if (!panel_.GetNA() && !panel_.GetDealL2LargeLists().empty()) {
                // A local copy, so the list being drawn keeps its length and content even if the
                // panel's own list changes meanwhile.
                const TUIDealL2ListDynArray copy = panel_.GetDealL2LargeLists();
                painter_.drawStockDeal(rect, panel_.GetMarketType(), copy);
            }
            break;
        case TL1Vcl::L2StatisticsTab:
            if (!panel_.GetNA())
                drawStatistics(rect);
            break;
        case TL1Vcl::L2FinanceTab: panel_.DrawAccount(rect); break;
        case TL1Vcl::L2ShortLineTab: drawShortLines(rect); break;
        case TL1Vcl::L2NotesTab: {
            const QRect area = rect.adjusted(4, 8, -4, -8);
            painter_.drawInfoArea(area, area.left(), panel_.GetInfoArea(), area.top() + 4);
            break;
        }
        default: break;
        }
    }

    // --- Statistics ---

    std::vector<double> loadPie(const QRect& rect, int mode)
    {
        // Mode 1 reads the second array, other modes the first. The result is in hundredths of the
        // stored integers and without sign: -2550 becomes 25.5. The chart path and the path
        // without a chart scale alike, so the callers need not know which one ran.
        const std::vector<int>& values = mode == 1 ? panel_.GetPieBillData2() : panel_.GetPieBillData();
        // Has to come before GetData below, which returns what this call puts into the chart.
        // Without a chart it does nothing.
        panel_.UpdatePieBillData(values);
        TPricePanChart* pie = panel_.GetPieChart();
        if (!pie) {
            // Always eight entries; those missing from values stay 0.
            std::vector<double> data(8);
            for (int i = 0; i < 8 && i < static_cast<int>(values.size()); ++i)
                data[i] = std::abs(values[i] / 100.0);
            return data;
        }
        pie->SetMargin(0, 12);
        pie->SetMargin(2, 12);
        pie->SetMargin(1, 12);
        // The height is taken from the cell's width, not its height, so the chart area is square:
        // a cell 200 wide gives 184 by 184.
        pie->SetBoundsRect(rectLTRB(rect.left() + 8, rect.top(), rightOf(rect) - 8, rect.top() + rect.width() - 16));
        // The canvas is set before Invalidate, so the chart already has this painter when it is
        // told to redraw.
        pie->SetCanvas(&canvas_);
        pie->Invalidate();
        return pie->GetData();
    }

    void drawStatistics(const QRect& rect)
    {
        const int mode = panel_.GetBillReviewMode();
        const std::vector<double> pie = loadPie(rect, mode);
        const int l = rect.left(), r = rightOf(rect);
        // Lies 8 pixels below the chart's square. For a cell 200 wide the chart ends at top + 184
        // and this line is at top + 192. Everything below is placed relative to it.
        const int y0 = rect.top() + rect.width() - 8;
        canvas_.setPen(colorOf(panel_.GetColor_Border()));
        canvas_.drawLine(l, y0, r, y0);
        // Runs down to the panel's full height rather than to the end of the cell.
        canvas_.drawLine(l + 19, y0, l + 19, panel_.height());
        canvas_.drawLine(l, y0 + 92, r, y0 + 92);
        painter_.label(l + 4, y0 - 16, statisticsTitle(mode), panel_.GetColor_Normal());
        painter_.selectFont(SmallFont, panel_.GetColor_Normal());
        // The box is only 19 pixels wide, and wrapping at any character turns the caption into a
        // vertical column.
        canvas_.drawText(rectLTRB(l + 6, y0 + 6, l + 25, y0 + 96), Qt::TextWrapAnywhere,
                         statisticsSideCaption(mode, true));
        canvas_.drawText(rectLTRB(l + 6, y0 + 96, l + 25, y0 + 186), Qt::TextWrapAnywhere,
                         statisticsSideCaption(mode, false));
        // Taken from the scaled pie values, so these totals are in the same unit as the amounts in
        // the rows.
        const TPieTotals totals = pieTotals(pie);
        if (mode == 1) {
            painter_.text(l + 28, y0 + 2, orderCountText(panel_.BuyOrderCount, totals.buy));
            painter_.text(l + 28, y0 + 95, orderCountText(panel_.SellOrderCount, totals.sell));
        }
        // Selected here so that the width of 均价 in the next line is measured in the label font.
        painter_.selectFont(LabelFont, panel_.GetColor_Normal());
        const int amountRight = l + painter_.textWidth(QString::fromUtf8("均价")) + 93;
        const TPricePanChart* chart = panel_.GetPieChart();
        for (int i = 0; i < 8; ++i) {
            // Entries 0 .. 3 are the buy rows and 4 .. 7 the sell rows, which the extra 22 pixels
            // push past the dividing line at y0 + 92. Entry 3 is at y0 + 70 and entry 4 at y0 + 16
            // + 72 + 22 = y0 + 110.
            const int y = y0 + 16 + 18 * i + (i >= 4 ? 22 : 0);
            // Without a chart all eight squares share the spare colour.
            const TColor section = chart ? chart->GetSectionColor(i) : TPricePanChartBase::SpareSectionColor;
            canvas_.fillRect(rectLTRB(l + 28, y, l + 42, y + 14), colorOf(section));
            painter_.label(l + 44, y, statisticsLegendLabel(i), panel_.GetColor_Normal());
            painter_.selectFont(NumberFont, panel_.GetColor_Volume2());
            painter_.textRight(amountText(pieEntry(pie, i)), amountRight, y);
            painter_.drawNumber(pieShare(pie, i, mode), r - 3, y, panel_.GetColor_Volume2(),
                                {.accuracy = panel_.GetAccuracy(), .isPercent = true});
        }
    }

    // --- Short-line list ---

    void drawShortLines(const QRect& rect)
    {
        // A height of 0 or less would keep y from moving down the list, so the check below refuses
        // it.
        const int h = panel_.GetShortLineRowHeight();
        int y = rect.top() + 8;
        if (y >= bottomOf(rect) || h <= 0)
            return;
        const TUIBillShortLineDynArray& lines = panel_.GetShortLineList();
        int top = panel_.GetShortLineTop();
        const TShortLineView view = shortLineView(rect.top(), bottomOf(rect), h, static_cast<int>(lines.size()),
                                                  panel_.GetTabIndex() == TL1Vcl::L2ShortLineTab, top);
        // shortLineView may have changed top; storing it back keeps the panel's scroll position
        // equal to what is drawn.
        panel_.SetShortLineTop(top);
        for (int i = view.first; i < static_cast<int>(lines.size()); ++i) {
            // Drawn before the test for the bottom edge, so a row that is only partly visible
            // still appears, and then the loop ends.
            drawShortLine(rect, lines[i], y, h);
            if (y + h > bottomOf(rect))
                break;
            y += h;
        }
        // Comes after the rows, so the triangles lie on top of any text beneath them.
        if (view.scrolls) {
            drawPicture(panel_.GetUpTriangle(), panel_.GetShortLineUpRect().topLeft());
            drawPicture(panel_.GetDownTriangle(), panel_.GetShortLineDownRect().topLeft());
        }
    }

    void drawShortLine(const QRect& rect, const TUIBillShortLine& line, int y, int h)
    {
        TColor text = panel_.GetColor_Normal();
        // The marked record is recognised by code name and time, not by its index, so the mark
        // stays on it when new records shift the list. Records equal in both are all marked.
        if (line.CodeName == panel_.GetCheckedCodeName() && line.Moment == panel_.GetDrawTime()) {
            canvas_.fillRect(rectLTRB(rect.left(), y - 2, rightOf(rect), y + h - 3),
                             colorOf(panel_.GetColor_SelectRowBgColor()));
            text = panel_.GetColor_SelTxtColor();
        }
        // Only the time and the name take the selection's text colour; the kind and the volume
        // below keep their own colours on a marked row.
        painter_.selectFont(SmallFont, text);
        painter_.text(rect.left() + 3, y, shortLineTimeText(line.Moment));
        painter_.text(rect.left() + 39, y, line.CodeName);
        painter_.selectFont(SmallFont, colorOf2(shortLineKindColor(line.Kind)));
        painter_.text(rect.left() + 93, y, shortLineKindCaption(line.Kind));
        painter_.selectFont(SmallFont, panel_.GetColor_Volume2());
        // Dividing by 100.0 rather than 100 keeps the fraction: 2550 gives 25.5.
        painter_.textRight(amountText(line.Volume / 100.0), rightOf(rect) - 13, y - 1);
    }

    // --- Cell 9: order flow ---

    void drawNowReal(const QRect& rect)
    {
        const TNowRealAxis axis = nowRealAxis(rect.top(), bottomOf(rect));
        const int m = axis.mid, s = axis.step;
        const int l = rect.left(), r = rightOf(rect);
        // Buy and sell values share one maximum, so bars above and below the midline are
        // comparable. Values that are not finite are passed over, as a single infinite one would
        // shrink all other bars to nothing.
        double largest = 0;
        for (int i = 0; i < NowRealCount; ++i) {
            const double v = TL1Vcl::valueAt(panel_.GetNowReal(), i);
            if (std::isfinite(v))
                largest = std::max(largest, std::abs(v));
        }
        canvas_.setPen(colorOf(panel_.GetColor_Border()));
        canvas_.drawLine(l, m, r, m);
        canvas_.setPen(colorOf(panel_.GetColor_GridLineHfsbotmcol()));
        // Two lines above the midline and three below it. With m = 300 and s = 20 they are at 280,
        // 260, 320, 340 and 360.
        for (int k : {-1, -2, 1, 2, 3})
            canvas_.drawLine(l, m + k * s, r, m + k * s);
        // The axis and grid are already drawn here, so a chart without values still shows them,
        // but no captions or bars.
        if (largest < 0.001)
            return;
        for (int i = 0; i < NowRealCount; ++i) {
            // Entries 0 .. 3 are buys and 4 .. 7 sells of the same four columns: entries 1 and 5
            // both belong to column 1.
            const int column = i % 4;
            canvas_.save();
            // Puts the origin at the column's left edge on the midline, so negative y is up.
            // Column 2 starts at l + 106 + 5. The save and restore around it keep the shifts from
            // adding up.
            canvas_.translate(l + NowRealColumnWidth * column + 5, m);
            drawNowRealColumn(i, column, largest, s, m - rect.top());
            canvas_.restore();
        }
    }

    void drawNowRealColumn(int i, int column, double largest, int s, int halfHeight)
    {
        const bool sell = i >= 4;
        // The triangle and caption belong to the column, so only its buy entry draws them;
        // otherwise the sell entry would draw them again.
        if (!sell) {
            const QImage& triangle = panel_.GetNowRealTriangle();
            const int y = halfHeight + 1;
            if (hasPicture(triangle)) {
                // Held to 8 pixels, because the caption starts 8 pixels below the triangle's top.
                const int height = std::min(triangle.height(), 8);
                ZorControl::drawPicture(canvas_, QRect((NowRealColumnWidth - triangle.width()) / 2, y, triangle.width(), height),
                                        triangle, Magenta);
            }
            painter_.selectFont(SmallFont, panel_.GetColor_Normal());
            const QString caption = nowRealColumnCaption(column);
            painter_.text((NowRealColumnWidth - painter_.textWidth(caption)) / 2, y + 8, caption);
        }
        const double value = TL1Vcl::valueAt(panel_.GetNowReal(), i);
        const int length = nowRealBarLength(value, largest, s);
        // No bar means no value text either; the caption above has been drawn by then.
        if (length <= 0)
            return;
        painter_.selectFont(SmallFont, sell ? panel_.GetColor_PriceDown() : panel_.GetColor_PriceUp());
        // Measured after the font is selected, like the widths the callback below returns.
        const int textHeight = painter_.textHeight();
        const TNowRealLabel label =
            nowRealValueLabel(value, sell, [this](const QString& text) { return painter_.textWidth(text); });
        // Leaves 5 pixels between bar and text on both sides. With a length of 20 and a text 12
        // high, a sell text starts at 25 and a buy text at -37, ending at -25.
        painter_.text(label.left, sell ? length + 5 : -(textHeight + length + 5), label.text);
        const QImage& bar = panel_.GetNowRealBar();
        if (hasPicture(bar)) {
            // The picture holds two bars side by side, the left half for buys and the right half
            // for sells. For an odd width the last pixel column is unused.
            const int half = bar.width() / 2;
            const QRect source(sell ? half : 0, 0, half, bar.height());
            // Centres the 15 pixel bar in the column, as 19 + 15 + 19 = 53, and stretches it to
            // the length. Buy bars end just above the midline and sell bars start one pixel below
            // it, so the line itself stays visible.
            const QRect target = sell ? QRect(19, 1, 15, length) : QRect(19, -length, 15, length);
            canvas_.drawImage(target, bar, source);
        }
    }

    TL1Vcl& panel_;
    QPainter& canvas_;
    TL1Painter painter_;
};

}  // namespace

// A fresh painter for each cell, so no selected font or other painter state is carried from one
// call to the next.
void TL2Cells::Draw(TL1Vcl& panel, int index, QPainter& canvas)
{
    TL2CellPainter(panel, canvas).draw(index);
}

void TL2Cells::DrawNowRealTitle(TL1Vcl& panel, const QRect& rect, QPainter& canvas)
{
    TL2CellPainter(panel, canvas).drawNowRealTitle(rect);
}

}  // namespace ZorControl
