#pragma once

#include "StatusBarL2/buttons/FlatButton.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

namespace StatusBarL2 {

// An image list: pictures of one size, in order.
struct TGlyphImageList {
    QSize ImageSize{16, 16};
    QList<QImage> Images;
};

// What one button of a glyph bar shows and does.
struct TZorGlyphButtonProp {
    QString Hint;
    ZorControl::TNotifyEvent OnClick;
};
using TZorGlyphButtonProps = std::vector<TZorGlyphButtonProp>;

// A strip that shows the pictures of an image list as a right-aligned row of
// flat buttons, each with its own hint and click handler. The status bar
// shows the message-centre and network-state icons with it: the first button
// blinks through AltMsgCentState, the last shows the network through AltNetState.
class TZorGlyphBar : public QWidget {
public:
    explicit TZorGlyphBar(QWidget* parent = nullptr);

    // Keeps the list (shared, not copied) and builds one button per picture.
    void SetImages(std::shared_ptr<const TGlyphImageList> list);
    // Keeps a copy; button i takes property i, as far as both go.
    void SetButtonProps(const TZorGlyphButtonProps& props);
    void SetBackground(const QImage& picture) { background_ = picture; }
    // Kept; the painting does not use it.
    void SetFrameColor(TColor value) { frameColor_ = value; }
    TColor GetFrameColor() const { return frameColor_; }
    void SetLeftFrame(bool value) { leftFrame_ = value; }
    void SetNetBrokenBmp(const QImage& picture) { netBroken_ = picture; }
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);

    // The first button shows picture 0, or nothing.
    void AltMsgCentState(bool show);
    // The last button shows the list's last picture (online) or the net-broken picture.
    void AltNetState(bool online);
    // Has no effect.
    void UpDateOffLineState(const QString& hint, const QImage& picture);
    // Rebuilds the buttons when sender is the bar's list and the bar is on screen.
    void ImageListChange(const TGlyphImageList* sender);

    const std::vector<TZorFlatButton*>& Buttons() const { return buttons_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateButtons();
    void ArrayButtonsProps();
    void ArrayButtons();
    // A picture of the list's size: fuchsia (transparent in a glyph), with
    // picture index drawn over it unless index is -1.
    QImage GlyphPicture(int index) const;

    std::shared_ptr<const TGlyphImageList> images_;
    std::vector<TZorFlatButton*> buttons_;
    TZorGlyphButtonProps props_;
    QImage netBroken_;
    TColor frameColor_ = ZorControl::clRed;
    bool leftFrame_ = false;
    QImage background_;
    TColor color_ = ZorControl::clBlack;
};

}  // namespace StatusBarL2
