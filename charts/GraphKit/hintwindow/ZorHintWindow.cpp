/*
 * Measures, places, animates and paints the tool-tip window. CalcHintRect sizes a text for the
 * current style, and ActivateHint stores that text, moves the rectangle onto the desktop, chooses
 * an animation and shows the window; the drawing follows in paintEvent. Measuring and painting
 * each read G_ZorHintWinType when they run, so the style has to stay the same from one to the
 * other or the text won't fit its window. Placing, choosing an animation and splitting an
 * order-queue text are free functions that work on plain values and touch no window.
 */
#include "GraphKit/hintwindow/ZorHintWindow.h"

#include "GraphKit/graphbase/detail/ThemeColors.h"
#include "GraphKit/gridbase/detail/GuardedHandler.h"

#include "ZorControl/general/paint/Canvas.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"


#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QToolTip>

#include <QScopeGuard>

#include <algorithm>
#include <climits>
#include <span>

namespace GraphKit {

TZorHintWinType G_ZorHintWinType = hwtNormal;
// While this is 0, a price above zero takes the PriceUp colour, and a text that is no number,
// being read as 0, takes HintFastPriceSame.
float G_HintPreClose = 0;

namespace {

using ZorControl::TColor;
namespace Canvas = ZorControl::Canvas;

constexpr int TitleBandBottom = 17;
constexpr int HintTextLeft = 8;
constexpr int SaleBuyLineHeight = 18;
constexpr int SaleBuyFullLines = 9;
constexpr int SaleBuyPriceOffset = 130;
constexpr int FrameWidth = 1;

// The colour set is asked for on each call, so a changed theme shows at the next paint. Without a
// set the colour is black.
TColor keyedColor(const QString& key)
{
    const auto colors = CurrentColorSet2();
    return colors ? TColor(colors->GetColor(key)) : ZorControl::clBlack;
}

TColor fixedColor(const QString& name)
{
    const auto colors = CurrentColorSet();
    return colors ? TColor(colors->GetColor(name)) : ZorControl::clBlack;
}

// The texts before and after the first tab; without a tab, no title and the whole text.
std::pair<QString, QString> splitAtFirstTab(const QString& text)
{
    const qsizetype tab = text.indexOf(u'\t');
    if (tab < 0)
        return {QString(), text};
    return {text.left(tab), text.mid(tab + 1)};
}

void drawWrapped(QPainter& canvas, const QRect& rect, const QString& text, TColor color)
{
    canvas.setPen(ZorControl::colorOf(color));
    canvas.drawText(rect, Qt::TextWordWrap, text);
}

TColor priceColor(const QString& price)
{
    const double value = SaleBuyPriceValue(price);
    if (value > G_HintPreClose)
        return fixedColor(QStringLiteral("PriceUp"));
    if (value < G_HintPreClose)
        return fixedColor(QStringLiteral("PriceDown"));
    return keyedColor(QStringLiteral("HintFastPriceSame"));
}

// A labelled line: the price runs from the label to two places after the
// next '.' of that line (the line's end without one); four characters get a blank.
TSaleBuyLine labelledLine(const QString& line, qsizetype labelAt, qsizetype labelLength)
{
    // For "买①12.345 600" with the label at 0 and 2 characters long, the price starts at 2 and the
    // '.' is at 4, so the price ends before 7: lead "买①", price "12.34", tail "5 600". The min
    // covers a line that ends less than two places after its '.'.
    const qsizetype priceStart = labelAt + labelLength;
    const qsizetype dot = line.indexOf(u'.', priceStart);
    const qsizetype priceEnd = dot < 0 ? line.size() : std::min(line.size(), dot + 3);
    TSaleBuyLine result{line.left(priceStart), line.mid(priceStart, priceEnd - priceStart), line.mid(priceEnd), true};
    // "9.87" becomes five characters wide like "12.34", so that the tails of both lines start at
    // the same place when blank and digits are equally wide.
    if (result.price.size() == 4)
        result.price += u' ';
    return result;
}

TSaleBuyLine plainLine(const QString& line)
{
    return {line, QString(), QString(), false};
}

}  // namespace

// The reasons for no animation are tested first, then fade wins over sliding. With 300 ms, 20
// characters, both animation settings on and fade off, a window top of 420 under a pointer at 400
// gives SlideDown: the window lies below the pointer and grows downwards.
THintAnimation ChooseHintAnimation(qint64 msSincePrevious, qsizetype hintLength,
                                   const THintAnimationSettings& settings, int windowTop, int pointerY)
{
    if (msSincePrevious <= 250 || hintLength >= 100 || !settings.windowAnimation || !settings.tooltipAnimation)
        return THintAnimation::None;
    if (settings.tooltipFade)
        return THintAnimation::Fade;
    return windowTop >= pointerY ? THintAnimation::SlideDown : THintAnimation::SlideUp;
}

// On a desktop of 1920 x 1080 at (0, 0), a 100 x 40 hint at (1900, 1070) would end at 2000 and
// 1110, so it moves to (1820, 1040). The left edge is applied last: a hint wider than the desktop
// starts at that edge and runs over the right one. The sums are 64-bit so that coordinates near
// the int limits don't overflow.
QRect PlaceHintRect(const QRect& rect, const QRect& desktop)
{
    qint64 left = rect.left();
    qint64 top = rect.top();
    const qint64 desktopRight = qint64(desktop.left()) + desktop.width();
    const qint64 desktopBottom = qint64(desktop.top()) + desktop.height();
    if (top + rect.height() > desktopBottom)
        top = desktopBottom - rect.height();
    if (left + rect.width() > desktopRight)
        left = desktopRight - rect.width();
    left = std::max<qint64>(left, desktop.left());
    // Half the int range leaves room for the width and height that QRect adds to the corner.
    const auto clamped = [](qint64 value) { return int(std::clamp<qint64>(value, INT_MIN / 2, INT_MAX / 2)); };
    return {clamped(left), clamped(top), rect.width(), rect.height()};
}

// Labels are matched in their order, each one searched from the line after the previous match.
// Each line of the body gives exactly one entry, in the original order, so the painter can step
// down by one line per entry.
std::vector<TSaleBuyLine> SplitSaleBuyBody(const QString& body)
{
    std::span<const QStringView> labels;
    if (body.contains(B_NUMS[0]))
        labels = std::span(B_NUMS).first(HintBuyLevels);
    else if (body.contains(S_NUMS[0]))
        labels = std::span(S_NUMS).first(5);
    else
        return {};
    const QStringList lines = body.split(u'\t');
    std::vector<TSaleBuyLine> result;
    qsizetype next = 0;
    for (const QStringView label : labels) {
        qsizetype found = next;
        while (found < lines.size() && !lines[found].contains(label))
            ++found;
        // The first label that isn't found ends the matching. Later labels aren't searched for,
        // and the remaining lines are added as plain ones below.
        if (found == lines.size())
            break;
        // Lines passed over on the way to this label keep their place as plain lines.
        for (; next < found; ++next)
            result.push_back(plainLine(lines[next]));
        result.push_back(labelledLine(lines[found], lines[found].indexOf(label), label.size()));
        next = found + 1;
    }
    for (; next < lines.size(); ++next)
        result.push_back(plainLine(lines[next]));
    return result;
}

double SaleBuyPriceValue(const QString& price)
{
    bool ok = false;
    const double value = price.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

THintEnvironment THintEnvironment::Desktop()
{
    THintEnvironment environment;
    // A steady clock keeps the gap between two hints right when the system time is changed.
    environment.now = [] { return std::chrono::steady_clock::now(); };
    environment.desktop = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->virtualGeometry() : QRect();
    };
    environment.pointer = [] { return QCursor::pos(); };
    // Qt's tool-tip effects stand in for the system's settings; Qt animates
    // any top-level window, so window animation is always offered.
    environment.animation = [] {
        return THintAnimationSettings{true, QApplication::isEffectEnabled(Qt::UI_AnimateTooltip),
                                      QApplication::isEffectEnabled(Qt::UI_FadeTooltip)};
    };
    return environment;
}

TZorHintWindow::TZorHintWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The font is taken once, here, and measure() works with it. The order-queue style selects
    // fonts of its own when it paints.
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
}

void TZorHintWindow::ActivateHint(QRect rect, const QString& hint)
{
    if (activating_)
        return;
    activating_ = true;
    // The guard is created after the test above, so an ignored nested call can't clear the flag of
    // the running one. It also runs when the activation fails, and the time it stores is that of
    // the end of the activation, after activate() has compared with the previous one.
    const auto finish = qScopeGuard([this] {
        activating_ = false;
        lastActivated_ = environment_.now();
    });
    GuardedHandler("unTZorHintWindow", "ActivateHint", [&] {
        caption_ = hint;
        rect.setBottom(rect.bottom() + 4);
        activate(rect);
    });
}

void TZorHintWindow::activate(QRect rect)
{
    // The geometry has to be set first: y() below and the slide's target in animate() are read
    // back from the window.
    setGeometry(PlaceHintRect(rect, environment_.desktop()));
    const qint64 sincePrevious =
        std::chrono::duration_cast<std::chrono::milliseconds>(environment_.now() - lastActivated_).count();
    animate(ChooseHintAnimation(sincePrevious, caption_.size(), environment_.animation(), y(),
                                environment_.pointer().y()));
    // a tool-tip window of Qt has no owner window to take over
    show();
    // If the window is already up at the same place, show() alone doesn't repaint it, and the
    // previous caption would stay.
    update();
}

// Qt's property animations stand in for the desktop's window animation: a
// fade of the opacity, or the height growing away from the pointer.
void TZorHintWindow::animate(THintAnimation animation)
{
    // an animation of the previous hint would carry on to its own end
    if (running_)
        running_->stop();
    lastAnimation_ = animation;
    // A fade stopped halfway leaves the window partly transparent, so the opacity is reset before
    // the next choice.
    setWindowOpacity(1.0);
    if (animation == THintAnimation::None)
        return;
    QPropertyAnimation* run = nullptr;
    if (animation == THintAnimation::Fade) {
        run = new QPropertyAnimation(this, "windowOpacity", this);
        run->setStartValue(0.0);
        run->setEndValue(1.0);
    } else {
        const QRect target = geometry();
        QRect start = target;
        // Both starts are one pixel high. For a target from 100 to 139, SlideDown keeps the top at
        // 100 and SlideUp keeps the bottom at 139, with the other edge moving away from it.
        if (animation == THintAnimation::SlideDown)
            start.setHeight(1);
        else
            start.setTop(target.bottom());
        run = new QPropertyAnimation(this, "geometry", this);
        run->setStartValue(start);
        run->setEndValue(target);
    }
    run->setDuration(AnimationMs);
    // The animation deletes itself when it stops; running_ is a QPointer and turns null then, so
    // the next call doesn't stop a deleted object.
    running_ = run;
    run->start(QAbstractAnimation::DeleteWhenStopped);
}

// Just the size of the bounds is kept, because their origin need not be (0, 0). A negative width
// is taken as 0.
QRect TZorHintWindow::measure(int maxWidth, const QString& text) const
{
    const QRect bounds =
        QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(maxWidth, 0), 0), Qt::TextWordWrap, text);
    return {0, 0, bounds.width(), bounds.height()};
}

QRect TZorHintWindow::CalcHintRect(int maxWidth, const QString& hint, const void*) const
{
    switch (G_ZorHintWinType) {
    case hwtNormal:
        return measure(maxWidth, hint).adjusted(0, 0, 6, 2);
    case hwtMine: {
        const qsizetype tab = hint.indexOf(u'\t');
        // The first tab becomes a line break, so the title is measured as a line above the body.
        // Later tabs stay in the text.
        const QString text = tab < 0 ? hint : hint.left(tab) + u'\n' + hint.mid(tab + 1);
        // Moves the corner by (8, 26) and adds 16 to the width and 8 to the height: a text of 100
        // x 30 gives 116 x 38 at (8, 26). The caller adds the pointer's position to that offset.
        return measure(maxWidth, text).adjusted(8, 26, 24, 34);
    }
    case hwtBalloon:
        return {0, 0, maxWidth, 0};
    case hwtSaleBuy: {
        QString text = hint;
        const int lines = int(text.count(u'\t')) + 1;
        text.replace(u'\t', u'\n');
        const int lineHeight = measure(maxWidth, QStringLiteral("1")).height();
        QRect rect = measure(maxWidth, text).adjusted(0, 0, 12, 0);
        // Replaces the font's line height by the 18 pixels the painter steps. Five lines measured
        // at 20 pixels are 100 high; less 3 and 5 * 2 this leaves 87, which is 5 * 18 - 3. A font
        // lower than 18 adds height instead.
        rect.setBottom(rect.bottom() - 3 - lines * (lineHeight - SaleBuyLineHeight));
        // Hints of different length end at the same height: five lines move down by 4 * 18 = 72
        // and end at 72 + 87 = 159, just as nine lines do from 0.
        return rect.translated(0, (SaleBuyFullLines - lines) * SaleBuyLineHeight);
    }
    }
    return {};
}

// The frame the desktop gives a tool-tip is a one-pixel border around the client area.
QRect TZorHintWindow::clientRect() const
{
    return rect().adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
}

void TZorHintWindow::paintEvent(QPaintEvent*)
{
    GuardedHandler("unTZorHintWindow", "Paint", [this] {
        QPainter canvas(this);
        switch (G_ZorHintWinType) {
        case hwtNormal: paintNormal(canvas); break;
        case hwtMine: paintMine(canvas); break;
        case hwtSaleBuy: paintSaleBuy(canvas); break;
        case hwtBalloon: break;
        }
    });
}

void TZorHintWindow::paintFrame(QPainter& canvas)
{
    Canvas::FrameRect(canvas, rect(), ZorControl::tcolorOf(palette().color(QPalette::ToolTipText)));
}

void TZorHintWindow::paintNormal(QPainter& canvas)
{
    Canvas::FillRect(canvas, clientRect(), ZorControl::tcolorOf(palette().color(QPalette::ToolTipBase)));
    paintFrame(canvas);
    // Frame and inset take 4 of the 6 pixels that CalcHintRect adds to the width, so the text
    // wraps as it did when measured.
    drawWrapped(canvas, clientRect().adjusted(2, 2, 0, 0), caption_, keyedColor(QStringLiteral("HintFastFont")));
}

// The title band and background cover the frame too: this style has none.
void TZorHintWindow::paintMine(QPainter& canvas)
{
    const QRect client = clientRect();
    Canvas::FillRect(canvas, rect(), keyedColor(QStringLiteral("HintMineBK")));
    Canvas::FillRect(canvas, ZorControl::EdgeRect(client.left(), client.top(), ZorControl::RightEdge(client),
                                                  client.top() + TitleBandBottom),
                     keyedColor(QStringLiteral("HintMineTitle")));
    // Without a tab the title is empty and the whole caption is drawn as the body, 15 pixels below
    // the title's place.
    const auto [title, body] = splitAtFirstTab(caption_);
    const QRect text = client.adjusted(HintTextLeft, 1, 0, 0);
    drawWrapped(canvas, text, title, ZorControl::clWhite);
    drawWrapped(canvas, text.adjusted(0, 15, 0, 0), body, keyedColor(QStringLiteral("HintMineFont")));
}

void TZorHintWindow::paintSaleBuy(QPainter& canvas)
{
    if (caption_.isEmpty())
        return;
    const QRect client = clientRect();
    paintFrame(canvas);
    Canvas::FillRect(canvas, client, keyedColor(QStringLiteral("HintFastBK")));
    Canvas::FillRect(canvas, ZorControl::EdgeRect(client.left(), client.top(), ZorControl::RightEdge(client),
                                                  client.top() + TitleBandBottom),
                     keyedColor(QStringLiteral("HintFastTitle")));
    const int left = client.left() + HintTextLeft;
    const int top = client.top() + 3;
    const QString head = caption_.section(u'\t', 0, 0);
    const qsizetype strokes = head.indexOf(u'笔');
    // The head is cut after '笔': "5笔 300" draws "5笔" at the left and " 300" 130 pixels further
    // right in the Volume2 colour. Without that character the whole head is the first part and the
    // second is empty.
    const qsizetype leadLength = strokes < 0 ? head.size() : strokes + 1;
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), 10, false, ZorControl::clWhite);
    ZorControl::textOut(canvas, left, top, head.left(leadLength));
    canvas.setPen(ZorControl::colorOf(keyedColor(QStringLiteral("Volume2"))));
    ZorControl::textOut(canvas, left + SaleBuyPriceOffset, top, head.mid(leadLength));
    // This is 18 pixels below the client area's top, just under the title band of 17.
    paintSaleBuyBody(canvas, top + 15);
}

void TZorHintWindow::paintSaleBuyBody(QPainter& canvas, int top)
{
    const qsizetype tab = caption_.indexOf(u'\t');
    if (tab < 0)
        return;
    const TColor textColor = keyedColor(QStringLiteral("HintFastFont"));
    Canvas::SelectFont(canvas, QStringLiteral("宋体"), 9, false, textColor);
    const int left = clientRect().left() + HintTextLeft;
    // The font has to be selected before this width is taken. Sell lines use the width of the
    // first buy label too, so prices share one column.
    const int priceLeft = left + ZorControl::textWidth(canvas, B_NUMS[0].toString());
    int y = top;
    for (const TSaleBuyLine& line : SplitSaleBuyBody(caption_.mid(tab + 1))) {
        canvas.setPen(ZorControl::colorOf(textColor));
        ZorControl::textOut(canvas, left, y, line.lead);
        // Plain lines have an empty price and tail, so their lead is the whole line. In a labelled
        // line the tail starts after the measured price, including the blank that labelledLine may
        // have added.
        if (line.labelled) {
            canvas.setPen(ZorControl::colorOf(priceColor(line.price)));
            ZorControl::textOut(canvas, priceLeft, y, line.price);
            canvas.setPen(ZorControl::colorOf(textColor));
            ZorControl::textOut(canvas, priceLeft + ZorControl::textWidth(canvas, line.price), y, line.tail);
        }
        y += SaleBuyLineHeight;
    }
}

}  // namespace GraphKit
