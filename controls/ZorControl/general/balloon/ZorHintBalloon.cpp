/*
 * Shows a balloon window: it lays out title, icon and text in a panel, places the window by the
 * geometry functions, reveals it with an animation and closes it on a click, a mouse move,
 * deactivation or a timer. ShowHintBalloonAt drives this in a fixed order, because the room limits
 * the content, the panel's final size decides the placement, and the window's size decides the
 * mask. The parameter text carries the size limits to the layout code. During an animation the
 * mask, the panel's position and the painted frame share one shift, so they move as one.
 */
#include "ZorControl/general/balloon/ZorHintBalloon.h"

#include "ZorControl/general/paint/Fonts.h"

#include "classlib/StringList.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <limits>

namespace ZorControl {

namespace {

constexpr QChar ParamDelimiter = u';';
constexpr QChar ParamQuote = u'\'';
// The dynamic property a show animation other than a blend runs on: the
// revealed part, 0 to 1.
constexpr char RevealProperty[] = "balloonReveal";
// Gap around the content inside the panel, and between title, icon and text.
constexpr int Margin = 10;
constexpr int Gap = 8;
constexpr int TitleTop = 12;
constexpr int NarrowStep = 10;
// The text label never narrows below this, so that narrowing loops end
// whatever room the screen leaves.
constexpr int MinTextWidth = 10;

// One past the last pixel, so gaps can be added directly: a widget at x 10 and 24 wide gives 34.
int rightOf(const QWidget& widget) { return widget.x() + widget.width(); }
int bottomOf(const QWidget& widget) { return widget.y() + widget.height(); }

// Takes the text by value, as replace changes the string it is called on.
QString shownText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

TTilePanel::TTilePanel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void TTilePanel::SetTile(const QImage& value)
{
    tile_ = value;
    update();
}

void TTilePanel::paintEvent(QPaintEvent*)
{
    // Without a picture only the automatic background fill shows, in the palette colour that
    // SetColor sets.
    if (tile_.width() <= 0 || tile_.height() <= 0)
        return;
    QPainter painter(this);
    painter.drawImage(rect(), tile_);
    painter.setPen(QPen(colorOf(clWindow), 1, Qt::DashDotDotLine));
    painter.drawLine(2, 28, width() - 2, 28);
}

// content_ starts without a parent and is handed to the scroll area by setWidget, which then owns
// it. The labels are created inside content_, so it has to be initialised before them.
TZorHintBalloon::TZorHintBalloon(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus),
      panel_(new TTilePanel(this)),
      scrollBox_(new QScrollArea(panel_)),
      content_(new QWidget),
      icon_(new QLabel(content_)),
      title_(new QLabel(content_)),
      text_(new QLabel(content_))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::PointingHandCursor);
    // Only the text content lives in the scroll box; other fill routines find an empty panel.
    scrollBox_->hide();
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->viewport()->setAutoFillBackground(false);
    scrollBox_->setWidget(content_);
    // Must follow setWidget, which turns the automatic fill on for the widget it is given;
    // otherwise content_ would cover the panel's colour and tile.
    content_->setAutoFillBackground(false);
    icon_->setGeometry(10, 10, 24, 24);
    icon_->setScaledContents(true);
    for (QLabel* label : {title_, text_})
        label->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setGeometry(10, TitleTop, 0, 0);
    text_->setWordWrap(true);
    text_->move(10, 10);
    // Passes the default colour on to the panel's palette, which the member's initial value alone
    // does not reach.
    SetColor(color_);
    closeTimer_.setInterval(duration_);
    QObject::connect(&closeTimer_, &QTimer::timeout, this, [this] { OnFormClick(&closeTimer_); });
    // Mouse events go to the child under the cursor first, so each part gets the filter, not only
    // the window.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(panel_), scrollBox_->viewport(),
                            content_, static_cast<QWidget*>(icon_), static_cast<QWidget*>(title_),
                            static_cast<QWidget*>(text_)})
        watch(widget);
}

void TZorHintBalloon::watch(QWidget* widget)
{
    // Without tracking, moves would arrive only while a button is held down.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void TZorHintBalloon::SetColor(TColor value)
{
    color_ = value;
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, colorOf(value));
    panel_->setPalette(palette);
    update();
}

void TZorHintBalloon::SetDuration(int value)
{
    duration_ = value;
    // duration_ keeps a negative value as given, but the timer's interval must not be negative.
    // ShowHintBalloonAt starts the timer only for a positive duration.
    closeTimer_.setInterval(std::max(value, 0));
}

void TZorHintBalloon::SetRules(const TBalloonRules& value)
{
    rules_ = value;
    setAttribute(Qt::WA_DeleteOnClose, value.releaseOnClose);
}

void TZorHintBalloon::CloseOnClick(QWidget* widget)
{
    // This is the full watch, so while closeOnContentMove is set, moves over the widget close the
    // balloon as well.
    watch(widget);
}

void TZorHintBalloon::OnFormClick(QObject*)
{
    // The timer repeats, so it would go on firing at a closed balloon if it were not stopped here.
    closeTimer_.stop();
    close();
}

bool TZorHintBalloon::eventFilter(QObject* watched, QEvent* event)
{
    // The rule restricts only moves over the content; a press on any watched widget closes the
    // balloon either way.
    const bool moveCloses = watched == this || rules_.closeOnContentMove;
    if (event->type() == QEvent::MouseButtonPress || (event->type() == QEvent::MouseMove && moveCloses))
        OnFormClick(watched);
    // The event is passed on, so the widget still receives the click that closed the balloon.
    return QWidget::eventFilter(watched, event);
}

bool TZorHintBalloon::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate)
        OnFormClick(this);
    // The reveal property is not a declared one, so Qt reports each change the animation makes to
    // it through this event, and the mask is updated from here.
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == RevealProperty)
        applyReveal(property(RevealProperty).toDouble());
    return QWidget::event(event);
}

QString TZorHintBalloon::Param(const QString& name) const
{
    return classlib::valueOf(classlib::fromDelimitedText(params_, ParamDelimiter, ParamQuote), name);
}

void TZorHintBalloon::appendParams(const QStringList& items)
{
    const QString added = classlib::delimitedText(items, ParamDelimiter, ParamQuote);
    // The delimiter goes in only between two texts, so an empty parameter text gains no empty
    // first item.
    params_ = params_.isEmpty() ? added : params_ + ParamDelimiter + added;
}

void TZorHintBalloon::ShowHintBalloon(QWidget* control)
{
    const QPoint spot = anchorPoint_.x() != 0 && anchorPoint_.y() != 0 ? anchorPoint_ : QCursor::pos();
    // A size of zero makes all four corners used for placement fall on the spot itself.
    ShowHintBalloonAt(control ? QRect(control->mapToGlobal(QPoint(0, 0)), control->size()) : QRect(spot, QSize(0, 0)));
}

void TZorHintBalloon::ShowHintBalloonAt(const QRect& target)
{
    const QScreen* screen = QGuiApplication::screenAt(target.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const TBalloonRoom room = balloonRoom(target, screen ? screen->geometry() : QRect());
    const QSize max = maxPanelSize(room);
    // Has to come before the filling below, which reads the limits back through Param.
    appendParams({QStringLiteral("MainPanelMaxWidth=%1").arg(max.width()),
                  QStringLiteral("MainPanelMaxHeight=%1").arg(max.height())});
    if (fill_) {
        panel_->resize(0, 0);
        fill_(*this);
    } else {
        ConstructTextContent();
    }

    // The panel has its final size only now, after the content is laid out.
    const TBalloonPlacement placement = placeBalloon(arrowPosition_, target, room, panel_->size(), rules_.placement);
    const TBalloonFrame frame = balloonFrame(placement, panel_->size());
    shownPosition_ = placement.position;
    // Takes down a balloon still on screen before its geometry and mask change.
    hide();
    panelOrigin_ = QPoint(0, frame.panelTop);
    setGeometry(frame.window);
    // Built from size(), so it must follow setGeometry. applyReveal later cuts the window's mask
    // out of this region.
    outline_ = QRegion(balloonOutline(shownPosition_, size()).toFillPolygon().toPolygon());
    // Leaves out the panel's first row and column, so the border the window paints beneath them
    // stays visible.
    panel_->setMask(
        QRegion(roundedBox(QRect(1, 1, panel_->width() - 1, panel_->height() - 1)).toFillPolygon().toPolygon()));
    // Runs before show, so that the window first appears in the animation's starting state and not
    // complete.
    runShowAnimation();
    show();
    raise();
    update();
    // Starting a running timer restarts it, so each show gets the full duration.
    if (duration_ > 0)
        closeTimer_.start();
}

// The desktop's window animation runs as a property animation of the same
// length on the event loop: a blend fades the window in, the others reveal it
// through its mask.
void TZorHintBalloon::runShowAnimation()
{
    // Stopping also deletes the animation, because it was started with DeleteWhenStopped; the
    // QPointer then turns null.
    if (showAnimation_)
        showAnimation_->stop();
    // A stopped animation may leave the window half faded or half revealed, so both are reset.
    // This also sets the full mask when no animation follows.
    setWindowOpacity(1.0);
    applyReveal(1.0);
    const std::uint32_t flags = TranslateAnimation(animationType_);
    if (flags == 0 || animationSpeed_ == 0)
        return;
    const bool blend = flags & AnimateBlend;
    if (!blend)
        setProperty(RevealProperty, 0.0);
    auto* run = new QPropertyAnimation(this, blend ? QByteArray("windowOpacity") : QByteArray(RevealProperty), this);
    // Qt takes the duration as an int; a speed of 3000000000 is cut to 2147483647 instead of
    // turning negative.
    run->setDuration(int(std::min<std::uint32_t>(animationSpeed_, std::numeric_limits<int>::max())));
    run->setStartValue(0.0);
    run->setEndValue(1.0);
    showAnimation_ = run;
    run->start(QAbstractAnimation::DeleteWhenStopped);
}

void TZorHintBalloon::applyReveal(double progress)
{
    const TBalloonReveal reveal = balloonReveal(TranslateAnimation(animationType_), size(), progress);
    revealShift_ = reveal.shift;
    panel_->move(panelOrigin_ + reveal.shift);
    // The outline moves with the content and is then cut to the visible part. For a window 200
    // wide sliding left to right at 0.5, the shift is -100 and the outline's right half shows in
    // columns 0 to 99.
    const QRegion shown = outline_.translated(reveal.shift).intersected(reveal.visible);
    // An empty mask would show the whole window; a pixel outside it shows none.
    setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : shown);
    update();
}

bool TZorHintBalloon::hasIcon() const
{
    return !icon_->pixmap().isNull();
}

// An empty title keeps its caption but takes no room.
void TZorHintBalloon::placeTitle(const QString& title)
{
    if (title.isEmpty()) {
        // With top and height 0 the title's bottom is 0, so textTop lets the icon alone decide the
        // text's top.
        title_->setGeometry(title_->x(), 0, title_->width(), 0);
        return;
    }
    title_->setText(shownText(title));
    title_->adjustSize();
    // With the icon at its initial place, x 10 and 24 wide, the title starts at 42; without an
    // icon it starts at 10.
    title_->move(hasIcon() ? rightOf(*icon_) + Gap : Margin, TitleTop);
}

int TZorHintBalloon::textTop(bool titled) const
{
    if (!titled && !hasIcon())
        return rules_.bareTextTop;
    const int belowTitle = bottomOf(*title_) + Gap;
    // The text clears whichever reaches lower. A title ending at 28 alone puts it at 36, while an
    // icon ending at 34 moves it to 42.
    return hasIcon() ? std::max(belowTitle, bottomOf(*icon_) + Gap) : belowTitle;
}

void TZorHintBalloon::setTextWidth(int width)
{
    width = std::max(width, MinTextWidth);
    // heightForWidth can return -1 when there is no height to give, which counts as 0 here.
    text_->resize(width, std::max(text_->heightForWidth(width), 0));
    fitPanel();
}

void TZorHintBalloon::fitPanel()
{
    panel_->resize(rightOf(*text_) + Margin, bottomOf(*text_) + Margin);
}

void TZorHintBalloon::ConstructTextContent()
{
    // A limit that is missing or not a number becomes 0.
    const QSize max(Param(QStringLiteral("MainPanelMaxWidth")).toInt(),
                    Param(QStringLiteral("MainPanelMaxHeight")).toInt());
    const QString text = Param(QStringLiteral("Text"));
    const QString title = Param(QStringLiteral("Title"));
    placeTitle(title);
    text_->move(Margin, textTop(!title.isEmpty()));
    // Comes after placeTitle, because the width also depends on the title label's text and
    // position.
    if (autoWidth_)
        CalBallWidth(text);
    text_->setText(shownText(text));
    // ballWidth_ is the panel's width, margins included: 250 gives a text of 230 starting at 10,
    // and fitPanel arrives at 250 again.
    setTextWidth(ballWidth_ - 2 * Margin);
    if (panel_->height() > max.height())
        shrinkToMaxHeight(max);
    // Gives up width only while there is height to spare, as narrower text wraps onto more lines.
    while (panel_->width() > max.width() && panel_->height() < max.height() && text_->width() > MinTextWidth)
        setTextWidth(text_->width() - NarrowStep);
    const int titleRight = rightOf(*title_);
    // Widens the text until the panel reaches Margin past the title. This may exceed the limits
    // again, so the overflow test comes afterwards.
    if (panel_->width() < titleRight + Margin)
        setTextWidth(titleRight - text_->x());
    scrolls_ = panel_->width() > max.width() || panel_->height() > max.height();
    if (scrolls_)
        overflowIntoScrollBox(max);
    fitContent();
}

// Widens the text to the room, then narrows it step by step while the panel
// stays within the height, keeping the last width that fitted.
void TZorHintBalloon::shrinkToMaxHeight(const QSize& max)
{
    setTextWidth(max.width() - 2 * Margin);
    int lastFit = text_->width();
    // If even the widest text is too high, the loop never runs and lastFit keeps that widest
    // width.
    while (panel_->height() < max.height() && text_->width() > ballWidth_ && text_->width() > MinTextWidth) {
        lastFit = text_->width();
        setTextWidth(text_->width() - NarrowStep);
    }
    // The last step went too far, so the width before it is restored.
    if (panel_->height() > max.height())
        setTextWidth(lastFit);
}

void TZorHintBalloon::overflowIntoScrollBox(const QSize& max)
{
    // Asks for two more margins of width. With a limit of 400, a panel 400 wide would need 420, so
    // it stays at 400 and the text shrinks from 380 to 360.
    int width = panel_->width() + 2 * Margin;
    if (width > max.width()) {
        width = max.width();
        setTextWidth(text_->width() - 2 * Margin);
    }
    // Must follow setTextWidth, which fits the panel to the whole text again and would undo the
    // cut.
    panel_->resize(width, std::min(panel_->height(), max.height()));
    if (panel_->height() < bottomOf(*text_) + Margin)
        text_->resize(text_->width(), text_->height() + Margin);
}

// The content moves with the one scroll box, which fills the panel and
// scrolls only when the content overflows.
void TZorHintBalloon::fitContent()
{
    // At least as large as the panel, and larger where text or title reach past it; that excess is
    // what scrolls.
    content_->resize(std::max({panel_->width(), rightOf(*text_) + Margin, rightOf(*title_) + Margin}),
                     std::max(panel_->height(), bottomOf(*text_) + Margin));
    const Qt::ScrollBarPolicy policy = scrolls_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    scrollBox_->setHorizontalScrollBarPolicy(policy);
    scrollBox_->setVerticalScrollBarPolicy(policy);
    scrollBox_->setGeometry(panel_->rect());
    scrollBox_->show();
}

void TZorHintBalloon::CalBallWidth(const QString& text)
{
    const TBallWidthChoice choice = ballWidthForLength(text.size());
    // With automatic width the text's length also sets the closing delay, replacing an earlier
    // SetDuration.
    SetDuration(choice.duration);
    const int titleWidth = textWidth(font(), title_->text()) + title_->x();
    // A long title wins over the table: 60 characters of text give 250, but a title ending at 300
    // makes it 300.
    ballWidth_ = std::max(choice.width, titleWidth);
}

void TZorHintBalloon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Moves the frame by the same shift as the panel and the mask, so that a slide carries the
    // whole balloon.
    painter.translate(revealShift_);
    painter.fillRect(rect(), colorOf(color_));
    painter.setPen(colorOf(borderColor_));
    // One pixel smaller than the window, so that the right and bottom lines fall on its last
    // column and row instead of outside it.
    painter.drawPath(balloonOutline(shownPosition_, size() - QSize(1, 1)));
}

}  // namespace ZorControl
