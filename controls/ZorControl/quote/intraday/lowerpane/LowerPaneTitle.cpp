/*
 * Builds a split pane's title as coloured pieces of text, paints them into the off-screen image
 * FBotTitleBuffer and copies the part that fits into the chart. BotTitleSlot picks the minute,
 * BotTitlePieces the texts for it. DrawBottomBotTitle must run before CheckScroller, which copies
 * the buffer as it stands; DrawLowerPaneTitle keeps that order. A click on the scroller only
 * copies another part of the same buffer, without building the texts again.
 */
#include "ZorControl/quote/intraday/lowerpane/LowerPaneTitle.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/quote/intraday/cursor/detail/CursorDraw.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lowerpane/detail/LowerPaneRect.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl {

namespace {

// Pixels of the pane's width held back from the strip: a pane 1000 wide leaves room for 982.
constexpr int ScrollerRoom = 18;
constexpr int ScrollerStep = 12;
constexpr int PieceGap = 8;

TBotTitleColors titleColors(const TMinuteData& chart)
{
    return {chart.Color_Normal, chart.Color_PriceUp, chart.Color_PriceDown, chart.Color_PriceSame};
}

std::vector<TBotTitlePiece> buySellPieces(const TMinuteData& chart, int slot)
{
    // The slot is checked against the series' size, since it can lie past the end; the title is
    // then blank.
    if (chart.IsLevel2Index)
        return slot < int(chart.FL2IndexRealMinInfos.size())
                   ? BuySellTotalPieces(chart.FL2IndexRealMinInfos[slot].SelPriceAll,
                                        chart.FL2IndexRealMinInfos[slot].BuyPriceAll, titleColors(chart))
                   : std::vector<TBotTitlePiece>{};
    if (IsLevel2Stock(chart) && slot < int(chart.FL2RealMinInfos.size()))
        return BuySellTotalPieces(chart.FL2RealMinInfos[slot].SelPriceAll, chart.FL2RealMinInfos[slot].BuyPriceAll,
                                  titleColors(chart));
    return {};
}

struct TUpDown {
    int up = 0;
    int down = 0;
    int difference = 0;
};

TUpDown upDownAt(const TMinuteData& chart, int slot)
{
    // Without a cursor the counts come from FIndexNowData and the slot plays no part. Both are
    // made int before the subtraction, so more declines than advances give a negative difference.
    if (!chart.GetShowCursor()) {
        const TLocadIndexNowData& now = chart.FIndexNowData[0];
        return {now.UpNum, now.DownNum, int(now.UpNum) - int(now.DownNum)};
    }
    const auto& series = chart.FIndexMinuteData[0];
    if (!series || slot >= int(series->size()))
        return {};
    const TIndexMinuteDataItem& item = (*series)[slot];
    return {RoundReal(item.UpCount), RoundReal(item.DownCount), RoundReal(item.UpCount - item.DownCount)};
}

void initBotTitleBuffer(TMinuteData& chart)
{
    const int height = chart.GetBotHeightEx() - 1;
    if (height <= 0) {
        chart.FBotTitleBuffer = QImage();
        return;
    }
    // The image is made anew only when its size changes, but it is filled every time, so a shorter
    // title leaves nothing of a longer one behind.
    if (chart.FBotTitleBuffer.size() != QSize(BotTitleWidth, height))
        chart.FBotTitleBuffer = QImage(BotTitleWidth, height, QImage::Format_RGB32);
    chart.FBotTitleBuffer.fill(colorOf(chart.Color_Backgd));
}

void onScrollerClick(TMinuteData& chart)
{
    if (!chart.DrawingForm || chart.FBackBuffer.isNull())
        return;
    {
        // The strip is painted over the cursor's vertical line: take the cursor
        // off first and draw it again over the new strip.
        const bool cursorDrawn = chart.FCursorOldX != 0 || chart.FCursorOldY != 0;
        MinuteCursor::EraseCursor(chart);
        // This painter lives only within the braces, so it has let go of FBackBuffer before the
        // form's update is requested.
        QPainter canvas(&chart.FBackBuffer);
        CheckScroller(chart, canvas, MinuteGeometry(chart).L + 4);
        if (cursorDrawn)
            MinuteCursor::DrawCursor(chart, canvas, false);
    }
    const QRect& pane = chart.FBottomRect;
    // Only the band of the title strip is repainted, not the whole pane.
    chart.DrawingForm->update(EdgeRect(pane.left(), pane.top(), RightEdge(pane), pane.top() + chart.GetBotHeightEx()));
}

// Creates the scroller when it is first needed. Without a DrawingForm and an earlier scroller the
// result is null, which ShowBotTitleStrip accepts.
TScroller* ensureScroller(TMinuteData& chart)
{
    if (!chart.FScroller && chart.DrawingForm) {
        chart.FScroller = new TScroller(chart.DrawingForm);
        chart.FScroller->SetChange(ScrollerStep);
        // The handler holds a reference to chart, so chart must live for as long as clicks can
        // arrive.
        chart.FScroller->OnClick = [&chart](QObject*) { onScrollerClick(chart); };
    }
    return chart.FScroller;
}

}  // namespace

std::optional<int> BotTitleSlot(const TMinuteData& chart)
{
    // The lower bound of 0 covers a LastOffset of -1, before the first minute.
    int slot = std::max(chart.GetShowCursor() ? chart.CursorOffset : chart.LastOffset, 0);
    const int dayParts = chart.SessionCount() + chart.OffSet;
    const int days = chart.GetMinuteGraphDays();
    // Slots count on through the days: with 3 days of 250 slots, those below 500 belong to earlier
    // days. For a single day the bound is 0 and this never applies.
    if (slot < dayParts * (days - 1))
        return std::nullopt;
    if (days <= 1) {
        // A cursor to the right of the last minute shows the last minute's values.
        if (chart.LastOffset >= 0)
            slot = std::min(slot, chart.LastOffset);
        return slot;
    }
    slot = std::min(slot, days * dayParts - 1);
    // The slot is brought back to one within its day: with 250 slots a day, 620 becomes 120. A
    // cursor at or left of MultDayLastLeft gives slot 0, as does a dayParts of 0, which would
    // otherwise divide by zero.
    return chart.FCursorX > chart.MultDayLastLeft && dayParts > 0 ? slot % dayParts : 0;
}

std::vector<TBotTitlePiece> BotTitlePieces(const TMinuteData& chart, TMinuteTab tab, int slot)
{
    switch (tab) {
    case mtBuySaleVol: return buySellPieces(chart, slot);
    case mtVolPercent: return VolumeRatioPieces(chart.FVolRatios, slot, titleColors(chart));
    case mtUpDownCount: {
        const TUpDown counts = upDownAt(chart, slot);
        return UpDownPieces(counts.up, counts.down, counts.difference, titleColors(chart));
    }
    default: return {};
    }
}

std::vector<TBotTitlePiece> BuySellTotalPieces(float sellTotal, float buyTotal, const TBotTitleColors& colors)
{
    // The totals are divided by 100 to show hands: 1,234,500 shares read 12345.
    return {{QStringLiteral("总卖量:"), colors.down, 0},
            {QString::number(RoundReal(sellTotal / 100)), colors.down, 0},
            {QStringLiteral("总买量:"), colors.up, PieceGap},
            {QString::number(RoundReal(buyTotal / 100)), colors.up, 0}};
}

std::vector<TBotTitlePiece> VolumeRatioPieces(const std::vector<float>& ratios, int slot, const TBotTitleColors& colors)
{
    std::vector<TBotTitlePiece> pieces{{QStringLiteral("量比:"), colors.normal, 0}};
    // The slot is first limited to the last ratio, then the one before it is shown: slot 10 with 8
    // ratios gives 7, so ratios[6] appears. Slot 0 or an empty list leaves the caption alone.
    const int shown = std::min(slot, int(ratios.size()) - 1);
    if (shown > 0)
        pieces.push_back({classlib::formatFloat(u"##0.000", ratios[shown - 1]), colors.same, 0});
    return pieces;
}

std::vector<TBotTitlePiece> UpDownPieces(int up, int down, int difference, const TBotTitleColors& colors)
{
    if (up == 0 && down == 0 && difference == 0)
        return {};
    // A difference of 0 takes the up colour.
    const TColor differenceColor = difference < 0 ? colors.down : colors.up;
    return {{QStringLiteral("上涨家数:"), colors.up, 0},
            {QString::number(up), colors.up, 0},
            {QStringLiteral("下跌家数:"), colors.down, PieceGap},
            {QString::number(down), colors.down, 0},
            {QStringLiteral("差:"), differenceColor, PieceGap},
            {QString::number(difference), differenceColor, 0}};
}

int DrawBotTitlePieces(QImage& strip, const std::vector<TBotTitlePiece>& pieces)
{
    // A null strip can't be painted on, so this one-pixel image stands in and the text widths can
    // still be measured.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter canvas(strip.isNull() ? &scratch : &strip);
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, clBlack);
    int x = 0;
    for (const TBotTitlePiece& piece : pieces) {
        // The gap goes in before the text and the width after it, so x ends at the right edge of
        // the last piece, which is the width returned.
        x += piece.gapBefore;
        canvas.setPen(colorOf(piece.color));
        textOut(canvas, x, 0, piece.text);
        x += textWidth(canvas, piece.text);
    }
    return x;
}

int DrawBottomBotTitle(TMinuteData& chart, TMinuteTab tab)
{
    initBotTitleBuffer(chart);
    const std::optional<int> slot = BotTitleSlot(chart);
    // The strip has already been cleared, so for an earlier day it stays blank and only the fixed
    // width is reported.
    if (!slot)
        return BotTitleEarlierDayWidth;
    return DrawBotTitlePieces(chart.FBotTitleBuffer, BotTitlePieces(chart, tab, *slot));
}

void CheckScroller(TMinuteData& chart, QPainter& canvas, int x)
{
    const QImage& strip = chart.FBotTitleBuffer;
    const int room = chart.FBottomRect.width() - ScrollerRoom;
    // A strip that fits needs no scroller, so none is created; an existing one is passed on only
    // to be hidden. With BotTitleWidth at 1680, the pane must be at least 1699 wide for that.
    TScroller* scroller = strip.width() < room ? chart.FScroller.data() : ensureScroller(chart);
    ShowBotTitleStrip(canvas, strip, QPoint(x, chart.FBottomRect.top()), room, RightEdge(chart.FBottomRect), scroller);
}

bool ShowBotTitleStrip(QPainter& canvas, const QImage& strip, QPoint target, int room, int right, TScroller* scroller)
{
    if (strip.width() < room) {
        if (scroller)
            scroller->hide();
        canvas.drawImage(target, strip);
        return false;
    }
    int from = 0;
    if (scroller) {
        scroller->SetMax(strip.width() - room);
        scroller->move(right - scroller->width(), target.y());
        scroller->show();
        // The position is held within the strip so that the copied part never runs past its end: a
        // strip of 1680 and a room of 982 allow 0 to 698.
        from = std::clamp(scroller->GetPosition(), 0, strip.width() - room);
    }
    // A pane of 18 pixels or less leaves no room; nothing is copied then, though the result is
    // still true.
    if (room > 0)
        canvas.drawImage(target, strip, QRect(from, 0, room, strip.height()));
    return true;
}

void DrawLowerPaneTitle(TMinuteData& chart, QPainter& canvas)
{
    DrawBottomBotTitle(chart, chart.GetTabIndex());
    CheckScroller(chart, canvas, MinuteGeometry(chart).L + 4);
}

void HideBotTitleScroller(TMinuteData& chart)
{
    if (chart.FScroller)
        chart.FScroller->hide();
}

}  // namespace ZorControl
