#pragma once

#include "StatusBarL2/buttons/ButtonGlyph.h"
#include "StatusBarL2/buttons/ButtonLayout.h"

#include "ZorControl/general/events/Events.h"

#include <QImage>
#include <QWidget>

namespace StatusBarL2 {

// The two editions of the button. The desktop's style stands for the
// platform's visual themes, which are always on under Qt: the flat button
// draws its glyph through the style, keeps its caption in place when pressed
// and follows the mouse even when it is not flat. The ButtonsSys edition
// (TSpeedButton) does none of the three.
enum class TFlatButtonEdition { ZorFlatButton, ButtonsSys };

// A windowless button with a glyph and a caption: a push button, or a toggle
// in a group of buttons (GroupIndex not 0) of the same parent, of which one at
// most is Down (none with AllowAllUp). A flat button lights up under the mouse;
// it then shows its frame-up picture, and while pressed its frame-down
// picture, in place of its face, glyph and caption.
class TZorFlatButton : public QWidget {
public:
    explicit TZorFlatButton(QWidget* parent = nullptr,
                            TFlatButtonEdition edition = TFlatButtonEdition::ZorFlatButton);

    bool GetAllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    int GetGroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    bool GetDown() const { return down_; }
    // Ignored outside a group; a Down button goes up only with AllowAllUp.
    void SetDown(bool value);
    bool GetFlat() const { return flat_; }
    void SetFlat(bool value);
    const QImage& GetGlyph() const { return glyph_.GetGlyph(); }
    void SetGlyph(const QImage& value);
    TButtonLayout GetLayout() const { return layout_; }
    void SetLayout(TButtonLayout value);
    int GetMargin() const { return margin_; }
    // Values below -1 are ignored; -1 centres.
    void SetMargin(int value);
    int GetNumGlyphs() const { return glyph_.GetNumGlyphs(); }
    void SetNumGlyphs(int value);
    int GetSpacing() const { return spacing_; }
    void SetSpacing(int value);
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool value);
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    const QString& GetCaption() const { return caption_; }
    // A "&" marks the accelerator letter.
    void SetCaption(const QString& value);

    // Copy the picture; no repaint.
    void SetGlyphFrameUp(const QImage& picture) { frameUp_ = picture; }
    void SetGlyphFrameDown(const QImage& picture) { frameDown_ = picture; }

    TButtonState GetState() const { return state_; }
    TFlatButtonEdition GetEdition() const { return edition_; }
    // The glyph strip and its state images.
    TButtonGlyph& Glyph() { return glyph_; }

    ZorControl::TNotifyEvent GetOnClick() const { return onClick_; }
    void SetOnClick(ZorControl::TNotifyEvent handler) { onClick_ = std::move(handler); }
    ZorControl::TNotifyEvent GetOnDblClick() const { return onDblClick_; }
    void SetOnDblClick(ZorControl::TNotifyEvent handler) { onDblClick_ = std::move(handler); }
    void SetOnMouseDown(ZorControl::TMouseEvent handler) { onMouseDown_ = std::move(handler); }
    void SetOnMouseMove(ZorControl::TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
    void SetOnMouseUp(ZorControl::TMouseEvent handler) { onMouseUp_ = std::move(handler); }

    void Click();
    // Follows the mouse after a change made without it (flat and enabled buttons only).
    void UpdateTracking();
    // Tells the other buttons of the group that this one went down.
    void UpdateExclusive();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool ThemesActive() const { return edition_ == TFlatButtonEdition::ZorFlatButton; }
    // The row just below the button still counts as inside.
    bool IsInside(QPoint point) const;
    bool IsLit() const;
    void MouseEntered();
    void MouseLeft();
    void ButtonPressed(int groupIndex, const TZorFlatButton& sender);
    void SyncFaceWithEnabled();
    // Paints the frame picture of the state; false when none applies.
    bool PaintFramePicture(QPainter& canvas) const;
    void PaintGlyph(QPainter& canvas, QPoint pos);
    void PaintCaption(QPainter& canvas, const QRect& bounds) const;
    QSize CaptionSize() const;
    template <typename T>
    void StoreRepainting(T& field, T value);

    const TFlatButtonEdition edition_;
    int groupIndex_ = 0;
    TButtonGlyph glyph_;
    bool down_ = false;
    bool dragging_ = false;
    bool allowAllUp_ = false;
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    int spacing_ = 4;
    bool transparent_ = true;
    int margin_ = -1;
    bool flat_ = false;
    bool mouseInControl_ = false;
    QImage frameUp_;
    QImage frameDown_;
    TButtonState state_ = TButtonState::bsUp;
    TColor color_ = ZorControl::clBtnFace;
    QString caption_;
    int shortcutId_ = 0;

    ZorControl::TNotifyEvent onClick_;
    ZorControl::TNotifyEvent onDblClick_;
    ZorControl::TMouseEvent onMouseDown_;
    ZorControl::TMouseMoveEvent onMouseMove_;
    ZorControl::TMouseEvent onMouseUp_;
};

}  // namespace StatusBarL2
