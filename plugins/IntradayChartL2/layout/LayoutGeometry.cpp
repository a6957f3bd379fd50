/*
 * Turns the sizes and visibilities of the window's parts into new bounds and visibilities, without
 * touching a widget. A pass first settles which lower grids stay, then follows either the level-2
 * or the level-1 arrangement, and last derives the marks that depend on the outcome. Except in the
 * two-chart K-line layout, space is taken from the bottom upwards and the intraday chart gets what
 * is left. An empty member of the result leaves that part as it is, so the steps ask the result
 * for visibility first and the input second.
 */
#include "IntradayChartL2/layout/LayoutGeometry.h"

#include <cstdlib>

namespace IntradayChartL2 {

namespace {

constexpr int L2BotHeight = 184;
// The intraday tab strip hangs this far left of the composite strip.
constexpr int TechTabsOverhang = 12;
// Above this chart height the indicator pane keeps a fixed height, else a share.
constexpr int FixedReserveFrom = 350;
constexpr int BigTechReserve = 210;
constexpr int SmallTechReserve = 110;

// One pass, run once: it keeps a reference to the input, which must outlive it, and fills the
// result step by step.
class TLayoutPass {
public:
    explicit TLayoutPass(const TLayoutInput& input) : in_(input) {}

    TLayoutResult Run()
    {
        // Has to come first: both arrangements ask which lower grids will be visible, and that is
        // decided here.
        decideLowerGrids();
        const int aboveInfo = in_.Panel1.height() - in_.InfoHeight;
        if (in_.L2Vcl1.Visible)
            layOutLevel2(aboveInfo);
        else
            layOutLevel1(aboveInfo);
        // Judges the new bounds and visibilities, so it has to follow the layout.
        markPanelShown();
        out_.ChangKLineType = in_.KLinePageShown && !in_.MultKLine;
        return out_;
    }

private:
    static bool visibleAfter(const TPartPlacement& placed, const TPartSize& before)
    {
        return placed.Visible.value_or(before.Visible);
    }
    bool l2BotVisible() const { return visibleAfter(out_.FStringgridL2Bot, in_.FStringgridL2Bot); }
    bool industIdxVisible() const { return visibleAfter(out_.FSGridIndustIdx, in_.FSGridIndustIdx); }
    bool anyTabsVisible() const { return in_.FCompositeTabs.Visible || in_.FTechIndexTabs.Visible; }
    int tabsHeight() const { return in_.FCompositeTabs.Height; }

    // Settles visibility only; bounds follow later. A grid that a branch does not mention keeps
    // its state: the level-2 case leaves FStringgridL2Bot as it was, the index case leaves the
    // industry grids. The first case leaves the dock button alone as well.
    void decideLowerGrids()
    {
        const bool shOrSz = in_.Market != TCodeMarket::Other;
        if (!shOrSz || in_.MultKLine) {
            out_.FStringgridL2Bot.Visible = false;
            hideIndustryGrids();
        } else if (in_.L2Vcl1.Visible) {
            hideIndustryGrids();
            out_.ShowIndexDock = true;
        } else if (in_.IsIndex) {
            out_.FStringgridL2Bot.Visible = false;
            out_.ShowIndexDock = true;
        } else {
            out_.FStringgridL2Bot.Visible = false;
            hideIndustryGrids();
            out_.ShowIndexDock = false;
        }
    }

    void hideIndustryGrids()
    {
        out_.FSGridIndustIdx.Visible = false;
        out_.FSGridIndustBid.Visible = false;
    }

    void layOutLevel2(int aboveInfo)
    {
        const int panelWidth = in_.L2Vcl1.Width;
        const QRect l2(in_.Panel1.width() - panelWidth, 0, panelWidth, in_.Panel1.height());
        out_.L2Vcl1.Bounds = l2;
        const int w = in_.Panel1.width() - panelWidth;

        // With aboveInfo at 600 and strips 24 high, a visible lower grid starts at 416 and the
        // strips at 392; without the grid the strips start at 576.
        int tabsTop = aboveInfo - tabsHeight();
        if (l2BotVisible()) {
            out_.FStringgridL2Bot.Bounds = QRect(0, aboveInfo - L2BotHeight, w, L2BotHeight);
            tabsTop = aboveInfo - L2BotHeight - tabsHeight();
        }
        placeTabs(tabsTop, w);

        // The strips are positioned even while hidden, but they cost the chart height only if one
        // of them is visible. With the lower grid shown, the chart is then 392 high, otherwise
        // 416.
        const int h = aboveInfo - (l2BotVisible() ? L2BotHeight : 0) - (anyTabsVisible() ? tabsHeight() : 0);
        out_.MinuteVcl1.Bounds = QRect(0, 0, w, h);
        out_.FScopeAggrRect = scopeAggrRect(l2);
        divideKLine(QSize(w, h));
        placeInfoStrip(w);
    }

    // Below the quote cell of the level-2 panel down to one pixel under the
    // panel, moved left as far as needed to stay on the screen.
    QRect scopeAggrRect(const QRect& l2) const
    {
        const int left = l2.left() + in_.L2QuoteCellLeft;
        const int top = l2.top() + in_.L2TitleCellHeight - 1;
        const int width = std::abs(in_.L2QuoteCellWidth);
        const int bottom = l2.top() + l2.height() + 1;
        // A left edge of 1200 and a width of 200 on a screen 1366 wide give an excess of 34, so
        // the area starts at 1166 with its width unchanged.
        const int excess = left + width - in_.ScreenWidth;
        return QRect(excess > 0 ? left - excess : left, top, width, bottom - top);
    }

    void layOutLevel1(int aboveInfo)
    {
        const int w = in_.Panel1.width() - in_.L1VclLOne.Width;
        if (in_.MultKLine)
            layOutMultKLine(w);
        else
            layOutSingleKLine(aboveInfo, w);
        placeInfoStrip(w);
    }

    void layOutMultKLine(int w)
    {
        // Charts and price panels share the same half, which keeps each pair aligned. The division
        // rounds down: 601 gives two halves of 300.
        const int half = in_.Panel1.height() / 2;
        const int panelWidth = in_.L1VclLOne.Width;
        const int panelLeft = in_.Panel1.width() - panelWidth;
        out_.L1VclLOne.Bounds = QRect(panelLeft, 0, panelWidth, half);
        out_.L1VclLTwo.Bounds = QRect(panelLeft, half, panelWidth, half);
        out_.KLineOne.Bounds = QRect(0, 0, w, half);
        out_.KLineTwo.Bounds = QRect(0, half, w, half);
        if (in_.TechVcl1.Visible)
            out_.TechVcl1.Visible = false;
        if (!in_.L1VclLTwo.Visible)
            out_.L1VclLTwo.Visible = true;
    }

    // bottom is the lower edge of the free space and moves up as parts are placed. From 600, an
    // industry grid 100 high starts at 500 and strips 24 high at 476, which is then the chart's
    // height.
    void layOutSingleKLine(int bottom, int w)
    {
        if (industIdxVisible()) {
            const int gridHeight = in_.FSGridIndustIdx.Height;
            const int bidWidth = in_.FSGridIndustBid.Width;
            const QRect idx(0, bottom - gridHeight, w - bidWidth, gridHeight);
            out_.FSGridIndustIdx.Bounds = idx;
            // left plus width is used because QRect::right() is one less than that. The added 1
            // leaves a gap of one pixel: beside a grid 600 wide the second one starts at 601.
            out_.FSGridIndustBid.Bounds = QRect(idx.left() + idx.width() + 1, idx.top(), bidWidth, gridHeight);
            bottom -= gridHeight;
        }
        if (anyTabsVisible()) {
            placeTabs(bottom - tabsHeight(), w);
            bottom -= tabsHeight();
        }
        out_.MinuteVcl1.Bounds = QRect(0, 0, w, bottom);
        divideKLine(QSize(w, bottom));
        const int panelWidth = in_.L1VclLOne.Width;
        out_.L1VclLOne.Bounds = QRect(in_.Panel1.width() - panelWidth, 0, panelWidth, in_.Panel1.height());
    }

    void placeTabs(int top, int w)
    {
        out_.FCompositeTabs.Bounds = QRect(0, top, w, tabsHeight());
        // The extra width makes up for the negative left, so both strips end at w.
        out_.FTechIndexTabs.Bounds = QRect(-TechTabsOverhang, top, w + TechTabsOverhang, tabsHeight());
    }

    // KLineOne and TechVcl1 share the intraday chart's rectangle.
    void divideKLine(QSize chart)
    {
        const auto mode = in_.KLineDisplayMode;
        // While the K-line page is not shown the display mode has no say, and the split is the
        // same as for kdmKVT.
        if (!in_.KLinePageShown || mode == ZorControl::kdmKVT) {
            applySplit(SplitTechPanel(chart, in_.FTemplateActive));
            return;
        }
        const QRect whole(QPoint(0, 0), chart);
        switch (mode) {
        // A single part takes the whole rectangle in these modes and in kdmT; the other one keeps
        // its old bounds, and its visibility is not changed here.
        case ZorControl::kdmKV:
        case ZorControl::kdmK:
        case ZorControl::kdmV:
            out_.KLineOne.Bounds = whole;
            break;
        case ZorControl::kdmKT:
            // The pane's size depends on TechModuleType here, not on FTemplateActive.
            applySplit(SplitTechPanel(chart, in_.TechModuleType != 0));
            break;
        case ZorControl::kdmT:
            out_.TechVcl1.Bounds = whole;
            break;
        case ZorControl::kdmKVT:
            break;
        }
    }

    void applySplit(const TTechPanelSplit& split)
    {
        out_.KLineOne.Bounds = split.KLineOne;
        out_.TechVcl1.Bounds = split.TechVcl1;
    }

    void placeInfoStrip(int w)
    {
        out_.panInfoForm.Bounds = QRect(0, in_.Panel1.height() - in_.InfoHeight, w, in_.InfoHeight);
    }

    void markPanelShown()
    {
        // A visible part of width 0 does not count as shown. A part without new bounds is judged
        // by the width it had before the pass.
        const auto shown = [](const TPartPlacement& placed, const TPartSize& before) {
            const int width = placed.Bounds ? placed.Bounds->width() : before.Width;
            return visibleAfter(placed, before) && width > 0;
        };
        out_.DockPanelShown = shown(out_.L2Vcl1, in_.L2Vcl1) || shown(out_.L1VclLTwo, in_.L1VclLTwo) ||
                              shown(out_.L1VclLOne, in_.L1VclLOne);
    }

    const TLayoutInput& in_;
    TLayoutResult out_;
};

}  // namespace

TLayoutResult ComputeLayout(const TLayoutInput& input)
{
    return TLayoutPass(input).Run();
}

TTechPanelSplit SplitTechPanel(QSize minuteVcl1, bool big)
{
    const int h = minuteVcl1.height();
    int klineHeight = 0;
    // A height of 400 leaves the K-line chart 190 above a big pane of 210, or 290 above a small
    // one of 110. At 350 the shares apply, rounded down: 202 and 148, or 245 and 105.
    if (h > FixedReserveFrom)
        klineHeight = h - (big ? BigTechReserve : SmallTechReserve);
    else
        klineHeight = big ? h * 11 / 19 : h * 7 / 10;
    const int w = minuteVcl1.width();
    // The pane gets the remainder, not a share of its own, so rounding leaves no gap between the
    // two.
    return {QRect(0, 0, w, klineHeight), QRect(0, klineHeight, w, h - klineHeight)};
}

}  // namespace IntradayChartL2
