#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/events/Events.h"
#include "ZorControl/general/paint/Colors.h"
#include "ZorControl/general/paint/Fonts.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace ZorControl {

// A picture button with a normal, a hovered and a selected look. A click selects
// it; selecting it deselects the other glyph buttons of its parent whose group
// name is the same (an empty name included).
//
// Where a picture leaves pixels out, the widget's background in Bgcolor shows.
class ZORCONTROL_EXPORT TZORGlyphButton : public QWidget {
public:
    explicit TZORGlyphButton(QWidget* parent = nullptr);

    bool GetSelected() const { return selected_; }
    void SetSelected(bool value);

    TColor GetBgcolor() const { return bgcolor_; }
    void SetBgcolor(TColor value);
    TColor GetSelBgColor() const { return selBgColor_; }
    void SetSelBgColor(TColor value);
    TColor GetHoverBgcolor() const { return hoverBgcolor_; }
    void SetHoverBgcolor(TColor value);

    const TFont& GetTxtFont() const { return txtFont_; }
    void SetTxtFont(const TFont& value);
    const TFont& GetSeltxtFont() const { return seltxtFont_; }
    void SetSeltxtFont(const TFont& value);
    const TFont& GetHovertxtFont() const { return hovertxtFont_; }
    void SetHovertxtFont(const TFont& value);

    // With it, a picture without alpha leaves out the colour of its top-left pixel.
    bool GetBgpicTransParent() const { return bgpicTransParent_; }
    void SetBgpicTransParent(bool value);

    const QImage& GetBgPicture() const { return bgPicture_; }
    void SetBgPicture(const QImage& value);
    const QImage& GetSelbgPicture() const { return selbgPicture_; }
    void SetSelbgPicture(const QImage& value);
    const QImage& GetHoverbgPicture() const { return hoverbgPicture_; }
    void SetHoverbgPicture(const QImage& value);

    const QString& GetCaption() const { return caption_; }
    void SetCaption(const QString& value);

    const QString& GetMutexGroupName() const { return mutexGroupName_; }
    void SetMutexGroupName(const QString& value);

    // The background colour of the widget: always Bgcolor.
    TColor GetColor() const { return bgcolor_; }

    TNotifyEvent GetOnStatusChange() const { return onStatusChange_; }
    void SetOnStatusChange(TNotifyEvent handler) { onStatusChange_ = std::move(handler); }
    TNotifyEvent GetOnMouseEnter() const { return onMouseEnter_; }
    void SetOnMouseEnter(TNotifyEvent handler) { onMouseEnter_ = std::move(handler); }
    TNotifyEvent GetOnMouseLeave() const { return onMouseLeave_; }
    void SetOnMouseLeave(TNotifyEvent handler) { onMouseLeave_ = std::move(handler); }
    TMouseEvent GetOnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Look {
        const QImage& picture;
        TColor color;
        const TFont& font;
    };
    Look currentLook() const;
    // Shows the current look: the widget takes its font and repaints.
    void pickLook();
    void setHovered(bool value);
    void deselectGroupSiblings();
    void paintBackground(QPainter& canvas, const Look& look) const;
    void paintCaption(QPainter& canvas, const Look& look) const;

    bool selected_ = false;
    bool hovered_ = false;
    TColor bgcolor_ = clBtnFace;
    TColor selBgColor_ = clBtnFace;
    TColor hoverBgcolor_ = clBtnFace;
    TFont txtFont_;
    TFont seltxtFont_;
    TFont hovertxtFont_;
    bool bgpicTransParent_ = true;
    QImage bgPicture_;
    QImage selbgPicture_;
    QImage hoverbgPicture_;
    QString caption_ = QStringLiteral("ZORGlyphButton");
    QString mutexGroupName_;
    TNotifyEvent onStatusChange_;
    TNotifyEvent onMouseEnter_;
    TNotifyEvent onMouseLeave_;
    TMouseEvent onMouseUp_;
};

}  // namespace ZorControl
