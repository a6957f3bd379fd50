#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/balloon/BalloonLayout.h"
#include "ZorControl/general/paint/Colors.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QPropertyAnimation;
class QScrollArea;

namespace ZorControl {

class TZorHintBalloon;

// Fills a balloon's panel from its parameter text and sizes the panel to the content.
using TBalloonFillRoutine = std::function<void(TZorHintBalloon& balloon)>;

// What a balloon does beyond its layout. The page hint (TZorHintball) keeps
// the defaults: one balloon that hides when it closes. The status bar's
// balloon control makes a balloon for each show, placed by the cyclic rule,
// that deletes itself when it closes and stays open while the mouse moves over
// its content.
struct TBalloonRules {
    TBalloonPlacementRule placement = TBalloonPlacementRule::AboveThenLeft;
    // A closed balloon deletes itself later instead of waiting hidden for the next show.
    bool releaseOnClose = false;
    // Mouse moves over the content close the balloon too, not only moves over its frame.
    bool closeOnContentMove = true;
    // The text's top when there is neither a title nor an icon.
    int bareTextTop = 8;
};

// A panel that, given a tile picture, stretches it over itself and rules a
// dash-dot-dot line under the title.
class ZORCONTROL_EXPORT TTilePanel : public QWidget {
public:
    explicit TTilePanel(QWidget* parent = nullptr);

    const QImage& GetTile() const { return tile_; }
    void SetTile(const QImage& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage tile_;
};

// The balloon window: a borderless, topmost pop-up that does not take the
// focus, shaped as a rounded box with an arrow whose tip sits on the
// pointed-at spot. A click or a mouse movement on it (on its frame only, by
// the rules), losing the activation, or the close timer closes it.
//
// Its content is laid out from a parameter text of quoted name=value items
// separated by ';': Title, Text, and the largest panel size
// MainPanelMaxWidth and MainPanelMaxHeight, by ConstructTextContent or by
// the fill routine set. Parameter texts are written, here, by TZorHintball and
// by the status bar's balloon control, quoting only the items that need it (a
// blank, ';' or quote inside); reading takes both forms.
class ZORCONTROL_EXPORT TZorHintBalloon : public QWidget {
public:
    explicit TZorHintBalloon(QWidget* parent = nullptr);

    // Lays out and shows the balloon pointing at the control's centre or, with
    // no control, at the anchor point when both its coordinates are non-zero,
    // else at the mouse cursor.
    void ShowHintBalloon(QWidget* control = nullptr);
    // Lays out and shows the balloon pointing at target: a control's screen
    // rectangle, or an empty rectangle at a screen point.
    void ShowHintBalloonAt(const QRect& target);
    // Stops the close timer and closes the balloon: it hides, or, releasing
    // on close, deletes itself once control returns to the event loop.
    void OnFormClick(QObject* sender = nullptr);

    const TBalloonRules& GetRules() const { return rules_; }
    void SetRules(const TBalloonRules& value);
    // Runs in place of ConstructTextContent when set; it starts from an empty panel.
    void SetFillRoutine(TBalloonFillRoutine value) { fill_ = std::move(value); }
    // A click on widget, which a fill routine put on the panel, closes the balloon.
    void CloseOnClick(QWidget* widget);

    const QString& GetParams() const { return params_; }
    // The value of a parameter item, by name in any letter case; empty when missing.
    QString Param(const QString& name) const;
    void SetParams(const QString& value) { params_ = value; }
    QPoint GetAnchorPoint() const { return anchorPoint_; }
    void SetAnchorPoint(QPoint value) { anchorPoint_ = value; }

    TZorHintBalloonAnimationType GetAnimationType() const { return animationType_; }
    void SetAnimationType(TZorHintBalloonAnimationType value) { animationType_ = value; }
    std::uint32_t GetAnimationSpeed() const { return animationSpeed_; }
    void SetAnimationSpeed(std::uint32_t value) { animationSpeed_ = value; }
    TZorHintBalloonArrowPosition GetArrowPosition() const { return arrowPosition_; }
    void SetArrowPosition(TZorHintBalloonArrowPosition value) { arrowPosition_ = value; }
    bool GetAutoWidth() const { return autoWidth_; }
    void SetAutoWidth(bool value) { autoWidth_ = value; }
    int GetBallWidth() const { return ballWidth_; }
    void SetBallWidth(int value) { ballWidth_ = value; }
    TColor GetBorderColor() const { return borderColor_; }
    void SetBorderColor(TColor value) { borderColor_ = value; }
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    // The close timer's interval in milliseconds; 0 or less keeps the balloon open.
    int GetDuration() const { return duration_; }
    void SetDuration(int value);

    TTilePanel& Panel() const { return *panel_; }
    QLabel& Icon() const { return *icon_; }
    QLabel& TitleLabel() const { return *title_; }
    QLabel& TextLabel() const { return *text_; }
    // The one scroll box that takes the content when it overflows the room.
    QScrollArea& ScrollBox() const { return *scrollBox_; }
    bool ContentScrolls() const { return scrolls_; }
    bool CloseTimerActive() const { return closeTimer_.isActive(); }
    // Where the arrow points and on which side the balloon lies, as last shown.
    TZorHintBalloonArrowPosition ShownPosition() const { return shownPosition_; }

    void ConstructTextContent();
    void CalBallWidth(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void appendParams(const QStringList& items);
    bool hasIcon() const;
    void placeTitle(const QString& title);
    int textTop(bool titled) const;
    // Sets the text label's width, fits its height to its text and the panel
    // around it.
    void setTextWidth(int width);
    void fitPanel();
    void shrinkToMaxHeight(const QSize& max);
    void overflowIntoScrollBox(const QSize& max);
    void fitContent();
    void runShowAnimation();
    // Shows the part of the balloon a show animation has revealed at progress 0 to 1.
    void applyReveal(double progress);
    void watch(QWidget* widget);

    QString params_;
    QPoint anchorPoint_;
    TZorHintBalloonAnimationType animationType_ = batNone;
    std::uint32_t animationSpeed_ = 300;
    TZorHintBalloonArrowPosition arrowPosition_ = bapAuto;
    bool autoWidth_ = false;
    int ballWidth_ = 80;
    TColor borderColor_ = 10066329;
    TColor color_ = 14811135;
    int duration_ = 3000;
    TZorHintBalloonArrowPosition shownPosition_ = bapAuto;
    bool scrolls_ = false;
    TBalloonRules rules_;
    TBalloonFillRoutine fill_;
    QRegion outline_;
    QPoint panelOrigin_;
    QPoint revealShift_;
    QPointer<QPropertyAnimation> showAnimation_;

    TTilePanel* panel_;
    QScrollArea* scrollBox_;
    QWidget* content_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* text_;
    QTimer closeTimer_;
};

}  // namespace ZorControl
