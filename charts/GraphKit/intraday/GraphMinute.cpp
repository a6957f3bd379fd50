/*
 * Turns the owner's mouse and key events into a crosshair position and a place for the hover box,
 * and paints that box and the leading-line bars. Keys set CursorPos and derive CursorX from it,
 * while a mouse move takes CursorX as given and works CursorPos out of it. A press decides what
 * the following moves do: it opens an overlay's page, grabs the box or places the cursor. The
 * bounds must be laid out first, since the conversions between pixels and minutes and the box's
 * limits rest on BoundsRect and Margin.
 */
#include "GraphKit/intraday/GraphMinute.h"

#include "GraphKit/datamodule/MinuteGraphDM.h"
#include "GraphKit/drawing/HQDrawColor.h"
#include "GraphKit/intraday/detail/MinuteFrame.h"
#include "GraphKit/timeutil/TimeUtil.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Fonts.h"
#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/averages/MovingAverages.h"
#include "ZorControl/quote/intraday/cursor/HitTests.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorShare100/SendKeys.h"
#include "classlib/DelphiFormat.h"

#include <QCoreApplication>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>

namespace GraphKit {

namespace {

using ZorControl::BottomEdge;
using ZorControl::ClampToInt;
using ZorControl::EdgeRect;
using ZorControl::RightEdge;
using ZorControl::RoundReal;

// GraphKit has drawing routines of the same names and other arguments.
namespace Zc = ZorControl::Canvas;

constexpr int FlyWidth = 60;
constexpr int FlyHeight = 176;
constexpr int FlyDaysExtra = 40;  // the date row of several days
constexpr int PmaPeriod = 3;

// Hands the body to the shared guard with this unit's name, so that a handler states only its
// routine name.
template <typename Body>
void Guarded(const char* routine, Body&& body)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("GraphKit"), QStringLiteral("unTGraphMinute"),
                                 QString::fromLatin1(routine), std::forward<Body>(body));
}

// The market types whose volume is counted in lots already.
bool CountsInLots(int marketType)
{
    for (const int type : {3, 4, 5, 13, 14, 15})
        if (marketType == type)
            return true;
    return false;
}

QString PriceText(double value, int digits)
{
    switch (digits) {
    case 3: return classlib::formatFloat(u"0.000", value);
    case 4: return classlib::formatFloat(u"0.0000", value);
    default: return classlib::formatFloat(u"0.00", value);
    }
}

// The index of the data module's slot 0: its own, or its market's main index.
std::int32_t SlotIndexCode(const TMinuteGraphDM& module)
{
    // The code only selects the scale inside LeadingLine, so the market's main index can stand in
    // for a stock in the slot.
    if (module.GetIsIndex(0))
        return module.GetCodeNum(0);
    return module.GetIsSZ(0) ? ShenzhenComponentIndex : ShanghaiCompositeIndex;
}

// A missing form counts as having the default pointer, so FollowMines still looks for mines
// without one.
bool IsDefaultPointer(const QWidget* form)
{
    return !form || form->cursor().shape() == Qt::ArrowCursor;
}

}  // namespace

// ZorControl's leading bars (LeadingBarValues) fill missing prices before the
// average and average the moves from minute 1 on; here the average's gaps
// keep the value before and minute 0's move of 0 counts in the mean.
std::vector<float> LeadingLine(std::span<const float> prices, int last, float open, float prevClose,
                               std::int32_t indexCode)
{
    const int count = int(prices.size());
    std::vector<float> lead(prices.size(), 0.0F);
    if (count == 0)
        return lead;
    // A negative last leaves the loop below without a pass and the result all zero; one past the
    // end is cut to the final minute.
    last = std::min(last, count - 1);
    // A seven-digit code such as 1399106 takes 50, a six-digit one 100.
    const float scale = indexCode > 999999 ? 50.0F : 100.0F;
    std::vector<float> averages(prices.size(), 0.0F);
    ZorControl::TPMA::CalcPMA(prices, averages, PmaPeriod, 0, count - 1);
    // Overwrites the first three averages with running means, as a full three-minute window does
    // not exist yet: prices 3000, 3003, 3003 give 3000, 3001.5 and 3002.
    float sum = 0;
    for (int i = 0; i < std::min(PmaPeriod, count); ++i) {
        sum += prices[std::size_t(i)];
        averages[std::size_t(i)] = sum / float(i + 1);
    }
    std::vector<float> moves(prices.size(), 0.0F);
    // The first average equals the first price, so a day whose first minute has no price starts
    // from the open instead.
    float previous = averages[0] != 0 ? averages[0] : open;
    for (int i = 1; i <= last; ++i) {
        const float value = averages[std::size_t(i)] != 0 ? averages[std::size_t(i)] : previous;
        moves[std::size_t(i)] = (value - previous) * scale;
        previous = value;
        // An unchanged average keeps 0 in lead, without the opening gap, and DrawLingXian draws no
        // bar for it.
        if (moves[std::size_t(i)] == 0)
            continue;
        // With averages 3000, 3001.5 and 3002 and scale 100 the moves are 0, 150 and 50. Minute 1
        // averages two of them to 75, minute 2 all three to 66.7; an open 10 above the previous
        // close lifts these to 85 and 76.7.
        const int from = std::max(i - 2, 0);
        float total = 0;
        for (int k = from; k <= i; ++k)
            total += moves[std::size_t(k)];
        lead[std::size_t(i)] = total / float(i - from + 1) + (open - prevClose);
    }
    return lead;
}

TGraphMinute::TGraphMinute(QPainter* canvas, std::int32_t codeNum)
    : TGraphMinuteBase(canvas, codeNum)
{
    ShowTimeTags = true;
    CompactMode = false;
    IsIndex = true;
    // Both callbacks capture this, so they are valid only as long as this very object lives at its
    // address.
    OnDrawLingXian = [this](QObject* sender) { DrawLingXian(sender); };
    OnDrawFlyData = [this](QObject* sender) { DrawFlyData(sender); };
    DataModule();  // held until the graph goes, like every graph's
}

void TGraphMinute::ChangeLayout()
{
    SetGridNum();
    QRect bounds;
    CalcRect(LayoutRect, bounds);
    SetBoundsRect(bounds);
    // Read after SetBoundsRect, because the box hangs from the new bounds. A position the user
    // dragged the box to is given up with each layout.
    const int top = BoundsRect.y() + Margin[1];
    FlyRect = EdgeRect(2, top, 2 + FlyWidth, top + FlyHeight);
}

void TGraphMinute::SetLayoutRect(const QRect& rect)
{
    LayoutRect = rect;
    ChangeLayout();
}

void TGraphMinute::CalcRect(const QRect& in, QRect& out) const
{
    // The day count is at least 1 so the remainder below has a divisor, and 64 bits keep the sums
    // from overflowing before ClampToInt.
    const std::int64_t days = std::max(MinuteGraphDays, 1);
    std::int64_t width = std::int64_t{RightEdge(in)} - Margin[2] - in.x() - Margin[0];
    // For 3 days a plot width of 700 leaves 1 and shrinks to 699, while 701 leaves 2 and grows to
    // 702. A tie grows too, so the result can reach a little past the right edge of the given
    // rectangle.
    const std::int64_t rest = width % days;
    width += 2 * rest < days ? -rest : days - rest;
    const std::int64_t right = std::int64_t{in.x()} + Margin[0] + width + Margin[2];
    out = EdgeRect(in.x(), in.y(), ClampToInt(right), BottomEdge(in));
}

int TGraphMinute::CursorCount() const
{
    // Positions run through the days from left to right: 241 minutes over 3 days make 723,
    // numbered 0 to 722.
    return Session().GetTimeCount() * std::max(MinuteGraphDays, 1);
}

void TGraphMinute::SetCursorX()
{
    const std::int64_t left = std::int64_t{BoundsRect.x()} + Margin[0];
    const std::int64_t span = std::int64_t{RightEdge(BoundsRect)} - Margin[2] - left;
    // There is one interval less than there are minutes, so for a single day of 241 minutes
    // position 240 falls on the right edge. A session of one minute or none has no interval, and
    // the cursor stays at the left margin.
    const std::int64_t parts = std::int64_t{Session().GetTimeCount() - 1} * std::max(MinuteGraphDays, 1);
    CursorX = ClampToInt(parts > 0 ? left + span * CursorPos / parts : left);
}

// Each key lets the owner's pending paint run before the next key.
void TGraphMinute::MoveLeft(Qt::KeyboardModifiers, int)
{
    KeyMoved = true;
    // The first press only shows the cursor, at the last position for this key and at the first
    // for MoveRight; stepping begins with the next press and stops at the ends.
    if (!ShowCursor) {
        ShowCursor = true;
        CursorPos = CursorCount() - 1;
    } else if (CursorPos > 0) {
        --CursorPos;
    }
    SetCursorX();
    // Events handled here can paint or re-enter the graph, so CursorPos and CursorX must agree
    // before this call.
    QCoreApplication::processEvents();
}

void TGraphMinute::MoveRight(Qt::KeyboardModifiers, int)
{
    KeyMoved = true;
    if (!ShowCursor) {
        ShowCursor = true;
        CursorPos = 0;
    } else if (CursorPos < CursorCount() - 1) {
        ++CursorPos;
    }
    SetCursorX();
    QCoreApplication::processEvents();
}

void TGraphMinute::HomeKey()
{
    KeyMoved = true;
    ShowCursor = true;
    CursorPos = 0;
    SetCursorX();
}

// The last traded minute of today; before the open (or on a moment outside
// the day) the first one.
void TGraphMinute::EndKey()
{
    Guarded("EndKey", [this] {
        KeyMoved = true;
        ShowCursor = true;
        TMinuteGraphDM& module = DataModule();
        // Stays 0 when the slot has no data, and the clamp below keeps whatever offset comes of it
        // inside the day.
        std::int32_t moment = 0;
        if (IsIndex) {
            if (const auto index = module.GetIndexData(0))
                moment = index->GetMoment();
        } else if (const auto stock = module.GetStockData(0)) {
            moment = stock->GetMoment();
        }
        const int count = Session().GetTimeCount();
        // The upper limit is kept at 0 or more because std::clamp needs its bounds in order, even
        // for a session without minutes.
        const int offset = std::clamp(TTimeUtil::MomentToOffset(moment, NowTimeCoorType() ? tctHK : tctMainland), 0,
                                      std::max(count - 1, 0));
        // Today is the last day on the axis. With 241 minutes, 3 days and offset 100 this gives
        // 723 - 141 = 582, which is two full days plus 100.
        CursorPos = CursorCount() - (count - offset);
        SetCursorX();
    });
}

void TGraphMinute::ReturnDownKey()
{
    ZorShare100::SendKeys(QStringLiteral("{F5}"), false);
}

void TGraphMinute::MouseDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    Guarded("MouseDown", [&] { Press(x, y, false); });
}

void TGraphMinute::MouseDoubleDown(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    Guarded("MouseDown", [&] { Press(x, y, true); });
}

void TGraphMinute::Press(int x, int y, bool doubleClick)
{
    // The order of the tests is the priority: an overlay's caption comes before the hover box, and
    // the box before the cursor. The first two return early, so a double click on them does not
    // toggle the cursor.
    if (!PtInRect(x, y))
        return;
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    std::int32_t code = 0;
    if (codes && !codes->IsAHCode(CodeNum) && IsInMultStockInfoArea(x, y, code)) {
        OpenOverlay(code);
        return;
    }
    if (IsInFlyDataArea(x, y) && ShowCursor) {
        DragFly = true;
        // Keeps the grabbed point under the mouse: a press at 130 on a box whose left is 100
        // stores 30, and a move to 150 then puts the left at 120.
        GrabX = x - FlyRect.left();
        GrabY = y - FlyRect.top();
        return;
    }
    GrabX = -1;
    if (doubleClick)
        ShowCursor = !ShowCursor;
    DragFly = false;
    CursorX = x;
    CursorY = y;
}

void TGraphMinute::OpenOverlay(std::int32_t code)
{
    // Used without a null test, since Press calls this only after finding the service; another
    // caller has to make the same check.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // Codes are padded to six digits, and a Shenzhen code gets a 1 in front: 1000001 leaves 1,
    // which becomes 000001 and then 1000001.
    const QString digits = QStringLiteral("%1").arg(code % 1000000, 6, 10, QLatin1Char('0'));
    codes->SetCurCodeNum(codes->IsSz(code) ? u'1' + digits : digits);
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->EnterAddressByName(QStringLiteral("分时走势"), QString::number(code));
}

void TGraphMinute::MouseMove(QObject*, Qt::KeyboardModifiers, int x, int y)
{
    if (x == LastMouseX && y == LastMouseY)
        return;
    LastMouseX = x;
    LastMouseY = y;
    Guarded("MouseMove", [&] {
        if (ShowCursor) {
            CursorX = x;
            CursorY = y;
            const std::int64_t left = std::int64_t{BoundsRect.x()} + Margin[0] + 1;
            const std::int64_t span = std::int64_t{RightEdge(BoundsRect)} - Margin[2] - left;
            const std::int64_t parts = std::int64_t{Session().GetTimeCount() - 1} * std::max(MinuteGraphDays, 1);
            // The reverse of SetCursorX, with the plot taken to start one pixel further right.
            // With left 51, span 480 and 240 intervals, x = 151 gives 100 * 240 / 480 = 50.
            CursorPos = span != 0 ? ClampToInt((x - left) * parts / span) : 0;
            // Over the hover box the crosshair is not redrawn. The box is painted after the
            // crosshair so that it ends up on top.
            if (!IsInFlyDataArea(x, y))
                DrawCursor(true);
            if (OnDrawFlyData)
                OnDrawFlyData(this);
        }
        // These steps depend on their order. ShowPointer sets the pointer shape that FollowMines
        // tests, and DragFlyTo moves the box before FollowMines asks for the repaint that shows
        // it.
        ShowPointer(x, y);
        if (DragFly)
            DragFlyTo(x, y);
        FollowMines(x, y);
    });
}

void TGraphMinute::ShowPointer(int x, int y)
{
    if (!DrawingForm)
        return;
    std::int32_t code = 0;
    if ((ShowCursor && IsInFlyDataArea(x, y)) || IsInMultStockInfoArea(x, y, code))
        DrawingForm->setCursor(Qt::PointingHandCursor);
    else
        DrawingForm->setCursor(Qt::ArrowCursor);
}

// The box stays inside the bounds, 2 pixels off their left and top.
void TGraphMinute::DragFlyTo(int x, int y)
{
    // The outer max has the last word, so in bounds narrower than the box the left edge holds and
    // the box sticks out on the right.
    const int left = std::max(std::min(x - GrabX, RightEdge(BoundsRect) - FlyWidth - 2), BoundsRect.x() + 2);
    const int top = std::max(std::min(y - GrabY, BottomEdge(BoundsRect) - FlyHeight - 2), BoundsRect.y() + 2);
    FlyRect = EdgeRect(left, top, left + FlyWidth, top + FlyHeight);
}

void TGraphMinute::FollowMines(int x, int y)
{
    // A hand pointer means the mouse is over the box or an overlay's caption, where mines are not
    // looked up. A dragged box is under the hand too, which is why its repaint is requested here.
    if (!DrawMine || !IsDefaultPointer(DrawingForm)) {
        MineIdx = -1;
        if (DragFly)
            Invalidate();
        return;
    }
    if (IsInMine(x, y, MineIdx))
        return;
    // The mouse is on no mine, so the form goes back to its inherited pointer and a tip still
    // showing is taken down.
    MineIdx = -1;
    if (DrawingForm)
        DrawingForm->unsetCursor();
    QToolTip::hideText();
}

void TGraphMinute::DragFlyDataCancel()
{
    DragFly = false;
    GrabX = -1;
}

int TGraphMinute::GetForeiExchDrawNum()
{
    // The stored number is the plot width in pixels. SetDrawPos works from it and may change it,
    // so this has to be called first after a change of width.
    ForeiExchDrawNum = RightEdge(BoundsRect) - BoundsRect.x() - Margin[0] - Margin[2];
    return ForeiExchDrawNum;
}

void TGraphMinute::SetDrawPos(int delta, int count)
{
    // With 100 stored and a delta of -120 the start would be -20, so the stored number becomes 120
    // and the start 0.
    DrawPosStart = ForeiExchDrawNum + delta;
    if (DrawPosStart < 0) {
        ForeiExchDrawNum = -delta;
        DrawPosStart = 0;
    }
    DrawPosEnd = count + ForeiExchDrawNum;
    // The end may not pass the last index, DrawPosCount - 1; the stored number is set back so that
    // adding count gives exactly that end.
    if (DrawPosEnd >= DrawPosCount) {
        DrawPosEnd = DrawPosCount - 1;
        ForeiExchDrawNum = DrawPosCount - count - 1;
    }
}

bool TGraphMinute::IsInTabArea(int x, int y)
{
    QRect bottom;
    // Called for its effect on DrawRect, which it fits to the current tab; the rectangle it
    // returns is not needed. This is why the test cannot be const.
    GetBottomRect(bottom);
    return DrawRect.contains(x, y);
}

bool TGraphMinute::MouseInTimeCoorArea(int x, int y) const
{
    // The strip starts at the plot's foot and is 8 pixels deep, with 8 more pixels allowed on the
    // left: a bottom of 400 and a margin of 20 accept y from 380 to 388.
    const int axisTop = BottomEdge(BoundsRect) - Margin[3];
    return y >= axisTop && y <= axisTop + 8 && x >= BoundsRect.x() + Margin[0] - 8 &&
           x <= RightEdge(BoundsRect) - Margin[2];
}

bool TGraphMinute::IsInMultStockInfoArea(int x, int y, std::int32_t& code) const
{
    return ZorControl::MinuteCursor::IsInMultStockInfoArea(MultStockInfo, x, y, code);
}

bool TGraphMinute::IsInMine(int x, int y, int& value) const
{
    // On a miss value keeps what it held, so FollowMines has to reset MineIdx itself.
    for (const TMineBox& box : Mines) {
        if (EdgeRect(box.Left, box.Top, box.Right, box.Bottom).contains(x, y)) {
            value = box.Index;
            return true;
        }
    }
    return false;
}

void TGraphMinute::DrawFlyData(QObject*)
{
    if (!Canvas)
        return;
    Guarded("DrawFlyData", [this] {
        int day = 0;
        int minute = 0;
        GetCursorDateTime(day, minute);
        const bool severalDays = MinuteGraphDays > 1;
        // A copy is enlarged, from 176 to 216 pixels for several days, so FlyRect keeps the size
        // that layout and dragging work with.
        QRect box = FlyRect;
        if (severalDays)
            box.setHeight(box.height() + FlyDaysExtra);
        QPainter& canvas = *Canvas;
        if (!Transparent)
            Zc::FillRect(canvas, box, GetBackgroundColor());
        const int right = RightEdge(box);
        const int bottom = BottomEdge(box);
        // Two strips 3 pixels wide, along the right side and the foot and set in at their start,
        // make the shadow.
        Zc::FillRect(canvas, EdgeRect(right, box.top() + 4, right + 3, bottom + 3), ThemeColors.FlyDataShadow);
        Zc::FillRect(canvas, EdgeRect(box.left() + 3, bottom, right + 3, bottom + 3), ThemeColors.FlyDataShadow);
        Zc::FrameRect(canvas, box, ThemeColors.FlyDataBorder);
        DrawFlyCaptions(box, severalDays);
        DrawFlyValues(box, day, minute, severalDays);
    });
}

void TGraphMinute::DrawFlyCaptions(const QRect& box, bool severalDays)
{
    QPainter& canvas = *Canvas;
    Zc::SelectFont(canvas, QStringLiteral("Fixedsys"), 9, false, ThemeColors.NormalTitle);
    const int x = box.left() + 6;
    int y = box.top() + 6;
    if (severalDays) {
        ZorControl::textOut(canvas, x, y, QStringLiteral("日  期"));
        y += FlyDaysExtra;
        ZorControl::textOut(canvas, x, y, QStringLiteral("时  间"));
    } else {
        ZorControl::textOut(canvas, x + 2, y, QStringLiteral("时  间"));
    }
    // The order must match the order in which DrawFlyValues writes, since captions and values are
    // paired only by their height in the box.
    static const std::array<QString, 4> indexCaptions{QStringLiteral("指  数"), QStringLiteral("涨  跌"),
                                                      QStringLiteral("成交额"), QStringLiteral("成交量")};
    static const std::array<QString, 4> stockCaptions{QStringLiteral("价  格"), QStringLiteral("均  价"),
                                                      QStringLiteral("涨  跌"), QStringLiteral("成交量")};
    for (const QString& caption : IsIndex ? indexCaptions : stockCaptions) {
        y += 33;
        ZorControl::textOut(canvas, x, y, caption);
    }
}

void TGraphMinute::DrawFlyValues(const QRect& box, int day, int minute, bool severalDays)
{
    QPainter& canvas = *Canvas;
    const int x = RightEdge(box) - 3;
    // The offsets place a value 15 or 16 pixels under its caption. For one day the captions stand
    // at 39, 72, 105 and 138 from the top and an index's values at 54, 88, 121 and 153; several
    // days shift both by 40.
    int y = box.top() + 22;
    const auto write = [&](int top, const QString& text, TColor color, int points) {
        Zc::SelectFont(canvas, QStringLiteral("Arial"), points, true, color);
        Zc::TextOutRight(canvas, x, text, top);
    };
    if (severalDays) {
        const std::size_t d = std::size_t(std::clamp(day, 0, MinuteGraphMaxDays - 1));
        const std::int32_t date = IsIndex ? DayBuffers().IndexDays[d].Date : DayBuffers().StockDays[d].Date;
        write(IsIndex ? y + 2 : y, QString::number(date), ThemeColors.Normal, 9);
        write(y + FlyDaysExtra, TTimeUtil::OffsetStr(minute, NowTimeCoorType() ? tctHK : tctMainland, false),
              ThemeColors.Normal, 9);
        y += 70;
    } else {
        write(y, Session().GetOffSetStr(minute), ThemeColors.Normal, 9);
        y += 30;
    }
    const TMinuteFlyData& fly = FlyData;
    const TColor priceColor = THQDrawColor::ColorByPriceEx(fly.Price, fly.PreClose);
    const int marketType = DataModule().GetMarkType(0);
    // Shares become lots of 100, so 12300 shares show as 123; market types that count in lots
    // already are shown as they are.
    const double volume = CountsInLots(marketType) ? fly.Volume : fly.Volume / 100.0;
    write(y + 2, PriceText(fly.Price, PriceDigits), priceColor, 9);
    if (IsIndex) {
        write(y + 36, PriceText(fly.Change, 2), priceColor, 9);
        write(y + 69, classlib::formatFloat(u"######0", fly.Amount / 10000.0), ThemeColors.Volume, 10);
    } else {
        write(y + 36, PriceText(fly.AvePrice, PriceDigits), THQDrawColor::ColorByPriceEx(fly.AvePrice, fly.PreClose), 9);
        write(y + 68, PriceText(fly.Change, PriceDigits), THQDrawColor::ColorByPriceEx(fly.Change, 0), 9);
    }
    write(y + 101, classlib::formatFloat(u"######0", volume), ThemeColors.Volume, 10);
}

void TGraphMinute::DrawLingXian(QObject*)
{
    if (!Canvas)
        return;
    Guarded("DrawLingXian", [this] {
        TMinuteGraphDM& module = DataModule();
        const auto index = module.GetIndexData(0);
        if (!index)
            return;
        const TLocadIndexNowData now = index->GetNowData();
        // Draw resets PriceMax to 0, so 0 here means that no price scale has been set and a bar
        // could not be placed.
        if (!(now.PrevClose > 0 && now.TodayHigh > 0 && now.TodayLow > 0 && now.NowPrice > 0) ||
            now.TodayHigh < now.TodayLow || PriceMax == 0)
            return;
        const auto items = module.GetIndexMinuteDataItems(0);
        const int count = items && !items->empty() ? int(items->size()) : MinuteGraphDaySlots;
        // The loops below index up to LastMinuteIdx, which comes from the session and not from
        // this list's length.
        if (count < LastMinuteIdx + 1)
            return;
        std::vector<float> prices(std::size_t(count), 0.0F);
        for (std::size_t i = 0; items && i < items->size(); ++i)
            prices[i] = (*items)[i].Price;
        const std::vector<float> lead =
            LeadingLine(prices, LastMinuteIdx, now.TodayOpen, now.PrevClose, SlotIndexCode(module));
        float largest = 0;
        for (int i = 0; i <= LastMinuteIdx; ++i)
            largest = std::max(largest, std::abs(lead[std::size_t(i)] / 10));
        if (largest == 0)
            return;
        const float close = now.PrevClose;
        const float range = PriceMax - close != 0 ? PriceMax - close : 1.0F;
        // Bars may fill at most a third of the height above the previous close. With PriceMax 3030
        // and a close of 3000 the limit is 10, so a largest value of 25 gives factor 2.5; smaller
        // bars are not magnified.
        const float factor = largest <= range / 3 ? 1.0F : largest / (range / 3);
        const double section = GetSectHeight(0);
        const double scale = section / range;
        const TFrame f(*this);
        // Section 0 reaches from the plot's top down to the previous close, the line the bars
        // stand on.
        const int zeroY = f.plotTop + RoundReal(section);
        for (int i = 0; i <= LastMinuteIdx; ++i) {
            const float bar = lead[std::size_t(i)];
            if (bar == 0)
                continue;
            // The differing offsets leave a gap between neighbours: with 2 pixels a minute, minute
            // 10 runs from 18 to 19. At 1 pixel a minute both ends meet and the bar is widened to
            // 2; on still narrower slots x2 can fall left of x1, hence the min and max below.
            const int x1 = std::min(f.plotLeft + RoundReal(double(i) * f.W / count) - 2, f.plotRight - 1);
            int x2 = std::min(f.plotLeft + RoundReal(double(i + 1) * f.W / count) - 3, f.plotRight - 1);
            if (x2 == x1)
                x2 = x1 + 2;
            const double value = bar / 10 / factor + close;
            const int y = f.plotTop + RoundReal(section + (close - value) * scale);
            const int top = bar > 0 ? y : zeroY + 1;
            const int bottom = bar > 0 ? zeroY + 1 : y;
            Zc::FillRect(*Canvas,
                         EdgeRect(std::min(x1, x2), std::min(top, bottom), std::max(x1, x2), std::max(top, bottom)),
                         bar > 0 ? GetPriceUpXColor() : GetPriceDownXColor());
        }
    });
}

}  // namespace GraphKit
