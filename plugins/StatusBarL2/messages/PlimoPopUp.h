#pragma once

#include <QColor>
#include <QFlags>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <functional>

// The package's notice windows: a borderless top-most form that slides out
// of the screen corner next to the taskbar, stays for its time-out and slides
// back, and the keeper that shows one such notice at a time.
namespace StatusBarL2 {

// The taskbar's side, as GetEdge answers it.
inline constexpr int EdgeUnknown = -1;
inline constexpr int EdgeLeft = 0;
inline constexpr int EdgeTop = 1;
inline constexpr int EdgeRight = 2;
inline constexpr int EdgeBottom = 3;

// The side where a screen's available geometry falls short of the screen:
// there the system's panels (the taskbar) sit. EdgeUnknown when it falls
// short nowhere, or the geometries are empty.
int TaskbarEdge(const QRect& screen, const QRect& available);

// Where notices are placed: the available geometry with 20 pixels less at the bottom.
QRect NoticeWorkArea(const QRect& available);

// A notice's place: the taskbar's side, the work area and the keeper's offsets.
struct TNoticePlace {
    int edge = EdgeUnknown;
    QRect workArea;
    int startX = 0;
    int startY = 2;
};

// The notice fully shown. On a left, right or bottom taskbar (and when the
// side is unknown) its bottom sits startY above the work area's bottom, at
// startX from the left edge on a left taskbar and else from the right edge;
// on a top taskbar it hangs startY below the top, at the right.
QRect NoticeRect(const TNoticePlace& place, QSize size);

// The part of the full notice that is `extent` pixels thick, counted from the
// taskbar's side: a notice grows away from the taskbar and shrinks back
// toward it.
QRect NoticeExtentRect(int edge, const QRect& full, int extent);

// The notice grows and shrinks by its scroll speed every 25 ms.
inline constexpr int NoticeStepMs = 25;
// The ticks a change of thickness from `from` to `to` takes.
int NoticeStepCount(int from, int to, int speed);
// The thickness `elapsedMs` into that change: it moves one step per whole
// tick and stops at `to`.
int NoticeStepExtent(int from, int to, int speed, int elapsedMs);

// Slides a notice between two thicknesses as a property animation of its
// geometry, in the steps and at the pace above.
class TNoticeSlide : public QPropertyAnimation {
public:
    TNoticeSlide(QWidget* notice, int edge, const QRect& full, int from, int to, int speed);

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    int edge_;
    QRect full_;
    int from_;
    int to_;
    int speed_;
};

// A notice: borderless, top-most and thin-framed, shown without taking the
// focus; it enters itself in the list of open notices. A double click closes
// it; closing frees it.
class TfmAncePlimoPopUp : public QWidget {
public:
    explicit TfmAncePlimoPopUp(QWidget* parent = nullptr);
    ~TfmAncePlimoPopUp() override;

    // Seconds it stays once fully out: 1 to a day.
    int GetTimeOut() const { return FTimeOut; }
    void SetTimeOut(int seconds);
    bool GetAllowScroll() const { return FAllowScroll; }
    void SetAllowScroll(bool value) { FAllowScroll = value; }
    int GetScrollSpeed() const { return FScrollSpeed; }
    void SetScrollSpeed(int value);

    // Shows the notice, at its size, at its place. With scrolling allowed it
    // starts one pixel thick and grows to full size before its time-out
    // starts; otherwise the time-out starts at once. At the time-out, unless
    // the mouse holds the notices open, it shrinks and closes.
    void PopUp(const TNoticePlace& place);

    // Where it stands once fully out.
    QRect FullRect() const { return FFullRect; }
    // Whether its time-out is running: it is fully out.
    bool IsWaiting() const { return FTimeOutTimer.isActive(); }
    // The slide under way; none while it stands still.
    const TNoticeSlide* Slide() const { return FSlide; }

protected:
    void SetFrameColor(const QColor& color);
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SlideTo(int from, int to, const std::function<void()>& done);
    void StartTimeOut();
    void TimeOutReached();
    int FullExtent() const;

    int FTimeOut = 5;
    bool FAllowScroll = true;
    int FScrollSpeed = 9;
    int FEdge = EdgeUnknown;
    QRect FFullRect;
    QColor FFrameColor;
    QTimer FTimeOutTimer;
    QPointer<TNoticeSlide> FSlide;
};

enum TPlimoOption : unsigned { plimoCascadePopups = 0x1, plimoAllowScroll = 0x2, plimoSystemFont = 0x4 };
Q_DECLARE_FLAGS(TPlimoOptions, TPlimoOption)

// Shows notices, one at a time, at the corner next to the taskbar.
class TPlimoPopUp {
public:
    // Makes the notice form to show; the form frees itself when it closes.
    using TMakeNotice = std::function<TfmAncePlimoPopUp*()>;

    // The time-out starts as the message centre's.
    TPlimoPopUp();

    int GetTimeOut() const { return FTimeOut; }
    void SetTimeOut(int seconds) { FTimeOut = seconds; }
    int GetWidth() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    int GetHeight() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }
    int GetScrollSpeed() const { return FScrollSpeed; }
    // Kept within 1 to 50.
    void SetScrollSpeed(int value);
    TPlimoOptions GetOptions() const { return FOptions; }
    void SetOptions(TPlimoOptions value) { FOptions = value; }
    int GetPopupMarge() const { return FPopupMarge; }
    void SetPopupMarge(int value) { FPopupMarge = value; }
    int GetPopupStartX() const { return FPopupStartX; }
    void SetPopupStartX(int value) { FPopupStartX = value; }
    int GetPopupStartY() const { return FPopupStartY; }
    void SetPopupStartY(int value) { FPopupStartY = value; }

    // Shows nothing while one of its notices is open; otherwise makes the
    // form, hands it the size, time-out, scroll option and speed, and pops
    // it up. The form shown, or nullptr.
    TfmAncePlimoPopUp* ShowPopUp(const TMakeNotice& make);
    // Forgets the open notice: the next ShowPopUp shows.
    void ReSertFormPos() { FOpen = nullptr; }
    // The notice shown last, while it is open.
    TfmAncePlimoPopUp* OpenNotice() const;

    // The taskbar's side on the primary screen (EdgeLeft .. EdgeBottom), or
    // EdgeUnknown when it cannot be told.
    static int GetEdge();

private:
    int FTimeOut;
    int FWidth = 200;
    int FHeight = 100;
    int FScrollSpeed = 9;
    TPlimoOptions FOptions{plimoCascadePopups | plimoAllowScroll};
    int FPopupMarge = 2;
    int FPopupStartX = 0;
    int FPopupStartY = 2;
    QPointer<TfmAncePlimoPopUp> FOpen;
};

// The pop-up position keeper of the message centre (330 x 175), which its
// notice service shows the notices through.
TPlimoPopUp& MsgCentPopupKeeper();

}  // namespace StatusBarL2

Q_DECLARE_OPERATORS_FOR_FLAGS(StatusBarL2::TPlimoOptions)
