#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/balloon/ZorHintBalloon.h"
#include "ZorControl/general/paint/Fonts.h"

#include <QImage>
#include <QObject>
#include <QPoint>

#include <memory>

class QWidget;

namespace ZorControl {

// A balloon hint for a page: shows a title and a word-wrapped text in a
// balloon that points at the mouse cursor, or at a fixed point, and closes
// after Duration. One balloon window serves every show.
class ZORCONTROL_EXPORT TZorHintball : public QObject {
public:
    explicit TZorHintball(QObject* owner = nullptr);
    ~TZorHintball() override;

    // Every ';' of the title and text starts a new line.
    void ShowTextHintBalloon(const QString& title, const QString& text);
    // Shows the balloon with the single item ImageFileName, which the layout
    // does not read: the balloon shows its icon, if any, and no text.
    void ShowPictureHintBalloon(const QString& fileName);
    // Shows the balloon from the caller's parameter text.
    void ShowCustomHintBalloon(const QString& params);
    void Close();
    bool GetVisible() const;

    // When both coordinates are non-zero, the balloon points there instead of at the cursor.
    QPoint GetFixedPoint() const { return fixedPoint_; }
    void SetFixedPoint(QPoint value) { fixedPoint_ = value; }

    const QImage& GetBackground() const { return background_; }
    void SetBackground(const QImage& value);
    int GetDuration() const { return balloon_->GetDuration(); }
    void SetDuration(int value) { balloon_->SetDuration(value); }
    TZorHintBalloonAnimationType GetAnimationType() const { return balloon_->GetAnimationType(); }
    void SetAnimationType(TZorHintBalloonAnimationType value) { balloon_->SetAnimationType(value); }
    std::uint32_t GetAnimationSpeed() const { return balloon_->GetAnimationSpeed(); }
    void SetAnimationSpeed(std::uint32_t value) { balloon_->SetAnimationSpeed(value); }
    TFont GetTitleFont() const;
    void SetTitleFont(const TFont& value);
    TFont GetTextFont() const;
    void SetTextFont(const TFont& value);
    QImage GetTitleIcon() const;
    void SetTitleIcon(const QImage& value);
    int GetBallWidth() const { return balloon_->GetBallWidth(); }
    void SetBallWidth(int value) { balloon_->SetBallWidth(value); }
    TZorHintBalloonArrowPosition GetArrowPosition() const { return balloon_->GetArrowPosition(); }
    void SetArrowPosition(TZorHintBalloonArrowPosition value) { balloon_->SetArrowPosition(value); }
    TColor GetColor() const { return balloon_->GetColor(); }
    void SetColor(TColor value) { balloon_->SetColor(value); }
    bool GetAutoWidth() const { return balloon_->GetAutoWidth(); }
    void SetAutoWidth(bool value) { balloon_->SetAutoWidth(value); }
    TColor GetBorderColor() const { return balloon_->GetBorderColor(); }
    void SetBorderColor(TColor value) { balloon_->SetBorderColor(value); }

    TZorHintBalloon& Balloon() const { return *balloon_; }

private:
    void show(const QString& params);

    std::unique_ptr<TZorHintBalloon> balloon_;
    QImage background_;
    QPoint fixedPoint_;
};

}  // namespace ZorControl
