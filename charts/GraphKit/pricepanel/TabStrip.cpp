/*
 * Paints the two tab strips and the level-2 title row of a price panel and supplies their texts. A
 * strip is painted in layers: the panel colour, the highlight behind the selected tab, then
 * captions and separators on top. The slot geometry comes from TTabSlots, so the picture agrees
 * with its hit test. The title row shows the selected tab's title, or for the distribution tab two
 * views whose caption rectangles also serve hovering.
 */
#include "GraphKit/pricepanel/TabStrip.h"

#include "GraphKit/drawing/Canvas.h"
#include "GraphKit/gridbase/SGridExBase.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/pricepanel/TabSlots.h"

#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/l1cells/PanelCaptions.h"
#include "ZorControl/quote/panel/PanCell.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <array>

namespace GraphKit {

namespace {

using ZorControl::bottomOf;
using ZorControl::rectLTRB;
using ZorControl::rightOf;

constexpr std::array<const char*, L2TabCount> L2TabLetters{"笔", "细", "势", "单", "统", "盘", "财", "注"};
constexpr std::array<const char*, L2TabCount> L2TabTitles{"逐 笔 成 交", "成 交 明 细", "分 时 走 势", "成 交 大 单",
                                                         "成 交 分 布", "大 盘 走 势", "财 务 指 标", " 说    明 "};
constexpr int L2TitleFontSize = 11;
// The distribution views' split: the by-deal side ends 78 pixels in at the top and 97 at the bottom,
// the by-order side starts 118 in at the top.
constexpr int TitleDealTopEnd = 78;
constexpr int TitleSplitBottom = 97;
constexpr int TitleOrderTopStart = 118;

template <std::size_t N>
QString CaptionAt(const std::array<const char*, N>& captions, int i)
{
    // The array's own length bounds the index, so -1 for no selection gives an empty string.
    return i >= 0 && i < static_cast<int>(N) ? QString::fromUtf8(captions[i]) : QString();
}

template <std::size_t N>
QStringList CaptionList(const std::array<const char*, N>& captions)
{
    QStringList list;
    for (const char* caption : captions)
        list << QString::fromUtf8(caption);
    return list;
}

bool IsTab(int tab, int count) { return tab >= 0 && tab < count; }

bool Hovers(const TTabStripState& state, const QRect& rect) { return state.hover && rect.contains(*state.hover); }

}  // namespace

QStringList L1TabCaptions(bool shortSet)
{
    return shortSet ? CaptionList(ZorControl::DEAL_TAB_CAPTION3) : CaptionList(ZorControl::DEAL_TAB_CAPTION5);
}

QString L2TabLetter(int tab) { return CaptionAt(L2TabLetters, tab); }

QString L2TabTitle(int tab) { return CaptionAt(L2TabTitles, tab); }

TTabStripPainter::TTabStripPainter(QPainter& canvas, const TPanelColors& colors, ZorControl::TColor panelColor)
    : canvas_(canvas), colors_(colors), panelColor_(panelColor)
{
}

void TTabStripPainter::DrawL1(const QRect& strip, const QStringList& captions, const TTabStripState& state)
{
    const TTabSlots tabs = L1TabSlots(strip, static_cast<int>(captions.size()));
    const int slot = tabs.SlotWidth();
    const int tab = state.selected;
    ClearStrip(strip);
    int selectedEdge = strip.left();
    if (IsTab(tab, tabs.Count())) {
        // After the first tab the highlight starts 3 pixels into the slot, where the previous
        // tab's separator falls. With strip left 0, 5 tabs in 200 pixels get slots of 41, so tab 1
        // is lit from 44 to 81.
        const int left = tab == 0 ? strip.left() + 1 : strip.left() + slot * tab + 3;
        selectedEdge = strip.left() + slot * (tab + 1) - 1;
        FillRect(canvas_, rectLTRB(left, strip.top(), selectedEdge, bottomOf(strip)), colors_.HighlightBK);
        // The slots together are wider than the strip, so the last edge is pulled back: with 5
        // slots of 41 from 204 to 200.
        if (tab == tabs.Count() - 1)
            selectedEdge -= 4;
    } else {
        // Without a selected tab the strip takes Backgd over the panel colour, and the separator
        // below falls on its left edge.
        FillRect(canvas_, strip, colors_.Backgd);
    }
    Separator(selectedEdge, strip.top(), bottomOf(strip));
    for (int i = 0; i < captions.size(); ++i) {
        const QRect caption = tabs.CaptionRect(i);
        TSGridExBase::SetCanvasMiniCaptionFont(canvas_, CaptionColor(tabs, i, state));
        canvas_.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, captions[i]);
        // The selected tab's right border is already drawn at selectedEdge.
        if (i != tab)
            Separator(rightOf(caption) + 3, strip.top(), bottomOf(strip) + 1);
    }
}

void TTabStripPainter::DrawL2(const QRect& strip, const TPanelForm& form, const TTabStripState& state)
{
    const TTabSlots tabs = L2TabSlots(strip, form);
    const int slot = tabs.SlotWidth();
    const int tab = state.selected;
    ClearStrip(strip);
    if (IsTab(tab, L2TabCount)) {
        // Level-2 captions end 6 pixels before their slot does, so the separators fall inside the
        // slot and the highlight starts 2 pixels ahead of it. With slots of 30 and strip left 0,
        // tab 2 is lit from 58 and its edge lies at 85.
        const int left = tab == 0 ? strip.left() + 1 : strip.left() + slot * tab - 2;
        int selectedEdge = strip.left() + slot * (tab + 1) - 5;
        FillRect(canvas_, rectLTRB(left, strip.top(), selectedEdge + 1, bottomOf(strip)), colors_.HighlightBK);
        if (tab == L2TabCount - 1)
            --selectedEdge;
        Separator(selectedEdge, strip.top(), bottomOf(strip));
    }
    for (int i = 0; i < L2TabCount; ++i) {
        const QRect caption = tabs.CaptionRect(i);
        TSGridExBase::SetCanvasMiniCaptionFont(canvas_, CaptionColor(tabs, i, state));
        ZorControl::textOut(canvas_, caption.left() + (i == 0 ? 1 : 0), caption.top(), L2TabLetter(i));
        // A slot of 10 pixels or less leaves the caption rectangle no width; the letter is still
        // drawn, but without a separator.
        if (caption.width() > 0)
            Separator(rightOf(caption) + 3, strip.top(), bottomOf(strip) + form.l2SeparatorBelowBottom);
    }
}

void TTabStripPainter::ClearStrip(const QRect& strip)
{
    FillRect(canvas_, rectLTRB(strip.left() + 1, strip.top(), rightOf(strip) - 1, bottomOf(strip) - 1), panelColor_);
}

// Selection wins over hovering. The hover test uses the caption rectangle, which is narrower than
// the slot a click is tested against.
ZorControl::TColor TTabStripPainter::CaptionColor(const TTabSlots& tabs, int tab, const TTabStripState& state) const
{
    if (tab == state.selected)
        return colors_.SelectText;
    return Hovers(state, tabs.CaptionRect(tab)) ? colors_.Highlight : colors_.Normal;
}

// A border line at x from top down to, not including, bottomEdge.
void TTabStripPainter::Separator(int x, int top, int bottomEdge) { VertLine(canvas_, x, top, bottomEdge, colors_.Border); }

TL2TabTitlePainter::TL2TabTitlePainter(QPainter& canvas, const TPanelColors& colors, ZorControl::TColor panelColor)
    : canvas_(canvas), colors_(colors), panelColor_(panelColor)
{
}

void TL2TabTitlePainter::Draw(const QRect& title, const TTabStripState& state, bool orderView)
{
    FillRect(canvas_, rectLTRB(title.left() + 1, title.top(), rightOf(title), bottomOf(title) - 1), panelColor_);
    // The distribution tab has no single title, so it branches off first; with no tab selected the
    // row stays a plain band in the panel colour.
    if (state.selected == L2DistributionTab) {
        DrawViews(title, state, orderView);
        return;
    }
    if (!IsTab(state.selected, L2TabCount))
        return;
    TSGridExBase::SetCanvasCaptionFont(canvas_, L2TitleFontSize, colors_.TitleText);
    QFont bold = canvas_.font();
    bold.setBold(true);
    canvas_.setFont(bold);
    ZorControl::textOut(canvas_, title.left() + 46, title.top() + 3, L2TabTitle(state.selected));
}

void TL2TabTitlePainter::DrawViews(const QRect& title, const TTabStripState& state, bool orderView)
{
    const int left = title.left();
    const int top = title.top();
    const int right = rightOf(title);
    const int bottom = bottomOf(title);
    // The active side is a trapezoid with a slanted inner edge. The two shapes share the point 97
    // at the bottom and leave a gap from 78 to 118 at the top.
    const QPolygon active = orderView
        ? QPolygon({{left + TitleOrderTopStart, top}, {right, top}, {right, bottom}, {left + TitleSplitBottom, bottom}})
        : QPolygon({{left, top}, {left + TitleDealTopEnd, top}, {left + TitleSplitBottom, bottom}, {left, bottom}});
    // Saved so that the missing pen and the solid brush do not outlast the polygon.
    canvas_.save();
    canvas_.setPen(Qt::NoPen);
    canvas_.setBrush(ZorControl::colorOf(colors_.HighlightBK));
    canvas_.drawPolygon(active);
    canvas_.restore();

    const struct {
        QRect caption;
        const char* text;
        bool active;
    } views[] = {{DealViewCaptionRect(title), "逐笔", !orderView}, {OrderViewCaptionRect(title), "逐单", orderView}};
    for (const auto& view : views) {
        const ZorControl::TColor color = view.active              ? colors_.SelectText
                                         : Hovers(state, view.caption) ? colors_.Highlight
                                                                       : colors_.Normal;
        TSGridExBase::SetCanvasMiniCaptionFont(canvas_, color);
        ZorControl::textOut(canvas_, view.caption.left(), view.caption.top(), QString::fromUtf8(view.text));
    }
}

QRect DealViewCaptionRect(const QRect& title)
{
    return rectLTRB(title.left() + 32, title.top() + 3, title.left() + 64, bottomOf(title) - 3);
}

QRect OrderViewCaptionRect(const QRect& title)
{
    return rectLTRB(title.left() + 132, title.top() + 3, title.left() + 164, bottomOf(title) - 3);
}

// The slant is not followed: at whatever height, 77 pixels in means by deal and 78 by order. The
// captions, at 32 to 64 and 132 to 164, lie on either side of that limit.
bool OrderViewAt(const QRect& title, int x) { return x >= title.left() + TitleDealTopEnd; }

}  // namespace GraphKit
