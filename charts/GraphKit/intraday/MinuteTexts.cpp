// The texts of the intraday graph: title, time labels, price, percentage and
// volume labels, the lower part's scale and the caption strip of its curve.
#include "GraphKit/intraday/GraphMinuteBase.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/TwoPartsNumbers.h"
#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/intraday/detail/MinuteFrame.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/general/scroller/Scroller.h"
#include "ZorControl/quote/intraday/lowerpane/LowerPaneScale.h"
#include "ZorControl/quote/intraday/scale/RangeRules.h"
#include "ZorControl/quote/intraday/sessions/TimeAxis.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/DigitUtils.h"

#include <QPainter>

#include <algorithm>

namespace GraphKit {

namespace {

using ZorControl::RoundReal;
using ZorControl::textOut;
using ZorControl::textWidth;

// GraphKit has drawing routines of the same names and other arguments.
namespace Zc = ZorControl::Canvas;

// Widths in pixels. LimitsRoom is measured back from the plot's right edge; the first limit
// caption starts 28 pixels into it, 145 from that edge.
constexpr int DaysTitleAdvance = 100;
constexpr int LimitsRoom = 173;
constexpr int ScrollerRoom = 18;
constexpr int ScrollerStep = 12;

// The colour of the axis texts.
TColor AxisTextColor()
{
    // Without a colour set the text falls back to colour 0, as in TitleTextColor.
    const auto colors = CurrentColorSet();
    return colors ? TColor(colors->GetDates()) : 0;
}

TColor TitleTextColor()
{
    const auto colors = CurrentColorSet();
    return colors ? TColor(colors->GetTitleText()) : 0;
}

// Markets whose volumes are counted in units rather than in lots of 100.
bool VolumesInUnits(int marketType)
{
    return (marketType >= 3 && marketType <= 5) || (marketType >= 13 && marketType <= 15) || marketType == 40;
}

QString PercentText(double price, double close)
{
    // A price of 10.5 on a close of 10 gives 5. With a close of 0 the division is impossible and
    // the price itself is taken as a fraction.
    const double percent = close == 0 ? price * 100 : (price - close) / close * 100;
    return ZorShare100::TDigitUtils::FmtPrice(float(percent)) + QLatin1Char('%');
}

// Index and stock quotes are held apart in the store, so the code's kind is asked first. Without a
// store the close is 0.
float PrevCloseOf(std::int32_t codeNum)
{
    const auto store = QuoteStore::QuoteStore5.get();
    if (!store)
        return 0;
    if (store->IsIndex(codeNum))
        return store->GetIndexData(codeNum)->GetNowData().PrevClose;
    return store->GetStockData(codeNum)->GetNowData().PrevClose;
}

// Asks about the code that is current in the service, not about this graph's CodeNum. Without the
// service the answer is no.
bool IsAHCurrentCode()
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes && codes->IsAHCode(codes->GetCurCodeNum());
}

}  // namespace

// Two positions are kept: x is where the next text starts, right is where the last one really
// ended. They differ because the days title advances x by a fixed width, while DrawTitleLimits
// needs the true end to see whether its texts still fit.
void TGraphMinuteBase::DrawTitle()
{
    QPainter& canvas = *Canvas;
    const TFrame f(*this);
    Zc::SelectFont(canvas, QStringLiteral("宋体"), 9, false, ThemeColors.Normal);
    const int y = f.plotTop - Zc::TextHeight(canvas, QStringLiteral("[")) - 2;
    int x = f.plotLeft;
    int right = x;  // where the last text ends
    if (MinuteGraphDays > 1) {
        const QString days = QStringLiteral("最近%1日分时").arg(MinuteGraphDays);
        textOut(canvas, x, y, days);
        right = x + textWidth(canvas, days);
        x += DaysTitleAdvance;
    }
    if (MultStockMode && !IsAHCurrentCode())
        DrawOverlayTitle(canvas, y, x, right);
    DrawTitleLimits(canvas, right);
}

// The hit box of a name spans the name and its gap; the name's own width, where
// the box once took the previous name's, as TMinuteVcl's title does.
void TGraphMinuteBase::DrawOverlayTitle(QPainter& canvas, int y, int& x, int& right)
{
    const TFrame f(*this);
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    const QString caption = QStringLiteral("叠加：");
    canvas.setPen(ZorControl::colorOf(ThemeColors.Normal));
    textOut(canvas, x, y, caption);
    right = x + textWidth(canvas, caption);
    int advance = textWidth(canvas, caption) + 2;
    // The graph's own code may fill several overlay slots but is named only once.
    bool ownShown = false;
    for (int i = 0; i < MinuteGraphOverlays; ++i) {
        const std::int32_t code = MultStock[std::size_t(i)].toInt();
        const bool own = code == CodeNum;
        // Code 0 is an empty slot or a text that is not a number, as toInt returns 0 for both.
        if (code == 0 || (own && ownShown))
            continue;
        ownShown = ownShown || own;
        // The step belongs to the text before. With x at 100 and a caption 40 wide the first name
        // starts at 142; if that name is 50 wide, the next starts at 198.
        x += advance;
        const QString name = codes ? codes->GetCodeName(code) : QString();
        // The colour follows the slot number, so a skipped slot does not shift the colours of the
        // names after it.
        canvas.setPen(ZorControl::colorOf(own ? ThemeColors.PriceLine : GetOverlayColor(i)));
        textOut(canvas, x, y, name);
        right = x + textWidth(canvas, name);
        advance = textWidth(canvas, name) + 6;
        MultStockInfo.push_back({code, x, x + advance, f.plotTop, f.plotTop});
    }
}

// Gives the limits only for a stock that is an A or B share, has a current price and has a limit
// that PriceLimitOf finds by its name. An AH current code gets none.
std::optional<ZorControl::TRiseDropPrices> TGraphMinuteBase::TitleLimits()
{
    TMinuteGraphDM& module = DataModule();
    const auto stock = IsIndex ? nullptr : module.GetStockData(0);
    if (!stock || IsAHCurrentCode() || !(module.GetISAStock(0) || module.GetISBStock(0)))
        return std::nullopt;
    const TLocadStockNowData now = stock->GetNowData();
    const std::optional<float> limit = ZorControl::PriceLimitOf(module.GetCodeName(0));
    if (now.NowPrice == 0 || !limit)
        return std::nullopt;
    // The limit is a fraction of the previous close: 0.1 on a close of 10 gives 11 and 9.
    return ZorControl::TRiseDropPrices{now.PrevClose * (1 + *limit), now.PrevClose * (1 - *limit)};
}

// The limits lie 4 pixels below the graph's top; TMinuteVcl's title draws them there too.
void TGraphMinuteBase::DrawTitleLimits(QPainter& canvas, int right)
{
    const TFrame f(*this);
    const int x = f.plotRight - LimitsRoom;
    // The limits give way to the title. With plotRight at 800 they start at 627, so the title may
    // end at 616 at the latest. Testing this first saves the quote lookup.
    if (right + 10 >= x)
        return;
    const std::optional<ZorControl::TRiseDropPrices> limits = TitleLimits();
    if (!limits)
        return;
    const int y = f.T + 4;
    canvas.setPen(ZorControl::colorOf(TitleTextColor()));
    textOut(canvas, x + 28, y, QStringLiteral("涨停:"));
    textOut(canvas, f.plotRight - 68, y, QStringLiteral("跌停:"));
    DrawTwoPartsFloatPoint(canvas, limits->rise, f.plotRight - 79, y, GetPriceUpXColor(), PriceDigits, false, 2, 9);
    DrawTwoPartsFloatPoint(canvas, limits->drop, f.plotRight - 3, y, GetPriceDownXColor(), PriceDigits, false, 2, 9);
}

// A Hong Kong index's noon label reads "12:30" here and "12:00" in TMinuteVcl;
// a foreign-exchange close on several days lies one column after the last
// clock here, two there.
void TGraphMinuteBase::DrawTimeCoor()
{
    QPainter& canvas = *Canvas;
    const TFrame f(*this);
    const auto store = QuoteStore::QuoteStore5.get();
    const auto dates = store ? store->TradingDays() : nullptr;
    // This method only collects the input and draws the result; TimeCoorLabels decides on the
    // texts and their x positions.
    ZorControl::TTimeAxis axis;
    axis.left = f.plotLeft;
    axis.right = f.plotRight;
    axis.width = f.W;
    axis.clocks = Session().TimeCoorLabel();
    axis.coorCount = Session().GetTimeCoorCount();
    axis.days = MinuteGraphDays;
    axis.foreignExchange = GetIsForeignExchange();
    axis.fxGridX.assign(GridX.begin(), GridX.end());
    // Without a store the list of trading days stays empty.
    if (dates)
        axis.dates.assign(dates->begin(), dates->end());
    axis.recDate = TMinuteGraphDM::GetRecDate();
    if (DataModule().GetIsHIndexCode(Slot()))
        axis.hIndexNoon = QStringLiteral("12:30");
    axis.fxCloseColumns = 1;
    Zc::SelectFont(canvas, QStringLiteral("System"), 10, true, AxisTextColor());
    for (const ZorControl::TTimeLabel& label : ZorControl::TimeCoorLabels(axis))
        textOut(canvas, label.X, f.plotBottom, label.Text);
}

// Draws the zero line's label first, which needs only the close, then brings the price range to
// its final state and labels the other rows from it.
void TGraphMinuteBase::DrawCoor()
{
    QPainter& canvas = *Canvas;
    const TFrame f(*this);
    const TCoorSnapshot now = CoorSnapshot();
    const float close = now.close;
    const int yb = f.zeroY - 8;
    DrawTwoPartsFloat0Point(canvas, close, f.plotLeft - 3, yb + 1, GetPriceSameXColor(), PriceDigits, false);
    if (OutlineOptions.contains(oloRightCoor)) {
        Zc::SelectFont(canvas, QStringLiteral("System"), 12, true, AxisTextColor());
        textOut(canvas, f.plotRight + 4, yb, QStringLiteral("0.00%"));
    }
    // On a single day the other labels wait until the snapshot is complete. A graph of several
    // days is labelled regardless.
    if (MinuteGraphDays <= 1 && !ZorControl::RangeRules::SnapshotComplete(now.price, close, now.high, now.low))
        return;
    // The order matters: sharing the overlay scale sets PriceMax and PriceMin anew, so a widening
    // done before it would be lost, and DrawPriceLabels must read the final values.
    if (MultStockMode)
        ShareOverlayScale(close);
    if (!TechNA && TabIndex == mtBuySaleAvgPrice)
        WidenCoorByLevel2Averages();
    DrawPriceLabels(close);
    DrawVolumeLabels();
}

// Brings index and stock quotes into one form so that DrawCoor need not tell them apart. Missing
// data yields the values of a default snapshot instead of a failure.
TGraphMinuteBase::TCoorSnapshot TGraphMinuteBase::CoorSnapshot()
{
    if (IsIndex) {
        const TLocadIndexNowData now = RefIndexData ? RefIndexData->GetNowData() : TLocadIndexNowData{};
        return {now.PrevClose, now.NowPrice, now.TodayHigh, now.TodayLow};
    }
    const auto stock = DataModule().GetStockData(Slot());
    const TLocadStockNowData now = stock ? stock->GetNowData() : TLocadStockNowData{};
    return {now.PrevClose, now.NowPrice, now.TodayHigh, now.TodayLow};
}

// Gives all the codes the same percentage range around their own previous closes, so that equal
// heights mean equal changes. The widest range among them wins.
void TGraphMinuteBase::ShareOverlayScale(float close)
{
    TMultMaxMinRec own;
    if (!GetMultMaxMin(CodeNum, own))
        return;  // the own code is no overlay: the main scale stays
    const double ownRate = CalcMaxRate(own.Max, own.Min, close, PriceRows);
    double largest = 0;
    for (const QString& code : MultStock) {
        TMultMaxMinRec rec;
        // A maximum or minimum of 0 marks an overlay without a usable range, which must not
        // influence the common one.
        if (!code.isEmpty() && GetMultMaxMin(code.toInt(), rec) && rec.Max != 0 && rec.Min != 0)
            largest = std::max(largest, CalcMaxRate(rec.Max, rec.Min, PrevCloseOf(rec.CodeNum), PriceRows));
    }
    // A rate of 100 is a scale without range (top and bottom 0).
    if (float(ownRate) == 100.0F || float(largest) == 100.0F)
        return;
    // Rates of 5 and 8 give a share of 0.08. A close of 10 then gets the range 9.2 to 10.8, and an
    // overlay that closed at 50 gets 46 to 54.
    const double share = std::max(ownRate, largest) / 100;
    PriceMax = float((1 + share) * close);
    PriceMin = float((1 - share) * close);
    for (const QString& code : MultStock) {
        if (const std::int32_t codeNum = code.toInt(); codeNum != 0) {
            const double pc = PrevCloseOf(codeNum);
            SetMultMaxMin(codeNum, float((1 + share) * pc), float((1 - share) * pc));
        }
    }
}

void TGraphMinuteBase::WidenCoorByLevel2Averages()
{
    // The old range is kept because WidenByLevel2Averages changes the members, and the overlays'
    // stretch is worked out from the difference.
    const float max = PriceMax;
    const float min = PriceMin;
    WidenByLevel2Averages();
    if (!MultStockMode)
        return;
    // The overlays stretch by the main scale's proportions.
    const double topShare = max != 0 ? (double(PriceMax) - max) / max : 0;
    // If the main range grows from 9.2 .. 10 to 8.74 .. 10.5, both shares are 0.05, and an
    // overlay's 46 .. 54 becomes 43.7 .. 56.7. A bound of 0 has no proportion and leaves the
    // overlays as they are.
    const double bottomShare = min != 0 ? (double(min) - PriceMin) / min : 0;
    for (TMultMaxMinRec& rec : MultMaxMin) {
        if (rec.CodeNum == 0)
            continue;
        // The own record takes the main range itself, so the two cannot drift apart through
        // rounding.
        if (rec.CodeNum == CodeNum) {
            rec.Max = PriceMax;
            rec.Min = PriceMin;
        } else {
            rec.Max = float(rec.Max * (1 + topShare));
            rec.Min = float(rec.Min * (1 - bottomShare));
        }
    }
}

void TGraphMinuteBase::DrawPriceLabels(float close)
{
    QPainter& canvas = *Canvas;
    const TFrame f(*this);
    const int rows = std::max(PriceRows, 1);
    // The larger distance from the close sets the step for both directions, which keeps the zero
    // line in the middle. A range of 9.4 to 10.8 around 10 with 4 rows gives 0.2.
    double step = std::max(double(PriceMax) - close, double(close) - PriceMin) / rows;
    // A flat range would print the close on every row, so a step of 1/80 of the close is used:
    // 0.125 for a close of 10.
    if (step == 0)
        step = double(close) / 80;
    const int yb = f.zeroY - 8;
    const auto label = [&](double price, int y, TColor color) {
        DrawTwoPartsFloat0Point(canvas, price, f.plotLeft - 3, y, color, PriceDigits, false);
        if (!OutlineOptions.contains(oloRightCoor))
            return;
        Zc::SelectFont(canvas, QStringLiteral("System"), 12, true, color);
        textOut(canvas, f.plotRight + 3, y, PercentText(price, close));
    };
    for (int k = 1; k <= rows; ++k) {
        // Each offset is rounded from the full height, so errors do not add up: 100 pixels in 3
        // rows give 33, 67 and 100.
        const int offset = RoundReal(double(k) * GetSectHeight(0) / rows);
        // In compact mode the topmost label moves 8 pixels down.
        const int compactDrop = CompactMode && k == rows ? 8 : 0;
        label(close + k * step, yb - offset + compactDrop, GetPriceUpXColor());
        // Rows that would lie below a price of 0 get no label.
        if (const double down = close - k * step; down >= 0)
            label(down, yb + offset, GetPriceDownXColor());
    }
}

void TGraphMinuteBase::DrawVolumeLabels()
{
    if (VolMax == 0)
        return;
    QPainter& canvas = *Canvas;
    const TFrame f(*this);
    // The volumes have the whole lower part to themselves on these tabs; otherwise they get half
    // of the rows, rounded down, and DrawBottomExLabels takes the rest. Of 5 rows that is 2 and 3.
    const bool whole = TabIndex == mtVolume || (TabIndex == mtBuySaleAvgPrice && !TechNA);
    const int rows = whole ? BottomRows : BottomRows / 2;
    if (rows <= 0)
        return;
    const auto [barBase, height] = VolumeArea();
    const int base = whole ? f.plotBottom - 4 : barBase;
    // Changes the member, not a copy, so later readers of VolMax see the raised value too. It
    // keeps the step at 1 or more where volumes are counted in units.
    VolMax = std::max(VolMax, float(rows));
    // A maximum of 40000 on 4 rows gives steps of 10000 units, or of 100 lots elsewhere.
    const double unit = VolumesInUnits(DataModule().GetMarkType(Slot())) ? VolMax / rows : VolMax / 100.0 / rows;
    const bool shortTitle = OutlineOptions.contains(oloShortVolTitle);
    if (shortTitle)
        Zc::SelectFont(canvas, QStringLiteral("System"), 10, true, GetVolumeLineXColor());
    else
        Zc::SelectFont(canvas, QStringLiteral("Arial"), 8, true, GetVolumeLineXColor());
    // Only the lines between base and top are labelled, so a single row gets no label.
    for (int j = 1; j < rows; ++j) {
        const double value = double(RoundReal(j * unit));
        const QString text = shortTitle ? ZorShare100::TDigitUtils::FmtVolume(value) : QString::number(qint64(value));
        Zc::TextOutRight(canvas, f.plotLeft - 3, text, base - RoundReal(double(j) * height / rows) - 3);
    }
}

// Recalculates the maximum of the chosen tab before anything reads it; a tab without a scale of
// its own leaves at once.
void TGraphMinuteBase::DrawBottomExScale(int middleY)
{
    switch (TabIndex) {
    case mtBuySaleVol: CalcBuySaleVolMax(); break;
    case mtVolPercent: CalcVolPercent(); break;
    case mtUpDownCount: CalcUpDownMax(); break;
    default: return;
    }
    DrawBottomExLabels(middleY);
    // The title is drawn while the arguments are evaluated, so CheckScroller already finds
    // BotExBuffer filled and receives the width to crop it to.
    CheckScroller(TFrame(*this).plotLeft + 4, DrawBottomBotTitle(TabIndex));
}

void TGraphMinuteBase::DrawBottomExLabels(int middleY)
{
    const int rows = BottomRows - BottomRows / 2;
    // Without rows the height is 0 rather than a division by zero.
    const int rowHeight = rows > 0 ? (DrawRect.height() - BotHeightEx) / rows : 0;
    const std::vector<ZorControl::TScaleLabel> labels = ZorControl::LowerPaneScaleLabels(
        TabIndex, {BuySaleVolMax, VolPercentMax, UpDownMax},
        {GetPriceUpXColor(), GetPriceDownXColor(), GetPriceSameXColor()}, middleY + BotHeightEx - 8, rowHeight, rows);
    for (const ZorControl::TScaleLabel& label : labels) {
        Zc::SelectFont(*Canvas, QStringLiteral("System"), 10, true, label.color);
        Zc::TextOutRight(*Canvas, DrawRect.left() - 2, label.text, label.y);
    }
}

// On a single day the result can be -1, when no minute exists yet, so users of it have to check
// the range. On several days the cursor position counts through all the days and is reduced to a
// minute within one.
int TGraphMinuteBase::BotTitleMinute() const
{
    int minute = std::max(ShowCursor ? CursorPos : LastMinuteIdx, 0);
    if (MinuteGraphDays <= 1)
        return std::min(minute, LastMinuteIdx);
    const int count = Session().GetTimeCount();
    const int days = MinuteGraphDays;
    // Positions at the far right are taken as the last minute. With 240 minutes and 5 days
    // anything above 1195 becomes 1199, which is minute 239 of its day.
    if (minute > count * days - days)
        minute = count * days - 1;
    // A position of 500 with 240 minutes a day is minute 20. A cursor not to the right of
    // MultDayLeft gives minute 0.
    return CursorX > MultDayLeft && count > 0 ? minute % count : 0;
}

// An empty list means there is nothing to write, either because the tab has no caption or because
// the minute has no level-2 totals.
std::vector<ZorControl::TBotTitlePiece> TGraphMinuteBase::BotTitlePieces(TMinuteTab tab, int minute)
{
    const ZorControl::TBotTitleColors colors{ThemeColors.Normal, GetPriceUpXColor(), GetPriceDownXColor(),
                                             GetPriceSameXColor()};
    switch (tab) {
    case mtBuySaleVol: {
        const auto totals = Level2Totals(minute);
        return totals ? ZorControl::BuySellTotalPieces(totals->first, totals->second, colors)
                      : std::vector<ZorControl::TBotTitlePiece>{};
    }
    case mtVolPercent: return ZorControl::VolumeRatioPieces(VolPercentBuf, minute, colors);
    case mtUpDownCount: {
        const TUpDownCounts counts = UpDownCountsAt(minute);
        return ZorControl::UpDownPieces(counts.up, counts.down, counts.difference, colors);
    }
    default: return {};
    }
}

int TGraphMinuteBase::DrawBottomBotTitle(TMinuteTab tab)
{
    // The buffer is prepared anew before each caption. The returned width tells CheckScroller how
    // much of it is in use.
    InitBotExBuffer();
    return ZorControl::DrawBotTitlePieces(BotExBuffer, BotTitlePieces(tab, BotTitleMinute()));
}

bool TGraphMinuteBase::CheckScroller(int x, int width)
{
    // Cuts the buffer down to the caption, because the test below compares its width with the room
    // on the graph.
    if (BotExBuffer.width() > width)
        BotExBuffer = BotExBuffer.copy(0, 0, std::max(width, 0), BotExBuffer.height());
    const int room = DrawRect.width() - ScrollerRoom;
    // A scroller is made only once, when a caption first fails to fit and there is a form to put
    // it on; later calls reuse it.
    if (BotExBuffer.width() >= room && !Scroller && DrawingForm) {
        madeScroller_ = new ZorControl::TScroller(DrawingForm);
        Scroller = madeScroller_;
        Scroller->SetChange(ScrollerStep);
        // The handler captures this object and may only be called while it exists.
        Scroller->OnClick = [this](QObject* sender) { FOnScrollerClick(sender); };
    }
    return ZorControl::ShowBotTitleStrip(*Canvas, BotExBuffer, QPoint(x, DrawRect.top()), room,
                                         ZorControl::RightEdge(DrawRect), Scroller.data());
}

}  // namespace GraphKit
