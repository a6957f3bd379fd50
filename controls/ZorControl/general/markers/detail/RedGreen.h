#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/paint/Colors.h"

#include <QPointer>
#include <QPolygon>
#include <QWidget>

#include <array>
#include <memory>

namespace ZorControl {

class TDMLabel;
class TRedGreenHintWindow;

enum THintWindowPos { hwpUp, hwpDown };
enum TRedGreenType { rgtRed, rgtGreen, rgtFore };

// The texts and shapes of a marker's bubble, apart from drawing them.
namespace RedGreenHints {

// The bubble's mark-up text for a marker of a kind drawn in kindColor;
// dateTime holds a date and time as decimal digits.
ZORCONTROL_EXPORT QString HintText(TRedGreenType type, qint64 dateTime, long double price, const QString& hint,
                                   TColor kindColor);
// The bubble outline: a rectangle with an 8-pixel arrow at the top (hwpDown)
// or at the bottom (hwpUp), its tip at the middle of the edge.
ZORCONTROL_EXPORT QPolygon GetRegion(THintWindowPos pos, int x, int y, int height, int width);
// The label's top and bottom margins.
ZORCONTROL_EXPORT QMargins LabelMargins(THintWindowPos pos);
// The bubble of a label size on screen, for a marker at markerOnScreen:
// below its bottom centre (hwpDown) or ending one bubble height above its top centre (hwpUp).
ZORCONTROL_EXPORT QRect HintRect(THintWindowPos pos, QSize labelSize, const QRect& markerOnScreen);

}  // namespace RedGreenHints

// A 10 by 10 triangle placed at a bar's price: red (up) and fore (forecast)
// point up, green points down. Pointing at it shows its bubble until the mouse leaves
// or the marker is hidden.
class ZORCONTROL_EXPORT TRedGreenHintControl : public QWidget {
public:
    explicit TRedGreenHintControl(QWidget* parent = nullptr);
    ~TRedGreenHintControl() override;

    qint64 GetDateTime() const { return dateTime_; }
    void SetDateTime(qint64 value);
    THintWindowPos GetHintWindowPos() const { return hintWindowPos_; }
    void SetHintWindowPos(THintWindowPos value);
    long double GetPrice() const { return price_; }
    void SetPrice(long double value);
    // Kept for the caller.
    long double GetPriceOrg() const { return priceOrg_; }
    void SetPriceOrg(long double value) { priceOrg_ = value; }
    TRedGreenType GetRedGreenType() const { return redGreenType_; }
    void SetRedGreenType(TRedGreenType value);
    const QString& GetHint() const { return hint_; }
    void SetHint(const QString& value) { hint_ = value; }
    bool GetShowHint() const { return showHint_; }
    // Off hides an open bubble.
    void SetShowHint(bool value);

    // The bubble while it is open, else nullptr.
    TRedGreenHintWindow* OpenHint() const;
    // Opens the bubble, as pointing at the marker does.
    void ShowHintWindow();

    // The class-wide colours, 0 until MakeSkin runs.
    static TColor KindColor(TRedGreenType type) { return kindColors_[type]; }
    static TColor HintBackColor() { return hintBackColor_; }
    static TColor HintFontColor() { return hintFontColor_; }
    // Reloads them from the colour theme service; nothing while it is unassigned.
    static void MakeSkin();

    void Paint(QPainter& canvas);

protected:
    void DoChanged();
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 dateTime_ = 0;
    THintWindowPos hintWindowPos_ = hwpUp;
    long double price_ = 0;
    long double priceOrg_ = 0;
    TRedGreenType redGreenType_ = rgtRed;
    QString hint_ = QStringLiteral(" ");
    bool showHint_ = true;
    std::unique_ptr<TRedGreenHintWindow> hintWindow_;

    static inline std::array<TColor, 3> kindColors_{};
    static inline TColor hintBackColor_ = 0;
    static inline TColor hintFontColor_ = 0;
};

// The speech bubble of a marker: its mark-up text drawn by a data-model label
// inside a window shaped with an arrow towards the marker.
class ZORCONTROL_EXPORT TRedGreenHintWindow : public QWidget {
public:
    static constexpr int SideMargin = 19;

    TRedGreenHintWindow();
    ~TRedGreenHintWindow() override;

    // Takes the marker, builds the label's text and gives the bubble's
    // rectangle on screen; the window takes that shape.
    QRect CalcHintRect(int maxWidth, const QString& hint, TRedGreenHintControl* data);
    // Shows the window at the rectangle, 4 pixels shorter at the bottom.
    void ActivateHint(QRect rect);

    TRedGreenHintControl* GetMarker() const { return marker_; }
    TDMLabel* GetLabel() const { return label_; }
    QPolygon GetRegion(int x, int y, int height, int width) const;
    void SetRegion(int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    THintWindowPos pos() const;

    QPointer<TRedGreenHintControl> marker_;
    TDMLabel* label_;
};

}  // namespace ZorControl
