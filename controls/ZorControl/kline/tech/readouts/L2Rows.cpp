/*
 * Connects the indicator pane to the shared row builder: RowPane copies colours, positions and
 * flags from TTechPaneData into a TL2RowPane, and L2TitleRow builds the row from it in the pane's
 * fixed style. The same geometry gives the rectangles of the info links, so changes to row
 * positions or to the link text's inset must keep the two in step. The notice shown in place of
 * values is worked out here too, and is used both inside a row and alone through
 * CheckDrawL2IndexNA. The drawing functions set or take over the canvas font first, because
 * measuring depends on it.
 */
#include "ZorControl/kline/tech/readouts/detail/L2Rows.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "ZorControl/kline/tech/readouts/detail/ValueReadouts.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl::TechReadouts {

namespace {

constexpr int kInfoLinkHeight = 14;

bool IsABShare(const TTechPaneData& pane)
{
    return pane.IsAStock() || pane.IsBStock();
}

// Where the lower half begins in layout 1; its row starts a pixel above, its link two below.
int LowerHalfTop(const TTechPaneData& pane)
{
    const TPixelRect& r = pane.PaneRect;
    // The title height is taken off before halving, and 2.0 keeps the half pixel for RoundReal.
    // With Top 100, Bottom 300 and a title of 20 the half begins at 190, which puts the row at 189
    // and its link at 192.
    return r.Top + RoundReal((r.Bottom - r.Top - pane.TechTitleHeight) / 2.0);
}

// The pane's rows: the info link, holding bands 11 high, "60" underlined, lines
// 1-3 of DD against the bar before, "DDZ" before its value; GraphKit's K-line
// graph writes them otherwise (klinegraph/L2PartTitles.cpp).
const TL2RowStyle kPaneRowStyle{};

// The result points into the pane and its NotAvailable callback holds pane and measure by
// reference, so it may be used only while both are alive; L2TitleRow uses it up within one
// expression.
TL2RowPane RowPane(const TTechPaneData& pane, const TMeasure& measure)
{
    TL2RowPane row;
    row.TechModuleType = pane.TechModuleType;
    row.Left = pane.L0();
    row.Right = pane.PaneRect.Right;
    row.PartTops = {pane.TechTopOfPart3(0), pane.TechTopOfPart3(1), pane.TechTopOfPart3(2)};
    row.LowerHalfRow = LowerHalfTop(pane) - 1;
    // The row follows the cursor; CursorBar falls back to the last visible bar when the cursor
    // lies before the view.
    row.Bar = CursorBar(pane);
    row.Lines = &pane.TechValue;
    row.Level2 = pane.IsNOWL2;
    row.ShareApplies = IsABShare(pane);
    row.Day = pane.Period == hpDay;
    row.Arrows = pane.IsNOWL2;
    row.Normal = pane.Color_Normal;
    row.PriceSame = pane.Color_PriceSame;
    row.PriceUp = pane.Color_PriceUp;
    row.PriceDown = pane.Color_PriceDown;
    row.MA = {pane.Color_MA0, pane.Color_MA1, pane.Color_MA2};
    row.TechLabel = pane.Color_TechLabel;
    row.NotAvailable = [&pane, &measure](int y, const QString& label) {
        return L2IndexNARun(pane, y, label, measure);
    };
    return row;
}

}  // namespace

// An empty text means that nothing stands in the way of the values. Otherwise the order of the
// tests picks the reason: missing level-2 data or a security that is neither A nor B share gives
// the "individual stocks only" text, and what remains gives the "day bars only" text.
QString L2IndexNAText(const TTechPaneData& pane, const QString& label)
{
    if (pane.Level2Applies())
        return {};
    if (!pane.IsNOWL2 || !IsABShare(pane))
        return label + QStringLiteral("技术指标只适用于个股分析");
    return label + QStringLiteral("技术指标仅适用于日线周期");
}

std::optional<TTextRun> L2IndexNARun(const TTechPaneData& pane, int y, const QString& label, const TMeasure& measure)
{
    const QString text = L2IndexNAText(pane, label);
    if (text.isEmpty())
        return std::nullopt;
    const TPixelRect& r = pane.PaneRect;
    // The start is held at the pane's left edge or right of it, however long the text is.
    const int x = std::max(r.Left, (r.Right - r.Left - measure(text)) / 2);
    return TTextRun{QPoint(x, y), text, pane.Color_Normal};
}

std::optional<TL2TitleRow> L2TitleRow(const TTechPaneData& pane, const QString& name, const TMeasure& measure)
{
    return BuildL2TitleRow(RowPane(pane, measure), kPaneRowStyle, name, measure);
}

// One link per part, from top to bottom, with the part's name for the receiver. The measure must
// use the rows' font, or the rectangles drift away from the drawn link text.
std::vector<TInfoLink> InfoLinks(const TTechPaneData& pane, const TMeasure& measure)
{
    const int right = pane.PaneRect.Right - 2;
    const int left = pane.PaneRect.Right - measure(L2InfoLinkText()) - L2InfoLinkInset;
    const auto link = [&](int top, const char* name) {
        // A QRect built from two points includes both corners, hence the two -1 terms: the
        // rectangle is 14 high and ends 2 pixels right of the text.
        return TInfoLink{QRect(QPoint(left, top), QPoint(right - 1, top + kInfoLinkHeight - 1)),
                         QString::fromLatin1(name)};
    };
    const int top = pane.PaneRect.Top;
    if (pane.TechModuleType == TechLayoutMajorRetail)
        return {link(top, "mainhold"), link(LowerHalfTop(pane) + 2, "retailLine")};
    if (pane.TechModuleType == TechLayoutDDXYZ)
        return {link(top, "DDX"), link(pane.TechTopOfPart3(1) + 1, "DDY"), link(pane.TechTopOfPart3(2) + 1, "DDZ")};
    return {};
}

void DrawDDXYZValueAtPos(QPainter& canvas, const TTechPaneData& pane, const QString& name)
{
    // The font is set before PainterMeasure is used, since the row's widths are measured with the
    // canvas's current font.
    SelectRunFont(canvas, QStringLiteral("宋体"), 9);
    const auto row = L2TitleRow(pane, name, PainterMeasure(canvas));
    if (!row)
        return;
    // The band is filled before the texts, otherwise it would cover them.
    canvas.fillRect(row->Band, colorOf(pane.Color));
    PaintRuns(canvas, row->Runs);
}

// Returns true when there is no notice, so the caller can go on to the values. No font is selected
// here; the text is measured and painted in the font the canvas already has.
bool CheckDrawL2IndexNA(QPainter& canvas, const TTechPaneData& pane, int y, const QString& label)
{
    const auto run = L2IndexNARun(pane, y, label, PainterMeasure(canvas));
    if (run)
        PaintRuns(canvas, std::span(&*run, 1));
    return !run;
}

}  // namespace ZorControl::TechReadouts
