/*
 * Places, slides and closes notice windows beside the taskbar. The keeper makes a notice, hands it
 * size and settings and calls PopUp, which works out the full rectangle, grows the window from one
 * pixel and then starts the time-out. When that ends and GAllowClose permits, the same slide runs
 * backwards and closes the window, which frees itself. The geometry functions keep no state: side,
 * full rectangle and thickness decide what is visible at each tick.
 */
#include "StatusBarL2/messages/PlimoPopUp.h"

#include "StatusBarL2/messages/MsgCentGlobals.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace StatusBarL2 {

namespace {

// The room the notices leave free above the work area's bottom.
constexpr int NoticeBottomReserve = 20;
constexpr int SlowestNoticeSpeed = 1;
// A day: the time-out's milliseconds stay within a timer's range.
constexpr int LongestNoticeTimeOut = 24 * 60 * 60;
constexpr int FastestNoticeSpeed = 50;
constexpr int MsgCentKeeperWidth = 330;
constexpr int MsgCentKeeperHeight = 175;

bool NoticeIsAcrossEdge(int edge)
{
    return edge == EdgeLeft || edge == EdgeRight;
}

}  // namespace

int TaskbarEdge(const QRect& screen, const QRect& available)
{
    // Example: a 1920 x 1080 screen with 1920 x 1040 available has bottoms 1079 and 1039, which
    // gives EdgeBottom.
    if (screen.isEmpty() || available.isEmpty())
        return EdgeUnknown;
    // Where panels take several sides, the bottom one counts first, as the
    // notices sit at the bottom by default.
    if (available.bottom() < screen.bottom())
        return EdgeBottom;
    if (available.left() > screen.left())
        return EdgeLeft;
    if (available.right() < screen.right())
        return EdgeRight;
    if (available.top() > screen.top())
        return EdgeTop;
    return EdgeUnknown;
}

QRect NoticeWorkArea(const QRect& available)
{
    return available.adjusted(0, 0, 0, -NoticeBottomReserve);
}

QRect NoticeRect(const TNoticePlace& place, QSize size)
{
    const QRect& work = place.workArea;
    // x + width is used because QRect::right() is one pixel less. For a work area of 1920 x 1020
    // at the origin, a 330 x 175 notice with offsets 0 and 2 and a bottom taskbar lands at left
    // 1590, top 843.
    const int workRight = work.x() + work.width();
    const int workBottom = work.y() + work.height();
    const int left = place.edge == EdgeLeft ? work.x() + place.startX : workRight - place.startX - size.width();
    const int top = place.edge == EdgeTop ? work.y() + place.startY : workBottom - place.startY - size.height();
    return QRect(QPoint(left, top), size);
}

QRect NoticeExtentRect(int edge, const QRect& full, int extent)
{
    // Clamped to the full size along the sliding direction, so no extent can reach past the full
    // rectangle.
    const int thickness = std::clamp(extent, 0, NoticeIsAcrossEdge(edge) ? full.width() : full.height());
    switch (edge) {
    case EdgeLeft: return QRect(full.x(), full.y(), thickness, full.height());
    case EdgeRight: return QRect(full.x() + full.width() - thickness, full.y(), thickness, full.height());
    case EdgeTop: return QRect(full.x(), full.y(), full.width(), thickness);
    // Serves the bottom and the unknown side. The lower edge stays put: with top 843 and height
    // 175, an extent of 50 gives y = 968.
    default: return QRect(full.x(), full.y() + full.height() - thickness, full.width(), thickness);
    }
}

int NoticeStepCount(int from, int to, int speed)
{
    const int step = std::max(speed, 1);
    // Rounds up so that the last, shorter step has its tick: from 1 to 175 at speed 9 is (174 + 8)
    // / 9 = 20 ticks.
    return (std::abs(to - from) + step - 1) / step;
}

int NoticeStepExtent(int from, int to, int speed, int elapsedMs)
{
    // The inner division drops the unfinished tick: 60 ms is two ticks, so from 1 at speed 9 the
    // thickness is 19. The product is 64-bit so that a long time at a high speed cannot overflow.
    const qint64 moved = qint64(std::max(elapsedMs, 0) / NoticeStepMs) * std::max(speed, 1);
    if (to >= from)
        return int(std::min<qint64>(from + moved, to));
    return int(std::max<qint64>(from - moved, to));
}

// ---- TNoticeSlide

TNoticeSlide::TNoticeSlide(QWidget* notice, int edge, const QRect& full, int from, int to, int speed)
    : QPropertyAnimation(notice, "geometry", notice), edge_(edge), full_(full), from_(from), to_(to), speed_(speed)
{
    // A notice never gets thinner than a pixel on screen; it closes at zero.
    setStartValue(NoticeExtentRect(edge, full, std::max(from, 1)));
    setEndValue(NoticeExtentRect(edge, full, std::max(to, 1)));
    // 20 ticks make 500 ms.
    setDuration(NoticeStepCount(from, to, speed) * NoticeStepMs);
}

QVariant TNoticeSlide::interpolated(const QVariant&, const QVariant&, qreal progress) const
{
    // Rounded, since a product a hair below a multiple of 25 would be cut down and show the tick
    // before. The start and end values passed in are ignored; the thickness comes from the stored
    // range.
    const int elapsed = int(std::lround(progress * duration()));
    return NoticeExtentRect(edge_, full_, std::max(NoticeStepExtent(from_, to_, speed_, elapsed), 1));
}

// ---- TfmAncePlimoPopUp

TfmAncePlimoPopUp::TfmAncePlimoPopUp(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      FTimeOut(std::clamp(MsgCent().GMsgCenterTimeout, 1, LongestNoticeTimeOut)),
      FFrameColor(palette().color(QPalette::Mid))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Every route that closes the notice therefore ends in the destructor, which takes it out of
    // ThisList again.
    setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(&FTimeOutTimer, &QTimer::timeout, this, [this] { TimeOutReached(); });
    MsgCent().ThisList.Add(this);
}

TfmAncePlimoPopUp::~TfmAncePlimoPopUp()
{
    MsgCent().ThisList.Remove(this);
}

void TfmAncePlimoPopUp::SetTimeOut(int seconds)
{
    FTimeOut = std::clamp(seconds, 1, LongestNoticeTimeOut);
}

void TfmAncePlimoPopUp::SetScrollSpeed(int value)
{
    FScrollSpeed = std::clamp(value, SlowestNoticeSpeed, FastestNoticeSpeed);
}

void TfmAncePlimoPopUp::SetFrameColor(const QColor& color)
{
    FFrameColor = color;
    update();
}

int TfmAncePlimoPopUp::FullExtent() const
{
    return NoticeIsAcrossEdge(FEdge) ? FFullRect.width() : FFullRect.height();
}

void TfmAncePlimoPopUp::PopUp(const TNoticePlace& place)
{
    // Side and full rectangle come first: the slide, FullExtent and derived layouts read them. The
    // window must already have its full size here, as NoticeRect takes it from size().
    FEdge = place.edge;
    FFullRect = NoticeRect(place, size());
    if (!FAllowScroll) {
        setGeometry(FFullRect);
        show();
        StartTimeOut();
        return;
    }
    // Set before show(), or the notice would appear at full size for a moment.
    setGeometry(NoticeExtentRect(FEdge, FFullRect, 1));
    show();
    SlideTo(1, FullExtent(), [this] { StartTimeOut(); });
}

void TfmAncePlimoPopUp::SlideTo(int from, int to, const std::function<void()>& done)
{
    // A slide stopped part-way does not emit finished, so the step planned after it is dropped and
    // only the new one's done runs.
    if (FSlide)
        FSlide->stop();
    FSlide = new TNoticeSlide(this, FEdge, FFullRect, from, to, FScrollSpeed);
    QObject::connect(FSlide, &QAbstractAnimation::finished, this, done);
    // The slide deletes itself when it stops, and the QPointer FSlide then becomes null by itself.
    FSlide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TfmAncePlimoPopUp::StartTimeOut()
{
    FTimeOutTimer.start(FTimeOut * 1000);
}

void TfmAncePlimoPopUp::TimeOutReached()
{
    // The mouse over a notice holds it: the next time-out asks again.
    if (!MsgCent().GAllowClose)
        return;
    // The timer repeats, and a further time-out would restart the shrinking: at speed 1 a
    // 175-pixel slide takes 4375 ms, longer than a time-out of one second.
    FTimeOutTimer.stop();
    SlideTo(FullExtent(), 0, [this] { close(); });
}

void TfmAncePlimoPopUp::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    close();
}

void TfmAncePlimoPopUp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(FFrameColor);
    // A one-pixel pen draws the right and bottom lines one pixel outside the given rectangle,
    // hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfmAncePlimoPopUp::closeEvent(QCloseEvent* event)
{
    // Deletion comes later than closing, so timer and slide are stopped here to keep them from
    // acting on a closed window.
    FTimeOutTimer.stop();
    if (FSlide)
        FSlide->stop();
    event->accept();
}

// ---- TPlimoPopUp

TPlimoPopUp::TPlimoPopUp() : FTimeOut(MsgCent().GMsgCenterTimeout) {}

void TPlimoPopUp::SetScrollSpeed(int value)
{
    FScrollSpeed = std::clamp(value, SlowestNoticeSpeed, FastestNoticeSpeed);
}

TfmAncePlimoPopUp* TPlimoPopUp::OpenNotice() const
{
    // A notice that was hidden but not yet deleted counts as not open.
    return FOpen && FOpen->isVisible() ? FOpen.data() : nullptr;
}

TfmAncePlimoPopUp* TPlimoPopUp::ShowPopUp(const TMakeNotice& make)
{
    if (OpenNotice())
        return nullptr;
    TfmAncePlimoPopUp* notice = make();
    if (!notice)
        return nullptr;
    // Size and settings go in before PopUp, which uses them at once to place the window and choose
    // between sliding and showing it directly.
    notice->resize(FWidth, FHeight);
    notice->SetTimeOut(FTimeOut);
    notice->SetAllowScroll(FOptions.testFlag(plimoAllowScroll));
    notice->SetScrollSpeed(FScrollSpeed);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the work area comes from an empty rectangle and the side is
    // unknown; the notice is still shown.
    const QRect available = screen ? screen->availableGeometry() : QRect();
    notice->PopUp({GetEdge(), NoticeWorkArea(available), FPopupStartX, FPopupStartY});
    FOpen = notice;
    return notice;
}

int TPlimoPopUp::GetEdge()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? TaskbarEdge(screen->geometry(), screen->availableGeometry()) : EdgeUnknown;
}

// Built on the first call, which is when its time-out is taken from GMsgCenterTimeout; a later
// change there reaches it only through SetTimeOut.
TPlimoPopUp& MsgCentPopupKeeper()
{
    static TPlimoPopUp keeper = [] {
        TPlimoPopUp made;
        made.SetWidth(MsgCentKeeperWidth);
        made.SetHeight(MsgCentKeeperHeight);
        return made;
    }();
    return keeper;
}

}  // namespace StatusBarL2
