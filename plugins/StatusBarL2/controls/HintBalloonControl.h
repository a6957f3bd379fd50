#pragma once

#include "ZorControl/general/balloon/ZorHintBalloon.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

namespace StatusBarL2 {

// The package's balloons are ZorControl's balloon window, laid out by the
// status bar's rules (hintBalloonRules).
using ZorControl::TBalloonFillRoutine;
using ZorControl::TZorHintBalloon;
using ZorControl::TZorHintBalloonAnimationType;
using ZorControl::TZorHintBalloonArrowPosition;
using enum ZorControl::TZorHintBalloonAnimationType;
using enum ZorControl::TZorHintBalloonArrowPosition;

enum TZorHintBalloonMsgType { bmtInfo, bmtError, bmtWarning, bmtNone };

// A balloon for each show, lying in the first quadrant around its anchor that
// holds its content (in the cyclic order from the requested one, else the
// largest), deleting itself when it closes and staying open while the mouse
// moves over its content; without title and icon its text starts at (10, 10).
ZorControl::TBalloonRules hintBalloonRules();

// Fills the panel from the items IconeResName (the package's INFO, ERROR or
// WARNING icon), Title, Text and MainPanelBestWidth, in Tahoma 8 on light
// yellow, scrolling what exceeds MainPanelMaxWidth or MainPanelMaxHeight.
// Throws classlib::ConvertError when MainPanelBestWidth, MainPanelMaxWidth or
// MainPanelMaxHeight is not an integer.
void TextFillRoutine(TZorHintBalloon& balloon);
// Fills the panel with the picture of the file named by ImageFileName,
// scaled down in proportion to MainPanelMaxHeight and MainPanelMaxWidth. A
// picture that cannot be read, or is larger than 8192 pixels on a side, shows
// nothing. Throws as TextFillRoutine for the two maximum sizes.
void PictureFillRoutine(TZorHintBalloon& balloon);

// The component callers show balloon hints with. Each show makes a new
// balloon pointing at the centre of control or, without one, at the screen
// point (x, y); the component remembers the last.
class TZorHintBalloonControl : public QObject {
public:
    static constexpr std::uint32_t DefaultAnimationSpeed = 300;

    explicit TZorHintBalloonControl(QObject* owner = nullptr);

    // An icon by message type, a bold title and a text wrapped at best width,
    // on the background picture.
    void ShowTextHintBalloon(TZorHintBalloonMsgType msgType, const QString& title, const QString& text,
                             int bestWidth, int x, int y, QWidget* control,
                             TZorHintBalloonArrowPosition arrowPosition);
    void ShowPictureHintBalloon(const QString& imageFileName, int x, int y, QWidget* control,
                                TZorHintBalloonArrowPosition arrowPosition);
    // fill makes the content from params, to which the balloon has added
    // MainPanelMaxWidth and MainPanelMaxHeight.
    void ShowCustomHintBalloon(TBalloonFillRoutine fill, const QString& params, int x, int y, QWidget* control,
                               TZorHintBalloonArrowPosition arrowPosition);

    // Deletes every balloon of the application that deletes itself on close,
    // whichever component showed it; the number deleted.
    static int CloseHintBalloons();
    // Whether such a balloon exists.
    bool GetVisible() const;

    TZorHintBalloon* LastBalloon() const { return lastBalloon_; }
    // Milliseconds until a balloon closes by itself; 0 keeps it open.
    int GetDuration() const { return duration_; }
    void SetDuration(int value) { duration_ = value; }
    std::uint32_t GetAnimationSpeed() const { return animationSpeed_; }
    void SetAnimationSpeed(std::uint32_t value) { animationSpeed_ = value; }
    TZorHintBalloonAnimationType GetAnimationType() const { return animationType_; }
    void SetAnimationType(TZorHintBalloonAnimationType value) { animationType_ = value; }
    // The tile stretched over the panel of text balloons.
    const QImage& GetBackground() const { return background_; }
    void SetBackground(const QImage& value) { background_ = value; }

private:
    void show(TBalloonFillRoutine fill, const QString& params, const QImage& tile, int x, int y, QWidget* control,
              TZorHintBalloonArrowPosition arrowPosition);

    QPointer<TZorHintBalloon> lastBalloon_;
    int duration_ = 0;
    std::uint32_t animationSpeed_ = DefaultAnimationSpeed;
    TZorHintBalloonAnimationType animationType_ = batNone;
    QImage background_;
};

}  // namespace StatusBarL2
