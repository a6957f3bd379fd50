#include "ZorControl/quote/intraday/lowerpane/detail/LowerPaneTitle.h"

#include "ZorControl/general/paint/detail/Canvas.h"
#include "ZorControl/general/paint/detail/Fonts.h"
#include "ZorControl/quote/intraday/cursor/detail/CursorDraw.h"
#include "ZorControl/quote/intraday/layout/detail/MinuteLayout.h"
#include "ZorControl/quote/intraday/lowerpane/detail/LowerPaneRect.h"
#include "ZorControl/quote/intraday/model/detail/MinuteData.h"
#include "classlib/DelphiFormat.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl {

namespace {

constexpr int ScrollerRoom = 18;
constexpr int ScrollerStep = 12;
constexpr int PieceGap = 8;

template <typename Info>
std::vector<TBotTitlePiece> buySellTotals(const TMinuteData& chart, const Info& info)
{
    return {{QStringLiteral("总卖量:"), chart.Color_PriceDown, 0},
            {QString::number(RoundReal(info.SelPriceAll / 100)), chart.Color_PriceDown, 0},
            {QStringLiteral("总买量:"), chart.Color_PriceUp, PieceGap},
            {QString::number(RoundReal(info.BuyPriceAll / 100)), chart.Color_PriceUp, 0}};
}

std::vector<TBotTitlePiece> buySellPieces(const TMinuteData& chart, int slot)
{
    if (chart.IsLevel2Index)
        return slot < int(chart.FL2IndexRealMinInfos.size()) ? buySellTotals(chart, chart.FL2IndexRealMinInfos[slot])
                                                             : std::vector<TBotTitlePiece>{};
    if (IsLevel2Stock(chart) && slot < int(chart.FL2RealMinInfos.size()))
        return buySellTotals(chart, chart.FL2RealMinInfos[slot]);
    return {};
}

std::vector<TBotTitlePiece> volumeRatioPieces(const TMinuteData& chart, int slot)
{
    std::vector<TBotTitlePiece> pieces{{QStringLiteral("量比:"), chart.Color_Normal, 0}};
    const int shown = std::min(slot, int(chart.FVolRatios.size()) - 1);
    if (shown > 0)
        pieces.push_back({classlib::formatFloat(u"##0.000", chart.FVolRatios[shown - 1]), chart.Color_PriceSame, 0});
    return pieces;
}

struct TUpDown {
    int up = 0;
    int down = 0;
    int difference = 0;
};

TUpDown upDownAt(const TMinuteData& chart, int slot)
{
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

std::vector<TBotTitlePiece> upDownPieces(const TMinuteData& chart, int slot)
{
    const TUpDown counts = upDownAt(chart, slot);
    if (counts.up == 0 && counts.down == 0 && counts.difference == 0)
        return {};
    const TColor differenceColor = counts.difference < 0 ? chart.Color_PriceDown : chart.Color_PriceUp;
    return {{QStringLiteral("上涨家数:"), chart.Color_PriceUp, 0},
            {QString::number(counts.up), chart.Color_PriceUp, 0},
            {QStringLiteral("下跌家数:"), chart.Color_PriceDown, PieceGap},
            {QString::number(counts.down), chart.Color_PriceDown, 0},
            {QStringLiteral("差:"), differenceColor, PieceGap},
            {QString::number(counts.difference), differenceColor, 0}};
}

void initBotTitleBuffer(TMinuteData& chart)
{
    const int height = chart.GetBotHeightEx() - 1;
    if (height <= 0) {
        chart.FBotTitleBuffer = QImage();
        return;
    }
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
        QPainter canvas(&chart.FBackBuffer);
        CheckScroller(chart, canvas, MinuteGeometry(chart).L + 4);
        if (cursorDrawn)
            MinuteCursor::DrawCursor(chart, canvas, false);
    }
    const QRect& pane = chart.FBottomRect;
    chart.DrawingForm->update(EdgeRect(pane.left(), pane.top(), RightEdge(pane), pane.top() + chart.GetBotHeightEx()));
}

TScroller* ensureScroller(TMinuteData& chart)
{
    if (!chart.FScroller && chart.DrawingForm) {
        chart.FScroller = new TScroller(chart.DrawingForm);
        chart.FScroller->SetChange(ScrollerStep);
        chart.FScroller->OnClick = [&chart](QObject*) { onScrollerClick(chart); };
    }
    return chart.FScroller;
}

}  // namespace

std::optional<int> BotTitleSlot(const TMinuteData& chart)
{
    int slot = std::max(chart.GetShowCursor() ? chart.CursorOffset : chart.LastOffset, 0);
    const int dayParts = chart.SessionCount() + chart.OffSet;
    const int days = chart.GetMinuteGraphDays();
    if (slot < dayParts * (days - 1))
        return std::nullopt;
    if (days <= 1) {
        if (chart.LastOffset >= 0)
            slot = std::min(slot, chart.LastOffset);
        return slot;
    }
    slot = std::min(slot, days * dayParts - 1);
    return chart.FCursorX > chart.MultDayLastLeft && dayParts > 0 ? slot % dayParts : 0;
}

std::vector<TBotTitlePiece> BotTitlePieces(const TMinuteData& chart, TMinuteTab tab, int slot)
{
    switch (tab) {
    case mtBuySaleVol: return buySellPieces(chart, slot);
    case mtVolPercent: return volumeRatioPieces(chart, slot);
    case mtUpDownCount: return upDownPieces(chart, slot);
    default: return {};
    }
}

int DrawBottomBotTitle(TMinuteData& chart, TMinuteTab tab)
{
    initBotTitleBuffer(chart);
    const std::optional<int> slot = BotTitleSlot(chart);
    if (!slot)
        return BotTitleEarlierDayWidth;
    const std::vector<TBotTitlePiece> pieces = BotTitlePieces(chart, tab, *slot);
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter canvas(chart.FBotTitleBuffer.isNull() ? &scratch : &chart.FBotTitleBuffer);
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, chart.Color_Normal);
    int x = 0;
    for (const TBotTitlePiece& piece : pieces) {
        x += piece.gapBefore;
        canvas.setPen(colorOf(piece.color));
        textOut(canvas, x, 0, piece.text);
        x += textWidth(canvas, piece.text);
    }
    return x;
}

void CheckScroller(TMinuteData& chart, QPainter& canvas, int x)
{
    const QImage& strip = chart.FBotTitleBuffer;
    const int visible = chart.FBottomRect.width() - ScrollerRoom;
    const QPoint target(x, chart.FBottomRect.top());
    if (strip.width() < visible) {
        HideBotTitleScroller(chart);
        canvas.drawImage(target, strip);
        return;
    }
    int from = 0;
    if (TScroller* scroller = ensureScroller(chart)) {
        scroller->SetMax(strip.width() - visible);
        scroller->move(RightEdge(chart.FBottomRect) - scroller->width(), chart.FBottomRect.top());
        scroller->show();
        from = std::clamp(scroller->GetPosition(), 0, strip.width() - visible);
    }
    if (visible > 0)
        canvas.drawImage(target, strip, QRect(from, 0, visible, strip.height()));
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
